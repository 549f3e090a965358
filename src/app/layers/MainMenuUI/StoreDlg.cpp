/*
 * Shows a shop with one tab per kind of stock, lets the player select an entry and buy it, and
 * renews the stock on demand or when a countdown ends. Choosing a tab sets m_curKind and either
 * redraws the kept stock or requests it; the reply fills m_stock, from which RefreshList builds
 * the items. Items are addressed by their 1-based position in the ordered stock map, not by the
 * server's index. Requests leave a record in a queue, and each handled reply takes the oldest
 * record to learn what it answers.
 */
#include "app/layers/MainMenuUI/StoreDlg.h"

#include "app/InformationManager.h"
#include "app/ModuleControl.h"
#include "app/UserDataManager.h"
#include "app/info/CommonInfoManager.h"
#include "app/info/ItemInfoManager.h"
#include "app/layers/MainMenuUI/ListTouchForward.h"
#include "app/layers/MessageBoxDlg.h"
#include "app/net/ReplyState.h"
#include "app/utils/FunctionUtils.h"
#include "app/utils/IconUtils.h"
#include "app/utils/LanguageManager.h"
#include "app/utils/LayoutUtils.h"
#include "app/utils/TextUtils.h"
#include "app/utils/TimeUtils.h"
#include "app/utils/UIUtils.h"
#include "app/utils/constants/EventNames.h"
#include "app/utils/constants/GameConstants.h"
#include "app/widgets/EnhanceListView.h"
#include "app/widgets/TabButton.h"
#include "engine/action/Actions.h"
#include "engine/action/Ease.h"
#include "engine/nodes/Scale9Sprite.h"
#include "engine/nodes/Sprite.h"
#include "engine/platform/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/LayoutLoader.h"
#include "engine/ui/RichText.h"
#include "engine/ui/Text.h"

#include "pb/ArenaProto.pb.h"

#include <algorithm>
#include <cstdio>

