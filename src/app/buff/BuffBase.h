// One buff on an actor: made from a buff record, held by the buff manager under the actor's
// tag and its type until it ends or is marked for removal.
#pragma once

#include "app/info/InfoTypes.h"
#include "app/utils/FormulaLinks.h"
#include "app/utils/constants/BattleEnums.h"

#include <functional>
#include <optional>
#include <vector>

class ActorBase;

class BuffBase : public td::BuffEffect {
public:
    BuffBase(ActorBase* actor, const BuffInfo& info, std::function<void()> callBackFunc);
    ~BuffBase() override = default;

    /// Shows the buff's effect on its actor.
    virtual void OnEnter();
    /// Runs after the buff is held; nothing in the base.
    virtual void DidEnter() {}
    /// Releases the effect and runs the exit callback.
    virtual void OnExit();
    /// Counts the buff's time; a buff whose time is over marks itself.
    virtual void Update(float dt);
    /// The buff has just taken effect (readers call it); nothing in the base.
    void OnWork() override {}
    virtual void SetRemove() { m_bRemove = true; }

    /// Element `index` (1-based) of the value list; nothing when the list is shorter.
    std::optional<double> GetValue(int index) const;
    /// Value 1, 0 when the record has none.
    double GetValue() const override { return GetValue(1).value_or(0); }
    void ResetTime(double seconds) { m_fTime = seconds; }
    /// True when the buff ends by itself (its time is not -1).
    bool IsAutoRemove() const { return m_fTime != -1; }

    // What the readers of buffs ask of the classes that answer it (the bound, chance and
    // shield buffs); the base answers as a buff that does none of it.
    /// The bound actor of a meat-shield or taunted buff while it lives, else null.
    virtual ActorBase* GetObject() const { return nullptr; }
    /// A chance buff's roll.
    virtual bool IsTriggered() { return false; }
    /// The buff ids a chance buff adds.
    virtual std::vector<int> GetTriggerBuffId() const { return {}; }
    /// The skill id a chance buff casts, 0 for none.
    virtual int GetTriggerSkillId() const { return 0; }
    /// A shield absorbs what it can of a (negative) change and returns the rest.
    virtual double BlockDamage(double delta, ActorBase* /*attacker*/) { return delta; }

    int GetId() const { return m_iId; }
    td::BuffType GetType() const { return m_eType; }
    int GetTag() const { return m_iTag; }
    bool IsRemove() const { return m_bRemove; }
    ActorBase* GetActor() const { return m_pActor; }

protected:
    ActorBase* m_pActor;  ///< lives while the buff is held: the actor's removal ends its buffs
    int m_iTag;
    int m_iId;
    td::BuffType m_eType;
    std::vector<std::optional<double>> m_vValue;
    int m_iEffectId;
    double m_fTime;
    std::function<void()> m_CallBackFunc;
    double m_fStartTime = 0;
    bool m_bRemove = false;
};
