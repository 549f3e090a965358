/*
 * Builds and runs a page of award rows: the constructor takes the time left from the server clock,
 * InitList sets up the layout and an empty list, FillList makes one row per entry item, and a 1 s
 * timer counts down between onEnter and onExit. Whether a row gets a stamp or a button, and
 * whether that button is enabled, is decided while the row is built. m_rows keeps the order of
 * m_entry.items, so an index into one fits the other.
 */
#include "app/layers/activity/CommonActivity.h"

#include "app/UserDataManager.h"
#include "app/info/InfoTypes.h"
#include "app/info/ItemInfoManager.h"
#include "app/info/MissionInfoManager.h"
#include "app/layers/MainMenuUI/ListTouchForward.h"
#include "app/utils/FunctionUtils.h"
#include "app/utils/IconUtils.h"
#include "app/utils/LanguageManager.h"
#include "app/utils/LayoutUtils.h"
#include "app/utils/TimeUtils.h"
#include "app/utils/UIUtils.h"
#include "app/utils/constants/GameConstants.h"
#include "app/widgets/TouchIcon.h"
#include "engine/nodes/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Layout.h"
#include "engine/ui/LayoutLoader.h"
#include "engine/ui/ListView.h"
#include "engine/ui/LoadingBar.h"
#include "engine/ui/RichText.h"

#include <fmt/format.h>

#include <algorithm>

namespace {

// Equals 1157 days 09:46:39, the longest countdown a page can show.
constexpr std::int64_t kCountdownMax = 99999999;
constexpr const char* kRowBg = "UI/scale9/dikuang7.png";
constexpr const char* kStamp = "UI/words/yilingqu_icon.png";
constexpr const char* kBarBg = "UI/activity/jindutiao_di.png";
constexpr const char* kBar = "UI/activity/jindutiao.png";
/// Where a row's claim button, or its claimed stamp, stands.
constexpr engine::Vec2 kButtonAt{CommonActivity::kRowWidth - 80, CommonActivity::kRowHeight / 2};

std::int64_t serverNow() {
    return UserDataManager::GetInstance()->GetServerTime();
}

// 3 and 2.5, not 3.0.
std::string shortNumber(double value) {
    return fmt::format("{}", value);
}

}  // namespace

CommonActivity::CommonActivity(ActivityEntry entry) : ActivityPage(std::move(entry)) {
    if (m_entry.to) {
        // Only the end matters here, not the start. With the end at 5000 and the server at 4400,
        // 600 seconds are left; an end already past clamps to 0, which onEnter takes as nothing to
        // count.
        m_countdown = std::clamp<std::int64_t>(*m_entry.to - serverNow(), 0, kCountdownMax);
    }
}

void CommonActivity::onEnter() {
    ActivityPage::onEnter();
    // With a countdown the timer runs only if seconds remain; without one the subclass decides
    // through KeepsTicking.
    if (m_countdown ? *m_countdown > 0 : KeepsTicking()) {
        schedule([this](float) { OnTimer(); }, 1.f, kTimerKey);
    }
}

void CommonActivity::onExit() {
    // m_countdown is kept, so a page that enters again goes on from the seconds it had left.
    unschedule(kTimerKey);
    ActivityPage::onExit();
}

// Negative input counts as 0. Each unit is taken from the remainder of the larger one: 93784 s
// gives 1 day(s) 02:03:04.
std::string CommonActivity::GetTimeDownStr(std::int64_t s) {
    s = std::max<std::int64_t>(s, 0);
    return fmt::format("Countdown: {} day(s) {:02}:{:02}:{:02}", s / 86400, s % 86400 / 3600,
                       s % 3600 / 60, s % 60);
}

// A layout that cannot be loaded is replaced by an empty one of the page's size, so m_uiRoot is
// set on both paths and AddList still has an area to measure.
void CommonActivity::InitUI() {
    auto root = engine::ui::LayoutLoader::load("activities/CommonActivity");
    if (!root) {
        root = engine::ui::Layout::create();
        root->setContentSize({kWidth, kHeight});
    }
    m_uiRoot = root;
    addChild(root);
    // An activity without a window is always open: it has no window line and no countdown.
    if (m_entry.from && m_entry.to) {
        td::SetText(m_uiRoot.get(), "Text_time",
                    td::DateTimeStr(double(*m_entry.from)) + " - " +
                        td::DateTimeStr(double(*m_entry.to)));
    } else {
        td::SetText(m_uiRoot.get(), "Text_time", "");
    }
    td::SetText(m_uiRoot.get(), "Text_desc", m_entry.desc);
    ShowCountdown();
}

void CommonActivity::ShowCountdown() {
    td::SetText(m_uiRoot.get(), "Text_title", m_countdown ? GetTimeDownStr(*m_countdown) : "");
}

void CommonActivity::OnTimer() {
    TickCountdown();
}

