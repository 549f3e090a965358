/*
 * Shows the player's friends, recommended players, applications and assistance requests on four
 * tabs, with a picker for the item to ask for. The records live in UserDataManager; the dialog
 * reads them through ListOf and rebuilds rows from them. SelectTab is the common path: tab taps,
 * data events and finished assists all end there, and it shows the panel and refills its list. Row
 * buttons send requests, whose replies change the shared records and then cause another refresh.
 * FriendChooseItem works apart from the dialog and reports a successful choice by the
 * CHOSE_DONATE_ITEM event.
 */
#include "app/layers/MainMenuUI/FriendDlg.h"

#include "app/GameDataManager.h"
#include "app/ModuleControl.h"
#include "app/UserDataManager.h"
#include "app/config/donationItem.h"
#include "app/data/BattleModeData.h"
#include "app/info/ActorInfoManager.h"
#include "app/info/BaseInfoManager.h"
#include "app/info/ItemInfoManager.h"
#include "app/info/WardenInfoManager.h"
#include "app/layers/MainMenuUI/FriendPopups.h"
#include "app/layers/MainMenuUI/ListTouchForward.h"
#include "app/layers/MainMenuUI/ModeEntryKit.h"
#include "app/layers/MessageBoxDlg.h"
#include "app/layers/RuleInfoDlg.h"
#include "app/net/ReplyState.h"
#include "app/utils/EventUtils.h"
#include "app/utils/IconUtils.h"
#include "app/utils/LanguageManager.h"
#include "app/utils/LayoutUtils.h"
#include "app/utils/TextUtils.h"
#include "app/utils/UIUtils.h"
#include "app/utils/constants/EventNames.h"
#include "app/utils/constants/GameConstants.h"
#include "app/utils/constants/UiResources.h"
#include "app/widgets/TabButton.h"
#include "engine/action/Actions.h"
#include "engine/action/Ease.h"
#include "engine/core/Director.h"
#include "engine/core/Scheduler.h"
#include "engine/nodes/Sprite.h"
#include "engine/skeleton/SkeletonNode.h"
#include "engine/text/Label.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Layout.h"
#include "engine/ui/LayoutLoader.h"
#include "engine/ui/ListView.h"
#include "engine/ui/PageView.h"
#include "engine/ui/Text.h"

#include "pb/ArenaProto.pb.h"
#include "pb/FriendProto.pb.h"

#include <fmt/format.h>

#include <algorithm>

namespace {

// Indexed by tab number. Tabs count from 1, so slot 0 is only a filler.
constexpr const char* kTabIcons[] = {
    "", "UI/friend/haoyou%d_icon.png", "UI/friend/tuijian%d_icon.png",
    "UI/friend/shenqing%d_icon.png", "UI/friend/zhiyuan%d_icon.png"};
constexpr float kRowSlide = 600;

UserDataManager& model() {
    return *UserDataManager::GetInstance();
}

// Puts the state into the tab's file pattern: tab 3 with state 1 gives
// "UI/friend/shenqing1_icon.png". The tab must be 1 to 4, because slot 0 has no "%d" to replace
// and std::string::replace would throw.
std::string tabIcon(int tab, int state) {
    std::string file = kTabIcons[tab];
    const auto at = file.find("%d");
    return file.replace(at, 2, std::to_string(state));
}

/// A two-button box: "a00009" runs `action`, "a00116" only closes.
void confirm(const std::string& text, std::function<void()> action) {
    MessageBoxParams params;
    params.content = text;
    params.size = {454, 300};
    params.buttons = {
        {g_LM().getBy("a00009"), [action = std::move(action)](MessageBoxDlg&) { action(); }},
        {g_LM().getBy("a00116"), {}}};
    MessageBoxDlg::create(std::move(params))->Show();
}

// One request serves three buttons: type 1 accepts an application, type 0 refuses one or removes a
// friend. MFriendCallback goes by the type and fid of the reply and does not use the table sent
// along.
void sendMFriend(const std::string& fid, int type) {
    auto request = std::make_shared<korvat::MFriendRequest>();
    request->set_fid(fid);
    request->set_type(type);
    engine::Value sent = engine::Value::table();
    sent.set("fid", fid);
    sent.set("type", type);
    TDHttpRequest::getInstance()->Send(MsgRecord{td::RequestID::MFriend_req, request, sent});
}

}  // namespace

engine::Ptr<FriendDlg> FriendDlg::create() {
    return engine::make<FriendDlg>();
}

