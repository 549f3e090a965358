/*
 * Shows a sideways ladder of levels for each of three difficulties and starts the next unfinished
 * one. Entering sends a request for the records; the first reply creates the tabs, the number
 * label and the list, and each accepted reply redraws the ladder through UpdatePanels.
 * `m_trialData` holds the records by level id and decides how far the player is, how each reward
 * looks and whether it can be claimed. Claiming changes the row at once and asks for the records
 * again. Positions on the ladder count from 1, while `m_curLevel` counts the finished levels
 * before the first gap.
 */
#include "app/layers/MainMenuUI/TrialDlg.h"

#include "app/GameDataManager.h"
#include "app/InformationManager.h"
#include "app/ModuleControl.h"
#include "app/UserDataManager.h"
#include "app/UserRecordsManager.h"
#include "app/data/SideModeRecords.h"
#include "app/info/MissionInfoManager.h"
#include "app/layers/MainMenuUI/ListTouchForward.h"
#include "app/layers/MainMenuUI/ModeEntryKit.h"
#include "app/layers/RuleInfoDlg.h"
#include "app/net/ReplyState.h"
#include "app/utils/IconUtils.h"
#include "app/utils/LanguageManager.h"
#include "app/utils/LayoutUtils.h"
#include "app/utils/RandomUtils.h"
#include "app/utils/TextUtils.h"
#include "app/utils/UIUtils.h"
#include "app/utils/constants/EventNames.h"
#include "app/utils/constants/UiResources.h"
#include "app/widgets/RollNumberLabel.h"
#include "app/widgets/TabButton.h"
#include "engine/action/Actions.h"
#include "engine/nodes/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/Layout.h"
#include "engine/ui/LayoutLoader.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Text.h"
#include "native/SkeletonUnit.h"

#include "pb/MissionProto.pb.h"

#include <cmath>
#include <numbers>

namespace {

// DrawLines finds the pedestals and GetRewardCallback finds the reward by these names, so
// CreateItem has to set them on each cell.
constexpr const char* kPedestalName = "pedestal";
constexpr const char* kRewardName = "reward";
constexpr const char* kGlowName = "glow";
constexpr float kLabelGap = 45;
constexpr float kIconLift = 10;
constexpr const char* kTransparent = "UI/scale9/transparent1x1.png";

}  // namespace

engine::Ptr<TrialDlg> TrialDlg::create() {
    return engine::make<TrialDlg>();
}

TrialDlg::TrialDlg() : SideModeEntryDlg(td::UIModule::Trial, "TrialDlg") {
    InitUI();
}

float TrialDlg::PedestalHeight(int position) {
    // Positions past the end of the height table start over from its first entry, and anything
    // below 1 also uses the first, so a ladder may be longer than the table.
    const int at = position < 1 ? 0 : (position - 1) % static_cast<int>(POS_Y.size());
    return POS_Y[static_cast<std::size_t>(at)];
}

void TrialDlg::InitUI() {
    LoadUI("TrialDlg", td::UIPosHorizontal::Center, td::UIPosVertical::Center, true);
    SetBg(kBg);
    SetTitle("Trial");
    auto wire = [this](const char* name, std::function<void()> action) {
        td::BtnAddTouch(engine::ui::LayoutLoader::find<engine::ui::Widget>(*m_uiRoot, name),
                        [action = std::move(action)](engine::ui::Widget*) { action(); });
    };
    wire("Button_start", [this] { StartGame(); });
    wire("Button_rule", [this] { ViewRule(); });
    WireAttempts();
    if (auto* label = dynamic_cast<engine::ui::Text*>(td::FindNode(m_uiRoot.get(), "Text_label"))) {
        label->setString(g_LM().getBy("a00388"));
    }
}

void TrialDlg::onEnter() {
    BaseDlg::onEnter();
    AddEvents();
    // The handlers are registered before the request at the end goes out, so the reply has
    // somewhere to arrive.
    m_replies.Add(td::RequestID::GetTrial,
                  [this](const google::protobuf::Message& reply, const engine::Value&) {
                      GetTrialCallback(reply);
                  });
    m_replies.Add(td::RequestID::GetTrialReward,
                  [this](const google::protobuf::Message& reply, const engine::Value& cbData) {
                      GetRewardCallback(reply, cbData);
                  });
    m_ticket.Listen();
    SendGetTrialRequest();
}

