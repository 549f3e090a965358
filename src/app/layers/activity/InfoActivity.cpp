/*
 * Implements four activity pages over a few shared panel helpers. The online page builds its rows
 * with disabled buttons, then CheckTime picks the first unclaimed row, which the timer and the
 * award event move on from there. The notice page lays out the server's text once, in its
 * constructor. The redeem page posts a typed code and stays busy until the request ends, and the
 * invite page lists the entries of the invite table. The online and invite pages drop their
 * listeners in onExit, while the redeem request checks a shared flag before it touches its page.
 */
#include "app/layers/activity/InfoActivity.h"

#include "app/UserDataManager.h"
#include "app/info/ActivityInfoManager.h"
#include "app/layers/MainMenuUI/ListTouchForward.h"
#include "app/net/TDHttpRequest.h"
#include "app/utils/FunctionUtils.h"
#include "app/utils/IconUtils.h"
#include "app/utils/LanguageManager.h"
#include "app/utils/LayoutUtils.h"
#include "app/utils/TextUtils.h"
#include "app/utils/UIUtils.h"
#include "app/utils/constants/EventNames.h"
#include "app/utils/constants/ServerEnums.h"
#include "app/widgets/EditBox.h"
#include "app/widgets/TouchIcon.h"
#include "engine/core/Director.h"
#include "engine/event/EventDispatcher.h"
#include "engine/net/UrlEncode.h"
#include "engine/nodes/Sprite.h"
#include "engine/platform/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Layout.h"
#include "engine/ui/LayoutLoader.h"
#include "engine/ui/ListView.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/TextField.h"

#include "pb/ToolProto.pb.h"

#include <fmt/format.h>

namespace {

constexpr const char* kIconFrame = "UI/activity/icon_frame.png";
constexpr const char* kPanel = "UI/common/frame.png";
constexpr const char* kTitleBar = "UI/activity/title_bar.png";
constexpr float kTitleHeight = 40;

UserDataManager& model() {
    return *UserDataManager::GetInstance();
}

// A framed panel filling the page, with a title bar at its top.
engine::Ptr<engine::ui::ImageView> titledPanel(const std::string& title) {
    auto panel = engine::ui::ImageView::create(kPanel);
    panel->setName("Image_bg");
    panel->setScale9Enabled(true);
    panel->setCapInsets({20, 20, 24, 24});
    panel->setContentSize({ActivityPage::kWidth, ActivityPage::kHeight});
    panel->setAnchorPoint({0, 0});
    auto bar = engine::ui::ImageView::create(kTitleBar);
    bar->setName("Image_title");
    bar->setScale9Enabled(true);
    bar->setCapInsets({10, 10, 4, 4});
    bar->setContentSize({ActivityPage::kWidth - 20, kTitleHeight});
    // The bar hangs 10 below the panel's top, so its centre is at 500 - 10 - 20 = 470.
    bar->setPosition({ActivityPage::kWidth / 2, ActivityPage::kHeight - 10 - kTitleHeight / 2});
    panel->addChild(bar, 1);
    auto label = td::CreateLabel(title, td::LIGHT_BLUE, 18);
    label->setName("Label_title");
    // Measured inside the bar, which is 650 wide: its middle is 325, not the panel's 335.
    label->setPosition({(ActivityPage::kWidth - 20) / 2, kTitleHeight / 2});
    bar->addChild(label, 1);
    return panel;
}

engine::Ptr<engine::ui::ImageView> iconFrame() {
    auto frame = engine::ui::ImageView::create(kIconFrame);
    frame->setName("Image_iconFrame");
    return frame;
}

}  // namespace

// ---- online time -------------------------------------------------------------------------------

engine::Ptr<OnlineActivity> OnlineActivity::create(const ActivityEntry& entry) {
    // The list must exist before RefreshList fills it; RefreshList then ends by choosing the row
    // that counts.
    auto page = engine::make<OnlineActivity>(entry);
    page->InitList();
    page->RefreshList();
    return page;
}