// Builds everything that does not depend on the selected tab: an empty list in each panel, the tab
// bar and the fixed buttons. Handlers for replies and events are added in onEnter instead, because
// onExit takes the reply handlers away again.
FriendDlg::FriendDlg() : BaseDlg(255, true) {
    m_uiId = td::UIModule::Friend;
    setName("FriendDlg");
    LoadUI("FriendDlg", td::UIPosHorizontal::Center, td::UIPosVertical::Center, true);
    SetBg(kBg);
    SetTitle(g_LM().getBy("a00190"));
    td::SetText(m_uiRoot.get(), "Text_friend", g_LM().getBy("a00190") + ": ");
    for (int tab = 1; tab <= 4; ++tab) {
        engine::Node* panel = td::FindNode(m_uiRoot.get(), "Panel_" + std::to_string(tab));
        engine::Node* bg = panel ? panel->getChildByName("bg") : nullptr;
        // All panels start hidden; ShowPanel later makes one of them visible.
        if (panel) {
            panel->setVisible(false);
        }
        if (!bg) {
            continue;
        }
        auto list = engine::ui::ListView::create();
        list->setName("ListView");
        list->setDirection(engine::ui::ScrollView::Direction::Vertical);
        const engine::Size& size = bg->getContentSize();
        const float top = tab == 4 ? 150 : 20;  // the assistance panel's own card stands above
        // With a background 500 high, the list on tab 4 is 500 - 150 - 10 = 340 high. Starting at
        // 10 it ends at 350, which leaves the 150 above it free for the card.
        list->setContentSize({size.width - 20, size.height - top - 10});
        list->setAnchorPoint({0.5f, 0});
        list->setPosition(size.width / 2, 10);
        list->setItemsMargin(6);
        bg->addChild(list, 1);
        m_lists[std::size_t(tab)] = list;
    }
    std::vector<TabButtonEntry> entries;
    for (int tab = 1; tab <= 4; ++tab) {
        auto* widget = engine::ui::LayoutLoader::find<engine::ui::Widget>(
            *m_uiRoot, "Tab_" + std::to_string(tab));
        if (!widget) {
            continue;
        }
        TabButtonEntry entry;
        entry.tab = widget;
        // The index handed over by the tab bar is used directly as the tab number, which is why
        // the entries are added in the order 1 to 4.
        entry.callfunc = [this](int index) -> std::optional<bool> { return SelectTab(index); };
        // In the file names state 2 is the normal picture and state 1 the selected one.
        entry.normalIconFile = tabIcon(tab, 2);
        entry.highIconFile = tabIcon(tab, 1);
        entry.normalImageSize = engine::Size{110, 96};
        entry.highImageSize = engine::Size{140, 96};  // the selected tab is wider
        entry.skeleton = AddTabEffect(widget, tab == 1);
        entries.push_back(std::move(entry));
    }
    TabButtonInfo info;
    info.skeletonInfo = TabEffectAnimations(kTabStartSeconds);
    if (!entries.empty()) {
        m_tabs = TabButton::create(std::move(entries), info);
    }
    // Indexing with [] creates an empty table when there is none. Do not read the Recommend table
    // this way: SelectTab takes a missing table as the sign that it still has to be requested.
    if (!model().GetFriendData()[td::toInt(td::FriendType::Apply)].empty()) {
        td::ShowRP(td::FindNode(m_uiRoot.get(), "Tab_3"), true);
    }
    if (auto* search =
            engine::ui::LayoutLoader::find<engine::ui::Button>(*m_uiRoot, "Button_search")) {
        td::BtnSetTitle(search, g_LM().getBy("a00259"), 22);
        td::BtnAddTouch(
            search, [](engine::ui::Widget*) { td::popView(FriendSearchDlg::create(), false); }, 53,
            td::ButtonEffectType::Long);
    }
    if (auto* refresh =
            engine::ui::LayoutLoader::find<engine::ui::Button>(*m_uiRoot, "Button_refresh")) {
        td::BtnSetTitle(refresh, g_LM().getBy("a00264"), 22);
        // Only sends the request; the list changes when the new data is announced.
        td::BtnAddTouch(
            refresh,
            [](engine::ui::Widget*) { model().SendFriendRequest(td::FriendType::Recommend); }, 53,
            td::ButtonEffectType::Long);
    }
    if (auto* store =
            engine::ui::LayoutLoader::find<engine::ui::Button>(*m_uiRoot, "Button_store")) {
        td::BtnSetTitle(store, g_LM().getBy("friend_shop"), 22);
        td::BtnAddTouch(store, [](engine::ui::Widget*) {
            engine::Value data = engine::Value::table();
            data.set("type", 1);
            g_MC().OpenModule(td::UIModule::Store, data, std::vector<int>{2});
        });
    }
    if (auto* rule = engine::ui::LayoutLoader::find<engine::ui::Button>(*m_uiRoot, "Button_rule")) {
        td::BtnAddTouch(rule, [](engine::ui::Widget*) {
            td::popView(RuleInfoDlg::create({g_LM().getBy("a00092"), g_LM().getBy("a00230")}),
                        false);
        });
    }
    if (auto* ask =
            engine::ui::LayoutLoader::find<engine::ui::Button>(*m_uiRoot, "Button_askHelp")) {
        td::BtnSetTitle(ask, "Request", 22);
        td::BtnAddTouch(
            ask, [](engine::ui::Widget*) { td::popView(FriendChooseItem::create(), false); });
    }
}

