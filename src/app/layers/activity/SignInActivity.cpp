/*
 * Runs two sign-in calendars, one of seven days and one of a month, with their cells, buttons and
 * reward popups. Both take the number of signed days and the last signing time from
 * UserDataManager and decide from these whether today is still open. The seven-day rewards come
 * from local configuration, and its page reacts to the NEW_SIGN_IN event. The monthly page asks
 * the server for its rewards on entering, handles its own replies and raises the stored count
 * itself after a success. In both, the popup looks up the reward by the new count, so the count
 * must be raised first.
 */
#include "app/layers/activity/SignInActivity.h"

#include "app/InformationManager.h"
#include "app/UserDataManager.h"
#include "app/config/shop_item_hero.h"
#include "app/info/ActivityInfoManager.h"
#include "app/layers/MainMenuUI/ListTouchForward.h"
#include "app/net/ReplyState.h"
#include "app/net/TDHttpRequest.h"
#include "app/utils/FunctionUtils.h"
#include "app/utils/IconUtils.h"
#include "app/utils/LanguageManager.h"
#include "app/utils/LayoutUtils.h"
#include "app/utils/TimeUtils.h"
#include "app/utils/UIUtils.h"
#include "app/utils/constants/EventNames.h"
#include "app/widgets/TouchIcon.h"
#include "engine/core/Director.h"
#include "engine/event/EventDispatcher.h"
#include "engine/nodes/Sprite.h"
#include "engine/platform/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Layout.h"
#include "engine/ui/LayoutLoader.h"
#include "engine/ui/ListView.h"

#include "pb/UserProto.pb.h"

#include <charconv>

namespace {

constexpr int kDays = 7;
constexpr float kCellWidth = 84;
constexpr float kCellHeight = 126;
constexpr float kNamedCellHeight = 180;  ///< the page's cells, with the reward's name
constexpr const char* kFrame = "UI/scale9/dikuang7.png";
constexpr const char* kFrameSigned = "UI/scale9/dikuang8.png";
constexpr const char* kBigFrame = "UI/activity/diqitiandikuang.png";
constexpr const char* kBigFrameSigned = "UI/activity/diqitiandikuang_huise.png";
constexpr const char* kTick = "UI/common/gouxuan.png";
constexpr const char* kGreyBacking = "UI/activity/anniubantoumingdi_huise.png";

UserDataManager& model() {
    return *UserDataManager::GetInstance();
}

// Walks the hero shop table from the start; an id without a row there is an ordinary item.
bool isHeroCard(int itemId) {
    for (const config::ShopItemHero& row : config::shop_item_hero) {
        if (row.itemId == itemId) {
            return true;
        }
    }
    return false;
}

// The current side is the model's server time, so both calendars judge the change of day by the
// same clock.
bool newDaySince(std::int64_t before) {
    return td::TimeCompare(double(model().GetServerTime()), double(before));
}

engine::Ptr<engine::ui::ImageView> frameOf(const std::string& file, engine::Size size) {
    auto frame = engine::ui::ImageView::create(file);
    // Nine-slice drawing lets one small picture fill cells of different sizes without stretching
    // its corners.
    frame->setScale9Enabled(true);
    frame->setCapInsets({10, 10, 4, 4});
    frame->setContentSize(size);
    return frame;
}

// One day's cell: frame, icon, count and, when signed, the tick.
engine::Ptr<engine::Node> dayCell(const std::optional<SignReward>& reward, bool big, bool done,
                                  bool withName) {
    // A plain cell is 84 by 126, or 84 by 180 with a name. The big one is 120 wide and 24 higher,
    // so 150 or 204.
    const float height = withName ? kNamedCellHeight : kCellHeight;
    const engine::Size size =
        big ? engine::Size{120, height + 24} : engine::Size{kCellWidth, height};
    auto cell = engine::Node::create();
    cell->setContentSize(size);
    // The anchor is the middle of the top edge, so a cell hangs down from its position. The
    // contents are measured from the top as well, which keeps icon and count in place whatever the
    // height.
    cell->setAnchorPoint({0.5f, 1});
    auto frame = big ? engine::ui::ImageView::create(done ? kBigFrameSigned : kBigFrame)
                     : frameOf(done ? kFrameSigned : kFrame, size);
    if (big) {
        frame->setScale9Enabled(true);
        frame->setContentSize(size);
    }
    frame->setName("Image_frame");
    frame->setPosition({size.width / 2, size.height / 2});
    cell->addChild(frame);
    // Without a reward the cell still gets its frame and, if signed, its tick, so the row of days
    // has no hole.
    if (reward) {
        auto icon = TouchIcon::create(reward->itemId, true, false);
        icon->setName("Icon_reward");
        icon->setScale(0.55f);
        icon->setPosition({size.width / 2, size.height - 40});
        cell->addChild(icon, 2);
        auto count = td::CreateLabel("x" + std::to_string(reward->num), td::WHITE, 18);
        count->setName("Label_count");
        count->setPosition({size.width / 2, size.height - 84});
        cell->addChild(count, 2);
        if (withName) {
            auto name = td::CreateLabel(td::GetAwardName(reward->itemId).value_or(""), td::GRAY,
                                        18, {}, 1, engine::Size{size.width, 0});
            name->setName("Label_name");
            name->setHorizontalAlignment(engine::TextHAlignment::Center);
            // Anchored at its top, a name that takes several lines grows downwards, away from the
            // count above it.
            name->setAnchorPoint({0.5f, 1});
            name->setPosition({size.width / 2, size.height - 98});
            cell->addChild(name, 2);
        }
    }
    if (done) {
        auto tick = engine::Sprite::create(kTick);
        tick->setName("Image_tick");
        tick->setPosition({size.width - 16, size.height - 16});
        cell->addChild(tick, 3);
    }
    return cell;
}

}  // namespace

