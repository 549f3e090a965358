/*
 * Turns table entries into live triggers and drives them in two separate steps. Loading builds a
 * trigger with its conditions and files it in a group under a key. SendEvent then only sets
 * latches on matching conditions, and Update later walks the lists for the current map and the
 * task guide, so that actions run there and not inside the sender's call. Since those actions may
 * load or remove triggers, the update walks work on copies and look the lists up again before each
 * use.
 */
#include "app/trigger/TriggerManager.h"

#include "app/GameDataManager.h"
#include "app/net/NetLinks.h"
#include "app/trigger/TriggerClasses.h"
#include "app/trigger/TriggerConfig.h"
#include "engine/platform/Log.h"

#include <algorithm>

namespace {

constexpr int kAllKey = td::toInt(td::MapType::All);

// The enum value is itself the index into the three groups, so a type from outside must pass
// IsKnownType before it comes here.
std::size_t Index(td::TriggerType type) {
    return static_cast<std::size_t>(td::toInt(type));
}

bool IsKnownType(td::TriggerType type) {
    return type == td::TriggerType::MapId || type == td::TriggerType::MapType ||
           type == td::TriggerType::TaskGuide;
}

}  // namespace

TriggerManager::TriggerManager() {
    Init();
}

// The observer is left alone on purpose: it belongs to the tool that set it, not to the level.
void TriggerManager::Init() {
    m_bPause = false;
    for (TriggerGroup& group : m_vTriggers) {
        group.clear();
    }
    m_enableGuide = true;
}

TriggerManager::TriggerGroup& TriggerManager::_Group(td::TriggerType type) {
    return m_vTriggers[Index(type)];
}

// An unknown type gets a shared empty group, so the returned reference is valid for any argument.
const TriggerManager::TriggerGroup& TriggerManager::GetGroup(td::TriggerType type) const {
    static const TriggerGroup kNone;
    return IsKnownType(type) ? m_vTriggers[Index(type)] : kNone;
}

// ---- loading ----------------------------------------------------------------------------------

void TriggerManager::AddTriggerByType(td::TriggerType triggerType, std::optional<int> subKey) {
    // A fresh copy each time: actions may change the lists of their own entry.
    for (const auto& [id, info] : GetTriggerConfigAll()) {
        // Entries are visited in ascending id, because the table is an ordered map; this gives the
        // lists their order.
        if (info.triggerType != triggerType) {
            continue;
        }
        switch (triggerType) {
            case td::TriggerType::MapType:
                // With `subKey` 3 this takes the entries of map type 3 and those of All. Without a
                // `subKey` only All is left, and an entry that has no map type is never taken.
                if (info.mapType && (*info.mapType == td::MapType::All ||
                                     (subKey && td::toInt(*info.mapType) == *subKey))) {
                    AddTrigger(info);
                }
                break;
            case td::TriggerType::MapId:
                // Once per entry, also when it lists the map twice.
                if (subKey && std::find(info.mapId.begin(), info.mapId.end(), *subKey) !=
                                  info.mapId.end()) {
                    // Passing `subKey` on files the trigger under this map alone. An entry for
                    // maps 5 and 7, loaded for map 5, must not also appear under 7.
                    AddTrigger(info, subKey);
                }
                break;
            case td::TriggerType::TaskGuide:
                if (m_enableGuide) {
                    AddTrigger(info);
                }
                break;
        }
    }
}