// Connects the dialog to replies and events, then looks once for guide steps and for assists that
// came in before it was opened. The events carry no rows: their handlers run SelectTab again,
// which reads the current records.
void FriendDlg::onEnter() {
    BaseDlg::onEnter();
    m_replies.Add(td::RequestID::MFriend_req,
                  [this](const google::protobuf::Message& reply, const engine::Value&) {
                      MFriendCallback(reply);
                  });
    m_replies.Add(td::RequestID::SearchPlayer,
                  [this](const google::protobuf::Message& reply, const engine::Value&) {
                      if (auto* found = dynamic_cast<const korvat::SearchPlayerResponse*>(&reply)) {
                          SearchCallback(*found);
                      }
                  });
    m_replies.Add(td::RequestID::GetPlayerAreanaInfo, [this](const google::protobuf::Message& reply,
                                                             const engine::Value&) {
        if (auto* duel = dynamic_cast<const korvat::GetPlayerAreanaInfoResponse*>(&reply)) {
            DuelCallback(*duel);
        }
    });
    m_replies.Add(td::RequestID::DoAssist,
                  [this](const google::protobuf::Message& reply, const engine::Value& cbData) {
                      DoAssistCallback(reply, cbData);
                  });
    // Also reached through MFriendCallback, which dispatches this event after changing the
    // records. A current tab of 0 means that none has been selected yet, so there is nothing to
    // refresh.
    AddCustomEvent(std::string(td::FRIEND_DATA_INITED), [this](engine::EventCustom&) {
        if (m_curTab > 0) {
            SelectTab(m_curTab);
        }
    });
    // The event's payload is the nickname to look for. The answer comes back through the
    // SearchPlayer handler above.
    AddCustomEvent(std::string(td::SEARCH_FRIEND), [](engine::EventCustom& event) {
        auto request = std::make_shared<korvat::SearchPlayerRequest>();
        request->set_nickname(event.getPayload());
        engine::Value sent = engine::Value::table();
        sent.set("nickname", event.getPayload());
        TDHttpRequest::getInstance()->Send(MsgRecord{td::RequestID::SearchPlayer, request, sent});
    });
    // The visible tab is refreshed first, and then the tip for new assists is shown on top of it.
    AddCustomEvent(std::string(td::UPDATE_ASSIST), [this](engine::EventCustom&) {
        if (m_curTab > 0) {
            SelectTab(m_curTab);
        }
        CheckNewAssist();
    });
    // Dispatched by FriendChooseItem after the server has accepted the item and the player's
    // record holds it, so the refresh already shows the new request on the card.
    AddCustomEvent(std::string(td::CHOSE_DONATE_ITEM), [this](engine::EventCustom&) {
        if (engine::Node* card = td::FindNode(m_uiRoot.get(), "Image_my_info_bg")) {
            td::CreateUIEffect(card, kAssistEffect);
        }
        if (m_curTab > 0) {
            SelectTab(m_curTab);
        }
    });
    // Moves the tab bar and selects the tab as separate steps, so the panel also appears when the
    // layout gave no tab bar.
    AddCustomEvent(std::string(td::DONATE_FRIEND), [this](engine::EventCustom&) {
        if (m_tabs) {
            m_tabs->changeCount(td::toInt(TabIndex::Donation));
        }
        SelectTab(td::toInt(TabIndex::Donation));
    });
    AddCustomEvent(std::string(td::CHECK_GUIDE), [this](engine::EventCustom&) { CheckGuide(); });
    // Lists whose panel is missing from the layout are null and left out.
    for (int tab = 1; tab <= 4; ++tab) {
        if (m_lists[std::size_t(tab)]) {
            ForwardListTouches(*this, *m_lists[std::size_t(tab)], ListTouchClaim::WhenAccepted);
        }
    }
    CheckGuide();
    CheckNewAssist();
}

// The reply handlers capture this dialog, so they must be gone before it leaves the screen.
void FriendDlg::onExit() {
    m_replies.RemoveAll();
    BaseDlg::onExit();
}

// Null when the panel or its background was missing in the constructor; FillList checks for that.
engine::ui::ListView* FriendDlg::GetList(TabIndex tab) const {
    return m_lists[std::size_t(td::toInt(tab))].get();
}

// Null means that the table has not been created, which differs from an empty table. The pointer
// leads into the shared records, so writing through it changes them for everyone. It should not be
// kept across a reply that may add or delete entries; row buttons therefore keep the fid and look
// the record up again.
std::map<std::string, korvat::FriendProto>* FriendDlg::ListOf(td::FriendType type) const {
    auto& tables = model().GetFriendData();
    auto found = tables.find(td::toInt(type));
    return found == tables.end() ? nullptr : &found->second;
}

// A list that has not been loaded counts as not full, which leaves the decision to the server.
bool FriendDlg::FriendListFull() const {
    const auto* mine = ListOf(td::FriendType::Mine);
    return mine && int(mine->size()) >= td::MAX_FRIEND_NUM;
}

// Shows a tab and refills it; calling it for the tab already shown is the normal way to refresh.
// It returns false only for an index outside 1 to 4, and true also when the panel has to wait for
// data.
bool FriendDlg::SelectTab(int index) {
    if (index < 1 || index > 4) {
        return false;
    }
    // Selecting a tab clears its marker, such as the one the constructor sets on tab 3 for waiting
    // applications.
    td::ShowRP(td::FindNode(m_uiRoot.get(), "Tab_" + std::to_string(index)), false);
    // Stored before the early return below: when the recommendations arrive, the event handler
    // selects m_curTab again, and that must already be this tab.
    m_curTab = index;
    const auto tab = static_cast<TabIndex>(index);
    // Checks for a missing table, not an empty one. An empty answer thus ends the waiting and
    // shows an empty list instead of sending the request again and again.
    if (tab == TabIndex::Recommend && !ListOf(td::FriendType::Recommend)) {
        model().SendFriendRequest(td::FriendType::Recommend);
        return true;  // the reply's FRIEND_DATA_INITED shows the panel
    }
    engine::Node* store = td::FindNode(m_uiRoot.get(), "Button_store");
    if (tab == TabIndex::Donation) {
        td::SetText(m_uiRoot.get(), "Text_noteNum",
                    "x" + std::to_string(model().GetItemNum(td::ItemId_FriendNote)));
    }
    // The store button is shared by all tabs but belongs to assistance alone.
    if (store) {
        store->setVisible(tab == TabIndex::Donation);
    }
    ShowPanel(tab);
    // While assistance is locked its list is not filled; ShowPanel shows the locked background
    // instead.
    const bool locked =
        tab == TabIndex::Donation && !g_MC().IsModuleUnlock(td::UIModule::FriendAssist);
    if (!locked) {
        RefreshList(tab);
    }
    // The friend count is written on whichever tab is refreshed, with 0 as long as the list has
    // not been loaded.
    const auto* mine = ListOf(td::FriendType::Mine);
    td::SetText(m_uiRoot.get(), "Text_frndNum",
                fmt::format("{}/{}", mine ? mine->size() : 0, td::MAX_FRIEND_NUM));
    return true;
}

