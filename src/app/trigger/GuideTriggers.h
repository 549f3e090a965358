// The trigger actions that reach beyond the battle field: named events, entering a battle, the
// tutorial guide, interface modules, sounds, achievements, the rating offer and the main menu.
// They serve map triggers and the task-guide triggers of the main menu alike.
#pragma once

#include "app/trigger/BattleTriggers.h"

#include <optional>
#include <string>
#include <vector>

/// After `delay`, the custom event `eventName` with `eventData` as its payload text.
class DispatchEventTrigger : public TriggerBase {
public:
    TD_TRIGGER_CTOR(DispatchEventTrigger);
    void Active() override;

private:
    std::optional<std::string> m_sEventName;
    engine::Value m_eventData;
    float m_fDelay;
};

/// After `delay`, the loading scene of (`mapId`, `missionId`; the map id when absent).
class EnterBattleTrigger : public TriggerBase {
public:
    TD_TRIGGER_CTOR(EnterBattleTrigger);
    void Active() override;

private:
    std::optional<int> m_iMapId;
    std::optional<int> m_iMissionId;
    float m_fDelay;
};

/// After `delay`, GUIDE_CONTINUE: a guide group paused after a step goes on.
class GuideContinueTrigger : public TriggerBase {
public:
    TD_TRIGGER_CTOR(GuideContinueTrigger);
    void Active() override;

private:
    float m_fDelay;
};

/// Saves the guide group as done, whether or not it counts as over.
class GuideSaveTrigger : public TriggerBase {
public:
    TD_TRIGGER_CTOR(GuideSaveTrigger);
    void Active() override;

private:
    std::optional<int> m_iGroup;
};

/// Saves the guide group as done unless it already counts as over.
class SaveGuideGroupTrigger : public TriggerBase {
public:
    TD_TRIGGER_CTOR(SaveGuideGroupTrigger);
    void Active() override;

private:
    std::optional<int> m_iGroup;
};

/// After `delay`: `guideType` 2 runs the current guide step (StartUI with `guideId`); the
/// speech (1) and tip (3) types have no step by id and do nothing, like any other value.
class GuideStepTrigger : public TriggerBase {
public:
    TD_TRIGGER_CTOR(GuideStepTrigger);
    void Active() override;

private:
    int m_iGuideType;
    std::optional<int> m_iGuideId;
    float m_fDelay;
};

/// After `delay`, starts the guide group `group` or, without it, the first group of
/// `groupSerial` that is not over, at priority 2.
class GuideTrigger : public TriggerBase {
public:
    /// The priority a trigger starts guide groups with.
    static constexpr int kPriority = 2;

    TD_TRIGGER_CTOR(GuideTrigger);
    void Active() override;

private:
    std::vector<int> m_vGroups;
    float m_fDelay;
};

/// On the main menu only: the main menu's bottom menu `menu`.
class MainmenuHideMenuTrigger : public TriggerBase {
public:
    TD_TRIGGER_CTOR(MainmenuHideMenuTrigger);
    void Active() override;

private:
    int m_iMenu;
};

/// On the main menu only: the main menu's map zoomed onto `point`.
class MainmenuScaleMapTrigger : public TriggerBase {
public:
    TD_TRIGGER_CTOR(MainmenuScaleMapTrigger);
    void Active() override;

private:
    engine::Vec2 m_point;
};

/// Opens the interface module `moduleId` unless it is showing.
class OpenUIModuleTrigger : public TriggerBase {
public:
    TD_TRIGGER_CTOR(OpenUIModuleTrigger);
    void Active() override;

private:
    std::optional<int> m_iModuleId;
    std::vector<int> m_vSubIndex;
};

/// Plays the sound effect `sound` once.
class PlayerSoundTrigger : public TriggerBase {
public:
    TD_TRIGGER_CTOR(PlayerSoundTrigger);
    void Active() override;

private:
    std::optional<int> m_iSound;
};

/// Asks the server to mark the achievement `achieveId` as completed while it is still open.
class AddAchievementTrigger : public TriggerBase {
public:
    TD_TRIGGER_CTOR(AddAchievementTrigger);
    void Active() override;

private:
    std::optional<int> m_iAchieveId;
};

/// Offers the store-rating award in a message box until the award is recorded.
class ShowRateTrigger : public TriggerBase {
public:
    /// The activity of the rating award and its item.
    static constexpr int kRateActivity = 50001;
    static constexpr int kRateItem = 1;

    TD_TRIGGER_CTOR(ShowRateTrigger);
    void Active() override;
};