namespace {

using engine::ui::LayoutLoader;

constexpr const char* kTabs[] = {"Image_tab1", "Image_tab2", "Image_tab3", "Image_tab4",
                                 "Image_tab5"};
// These names are given to nodes built in code, so that later updates can find them again and
// replace or strip them.
constexpr const char* kLimitName = "Label_limit";
constexpr const char* kCostName = "Node_cost";
constexpr const char* kIconName = "Icon_goods";
constexpr std::int64_t kDay = 86400;
constexpr float kCurrencyIconSize = 40;
constexpr int kStarZ = 10;  ///< the z-order of an icon's star row
// Set on "Image_bg" once it has the sold-out look, so that the look is not applied twice.
constexpr int kSoldOutTag = 130;

// Formats a number of seconds as hours, minutes and seconds: 3725 gives "01:02:05". Hours do not
// wrap at a day, so 86400 gives "24:00:00".
std::string clockText(std::int64_t seconds) {
    char text[16];
    std::snprintf(text, sizeof text, "%02d:%02d:%02d", static_cast<int>(seconds / 3600),
                  static_cast<int>(seconds % 3600 / 60), static_cast<int>(seconds % 60));
    return text;
}

/// Name, icon file and quality of a weapon, gem or item; nothing for an id no table holds.
struct Goods {
    std::string name;
    std::string icon;
    int quality = 1;
    bool weapon = false;
};

// Tries the weapon, gem and item alternatives of the looked-up variant in turn. A missing quality
// counts as 1, and the suffix is added here because the tables hold the icon without it.
std::optional<Goods> goodsOf(int id) {
    const td::AwardInfo info = td::GetItemInfo(id);
    if (const auto* weapon = std::get_if<std::shared_ptr<const WeaponInfo>>(&info)) {
        return Goods{(*weapon)->name, (*weapon)->icon + std::string(td::PNG_Suffix),
                     (*weapon)->quality.value_or(1), true};
    }
    if (const auto* gem = std::get_if<std::shared_ptr<const GemInfo>>(&info)) {
        return Goods{(*gem)->name, (*gem)->icon + std::string(td::PNG_Suffix),
                     (*gem)->quality.value_or(1), false};
    }
    if (const auto* item = std::get_if<std::shared_ptr<const ItemInfo>>(&info)) {
        return Goods{(*item)->name, (*item)->icon + std::string(td::PNG_Suffix),
                     (*item)->quality.value_or(1), false};
    }
    return std::nullopt;
}

/// The sold-out look of an entry item's content: ". . ." for the price, the icon's stars gone,
/// the background shifted, shrunk and faded.
void soldOutLook(engine::Node& content) {
    if (engine::Node* costBg = LayoutLoader::find(content, "Image_cost_bg")) {
        if (engine::Node* cost = costBg->getChildByName(kCostName)) {
            cost->removeAllChildren();
        }
        // The dots are added once only, since a sold-out item can pass through here again.
        if (!costBg->getChildByName("Label_soldOut")) {
            auto dots = td::CreateLabel(". . .", td::WHITE, 22);
            dots->setName("Label_soldOut");
            td::AddRelaPos(costBg, dots, 2);
        }
    }
    if (engine::Node* icon = content.findChildRecursive(kIconName)) {
        // The stars are collected first and removed afterwards, because removing a child while
        // walking the icon's child list would change the list under the loop.
        std::vector<engine::Node*> stars;
        for (const auto& child : icon->getChildren()) {
            if (child->getLocalZOrder() == kStarZ) {
                stars.push_back(child.get());
            }
        }
        for (engine::Node* star : stars) {
            star->removeFromParent();
        }
    }
    engine::Node* bg = LayoutLoader::find(content, "Image_bg");
    // The shift is relative to the current position, so a second pass would move the background by
    // another (10, 4). The tag prevents that.
    if (bg && bg->getTag() != kSoldOutTag) {
        bg->setPosition(bg->getPosition() + engine::Vec2{10, 4});
        bg->setScale(0.96f);
        bg->setOpacity(130);
        bg->setTag(kSoldOutTag);
    }
}

/// The limit label "remain/max" of an entry item's content.
void setLimit(engine::Node& content, const ShopStockEntry& entry) {
    engine::Node* place = LayoutLoader::find(content, "Node_limit");
    // A layout without "Node_limit" gets the label on its background instead; with neither node,
    // nothing is drawn.
    engine::Node* holder = place ? place : LayoutLoader::find(content, "Image_bg");
    if (!holder) {
        return;
    }
    // The label is replaced rather than edited. Without removing the old one, "2/5" would be drawn
    // over "3/5" after a purchase.
    if (engine::Node* old = holder->getChildByName(kLimitName)) {
        old->removeFromParent();
    }
    char text[32];
    std::snprintf(text, sizeof text, "%d/%d", entry.remain, entry.max);
    auto label = td::CreateLabel(text, td::LIGHT_BLUE, 18);
    label->setName(kLimitName);
    holder->addChild(label, 2);
}

}  // namespace

engine::Ptr<StoreDlg> StoreDlg::create(const engine::Value& data,
                                       const std::vector<int>& subIndex) {
    return engine::make<StoreDlg>(data, subIndex);
}

StoreDlg::StoreDlg(const engine::Value& data, const std::vector<int>& subIndex)
    : ShopDlgBase(255, true) {
    m_uiId = td::UIModule::Store;
    setName("StoreDlg");
    // Data that is no table, or has no numeric "type", opens the Normal set.
    const engine::Value& type = data.isTable() ? data.get("type") : engine::Value();
    m_set = type.isNumber() && type.asInt() == td::toInt(Types::Arena) ? Types::Arena
                                                                        : Types::Normal;
    m_kinds = KindsOf(m_set);
    for (td::BuyType kind : m_kinds) {
        // Indexing creates an empty stock for the kind. SendGetListResponce and PurchaseCallback
        // look kinds up with find and ignore a reply whose kind has no stock here.
        m_stock[kind];  // only the kinds of the open set keep stock
    }
    // The first sub-index is a 1-based tab, forced into range: with five kinds, 7 becomes 5 and 0
    // becomes 1. For the Arena set the result is 1 whatever was asked.
    m_openTab = subIndex.empty() ? 1 : std::clamp(subIndex.front(), 1, int(m_kinds.size()));
    m_curKind = m_kinds.front();
    InitUI();
}

std::vector<td::BuyType> StoreDlg::KindsOf(Types set) {
    if (set == Types::Arena) {
        return {td::BuyType::Arena};
    }
    return {td::BuyType::Normal, td::BuyType::Friend, td::BuyType::Skill, td::BuyType::Weapon,
            td::BuyType::Gem};
}

