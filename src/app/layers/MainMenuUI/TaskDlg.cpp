/*
 * Shows the player's tasks as a scrolling list, with a liveness bar and its reward chests. The
 * constructor draws both from what the user data model already holds; entering then requests fresh
 * tasks, and TASK_UPDATE rebuilds the list. A chest claim is sent and answered here through
 * m_replies, while a task claim goes out through UserRecordsManager and comes back as the
 * TASK_REWARD event. m_claimingRow and m_claimingTask tie that event to the tapped row and hold
 * off rebuilds until the row has slid away.
 */
#include "app/layers/MainMenuUI/TaskDlg.h"

#include "app/InformationManager.h"
#include "app/ModuleControl.h"
#include "app/UserDataManager.h"
#include "app/UserRecordsManager.h"
#include "app/info/ItemInfoManager.h"
#include "app/layers/MainMenuUI/ListTouchForward.h"
#include "app/net/ReplyState.h"
#include "app/utils/EventUtils.h"
#include "app/utils/LanguageManager.h"
#include "app/utils/LayoutUtils.h"
#include "app/utils/UIUtils.h"
#include "app/utils/constants/EventNames.h"
#include "app/utils/constants/GameConstants.h"
#include "app/utils/constants/UiResources.h"
#include "app/widgets/RichIcon.h"
#include "app/widgets/TouchIcon.h"
#include "engine/action/Actions.h"
#include "engine/action/Ease.h"
#include "engine/core/Director.h"
#include "engine/nodes/Sprite.h"
#include "engine/platform/WallClock.h"
#include "engine/text/Label.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Layout.h"
#include "engine/ui/LayoutLoader.h"
#include "engine/ui/ListView.h"
#include "engine/ui/LoadingBar.h"
#include "engine/ui/RichText.h"

#include "pb/TaskProto.pb.h"

#include <algorithm>

namespace {

constexpr engine::Color3B kLightGrey{230, 230, 230};
constexpr float kAwardSize = 60;
constexpr float kAwardScale = 0.55f;
constexpr float kMoveDistance = 2000;
constexpr float kMoveSeconds = 0.5f;

UserDataManager& model() {
    return *UserDataManager::GetInstance();
}

// Turns a configured widget path into the guide's form. Names are kept and numbers, held as
// doubles, are cut to int, so {"ListView", 2.0} becomes {"ListView", 2}.
GuideNodePath pathOf(const std::vector<WidgetPathPart>& parts) {
    GuideNodePath path;
    for (const WidgetPathPart& part : parts) {
        if (const auto* name = std::get_if<std::string>(&part)) {
            path.emplace_back(*name);
        } else {
            path.emplace_back(static_cast<int>(std::get<double>(part)));
        }
    }
    return path;
}

}  // namespace

engine::Ptr<TaskDlg> TaskDlg::create() {
    return engine::make<TaskDlg>();
}

TaskDlg::TaskDlg() : BaseDlg(255, true) {
    m_uiId = td::UIModule::Task;
    setName("TaskDlg");
    // Must come first: the steps after it look their nodes up in the layout loaded here.
    // InitLivenessBar also has to precede UpdateLivenessBar, which finds the labels by the names
    // given there.
    initUI();
    InitList();
    InitLivenessBar();
    UpdateLivenessBar();
    RefreshTaskList();
}

// Chests are numbered from 1, so index 2 is the node "Button_2". The result is null when the
// layout has no such button, and callers skip that chest.
engine::ui::Button* TaskDlg::GetChest(int index) const {
    return engine::ui::LayoutLoader::find<engine::ui::Button>(*m_uiRoot,
                                                              "Button_" + std::to_string(index));
}

void TaskDlg::initUI() {
    LoadUI("TaskDlg", td::UIPosHorizontal::Center, td::UIPosVertical::Center, true);
    SetBg(kBg);
    SetTitle("Task");
}

