/*
 * Builds a two-tab shop dialog in which both tabs share one list. The constructor copies the
 * packages and loads the layout, while the list, tabs, events and purchase button are made in the
 * enter animation's callback. Choosing a tab sets the current type and rebuilds the list through
 * RefreshList, and a charge event runs the same rebuild. A row's position in the Topup list,
 * counted from 1, is also its place in `m_packages`, and both the selection and the purchase
 * depend on that match.
 */
#include "app/layers/MainMenuUI/TopupDlg.h"

#include "app/ModuleControl.h"
#include "app/UserDataManager.h"
#include "app/layers/MainMenuUI/ListTouchForward.h"
#include "app/net/Purchase.h"
#include "app/utils/LanguageManager.h"
#include "app/utils/LayoutUtils.h"
#include "app/utils/TextUtils.h"
#include "app/utils/UIUtils.h"
#include "app/utils/constants/EventNames.h"
#include "app/utils/constants/GameConstants.h"
#include "app/widgets/EnhanceListView.h"
#include "app/widgets/TabButton.h"
#include "app/widgets/TouchIcon.h"
#include "engine/action/Actions.h"
#include "engine/action/Ease.h"
#include "engine/nodes/Scale9Sprite.h"
#include "engine/nodes/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/LayoutLoader.h"
#include "engine/ui/RichText.h"
#include "engine/ui/Text.h"

#include <algorithm>

namespace {

using engine::ui::LayoutLoader;

// The two arrays pair up by index, node name with text key. UpdatePanels takes tab 2 for Bonus, so
// the second entry must stay the Bonus tab.
constexpr const char* kTabs[] = {"Image_tab1", "Image_tab2"};
constexpr const char* kTabTexts[] = {"a00227", "a00228"};

UserDataManager* player() {
    return UserDataManager::GetInstance();
}

/// A row of the diamond icon and labels, centred on its origin.
engine::Ptr<engine::Node> diamondLine(const std::vector<engine::Ptr<engine::Label>>& labels) {
    // The outer node gives callers something to name and place without touching the position
    // ShopPriceLine gave its own content.
    auto line = engine::Node::create();
    line->addChild(ShopPriceLine(std::string(td::DIAMOND_ICON), 0.6f, labels));
    return line;
}

void setText(engine::Node* node, const std::string& text) {
    // A null node or one that is not a Text fails the cast and is passed over, so callers can hand
    // in a lookup result unchecked.
    if (auto* label = dynamic_cast<engine::ui::Text*>(node)) {
        label->setString(text);
    }
}

}  // namespace

engine::Ptr<TopupDlg> TopupDlg::create(const std::vector<int>& subIndex) {
    return engine::make<TopupDlg>(subIndex);
}

TopupDlg::TopupDlg(const std::vector<int>& subIndex) : ShopDlgBase(255, true) {
    m_uiId = td::UIModule::Topup;
    setName("TopupDlg");
    // Any request ends up as a valid tab: an empty list or {0} opens tab 1, {5} opens tab 2.
    m_openTab = subIndex.empty() ? 1 : std::clamp(subIndex.front(), 1, 2);
    InitData();
    InitUI();
}

void TopupDlg::InitData() {
    // The order of this copy fixes the order of the rows, and the 1-based selection indexes the
    // same vector, so `m_packages` must not be reordered while a list is shown.
    for (const auto& [id, package] : CommonInfoManager::GetInstance()->GetChargeInfos()) {
        m_packages.push_back(package);
    }
}

void TopupDlg::InitUI() {
    LoadUI("TopupDlg", td::UIPosHorizontal::Center, td::UIPosVertical::Center, true);
    SetBg(kBg);
    SetTitle("Topup");
    setText(node("Text_boughtDiamond"), g_LM().getBy("a00248") + ": ");
}

void TopupDlg::onEnter() {
    BaseDlg::onEnter();
    // The flag is set inside the callback, so the parts are built once and a later enter skips
    // both the animation and the build.
    if (!m_built) {
        PlayEnterAni(
            [this] {
                m_built = true;
                // Clicks count only on the Topup tab; on the Bonus tab a position would mean a VIP
                // row, not a package.
                CreateList("ListView_topup", [this](int position) {
                    if (m_curType == Types::Topup) {
                        OnChargeItemClicked(position);
                    }
                });
                // RefreshList does nothing without `m_list`, so the list has to be created before
                // a tab choice can fill it.
                CreateTabs({std::begin(kTabs), std::end(kTabs)},
                           {std::begin(kTabTexts), std::end(kTabTexts)}, 22,
                           [this](int tab) { UpdatePanels(tab); });
                AddEvents();
                AddPurchaseButton([this] { Purchase(); });
            },
            "topupBuild");
    }
}

void TopupDlg::onExit() {
    BaseDlg::onExit();
}

