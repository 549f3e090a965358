// The list view with two arrows beside its view rectangle that show whether more items lie
// before or after the visible part (the shop's and the top-up's horizontal item lists).
#pragma once

#include "engine/ui/ListView.h"

#include <optional>
#include <utility>

namespace engine {
class Sprite;
}

struct EnhanceListParams {
    engine::ui::ScrollView::Direction direction = engine::ui::ScrollView::Direction::Horizontal;
    engine::Rect viewRect;      ///< in the root's space: where the list stands and its size
    bool touchEnabled = true;   ///< touches on the content count
    float scale = 1;
};

class EnhanceListView : public engine::ui::ListView {
public:
    static constexpr const char* kArrowFile = "UI/endless/jiantou2_icon.png";
    static constexpr float kArrowOffset = 20;

    /// The list at the view rectangle in `root`, which also receives the arrows; the caller
    /// adds the list to root.
    static engine::Ptr<EnhanceListView> create(const EnhanceListParams& params, engine::Node* root);

    /// Lays the items out, then replaces the arrows when the content is longer than the view
    /// (or removes them).
    void reload();
    /// The caller's listener of the list's notifications ("clicked", "moved", ...).
    void onTouch(EventCallback listener) { m_listener = std::move(listener); }
    void createArrow();
    void removeArrow();
    /// Each arrow's visibility from isNeedArrow; nothing without items or arrows.
    void checkArrowStatus();
    /// Items lie before the visible part; items lie after it.
    std::pair<bool, bool> isNeedArrow() const;
    /// The first item that shows in the view, with its index; nothing when none does.
    std::optional<std::pair<engine::ui::Widget*, std::size_t>> getFirstVisibleItem() const;
    const std::vector<engine::Ptr<engine::ui::Widget>>& getAllItem() const { return getItems(); }
    engine::ui::Widget* getFirstItem() const;
    engine::ui::Widget* getLastItem() const;

    engine::Sprite* GetFrontArrow() const { return m_frontArrow.get(); }
    engine::Sprite* GetBackArrow() const { return m_backArrow.get(); }
    bool IsArrowShown() const { return m_bArrowShown; }

private:
    void onNotification(engine::ui::Widget* sender, const std::string& name, int index);
    engine::Rect viewOnScreen() const;

    EnhanceListParams m_params;
    engine::WeakPtr<engine::Node> m_root;
    bool m_bArrowShown = false;
    engine::Ptr<engine::Sprite> m_frontArrow;
    engine::Ptr<engine::Sprite> m_backArrow;
    EventCallback m_listener;
};