// Gives nothing when the day has no configuration row or the row has no item. Item id 1 stands for
// a hero, and num then names the hero instead of a count: with num 305 the result is one unit of
// HeroCardItem(305), or of 305 itself if there is no such card. Other rows pass through, so item
// 20010 with num 5 stays five of 20010, and a missing num becomes 0.
std::optional<SignReward> SevenDayReward(int day) {
    const SignInfo* info = ActivityInfoManager::GetInstance()->GetSignInfo(day);
    if (!info || !info->itemId) {
        return std::nullopt;
    }
    if (*info->itemId == 1) {
        // A hero: one unit of its card, named by the card's item id or by the hero's id.
        const int named = info->num.value_or(0);
        return SignReward{config::HeroCardItem(named).value_or(named), 1};
    }
    return SignReward{*info->itemId, info->num.value_or(0)};
}

// With no day signed the sign-in is due at once and the stored time is not looked at. With 3 days
// signed it is due only after a new day has begun since the last signing, and with 7 it is never
// due again.
bool IsSevenDaySignInDue() {
    const int days = model().GetSignInDay(false);
    return days == 0 || (days < kDays && newDaySince(model().GetSignInTime(false)));
}

// ---- the seven days ----------------------------------------------------------------------------

SevenDaySignIn::SevenDaySignIn(engine::Node& root, bool page) : m_root(root), m_page(page) {}

// Kept apart from RefreshUI, which runs repeatedly, so the tap handler is attached once. The
// handler holds this object's address, so the object has to live as long as the button can be
// tapped.
void SevenDaySignIn::Init() {
    auto* button = engine::ui::LayoutLoader::find<engine::ui::Button>(m_root, "Button_get_3");
    td::BtnSetTitle(button, g_LM().getBy("a00052"));
    td::BtnAddTouch(button, [this](engine::ui::Widget*) { SendSignRequest(); });
}