void TrialDlg::AddEvents() {
    AddCustomEvent(std::string(td::CHECK_GUIDE), [this](engine::EventCustom&) { CheckGuide(); });
    // On the first enter the list does not exist yet, as it is made by the first reply; CreateList
    // then does the forwarding itself. This branch serves a later enter with the list already
    // built.
    if (m_list) {
        ForwardListTouches(*this, *m_list);
    }
}

void TrialDlg::SendGetTrialRequest() {
    TDHttpRequest::getInstance()->Send(MsgRecord{td::RequestID::GetTrial, nullptr, {}});
}

void TrialDlg::GetTrialCallback(const google::protobuf::Message& reply) {
    const auto* trial = dynamic_cast<const korvat::GetTrialResponse*>(&reply);
    if (!trial) {
        return;
    }
    for (const korvat::PracticeProto& entry : trial->placticeproto()) {
        // Records are merged by id: a newer entry replaces the old one, and an id absent from the
        // reply keeps what it had.
        m_trialData[entry.id()] = {entry.id(), entry.type(), entry.item_id()};
    }
    int difficulty = 1;
    // The remembered difficulty wins. Without one, the hundreds of the last record's id decide, so
    // id 214 opens difficulty 2, and with no records it stays 1.
    if (std::optional<int> remembered = g_MC().GetRecentTrialDiff()) {
        difficulty = *remembered;
    } else if (!trial->placticeproto().empty()) {
        difficulty = trial->placticeproto().rbegin()->id() / 100;
    }
    if (difficulty < 1 || difficulty > 3) {
        difficulty = 1;  // a floor id outside the three ladders
    }
    // The controls are made once; later replies, such as the one after a claim, only refresh their
    // content.
    if (!m_tabs) {
        CreateTabs(difficulty);
        CreateList();
    }
    UpdatePanels(difficulty);
}

void TrialDlg::CreateTabs(int mode) {
    engine::Node* bg = td::FindNode(m_uiRoot.get(), "Image_bg");
    CreateModeTabs(bg ? *bg : *m_uiRoot, mode, [this](int d) { return UpdatePanels(d); });

    RollNumberParams force;
    // The label starts on the last stored number for this difficulty. UpdatePanels then hands it
    // the current one, so this read must come before UpdateLastRes.
    force.num = UserRecordsManager::GetInstance()->GetTrialData().GetLastRes(mode);
    force.bmpFont = kForceFont;
    m_labelRes = RollNumberLabel::create(force);
    m_labelRes->setAnchorPoint({0, 0.5f});
    m_labelRes->setName("Label_force");
    engine::Node* label = td::FindNode(m_uiRoot.get(), "Text_label");
    engine::Node* holder = bg ? bg : m_uiRoot.get();
    // A bounding box is given in the parent's coordinates, so it can place the number only when
    // both share a parent. Otherwise the number goes near the holder's top left corner.
    if (label && label->getParent() == holder) {
        const engine::Rect box = label->getBoundingBox();
        m_labelRes->setPosition(box.getMaxX() + 10, box.getMidY());
    } else {
        m_labelRes->setPosition(40, holder->getContentSize().height - 40);
    }
    holder->addChild(m_labelRes, 2);
}

void TrialDlg::CreateList() {
    engine::Node* bg = td::FindNode(m_uiRoot.get(), "Image_bg");
    engine::Node* holder = bg ? bg : m_uiRoot.get();
    m_list = engine::ui::ScrollView::create();
    m_list->setDirection(engine::ui::ScrollView::Direction::Horizontal);
    m_list->setContentSize({kListWidth, kCellHeight});
    const engine::Size& size = holder->getContentSize();
    m_list->setPosition((size.width - kListWidth) / 2, (size.height - kCellHeight) / 2);
    m_list->setName("Scroll_ladder");
    holder->addChild(m_list, 1);
    // Cells and connecting lines go into one container, so they share coordinates and scroll
    // together.
    m_listContainer = engine::Node::create();
    m_list->getInnerContainer()->addChild(m_listContainer);
    // The reply normally comes after AddEvents has run without a list, so a running dialog sets up
    // the forwarding here.
    if (isRunning()) {
        ForwardListTouches(*this, *m_list);
    }
}

const TrialLevelInfo* TrialDlg::levelAt(int mode, int position) const {
    return MissionInfoManager::GetInstance()->GetTrialLevelInfo(mode, position);
}