OnlineActivity::OnlineActivity(ActivityEntry entry) : CommonActivity(std::move(entry)) {
    // The start comes from the data manager and not from the moment the page opens, so building
    // the page again does not by itself restart a wait.
    m_timerStart = model().GetOnlineAwardTime();
}

void OnlineActivity::onEnter() {
    CommonActivity::onEnter();
    if (m_list) {
        ForwardListTouches(*this, *m_list, ListTouchClaim::WhenAccepted);
    }
    // Keeps a second onEnter without an onExit from adding another listener, which would restart
    // the online timer twice for one claim.
    if (!m_listener) {
        m_listener = engine::Director::getInstance()->getEventDispatcher()->addCustomEventListener(
            std::string(td::GET_ACTIVITY_AWARD), [this](engine::EventCustom&) {
                // Any successful claim restarts the online timer; the next row counts from it.
                model().UpdateOnlineAwardTime();
                // Read back only after the update above; the other way round, CheckTime would
                // measure the next row from the old start.
                m_timerStart = model().GetOnlineAwardTime();
                CheckTime();
            });
    }
}

void OnlineActivity::onExit() {
    // The handler captures `this`, so it has to go when the page leaves. Clearing the pointer lets
    // the next onEnter register again.
    if (m_listener) {
        engine::Director::getInstance()->getEventDispatcher()->removeEventListener(m_listener);
        m_listener = nullptr;
    }
    CommonActivity::onExit();
}

// Minutes are not folded into hours, so 3700 s reads 61:40. Negative input reads 00:00.
std::string OnlineActivity::WaitText(std::int64_t seconds) {
    seconds = std::max<std::int64_t>(seconds, 0);
    return fmt::format("Available in {:02}:{:02}", seconds / 60, seconds % 60);
}

void OnlineActivity::RefreshList() {
    // CheckTime works on m_rows, so the rows have to be built first.
    FillList([this](const ActivityItem& row) { return CreateOnlineItem(row); });
    CheckTime();
}

CommonActivity::Row OnlineActivity::CreateOnlineItem(const ActivityItem& row) {
    Row built;
    engine::Node& background = StartRow(built);
    if (!row.award.empty()) {
        // This page shows a row's first award only, with its name, where CreateItem lines up icons
        // for the whole list.
        const ActivityAward& first = row.award.front();
        auto frame = iconFrame();
        frame->setPosition({50, kRowHeight / 2});
        background.addChild(frame, 1);
        auto icon = TouchIcon::create(first.itemId, true, false);
        icon->setScale(0.55f);
        icon->setPosition({frame->getContentSize().width / 2, frame->getContentSize().height / 2});
        frame->addChild(icon, 1);
        // A weapon or gem has no record in the item table: it is named by its own table.
        std::string name = td::GetAwardName(first.itemId).value_or("");
        auto label = td::CreateLabel(name + "x" + std::to_string(first.num), td::WHITE, 18);
        label->setName("Label_name");
        label->setAnchorPoint({0, 0.5f});
        label->setPosition({100, 66});
        background.addChild(label, 1);
    }
    // Here the condition's value is a wait in seconds counted from m_timerStart; a row without a
    // condition waits 0.
    const int wait = row.condition ? row.condition->value : 0;
    auto condition = td::CreateLabel(WaitText(wait), td::GREEN, 18);
    condition->setName("Label_condition");
    condition->setAnchorPoint({0, 0.5f});
    condition->setPosition({100, 32});
    background.addChild(condition, 1);
    if (ActivityDataManager::GetInstance()->IsRewardReceived(m_entry.id, row.id)) {
        condition->setString("");
        AddReceivedStamp(background);
        return built;
    }
    // Enabled once its wait has passed (CheckTime).
    built.btn = AddClaimButton(background, row.id, false);
    return built;
}

namespace {

// Finds the label through the names given in StartRow and CreateOnlineItem. If either name changes
// there, this returns null and the waiting text stops changing without any error.
engine::Label* conditionOf(const CommonActivity::Row& row) {
    engine::Node* bg = row.node ? row.node->getChildByName("Image_bg") : nullptr;
    return bg ? dynamic_cast<engine::Label*>(bg->getChildByName("Label_condition")) : nullptr;
}

}  // namespace

