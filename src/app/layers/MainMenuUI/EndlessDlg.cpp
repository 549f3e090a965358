/*
 * Opens with a request for the player's endless data and fills itself from the reply. onEnter
 * starts the countdown, registers the reply handler and the ticket's listener, and then sends;
 * onExit undoes these. SetData is the centre: it shows the player's own numbers, sorts the group
 * into m_rows, creates the list when there are first rows to show, and copies group, best wave and
 * rewards into GameDataManager. The attempts left are read from SideModeRecords both for display
 * and for the check in BattleStart, so the dialog keeps no count of its own.
 */
#include "app/layers/MainMenuUI/EndlessDlg.h"

#include "app/GameDataManager.h"
#include "app/UserDataManager.h"
#include "app/data/SideModeRecords.h"
#include "app/layers/MainMenuUI/ListTouchForward.h"
#include "app/layers/MainMenuUI/ModeEntryKit.h"
#include "app/layers/RuleInfoDlg.h"
#include "app/utils/LanguageManager.h"
#include "app/utils/LayoutUtils.h"
#include "app/utils/TimeUtils.h"
#include "app/utils/UIUtils.h"
#include "app/utils/constants/EventNames.h"
#include "app/utils/constants/GameConstants.h"
#include "app/utils/constants/UiResources.h"
#include "engine/core/Director.h"
#include "engine/core/Scheduler.h"
#include "engine/nodes/Sprite.h"
#include "engine/text/Label.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Layout.h"
#include "engine/ui/LayoutLoader.h"
#include "engine/ui/ListView.h"
#include "engine/ui/Text.h"

#include "pb/EndlessProto.pb.h"

#include <fmt/format.h>

#include <algorithm>

namespace {

// Upper bound of the countdown.
constexpr int kDaySeconds = 86400;
constexpr float kSeparatorSpacing = 5;
constexpr float kListMargin = 10;  ///< the list hangs this far inside the panel's top-left corner

/// The number in the yellow bitmap font, centred on `holder` (replacing an earlier one).
void showNumber(engine::Node* holder, int number) {
    // A holder missing from the layout is skipped, so SetData can pass lookups on unchecked.
    if (!holder) {
        return;
    }
    // SetData runs for each reply, so the earlier label goes first; otherwise the numbers would be
    // drawn over each other.
    holder->removeChildByName("number");
    auto label = td::CreateBMF(std::to_string(number), std::string(td::UI_yellow_outline));
    label->setName("number");
    label->setAnchorPoint({0.5f, 0.5f});
    const engine::Size& size = holder->getContentSize();
    label->setPosition(size.width / 2, size.height / 2);
    holder->addChild(label, 1);
}

}  // namespace

engine::Ptr<EndlessDlg> EndlessDlg::create() {
    return engine::make<EndlessDlg>();
}

// The ticket gets RefreshUI as its callback, through which it can have the attempts shown again.
EndlessDlg::EndlessDlg()
    : BaseDlg(255, true), m_ticket(td::UIModule::Endless, [this] { RefreshUI(); }) {
    m_uiId = td::UIModule::Endless;
    setName("EndlessDlg");
    InitUI();
}

void EndlessDlg::InitUI() {
    LoadUI("EndlessDlg", td::UIPosHorizontal::Center, td::UIPosVertical::Center, true);
    SetBg(kBg);
    SetTitle("Endless");
    // Drops the tapped widget from the callback, so the three actions can be plain calls without
    // parameters.
    auto wire = [this](const char* name, std::function<void()> action) {
        td::BtnAddTouch(engine::ui::LayoutLoader::find<engine::ui::Widget>(*m_uiRoot, name),
                        [action = std::move(action)](engine::ui::Widget*) { action(); });
    };
    wire("Button_rule", [this] { ViewRule(); });
    wire("Button_start", [this] { BattleStart(); });
    wire("Button_add_chance", [this] { OnAddBtnClicked(); });
    if (auto* award =
            dynamic_cast<engine::ui::Text*>(td::FindNode(m_uiRoot.get(), "Text_award_data"))) {
        award->setString("100");
    }
}

void EndlessDlg::onEnter() {
    BaseDlg::onEnter();
    InitCountDown();
    // Registered ahead of the Send below, so the handler is in place when the reply arrives. A
    // reply of another message type is ignored by the cast.
    m_replies.Add(td::RequestID::GetEndless,
                  [this](const google::protobuf::Message& reply, const engine::Value&) {
                      if (auto* endless = dynamic_cast<const korvat::GetEndlessResponse*>(&reply)) {
                          SetData(*endless);
                      }
                  });
    m_ticket.Listen();
    TDHttpRequest::getInstance()->Send(MsgRecord{td::RequestID::GetEndless, nullptr, {}});
}

