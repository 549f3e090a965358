/*
 * Raises a corpse of the other side and lets it fight for a limited time. IsTriggered stores the
 * corpse, Execute starts the raising, and the callback given to RaiseCorpse starts the clock once
 * the unit has risen. Update then counts the time and ends the unit by setting its hit points to
 * 0. m_pTarget names the latest raising, while m_bIsInvading tells whether that unit is up and
 * being timed.
 */
#include "app/actor/skill/DarkInvade.h"

#include "app/actor/Actor.h"
#include "app/actor/skill/SkillTableRecord.h"
#include "app/utils/SoundUtil.h"

void DarkInvade::Update(float dt) {
    SkillBase::Update(dt);
    // Handled before the invasion check, because the flag is already off while the new unit is
    // still rising.
    if (m_iRetiringTag) {
        auto* old =
            dynamic_cast<Actor*>(ActorManager::GetInstance()->FindActorByTag(*m_iRetiringTag));
        m_iRetiringTag.reset();
        if (old && !old->IsDead()) {
            old->SetCurHp(0);
        }
    }
    if (!m_bIsInvading) {
        return;
    }
    Actor* invader = GetInvader();
    if (!invader || invader->IsDead()) {
        m_bIsInvading = false;
        m_pTarget.reset();
        m_iTimeInterval = 0;
        return;
    }
    m_iTimeInterval += dt;
    // With frames of 0.5 s the twentieth brings the clock to 10 and ends the unit; the flag and
    // the clock are cleared one update later by the branch above.
    if (m_iTimeInterval >= InvadeTime) {
        invader->SetCurHp(0);  // found dead at the next update
    }
}

bool DarkInvade::Execute(std::function<void()> endCallback) {
    PlayCastAnimation(m_pData.skill_name, std::move(endCallback));
    ShowSkillName();
    engine::Ptr<ActorBase> owner = GetActor();
    auto corpse = std::dynamic_pointer_cast<Actor>(m_pCorpse.lock());
    m_pCorpse.reset();
    // The corpse may have vanished or ceased to be one since the test. The animation has been
    // started by then, but the cool-down is left as it was.
    if (!owner || !corpse || !IsCorpse(corpse.get())) {
        return false;
    }
    m_fStartTime = 0;
    if (m_bIsInvading) {
        if (auto old = m_pTarget.lock()) {
            // The old unit's tag has to be read before m_pTarget is overwritten below, or nothing
            // would lead back to it.
            m_iRetiringTag = old->getTag();
        }
        m_bIsInvading = false;
        m_iTimeInterval = 0;
    }
    m_pTarget = corpse;
    // Held weakly, so a raising still under way does not keep the skill alive.
    std::weak_ptr<SkillBase> weakSelf = shared_from_this();
    RaiseCorpse(*corpse, TableRecordOf(*this).atk_effect.value_or(0), owner->GetGroupType(),
                [weakSelf](Actor& risen) {
                    auto self = std::static_pointer_cast<DarkInvade>(weakSelf.lock());
                    // Still this skill's raising (a later one may have taken its place).
                    if (self && self->m_pTarget.lock().get() == &risen) {
                        self->m_bIsInvading = true;
                        self->m_iTimeInterval = 0;
                    }
                });
    G_SoundUtil().PlaySound(kRaiseSound);
    return true;
}

bool DarkInvade::IsTriggered() {
    if (!SkillBase::IsTriggered()) {
        return false;
    }
    ActorBase* corpse = FindCorpse(GetOpposingActors());
    if (!corpse) {
        ResetCheckTime();
        return false;
    }
    m_pCorpse = std::static_pointer_cast<ActorBase>(corpse->getPtr());
    return true;
}

Actor* DarkInvade::GetInvader() const {
    return m_bIsInvading ? dynamic_cast<Actor*>(m_pTarget.lock().get()) : nullptr;
}