// Makes the first row not yet received the one that counts; rows after it keep their disabled
// buttons until a claim moves the search on. With the start at 1000, a wait of 300 and the server
// at 1100, the row is due at 1300 and 200 seconds remain, shown as "Available in 03:20". When
// every row has been received m_current stays empty and OnTimer has no row to count.
void OnlineActivity::CheckTime() {
    m_current.reset();
    // Both sizes are checked because m_rows stays empty when FillList found no list.
    for (std::size_t i = 0; i < m_entry.items.size() && i < m_rows.size(); ++i) {
        const ActivityItem& row = m_entry.items[i];
        if (ActivityDataManager::GetInstance()->IsRewardReceived(m_entry.id, row.id)) {
            continue;
        }
        m_current = i;
        // `i` starts at 0, so i + 1 is the row's place in the list; a row before place kScrollFrom
        // leaves the list where it stands.
        if (i + 1 >= std::size_t(kScrollFrom) && m_list) {
            m_list->jumpToItem(i);
        }
        const std::int64_t due = m_timerStart + (row.condition ? row.condition->value : 0);
        const std::int64_t now = model().GetServerTime();
        engine::Label* condition = conditionOf(m_rows[i]);
        if (now >= due) {
            if (condition) {
                condition->setString("");
            }
            if (m_rows[i].btn) {
                m_rows[i].btn->setEnabled(true);
            }
            // The next tick takes this to -1 and enables the button once more, after which OnTimer
            // leaves the row alone.
            m_secondsLeft = 0;
        } else {
            // The effect goes in at 3, above the row's own parts at 1 and 2.
            if (engine::Node* bg = m_rows[i].node->getChildByName("Image_bg")) {
                td::UIEffectOptions once;
                once.zorder = 3;
                td::CreateUIEffect(bg, kWaitEffect, once);
            }
            m_secondsLeft = due - now;
            if (condition) {
                condition->setString(WaitText(m_secondsLeft));
            }
        }
        return;
    }
}

// Counts ticks down from the number CheckTime set, without asking for the server time again. With
// 2 left, the ticks show 00:01 and then 00:00; the third takes m_secondsLeft to -1, clears the
// text and enables the button. Staying at -1 makes later ticks return early until CheckTime picks
// another row.
void OnlineActivity::OnTimer() {
    if (!TickCountdown()) {
        return;  // the activity has ended: the rows stop counting too
    }
    if (!m_current || m_secondsLeft < 0 || *m_current >= m_rows.size()) {
        return;
    }
    const Row& row = m_rows[*m_current];
    --m_secondsLeft;
    engine::Label* condition = conditionOf(row);
    if (m_secondsLeft < 0) {
        if (condition) {
            condition->setString("");
        }
        if (row.btn) {
            row.btn->setEnabled(true);
        }
    } else if (condition) {
        condition->setString(WaitText(m_secondsLeft));
    }
}

// ---- notice ------------------------------------------------------------------------------------

engine::Ptr<NoticeActivity> NoticeActivity::create(const ActivityEntry& entry) {
    return engine::make<NoticeActivity>(entry);
}

std::string NoticeActivity::NoticeText() {
    const std::optional<korvat::ServerData>& server = model().GetServerData();
    // Before the server data has arrived, or when it carries no content, the page shows an empty
    // text.
    if (!server || !server->has_content()) {
        return "";
    }
    // Decoding comes first because unescaping can produce arbitrary bytes; a UTF-8 check on the
    // escaped text would say nothing about the result.
    return td::ValidUtf8(engine::formDecode(server->content()));
}