// The timer and the reply handler both capture this dialog, so they are removed here and cannot
// call into it after it has left the screen.
void EndlessDlg::onExit() {
    m_replies.RemoveAll();
    m_ticket.StopListening();
    if (m_timer.valid()) {
        engine::Director::getInstance()->getScheduler()->unschedule(m_timer);
        m_timer = {};
    }
    BaseDlg::onExit();
}

void EndlessDlg::InitCountDown() {
    const std::int64_t now = UserDataManager::GetInstance()->GetServerTime();
    // Seconds from the server time to the next settlement. The 64-bit difference is clamped to one
    // day before it is narrowed to int, so a stamp already past gives 0 instead of a negative
    // count.
    m_countDown = static_cast<int>(std::clamp<std::int64_t>(
        td::GetFutureTimeStamp(static_cast<double>(now), 1, 0) - now, 0, kDaySeconds));
    // A timer that still runs is dropped first; two of them would take two seconds off the
    // countdown per second.
    if (m_timer.valid()) {
        engine::Director::getInstance()->getScheduler()->unschedule(m_timer);
    }
    m_timer =
        engine::Director::getInstance()->getScheduler()->schedule([this](float) { tick(); }, 1.f);
}

// Counts down locally, one second per call, without asking the server time again. It stops at 0
// and stays there until InitCountDown sets a new value. The text is first written one second after
// the dialog enters.
void EndlessDlg::tick() {
    m_countDown = std::clamp(m_countDown - 1, 0, kDaySeconds);
    if (auto* text =
            dynamic_cast<engine::ui::Text*>(td::FindNode(m_uiRoot.get(), "Text_time_data"))) {
        text->setString(CountDownText(m_countDown));
    }
}

std::string EndlessDlg::CountDownText(int seconds) {
    // For 18429 seconds: 18429 / 3600 is 5, the remaining 429 / 60 is 7, and 9 are left over,
    // giving "05 : 07 : 09". The spaces around the colons are part of the format.
    return fmt::format("{:02} : {:02} : {:02}", seconds / 3600, seconds % 3600 / 60, seconds % 60);
}

std::vector<EndlessDlg::Row> EndlessDlg::SortRows(std::vector<Row> rows) {
    // Stable, so players with the same best wave keep the order in which the server listed them.
    std::stable_sort(rows.begin(), rows.end(),
                     [](const Row& a, const Row& b) { return a.max_wave > b.max_wave; });
    return rows;
}

// Takes over one reply: own numbers first, then the ranking, then the state for the battle. The
// battle state is set even when the ranking is empty, since it depends on the player's own record
// alone.
void EndlessDlg::SetData(const korvat::GetEndlessResponse& reply) {
    const korvat::EndlessProto& own = reply.endlessproto();
    showNumber(td::FindNode(m_uiRoot.get(), "Image_best_record"), own.max_wave());
    showNumber(td::FindNode(m_uiRoot.get(), "Image_my_rank"), own.myrank());

    std::vector<Row> rows;
    for (const korvat::RankProto& other : reply.otherendlessproto()) {
        rows.push_back({other.nickname(), other.max_wave()});
    }
    m_rows = SortRows(std::move(rows));
    // Stands in for the list while the group has no rows.
    if (engine::Node* empty = td::FindNode(m_uiRoot.get(), "Image_no_award")) {
        empty->setVisible(m_rows.empty());
    }
    if (!m_rows.empty()) {
        // The list is made with the first rows and reused by later replies; its events are
        // attached together with it.
        if (!m_list) {
            CreateLists();
            AddEvents();
        }
        RefreshLists();
    }

    GameDataManager* battle = GameDataManager::GetInstance();
    battle->SetEndlessGroupId(own.team());
    battle->SetEndlessMaxWave(own.max_wave());
    battle->SetEndlessMaxWaveTime(own.ctime());
    std::vector<EndlessReward> rewards;
    for (const korvat::ItemNumProto& item : own.items()) {
        rewards.push_back({item.item_id(), item.item_num()});
    }
    // The reply's items are copied into plain item and count pairs, so the battle state does not
    // depend on the protobuf message.
    battle->SetEndlessReward(std::move(rewards));
    RefreshUI();
}

void EndlessDlg::CreateLists() {
    engine::Node* panel = td::FindNode(m_uiRoot.get(), "Image_award");
    if (!panel) {
        return;
    }
    m_list = engine::ui::ListView::create();
    m_list->setDirection(engine::ui::ScrollView::Direction::Vertical);
    m_list->setContentSize({kListWidth, kListHeight});
    // Anchored at its own top-left corner, so the position below is the inset from the panel's
    // top-left: 10 to the right and 10 down from the top edge.
    m_list->setAnchorPoint({0, 1});
    m_list->setPosition(kListMargin, panel->getContentSize().height - kListMargin);
    m_list->setName("List_rank");
    panel->addChild(m_list, 1);
}