std::pair<int, bool> TrialDlg::GetCurLevel(int mode) const {
    const std::vector<TrialLevelInfo>* levels =
        MissionInfoManager::GetInstance()->GetTrialLevelInfo(mode);
    // A difficulty without a ladder counts as finished, which keeps StartGame from looking for a
    // next level.
    if (!levels) {
        return {0, true};
    }
    // With levels 101, 102 and 103 and records for the first two, the result is {2, false}; with
    // all three it is {3, true}. Counting stops at the first level without a record, even if later
    // ones have one.
    for (std::size_t i = 0; i < levels->size(); ++i) {
        if (!m_trialData.contains((*levels)[i].id)) {
            return {static_cast<int>(i), false};
        }
    }
    return {static_cast<int>(levels->size()), true};
}

std::optional<bool> TrialDlg::UpdatePanels(int index) {
    // Only a definite true goes on. An empty or false answer is handed back unchanged and the
    // shown ladder stays.
    if (const std::optional<bool> chosen = ChooseMode(index); chosen != true) {
        return chosen;
    }
    // This has to come before RefreshList, which uses `m_curLevel` to mark the next level and to
    // choose the scroll position.
    std::tie(m_curLevel, m_bIsMax) = GetCurLevel(index);
    RefreshList(index);
    // GetTrialCallback reads this back, so a refresh after a claim stays on the same difficulty.
    g_MC().SetRecentTrialDiff(index);
    TrialData& trial = UserRecordsManager::GetInstance()->GetTrialData();
    if (m_labelRes) {
        m_labelRes->SetNumber(trial.GetInitRes(index));
    }
    // The stored last number is updated only after the label has received the new one, ready for
    // the next time the label is created.
    trial.UpdateLastRes(index);
    RefreshUI();
    return true;
}

void TrialDlg::RemoveItems() {
    // The container holds the nodes too, so they are detached from it before the vectors let go of
    // them.
    for (const auto& node : m_items) {
        node->removeFromParent();
    }
    for (const auto& node : m_lines) {
        node->removeFromParent();
    }
    m_items.clear();
    m_lines.clear();
}

void TrialDlg::RefreshList(int mode) {
    RemoveItems();
    if (!m_list) {
        return;
    }
    const std::vector<TrialLevelInfo>* levels =
        MissionInfoManager::GetInstance()->GetTrialLevelInfo(mode);
    const std::size_t count = levels ? levels->size() : 0;
    for (std::size_t i = 0; i < count; ++i) {
        auto cell = CreateItem(static_cast<int>(i + 1), (*levels)[i]);
        cell->setPosition(kCellWidth * static_cast<float>(i), 0);
        m_listContainer->addChild(cell);
        m_items.push_back(cell);
    }
    m_list->setInnerContainerSize({kCellWidth * static_cast<float>(count), kCellHeight});
    // The last finished level is put at the left edge with the next one beside it: `m_curLevel` 4
    // scrolls by three cell widths. With none finished the ladder stays at its start.
    const int first = std::max(m_curLevel, 1);
    m_list->scrollToOffset({-kCellWidth * static_cast<float>(first - 1), 0}, 0);
    // The lines are measured from the placed cells, so they come after the loop.
    DrawLines();
}

void TrialDlg::DrawLines() {
    for (std::size_t i = 1; i < m_items.size(); ++i) {
        engine::Node* a = m_items[i - 1]->getChildByName(kPedestalName);
        engine::Node* b = m_items[i]->getChildByName(kPedestalName);
        if (!a || !b) {
            continue;
        }
        // A pedestal's position is relative to its cell, so the cell's own position is added to
        // compare two neighbours in the container.
        const engine::Vec2 from = m_items[i - 1]->getPosition() + a->getPosition();
        const engine::Vec2 to = m_items[i]->getPosition() + b->getPosition();
        auto line = engine::Sprite::create(kLine);
        line->setPosition((from.x + to.x) / 2, (from.y + to.y) / 2);
        const double degrees = std::atan2(to.y - from.y, to.x - from.x) * 180.0 / std::numbers::pi;
        // atan2 counts anticlockwise and the result is negated for setRotation, so a line rising
        // at 45 degrees gets -45. The angle is rounded to whole degrees.
        line->setRotation(static_cast<float>(-std::lround(degrees)));
        // The negative z-order keeps the lines behind the cells.
        m_listContainer->addChild(line, -1);
        m_lines.push_back(line);
    }
}