void TaskDlg::InitList() {
    engine::Node* panel = td::FindNode(m_uiRoot.get(), "Image_bg");
    // m_list stays null in this case, which is why onEnter and RefreshTaskList test it before use.
    if (!panel) {
        return;
    }
    m_list = engine::ui::ListView::create();
    m_list->setName("ListView");
    m_list->setDirection(engine::ui::ScrollView::Direction::Vertical);
    const engine::Size& size = panel->getContentSize();
    m_list->setContentSize({kRowWidth, size.height - 20});
    m_list->setAnchorPoint({0.5f, 0.5f});
    m_list->setPosition(size.width / 2, size.height / 2);
    // The margin is only the gap between rows. Taking the row height off the step puts the tops of
    // neighbouring rows kRowStep apart.
    m_list->setItemsMargin(kRowStep - kRowHeight);
    panel->addChild(m_list, 1);
}

void TaskDlg::onEnter() {
    BaseDlg::onEnter();
    m_replies.Add(td::RequestID::GetLivenessAward,
                  [this](const google::protobuf::Message& reply, const engine::Value&) {
                      LivenessRewardResponse(reply);
                  });
    if (m_list) {
        ForwardListTouches(*this, *m_list);
    }
    AddEvents();
    // Sent after the listeners are added, so that a TASK_UPDATE raised by the answer finds this
    // dialog listening.
    model().SendTaskRequest(td::TaskType::All);
}

void TaskDlg::onExit() {
    // The reply handler captures this, so it is taken out when the dialog leaves the scene and
    // added again by the next onEnter.
    m_replies.RemoveAll();
    BaseDlg::onExit();
}

void TaskDlg::AddEvents() {
    AddCustomEvent(std::string(td::TASK_UPDATE), [this](engine::EventCustom&) { OnTaskUpate(); });
    AddCustomEvent(std::string(td::USERWEALTH_CHANGED),
                   [this](engine::EventCustom&) { UpdateLivenessBar(); });
    AddCustomEvent(std::string(td::CHECK_GUIDE), [this](engine::EventCustom&) { CheckGuide(); });
    AddCustomEvent(std::string(td::TASK_REWARD),
                   [this](engine::EventCustom&) { TaskRewardCallback(); });
}

// ---- the liveness bar --------------------------------------------------------------------------

void TaskDlg::InitLivenessBar() {
    if (auto* bar = engine::ui::LayoutLoader::find<engine::ui::Widget>(*m_uiRoot, "LivenessBar")) {
        auto caption = td::CreateLabel("Liveness:", td::WHITE, 22);
        caption->setName("caption");
        caption->setAnchorPoint({1, 0.5f});
        // Both labels sit left of the bar. The caption ends at -110 and the figure starts at -100,
        // which leaves a gap of 10 however long either text grows.
        caption->setPosition(-110, bar->getContentSize().height / 2);
        bar->addChild(caption, 1);
        auto figure = td::CreateLabel("", td::WHITE, 22);
        // Empty until UpdateLivenessBar finds it by the name "figure" and writes the numbers.
        figure->setName("figure");
        figure->setAnchorPoint({0, 0.5f});
        figure->setPosition(-100, bar->getContentSize().height / 2);
        bar->addChild(figure, 1);
    }
    for (int i = 1; i <= kChests; ++i) {
        engine::ui::Button* chest = GetChest(i);
        if (!chest) {
            continue;
        }
        // Chests count from 1 and the threshold table from 0, so chest 1 shows AwardLiveness[0].
        // The table needs at least kChests entries.
        auto threshold =
            td::CreateLabel(std::to_string(td::AwardLiveness[std::size_t(i - 1)]), td::WHITE, 20);
        threshold->setName("threshold");
        threshold->setPosition(chest->getContentSize().width / 2, -12);
        chest->addChild(threshold, 1);
        td::BtnAddTouch(chest, [this, i](engine::ui::Widget*) { OnLivenessBtnClicked(i); });
    }
}

