/*
 * Applies the buff's hit point change once at entry and then from a one-second timer that runs
 * beside the base class's own expiry timer.
 */
#include "app/buff/BloodBuff.h"

#include "app/actor/Actor.h"

void BloodBuff::OnEnter() {
    BuffBase::OnEnter();
    ChangeHp();
}

void BloodBuff::Update(float dt) {
    BuffBase::Update(dt);
    // Expiry wins over a tick due in the same frame: with a time of 3 and frames of 0.5, changes
    // come at entry, 1 s and 2 s, and none at 3 s.
    if (IsRemove()) {
        return;
    }
    m_fTimeInterval += dt;
    if (m_fTimeInterval >= 1) {
        ChangeHp();
        m_fTimeInterval = 0;  // what passed beyond the full second is dropped
    }
}

void BloodBuff::ChangeHp() {
    ActorBase* actor = GetActor();
    if (!actor || actor->IsDead()) {
        return;
    }
    double amount = GetValue();
    if (m_eType == td::BuffType::HpVary_P || m_eType == td::BuffType::HpVaryAC_P) {
        Actor* unit = _Unit();
        // With 2000 max HP and a value of -5 this gives -100. A holder that is not a unit has no
        // max HP to take a share of, so it gets 0 and no change.
        amount = unit ? unit->GetMaxHp() * amount / 100 : 0;
    }
    if (amount != 0) {
        actor->ChangeHp(amount, true, nullptr);
    }
}