NoticeActivity::NoticeActivity(ActivityEntry entry) : ActivityPage(std::move(entry)) {
    auto panel = titledPanel(g_LM().getBy("a00403"));
    addChild(panel);
    // Gives 630 by 420: 20 off each side, and the title bar's 40 plus another 40 off the height.
    const engine::Size view{kWidth - 40, kHeight - kTitleHeight - 40};
    m_scroll = engine::ui::ScrollView::create();
    m_scroll->setName("ScrollView_notice");
    m_scroll->setDirection(engine::ui::ScrollView::Direction::Vertical);
    m_scroll->setBounceEnabled(true);
    m_scroll->setContentSize(view);
    m_scroll->setPosition({20, 20});
    panel->addChild(m_scroll, 1);
    // The width is fixed for wrapping and the height is passed as 0, so the label's own size, read
    // below, tells how tall the text came out.
    m_text = td::CreateLabel(NoticeText(), td::WHITE, 18, {}, 1, engine::Size{view.width, 0});
    m_text->setName("Label_notice");
    m_text->setHorizontalAlignment(engine::TextHAlignment::Left);
    m_text->setAnchorPoint({0, 1});
    // The container is at least as high as the view because the text hangs from the container's
    // top. Text 100 high gets a container of 420 and starts at the top of the view; text 900 high
    // gets 900 and scrolls.
    const float height = std::max(view.height, m_text->getContentSize().height);
    m_scroll->setInnerContainerSize({view.width, height});
    m_text->setPosition({0, height});
    m_scroll->getInnerContainer()->addChild(m_text);
    // Comes last, once the container has its final height, since that height decides where the top
    // is.
    m_scroll->jumpToTop();
}

// ---- redeem ------------------------------------------------------------------------------------

engine::Ptr<RedeemActivity> RedeemActivity::create(const ActivityEntry& entry) {
    return engine::make<RedeemActivity>(entry);
}

RedeemActivity::RedeemActivity(ActivityEntry entry) : ActivityPage(std::move(entry)) {
    // AddLayout gives an empty layout when loading fails, so m_uiRoot can be dereferenced below.
    // There is then no Image_bg, m_edit stays null and SendRedeem returns at its first check.
    m_uiRoot = AddLayout("activities/Redeem");
    if (engine::Node* bg = td::FindNode(m_uiRoot.get(), "Image_bg")) {
        EditBoxParams params;
        params.size = {bg->getContentSize().width - 20, bg->getContentSize().height - 10};
        params.fontSize = 20;
        params.maxLength = kMaxLength;
        params.placeholder = g_LM().getBy("act_redeem_hint");
        m_edit = EditBox::create(params);
        m_edit->setName("EditBox_code");
        m_edit->setPosition({bg->getContentSize().width / 2, bg->getContentSize().height / 2});
        bg->addChild(m_edit, 1);
    }
    auto* get = engine::ui::LayoutLoader::find<engine::ui::Button>(*m_uiRoot, "Button_get");
    td::BtnSetTitle(get, g_LM().getBy("act_redeem_go"));
    td::BtnAddTouch(get, [this](engine::ui::Widget*) { SendRedeem(); });
}

void RedeemActivity::SendRedeem() {
    // One request at a time: taps are ignored while m_busy is set, and a missing or empty box
    // sends nothing.
    if (m_busy || !m_edit || m_edit->getText().empty()) {
        return;
    }
    const std::optional<korvat::ServerData>& server = model().GetServerData();
    // Set before the post because the end callback clears it; set afterwards, a request that ended
    // at once would leave the page busy for good.
    m_busy = true;
    // The server id goes out as 0 when there is no server data.
    FormFields fields{{"invitationId", m_edit->getText()},
                      {"uid", model().GetUId()},
                      {"serverId", std::to_string(server ? server->id() : 0)}};
    // The request may end after the page has gone, and `this` alone cannot show that. The end
    // callback looks at this flag before it writes m_busy.
    std::weak_ptr<bool> alive = m_alive;
    TDHttpRequest::getInstance()->SendNoProto(
        kServlet, fields,
        [](const std::optional<nlohmann::json>& reply) {
            // The checks come before the read because indexing a constant json with a missing key
            // is undefined and get<int> on a string throws. A reply without a whole-number success
            // state shows no message. This callback captures nothing of the page, so the message
            // can appear even after the page has gone.
            if (reply && reply->is_object() && reply->contains("state") &&
                (*reply)["state"].is_number_integer() &&
                (*reply)["state"].get<int>() == td::toInt(td::ResponseState::Success)) {
                td::alert(g_LM().getBy("a00365"));
            }
        },
        [this, alive](TDHttpRequest::ServletEnd) {
            // Idle again after every end: a reply, a refused code or a failed post.
            if (auto held = alive.lock(); held && *held) {
                m_busy = false;
            }
        });
}