TriggerManager::TriggerPtr TriggerManager::AddTrigger(const TriggerInfo& info,
                                                      std::optional<int> subKey) {
    const TriggerClass* triggerClass = FindTriggerClass(info.className);
    // The load type is checked before anything is created, because _Group uses it as an array
    // index below.
    if (!triggerClass || !IsKnownType(info.triggerType)) {
        engine::log::warn("trigger {}: no action class \"{}\"; not loaded", info.id,
                          info.className);
        return nullptr;
    }
    TriggerPtr trigger = triggerClass->create(info);
    std::vector<int> keys;
    switch (info.triggerType) {
        case td::TriggerType::MapType:
            if (info.mapType) {
                keys.push_back(td::toInt(*info.mapType));
            }
            break;
        case td::TriggerType::MapId:
            // Without a `subKey` one and the same object goes under every listed map, so its
            // latches are shared between those lists.
            keys = subKey ? std::vector<int>{*subKey} : info.mapId;
            break;
        // Keyed by the entry's own id, so loading the entry again adds a further copy to the same
        // list. Update and SendEvent use only the front one.
        case td::TriggerType::TaskGuide:
            keys.push_back(info.id);
            break;
    }
    // Conditions are attached before the trigger is filed, so no list ever holds a half-built one.
    CreateCondition(*trigger, info);
    TriggerGroup& group = _Group(info.triggerType);
    // With no keys, as for a map-type entry without a map type, the trigger is returned to the
    // caller but stored nowhere.
    for (int key : keys) {
        group[key].push_back(trigger);
    }
    return trigger;
}

void TriggerManager::CreateCondition(TriggerBase& trigger, const TriggerInfo& info) {
    for (const ConditionInfo& conditionInfo : info.conditions) {
        std::shared_ptr<ConditionBase> condition = GetConditionClass(conditionInfo.type)(conditionInfo);
        // Some conditions describe a state that may have been reached before loading, such as a
        // finished guide group. No new fact would come for these, so they are latched here.
        if (condition->CheckSatisfyOnInit()) {
            condition->SetSatisfy(true);
        }
        trigger.AddCondition(std::move(condition));
    }
}

ConditionFactory TriggerManager::GetConditionClass(td::ConditionType type) {
    const ConditionClass* conditionClass = FindConditionClass(type);
    // An unknown kind still yields a condition. Dropping it would leave the trigger with fewer
    // conditions than its entry lists.
    return conditionClass ? conditionClass->create : &CreatePlainCondition;
}

// ---- removal ----------------------------------------------------------------------------------

void TriggerManager::RemoveTriggerByType(td::TriggerType triggerType) {
    if (IsKnownType(triggerType)) {
        _Group(triggerType).clear();
    }
}

void TriggerManager::RemoveTriggerById(int triggerId) {
    for (TriggerGroup& group : m_vTriggers) {
        for (auto& [key, list] : group) {
            // Only the first match in a list goes: of two separately loaded copies of id 12, the
            // second stays. An emptied list keeps its key, so a found key does not mean that the
            // list has a front element.
            auto found = std::find_if(list.begin(), list.end(), [triggerId](const TriggerPtr& t) {
                return t->GetID() == triggerId;
            });
            if (found != list.end()) {
                const TriggerPtr trigger = *found;  // erase_if must not destroy what it compares
                std::erase(list, trigger);
            }
        }
    }
}

// Compares addresses, not ids, so other copies of the same entry stay loaded.
void TriggerManager::RemoveTrigger(const TriggerBase* trigger) {
    if (!trigger || !IsKnownType(trigger->GetType())) {
        return;
    }
    for (auto& [key, list] : _Group(trigger->GetType())) {
        std::erase_if(list, [trigger](const TriggerPtr& t) { return t.get() == trigger; });
    }
}

// Searches the groups in index order and their keys in ascending order. The manager keeps
// ownership: the pointer must not be used after the trigger has been removed.
TriggerBase* TriggerManager::GetTriggerById(int id) const {
    for (const TriggerGroup& group : m_vTriggers) {
        for (const auto& [key, list] : group) {
            for (const TriggerPtr& trigger : list) {
                if (trigger->GetID() == id) {
                    return trigger.get();
                }
            }
        }
    }
    return nullptr;
}

// ---- the update pass --------------------------------------------------------------------------

void TriggerManager::_UpdateList(int listKey, td::TriggerType type, float dt) {
    TriggerGroup& group = _Group(type);
    auto found = group.find(listKey);
    if (found == group.end()) {
        return;
    }
    // Actions may add and remove triggers: walk a copy and skip those removed meanwhile.
    const TriggerList snapshot = found->second;
    for (const TriggerPtr& trigger : snapshot) {
        // Looked up anew for each trigger, because an action may have cleared the whole group,
        // which would leave `found` dangling.
        auto live = group.find(listKey);
        if (live == group.end()) {
            return;
        }
        // A trigger added during the pass is not in the snapshot and waits for the next one. The
        // snapshot also keeps a trigger alive while it removes itself from within its own Update.
        if (std::find(live->second.begin(), live->second.end(), trigger) != live->second.end()) {
            trigger->Update(dt);
        }
    }
}