void TaskDlg::UpdateLivenessBar() {
    const int liveness = model().GetLiveness();
    auto* bar = engine::ui::LayoutLoader::find<engine::ui::LoadingBar>(*m_uiRoot, "LivenessBar");
    if (bar) {
        // The casts keep the division from being a whole-number one, which would give 0 for any
        // value below the maximum. Half of MAX_LIVENESS gives 50; a value above the maximum fills
        // the bar at 100, while the figure beside it still shows the real number.
        bar->setPercent(std::clamp(float(liveness) / float(td::MAX_LIVENESS) * 100.f, 0.f, 100.f));
        if (auto* figure = dynamic_cast<engine::Label*>(bar->getChildByName("figure"))) {
            figure->setString(std::to_string(liveness) + "/" + std::to_string(td::MAX_LIVENESS));
            figure->setTextColor(td::LIGHT_GREEN);
        }
    }
    for (int i = 1; i <= kChests; ++i) {
        engine::ui::Button* chest = GetChest(i);
        if (!chest) {
            continue;
        }
        const std::size_t slot = std::size_t(i - 1);
        // This method runs again on wealth changes and after a claim, so the award icon of the
        // previous pass goes first. Otherwise a new one would be stacked on it each time.
        if (m_chestIcons[slot]) {
            m_chestIcons[slot]->removeFromParent();
            m_chestIcons[slot] = nullptr;
        }
        auto* threshold = dynamic_cast<engine::Label*>(chest->getChildByName("threshold"));
        // Shared by the claimed and locked states: the chest is switched off, takes the given
        // image as its disabled picture and keeps its normal one. The icon on top carries the
        // chest's awards and is remembered in its slot for the next pass to remove.
        const auto coverWith = [&](const char* image) {
            chest->loadTextures(chest->getNormalFile(), "", image);
            chest->setEnabled(false);
            auto icon = RichIcon::create(image, _getLivenessAwardStr(i));
            icon->setName("award");
            icon->setPosition(chest->getContentSize().width / 2,
                              chest->getContentSize().height / 2);
            chest->addChild(icon, 2);
            m_chestIcons[slot] = icon;
        };
        // Claimed is tested before claimable, so a received chest is drawn as claimed whatever
        // CheckLivenessReward says of it.
        if (model().IsLivenessReceived(i)) {
            coverWith(kChestClaimed);
            if (m_chestEffects[slot]) {
                m_chestEffects[slot]->removeFromParent();
                m_chestEffects[slot] = nullptr;
            }
            if (threshold) {
                threshold->setTextColor(td::LIGHT_BLUE);
            }
        } else if (model().CheckLivenessReward(i)) {
            chest->setEnabled(true);
            // The effect loops, so one made by an earlier pass is still running and is kept. It is
            // removed once the chest counts as received.
            if (!m_chestEffects[slot]) {
                td::UIEffectOptions loop;
                loop.loop = true;
                m_chestEffects[slot] = td::CreateUIEffect(chest, kChestEffect, loop);
            }
            if (threshold) {
                threshold->setTextColor(td::YELLOW);
            }
        } else {
            coverWith(kChestLocked);
            if (threshold) {
                threshold->setTextColor(kLightGrey);
            }
        }
    }
}

// Builds one line of alternating pictures and amounts: an award of 50 of some item gives its icon
// followed by "x50 ". An item without info falls back to the jinbi_icon picture, and a chest
// without a row gives a text with no parts.
engine::Ptr<engine::Node> TaskDlg::_getLivenessAwardStr(int index) const {
    std::vector<td::RichItem> parts;
    if (std::optional<LivenessInfo> row = TaskInfoManager::GetInstance()->GetLivenessInfo(index)) {
        for (const auto& [item, count] : row->awardTab) {
            td::RichItem icon;
            icon.type = 2;
            const ItemInfo* info = ItemInfoManager::GetInstance()->GetItemInfo(item);
            icon.file = (info ? info->icon : std::string("UI/icon/jinbi_icon")) +
                        std::string(td::PNG_Suffix);
            icon.scale = 0.5f;
            parts.push_back(std::move(icon));
            td::RichItem text;
            text.str = "x" + std::to_string(count) + " ";
            text.size = 18;
            parts.push_back(std::move(text));
        }
    }
    return td::RichText(parts);
}