void TopupDlg::AddEvents() {
    // The rebuild reads the charge total and the first-charge state again, so amounts, bonus
    // labels and progress bars all follow a purchase.
    AddCustomEvent(std::string(td::TOTAL_CHARGE_CHANGE),
                   [this](engine::EventCustom&) { RefreshList(); });
    AddCustomEvent(std::string(td::CHECK_GUIDE), [this](engine::EventCustom&) { CheckGuide(); });
    if (m_list) {
        ForwardListTouches(*this, *m_list);
    }
}

void TopupDlg::Purchase() {
    // With three packages the positions 1 to 3 pass and become indexes 0 to 2. No selection, or
    // one out of range, sends nothing.
    if (!m_selected || *m_selected < 1 || *m_selected > int(m_packages.size())) {
        return;
    }
    // Only the trade request starts here. The dialog changes none of its own state and waits for
    // TOTAL_CHARGE_CHANGE to redraw.
    PurchaseRoad::GetInstance()->GetTradeIdRequest(
        m_packages[static_cast<std::size_t>(*m_selected - 1)].id, td::PayType::Charge);
}

void TopupDlg::UpdatePanels(int tabIndex) {
    m_curType = tabIndex == 2 ? Types::Bonus : Types::Topup;
    RefreshList();
}

void TopupDlg::RefreshList() {
    // Before a tab has been chosen there is no type to show, so an early charge event ends here.
    if (!m_curType || !m_list) {
        return;
    }
    // A rebuilt list shows no selection, so none is kept that the purchase could buy.
    m_selected.reset();
    // The frame was shown on a row that is removed next, so the pointer to it is given up as well.
    m_selectFrame.reset();
    m_list->removeAllItems();
    const bool topup = m_curType == Types::Topup;
    if (engine::Node* buy = node("Button_purchase")) {
        buy->setVisible(topup);
    }
    for (const char* name : {"Text_boughtDiamond", "Text_boughtNum"}) {
        if (engine::Node* text = node(name)) {
            text->setVisible(!topup);
        }
    }
    if (engine::Node* tip = node("Text_tip")) {
        if (!topup) {
            tip->setVisible(false);
        } else if (td::ShowAds) {
            tip->setVisible(true);
        }
    }
    if (topup) {
        m_list->setItemsMargin(kChargeGap);
        for (const ChargeInfo& package : m_packages) {
            m_list->pushBackCustomItem(CreateTopupItem(package));
        }
    } else {
        setText(node("Text_boughtNum"), std::to_string(player()->GetTotalCharge()));
        m_list->setItemsMargin(kBonusGap);
        for (const auto& [level, vip] : CommonInfoManager::GetInstance()->GetVipInfo()) {
            // Level 0 is the state before any VIP level and has no bonus row.
            if (level >= 1) {
                m_list->pushBackCustomItem(CreateBonusItem(vip));
            }
        }
    }
    m_list->reload();
    // Each rebuild goes back to the first row, so the scroll position is not kept over a tab
    // change or a charge event.
    m_list->jumpToItem(0);
}

std::pair<int, std::optional<int>> TopupDlg::AmountOf(const ChargeInfo& package) {
    // For a package still open to its first charge, diamond 100 and first_time 3 give (100, 200).
    // An absent first_time counts as 1 and gives an extra of 0, which is still a value, so the row
    // shows its bonus label.
    if (!player()->IsFirstCharge(package.id)) {
        return {static_cast<int>(package.Discount_diamond.value_or(0)), std::nullopt};
    }
    const int diamond = static_cast<int>(package.diamond.value_or(0));
    return {diamond,
            static_cast<int>(package.diamond.value_or(0) * (package.first_time.value_or(1) - 1))};
}

std::pair<int, float> TopupDlg::ProgressOf(int total, int demand) {
    // A total of 300 against a demand of 1000 gives (700, 0.3), and 1200 gives (0, 1). A demand of
    // zero or less counts as reached, which also avoids dividing by zero.
    const float share = demand > 0 ? float(total) / float(demand) : 1.f;
    return {std::max(0, demand - total), std::clamp(share, 0.f, 1.f)};
}

engine::Ptr<engine::ui::Widget> TopupDlg::CreateTopupItem(const ChargeInfo& package) {
    engine::Ptr<engine::ui::Widget> item = LayoutLoader::load("TopupChargeItem");
    if (!item) {
        // An empty widget still takes up a row, so the positions after it keep matching
        // `m_packages`.
        return engine::ui::Widget::create();
    }
    item->setTag(package.id);
    if (auto* pile = LayoutLoader::find<engine::ui::ImageView>(*item, "Image_diamondPile")) {
        // The picture is picked by package id, so a new package needs a texture with its number:
        // id 3 loads zuanshi_icon3.png.
        pile->loadTexture("UI/supply/zuanshi_icon" + std::to_string(package.id) + ".png");
    }
    setText(LayoutLoader::find(*item, "Text_price"), "$" + package.value);
    const auto [amount, extra] = AmountOf(package);
    engine::Node* bg = LayoutLoader::find(*item, "Image_bg");
    engine::Node* holder = bg ? bg : item.get();
    auto line = diamondLine({td::CreateLabel("x" + std::to_string(amount), td::WHITE, 18)});
    line->setName("Line_amount");
    // The layout's marker node only lends its position; without it the line stays at the holder's
    // origin.
    if (engine::Node* place = LayoutLoader::find(*item, "Node_amount")) {
        line->setPosition(place->getPosition());
    }
    holder->addChild(line, 2);
    if (extra) {
        auto label = td::CreateLabel(
            td::FormatText(g_LM().getBy("topup_first_bonus"), {std::to_string(*extra)}), td::GREEN, 16, {},
            1, engine::Size{150, 100});
        label->setName("Label_first");
        if (engine::Node* place = LayoutLoader::find(*item, "Node_first")) {
            label->setPosition(place->getPosition());
        }
        holder->addChild(label, 2);
    }
    return item;
}