// Without an end there is nothing to count, so the tick simply goes on. With 1 second left it
// shows zero, stops the timer and returns false, which tells a subclass's OnTimer to stop its own
// counting too.
bool CommonActivity::TickCountdown() {
    if (!m_countdown) {
        return true;
    }
    m_countdown = std::clamp<std::int64_t>(*m_countdown - 1, 0, kCountdownMax);
    ShowCountdown();
    if (*m_countdown == 0) {
        unschedule(kTimerKey);
        return false;
    }
    return true;
}

// A row without a condition gives false, so CreateItem builds its button disabled.
bool CommonActivity::CheckCondition(const ActivityItem& row, std::optional<std::int64_t> from,
                                    std::optional<std::int64_t> to) const {
    return row.condition &&
           ActivityDataManager::GetInstance()->CheckCondition(*row.condition, from, to);
}

// The wording is split around the value so that only the middle span is white: an arena condition
// of 10 becomes "Get ranking ", "10" and " in Arena". A condition id not listed here leaves the
// outer spans empty and shows the number alone.
engine::Ptr<engine::ui::RichText> CommonActivity::GetConditionLabel(const ActivityItem& row) const {
    using C = td::ActConditionType;
    const int value = row.condition ? row.condition->value : 0;
    std::string first;
    std::string middle = std::to_string(value);
    std::string last;
    switch (row.condition ? static_cast<C>(row.condition->id) : static_cast<C>(-1)) {
        case C::Base:
            first = "Basecamp upgrade to LV.";
            break;
        case C::Mission:
            first = "Regain ";
            // A mission that the table does not know keeps its bare number as the middle span.
            if (const MissionInfo* mission = MissionInfoManager::GetInstance()->GetMissionInfo(value)) {
                middle = mission->name + (mission->mode == 2 ? "(hard)" : "(normal)");
            }
            break;
        case C::Arena:
            first = "Get ranking ";
            last = " in Arena";
            break;
        case C::Charge:
            first = "Recharge ";
            last = " diamonds";
            break;
        case C::Consume:
            first = "Consume ";
            last = " diamonds";
            break;
        default:
            break;
    }
    std::vector<td::RichItem> spans;
    for (auto [text, color] : {std::pair{first, td::GREEN}, {middle, td::WHITE}, {last, td::GREEN}}) {
        td::RichItem span;
        span.str = text;
        span.color = color;
        span.size = 16;
        spans.push_back(std::move(span));
    }
    return td::RichText(spans);
}

void CommonActivity::AddProgressBar(engine::Node& rowBackground, const ActivityItem& row) const {
    if (!row.condition) {
        return;
    }
    using C = td::ActConditionType;
    const auto kind = static_cast<C>(row.condition->id);
    // Only these two kinds are measured against an amount in the user log.
    if (kind != C::Charge && kind != C::Consume) {
        return;
    }
    UserDataManager* model = UserDataManager::GetInstance();
    const std::int64_t from = m_entry.from.value_or(0);
    const std::int64_t to = m_entry.to.value_or(0);
    double current = 0;
    double total = 0;
    if (kind == C::Charge) {
        // Diamonds bought are shown in tenths (the money they stand for).
        current = model->GetUserLog(1, from, to) / 10.0;
        total = row.condition->value / 10.0;
    } else {
        current = model->GetUserLog(td::ItemID_Diamond, from, to);
        total = row.condition->value;
    }
    auto back = engine::ui::ImageView::create(kBarBg);
    back->setName("Image_barBg");
    back->setPosition({300, 28});
    rowBackground.addChild(back, 1);
    auto bar = engine::ui::LoadingBar::create(kBar);
    bar->setName("LoadingBar_progress");
    // The clamp holds the bar at full once the total is passed, while the figure keeps the real
    // amounts: 900 diamonds bought against 600 draw 100% and read 90/60. A total of 0 draws an
    // empty bar, which avoids dividing by it.
    bar->setPercent(total > 0 ? float(std::clamp(current / total, 0.0, 1.0) * 100.0) : 0.f);
    bar->setPosition({300, 28});
    rowBackground.addChild(bar, 2);
    auto figure = td::CreateLabel(shortNumber(current) + "/" + shortNumber(total), td::WHITE, 16,
                                  engine::Color4B{0, 0, 0, 255});
    figure->setName("Label_progress");
    figure->setPosition({300, 28});
    rowBackground.addChild(figure, 3);
}

// The returned reference stays valid because the item holds the background as its child and
// `built.node` holds the item, so `built` must live while parts are added. The background is 94
// high and starts at 3, which leaves a strip of 3 above and below it.
engine::Node& CommonActivity::StartRow(Row& built) {
    auto item = engine::ui::Layout::create();
    item->setContentSize({kRowWidth, kRowHeight});
    built.node = item;
    auto background = engine::ui::ImageView::create(kRowBg);
    background->setName("Image_bg");
    background->setScale9Enabled(true);
    background->setCapInsets({10, 10, 4, 4});
    background->setContentSize({kRowWidth, kRowHeight - 6});
    background->setAnchorPoint({0, 0});
    background->setPosition({0, 3});
    item->addChild(background);
    return *background;
}