void SevenDaySignIn::RefreshUI() {
    // The cells are children of layout nodes, not of this object. Clearing the vector alone would
    // leave the old ones on screen under the new.
    for (const auto& cell : m_cells) {
        cell->removeFromParent();
    }
    m_cells.clear();
    const int count = model().GetSignInDay(false);
    m_due = IsSevenDaySignInDue();
    auto* button = engine::ui::LayoutLoader::find<engine::ui::Button>(m_root, "Button_get_3");
    if (!m_due) {
        td::BtnSetTitle(button, g_LM().getBy("a00053"));
        if (auto* backing =
                engine::ui::LayoutLoader::find<engine::ui::ImageView>(m_root, "Image_8")) {
            backing->loadTexture(kGreyBacking);
        }
    }
    td::EnableButton(button, m_due);
    for (int day = 1; day <= kDays; ++day) {
        // The layout's label nodes only mark where the cells go. A cell becomes a sibling of its
        // label, so the label's position can be used without conversion; a day without a label is
        // left out.
        engine::Node* anchor = td::FindNode(&m_root, "label" + std::to_string(day));
        if (!anchor || !anchor->getParent()) {
            continue;
        }
        const std::optional<SignReward> reward = SevenDayReward(day);
        auto cell = dayCell(reward, day == kDays, day <= count, m_page);
        cell->setName("Cell_" + std::to_string(day));
        cell->setPosition(anchor->getPosition() + engine::Vec2{0, -16});
        // With 2 days signed, days 1 and 2 carry the tick and day 3 gets the effect, provided the
        // sign-in is due.
        if (m_due && day == count + 1) {
            td::UIEffectOptions loop;
            loop.loop = true;
            loop.scale = 0.7f;
            // Order 1 puts the effect above the frame and below the icon and count, which are at
            // 2. Its position, 40 below the top, is the icon's centre.
            loop.zorder = 1;
            loop.pos = engine::Vec2{cell->getContentSize().width / 2,
                                    cell->getContentSize().height - 40};
            td::CreateUIEffect(cell.get(), kDueEffect, loop)->setName("Effect_today");
        }
        anchor->getParent()->addChild(cell, 1);
        m_cells.push_back(cell);
    }
}

void SevenDaySignIn::SendSignRequest() {
    if (!m_due) {
        td::alert(g_LM().getMode("errormsg", double(td::toInt(td::ErrorCode::RECEIVED_ALREADY))));
        return;
    }
    m_due = false;  // a second tap before the reply only shows the toast
    TDHttpRequest::getInstance()->Send({td::RequestID::NewSignIn, nullptr, {}});
}

// Expects the model to hold the new count already; nothing in this class raises it. After the
// third signing the count is 3, and the popup shows the reward of day 3.
void SevenDaySignIn::SignInCallback() {
    RefreshUI();
    const std::optional<SignReward> reward = SevenDayReward(model().GetSignInDay(false));
    if (!reward) {
        return;
    }
    // A hero card changes the player's heroes, so heroes and skills are requested from the server
    // again.
    if (isHeroCard(reward->itemId)) {
        model().SendGetHeroRequest();
        model().SendGetSkillsRequest();
    }
    ShowInfoData popup;
    // On the page the popup is always of the Item type. Elsewhere, ids below 20000 use the Weapon
    // type.
    popup.type = !m_page && reward->itemId < 20000 ? td::ShowInfo::Weapon : td::ShowInfo::Item;
    popup.items = {{reward->itemId, reward->num}};
    InformationManager::GetInstance()->ShowInfoDlg(popup);
}

// ---- the seven-day page ------------------------------------------------------------------------

engine::Ptr<NewSignActivity> NewSignActivity::create(const ActivityEntry& entry) {
    return engine::make<NewSignActivity>(entry);
}

NewSignActivity::NewSignActivity(ActivityEntry entry) : ActivityPage(std::move(entry)) {
    m_uiRoot = AddLayout("activities/NewSignIn");
    // SevenDaySignIn keeps a reference to the layout root, so the layout has to be loaded first.
    m_days = std::make_unique<SevenDaySignIn>(*m_uiRoot, true);
    m_days->Init();
}

