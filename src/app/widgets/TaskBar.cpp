/*
 * Builds the bar once, refills it for a task id from the player's records, and turns a press into
 * a reward request or an opened module. SetData copies the player's task into m_task and OnClicked
 * acts on that copy, so a press uses the state as of the last SetData. m_bEnabled guards the
 * claim: a press that claims clears it and SetData sets it again. While the bar is on stage, a
 * timer started in onEnter may call WeakGuide, which lays a finger on the button; m_bGuiding stays
 * set from then until a press.
 */
#include "app/widgets/TaskBar.h"

#include "app/GuideManager.h"
#include "app/ModuleControl.h"
#include "app/UserDataManager.h"
#include "app/UserRecordsManager.h"
#include "app/utils/EventUtils.h"
#include "app/utils/LanguageManager.h"
#include "app/utils/LayoutUtils.h"
#include "app/utils/UIUtils.h"
#include "app/utils/constants/EventNames.h"
#include "engine/core/Director.h"
#include "engine/core/Scheduler.h"
#include "engine/ui/Button.h"
#include "native/SkeletonUnit.h"

namespace {

/// A skeletal node of `file`, or an empty stand-in that plays nothing.
engine::Ptr<engine::Node> effectOf(const char* file) {
    auto effect = native::SkeletonUnit::create(file);
    // Falls back to a plain node because the callers use the result at once, for instance to scale
    // it.
    return effect ? engine::Ptr<engine::Node>(effect) : engine::Node::create();
}

void play(engine::Node& effect, const std::string& animation) {
    // The plain node from effectOf fails this cast, so its animation request is skipped.
    if (auto* skeleton = dynamic_cast<native::SkeletonUnit*>(&effect)) {
        skeleton->PlayAni(animation, true);
    }
}

GuideNodePath pathOf(const std::vector<WidgetPathPart>& parts) {
    GuideNodePath path;
    for (const WidgetPathPart& part : parts) {
        if (const std::string* name = std::get_if<std::string>(&part)) {
            path.push_back(*name);
        } else {
            // Numeric parts are held as double and truncated to int, so 3.0 becomes 3.
            path.push_back(static_cast<int>(std::get<double>(part)));
        }
    }
    return path;
}

}  // namespace

engine::Ptr<TaskBar> TaskBar::create() {
    auto bar = engine::make<TaskBar>();
    bar->setTexture(std::string("UI/mainmenu_new/renwu_waifaguangxian.png"));
    bar->m_decoration = engine::Sprite::create("UI/mainmenu_new/renwu_zhuangshi.png");
    td::AddRelaPos(bar.get(), bar->m_decoration, -1, {-0.01f, 0.5f});
    bar->m_effect1 = effectOf("UI_effect/UI_renwutishi_03");
    td::AddRelaPos(bar->m_decoration.get(), bar->m_effect1, 1, {0.35f, 0.5f});
    bar->m_effect2 = effectOf("UI_effect/UI_renwuling_01");
    bar->m_effect2->setScale(1.2f);
    td::AddRelaPos(bar->m_decoration.get(), bar->m_effect2, 1, {4.4f, 0.5f});
    auto caption = td::CreateLabel(g_LM().getBy("a00406") + ":", td::WHITE, 20);
    caption->setAnchorPoint({0, 0.5f});
    td::AddRelaPos(bar.get(), caption, 0, {0.02f, 0.5f});
    bar->m_target = td::CreateLabel("", td::LIGHT_BLUE, 20);
    bar->m_target->setAnchorPoint({0, 0.5f});
    td::AddRelaPos(bar.get(), bar->m_target, 0, {0.22f, 0.5f});
    bar->m_button = engine::ui::Button::create("UI/mainmenu_new/lvse_renwu_button.png");
    bar->m_button->setName("Button_task_receive");
    bar->m_button->setVisible(false);
    td::AddRelaPos(bar.get(), bar->m_button, 0, {0.93f, 0.5f});
    TaskBar* self = bar.get();  // the button dies with the bar
    // Capturing a Ptr here would close a cycle, bar to button to callback to bar, and none of them
    // would be freed.
    td::BtnAddTouch(bar->m_button.get(), [self](engine::ui::Widget*) { self->OnClicked(); });
    return bar;
}