// Maps the payment type of a mall row to the item it is paid with. An unknown type gives nothing,
// which CheckCanBuy treats as not for sale and CreateItem draws without a currency icon. Types 3
// to 7 pay with the same items that CurrencyOf shows for the matching tabs, so keep both in step.
std::optional<int> StoreDlg::GetCostItemId(int consume_type) {
    switch (consume_type) {
        case 1:
            return td::ItemID_Diamond;
        case 2:
            return td::ItemID_Gold;
        case 3:
            return td::ItemID_Check;
        case 4:
            return td::ItemId_FriendNote;
        case 5:
            return 20129;
        case 6:
            return 20130;
        case 7:
            return 20131;
        default:
            return std::nullopt;
    }
}

std::optional<int> StoreDlg::CurrencyOf(td::BuyType kind) {
    switch (kind) {
        case td::BuyType::Friend:
            return td::ItemId_FriendNote;
        case td::BuyType::Skill:
            return 20129;
        case td::BuyType::Weapon:
            return 20130;
        case td::BuyType::Gem:
            return 20131;
        case td::BuyType::Arena:
            return td::ItemID_Check;
        // The Normal kind ends here and has no single currency, so UpdateItems hides the icon for
        // it.
        default:
            return std::nullopt;
    }
}

const char* StoreDlg::TabTextOf(td::BuyType kind) {
    switch (kind) {
        case td::BuyType::Friend:
            return "a00383";
        case td::BuyType::Skill:
            return "a00385";
        case td::BuyType::Weapon:
            return "a00386";
        case td::BuyType::Gem:
            return "a00387";
        case td::BuyType::Arena:
            return "shop_arena_tab";  // "a00242" holds a line of the guide in this text table
        default:
            return "a00384";
    }
}

// Returns null for a kind outside the open set, and an empty map for a kind whose stock has not
// arrived.
const std::map<int, ShopStockEntry>* StoreDlg::GetStock(td::BuyType kind) const {
    auto found = m_stock.find(kind);
    return found == m_stock.end() ? nullptr : &found->second;
}

void StoreDlg::InitUI() {
    LoadUI("StoreDlg", td::UIPosHorizontal::Center, td::UIPosVertical::Center, true);
    SetBg(kBg);
    SetTitle("Store");
    if (auto* text = dynamic_cast<engine::ui::Text*>(node("Text_purchase"))) {
        text->setString(g_LM().getBy("a00115"));
    }
    if (auto* text = dynamic_cast<engine::ui::Text*>(node("Text_countdown"))) {
        text->setString("");
    }
    for (std::size_t i = 0; i < std::size(kTabs); ++i) {
        if (engine::Node* tab = node(kTabs[i])) {
            // Tabs beyond the number of kinds are hidden: the Arena set has one kind, so
            // "Image_tab1" alone stays visible.
            tab->setVisible(i < m_kinds.size());
        }
    }
}

void StoreDlg::onEnter() {
    BaseDlg::onEnter();
    // The handlers are added on every enter because onExit removes them. They are in place before
    // the tabs are built, as choosing a tab can send a request.
    m_replies.Add(td::RequestID::GetArenaShops,
                  [this](const google::protobuf::Message& reply, const engine::Value&) {
                      SendGetListResponce(reply);
                  });
    m_replies.Add(td::RequestID::ArenaExchange,
                  [this](const google::protobuf::Message& reply, const engine::Value& cbData) {
                      PurchaseCallback(reply, cbData);
                  });
    // The widgets are built once, after the enter animation. The flag is set inside the callback,
    // so entering again before it has run plays the animation anew.
    if (!m_built) {
        PlayEnterAni(
            [this] {
                m_built = true;
                CreateTabs();
                // The list has to exist before AddEvents runs, which otherwise skips the touch
                // forwarding.
                CreateList();
                InitCountDown();
                AddButtonEvents();
                AddEvents();
            },
            "storeBuild");
    }
}

void StoreDlg::onExit() {
    // The tick and the reply handlers capture this dialog, so they are detached before the base
    // class leaves. The key must match the one given to schedule in InitCountDown.
    unschedule("storeCountDown");
    m_replies.RemoveAll();
    BaseDlg::onExit();
}

void StoreDlg::AddEvents() {
    AddCustomEvent(std::string(td::CHECK_GUIDE), [this](engine::EventCustom&) { CheckGuide(); });
    if (m_list) {
        ForwardListTouches(*this, *m_list);
    }
}

void StoreDlg::OnItemUpdate() {
    UpdateItems();
}

