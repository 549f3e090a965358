/*
 * Passes fired actions on to the guide, the menus, the interface modules, the sound and the
 * server. Much of this goes through callable links in TriggerLinks and NetLinks, which are tested
 * first, so an unset link is skipped instead of called. Fields that may be missing mostly stay
 * optional until Active(), which returns early when it cannot do without one. Delayed actions copy
 * their fields into the step and look the link up when the step runs, so the trigger need not live
 * that long.
 */
#include "app/trigger/GuideTriggers.h"

#include "app/ActivityDataManager.h"
#include "app/ModuleControl.h"
#include "app/UserDataManager.h"
#include "app/data/ProgressRecords.h"
#include "app/layers/MessageBoxDlg.h"
#include "app/net/NetLinks.h"
#include "app/net/TDHttpRequest.h"
#include "app/trigger/TriggerLinks.h"
#include "app/utils/EventUtils.h"
#include "app/utils/LanguageManager.h"
#include "app/utils/PlatformUtils.h"
#include "app/utils/SoundUtil.h"
#include "app/utils/UIUtils.h"
#include "app/utils/constants/EventNames.h"
#include "pb/AchievementProto.pb.h"

#include <algorithm>

using namespace triggerfields;

namespace {

float Delay(const TriggerInfo& info) {
    return static_cast<float>(Number(info.fields, "delay"));
}

// Without the scene-type link the answer is false, so the two main menu actions then do nothing.
bool IsMainMenu() {
    const auto& sceneType = NetLinks::Get().getRunningSceneType;
    return sceneType && sceneType() == td::SceneType::Main;
}

// An unset link counts as "not over", so SaveGuideGroupTrigger goes on to SaveGroup in that case.
bool IsGroupOver(int group) {
    const auto& isOver = TriggerLinks::Get().isGuideGroupOver;
    return isOver && isOver(group);
}

void SaveGroup(int group) {
    if (const auto& save = TriggerLinks::Get().saveGuideGroup) {
        save(group);
    }
}

}  // namespace

DispatchEventTrigger::TD_TRIGGER_CTOR(DispatchEventTrigger)
    : TriggerBase(id, type, loop, conditionType),
      m_sEventName(Text(info.fields, "eventName")),
      m_eventData(info.Get("eventData")),
      m_fDelay(Delay(info)) {}

// Without an event name no timer is started. Name and payload are captured in the step, which
// therefore does not use the trigger.
void DispatchEventTrigger::Active() {
    TriggerBase::Active();
    if (!m_sEventName) {
        return;
    }
    TriggerDelay(m_fDelay, [name = *m_sEventName, data = m_eventData] {
        td::dispatchEvent(name, data);
    });
}

EnterBattleTrigger::TD_TRIGGER_CTOR(EnterBattleTrigger)
    : TriggerBase(id, type, loop, conditionType),
      m_iMapId(Int(info.fields, "mapId")),
      m_iMissionId(Int(info.fields, "missionId")),
      m_fDelay(Delay(info)) {}

void EnterBattleTrigger::Active() {
    TriggerBase::Active();
    if (!m_iMapId) {
        return;
    }
    // The mission falls back to the map id: `mapId` 12 alone enters (12, 12), and with `missionId`
    // 3 it enters (12, 3).
    TriggerDelay(m_fDelay, [mapId = *m_iMapId, missionId = m_iMissionId.value_or(*m_iMapId)] {
        if (const auto& enter = TriggerLinks::Get().enterBattle) {
            enter(mapId, missionId);
        }
    });
}

GuideContinueTrigger::TD_TRIGGER_CTOR(GuideContinueTrigger)
    : TriggerBase(id, type, loop, conditionType), m_fDelay(Delay(info)) {}

// The event carries no payload, so it does not say which group should go on.
void GuideContinueTrigger::Active() {
    TriggerBase::Active();
    TriggerDelay(m_fDelay, [] { td::dispatchEvent(td::GUIDE_CONTINUE); });
}

GuideSaveTrigger::TD_TRIGGER_CTOR(GuideSaveTrigger)
    : TriggerBase(id, type, loop, conditionType), m_iGroup(Int(info.fields, "group")) {}

// Does not ask IsGroupOver first, which is the difference from SaveGuideGroupTrigger; a group that
// is over is saved again.
void GuideSaveTrigger::Active() {
    TriggerBase::Active();
    if (m_iGroup) {
        SaveGroup(*m_iGroup);
    }
}

SaveGuideGroupTrigger::TD_TRIGGER_CTOR(SaveGuideGroupTrigger)
    : TriggerBase(id, type, loop, conditionType), m_iGroup(Int(info.fields, "group")) {}

void SaveGuideGroupTrigger::Active() {
    TriggerBase::Active();
    // The presence test must stay on the left, as the right side dereferences the optional.
    if (m_iGroup && !IsGroupOver(*m_iGroup)) {
        SaveGroup(*m_iGroup);
    }
}

GuideStepTrigger::TD_TRIGGER_CTOR(GuideStepTrigger)
    : TriggerBase(id, type, loop, conditionType),
      m_iGuideType(Int(info.fields, "guideType").value_or(0)),
      m_iGuideId(Int(info.fields, "guideId")),
      m_fDelay(Delay(info)) {}