void NewSignActivity::onEnter() {
    ActivityPage::onEnter();
    // Refreshed on each entry, not only when built, because a new day may have begun while the
    // page was away.
    m_days->RefreshUI();
    if (!m_listener) {
        m_listener = engine::Director::getInstance()->getEventDispatcher()->addCustomEventListener(
            std::string(td::NEW_SIGN_IN), [this](engine::EventCustom&) { m_days->SignInCallback(); });
    }
}

void NewSignActivity::onExit() {
    if (m_listener) {
        engine::Director::getInstance()->getEventDispatcher()->removeEventListener(m_listener);
        // Clearing the pointer lets the next onEnter register again.
        m_listener = nullptr;
    }
    ActivityPage::onExit();
}

// ---- the monthly page --------------------------------------------------------------------------

engine::Ptr<MonthSignInActivity> MonthSignInActivity::create(const ActivityEntry& entry) {
    return engine::make<MonthSignInActivity>(entry);
}

MonthSignInActivity::MonthSignInActivity(ActivityEntry entry) : ActivityPage(std::move(entry)) {
    // In the model's calls, true selects the monthly record and false the seven-day one. The page
    // works on its own copies of both numbers, and SignInCallback reads them again after a
    // success.
    m_resignTimes = model().GetResignTime();
    m_signDays = model().GetSignInDay(true);
    m_uiRoot = AddLayout("activities/MonthSignIn");
    auto* resign = engine::ui::LayoutLoader::find<engine::ui::Button>(*m_uiRoot, "Button_resign_3");
    if (resign) {
        const engine::Size& size = resign->getContentSize();
        auto caption = td::CreateLabel(g_LM().getBy("a00402"), td::WHITE, 18);
        caption->setName("Label_resign");
        caption->setPosition({size.width / 2, size.height * 0.7f});
        resign->addChild(caption, 1);
        auto price = td::CreateLabel(std::to_string(kResignPrice) + " ", td::WHITE, 16);
        price->setName("Label_price");
        // Price and diamond share the same x. The price ends there and the diamond starts there,
        // so they stay side by side however many digits the price has.
        price->setAnchorPoint({1, 0.5f});
        price->setPosition({size.width / 2 + 4, size.height * 0.3f});
        resign->addChild(price, 1);
        auto diamond = engine::Sprite::create(std::string(td::DIAMOND_ICON));
        diamond->setScale(0.5f);
        diamond->setAnchorPoint({0, 0.5f});
        diamond->setPosition({size.width / 2 + 4, size.height * 0.3f});
        resign->addChild(diamond, 1);
        td::BtnAddTouch(resign, [this](engine::ui::Widget*) { SendSignRequest(true); });
    }
    auto* sign = engine::ui::LayoutLoader::find<engine::ui::Button>(*m_uiRoot, "Button_sign_5");
    td::BtnSetTitle(sign, g_LM().getBy("a00422"));
    td::BtnAddTouch(sign, [this](engine::ui::Widget*) { SendSignRequest(false); });
    // The list must exist before RefreshUI fills it. It stays empty for now, since the rewards
    // arrive with the reply requested in onEnter.
    CreateList();
    RefreshUI();
}

void MonthSignInActivity::CreateList() {
    engine::Node* bg = td::FindNode(m_uiRoot.get(), "Image_bg");
    if (!bg) {
        return;
    }
    m_list = engine::ui::ListView::create();
    m_list->setName("ListView_days");
    m_list->setDirection(engine::ui::ScrollView::Direction::Vertical);
    const engine::Size& size = bg->getContentSize();
    // Taking 20 off each side and starting at 10, 10 leaves an even border of 10 inside the
    // background.
    m_list->setContentSize({size.width - 20, size.height - 20});
    m_list->setPosition({10, 10});
    m_list->setItemsMargin(6);
    bg->addChild(m_list, 1);
}