// True when the chest is not yet received, has a row with a threshold, and liveness reaches it.
// Equality is enough: with a threshold of 30, 29 fails and 30 passes. A missing row or threshold
// counts as not complete.
bool TaskDlg::IsLivenessComplete(int index) const {
    std::optional<LivenessInfo> row = TaskInfoManager::GetInstance()->GetLivenessInfo(index);
    return !model().IsLivenessReceived(index) && row && row->active &&
           double(model().GetLiveness()) >= *row->active;
}

void TaskDlg::OnLivenessBtnClicked(int index) {
    // Worked out again at the moment of the tap, so a chest that does not qualify gets a notice
    // and no request is sent.
    if (IsLivenessComplete(index)) {
        SendLivenessRewardRequest(index);
    } else {
        td::alert(g_LM().getBy("a00323"), true);
    }
}

void TaskDlg::SendLivenessRewardRequest(int index) {
    // The reply handler is passed only the reply, so the chest it belongs to is remembered here.
    m_claimingChest = index;
    auto request = std::make_shared<korvat::GetLivenessAwardRequest>();
    request->set_type(index);
    TDHttpRequest::getInstance()->Send(MsgRecord{td::RequestID::GetLivenessAward, request, {}});
}

void TaskDlg::LivenessRewardResponse(const google::protobuf::Message& reply) {
    if (!td::IsReplySuccess(reply) || !m_claimingChest) {
        td::alert(g_LM().getBy("a00323"), true);
        return;
    }
    const int index = *m_claimingChest;
    std::vector<OpenBoxItem> items;
    // The box shows the awards of the local liveness table; the reply is used only for its success
    // state. Without a row the box is opened with an empty list.
    if (std::optional<LivenessInfo> row = TaskInfoManager::GetInstance()->GetLivenessInfo(index)) {
        for (const auto& [item, count] : row->awardTab) {
            items.push_back({item, count});
        }
    }
    InformationManager::GetInstance()->ShowOpenBox(std::move(items));
    // Has to precede UpdateLivenessBar, which reads this mark to draw the chest as claimed.
    model().SetLivenessReceived(index);
    m_claimingChest.reset();
    // Called directly because this dialog's own TASK_UPDATE handler rebuilds the list and leaves
    // the bar alone.
    UpdateLivenessBar();
    td::dispatchEvent(td::TASK_UPDATE);
}

// ---- the list ----------------------------------------------------------------------------------

int TaskDlg::GoalOf(const TaskInfo& info) {
    // The goal shown after the slash. Kinds 21 and 36 to 39 count as a single step whatever their
    // second value: kind 37 with 5 gives 1, while kind 20 with 5 gives 5. A missing kind is
    // treated as 0 and a missing amount gives 0.
    const int kind = info.targetTab.first.value_or(0);
    if (kind == 21 || (kind >= 36 && kind <= 39)) {
        return 1;
    }
    return info.targetTab.second.value_or(0);
}

// Sorts into two groups, claimable then unfinished, each in the order main line, common, daily. A
// complete daily task therefore stands above an unfinished main line one. Tasks in another state
// are left out. The result points into the map passed in, so it must be used before that map
// changes.
std::vector<const TaskData*> TaskDlg::ListOrder(const std::map<int, std::vector<TaskData>>& tasks,
                                                int localHour) {
    std::vector<const TaskData*> claimable;
    std::vector<const TaskData*> unfinished;
    for (td::TaskType kind : {td::TaskType::MainLine, td::TaskType::Common, td::TaskType::Daily}) {
        auto list = tasks.find(td::toInt(kind));
        if (list == tasks.end()) {
            continue;
        }
        for (const TaskData& task : list->second) {
            // A daily task's state is worked out for the given local hour; the other kinds use the
            // state stored with the task.
            const td::TaskState shown =
                kind == td::TaskType::Daily
                    ? TaskInfoManager::GetInstance()->CheckTaskState(task, localHour)
                    : task.state;
            if (shown == td::TaskState::Complete) {
                claimable.push_back(&task);
            } else if (shown == td::TaskState::Incomplete) {
                unfinished.push_back(&task);
            }
        }
    }
    claimable.insert(claimable.end(), unfinished.begin(), unfinished.end());
    return claimable;
}