void StoreDlg::UpdateItems() {
    auto* icon = dynamic_cast<engine::ui::ImageView*>(node("Icon_note"));
    if (!icon) {
        return;
    }
    const std::optional<int> currency = CurrencyOf(m_curKind);
    icon->setVisible(currency.has_value());
    if (!currency) {
        return;
    }
    if (std::optional<std::string> file = td::GetItemIcon(*currency)) {
        icon->loadTexture(*file);
        const engine::Size size = icon->getContentSize();
        // Wide icons shrink to 40 and narrower ones keep their size: a width of 80 gives scale
        // 0.5, a width of 30 gives 1.
        const float scale = size.width > kCurrencyIconSize ? kCurrencyIconSize / size.width : 1.f;
        icon->setScale(scale);
        if (engine::Node* count = node("Text_note")) {
            // The count beside the icon keeps its own size whatever the icon's picture.
            count->setScale(1.f / scale);
            count->setAnchorPoint({0, 0.5f});
            // The position is in the icon's unscaled units, so the gap is divided by the scale.
            // For a width of 80 at scale 0.5, x is 80 + 12 = 92, drawn at 46, which is 6 past the
            // icon's visible edge at 40.
            count->setPosition(size.width + 6 / scale, size.height / 2);
        }
    }
    if (auto* count = dynamic_cast<engine::ui::Text*>(node("Text_note"))) {
        count->setString(std::to_string(UserDataManager::GetInstance()->GetItemNum(*currency)));
    }
}

void StoreDlg::AddButtonEvents() {
    AddPurchaseButton([this] { Purchase(); });
    if (auto* refresh = dynamic_cast<engine::ui::Button*>(node("Button_refresh"))) {
        refresh->setPressedActionEnabled(true);
        td::BtnAddTouch(refresh, [this](engine::ui::Widget*) { RefreshStore(); });
    }
}

void StoreDlg::CreateTabs() {
    std::vector<std::string> tabs;
    std::vector<std::string> texts;
    // Bounded by both the kinds and the tab names of the layout, so neither array is read past its
    // end. Tab n stands for m_kinds[n - 1], which UpdatePanels relies on.
    for (std::size_t i = 0; i < m_kinds.size() && i < std::size(kTabs); ++i) {
        tabs.push_back(kTabs[i]);
        texts.push_back(TabTextOf(m_kinds[i]));
    }
    ShopDlgBase::CreateTabs(tabs, texts, 20, [this](int tab) { UpdatePanels(tab); });
}

void StoreDlg::CreateList() {
    ShopDlgBase::CreateList("ListView_store", [this](int position) { OnStoreItemClicked(position); });
    m_list->setItemsMargin(kItemGap);
}

// Switches to the kind of a 1-based tab; an index out of range changes nothing. Stock already
// received is drawn at once, while an empty one is requested with type 0, so going back to a
// loaded tab costs no request.
void StoreDlg::UpdatePanels(int tabIndex) {
    if (tabIndex < 1 || tabIndex > int(m_kinds.size())) {
        return;
    }
    m_selected.reset();
    // Set before the list and currency are refreshed, as both read m_curKind.
    m_curKind = m_kinds[static_cast<std::size_t>(tabIndex - 1)];
    if (!m_stock[m_curKind].empty()) {
        RefreshList();
    } else {
        SendGetListRequest(m_curKind, 0);
    }
    UpdateItems();
}

// Rebuilds the list from the stock of the current kind. The selection, its text and the frame are
// dropped first, because they refer to positions and items that are about to go.
void StoreDlg::RefreshList() {
    m_selected.reset();
    SetSelectionText(nullptr);
    m_selectFrame.reset();
    if (m_list) {
        m_list->removeAllItems();
        int position = 0;
        // The map is ordered by the server's index, and positions count from 1 without gaps:
        // indexes 3, 7 and 9 become positions 1, 2 and 3.
        for (const auto& [index, entry] : m_stock[m_curKind]) {
            ++position;
            m_list->pushBackCustomItem(CreateItem(entry, position));
        }
        m_list->reload();
        m_list->jumpToItem(0);
    }
    RefreshLine();
}

