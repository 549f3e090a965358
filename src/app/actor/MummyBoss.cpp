/*
 * Links two bosses through tags instead of pointers and splits dying into a feigned and a real
 * death. A direct blow runs through ChangeHp on both mummies; OnDead then measures the distance to
 * the companion and picks _FakeDeath or _RealDeath. A feigned death holds the state machine paused
 * and leaves two named timers running, one for the body effect and one for Reborn. Whatever ends
 * that state, be it rebirth, real death or removal, goes through _CancelRebirth, so no timer or
 * effect outlives it.
 */
#include "app/actor/MummyBoss.h"

#include "app/actor/ActorManager.h"
#include "app/actor/BossSupport.h"
#include "app/actor/state/StateManager.h"
#include "app/effect/EffectManager.h"
#include "app/utils/EventUtils.h"
#include "app/utils/FormulaLinks.h"
#include "app/utils/constants/EventNames.h"
#include "engine/platform/Log.h"
#include "native/SkeletonUnit.h"

namespace {

constexpr const char* kRebornTimer = "mummyReborn";
constexpr const char* kDeadEffectTimer = "mummyDeadEffect";
constexpr const char* kHandsEffect = "skill/EFT_shuangziSHOU_01";
constexpr float kComboScale = 1.2f;

}  // namespace

// This boss has no registered tag yet, so the partner can only note that it was chosen and looks
// the tag up later in GetCompanion.
MummyBoss::MummyBoss(const ActorData& record) : Monster(record) {
    for (const auto& [tag, actor] : ActorManager::GetInstance()->GetEnemyVec()) {
        // Only another mummy can pair back; other bosses are passed over.
        auto* mummy = dynamic_cast<MummyBoss*>(actor.get());
        if (mummy && mummy->GetMonsterType() == td::MonsterType::BOSS && MakeCompanions(mummy)) {
            break;
        }
    }
}

bool MummyBoss::MakeCompanions(ActorBase* unit) {
    if (!unit || unit == this || unit == GetCompanion()) {
        return false;
    }
    auto* mummy = dynamic_cast<MummyBoss*>(unit);
    if (!mummy) {
        engine::log::warn("mummy boss: a boss of another kind cannot be its companion");
        return false;
    }
    if (ActorManager::GetInstance()->FindActorByTag(unit->getTag()) == unit) {
        m_companionTag = unit->getTag();
        m_bChosenByCompanion = false;
    } else {
        m_companionTag.reset();  // not tagged yet (it is being built)
        m_bChosenByCompanion = true;
    }
    // Pairing back calls this method again on this boss, where the partner is already the current
    // companion, so that call returns false and the recursion ends.
    mummy->MakeCompanions(this);
    return true;
}

// Looked up by tag on each call, so a companion that left the registry gives null, not a stale
// pointer.
MummyBoss* MummyBoss::GetCompanion() const {
    ActorManager* registry = ActorManager::GetInstance();
    if (m_companionTag) {
        return dynamic_cast<MummyBoss*>(registry->FindActorByTag(*m_companionTag));
    }
    if (!m_bChosenByCompanion) {
        return nullptr;
    }
    // Example: A has tag 7 and is chosen by B during B's construction. Once B is registered as 9,
    // A finds the mummy whose record says 7 and keeps 9 for later calls.
    for (const ActorManager::ActorMap* list : {&registry->GetEnemyVec(), &registry->GetSelfVec()}) {
        for (const auto& [tag, actor] : *list) {
            auto* mummy = dynamic_cast<MummyBoss*>(actor.get());
            if (mummy && mummy != this && mummy->m_companionTag == getTag()) {
                m_companionTag = tag;
                m_bChosenByCompanion = false;
                return mummy;
            }
        }
    }
    return nullptr;
}

// IsDead stays false through a feigned death, so HP is what tells such a body apart.
bool MummyBoss::IsCanAttacked() const {
    return m_iCurHp > 0 && Monster::IsCanAttacked();
}

td::HpChange MummyBoss::ChangeHp(double delta, bool isIndirect, td::Damageable* attacker) {
    td::HpChange change = Monster::ChangeHp(delta, isIndirect, attacker);
    // The companion's share is marked indirect, which stops it from being sent back: a direct -50
    // on one costs each mummy one change, not an endless exchange.
    if (delta <= 0 && !isIndirect) {
        if (MummyBoss* companion = GetCompanion()) {
            // Holds the companion alive until its own change, which may end in its death, has
            // returned.
            auto keep = companion->getPtr();
            companion->ChangeHp(delta, true, nullptr);
        }
    }
    // Overwrites the base result, so a feigned death is not reported as a death.
    change.died = m_bIsRealDead;
    return change;
}