// ---- invite ------------------------------------------------------------------------------------

engine::Ptr<InviteActivity> InviteActivity::create(const ActivityEntry& entry) {
    return engine::make<InviteActivity>(entry);
}

InviteActivity::InviteActivity(ActivityEntry entry) : ActivityPage(std::move(entry)) {
    auto panel = titledPanel("邀请好友领好礼");
    addChild(panel);
    // At 420, this is the common centre line of the hint, the box and the button; the list is made
    // 50 less, 370 high, to stay below it.
    const float top = kHeight - kTitleHeight - 40;
    auto hint = td::CreateLabel(g_LM().getBy("a00105"), td::LIGHT_BLUE, 18);
    hint->setName("Label_hint");
    hint->setAnchorPoint({0, 0.5f});
    hint->setPosition({24, top});
    panel->addChild(hint, 1);
    EditBoxParams params;
    params.size = {300, 40};
    params.fontSize = 20;
    params.maxLength = 18;
    m_edit = EditBox::create(params);
    m_edit->setName("EditBox_code");
    // The hint's width changes with its text, so the box is placed from it: 160 is half the box's
    // 300 plus a gap of 10.
    m_edit->setPosition({hint->getContentSize().width + 24 + 160, top});
    panel->addChild(m_edit, 1);
    auto send = td::CreateBtn(td::BtnType::BlueShort);
    send->setName("Button_send");
    send->setScale(0.7f);
    send->setPosition({kWidth - 80, top});
    td::BtnSetTitle(send.get(), g_LM().getBy("a00009"));
    td::BtnAddTouch(send.get(), [this](engine::ui::Widget*) {
        // The page was left unfinished: the typed code has nowhere to go yet.
        if (m_busy || !m_edit || m_edit->getText().empty()) {
            return;
        }
        engine::log::info("activity: invite code '{}' typed; inviting is not open",
                          m_edit->getText());
    });
    panel->addChild(send, 1);
    m_list = engine::ui::ListView::create();
    m_list->setName("ListView_invite");
    m_list->setDirection(engine::ui::ScrollView::Direction::Vertical);
    m_list->setContentSize({kWidth - 40, top - 50});
    m_list->setPosition({20, 20});
    m_list->setItemsMargin(4);
    panel->addChild(m_list, 1);
    // Comes after the list is made, because RefreshList uses m_list without checking it.
    RefreshList();
}

void InviteActivity::onEnter() {
    ActivityPage::onEnter();
    // A handler still registered means the page entered before without leaving; adding it again
    // would run it twice per reply.
    if (!m_replies.Empty()) {
        return;
    }
    m_replies.Add(td::RequestID::OnlineReward,
                  [this](const google::protobuf::Message&, const engine::Value&) { m_busy = false; });
    if (m_list) {
        ForwardListTouches(*this, *m_list, ListTouchClaim::WhenAccepted);
    }
}

void InviteActivity::onExit() {
    // The reply handler captures `this`, so it must not stay registered after the page leaves.
    m_replies.RemoveAll();
    ActivityPage::onExit();
}

// The value is cut to a whole number, so 30.9 reads as 30. A missing type counts as 0 and, like an
// unknown one, gives an empty text.
std::string InviteActivity::GetDesc(std::optional<int> type, double value) {
    const int target = static_cast<int>(value);
    switch (type.value_or(0)) {
        case 1:
            return fmt::format("邀请{}个好友", target);
        case 2:
            return fmt::format("邀请的好友达到{}级", target);
        case 3:
            return fmt::format("邀请的好友充值达到{}元", target);
        default:
            return "";
    }
}