// Switches visibility on each call, but plays the entrance only the first time a panel is shown.
void FriendDlg::ShowPanel(TabIndex tab) {
    const int index = td::toInt(tab);
    for (int other = 1; other <= 4; ++other) {
        if (engine::Node* panel = td::FindNode(m_uiRoot.get(), "Panel_" + std::to_string(other))) {
            panel->setVisible(other == index);
        }
    }
    // SelectTab also runs for plain refreshes. Without this flag the background would go back to
    // transparent and fade in again at each data event.
    if (m_shown[std::size_t(index)]) {
        return;
    }
    m_shown[std::size_t(index)] = true;
    engine::Node* panel = td::FindNode(m_uiRoot.get(), "Panel_" + std::to_string(index));
    if (!panel) {
        return;
    }
    const bool locked =
        tab == TabIndex::Donation && !g_MC().IsModuleUnlock(td::UIModule::FriendAssist);
    engine::Node* bg = panel->getChildByName(locked ? "bg_lock" : "bg");
    if (engine::Node* other = panel->getChildByName(locked ? "bg" : "bg_lock")) {
        other->setVisible(false);
    }
    if (bg) {
        bg->setVisible(true);
        // Lets the children follow the background's opacity, so the whole panel content fades in
        // as one.
        bg->setCascadeOpacityEnabled(true);
        bg->setOpacity(0);
    }
    engine::Node* light = panel->getChildByName("Image_btmLight");
    // Runs after the light has landed, 0.3 seconds later, when the background may already be gone;
    // the weak pointer then locks to null and nothing happens. The same covers a panel that has no
    // background.
    auto fadeIn =
        engine::CallFunc::create([bg = engine::WeakPtr<engine::Node>(bg ? bg->getPtr() : nullptr)] {
            if (auto shown = bg.lock()) {
                shown->runAction(engine::FadeIn::create(0.2f));
            }
        });
    if (light) {
        // The layout position is read before the light is lifted by 200, so the movement ends
        // exactly where the layout put it.
        const engine::Vec2 place = light->getPosition();
        light->setPosition(place.x, place.y + 200);
        light->runAction(engine::Sequence::create(
            engine::EaseBackOut::create(engine::MoveTo::create(0.3f, place)), fadeIn));
    } else if (bg) {
        // Without a light there is nothing to wait for, and the fade starts at once.
        bg->runAction(engine::FadeIn::create(0.2f));
    }
}

// Assistance has its own card and filter and is handled apart. The other three tabs each map to
// one table, and a table that is not loaded gives an empty list.
void FriendDlg::RefreshList(TabIndex tab) {
    if (tab == TabIndex::Donation) {
        RefreshDonation();
        return;
    }
    const td::FriendType type = tab == TabIndex::MyFriend    ? td::FriendType::Mine
                                : tab == TabIndex::Recommend ? td::FriendType::Recommend
                                                             : td::FriendType::Apply;
    // Pointers into the shared records. FillList uses them up before this method returns, so they
    // cannot go stale.
    std::vector<const korvat::FriendProto*> records;
    if (const auto* list = ListOf(type)) {
        const auto* asked = ListOf(td::FriendType::Applyed);
        for (const auto& [fid, record] : *list) {
            // A recommended player already asked is not offered again.
            if (tab == TabIndex::Recommend && asked && asked->count(fid)) {
                continue;
            }
            records.push_back(&record);
        }
    }
    FillList(tab, records);
}

// Replaces all rows of the tab's list. The records are needed only during the call, since
// CreateItem copies what the rows use later; SearchCallback relies on that to pass records of a
// reply that is not stored.
void FriendDlg::FillList(TabIndex tab, const std::vector<const korvat::FriendProto*>& records) {
    engine::ui::ListView* list = GetList(tab);
    if (!list) {
        return;
    }
    list->removeAllItems();
    for (const korvat::FriendProto* record : records) {
        auto item = CreateItem(tab, *record);
        list->pushBackCustomItem(item);
    }
    list->refreshView();
    // Goes back to the first row, so a refresh does not leave the view at an old scroll position.
    list->jumpToItem(0);
    for (const auto& item : list->getItems()) {
        // Each new row slides in from above its place.
        if (engine::Node* content = item->getChildByTag(11)) {
            // The content inside the row moves, not the row itself, whose place belongs to the
            // list. Content placed at y 0 starts at 600 and settles at 0 after 0.3 seconds.
            const engine::Vec2 place = content->getPosition();
            content->setPosition(place.x, place.y + kRowSlide);
            content->runAction(engine::EaseBackOut::create(engine::MoveTo::create(0.3f, place)));
        }
    }
}

// A friend is listed for assistance while the requested item is known, this player has not given
// yet and fewer than kMaxAssists assists have come in. A successful assist raises gift_num from 0
// to 1, so the next refresh drops the row.
bool FriendDlg::IsAssistOffered(const korvat::FriendProto& record) {
    return ItemInfoManager::GetInstance()->GetItemInfo(record.gift_id()) != nullptr &&
           record.gift_num() < 1 && record.num() < kMaxAssists;
}