// Shows the free refreshes left and the price of the next one. With 2 left of 5 a day it shows
// "2/5" and price 0; with none left it hides the count and shows REFRESH_COST. Without a VIP row
// the daily number is 0.
void StoreDlg::RefreshLine() {
    const int left = UserDataManager::GetInstance()->GetStoreRefreshTimes();
    const VipInfo* vip =
        CommonInfoManager::GetInstance()->GetVipInfo(UserDataManager::GetInstance()->GetVipLevel());
    const int daily = vip ? static_cast<int>(vip->store_refresh.value_or(0)) : 0;
    auto* caption = node("Text_times_left");
    auto* count = dynamic_cast<engine::ui::Text*>(node("Text_times_left_data"));
    auto* price = dynamic_cast<engine::ui::Text*>(node("Text_12"));
    const bool free = left > 0;
    if (caption) {
        caption->setVisible(free);
    }
    if (count) {
        count->setVisible(free);
        if (free) {
            count->setString(std::to_string(left) + "/" + std::to_string(daily));
        }
    }
    if (price) {
        price->setString(std::to_string(free ? 0 : REFRESH_COST));
    }
}

engine::Ptr<engine::ui::Widget> StoreDlg::CreateItem(const ShopStockEntry& entry, int position) {
    auto item = engine::ui::Widget::create();
    item->setContentSize({kItemWidth, kItemHeight});
    item->setTag(position);
    engine::Ptr<engine::ui::Widget> content = LayoutLoader::load("StoreItem");
    if (!content) {
        // Even without a layout an item is returned, so that list positions keep matching the
        // stock's order.
        return item;
    }
    content->setName(kItemContent);
    // UpdateLimit and DisableItem fetch the content by this tag, 11, so the three places must
    // agree.
    item->addChild(content, 0, 11);
    const MallItemInfo* row = CommonInfoManager::GetInstance()->GetMallItemInfo(entry.item_id);
    engine::Node* bg = LayoutLoader::find(*content, "Image_bg");
    if (!row || !bg) {
        return item;  // an entry without a row is drawn empty
    }
    const int goodsId = row->item.value_or(0);
    const std::optional<Goods> goods = goodsOf(goodsId);
    if (engine::Node* place = LayoutLoader::find(*content, "Image_item_bg"); place && goods) {
        // A weapon passes 1 in place of its quality as the second argument, while its real quality
        // still goes in as the third.
        auto icon = td::IconWithStar(goods->icon, goods->weapon ? 1 : goods->quality,
                                     goods->quality, -27);
        icon->setName(kIconName);
        td::AddRelaPos(place, icon, 1);
    }
    if (auto* info = LayoutLoader::find<engine::ui::Button>(*content, "Button_info")) {
        // The id is captured by value, so the handler does not depend on the stock entry, which a
        // later reply may clear.
        td::BtnAddTouch(info, [goodsId](engine::ui::Widget*) {
            engine::Value data = engine::Value::table();
            if (goodsId < 20000) {
                data.set("weaponId", goodsId);
                data.set("infoOnly", true);
                g_MC().OpenModule(td::UIModule::WeaponUpgrade, data);
            } else {
                data.set("itemId", goodsId);
                data.set("showType", 2);
                g_MC().OpenModule(td::UIModule::ItemDetail, data);
            }
        });
    }
    setLimit(*content, entry);
    if (engine::Node* costBg = LayoutLoader::find(*content, "Image_cost_bg")) {
        // The node is added even when nothing is left and then stays without a price line, as
        // soldOutLook puts dots there.
        auto cost = engine::Node::create();
        cost->setName(kCostName);
        if (entry.remain > 0) {
            const std::optional<int> costItem = GetCostItemId(row->consume_type.value_or(0));
            const std::optional<std::string> icon =
                costItem ? td::GetItemIcon(*costItem) : std::nullopt;
            cost->addChild(ShopPriceLine(
                icon.value_or(""), 0.4f,
                {td::CreateLabel(
                    "x" + std::to_string(static_cast<long long>(row->price.value_or(0))),
                    td::WHITE, 18)}));
        }
        td::AddRelaPos(costBg, cost, 1);
    }
    // Has to come after the icon and cost node are built, since the look strips the icon's stars
    // and empties the cost node.
    if (entry.remain <= 0) {
        soldOutLook(*content);
    }
    // Entry items pop in one after the other (their content: the list lays the items out by
    // their full size).
    content->setAnchorPoint({0.5f, 0.5f});
    content->setPosition(kItemWidth / 2, kItemHeight / 2);
    content->setScale(0);
    content->setOpacity(0);
    content->runAction(engine::Sequence::create(
        engine::DelayTime::create(0.05f * float(position - 1)),
        engine::Spawn::create(engine::EaseBackOut::create(engine::ScaleTo::create(0.2f, 1)),
                              engine::FadeTo::create(0.2f, 255))));
    return item;
}