void EndlessDlg::AddEvents() {
    // CreateLists leaves the list null when the layout lacks its panel.
    if (!m_list) {
        return;
    }
    ForwardListTouches(*this, *m_list, ListTouchClaim::WhenAccepted);
    AddCustomEvent(std::string(td::CHECK_GUIDE), [this](engine::EventCustom&) { CheckGuide(); });
}

// Rebuilds the rows from m_rows, which must already be sorted: the position shown is simply the
// index plus one.
void EndlessDlg::RefreshLists() {
    if (!m_list) {
        return;
    }
    m_list->removeAllItems();
    const auto waved = std::count_if(m_rows.begin(), m_rows.end(),
                                     [](const Row& row) { return row.max_wave > 0; });
    // The line goes below the rewarded places, but a player without a wave is never above it. With
    // 7 players who have waves this is 5; with only 3 it is 3.
    const int rewarded = std::min<int>(kRewardedPlaces, static_cast<int>(waved));
    std::vector<engine::Ptr<engine::ui::Widget>> heldBack;
    for (std::size_t i = 0; i < m_rows.size(); ++i) {
        auto item = CreateItem(m_rows[i], static_cast<int>(i + 1));
        // Rows without a wave wait here and are appended after the separator step. They keep the
        // position from the full ranking, so the numbering runs on below the line.
        if (m_rows[i].max_wave <= 0) {
            heldBack.push_back(item);
            continue;
        }
        m_list->pushBackCustomItem(item);
    }
    if (!m_bSeparatorAdded) {
        auto separator = engine::ui::Layout::create();
        auto strip = engine::Sprite::create(kSeparator);
        const engine::Size stripSize = strip->getContentSize();
        separator->setContentSize({kListWidth, stripSize.height + kSeparatorSpacing});
        strip->setPosition(kListWidth / 2, (stripSize.height + kSeparatorSpacing) / 2);
        separator->addChild(strip);
        auto arrow = engine::Sprite::create(kSeparatorArrow);
        arrow->setPosition(30, strip->getPositionY());
        separator->addChild(arrow, 1);
        auto caption = engine::Sprite::create(kSeparatorCaption);
        caption->setPosition(kListWidth / 2, strip->getPositionY());
        separator->addChild(caption, 1);
        separator->setName("separator");
        m_list->insertCustomItem(separator, static_cast<std::size_t>(rewarded));
        m_bSeparatorAdded = true;
    }
    for (const auto& item : heldBack) {
        m_list->pushBackCustomItem(item);
    }
    m_list->refreshView();
}

// Builds one row: position and nickname from the left edge, best wave right-aligned 20 inside the
// right edge, so numbers of different lengths end in line. The children are named so that they can
// be found again.
engine::Ptr<engine::ui::Widget> EndlessDlg::CreateItem(const Row& row, int position) {
    auto item = engine::ui::Layout::create();
    item->setContentSize({kListWidth, kRowHeight});
    item->setBackgroundImage(kRowBg);
    auto name = td::CreateLabel(std::to_string(position) + ". " + row.nickname, td::WHITE, 22);
    name->setAnchorPoint({0, 0.5f});
    name->setPosition(20, kRowHeight / 2);
    name->setName("name");
    item->addChild(name, 1);
    auto wave = td::CreateLabel(std::to_string(row.max_wave), td::YELLOW, 22);
    wave->setAnchorPoint({1, 0.5f});
    wave->setPosition(kListWidth - 20, kRowHeight / 2);
    wave->setName("wave");
    item->addChild(wave, 1);
    return item;
}

void EndlessDlg::RefreshUI() {
    td::ShowAttemptsLeft(td::FindNode(m_uiRoot.get(), "Text_times"),
                         SideModeRecords::GetDungeonTime(td::UIModule::Endless));
}

// The one condition for a start is an attempt left; a count below 0 is refused like 0. The error
// code tells BattleStart which message to show.
std::pair<bool, td::ErrorCode> EndlessDlg::CheckCanStart() const {
    if (SideModeRecords::GetDungeonTime(td::UIModule::Endless) <= 0) {
        return {false, td::ErrorCode::MISSION_TIME_NOT_ENOUGH};
    }
    return {true, td::ErrorCode::SUCCESS};
}

void EndlessDlg::BattleStart() {
    const auto [ok, code] = CheckCanStart();
    if (!ok) {
        td::alertErrorMsg(td::toInt(code));
        return;
    }
    // The attempt is taken when the endless battle starts its waves.
    td::EnterBattle(td::ENDLESS_ID, td::ENDLESS_ID);
}

void EndlessDlg::OnAddBtnClicked() {
    // The purchase is left wholly to the ticket.
    m_ticket.OnAddBtnClicked();
}

void EndlessDlg::ViewRule() {
    td::popView(RuleInfoDlg::create({g_LM().getBy("a00317"), g_LM().getBy("a00156")}), false);
}