void TrialDlg::hover(engine::Node& image, float baseY) {
    // The random start height keeps the rewards from moving in step. The loop goes up to the top,
    // down to the base and back to the start: with a range of 10 and a start of 4 that is 6 up, 10
    // down and 4 up. Each time is distance over speed, so the pace is even, and the loop ends
    // where it began, so repeating it shows no jump.
    const float start = static_cast<float>(td::RandomInt(0, static_cast<int>(kHover)));
    const float x = image.getPositionX();
    image.setPositionY(baseY + start);
    image.runAction(engine::RepeatForever::create(engine::Sequence::create(
        engine::MoveTo::create((kHover - start) / kHoverSpeed, {x, baseY + kHover}),
        engine::MoveTo::create(kHover / kHoverSpeed, {x, baseY}),
        engine::MoveTo::create(start / kHoverSpeed, {x, baseY + start}))));
}

engine::Ptr<engine::Node> TrialDlg::CreateItem(int levelNum, const TrialLevelInfo& info) {
    auto cell = engine::Node::create();
    cell->setContentSize({kCellWidth, kCellHeight});
    cell->setName("Level" + std::to_string(levelNum));
    const engine::Vec2 at{kCellWidth / 2, kCellHeight * PedestalHeight(levelNum)};

    engine::Ptr<engine::Node> pedestal = native::SkeletonUnit::create(kPedestal);
    // If no skeleton was made, a plain node takes its place, so the cell still has a named
    // pedestal for DrawLines to use.
    if (auto* skeleton = dynamic_cast<native::SkeletonUnit*>(pedestal.get())) {
        // The second animation marks the level that StartGame would launch: with 2 finished
        // levels, that is level 3.
        skeleton->PlayAni(levelNum == m_curLevel + 1 ? "animation_02" : "animation_01", true);
    } else {
        pedestal = engine::Node::create();
    }
    pedestal->setScale(kPedestalScale);
    pedestal->setPosition(at);
    pedestal->setName(kPedestalName);
    cell->addChild(pedestal);

    auto label = td::CreateLabel(td::FormatText("Level %d", {std::to_string(levelNum)}), td::WHITE,
                                 22, td::OL_BLACK, 1);
    label->setAnchorPoint({0.5f, 0.5f});
    label->setPosition(at.x, at.y - kLabelGap);
    cell->addChild(label, 2);

    auto record = m_trialData.find(info.id);
    engine::Ptr<engine::Sprite> reward;
    // The record's type picks one of three looks: 0 shows the item itself at rest, 1 a glowing box
    // that can be tapped, and no record or another type a grey box. A box also stands in for an
    // item without an icon.
    if (record != m_trialData.end() && record->second.type == 0) {
        reward = engine::Sprite::create(td::GetItemIcon(record->second.item_id).value_or(kBox));
        reward->setAnchorPoint({0.5f, 0});
        reward->setPosition(at.x, at.y + kIconLift);
    } else if (record != m_trialData.end() && record->second.type == 1) {
        reward = engine::Sprite::create(kBox);
        reward->setAnchorPoint({0.5f, 0});
        reward->setPosition(at);
        td::UIEffectOptions options;
        options.loop = true;
        options.zorder = -1;
        engine::Ptr<engine::Node> glow = td::CreateUIEffect(reward.get(), kGlow, options);
        glow->setName(kGlowName);
        // The sprite takes no taps itself, so an invisible button stretched to the box's size lies
        // over it.
        auto button = engine::ui::Button::create(kTransparent);
        button->setScale9Enabled(true);
        button->setContentSize(reward->getContentSize());
        const engine::Size& box = reward->getContentSize();
        button->setPosition({box.width / 2, box.height / 2});
        button->setName("Button_reward");
        // A rebuilt list can remove the glow before the claim is answered. The weak pointer
        // neither keeps it alive nor dangles, and GetRewardCallback checks it before use.
        engine::WeakPtr<engine::Node> weakGlow = glow;
        td::BtnAddTouch(button.get(), [this, levelNum, weakGlow](engine::ui::Widget*) {
            m_claimGlow = weakGlow;
            GetReward(levelNum);
        });
        reward->addChild(button, 2);
        hover(*reward, at.y);
    } else {
        reward = td::CreateGreySprite(kBox);
        reward->setAnchorPoint({0.5f, 0});
        reward->setPosition(at);
        hover(*reward, at.y);
    }
    reward->setName(kRewardName);
    cell->addChild(reward, 1);
    return cell;
}

void TrialDlg::GetReward(int index) {
    const TrialLevelInfo* level = levelAt(m_mode, index);
    auto record = level ? m_trialData.find(level->id) : m_trialData.end();
    // Only a record of type 1 leads to a request, checked again at the tap against the current
    // records.
    if (record == m_trialData.end() || record->second.type != 1) {
        return;
    }
    SendGetRewardRequest(record->second, index);
}