void StoreDlg::UpdateLimit(int index, const ShopStockEntry& entry) {
    engine::Node* item = GetItemNode(index);
    if (engine::Node* content = item ? item->getChildByTag(11) : nullptr) {
        setLimit(*content, entry);
    }
}

void StoreDlg::DisableItem(int index) {
    engine::Node* item = GetItemNode(index);
    engine::Node* content = item ? item->getChildByTag(11) : nullptr;
    if (!content) {
        return;
    }
    soldOutLook(*content);
    // The frame is removed only if it sits on this item; the player may have selected another one
    // while the purchase was under way.
    if (m_selectFrame && m_selectFrame->getParent() == item) {
        RemoveSelectFrame();
    }
}

void StoreDlg::SetSelectionText(const ShopStockEntry* entry) {
    // The old line goes first in every case, so a null entry clears the text and a new entry never
    // leaves two lines.
    if (m_confirmText) {
        m_confirmText->removeFromParent();
        m_confirmText.reset();
    }
    if (!entry) {
        return;
    }
    const MallItemInfo* row = CommonInfoManager::GetInstance()->GetMallItemInfo(entry->item_id);
    if (!row) {
        return;
    }
    const std::optional<Goods> goods = goodsOf(row->item.value_or(0));
    std::vector<td::RichItem> spans(3);
    spans[0].str = "Are you sure to buy ";
    spans[0].size = 24;
    // Goods that no table holds are named by their id.
    spans[1].str = goods ? goods->name : std::to_string(row->item.value_or(0));
    spans[1].color = td::LIGHT_GREEN;
    spans[1].size = 24;
    spans[2].str = " ?";
    spans[2].size = 24;
    m_confirmText = td::RichText(spans);
    m_confirmText->setName("Text_confirm");
    engine::Node* place = node("Node_confirm");
    engine::Node* holder = place ? place : m_uiRoot.get();
    holder->addChild(m_confirmText, 2);
}

// Selects the entry at a 1-based position. A repeated click on the selected item is ignored, and
// so is a position outside the stock, such as a click while the tab's stock is still empty.
void StoreDlg::OnStoreItemClicked(int index) {
    if (m_selected == index) {
        return;
    }
    auto& stock = m_stock[m_curKind];
    if (index < 1 || index > int(stock.size())) {
        return;
    }
    // Position 1 is the first map entry, hence the step of index - 1. The range test above keeps
    // the iterator short of the end.
    auto it = std::next(stock.begin(), index - 1);
    SetSelectionText(&it->second);
    RemoveSelectFrame();
    m_selected = index;
    if (engine::Node* item = GetItemNode(index)) {
        ShowSelectFrame(*item, {170, 300});
    }
}

// Tells whether the selected entry can be bought now, testing in order the selection, the
// remaining count, the payment item and the holdings. Purchase relies on SUCCESS to mean that a
// selection exists and lies within the stock.
td::ErrorCode StoreDlg::CheckCanBuy() const {
    if (!m_selected) {
        return td::ErrorCode::NO_ITEM_SELECTED;
    }
    auto found = m_stock.find(m_curKind);
    // The stock may have become shorter since the selection, so the position is tested again
    // before it is used.
    if (found == m_stock.end() || *m_selected > int(found->second.size())) {
        return td::ErrorCode::NO_ITEM_SELECTED;
    }
    const ShopStockEntry& entry = std::next(found->second.begin(), *m_selected - 1)->second;
    if (entry.remain <= 0) {
        return td::ErrorCode::TIME_NOT_ENOUGH;
    }
    const MallItemInfo* row = CommonInfoManager::GetInstance()->GetMallItemInfo(entry.item_id);
    const std::optional<int> costItem =
        row ? GetCostItemId(row->consume_type.value_or(0)) : std::nullopt;
    if (!row || !costItem) {
        return td::ErrorCode::NO_ITEM_SELECTED;  // nothing to pay it with: not for sale
    }
    // An exact amount is enough: a price of 100 passes with 100 held and fails with 99.
    if (row->price.value_or(0) > UserDataManager::GetInstance()->GetItemNum(*costItem)) {
        return td::ErrorCode::MATERIAL_NOT_ENOUGH;
    }
    return td::ErrorCode::SUCCESS;
}