void TaskBar::SetData(int taskId) {
    std::optional<TaskInfo> record = TaskInfoManager::GetInstance()->GetTaskInfo(taskId);
    // Emptied before the search so that a failed lookup cannot leave the previous task clickable.
    m_task.reset();
    if (record && record->type) {
        const auto& lists = UserDataManager::GetInstance()->GetTasks();
        if (auto list = lists.find(*record->type); list != lists.end()) {
            // The search runs to the end of the list, so with a duplicate tid the last entry wins.
            for (const TaskData& task : list->second) {
                if (task.tid == taskId) {
                    m_task = task;
                }
            }
        }
    }
    // m_task is filled only inside the record test above, so past this check record holds a value
    // as well; the dereferences below rely on that.
    if (!m_task) {
        m_bEnabled = false;
        setVisible(false);
        return;
    }
    // OnClicked dereferences taskInfo without a check, so it must be filled here.
    if (!m_task->taskInfo) {
        m_task->taskInfo = record;
    }
    setVisible(true);
    m_bEnabled = true;
    m_target->setString(record->target_text);
    // Hidden first; a state that matches neither branch below, or an incomplete task without a
    // guide, leaves it so.
    m_button->setVisible(false);
    if (m_task->state == td::TaskState::Complete) {
        auto glow = effectOf("UI_effect/EFT_renwuG_01");
        play(*glow, "animation");
        td::ShowRP(this, true, {0.5f, 0.5f}, glow);
        play(*m_effect1, "animation_01");
        m_effect2->setVisible(true);
        play(*m_effect2, "animation");
        m_button->setVisible(true);
        td::BtnSetTitle(m_button.get(), g_LM().getBy("a00052"), 22, td::GREEN);
        return;
    }
    // The bar is reused between tasks, and the previous one may have left its completion glow on.
    td::ShowRP(this, false);
    if (m_task->state == td::TaskState::Incomplete && m_task->taskInfo->guide) {
        m_button->setVisible(true);
        play(*m_effect1, "animation_02");
        m_effect2->setVisible(false);
        td::BtnSetTitle(m_button.get(), g_LM().getBy("a00420"), 22, td::GREEN);
    }
}

void TaskBar::OnClicked() {
    // Done ahead of the guard, so even a press that leads nowhere lets a later tick show the
    // finger again.
    m_bGuiding = false;
    td::ShowRP(m_button.get(), false);
    if (!m_bEnabled || !m_task) {
        return;
    }
    if (m_task->state == td::TaskState::Complete) {
        td::ShowRP(this, false);
        // Disabled before the request goes out, so a second press before the next SetData does not
        // claim again.
        m_bEnabled = false;
        UserRecordsManager::GetInstance()->SendTaskRewardRequest(m_task->tid);
        td::dispatchEvent(td::GUIDE_FINISHED, td::toInt(td::UIModule::MainMenu));
        return;
    }
    const TaskInfo& info = *m_task->taskInfo;
    if (m_task->state != td::TaskState::Incomplete || !info.guide || !info.guide->moduleId) {
        return;
    }
    // Without subData this stays nullopt; subData whose two parts are both absent gives an empty
    // list instead. A pair of 3 and nothing gives {3}.
    std::optional<std::vector<int>> subIndex;
    if (const auto& sub = info.guide->subData) {
        subIndex.emplace();
        for (const std::optional<int>& part : {sub->first, sub->second}) {
            if (part) {
                subIndex->push_back(*part);
            }
        }
    }
    std::optional<GuideNodePath> widget;
    if (info.guide_widget) {
        widget = pathOf(*info.guide_widget);
    }
    engine::Value data;
    if (info.guide->data) {
        data = *info.guide->data;
    }
    g_MC().OpenModule(static_cast<td::UIModule>(*info.guide->moduleId), data, subIndex, widget);
}

void TaskBar::WeakGuide() {
    const GuideManager* guide = GuideManager::GetInstance();
    // The m_bGuiding test keeps later ticks from adding a second finger while the first is up.
    if (!guide->IsForceGuideOver() || guide->IsGuiding() || !g_MC().IsAllModuleClose() ||
        m_bGuiding) {
        return;
    }
    auto finger = effectOf("UI_effect/UI_shouzhi_01");
    finger->setScale(0.8f);
    play(*finger, "animation_02");
    td::ShowRP(m_button.get(), true, {0.5f, 0.5f}, finger);
    m_bGuiding = true;
}

void TaskBar::onEnter() {
    engine::Sprite::onEnter();
    // The level is read on entering alone: 7 starts the timer, 8 does not, and a level gained on
    // stage leaves a running timer going until onExit.
    if (UserDataManager::GetInstance()->GetBaseCampLevel() < kWeakGuideBelowLevel) {
        // The scheduler holds the callback, so an owning pointer in it would keep the bar alive;
        // with a weak one, a tick after the bar's end does nothing.
        engine::WeakPtr<engine::Node> weak = getPtr();
        m_weakGuide = engine::Director::getInstance()->getScheduler()->schedule(
            [weak](float) {
                if (auto bar = std::static_pointer_cast<TaskBar>(weak.lock())) {
                    bar->WeakGuide();
                }
            },
            kWeakGuideInterval);
    }
}

void TaskBar::onExit() {
    // The handle is invalid when onEnter started no timer; clearing it afterwards keeps a later
    // exit from unscheduling an old one.
    if (m_weakGuide.valid()) {
        engine::Director::getInstance()->getScheduler()->unschedule(m_weakGuide);
        m_weakGuide = {};
    }
    engine::Sprite::onExit();
}