// Rebuilds the player's own card and then the list of friends who ask for help. The name has to be
// set before the labels are placed, because their position depends on its width.
void FriendDlg::RefreshDonation() {
    engine::Node* panel = td::FindNode(m_uiRoot.get(), "Panel_4");
    if (!panel) {
        return;
    }
    td::SetText(panel, "Text_name", model().GetNickname().first);
    // These three are created anew on each refresh, so the old ones are removed by name first.
    // Another node added this way needs its name in this list, or copies pile up.
    for (const char* name : {"own_portrait", "own_level", "own_power"}) {
        if (engine::Node* old = td::FindNode(panel, name)) {
            old->removeFromParent();
        }
    }
    if (engine::Node* avatar = td::FindNode(panel, "Image_avatar_bg")) {
        auto portrait = engine::Sprite::create(td::GetPortrait(model().GetPortrait()));
        portrait->setName("own_portrait");
        portrait->setScale(0.4f);
        portrait->setPosition(avatar->getContentSize().width / 2,
                              avatar->getContentSize().height / 2);
        avatar->addChild(portrait, 1);
    }
    if (engine::Node* name = td::FindNode(panel, "Text_name")) {
        auto level =
            td::CreateLabel("LV." + std::to_string(model().GetBaseCampLevel()), td::WHITE, 22);
        level->setName("own_level");
        level->setAnchorPoint({0, 0.5f});
        // The right edge of the name whatever its anchor. At x 100 with width 80, anchor 0 gives
        // 180 and anchor 0.5 gives 140; the level starts 40 further on.
        const float right =
            name->getPositionX() + name->getContentSize().width * (1 - name->getAnchorPoint().x);
        level->setPosition(right + 40, name->getPositionY());
        name->getParent()->addChild(level, 1);
        auto power = td::CreateLabel(
            g_LM().getBy("a00032") + ": " + std::to_string(model().GetTotalPower()), td::WHITE, 22);
        power->setName("own_power");
        power->setAnchorPoint({0, 0.5f});
        // Follows the level's actual width, so a level with more digits pushes the power to the
        // right instead of running into it.
        power->setPosition(level->getPositionX() + level->getContentSize().width + 40,
                           name->getPositionY());
        name->getParent()->addChild(power, 1);
    }
    const korvat::UserDetail detail = model().GetUserDetailRecord();
    // A gift of 0 means that the player has no open request. The card then offers the ask and rule
    // buttons; otherwise it shows the requested item in their place.
    const bool asking = detail.gift() != 0;
    engine::Node* icon = td::FindNode(panel, "Icon_bg");
    for (const char* name : {"Button_askHelp", "Button_rule"}) {
        if (engine::Node* button = td::FindNode(panel, name)) {
            button->setVisible(!asking);
        }
    }
    if (icon) {
        icon->setVisible(asking);
    }
    if (asking) {
        if (auto* item = dynamic_cast<engine::ui::ImageView*>(td::FindNode(panel, "Icon_item"))) {
            const ItemInfo* info = ItemInfoManager::GetInstance()->GetItemInfo(detail.gift());
            // For an item that is not known the picture stays as it was.
            if (info) {
                item->loadTexture(info->icon + std::string(td::PNG_Suffix));
            }
        }
        int assisted = 0;
        // Counts the names that are not empty, so a trailing comma adds nobody: "A,B," gives 2.
        for (const std::string& id : td::SplitText(detail.friend_name(), ",")) {
            assisted += !id.empty();
        }
        td::SetText(panel, "Text_num", fmt::format("{}/{}", assisted, kMaxAssists));
    }
    std::vector<const korvat::FriendProto*> records;
    if (const auto* mine = ListOf(td::FriendType::Mine)) {
        for (const auto& [fid, record] : *mine) {
            if (IsAssistOffered(record)) {
                records.push_back(&record);
            }
        }
    }
    FillList(TabIndex::Donation, records);
}