void StoreDlg::Purchase() {
    const td::ErrorCode check = CheckCanBuy();
    if (check != td::ErrorCode::SUCCESS) {
        td::alertErrorMsg(td::toInt(check));
        return;
    }
    const auto& stock = m_stock[m_curKind];
    // Valid only after the check above, which ensures that m_selected holds a position inside this
    // stock. The stock itself stays unchanged until the reply arrives.
    const ShopStockEntry& entry = std::next(stock.begin(), *m_selected - 1)->second;
    SendPurchaseRequest(m_curKind, entry.item_id, entry.item_index);
}

// Renews the current tab's stock. Free refreshes go out at once; without any, enough diamonds lead
// to a question first, and too few to an error message.
void StoreDlg::RefreshStore() {
    if (UserDataManager::GetInstance()->GetStoreRefreshTimes() > 0) {
        SendGetListRequest(m_curKind, 1);
        return;
    }
    if (UserDataManager::GetInstance()->GetDiamond() >= REFRESH_COST) {
        MessageBoxParams box;
        box.size = {454, 300};
        box.content = td::FormatText(kRefreshAsk, {std::to_string(REFRESH_COST)});
        engine::WeakPtr<engine::Node> self = getPtr();
        // The kind is copied when the question opens, so the request is for the tab it was asked
        // about even if another is open by the time it is confirmed.
        const td::BuyType kind = m_curKind;
        box.buttons.push_back({g_LM().getBy("a00009"), [this, self, kind](MessageBoxDlg&) {
                                   // The message box may outlive this dialog, so the weak pointer
                                   // is tested before any member is used.
                                   if (self.lock()) {
                                       SendGetListRequest(kind, 1);
                                   }
                               }});
        box.buttons.push_back({g_LM().getBy("a00116"), {}});
        MessageBoxDlg::create(std::move(box))->Show();
        return;
    }
    td::alertErrorMsg(td::toInt(td::ErrorCode::DIAMOND_NOT_ENOUGH));
}

void StoreDlg::InitCountDown() {
    const double now = static_cast<double>(UserDataManager::GetInstance()->GetServerTime());
    // Counts the seconds from server time to the future stamp, held between 0 and one day so that
    // an odd clock cannot give a negative or overlong countdown.
    m_countDown = std::clamp<std::int64_t>(
        td::GetFutureTimeStamp(now, 1, 0) - static_cast<std::int64_t>(now), 0, kDay);
    if (auto* text = dynamic_cast<engine::ui::Text*>(node("Text_countdown_data"))) {
        text->setString(clockText(m_countDown));
    }
    schedule([this](float) { OnCountDownTick(); }, 1.f, "storeCountDown");
}

void StoreDlg::OnCountDownTick() {
    m_countDown = std::clamp<std::int64_t>(m_countDown - 1, 0, kDay);
    if (auto* text = dynamic_cast<engine::ui::Text*>(node("Text_countdown_data"))) {
        text->setString(clockText(m_countDown));
    }
    // At zero the open tab's stock is requested with type 0 and a new day begins. The label shows
    // "00:00:00" for this second, and the next tick turns 86400 into 86399, shown as "23:59:59".
    if (m_countDown == 0) {
        SendGetListRequest(m_curKind, 0);
        m_countDown = kDay;
    }
}

// Asks for the stock of a kind. A `refresh` of 1 marks a renewal by the player, and 0 a plain
// load, used for an empty tab and for the end of the countdown.
void StoreDlg::SendGetListRequest(td::BuyType kind, int refresh) {
    auto request = std::make_shared<korvat::GetArenaShopsRequest>();
    request->set_store_id(td::toInt(kind));
    request->set_type(refresh);
    engine::Value cbData = engine::Value::table();
    cbData.set("store_id", td::toInt(kind));
    cbData.set("type", refresh);
    // Recorded before sending, so that the record is already there when the reply is handled.
    m_listSent.push_back(Sent{kind, refresh, 0, 0});
    TDHttpRequest::getInstance()->Send(MsgRecord{td::RequestID::GetArenaShops, request, cbData});
}