void InviteActivity::SendGetRewardReq(int index) {
    m_busy = true;
    auto request = std::make_shared<korvat::OnlineRewardRequest>();
    request->set_id(index);
    TDHttpRequest::getInstance()->Send({td::RequestID::OnlineReward, request, {}});
}

void InviteActivity::RefreshList() {
    m_list->removeAllItems();
    const std::map<int, InviteInfo>& infos = ActivityInfoManager::GetInstance()->GetInviteInfos();
    // Ids are taken from 1 upwards until the first gap: with 1, 2 and 4 in the table, rows 1 and 2
    // are made and 4 is not reached. The loop's test also guarantees that at() finds its entry.
    for (int id = 1; infos.contains(id); ++id) {
        auto item = engine::ui::Layout::create();
        // The item is 4 higher than the row inside it, which together with the list's margin of 4
        // puts 8 between rows.
        item->setContentSize({kWidth - 40, 90});
        item->addChild(CreateItem(infos.at(id)));
        m_list->pushBackCustomItem(item);
    }
}

engine::Ptr<engine::Node> InviteActivity::CreateItem(const InviteInfo& info) {
    auto row = engine::ui::ImageView::create("UI/scale9/dikuang7.png");
    row->setName("Image_row");
    row->setScale9Enabled(true);
    row->setCapInsets({10, 10, 4, 4});
    row->setContentSize({kWidth - 40, 86});
    row->setAnchorPoint({0, 0});
    const int itemId = info.itemId.value_or(0);
    auto frame = iconFrame();
    frame->setPosition({50, 43});
    row->addChild(frame, 1);
    // An item without an icon leaves its frame empty, and the rest of the row is still built.
    if (std::optional<std::string> file = td::GetItemIcon(itemId)) {
        auto icon = engine::Sprite::create(*file);
        icon->setScale(0.7f);
        icon->setPosition({frame->getContentSize().width / 2, frame->getContentSize().height / 2});
        frame->addChild(icon, 1);
    }
    auto count = td::CreateLabel("x" + std::to_string(info.num.value_or(0)), td::WHITE, 16,
                                 engine::Color4B{0, 0, 0, 255});
    count->setName("Label_count");
    count->setAnchorPoint({0, 0.5f});
    count->setPosition({88, 16});
    row->addChild(count, 2);
    auto desc = td::CreateLabel(GetDesc(info.type, info.value.value_or(0)), td::WHITE, 18);
    desc->setName("Label_desc");
    desc->setAnchorPoint({0, 0.5f});
    desc->setPosition({110, 60});
    row->addChild(desc, 1);
    auto progressName = td::CreateBMF(g_LM().getBy("a00059") + ":", "Fonts/BlackWhite18.fnt");
    progressName->setName("Label_progressName");
    progressName->setAnchorPoint({0, 0.5f});
    progressName->setPosition({110, 28});
    row->addChild(progressName, 1);
    auto progress = td::CreateLabel(
        "0/" + fmt::format("{}", info.value.value_or(0)), td::LIGHT_GREEN, 16,
        engine::Color4B{0, 0, 0, 255});
    progress->setName("Label_progress");
    progress->setAnchorPoint({0, 0.5f});
    // The caption's width depends on the language, so the figures are placed 4 after its end: a
    // caption 60 wide puts them at 174.
    progress->setPosition({114 + progressName->getContentSize().width, 28});
    row->addChild(progress, 1);
    auto button = td::CreateBtn(td::BtnType::GreenShort);
    button->setName("Button_get_3");
    button->setPosition({kWidth - 120, 43});
    td::BtnSetTitle(button.get(), g_LM().getBy("a00052"));
    td::BtnAddTouch(button.get(), [](engine::ui::Widget*) {});  // rewards are not claimable yet
    row->addChild(button, 1);
    return row;
}