// Builds a row from the FriendItem layout: the common texts first, then the buttons that the tab
// calls for. If the layout or its content panel is missing, the row comes back without buttons
// instead of failing.
engine::Ptr<engine::ui::Widget> FriendDlg::CreateItem(TabIndex tab,
                                                      const korvat::FriendProto& record) {
    auto item = engine::ui::Layout::create();
    auto root = engine::ui::LayoutLoader::load("FriendItem");
    if (!root) {
        return item;
    }
    // FillList finds the content to slide in by this tag; the two numbers must stay the same.
    root->setTag(11);
    item->setContentSize(root->getContentSize());
    item->setName("friend_" + record.fid());
    item->addChild(root);
    td::SetText(root.get(), "Text_name", record.uname());
    td::SetText(root.get(), "Text_id_label", g_LM().getBy("g00013") + ":");
    td::SetText(root.get(), "Text_id_data", record.fid());
    td::SetText(root.get(), "Text_level_label", g_LM().getBy("a00064") + ":");
    td::SetText(root.get(), "Text_level_data", std::to_string(record.level()));
    td::SetText(root.get(), "Text_power_label", g_LM().getBy("a00032") + ":");
    td::SetText(root.get(), "Text_power_data", std::to_string(record.attack()));
    if (auto* avatar =
            dynamic_cast<engine::ui::ImageView*>(td::FindNode(root.get(), "Image_avatar"))) {
        avatar->loadTexture(td::GetPortrait(record.image_id()));
    }
    engine::Node* content = td::FindNode(root.get(), "Panel_content");
    if (!content) {
        return item;
    }
    // The button actions run long after this call, when the record may have changed or gone, so
    // they hold a copy of the id.
    const std::string fid = record.fid();
    const engine::Size size = content->getContentSize();
    float x = size.width - 70;
    // Places buttons from right to left: each call uses x and then moves it 110 to the left. In a
    // panel 600 wide the first stands at 530 and the second at 420. It captures locals by
    // reference, so it must not be kept beyond this method.
    auto addButton = [&](const std::string& name, const std::string& image,
                         std::function<void()> action) {
        auto button = engine::ui::Button::create(image);
        button->setName(name);
        button->setPosition(x, size.height / 2);
        content->addChild(button, 2);
        td::BtnAddTouch(button.get(),
                        [action = std::move(action)](engine::ui::Widget*) { action(); });
        x -= 110;
        return button;
    };
    switch (tab) {
        case TabIndex::MyFriend:
            // Removing a friend is confirmed first, whereas refusing an application below sends
            // the same request directly.
            addButton("Button_remove", "UI/friend/shanchu_button.png",
                      [fid] { confirm(g_LM().getBy("a00368"), [fid] { sendMFriend(fid, 0); }); });
            addButton("Button_duel", "UI/friend/qiecuo_button.png", [this, fid] {
                confirm(g_LM().getBy("a00369"), [this, fid] {
                    // Looked up when the box is confirmed, not when the row is built. A friend
                    // removed in the meantime is not found, and no duel is requested.
                    if (const auto* mine = ListOf(td::FriendType::Mine)) {
                        if (auto found = mine->find(fid); found != mine->end()) {
                            OnDuel(found->second);
                        }
                    }
                });
            });
            break;
        case TabIndex::Recommend:
            addButton("Button_add", "UI/friend/jiahaoyou_button.png", [this, fid] {
                // Checked on the tap, with the friend count of that moment, so no request goes out
                // when the list is already full.
                if (FriendListFull()) {
                    td::alertErrorMsg(td::toInt(td::ErrorCode::FRIEND_NUM_MAX));
                    return;
                }
                model().SendAddFriendReq(fid);
            });
            break;
        case TabIndex::Application:
            addButton("Button_refuse", "UI/friend/shanchu_button.png",
                      [fid] { sendMFriend(fid, 0); });
            addButton("Button_accept", "UI/friend/tongyi_button.png", [this, fid] {
                // Accepting also adds a friend, so the same limit applies; refusing needs no such
                // check.
                if (FriendListFull()) {
                    td::alertErrorMsg(td::toInt(td::ErrorCode::FRIEND_NUM_MAX));
                    return;
                }
                sendMFriend(fid, 1);
            });
            break;
        case TabIndex::Donation: {
            auto button =
                addButton("Button_assist", "UI/friend/zhiyuan_button.png", [this, fid, content] {
                    // The current record is fetched on the tap, so OnAssist works with the item
                    // that the friend asks for now.
                    if (const auto* mine = ListOf(td::FriendType::Mine)) {
                        if (auto found = mine->find(fid); found != mine->end()) {
                            OnAssist(found->second, content);
                        }
                    }
                });
            // The requested item is drawn on the button itself, at its centre.
            auto icon = td::CreateItemIcon(record.gift_id(), false);
            icon->setScale(0.6f);
            icon->setPosition(button->getContentSize().width / 2,
                              button->getContentSize().height / 2);
            button->addChild(icon, 1);
            const ItemInfo* info = ItemInfoManager::GetInstance()->GetItemInfo(record.gift_id());
            // The request's item and the player's count stand left of the assist button.
            const float right = button->getPositionX() - button->getContentSize().width / 2 - 12;
            // An unknown item would leave just the colon, but IsAssistOffered already keeps such
            // friends out of this list.
            auto name = td::CreateLabel((info ? info->name : std::string()) + ":", td::WHITE, 18);
            name->setName("gift_name");
            name->setAnchorPoint({1, 0.5f});
            name->setPosition(right, size.height * 0.65f);
            content->addChild(name, 2);
            auto count =
                td::CreateLabel(fmt::format("{}/{}", record.gift_num(), 1), td::YELLOW, 20);
            count->setName("gift_count");
            count->setAnchorPoint({1, 0.5f});
            count->setPosition(right, size.height * 0.3f);
            content->addChild(count, 2);
            break;
        }
    }
    return item;
}

// Both sides must have reached the base level that opens PVP. The player is checked first and gets
// the plain error; for a friend who is too low the message is put together with a prefix. Only
// then is the arena data requested, and DuelCallback goes on from there.
void FriendDlg::OnDuel(const korvat::FriendProto& record) {
    const OpenInfo* open =
        BaseInfoManager::GetInstance()->GetOpenInfo(td::toInt(td::UIModule::PVP));
    // Without an entry or a level in it, level 1 is enough.
    const int needed = open && open->baseLevel ? *open->baseLevel : 1;
    const std::string levelLow =
        g_LM().getMode("errormsg", static_cast<double>(td::toInt(td::ErrorCode::BASE_LEVEL_LOW)));
    if (model().GetBaseCampLevel() < needed) {
        td::alertErrorMsg(td::toInt(td::ErrorCode::BASE_LEVEL_LOW));
        return;
    }
    if (record.level() < needed) {
        td::alert(g_LM().getBy("a00190") + levelLow, true);
        return;
    }
    auto request = std::make_shared<korvat::GetPlayerAreanaInfoRequest>();
    request->set_uid(record.fid());
    request->set_type(1);
    engine::Value sent = engine::Value::table();
    sent.set("uid", record.fid());
    sent.set("type", 1);
    TDHttpRequest::getInstance()->Send(
        MsgRecord{td::RequestID::GetPlayerAreanaInfo, request, sent});
}

