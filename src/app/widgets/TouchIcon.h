// An item, weapon or gem icon that opens the item's sources, its shop detail or the weapon's
// read-only page when tapped; a drag (of a list under it) opens nothing.
#pragma once

#include "app/layers/BaseDlg.h"
#include "engine/nodes/Sprite.h"

#include <functional>
#include <optional>

class TouchIcon : public engine::Sprite {
public:
    /// More vertical movement than this in one touch is a drag, not a tap.
    static constexpr float kDragDistance = 20;
    /// Ids above this are gems.
    static constexpr int kLastItemId = 80000;

    /// With `bHaveStar` the award icon with its stars and frames, else the item's plain icon.
    /// `bShowSource`: items open their sources (absent: true), else their shop detail.
    static engine::Ptr<TouchIcon> create(int itemId, bool bHaveStar = false,
                                         std::optional<bool> bShowSource = {});

    /// The tap: the sources, the item detail or the weapon page; then the native advert goes.
    void onTouchEnded();

    /// How the where-to-get dialog of an item is made (set by that dialog); unset, a toast
    /// says it is not available.
    static std::function<engine::Ptr<BaseDlg>(int itemId)>& ItemSourceFactory();

    int GetItemId() const { return itemId; }
    void onEnter() override;

private:
    int itemId = 0;
    bool bShowSource = true;
    float m_moved = 0;  ///< vertical distance moved in the current touch
};