void TaskDlg::RefreshTaskList() {
    if (!m_list) {
        return;
    }
    // The list is rebuilt from nothing, so row widgets from before this call must not be used
    // after it. m_items is refilled in the same order as the list.
    m_list->removeAllItems();
    m_items.clear();
    // The hour comes from the server's time converted to local time, not from the device's own
    // clock reading.
    const int hour = engine::WallClock::get().toLocal(model().GetServerTime()).hour;
    for (const TaskData* task : ListOrder(model().GetTaskData(), hour)) {
        // CreateItemPart dereferences taskInfo without a test, so tasks lacking it have to be
        // dropped here.
        if (!task->taskInfo) {
            continue;
        }
        auto item = CreateItem(*task);
        item->setName("task_" + std::to_string(task->tid));
        m_items.push_back(item);
        m_list->pushBackCustomItem(item);
    }
    m_list->refreshView();
}

engine::Ptr<engine::ui::Widget> TaskDlg::CreateItem(const TaskData& task) {
    return CreateItemPart(task);
}

// Fills one row from the TaskItem layout. The outer widget gets its full size before anything is
// loaded, so a row whose layout or background is missing still takes its normal place in the list.
engine::Ptr<engine::ui::Widget> TaskDlg::CreateItemPart(const TaskData& task) {
    const TaskInfo& info = *task.taskInfo;
    auto item = engine::ui::Layout::create();
    item->setContentSize({kRowWidth, kRowHeight});
    auto root = engine::ui::LayoutLoader::load("TaskItem");
    if (!root) {
        return item;
    }
    root->setTag(11);  // the guide's paths into list items
    item->addChild(root);
    const bool daily = info.type == td::toInt(td::TaskType::Daily);
    if (auto* kind = engine::ui::LayoutLoader::find<engine::ui::ImageView>(*root, "Image_type")) {
        kind->loadTexture(daily ? kDailyIcon : kOtherIcon);
    }
    if (auto* icon = engine::ui::LayoutLoader::find<engine::ui::ImageView>(*root, "Image_icon")) {
        icon->loadTexture(info.image + std::string(td::PNG_Suffix));
    }
    engine::Node* bg = td::FindNode(root.get(), "Image_bg");
    if (!bg) {
        return item;
    }
    td::LabelParams name;
    name.str = info.target_text;
    name.size = 22;
    // Starting at 200 with a width of 200, the name ends at 400, clear of the progress text at
    // 430.
    name.dimen = engine::Size{200, 0};
    name.valign = engine::TextVAlignment::Center;
    auto label = td::CreateLabel2(name);
    label->setName("name");
    label->setAnchorPoint({0, 0.5f});
    label->setPosition(200, kRowHeight / 2);
    bg->addChild(label, 1);
    auto progress = td::CreateLabel(
        std::to_string(task.target) + "/" + std::to_string(GoalOf(info)), td::YELLOW, 22);
    progress->setName("progress");
    progress->setAnchorPoint({0, 0.5f});
    progress->setPosition(430, kRowHeight / 2);
    bg->addChild(progress, 1);
    CreateItemAwards(info.awardTab, *bg);
    CreateItemBtn(task, *bg);
    return item;
}