// A missing `guideType` was read as 0 and so ends here too. For type 2 a missing `guideId` becomes
// 0 in the call.
void GuideStepTrigger::Active() {
    TriggerBase::Active();
    if (m_iGuideType != 2) {
        return;  // speech and tip steps exist only as steps of a guide group
    }
    TriggerDelay(m_fDelay, [guideId = m_iGuideId.value_or(0)] {
        if (const auto& startUI = TriggerLinks::Get().startUI) {
            startUI(guideId);
        }
    });
}

GuideTrigger::TD_TRIGGER_CTOR(GuideTrigger)
    : TriggerBase(id, type, loop, conditionType), m_fDelay(Delay(info)) {
    // `group` wins over `groupSerial`: with group 7 and the serial {1, 2} the list is {7}. With
    // neither field the list may be empty, which Active() allows for.
    if (std::optional<int> group = Int(info.fields, "group")) {
        m_vGroups = {*group};
    } else {
        m_vGroups = IntList(info.fields, "groupSerial");
    }
}

void GuideTrigger::Active() {
    TriggerBase::Active();
    TriggerDelay(m_fDelay, [groups = m_vGroups] {
        // The whole list is handed over in its configured order, and choosing a group from it is
        // left to the link. An empty list starts nothing.
        if (const auto& start = TriggerLinks::Get().startGuideGroup; start && !groups.empty()) {
            start(groups, kPriority);
        }
    });
}

MainmenuHideMenuTrigger::TD_TRIGGER_CTOR(MainmenuHideMenuTrigger)
    : TriggerBase(id, type, loop, conditionType),
      m_iMenu(Int(info.fields, "menu").value_or(0)) {}

// Link and scene are checked at the moment of firing, as there is no delay; a firing on another
// scene is dropped, not held back until the main menu shows.
void MainmenuHideMenuTrigger::Active() {
    TriggerBase::Active();
    const auto& toggle = TriggerLinks::Get().toggleBottomMenu;
    if (toggle && IsMainMenu()) {
        toggle(m_iMenu, engine::Vec2(0, 0));
    }
}

MainmenuScaleMapTrigger::TD_TRIGGER_CTOR(MainmenuScaleMapTrigger)
    : TriggerBase(id, type, loop, conditionType),
      m_point(Point(info.fields, "point").value_or(engine::Vec2())) {}

// A missing `point` was replaced by a default Vec2 in the constructor, so the zoom is still called
// then.
void MainmenuScaleMapTrigger::Active() {
    TriggerBase::Active();
    const auto& zoom = TriggerLinks::Get().panelBgCallback;
    if (zoom && IsMainMenu()) {
        zoom(m_point);
    }
}

OpenUIModuleTrigger::TD_TRIGGER_CTOR(OpenUIModuleTrigger)
    : TriggerBase(id, type, loop, conditionType),
      m_iModuleId(Int(info.fields, "moduleId")),
      m_vSubIndex(IntList(info.fields, "subIndex")) {}

void OpenUIModuleTrigger::Active() {
    TriggerBase::Active();
    if (!m_iModuleId) {
        return;
    }
    // The number is cast without a range check, so the configured `moduleId` must be a value of
    // td::UIModule.
    const auto module = static_cast<td::UIModule>(*m_iModuleId);
    if (!g_MC().IsModuleShowing(module)) {
        g_MC().OpenModule(module);
    }
}

PlayerSoundTrigger::TD_TRIGGER_CTOR(PlayerSoundTrigger)
    : TriggerBase(id, type, loop, conditionType), m_iSound(Int(info.fields, "sound")) {}

void PlayerSoundTrigger::Active() {
    TriggerBase::Active();
    // The optional is passed on as it is; a missing `sound` is left to PlaySound.
    G_SoundUtil().PlaySound(m_iSound, false);
}

AddAchievementTrigger::TD_TRIGGER_CTOR(AddAchievementTrigger)
    : TriggerBase(id, type, loop, conditionType), m_iAchieveId(Int(info.fields, "achieveId")) {}

void AddAchievementTrigger::Active() {
    TriggerBase::Active();
    if (!m_iAchieveId) {
        return;
    }
    // The locally held achievements are asked first, so an achievement already reached costs no
    // request and shows a debug alert instead.
    if (progress::IsAchieveReached(UserDataManager::GetInstance()->GetAchievements(), *m_iAchieveId)) {
        td::alertDebug("成就已经达成过");
        return;
    }
    auto request = std::make_shared<korvat::AddAchievementRequest>();
    request->set_tid(*m_iAchieveId);
    TDHttpRequest::getInstance()->Send({td::RequestID::AddAchieventment, request, {}});
}

ShowRateTrigger::TD_TRIGGER_CTOR(ShowRateTrigger) : TriggerBase(id, type, loop, conditionType) {
    (void)info;
}

// What stops the offer is the recorded rating, not the box having been shown: after the second
// button, which has no callback, the next firing offers it again.
void ShowRateTrigger::Active() {
    TriggerBase::Active();
    if (ActivityDataManager::GetInstance()->GetDidRate()) {
        return;
    }
    MessageBoxData box;
    box.content = "Five star comments can get 200 diamonds";
    box.size = engine::Size(454, 500);
    box.buttons = {
        {g_LM().getBy("a00009"),
         [](MessageBoxDlg&) {
             pu().Rate();
             ActivityDataManager::GetInstance()->GetActivityAwardRequest(kRateActivity, kRateItem);
         }},
        {g_LM().getBy("a00116"), {}},
    };
    // The data is moved into the dialog, so everything must be set on `box` before this call.
    MessageBoxDlg::create(std::move(box))->Show();
}
