/*
 * Checks a trigger's latched conditions on each update and runs its action once they hold. The
 * action marks the trigger as fired through the base Active, and that mark blocks further updates
 * unless the trigger loops. Delayed steps of an action go to the engine's scheduler, apart from
 * this pass.
 */
#include "app/trigger/TriggerBase.h"

#include "engine/core/Director.h"
#include "engine/core/Scheduler.h"

#include <algorithm>

TriggerBase::TriggerBase(int id, td::TriggerType type, bool loop,
                         std::optional<td::ConditionLogicType> conditionType)
    : m_iID(id),
      m_eType(type),
      m_bLoop(loop),
      m_conditionType(conditionType.value_or(td::ConditionLogicType::type_and)) {}

// With no conditions, and-logic holds at once, so the trigger fires on its first update, while
// or-logic does not hold.
bool TriggerBase::_IsSatisfied() const {
    auto latched = [](const ConditionPtr& condition) { return condition->IsSatisfy(); };
    switch (m_conditionType) {
        case td::ConditionLogicType::type_and:
            return std::all_of(m_vConditions.begin(), m_vConditions.end(), latched);
        case td::ConditionLogicType::type_or:
            return std::any_of(m_vConditions.begin(), m_vConditions.end(), latched);
    }
    return false;  // any other logic never holds
}

void TriggerBase::Update(float) {
    if (m_bActive || !_IsSatisfied()) {
        return;
    }
    // The action may drop this trigger from the manager; the pass holds it until it returns.
    std::shared_ptr<TriggerBase> self = weak_from_this().lock();
    Active();
    if (m_bLoop) {
        // A condition latched again while the action ran is cleared here too, so the next round
        // needs fresh latches.
        for (const ConditionPtr& condition : m_vConditions) {
            condition->SetSatisfy(false);
        }
        m_bActive = false;
    }
}

void TriggerBase::Active() {
    m_bActive = true;
}

void TriggerBase::RemoveCondition(const ConditionBase* condition) {
    std::erase_if(m_vConditions, [condition](const ConditionPtr& c) { return c.get() == condition; });
}

void TriggerDelay(float delay, std::function<void()> step) {
    engine::Director::getInstance()->getScheduler()->scheduleOnce(
        std::move(step), delay > 0 ? delay : engine::Scheduler::kNextFrame);
}