// Places the awards from the right edge leftwards, in rising order of item id because the map is
// sorted. With a size of 60 and a gap of 8, the first frame is centred at 760, the right edge
// moves from 790 to 722, and the second is centred at 692.
void TaskDlg::CreateItemAwards(const std::map<int, int>& awards, engine::Node& row) {
    float right = 790;
    int k = 0;
    for (const auto& [item, count] : awards) {
        // A hero card: the id is the hero, the amount one.
        const bool hero = item == 1;
        // An entry 1 with value 305 is shown as icon 305 with count 1; an entry 7 with value 20 as
        // icon 7 with count 20.
        const int shownId = hero ? count : item;
        const int shownCount = hero ? 1 : count;
        auto frame = engine::ui::ImageView::create(kAwardFrame);
        frame->setScale9Enabled(true);
        frame->setCapInsets({10, 10, 4, 4});
        frame->setContentSize({kAwardSize, kAwardSize});
        frame->setName("award_" + std::to_string(++k));
        frame->setPosition(right - kAwardSize / 2, kRowHeight / 2);
        row.addChild(frame, 1);
        auto icon = TouchIcon::create(shownId, true);
        icon->setScale(kAwardScale);
        icon->setPosition(kAwardSize / 2, kAwardSize / 2);
        frame->addChild(icon, 1);
        // Outlined: the count stands over the icon's picture and its frame.
        auto number = td::CreateLabel(std::to_string(shownCount), td::WHITE, 16,
                                      engine::Color4B{0, 0, 0, 255}, 2);
        number->setName("count");
        number->setAnchorPoint({0, 1});
        number->setPosition(5, kAwardSize - 5);
        frame->addChild(number, 2);
        right -= kAwardSize + 8;
    }
}

// Dresses the row's button by task state: a stamp in its place when received, a claim when
// complete, a way to the task's module when it names one, and otherwise a disabled claim button.
// The button is found by tag 2 among the direct children of the row's background.
void TaskDlg::CreateItemBtn(const TaskData& task, engine::Node& row) {
    auto* button = dynamic_cast<engine::ui::Button*>(row.getChildByTag(2));
    if (!button) {
        return;
    }
    const TaskInfo& info = *task.taskInfo;
    const td::TaskState shown = TaskInfoManager::GetInstance()->CheckTaskState(task);
    // The handler outlives this call, so it keeps the id and not the task reference.
    const int tid = task.tid;
    if (shown == td::TaskState::Received) {
        button->setVisible(false);
        auto stamp = engine::Sprite::create(kReceivedStamp);
        stamp->setName("received");
        stamp->setPosition(button->getPosition());
        row.addChild(stamp, 1);
        return;
    }
    if (shown == td::TaskState::Complete) {
        td::BtnSetTitle(button, g_LM().getBy("a00052"), 22);
        td::UIEffectOptions loop;
        loop.loop = true;
        loop.pos = engine::Vec2{kRowWidth / 2, kRowHeight / 2};
        td::CreateUIEffect(&row, kCompleteEffect, loop)->setName("complete");
        td::BtnAddTouch(button, [this, tid](engine::ui::Widget* tapped) {
            tapped->setEnabled(false);
            // The task is looked up afresh at the tap, because the model's lists may have been
            // replaced since the row was built. If the id is gone, no claim is started.
            for (const auto& [kind, list] : model().GetTaskData()) {
                for (const TaskData& entry : list) {
                    if (entry.tid == tid) {
                        doTaskEvent(entry, tapped->getParent());
                    }
                }
            }
            td::dispatchEvent(td::GUIDE_FINISHED, engine::Value(td::toInt(td::UIModule::Task)));
        });
        return;
    }
    // Complete and received tasks have already returned, so this branch is for the rest. The test
    // also makes it valid to dereference moduleId in the handler.
    if (info.guide && info.guide->moduleId) {
        button->loadTextures(std::string(td::BtnBS.normal), std::string(td::BtnBS.pressed),
                             std::string(td::BtnBS.disabled));
        td::BtnSetTitle(button, g_LM().getBy("a00051"), 22);
        // Copied into the handler by value, so a tap does not depend on the task data still being
        // there.
        const TaskGuide guide = *info.guide;
        const std::optional<std::vector<WidgetPathPart>> widget = info.guide_widget;
        td::BtnAddTouch(button, [guide, widget](engine::ui::Widget*) {
            engine::Value data;
            if (guide.data) {
                data = engine::Value(*guide.data);
            }
            // The pair becomes a list of two, with 0 for a missing half: 3 and nothing gives {3,
            // 0}. Without subData no list is passed at all, which differs from passing zeros.
            std::optional<std::vector<int>> sub;
            if (guide.subData) {
                sub = std::vector<int>{guide.subData->first.value_or(0),
                                       guide.subData->second.value_or(0)};
            }
            std::optional<GuideNodePath> path;
            if (widget) {
                path = pathOf(*widget);
            }
            g_MC().OpenModule(static_cast<td::UIModule>(*guide.moduleId), data, sub, path);
            td::dispatchEvent(td::GUIDE_FINISHED, engine::Value(td::toInt(td::UIModule::Task)));
        });
        return;
    }
    td::BtnSetTitle(button, g_LM().getBy("a00052"), 22);
    td::EnableButton(button, false);
    td::BtnAddTouch(button, [](engine::ui::Widget*) {
        td::alert(g_LM().getBy("a00189"), true);
        td::dispatchEvent(td::GUIDE_FINISHED, engine::Value(td::toInt(td::UIModule::Task)));
    });
}

