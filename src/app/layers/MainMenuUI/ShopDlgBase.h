// What the shop and the top-up dialog share: the full-screen page whose two bars slide in from
// the middle before its content is built, the tab row over the layout's tab images, the
// horizontal list over "Panel_list" whose item taps pick an entry, the purchase button, and the
// price lines of their entries (an icon and labels centred on a point).
#pragma once

#include "app/layers/BaseDlg.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class EnhanceListView;
class TabButton;
namespace engine {
class Label;
}

/// A line of an icon (none for an empty name) at `scale` and `labels` after it, left to right,
/// centred on the returned node's origin.
engine::Ptr<engine::Node> ShopPriceLine(const std::string& icon, float scale,
                                        const std::vector<engine::Ptr<engine::Label>>& labels);

class ShopDlgBase : public BaseDlg {
public:
    static constexpr const char* kBg = "UI/common/uibg2.png";
    static constexpr const char* kTabNormal = "UI/button/shangcheng2_button.png";
    static constexpr const char* kTabHigh = "UI/button/shangcheng1_button.png";
    static constexpr const char* kSelectFrame = "UI/scale9/lanse_xuanzhongkuang.png";
    static constexpr float kEnterTime = 0.4f;
    static constexpr float kBuildDelay = 0.3f;

    using BaseDlg::BaseDlg;

    std::optional<int> GetSelected() const { return m_selected; }
    EnhanceListView* GetList() const { return m_list.get(); }
    TabButton* GetTabs() const { return m_tabs.get(); }
    /// The entry item at list position `index` (from 1), or null.
    engine::Node* GetItemNode(int index) const;

protected:
    /// The layout's node of that name, or null.
    engine::Node* node(const std::string& name) const;
    /// The bars "Image_btmBar" and "Image_topBar" slide from the content's middle to their
    /// places; `build` runs kBuildDelay later (scheduled under `key`).
    void PlayEnterAni(std::function<void()> build, const std::string& key);
    /// The list named `name` over "Panel_list", on the panel's parent; a tap on an item gives
    /// `clicked` its position from 1.
    void CreateList(const std::string& name, std::function<void(int position)> clicked);
    /// One tab over each of the layout's `tabs` titled by its text code in `texts`, in the tab
    /// pictures, the tab `m_openTab` first; a switch calls `chosen` with the tab from 1.
    void CreateTabs(const std::vector<std::string>& tabs, const std::vector<std::string>& texts,
                    float textSize, std::function<void(int tab)> chosen);
    /// "Button_purchase" with the long press effect calls `purchase`.
    void AddPurchaseButton(std::function<void()> purchase);
    /// The selection frame of `size` over `parent`'s middle, in place of the previous one.
    void ShowSelectFrame(engine::Node& parent, engine::Size size);
    /// The selection frame goes.
    void RemoveSelectFrame();

    std::optional<int> m_selected;  ///< list position from 1
    int m_openTab = 1;
    bool m_built = false;
    std::shared_ptr<TabButton> m_tabs;
    engine::Ptr<EnhanceListView> m_list;
    engine::Ptr<engine::Node> m_selectFrame;
};
