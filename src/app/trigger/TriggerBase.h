// The base of every trigger action: the entry's id, load type, loop flag and logic, its
// conditions and the fired mark. The manager's update pass calls Update, which fires Active once
// the conditions hold; action classes override Active only, call the base Active first, and
// read their own fields from their entry in the constructor.
#pragma once

#include "app/trigger/TriggerInfo.h"
#include "app/trigger/condition/ConditionBase.h"

#include <functional>
#include <memory>
#include <vector>

class TriggerBase : public std::enable_shared_from_this<TriggerBase> {
public:
    using ConditionPtr = std::shared_ptr<ConditionBase>;

    TriggerBase(int id, td::TriggerType type, bool loop,
                std::optional<td::ConditionLogicType> conditionType);
    virtual ~TriggerBase() = default;

    /// Fires when the conditions hold and the trigger has not fired; a looping trigger then
    /// clears every latch and the fired mark. `dt` is not used.
    void Update(float dt);
    /// Sets the fired mark; the action classes perform their work after it.
    virtual void Active();
    void SetActive(bool active) { m_bActive = active; }
    bool IsActive() const { return m_bActive; }

    void AddCondition(ConditionPtr condition) { m_vConditions.push_back(std::move(condition)); }
    /// Removes every occurrence of the condition.
    void RemoveCondition(const ConditionBase* condition);
    void ClearAllCondition() { m_vConditions.clear(); }
    const std::vector<ConditionPtr>& GetConditions() const { return m_vConditions; }

    int GetID() const { return m_iID; }
    td::TriggerType GetType() const { return m_eType; }
    bool GetLoop() const { return m_bLoop; }
    td::ConditionLogicType GetConditionType() const { return m_conditionType; }
    /// Never set by the game.
    bool IsRemove() const { return m_bRemove; }

protected:
    /// Whether the conditions hold by the trigger's logic.
    bool _IsSatisfied() const;

    int m_iID;
    td::TriggerType m_eType;
    bool m_bLoop;
    td::ConditionLogicType m_conditionType;
    bool m_bRemove = false;
    std::vector<ConditionPtr> m_vConditions;
    bool m_bActive = false;
};

/// Runs `step` after `delay` seconds on the global scheduler: it follows the time scale, the
/// scene's pause does not stop it and nothing cancels it. 0 runs it at the next tick.
void TriggerDelay(float delay, std::function<void()> step);
