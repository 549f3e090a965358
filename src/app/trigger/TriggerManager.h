// The battle's and the task guide's level scripting: loads the trigger entries of the current
// map type, map id or the task guide, latches the conditions that wait for each reported fact
// (SendEvent), and once per frame fires the triggers whose conditions hold. A trigger fires at
// the next pass after its conditions hold, never inside the reporter's call.
//
// Triggers live in three groups, one per load type: map-type triggers keyed by the entry's map
// type (All under 100), map-id triggers by map id, task-guide triggers by trigger id. Lists keep
// the order of loading, which is ascending table id. The battle's pause does not reach here.
#pragma once

#include "app/GameControl.h"
#include "app/trigger/TriggerBase.h"
#include "app/trigger/TriggerEvent.h"
#include "app/trigger/condition/Conditions.h"

#include <array>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <vector>

class TriggerManager
    : public GameControlSingleton<TriggerManager, td::GameControlType::SwichScene> {
public:
    using TriggerPtr = std::shared_ptr<TriggerBase>;
    using TriggerList = std::vector<TriggerPtr>;
    using TriggerGroup = std::map<int, TriggerList>;
    /// Sees every fact as it is sent (the battle tools and tests record the run with it).
    using EventObserver = std::function<void(const TriggerEvent&)>;

    /// Pause off, every group empty, task-guide triggers enabled.
    void Init();
    void ClearValue() override { Init(); }

    /// Loads the entries of one load type: for MapType those of map type `subKey` and of All,
    /// for MapId those that list map `subKey`, for TaskGuide all (while enabled). Every call
    /// adds new trigger objects.
    void AddTriggerByType(td::TriggerType triggerType, std::optional<int> subKey = std::nullopt);
    /// Creates and stores the trigger of one entry; null (nothing stored) when its class is
    /// unknown. A map-id entry without `subKey` is stored under each of its map ids.
    TriggerPtr AddTrigger(const TriggerInfo& info, std::optional<int> subKey = std::nullopt);
    /// Empties every list of one group.
    void RemoveTriggerByType(td::TriggerType triggerType);
    /// Removes, in every list of every group, the first trigger with that id.
    void RemoveTriggerById(int triggerId);
    /// Removes every occurrence of the trigger from the lists of its group.
    void RemoveTrigger(const TriggerBase* trigger);

    /// One pass: in a battle scene with a map, the map-type list of the map's type, the list of
    /// All and the map-id list of the map; anywhere, the first trigger of each task-guide list.
    void Update(float dt);

    /// Creates the trigger's conditions from the entry, latching those that hold already.
    void CreateCondition(TriggerBase& trigger, const TriggerInfo& info);
    /// How a condition of that kind is made (the plain, never latching one for an unknown kind).
    static ConditionFactory GetConditionClass(td::ConditionType type);

    /// Latches every loaded condition that the fact fulfils; fires nothing itself.
    void SendEvent(const TriggerEvent& event);

    void SetPause(bool pause) { m_bPause = pause; }
    bool IsPause() const { return m_bPause; }
    void SetGuideTriggerEnable(bool enable) { m_enableGuide = enable; }
    bool IsGuideTriggerEnable() const { return m_enableGuide; }
    /// The first loaded trigger with that id in any group and list, or null.
    TriggerBase* GetTriggerById(int id) const;
    const TriggerGroup& GetGroup(td::TriggerType type) const;

    /// Replaces the observer; an empty function removes it. Survives the level resets.
    void SetEventObserver(EventObserver observer) { m_observer = std::move(observer); }

private:
    friend class GameControlSingleton<TriggerManager, td::GameControlType::SwichScene>;
    TriggerManager();

    TriggerGroup& _Group(td::TriggerType type);
    /// Updates the triggers of `list` that are still loaded when their turn comes.
    void _UpdateList(int listKey, td::TriggerType type, float dt);
    static void _Deliver(const TriggerList& list, const TriggerEvent& event, bool firstOnly);

    bool m_bPause = false;
    std::array<TriggerGroup, 3> m_vTriggers;
    bool m_enableGuide = true;
    EventObserver m_observer;
};