void TrialDlg::SendGetRewardRequest(const LevelRecord& record, int index) {
    auto request = std::make_shared<korvat::GetTrialRewardRequest>();
    request->set_id(record.id);
    // The reply handler takes the item and the row from this data and not from the reply, so both
    // must travel with the request.
    engine::Value cbData = engine::Value::table();
    cbData.set("itemId", record.item_id);
    cbData.set("index", index);
    TDHttpRequest::getInstance()->Send(MsgRecord{td::RequestID::GetTrialReward, request, cbData});
}

void TrialDlg::GetRewardCallback(const google::protobuf::Message& reply,
                                 const engine::Value& cbData) {
    const engine::Value& itemId = cbData.get("itemId");
    const engine::Value& index = cbData.get("index");
    // A refused reply leaves the glow, the button and the records as they were.
    if (!itemId.isNumber() || !index.isNumber() || td::IsReplyRefused(reply)) {
        return;
    }
    const int item = static_cast<int>(itemId.asInt());
    ShowInfoData popup;
    popup.type = td::ShowInfo::Item;
    popup.items[item] = 1;
    InformationManager::GetInstance()->ShowInfoDlg(std::move(popup));
    // The claim does not edit `m_trialData` itself; the new records arrive with this request's
    // reply. Until then the row below is changed by hand.
    SendGetTrialRequest();
    if (engine::Ptr<engine::Node> glow = m_claimGlow.lock()) {
        glow->removeFromParent();
    }
    m_claimGlow.reset();
    const std::int64_t at = index.asInt();
    // The position counts from 1 and is checked against the current rows, since the list may have
    // been rebuilt while the request was out.
    if (at < 1 || at > static_cast<std::int64_t>(m_items.size())) {
        return;
    }
    auto* reward = dynamic_cast<engine::Sprite*>(
        m_items[static_cast<std::size_t>(at - 1)]->getChildByName(kRewardName));
    if (reward) {
        // The reward stops at its present height and loses its button, so it cannot be tapped
        // again, and then shows the item as a type 0 record would.
        reward->stopAllActions();
        reward->removeChildByName("Button_reward");
        td::setTexture(reward, td::GetItemIcon(item).value_or(kBox));
    }
}

std::pair<bool, td::ErrorCode> TrialDlg::CheckCanStart() const {
    // Zero attempts left already refuses the start; the error code is what StartGame shows to the
    // player.
    if (SideModeRecords::GetDungeonTime(td::UIModule::Trial) <= 0) {
        return {false, td::ErrorCode::MISSION_TIME_NOT_ENOUGH};
    }
    return {true, td::ErrorCode::SUCCESS};
}

void TrialDlg::StartGame() {
    if (m_mode == 0) {
        return;  // no difficulty shown before the first reply
    }
    // A finished ladder is reported before the attempts are checked, so that message comes first
    // even with no attempts left.
    if (m_bIsMax) {
        td::alert(g_LM().getBy("a00301"), true);
        return;
    }
    const auto [ok, code] = CheckCanStart();
    if (!ok) {
        td::alertErrorMsg(td::toInt(code));
        return;
    }
    // `m_curLevel` counts finished levels and levelAt counts from 1, so the next level is one
    // further: after 2 finished levels, position 3.
    const TrialLevelInfo* level = levelAt(m_mode, m_curLevel + 1);
    if (!level) {
        return;
    }
    SendStartTrialRequest(level->id);
    // The attempt is taken off locally straight after sending, without waiting for an answer. The
    // early returns above keep a start that fails the checks from costing one.
    SideModeRecords::UpdateDungeonTime(td::UIModule::Trial, -1);
    // Difficulty and level are stored before the battle is entered, so they are in place when it
    // begins.
    GameDataManager::GetInstance()->SetTrialData(m_mode, m_curLevel + 1);
    td::EnterBattle(kTrialMap, kTrialMap);
}

void TrialDlg::SendStartTrialRequest(int levelId) {
    auto request = std::make_shared<korvat::TrialBeforeRequest>();
    request->set_id(levelId);
    TDHttpRequest::getInstance()->SendPrivate(MsgRecord{td::RequestID::TrialBefore, request, {}});
}

void TrialDlg::ViewRule() {
    td::popView(RuleInfoDlg::create({"Rule", g_LM().getBy("a00284")}), false);
}