void CommonActivity::AddReceivedStamp(engine::Node& rowBackground) {
    auto stamp = engine::Sprite::create(kStamp);
    stamp->setName("Image_received");
    stamp->setPosition(kButtonAt);
    rowBackground.addChild(stamp, 2);
}

// The handler captures the plain pointer because it belongs to the button itself, and an owning
// one would make the button keep itself alive. The returned pointer does not own either: the
// button lives with the row's background.
engine::ui::Button* CommonActivity::AddClaimButton(engine::Node& rowBackground, int rowId,
                                                   bool enabled) {
    auto button = td::CreateBtn(td::BtnType::GreenShort);
    button->setName("Button_get_3");
    button->setPosition(kButtonAt);
    td::BtnSetTitle(button.get(), g_LM().getBy("a00052"));
    button->setEnabled(enabled);
    engine::ui::Button* raw = button.get();
    td::BtnAddTouch(
        raw, [this, raw, rowId](engine::ui::Widget*) { Claim(raw, rowId); }, 53,
        td::ButtonEffectType::Short);
    rowBackground.addChild(button, 2);
    return raw;
}

CommonActivity::Row CommonActivity::CreateItem(const ActivityItem& row) {
    Row built;
    engine::Node& background = StartRow(built);
    // Icons stand at 36, 132, 228 and so on, each with its count 24 further right.
    float x = 36;
    for (const ActivityAward& award : row.award) {
        auto icon = TouchIcon::create(award.itemId, true, false);
        icon->setScale(kIconScale);
        icon->setPosition({x, kRowHeight / 2});
        background.addChild(icon, 1);
        auto count = td::CreateLabel("x" + std::to_string(award.num), td::WHITE, 12);
        count->setAnchorPoint({0, 0.5f});
        count->setPosition({x + 24, kRowHeight / 2 - 16});
        background.addChild(count, 2);
        x += 96;
    }

    auto condition = GetConditionLabel(row);
    condition->setName("RichText_condition");
    condition->setAnchorPoint({0.5f, 0.5f});
    condition->setPosition({300, 64});
    background.addChild(condition, 1);
    built.condLabel = condition.get();
    AddProgressBar(background, row);

    // A received row returns with `btn` still null, so code that walks m_rows has to check it.
    if (ActivityDataManager::GetInstance()->IsRewardReceived(m_entry.id, row.id)) {
        AddReceivedStamp(background);
        return built;
    }
    built.btn = AddClaimButton(background, row.id, CheckCondition(row, m_entry.from, m_entry.to));
    return built;
}

void CommonActivity::InitList() {
    InitUI();
    // InitUI must have run, since it sets m_uiRoot; a layout without Image_bg gets the list on the
    // root.
    engine::Node* bg = td::FindNode(m_uiRoot.get(), "Image_bg");
    AddList(bg ? *bg : *m_uiRoot);
}

void CommonActivity::AddList(engine::Node& bg) {
    m_list = engine::ui::ListView::create();
    m_list->setName("ListView_award");
    m_list->setDirection(engine::ui::ScrollView::Direction::Vertical);
    const engine::Size& size = bg.getContentSize();
    // A background 500 high gives a list of 480, and one too low, or of height 0, still gives 100.
    m_list->setContentSize({kRowWidth, std::max(100.f, size.height - 20)});
    m_list->setAnchorPoint({0.5f, 0.5f});
    m_list->setPosition({size.width / 2, size.height / 2});
    m_list->setItemsMargin(4);
    bg.addChild(m_list, 1);
}

void CommonActivity::FillList() {
    FillList([this](const ActivityItem& row) { return CreateItem(row); });
}

void CommonActivity::FillList(const std::function<Row(const ActivityItem&)>& build) {
    // Rows can be filled in only after AddList has made the list.
    if (!m_list) {
        return;
    }
    // The list and m_rows are emptied together; old entries left in m_rows would shift its indices
    // away from m_entry.items.
    m_list->removeAllItems();
    m_rows.clear();
    for (const ActivityItem& row : m_entry.items) {
        Row built = build(row);
        // The list takes the node before the move below empties `built`.
        m_list->pushBackCustomItem(built.node);
        m_rows.push_back(std::move(built));
    }
}

void CommonActivity::Claim(engine::ui::Button* button, int rowId) {
    // The stamp shows at once; a refused claim keeps it until the dialog is built again.
    ActivityDataManager::GetInstance()->GetActivityAwardRequest(m_entry.id, rowId);
    td::AfterReceive(button);
}

// ---- ListActivity ------------------------------------------------------------------------------

engine::Ptr<ListActivity> ListActivity::create(const ActivityEntry& entry) {
    // InitList has to come first: FillList returns without doing anything while there is no list.
    auto page = engine::make<ListActivity>(entry);
    page->InitList();
    page->FillList();
    return page;
}

ListActivity::ListActivity(ActivityEntry entry) : CommonActivity(std::move(entry)) {}

void ListActivity::onEnter() {
    CommonActivity::onEnter();
    // The list is made by InitList, not by the constructor, so it can still be null here.
    if (m_list) {
        ForwardListTouches(*this, *m_list, ListTouchClaim::WhenAccepted);
    }
}
