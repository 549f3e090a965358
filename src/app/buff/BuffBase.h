// One buff on an actor: made from a buff record, held by the buff manager under the actor's
// tag and its type until it ends or is marked for removal. The base shows the buff's effect,
// counts its time and runs the exit callback; the classes of the other files add what their
// buff types do.
#pragma once

#include "app/info/InfoTypes.h"
#include "app/utils/FormulaLinks.h"
#include "app/utils/constants/BattleEnums.h"

#include <functional>
#include <memory>
#include <optional>
#include <vector>

class ActorBase;
class Actor;

class BuffBase : public td::BuffEffect, public std::enable_shared_from_this<BuffBase> {
public:
    /// The effect that is shown on the battle map instead of on the actor.
    static constexpr int kMapEffectId = 1048;

    BuffBase(ActorBase* actor, const BuffInfo& info, std::function<void()> callBackFunc);
    ~BuffBase() override = default;
    BuffBase(const BuffBase&) = delete;
    BuffBase& operator=(const BuffBase&) = delete;

    /// Shows the buff's effect (on the map for the map effect, else on the actor).
    virtual void OnEnter();
    /// Runs once the buff is held; nothing in the base.
    virtual void DidEnter() {}
    /// Releases the effect on the actor, then runs the exit callback.
    virtual void OnExit();
    /// Counts the buff's time; a buff whose time is over marks itself.
    virtual void Update(float dt);
    /// The buff has just taken effect (readers call it); nothing in the base.
    void OnWork() override {}
    /// Marks the buff; it leaves at the next update pass. A mark is never undone.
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

    int GetID() const { return m_iId; }
    td::BuffType GetType() const { return m_eType; }
    int GetTag() const { return m_iTag; }
    bool IsRemove() const { return m_bRemove; }
    /// The actor the buff sits on; null once it is gone.
    ActorBase* GetActor() const;
    double GetTime() const { return m_fTime; }
    double GetStartTime() const { return m_fStartTime; }

protected:
    /// The actor as a unit (hit points, numbers), null for other actors or when gone.
    Actor* _Unit() const;
    /// True when no other buff of this buff's type is held on the actor: the last holder of
    /// the flag the type switches (a buff that leaves is no longer held when it exits).
    bool _IsLastOfType() const;

    std::weak_ptr<ActorBase> m_pActor;  ///< not owned: the buff reads the actor as gone
    int m_iTag;
    int m_iId;
    td::BuffType m_eType;
    std::vector<std::optional<double>> m_vValue;
    int m_iEffectId;
    double m_fTime;
    std::function<void()> m_CallBackFunc;
    double m_fStartTime = 0;
    bool m_bRemove = false;
    bool m_bShownOnActor = false;  ///< OnEnter took a reference on the actor's buff effect
};