// ---- claims
// --------------------------------------------------------------------------------------

void TaskDlg::doTaskEvent(const TaskData& task, engine::Node* row) {
    if (m_claimingTask != -1 || m_claimingRow) {
        return;  // one claim at a time; the tapped button stays off until the rebuild
    }
    // The row that moves is the list item holding the button's row.
    engine::Node* item = row;
    // Starts at the button's parent, the row background, and climbs through the loaded layout to
    // the widget that sits directly in the list's inner container. Moving the background alone
    // would leave the rest of the row behind.
    while (item && item->getParent() && item->getParent() != m_list->getInnerContainer()) {
        item = item->getParent();
    }
    // Set before the request goes out: TaskRewardCallback ignores an event that finds no row here,
    // and OnTaskUpate holds back rebuilds while either field is set.
    m_claimingRow = item;
    m_claimingTask = task.tid;
    SendTaskRewardRequest(task.tid);
}

void TaskDlg::SendTaskRewardRequest(int taskId) {
    UserRecordsManager::GetInstance()->SendTaskRewardRequest(taskId);
}

void TaskDlg::TaskRewardCallback() {
    if (!m_claimingRow) {
        return;  // not a claim of this dialog
    }
    // Runs when the slide ends. The row is forgotten before RefreshTaskList removes its widget,
    // and clearing both fields lets the next claim start.
    auto done = engine::CallFunc::create([this] {
        m_claimingRow = nullptr;
        td::dispatchEvent(td::GUIDE_FINISHED, engine::Value(td::toInt(td::UIModule::Task)));
        m_claimingTask = -1;
        // Updates that came in during the slide were skipped by OnTaskUpate, so this rebuild
        // brings the list up to what the model now holds.
        RefreshTaskList();
    });
    // The row speeds up to the right, covering 2000 units in half a second, and only then does the
    // step above run.
    m_claimingRow->runAction(engine::Sequence::create(
        engine::EaseSineIn::create(engine::MoveBy::create(kMoveSeconds, {kMoveDistance, 0})),
        done));
}

void TaskDlg::OnTaskUpate() {
    if (m_claimingRow || m_claimingTask != -1) {
        return;  // not under a moving row, nor while a refused claim holds the dialog
    }
    RefreshTaskList();
    // Comes after the rebuild so that the guide is checked against the new rows and not the ones
    // just removed.
    CheckGuide();
}