// A companion that is itself feigning death still counts as living. The limit is inclusive: 200 px
// apart is a real death, 201 px a feigned one.
bool MummyBoss::_IsNearCompanion() const {
    MummyBoss* companion = GetCompanion();
    if (!companion || companion->IsDead() || companion->IsRemove() || !companion->IsInScene()) {
        return true;  // nobody to rise with
    }
    return getPosition().distance(companion->getPosition()) <= DIE_DISTANCE;
}

// A second call during a feigned death can still turn it into a real one if the companion has come
// near; otherwise it is ignored and the timers are not restarted.
void MummyBoss::OnDead(ActorBase* /*attacker*/) {
    if (m_bIsRealDead) {
        return;
    }
    if (_IsNearCompanion()) {
        _RealDeath();
    } else if (!m_bIsFakingDead) {
        _FakeDeath();
    }
}

void MummyBoss::_FakeDeath() {
    m_bIsFakingDead = true;
    ChangeState(td::StateType::Idle);
    if (m_pStateManager) {
        m_pStateManager->SetPause(true);
    }
    PlayOnceThen(*this, "dead", [this] {
        // Rebirth or real death may have come while "dead" was playing; the lying loop must not
        // start then.
        if (m_bIsFakingDead) {
            PlayAnimation("dead01", true);
        }
    });
    scheduleOnce(
        [this] {
            if (engine::Ptr<EffectBase> effect =
                    EffectManager::GetInstance()->CreateEffect(kFakeDeathEffect, this, this)) {
                effect->AddToActor(this);
                m_pDeadEffect = effect;
            }
        },
        kFakeDeathEffectDelay, kDeadEffectTimer);
    // Falls due 1 + 10 = 11 s after the fall.
    scheduleOnce([this] { Reborn(); }, kFakeDeathEffectDelay + kRebornDelay, kRebornTimer);
}

// Does nothing unless a death is being feigned. Called early, it also drops the pending timer
// through _CancelRebirth.
void MummyBoss::Reborn() {
    if (m_bIsRealDead || IsRemove() || !m_bIsFakingDead) {
        return;
    }
    if (m_pHpBar) {
        m_pHpBar->setVisible(true);
    }
    SetCurHp(GetMaxHp());
    if (m_pStateManager) {
        m_pStateManager->SetPause(false);
    }
    ChangeState(td::StateType::Idle);
    td::dispatchEvent(td::UPDATE_BOSS_HP, GetHpPercent());
    _CancelRebirth();
    m_bIsFakingDead = false;
    if (const auto& show = td::GetFormulaLinks().showBattleWord) {
        show("Reborn", *this);
    }
}

void MummyBoss::_RealDeath() {
    // Set before anything else, so IsDead already answers true and a repeated OnDead returns while
    // the base death runs.
    m_bIsRealDead = true;
    _CancelRebirth();
    if (m_bIsFakingDead) {
        m_bIsFakingDead = false;
        if (m_pStateManager) {
            m_pStateManager->SetPause(false);  // so that the death state takes the body away
        }
    }
    Monster::OnDead(nullptr);
}

void MummyBoss::_CancelRebirth() {
    unschedule(kDeadEffectTimer);
    unschedule(kRebornTimer);
    // The reference is weak, so an effect that has already ended is simply skipped.
    if (engine::Ptr<EffectBase> effect = m_pDeadEffect.lock()) {
        effect->SetRemove();
    }
    m_pDeadEffect.reset();
}

void MummyBoss::SetRemove(bool remove) {
    if (remove) {
        _CancelRebirth();
    }
    Monster::SetRemove(remove);
}

void MummyBoss::Combo() {
    if (m_bCombined) {
        return;
    }
    // The flag keeps the growth from being applied twice. Multiplying keeps the sign of a mirrored
    // scale: -1 becomes -1.2. A missing hand bone costs only its effect; the boss still grows.
    m_bCombined = true;
    engine::Ptr<native::SkeletonUnit>* slots[] = {&m_comboEffect1, &m_comboEffect2};
    const char* bones[] = {"bone_shou01", "bone_shou02"};
    for (int i = 0; i < 2; ++i) {
        engine::Node* hand = FindBoneNode(bones[i]);
        engine::Ptr<native::SkeletonUnit> effect =
            hand ? native::SkeletonUnit::create(kHandsEffect) : nullptr;
        if (effect) {
            effect->PlayAni("animation", true, false);
            hand->addChild(effect);
        }
        *slots[i] = effect;
    }
    setScaleX(getScaleX() * kComboScale);
    setScaleY(getScaleY() * kComboScale);
}

void MummyBoss::Decompose() {
    if (!m_bCombined) {
        return;
    }
    m_bCombined = false;
    for (engine::Ptr<native::SkeletonUnit>* effect : {&m_comboEffect1, &m_comboEffect2}) {
        if (*effect) {
            (*effect)->removeFromParent();
            *effect = nullptr;
        }
    }
    // Divides by the same factor instead of restoring a stored scale, so a change of facing made
    // meanwhile is kept.
    setScaleX(getScaleX() / kComboScale);
    setScaleY(getScaleY() / kComboScale);
}