void MonthSignInActivity::onEnter() {
    ActivityPage::onEnter();
    if (!m_replies.Empty()) {
        return;
    }
    m_replies.Add(td::RequestID::GetMonthSignList,
                  [this](const google::protobuf::Message& reply, const engine::Value&) {
                      GetSignInCallback(reply);
                  });
    m_replies.Add(td::RequestID::MonthSignIn,
                  [this](const google::protobuf::Message& reply, const engine::Value&) {
                      SignInCallback(reply);
                  });
    // Sent after both handlers are in place, so the reply finds its receiver.
    SendGetSignReq();
    if (m_list) {
        ForwardListTouches(*this, *m_list, ListTouchClaim::WhenAccepted);
    }
}

void MonthSignInActivity::onExit() {
    m_replies.RemoveAll();
    ActivityPage::onExit();
}

// The normal sign-in is open with no day signed or after a new day has begun. A make-up needs
// today's sign-in done first, then a count below the day of the month, then a make-up left. On the
// 10th with 7 days signed, today included, and 2 make-ups left, it is allowed; with 10 signed it
// is refused as RECEIVED_ALREADY. The order of the tests decides which reason the player sees.
std::pair<bool, td::ErrorCode> MonthSignInActivity::CheckCanSignIn(bool makeUp) const {
    const bool signPossible =
        m_signDays == 0 || newDaySince(model().GetSignInTime(true));
    if (!makeUp) {
        return signPossible ? std::pair{true, td::ErrorCode::SUCCESS}
                            : std::pair{false, td::ErrorCode::RECEIVED_ALREADY};
    }
    if (signPossible) {
        return {false, td::ErrorCode::NOT_SIGNIN};
    }
    if (td::DayOfMonth(double(model().GetServerTime())) <= m_signDays) {
        return {false, td::ErrorCode::RECEIVED_ALREADY};
    }
    if (m_resignTimes <= 0) {
        return {false, td::ErrorCode::TIME_NOT_ENOUGH};
    }
    return {true, td::ErrorCode::SUCCESS};
}

void MonthSignInActivity::RefreshUI() {
    td::SetText(m_uiRoot.get(), "Text_resign", std::to_string(m_resignTimes));
    td::SetText(m_uiRoot.get(), "Text_sign", std::to_string(m_signDays));
    auto* resign = engine::ui::LayoutLoader::find<engine::ui::Button>(*m_uiRoot, "Button_resign_3");
    auto* sign = engine::ui::LayoutLoader::find<engine::ui::Button>(*m_uiRoot, "Button_sign_5");
    // At most one of the two buttons is enabled, as a make-up is refused while the normal sign-in
    // is open.
    if (CheckCanSignIn(false).first) {
        td::EnableButton(sign, true);
        td::EnableButton(resign, false);
    } else {
        td::EnableButton(sign, false);
        td::EnableButton(resign, CheckCanSignIn(true).first);
    }
    RefreshList();
}

void MonthSignInActivity::RefreshList() {
    if (!m_list) {
        return;
    }
    m_list->removeAllItems();
    // Rounds up so that a partly filled last row is counted. Were kRowDays 5, 31 rewards would
    // give (31 + 4) / 5 = 7 rows.
    const int rows = (int(m_rewards.size()) + kRowDays - 1) / kRowDays;
    for (int row = 0; row < rows; ++row) {
        auto item = engine::ui::Layout::create();
        item->setContentSize({m_list->getContentSize().width, 110});
        item->addChild(CreateItem(row));
        m_list->pushBackCustomItem(item);
    }
}

