// A condition of a trigger: the kind of fact it waits for and its latch. Created plainly it is
// the condition that never latches; the condition kinds derive from it.
#pragma once

#include "app/trigger/TriggerEvent.h"
#include "app/utils/constants/ScriptEnums.h"

class ConditionBase {
public:
    explicit ConditionBase(td::ConditionType eType) : m_eType(eType) {}
    virtual ~ConditionBase() = default;

    /// Whether the condition already holds when its trigger is loaded.
    virtual bool CheckSatisfyOnInit() { return false; }
    /// Whether a fact of the condition's kind fulfils it.
    virtual bool CheckSatisfy(const TriggerEvent& event) {
        (void)event;
        return false;
    }

    void SetSatisfy(bool satisfy) { m_bSatisfy = satisfy; }
    bool IsSatisfy() const { return m_bSatisfy; }
    td::ConditionType GetType() const { return m_eType; }

protected:
    td::ConditionType m_eType;
    bool m_bSatisfy = false;
};