void TriggerManager::Update(float dt) {
    if (m_bPause) {
        return;
    }
    const auto& sceneType = NetLinks::Get().getRunningSceneType;
    // While the scene link is unset this counts as no battle, and only the task-guide triggers
    // run.
    if (sceneType && sceneType() == td::SceneType::Battle) {
        const MissionInfo* map = GameDataManager::GetInstance()->GetGameMapInfo();
        if (!map) {
            return;  // no map record: nothing this pass, task-guide triggers included
        }
        // Taken before any trigger runs: once the first list is being updated, the record behind
        // `map` is not read again.
        const int mapId = map->id;
        if (map->type) {
            _UpdateList(td::toInt(*map->type), td::TriggerType::MapType, dt);
        }
        _UpdateList(kAllKey, td::TriggerType::MapType, dt);
        _UpdateList(mapId, td::TriggerType::MapId, dt);
    }
    // Tested after the battle lists, so an action that switches the guide triggers off already
    // takes effect in this pass.
    if (!m_enableGuide) {
        return;
    }
    // Only the first copy of each id is live; walk the ids present now.
    std::vector<int> ids;
    for (const auto& [id, list] : _Group(td::TriggerType::TaskGuide)) {
        ids.push_back(id);
    }
    // The ids are walked instead of the map itself, since an action may add or erase keys. An id
    // that has vanished meanwhile is skipped.
    for (int id : ids) {
        TriggerGroup& group = _Group(td::TriggerType::TaskGuide);
        auto found = group.find(id);
        if (found != group.end() && !found->second.empty()) {
            // Holding a shared pointer keeps the trigger alive if its action removes it. The next
            // copy then becomes the front one and has its turn in the next pass.
            const TriggerPtr first = found->second.front();
            first->Update(dt);
        }
    }
}

// ---- events -----------------------------------------------------------------------------------

void TriggerManager::_Deliver(const TriggerList& list, const TriggerEvent& event, bool firstOnly) {
    // CheckSatisfy changes no list, so the lists are walked in place (events come per hit).
    for (const TriggerPtr& trigger : list) {
        // Latches are only set here: a later fact that does not fit leaves an earlier latch
        // standing.
        for (const TriggerBase::ConditionPtr& condition : trigger->GetConditions()) {
            if (condition->GetType() == event.eType && condition->CheckSatisfy(event)) {
                condition->SetSatisfy(true);
            }
        }
        // Stops after the front trigger whether or not the fact fitted it, so waiting copies
        // gather no latches before their turn.
        if (firstOnly) {
            return;
        }
    }
}

// Neither the pause nor the scene type is tested here. A fact sent during a pause still sets its
// latches, and they count when Update runs again.
void TriggerManager::SendEvent(const TriggerEvent& event) {
    if (m_observer) {
        m_observer(event);
    }
    auto deliver = [&](td::TriggerType type, int key, bool firstOnly) {
        const TriggerGroup& group = _Group(type);
        // Uses find, not the index operator, so that a fact without listeners adds no empty list
        // to the group.
        auto found = group.find(key);
        if (found != group.end()) {
            _Deliver(found->second, event, firstOnly);
        }
    };
    if (const MissionInfo* map = GameDataManager::GetInstance()->GetGameMapInfo()) {
        deliver(td::TriggerType::MapId, map->id, false);
        if (map->type) {
            deliver(td::TriggerType::MapType, td::toInt(*map->type), false);
        }
    }
    deliver(td::TriggerType::MapType, kAllKey, false);
    if (m_enableGuide) {
        for (const auto& [id, list] : _Group(td::TriggerType::TaskGuide)) {
            _Deliver(list, event, true);
        }
    }
}