// Stores both sides and the opponent's details before entering the battle, so they are in place
// when it starts. The friend flag marks the fight as a duel between friends.
void FriendDlg::DuelCallback(const korvat::GetPlayerAreanaInfoResponse& reply) {
    if (!reply.has_otherarena()) {
        td::alert(g_LM().getBy("friend_duel_refused"), true);  // no army to fight: nothing starts
        return;
    }
    // The player's own side may be missing from the reply and is then passed on as null.
    model().SetSelfPVPData(reply.has_arenaproto() ? &reply.arenaproto() : nullptr);
    model().SetEnemyPVPData(&reply.otherarena(), true);
    const korvat::OtherArenaProto& other = reply.otherarena();
    CurPVPInfo info;
    info.id = other.uid();
    info.enemyName = other.name();
    info.enemyRank = other.rank();
    info.enemyZhanli = other.max_attack();
    info.enemyHeadId = other.image_id();
    info.myRank = model().GetArenaRank();
    info.isFriend = true;
    GameDataManager::GetInstance()->SetCurPVPInfo(std::move(info));
    td::EnterBattle(td::ARENA_ID);
}

// Sends one assist for the friend's requested item. The shared record is not changed here but in
// DoAssistCallback, once the server has agreed.
void FriendDlg::OnAssist(const korvat::FriendProto& record, engine::Node* row) {
    // Kept because the table sent along holds only the fid, while DoAssistCallback needs the item
    // to work out the reward.
    m_lastAssistItem = record.gift_id();
    if (model().GetItemNum(record.gift_id()) < 1) {
        td::alertErrorMsg(td::toInt(td::ErrorCode::MATERIAL_NOT_ENOUGH));
        return;
    }
    auto request = std::make_shared<korvat::DoAssistRequest>();
    request->set_fid(record.fid());
    engine::Value sent = engine::Value::table();
    sent.set("fid", record.fid());
    TDHttpRequest::getInstance()->Send(MsgRecord{td::RequestID::DoAssist, request, sent});
    // Plays as soon as the request is sent, without waiting for the answer.
    if (row) {
        td::CreateUIEffect(row, kAssistEffect);
    }
}

// Finds the friend through the fid that OnAssist sent along, reports the result, and shows the
// assistance tab again after success and failure alike.
void FriendDlg::DoAssistCallback(const google::protobuf::Message& reply,
                                 const engine::Value& cbData) {
    auto* mine = ListOf(td::FriendType::Mine);
    korvat::FriendProto* record = nullptr;
    if (mine) {
        if (auto found = mine->find(cbData.get("fid").asString()); found != mine->end()) {
            record = &found->second;
        }
    }
    if (!td::IsReplySuccess(reply)) {
        td::alert(g_LM().getBy("a00343"), true);
    } else {
        const DonateInfo* donation =
            ItemInfoManager::GetInstance()->GetDonateInfo(m_lastAssistItem);
        // The reward comes from the local donation table; an item without an entry there is
        // announced as "0".
        const std::string reward = donation ? donation->reward.num : std::string("0");
        td::alert(td::FormatText(g_LM().getBy("a00091"), {reward}));
        if (record) {  // a friend who has left the list meanwhile is simply not counted
            // Updates the local record to match the server, so that IsAssistOffered leaves this
            // friend out when the list is rebuilt below.
            record->set_gift_num(record->gift_num() + 1);
        }
    }
    // The bar is moved only if it stands on another tab; the list is rebuilt by SelectTab in
    // either case.
    if (m_tabs && m_tabs->getCurTableCount() != td::toInt(TabIndex::Donation)) {
        m_tabs->changeCount(td::toInt(TabIndex::Donation));
    }
    SelectTab(td::toInt(TabIndex::Donation));
}

// Brings the shared records in line with the server's answer: type 1 adds the player, any other
// type deletes the entry. The rows are not touched here; the event at the end refreshes this
// dialog through its own handler.
void FriendDlg::MFriendCallback(const google::protobuf::Message& reply) {
    const auto* answer = dynamic_cast<const korvat::MFriendResponse*>(&reply);
    if (!answer) {
        return;
    }
    if (answer->type() == 1) {
        model().AddFriendData(answer->fid());
    } else {
        model().DeleteFriendData(answer->fid());
    }
    td::dispatchEvent(td::FRIEND_DATA_INITED, engine::Value(td::toInt(td::FriendType::Mine)));
}

// Puts the players found into the recommendation list, without the filter that RefreshList applies
// to players already asked. They stay until the next refresh of that tab; a search without a match
// leaves the list empty.
void FriendDlg::SearchCallback(const korvat::SearchPlayerResponse& reply) {
    std::vector<const korvat::FriendProto*> records;
    for (const korvat::FriendProto& record : reply.friendproto()) {
        records.push_back(&record);
    }
    // The results are shown, not stored: the reply outlives the rows only as their texts.
    FillList(TabIndex::Recommend, records);
}

// Marks all messages as seen and opens a single tip if at least one was new: with two new ones
// among three, one popup appears, and the next call shows none. The flag is read before it is
// cleared, and the loop must run to the end so that none stays marked.
void FriendDlg::CheckNewAssist() {
    bool fresh = false;
    for (auto& [fid, assist] : model().GetAssistMsg()) {
        fresh = fresh || assist.bNew;
        assist.bNew = false;
    }
    if (fresh) {
        td::popView(AssistTipDlg::create(), false);
    }
}