engine::Ptr<engine::Node> MonthSignInActivity::CreateItem(int row) {
    auto line = engine::Node::create();
    line->setName("Row_" + std::to_string(row + 1));
    for (int column = 0; column < kRowDays; ++column) {
        // Positions count from 1 across the rows, hence the - 1 when indexing m_rewards. With 5 to
        // a row, row 1 and column 2 give position 8.
        const int position = row * kRowDays + column + 1;
        if (position > int(m_rewards.size())) {
            break;
        }
        const auto [itemId, num] = m_rewards[std::size_t(position - 1)];
        // Counts signed days, not dates, so the ticks fill the cells from the first without gaps
        // even if days were missed.
        const bool done = position <= m_signDays;
        auto cell = frameOf(done ? kFrameSigned : kFrame, {96, 100});
        cell->setName("Cell_" + std::to_string(position));
        // Steps of 112 for cells 96 wide leave 16 between neighbours.
        cell->setPosition({70 + float(column) * 112, 55});
        auto icon = TouchIcon::create(itemId, true, false);
        icon->setScale(0.6f);
        icon->setPosition({48, 58});
        cell->addChild(icon, 1);
        auto count = td::CreateLabel("x" + std::to_string(num), td::WHITE, 16);
        count->setName("Label_count");
        count->setPosition({48, 14});
        cell->addChild(count, 2);
        if (done) {
            auto tick = engine::Sprite::create(kTick);
            tick->setName("Image_tick");
            tick->setPosition({80, 84});
            cell->addChild(tick, 3);
        }
        line->addChild(cell);
    }
    return line;
}

void MonthSignInActivity::SendGetSignReq() {
    TDHttpRequest::getInstance()->Send({td::RequestID::GetMonthSignList, nullptr, {}});
}

void MonthSignInActivity::GetSignInCallback(const google::protobuf::Message& reply) {
    // A reply of another type leaves the rewards and the display as they were.
    const auto* list = dynamic_cast<const korvat::GetMonthSignListResponse*>(&reply);
    if (!list) {
        return;
    }
    m_rewards.clear();
    for (const std::string& entry : list->item()) {
        // An entry is an item id and a count joined by '#': "20010#5" becomes item 20010, five
        // times.
        const std::size_t hash = entry.find('#');
        int itemId = 0;
        int num = 0;
        const char* text = entry.data();
        // If '#' is missing, hash is npos, and the min keeps the end of the range inside the
        // string. The npos test then comes before the count is parsed, so no pointer is formed
        // from npos.
        const auto idEnd = std::from_chars(text, text + std::min(hash, entry.size()), itemId);
        if (hash == std::string::npos || idEnd.ec != std::errc() ||
            std::from_chars(text + hash + 1, text + entry.size(), num).ec != std::errc()) {
            engine::log::warn("activity: month sign-in reward '{}' is no item and count", entry);
            continue;
        }
        m_rewards.emplace_back(itemId, num);
    }
    RefreshUI();
}

void MonthSignInActivity::SendSignRequest(bool makeUp) {
    // The buttons are set at the last refresh, so the check is repeated at the tap with the
    // current time.
    const auto [allowed, code] = CheckCanSignIn(makeUp);
    if (!allowed) {
        td::alertErrorMsg(td::toInt(code));
        return;
    }
    if (makeUp) {
        // Lowered before the reply: a refused make-up stays counted until the next login.
        model().UpdateResignTime();
    }
    // The request is the same for both kinds and carries no body; makeUp only selects the check
    // and the lowering of the make-up count.
    TDHttpRequest::getInstance()->Send({td::RequestID::MonthSignIn, nullptr, {}});
}

void MonthSignInActivity::SignInCallback(const google::protobuf::Message& reply) {
    if (!td::IsReplySuccess(reply)) {
        td::alert(g_LM().getBy("a00323"), true);
        return;
    }
    // The order matters: the model is raised first, then copied into the page, then drawn.
    // CheckCanSignIn relies on the new time to close today's sign-in.
    model().UpdateSignInDay(true);
    model().UpdateSignInTime(true);
    m_signDays = model().GetSignInDay(true);
    m_resignTimes = model().GetResignTime();
    RefreshUI();
    // Guards the lookup when the list is shorter than the count, for example still empty. A count
    // that has just become 8 takes index 7.
    if (m_signDays >= 1 && std::size_t(m_signDays) <= m_rewards.size()) {
        const auto [itemId, num] = m_rewards[std::size_t(m_signDays - 1)];
        ShowInfoData popup;
        popup.items = {{itemId, num}};
        InformationManager::GetInstance()->ShowInfoDlg(popup);
    }
}
