// One tab group over a dialog's tab widgets: at most one tab is selected; a tap on another tab
// first asks the dialog's callback, which may refuse, then switches the looks of the old and
// the new tab. The looks are pictures (image mode) or animations of each tab's skeletal node
// (animation-state mode). The group lives as long as its tabs: their touch handlers hold it.
#pragma once

#include "engine/base/Types.h"
#include "engine/core/Node.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace engine {
class SkeletonNode;
namespace ui {
class ImageView;
class RichText;
class Widget;
}  // namespace ui
}  // namespace engine

struct TabButtonEntry {
    engine::ui::Widget* tab = nullptr;  ///< an image widget of the dialog
    /// Called with the tab's index (from 1) before a switch; false refuses, anything else
    /// (nothing included) allows it.
    std::function<std::optional<bool>(int index)> callfunc;
    std::string text;
    std::string normalImageFile, highImageFile;
    std::string normalIconFile, highIconFile;
    float iconScale = 1;
    std::optional<engine::Size> normalImageSize, highImageSize;
    engine::SkeletonNode* skeleton = nullptr;  ///< animation-state mode: the caller's node
};

struct TabSkeletonInfo {
    std::string normalInit, focusInit, toFocus, toNormal;
    float initTime = 0;  ///< seconds the start animations run before the tabs take taps
};

struct TabButtonInfo {
    float textSize = 24;
    std::optional<engine::Color3B> normalTextColor;
    std::optional<engine::Color3B> highTextColor;  ///< normalTextColor when absent
    int autoSelectIndex = 1;
    engine::Vec2 textPos{0.5f, 0.5f};
    std::optional<TabSkeletonInfo> skeletonInfo;  ///< absent: image mode
};

/// The dialogs' tab effect: a looping skeleton behind the tab (made on it, under its look) for
/// the animation-state mode, the first tab starting focused ("animation_02"), the others normal
/// ("animation_01"). Null when the skeleton cannot be loaded.
engine::SkeletonNode* AddTabEffect(engine::ui::Widget* tab, bool first);
/// The tab effect's animations, the start ones running `initTime` seconds.
TabSkeletonInfo TabEffectAnimations(float initTime);

class TabButton : public std::enable_shared_from_this<TabButton> {
public:
    /// Builds the group and wires its tabs (at once, or after the start animations); the first
    /// tab is selected on the next frame through its callback.
    static std::shared_ptr<TabButton> create(std::vector<TabButtonEntry> entries,
                                             TabButtonInfo info = {});
    ~TabButton();

    /// Selects a tab by the road of a tap: nothing for the current tab, else its callback
    /// decides. Works whether the group is enabled or not.
    void changeCount(int index);
    int getCurTableCount() const { return m_curIndex; }
    int getLastTableCount() const { return m_lastIndex; }
    /// While false, taps on the tabs do nothing.
    void setEnable(bool enabled) { m_enabled = enabled; }
    bool isEnabled() const { return m_enabled; }
    void setVisible(bool visible);
    bool isWired() const { return m_wired; }

    /// The normal and the highlighted label of tab `index` (null before the tabs are wired).
    engine::ui::RichText* GetNormalLabel(int index) const;
    engine::ui::RichText* GetHighLabel(int index) const;

    TabButton(std::vector<TabButtonEntry> entries, TabButtonInfo info);

private:
    struct Tab {
        TabButtonEntry entry;
        engine::WeakPtr<engine::Node> widget;
        engine::WeakPtr<engine::Node> skeleton;
        engine::Ptr<engine::ui::RichText> normalLabel;
        engine::Ptr<engine::ui::RichText> highLabel;
    };

    void wire();
    void showLook(Tab& tab, bool selected);
    Tab* tabAt(int index);

    std::vector<Tab> m_tabs;
    TabButtonInfo m_info;
    bool m_enabled = true;
    int m_curIndex = 0;
    int m_lastIndex = 0;
    bool m_initDone = false;
    bool m_wired = false;
    engine::TimerHandle m_firstSelection;
};