// ---- the assist item picker -----------------------------------------------------------------

engine::Ptr<FriendChooseItem> FriendChooseItem::create() {
    return engine::make<FriendChooseItem>();
}

// The items that may be asked for, in table order: those whose soldier the player has unlocked and
// which the item table knows.
std::vector<int> FriendChooseItem::OfferedItems() {
    std::vector<int> items;
    for (const config::DonationItem& row : config::donationItem) {
        if (ActorInfoManager::GetInstance()->IsRoleUnlock(row.soldierId) &&
            ItemInfoManager::GetInstance()->GetItemInfo(row.itemId)) {
            items.push_back(row.itemId);
        }
    }
    return items;
}

// Lays the offered items out as pages of kColumns by kRows buttons. The grid is fixed when the
// picker is built; a tap on an item goes to Choose.
FriendChooseItem::FriendChooseItem() {
    m_uiId = td::UIModule::FriendAssist;
    setName("FriendChooseItem");
    LoadUI("FriendChooseItem");
    setAutoScale(m_uiRoot.get(), td::UIPosHorizontal::Center, td::UIPosVertical::Center);
    engine::Node* bg = td::FindNode(m_uiRoot.get(), "Image_bg");
    if (!bg) {
        return;
    }
    auto pages = engine::ui::PageView::create();
    pages->setName("PageView");
    const engine::Size size = bg->getContentSize();
    pages->setContentSize({size.width - 40, size.height - 40});
    pages->setPosition(20, 20);
    pages->setTurnThreshold(20);  // shorter moves stay a tap
    bg->addChild(pages, 1);
    const std::vector<int> items = OfferedItems();
    const float cellW = (size.width - 40) / kColumns;
    const float cellH = (size.height - 40) / kRows;
    // With 3 columns and 2 rows, 8 items would make a page of 6 and one of 2. No items make no
    // page.
    for (std::size_t first = 0; first < items.size(); first += kColumns * kRows) {
        auto page = engine::ui::Layout::create();
        page->setContentSize(pages->getContentSize());
        for (std::size_t k = first; k < std::min(items.size(), first + kColumns * kRows); ++k) {
            const int slot = int(k - first);
            const int itemId = items[k];
            auto ring = engine::ui::Button::create(kRing);
            ring->setName("item_" + std::to_string(itemId));
            // The slot runs along the row first and then downwards; the half puts the ring in the
            // middle of its cell. With 3 columns, slot 4 is column 1, row 1. The row offset is
            // taken from the page height because y grows upwards.
            ring->setPosition(
                cellW * (float(slot % kColumns) + 0.5f),
                page->getContentSize().height - cellH * (float(slot / kColumns) + 0.5f));
            auto icon = td::CreateItemIcon(itemId, false);
            icon->setScale(0.7f);
            icon->setPosition(ring->getContentSize().width / 2, ring->getContentSize().height / 2);
            ring->addChild(icon, 1);
            td::BtnAddTouch(ring.get(), [this, itemId](engine::ui::Widget*) { Choose(itemId); });
            page->addChild(ring);
        }
        pages->addPage(page);
    }
}

// On success the order matters: the record is updated first, because the event makes FriendDlg
// redraw its card from it, and the picker closes last. On failure it stays open, so another item
// can be tried.
void FriendChooseItem::onEnter() {
    BaseDlg::onEnter();
    m_replies.Add(td::RequestID::AskForAssist,
                  [this](const google::protobuf::Message& reply, const engine::Value& cbData) {
                      if (!td::IsReplySuccess(reply)) {
                          td::alert(g_LM().getBy("a00323"), true);
                          return;
                      }
                      // The item comes from the table that SendAsk sent along with the request.
                      model().UpdateAssistItem(static_cast<int>(cbData.get("item_id").asInt()));
                      td::dispatchEvent(td::CHOSE_DONATE_ITEM);
                      close();
                  });
    CloseOnOutsideTouch(td::FindNode(m_uiRoot.get(), "Image_bg"), 0.1f);
}

void FriendChooseItem::onExit() {
    m_replies.RemoveAll();
    BaseDlg::onExit();
}

// Asks before sending; the request goes out only from the box's first button.
void FriendChooseItem::Choose(int itemId) {
    const ItemInfo* info = ItemInfoManager::GetInstance()->GetItemInfo(itemId);
    const std::string text =
        td::FormatText("Are you sure to choose %s?", {info ? info->name : std::string()});
    MessageBoxParams params;
    params.content = text;
    params.size = {454, 300};
    // The box may outlive the picker. Once the picker is gone the weak pointer locks to null, and
    // confirming sends nothing.
    engine::WeakPtr<engine::Node> self = getPtr();
    params.buttons = {
        {g_LM().getBy("a00009"),
         [self, itemId](MessageBoxDlg&) {
             if (auto picker = std::dynamic_pointer_cast<FriendChooseItem>(self.lock())) {
                 picker->SendAsk(itemId);
             }
         }},
        {g_LM().getBy("a00116"), {}}};
    MessageBoxDlg::create(std::move(params))->Show();
}

void FriendChooseItem::SendAsk(int itemId) {
    auto request = std::make_shared<korvat::AskForAssistRequest>();
    request->set_item_id(itemId);
    engine::Value sent = engine::Value::table();
    // Has to carry the same key that the reply handler in onEnter reads.
    sent.set("item_id", itemId);
    TDHttpRequest::getInstance()->Send(MsgRecord{td::RequestID::AskForAssist, request, sent});
}