engine::Ptr<engine::ui::Widget> TopupDlg::CreateBonusItem(const VipInfo& vip) {
    engine::Ptr<engine::ui::Widget> item = LayoutLoader::load("TopupBonusItem");
    if (!item) {
        return engine::ui::Widget::create();
    }
    item->setTag(vip.vip);
    engine::Node* bg = LayoutLoader::find(*item, "Image_bg");
    engine::Node& holder = bg ? *bg : *item;
    if (auto* info = LayoutLoader::find<engine::ui::Button>(*item, "Button_vipInfo")) {
        setText(LayoutLoader::find(*info, "Text_vip"), std::to_string(vip.vip));
        info->setPressedActionEnabled(true);
        // The handler outlives this call, so it captures the plain number and not the `vip`
        // reference.
        const int level = vip.vip;
        td::BtnAddTouch(info, [level](engine::ui::Widget*) {
            engine::Value data = engine::Value::table();
            data.set("level", level);
            g_MC().OpenModule(td::UIModule::VIP, data);
        });
    }
    const int demand = static_cast<int>(vip.diamond_demand.value_or(0));
    std::vector<td::RichItem> spans(3);
    spans[0].str = "Recharging ";
    spans[1].str = std::to_string(demand) + " diamonds ";
    spans[1].color = td::GREEN;
    spans[2].str = "awards";
    for (td::RichItem& span : spans) {
        span.size = 18;
    }
    auto desc = td::RichText(spans, engine::Size{160, 100});
    desc->setName("Text_demand");
    if (engine::Node* place = LayoutLoader::find(*item, "Node_desc")) {
        desc->setPosition(place->getPosition());
    }
    holder.addChild(desc, 2);
    _CreateAwards(holder, vip.award_vip);
    // The same total feeds the missing amount and the bar, so the two agree within a row.
    const auto [shortfall, share] = ProgressOf(player()->GetTotalCharge(), demand);
    auto need = diamondLine({td::CreateLabel("x" + std::to_string(shortfall), td::GREEN, 18),
                             td::CreateLabel(" demand", td::WHITE, 18)});
    need->setName("Line_shortfall");
    if (engine::Node* place = LayoutLoader::find(*item, "Node_shortfall")) {
        need->setPosition(place->getPosition());
    }
    holder.addChild(need, 2);
    if (engine::Node* bar = LayoutLoader::find(*item, "spr_progress")) {
        bar->setScaleX(share);
    }
    return item;
}

void TopupDlg::_CreateAwards(engine::Node& itemBg, const std::vector<td::ItemEntry>& items) {
    int n = 0;
    for (const td::ItemEntry& entry : items) {
        // An entry without an item id uses up no place: item, empty, item fills Node_award1 and
        // Node_award2. The loop stops at the first place the layout lacks, so further awards are
        // not shown.
        if (!entry.itemId) {
            continue;
        }
        ++n;
        engine::Node* place = LayoutLoader::find(itemBg, "Node_award" + std::to_string(n));
        if (!place) {
            break;
        }
        auto icon = TouchIcon::create(*entry.itemId, true);
        icon->setScale(0.7f);
        place->addChild(icon);
        auto count = td::CreateLabel("x" + std::to_string(entry.num.value_or(0)), td::WHITE, 24);
        count->setPosition(0, -50);
        place->addChild(count, 2);
    }
}

void TopupDlg::OnChargeItemClicked(int index) {
    // An empty selection equals no index, so the first click gets through, while a click on the
    // selected row leaves its frame alone.
    if (m_selected == index || index < 1 || index > int(m_packages.size())) {
        return;
    }
    RemoveSelectFrame();
    // The selection is stored before the row is looked up, so the package can be bought even if no
    // frame could be drawn.
    m_selected = index;
    engine::Node* item = GetItemNode(index);
    engine::Node* bg = item ? LayoutLoader::find(*item, "Image_bg") : nullptr;
    if (bg) {
        const engine::Size size = bg->getContentSize();
        ShowSelectFrame(*bg, {size.width + 15, size.height + 15});
    }
}
