/*
 * Puts a state on the actor at entry and, except for the zombie, takes it back at exit. On/off
 * flags are cleared only when no other buff of the type is left, because one flag serves all of
 * them. The trapped count and the two skill varies need no such test: each instance takes back
 * just what it added. Entry and exit must therefore stay a matched pair.
 */
#include "app/buff/FlagBuffs.h"

#include "app/actor/ActorBase.h"
#include "app/effect/EffectManager.h"
#include "engine/action/Actions.h"

void HurtlessBuff::OnEnter() {
    BuffBase::OnEnter();
    if (ActorBase* actor = GetActor()) {
        actor->SetHurtless(true);
    }
}

void HurtlessBuff::OnExit() {
    BuffBase::OnExit();
    ActorBase* actor = GetActor();
    // The manager takes a buff out of its list before running this exit, so a buff of the type
    // still found is another instance. When an id is added again, the new buff enters first and
    // the old one leaves in the next pass; clearing without the test would switch the new one off.
    if (actor && _IsLastOfType()) {
        actor->SetHurtless(false);
    }
}

void PeaceBuff::OnEnter() {
    BuffBase::OnEnter();
    if (ActorBase* actor = GetActor()) {
        actor->SetIsPeace(true);
    }
}

void PeaceBuff::OnExit() {
    BuffBase::OnExit();
    ActorBase* actor = GetActor();
    if (actor && _IsLastOfType()) {
        actor->SetIsPeace(false);
    }
}

namespace {

void fadeSkeleton(ActorBase& actor, float seconds, uint8_t opacity) {
    native::SkeletonUnit* skeleton = actor.GetSkeleton();
    if (!skeleton) {
        return;
    }
    // A fade still under way would go on changing the opacity against the new one, for instance
    // when the actor is revealed within the 0.2 s of hiding, so only one tagged fade runs at a
    // time.
    skeleton->stopAllActionsByTag(HidingBuff::kFadeTag);
    auto fade = engine::FadeTo::create(seconds, opacity);
    fade->setTag(HidingBuff::kFadeTag);
    skeleton->runAction(fade);
}

}  // namespace

void HidingBuff::OnEnter() {
    BuffBase::OnEnter();
    ActorBase* actor = GetActor();
    if (!actor) {
        return;
    }
    actor->SetIsHiding(true);
    if (_Fades()) {
        fadeSkeleton(*actor, 0.2f, 102);
    }
}

void HidingBuff::OnExit() {
    BuffBase::OnExit();
    ActorBase* actor = GetActor();
    if (!actor || !_IsLastOfType()) {
        return;
    }
    actor->SetIsHiding(false);
    // The last hiding buff brings the figure back, also when an earlier one faded it.
    native::SkeletonUnit* skeleton = actor->GetSkeleton();
    bool faded = skeleton && skeleton->getOpacity() < 255;
    if ((_Fades() || faded) && !actor->IsRemove()) {
        fadeSkeleton(*actor, 1.f, 255);
    }
}

void CharmedBuff::OnEnter() {
    BuffBase::OnEnter();
    if (ActorBase* actor = GetActor()) {
        actor->SetIsCharmed(true);
        // The enemy held so far was chosen for the old side, so it must not survive the change of
        // side.
        actor->SetEnemy(nullptr);
    }
}

void CharmedBuff::OnExit() {
    ActorBase* actor = GetActor();
    if (actor && _IsLastOfType()) {
        actor->SetEnemy(nullptr);
        actor->SetIsCharmed(false);
    }
    BuffBase::OnExit();
}

void HexBuff::OnEnter() {
    BuffBase::OnEnter();
    if (ActorBase* actor = GetActor()) {
        actor->SetIsHex(true);
    }
}

void HexBuff::OnExit() {
    BuffBase::OnExit();
    ActorBase* actor = GetActor();
    if (actor && _IsLastOfType()) {
        actor->SetIsHex(false);
    }
}

void HexBuff::Update(float dt) {
    BuffBase::Update(dt);
    ActorBase* actor = GetActor();
    // The base update may already have marked the buff because its time ran out; only one still
    // running is tested for the death.
    if (!IsRemove() && actor && actor->IsDead()) {
        SetRemove();
    }
}

void TrappedBuff::OnEnter() {
    BuffBase::OnEnter();
    if (ActorBase* actor = GetActor()) {
        actor->SetTrapped(true);
    }
}

void TrappedBuff::OnExit() {
    BuffBase::OnExit();
    if (ActorBase* actor = GetActor()) {
        actor->SetTrapped(false);
    }
}

void SkillCDBuff::OnEnter() {
    BuffBase::OnEnter();
    if (ActorBase* actor = GetActor()) {
        // The amount is added to a running sum, so exit passes the same value negated: with value
        // 20 the entry adds 20 and the exit adds -20, while the share of other buffs stays.
        actor->SetSkillCDVary(GetValue());
    }
}

void SkillCDBuff::OnExit() {
    BuffBase::OnExit();
    if (ActorBase* actor = GetActor()) {
        actor->SetSkillCDVary(-GetValue());
    }
}

void SkillRatioBuff::OnEnter() {
    BuffBase::OnEnter();
    if (ActorBase* actor = GetActor()) {
        actor->SetSkillRatioVary(GetValue());
    }
}

void SkillRatioBuff::OnExit() {
    BuffBase::OnExit();
    if (ActorBase* actor = GetActor()) {
        actor->SetSkillRatioVary(-GetValue());
    }
}

void ZombieBuff::OnEnter() {
    BuffBase::OnEnter();
    ActorBase* actor = GetActor();
    if (!actor) {
        return;
    }
    actor->SetIsZombie(true);
    if (auto effect = EffectManager::GetInstance()->CreateEffect(kZombieEffectId)) {
        effect->AddToActor(actor, -1);  // behind the figure
    }
}