void StoreDlg::SendGetListResponce(const google::protobuf::Message& reply) {
    // Replies come in the order of the requests; the request layer keeps the data of the
    // newest request only, so the dialog keeps what each request was for.
    if (m_listSent.empty()) {
        return;
    }
    const Sent sent = m_listSent.front();
    // Taken off before the reply is judged. A refused reply must use up its record too, or the
    // next reply would be matched with the wrong kind.
    m_listSent.pop_front();
    const auto* list = dynamic_cast<const korvat::GetArenaShopsResponse*>(&reply);
    if (!list || td::IsReplyRefused(reply)) {
        return;  // the stock and the free refresh stay
    }
    auto stock = m_stock.find(sent.kind);
    if (stock == m_stock.end()) {
        return;
    }
    // The reply replaces the whole stock of its kind, so entries that it does not name disappear.
    stock->second.clear();
    for (const korvat::ShopItemProto& proto : list->areanshop()) {
        ShopStockEntry entry;
        entry.item_index = proto.item_index();
        entry.item_id = proto.item_id();
        entry.item_num = proto.item_num();
        const MallItemInfo* row = CommonInfoManager::GetInstance()->GetMallItemInfo(entry.item_id);
        entry.max = row ? static_cast<int>(row->max.value_or(0)) : 0;
        // The server's number is taken off the row's maximum: a maximum of 5 and a number of 2
        // leave 3. Without a row the maximum is 0, so nothing can be left to buy.
        entry.remain = entry.max - entry.item_num;
        stock->second[entry.item_index] = entry;
    }
    // Comes before either redraw, because RefreshLine reads the refresh count.
    if (sent.type == 1) {
        UserDataManager::GetInstance()->UpdateStoreRefreshTimes();
    }
    // The player may have changed tabs since the request. The stock is kept for its own tab then,
    // and only the refresh line is redrawn.
    if (sent.kind == m_curKind) {
        RefreshList();
    } else {
        RefreshLine();
    }
}

void StoreDlg::SendPurchaseRequest(td::BuyType kind, int entryId, int itemIndex) {
    auto request = std::make_shared<korvat::ArenaExchangeRequest>();
    request->set_store_id(td::toInt(kind));
    request->set_id(entryId);
    engine::Value cbData = engine::Value::table();
    cbData.set("store_id", td::toInt(kind));
    cbData.set("id", entryId);
    // The item index is not part of the request. It stays in the record so that PurchaseCallback
    // can find the entry in the stock.
    m_buySent.push_back(Sent{kind, 0, entryId, itemIndex});
    TDHttpRequest::getInstance()->Send(MsgRecord{td::RequestID::ArenaExchange, request, cbData});
}

// Applies a successful purchase to the entry recorded when it was sent, not to the current
// selection, which may have moved on.
void StoreDlg::PurchaseCallback(const google::protobuf::Message& reply, const engine::Value&) {
    if (m_buySent.empty()) {
        return;
    }
    const Sent sent = m_buySent.front();
    m_buySent.pop_front();
    if (!td::IsReplySuccess(reply)) {
        return;
    }
    auto stock = m_stock.find(sent.kind);
    if (stock == m_stock.end()) {
        return;
    }
    auto entry = stock->second.find(sent.itemIndex);
    // The same index can hold other goods after a renewal, so the id has to match as well before
    // anything is counted down.
    if (entry == stock->second.end() || entry->second.item_id != sent.entryId) {
        return;  // the stock was renewed meanwhile; the server's updates still come
    }
    ShopStockEntry& bought = entry->second;
    bought.remain -= 1;
    // Without this test the position would point into another tab's list. A change to a hidden
    // kind shows when RefreshList next draws it.
    if (sent.kind == m_curKind) {
        // Turns the place in the map back into the 1-based list position, the reverse of the step
        // in OnStoreItemClicked.
        const int position =
            static_cast<int>(std::distance(stock->second.begin(), entry)) + 1;
        // Buying the last one gives the item its sold-out look, and the label below then reads 0
        // of the maximum.
        if (bought.remain <= 0) {
            DisableItem(position);
        }
        UpdateLimit(position, bought);
    }
    if (const MallItemInfo* row = CommonInfoManager::GetInstance()->GetMallItemInfo(bought.item_id)) {
        ShowInfoData popup;
        popup.type = td::ShowInfo::Item;
        // The popup needs the id of the goods, which the mall row holds; item_id only names the
        // row. A purchase counts as one piece.
        popup.items[row->item.value_or(0)] = 1;
        InformationManager::GetInstance()->ShowInfoDlg(std::move(popup));
    }
}
