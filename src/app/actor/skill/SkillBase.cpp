/*
 * The shared course of a skill: a cool-down clock that counts up, a cast that restarts it and
 * plays an animation, and the blows, shots and buffs that follow from the record. Frames advance
 * the clock, the trigger test reads it, and the cast sets it back to zero. Effects created through
 * the skill carry a reference to it. The owner is looked up anew in nearly every step, since it
 * can be gone while a cast or an effect is still under way.
 */
#include "app/actor/skill/SkillBase.h"

#include "app/GameDataManager.h"
#include "app/actor/Actor.h"
#include "app/actor/ActorBase.h"
#include "app/actor/ActorManager.h"
#include "app/actor/skill/ActorMoveTo.h"
#include "app/buff/BuffManager.h"
#include "app/effect/EffectBase.h"
#include "app/effect/EffectManager.h"
#include "app/utils/FormulaLinks.h"
#include "app/utils/FunctionUtils.h"
#include "app/utils/TextUtils.h"
#include "app/utils/constants/GameConstants.h"
#include "engine/action/Actions.h"
#include "native/CGameTileMap.h"

#include <algorithm>
#include <cmath>

// A new skill starts with its clock at the full cool-down, so it need not wait unless the owner's
// cool-down is lengthened. Members are initialised in the order the class declares them, so
// m_pData, which moves the record away, must stay declared after those that read from it.
SkillBase::SkillBase(ActorBase* owner, int id, SkillInfo record)
    : m_Id(id),
      m_eType(record.type),
      m_fCD(record.cd.value_or(0)),
      m_fStartTime(record.cd.value_or(0)),
      m_iActorTag(owner ? owner->getTag() : 0),
      m_iSkillRatio(record.damage_ratio.value_or(100)),
      m_iSkillFixed(record.basic_damage.value_or(0)),
      m_iDamageRangeW(record.range_long.value_or(0)),
      m_iDamageRangeH(record.range_high.value_or(0)),
      m_atkEffect(record.atk_effect.value_or(0)),
      m_trackEffect(record.track_effect.value_or(0)),
      m_hurtEffect(record.hurt_effect.value_or(0)),
      m_pData(std::move(record)) {
    if (owner) {
        m_pActor = std::static_pointer_cast<ActorBase>(owner->getPtr());
    }
    double distance = m_pData.atk_distance.value_or(0);
    // A distance of -1 stands for the owner's view range. The square is stored for range tests
    // without a root: 300 becomes 90000.
    if (distance == -1) {
        distance = owner ? owner->GetDataView() : 0;
    }
    m_iAttackRange = distance;
    m_iAtkRangeSQ = distance * distance;
}

void SkillBase::OnExit() {
    // m_iActorTag is left as it is, and HitBack() finds the owner through that tag.
    m_pActor.reset();
    m_vTargets.clear();
}

void SkillBase::Update(float dt) {
    if (m_fStartTime < GetCD()) {
        m_fStartTime += dt;
    }
    if (m_iCheckTime < CHECK_TIME_GAP) {
        m_iCheckTime += dt;
    }
}

bool SkillBase::Execute(std::function<void()> endCallback) {
    m_fStartTime = 0;
    std::vector<std::string> names = GetAnimationNames();
    std::string name;
    if (!names.empty()) {
        // The upper bound is the last index: three names draw from 0 to 2.
        name = names[RandomInt(0, int(names.size()) - 1)];
    }
    ShowSkillName();
    PlayCastAnimation(name, std::move(endCallback));
    return true;
}

void SkillBase::PlayCastAnimation(const std::string& name, std::function<void()> endCallback) {
    auto self = shared_from_this();
    // The callback holds the skill strongly, so it outlives the animation. ExecuteOver() runs
    // before the caller's callback; the other way round, "stand" would replace an animation
    // started by the caller.
    auto over = [self, endCallback = std::move(endCallback)] {
        self->ExecuteOver();
        if (endCallback) {
            endCallback();
        }
    };
    engine::Ptr<ActorBase> owner = GetActor();
    if (!owner || name.empty() || !owner->GetSkeleton()) {
        over();
        return;
    }
    // The completion may come back at once (no such animation): nothing follows this call.
    owner->PlayAnimation(name, false, std::move(over));
}

void SkillBase::ShowSkillName() {
    const std::string& word = m_pData.word;
    // The word only switches the display on, with "0" counting as off; what is shown is the
    // skill's name.
    if (word.empty() || word == "0") {
        return;
    }
    engine::Ptr<ActorBase> owner = GetActor();
    const auto& show = td::GetFormulaLinks().showBattleWord;
    if (owner && show) {
        show(m_pData.name, *owner);
    }
}

void SkillBase::ExecuteOver() {
    engine::Ptr<ActorBase> owner = GetActor();
    // A dead, trapped or hexed owner keeps the animation it has instead of being put back to
    // standing.
    if (owner && !owner->IsDead() && !owner->IsTrapped() && !owner->IsHex()) {
        owner->PlayAnimation("stand", true);
    }
}

Actor* SkillBase::GetUnit() const {
    return dynamic_cast<Actor*>(GetActor().get());
}

double SkillBase::GetCD() const {
    engine::Ptr<ActorBase> owner = GetActor();
    if (!owner) {
        return m_fCD;
    }
    // The variation is a percentage: a cool-down of 10 with -30 gives 7, and anything below -100
    // is held at 0 instead of turning negative.
    return m_fCD * std::max(0.0, 1 + owner->GetSkillCDVary() / 100);
}

double SkillBase::GetCDTime() const {
    // Capped, because the clock can overshoot by part of a frame or the cool-down can shrink after
    // it was reached.
    return std::min(m_fStartTime, GetCD());
}

bool SkillBase::IsTriggered() {
    if (m_iCheckTime < CHECK_TIME_GAP) {
        return false;
    }
    return IsCDOver();
}

void SkillBase::Hit() {
    engine::Ptr<ActorBase> owner = GetActor();
    if (!owner) {
        return;
    }
    ActorBase* target = owner->GetEnemy();
    td::ActorParams params = td::CreateActorParams(*owner);
    // DidHit(), with its mark and debuffs, follows only when HurtEnemy() reports true.
    if (td::HurtEnemy(&params, target, m_iSkillRatio, m_iSkillFixed, IsMustHit())) {
        DidHit(target);
    }
}

void SkillBase::Shoot() {
    engine::Ptr<ActorBase> owner = GetActor();
    if (!owner) {
        return;
    }
    ActorBase* target = owner->GetEnemy();
    engine::Vec2 launch = GetShootPos();
    if (m_atkEffect != 0) {
        if (auto flash = EffectManager::GetInstance()->CreateEffect(m_atkEffect, owner.get())) {
            flash->AddToActor(owner.get());
        }
    }
    native::CGameTileMap* map = GameDataManager::GetInstance()->GetGameMap();
    if (m_trackEffect != 0 && map) {
        // The flash above is mere show on the owner, while the shot is created with this skill
        // attached, so that its effect can refer back to it.
        if (auto shot = CreateSkillEffect(m_trackEffect, target, launch)) {
            shot->AddToMap(map);
        }
    }
}

void SkillBase::DidHit(ActorBase* target, EffectBase*) {
    if (!target) {
        return;
    }
    td::ActorType type = target->GetType();
    if (m_hurtEffect != 0 && (type == td::ActorType::Hero || type == td::ActorType::Soldier ||
                              type == td::ActorType::Monster)) {
        // The mark shows on the hit actor and deals nothing: it has no owner.
        if (auto mark = EffectManager::GetInstance()->CreateEffect(m_hurtEffect)) {
            mark->AddToActor(target);
        }
    }
    // Unlike the mark, buffs need a living target, but they are not limited to the three unit
    // types above.
    if (!target->IsDead() && target->IsCanBuffed() && !m_pData.buff_id.empty()) {
        AddBuffs(target, m_pData.buff_id.front());
    }
}

void SkillBase::DidCollide(const std::vector<ActorBase*>&, EffectBase*) {}

void SkillBase::HitBack(ActorBase* actor, double distance) {
    ActorBase* owner = ActorManager::GetInstance()->FindActorByTag(m_iActorTag);
    native::CGameTileMap* map = GameDataManager::GetInstance()->GetGameMap();
    if (!owner || !actor || !map) {
        return;
    }
    engine::Vec2 from = actor->getPosition();
    engine::Vec2 away = from - owner->getPosition();
    double length = std::hypot(away.x, away.y);
    engine::Vec2 direction;
    if (length > 0) {
        // Scaled to length 1: an owner at (100, 100) and a unit at (130, 140) are (30, 40) apart,
        // 50 in length, which gives (0.6, 0.8).
        direction = away * float(1 / length);
    } else {
        // Standing on the target: push the way the owner faces (a tower faces right).
        auto* unit = dynamic_cast<Actor*>(owner);
        direction = {unit && unit->GetDirType() == td::DirType::Left ? -1.f : 1.f, 0.f};
    }
    double push = std::max(0.0, distance);
    engine::Vec2 to = from;
    // Shortens the push until the straight way is walkable. With a step of 10, a push of 25 would
    // be tried at 25, 15 and 5; if all fail, the unit stays where it is.
    while (push > 0) {
        to = from + direction * float(push);
        if (map->IsLineWalkable(from, to)) {
            break;
        }
        push = std::max(0.0, push - kHitBackStep);
        to = from;
    }
    // An earlier push is stopped before the flag is set, as two moves would fight over the
    // position. The flag is then cleared by the last step of the new sequence.
    actor->stopActionByTag(td::HitBackActionTag);
    actor->SetBeingHitback(true);
    auto move = engine::Sequence::create(
        ActorMoveTo::create(float(push / kHitBackSpeed), to),
        engine::CallFuncN::create([](engine::Node* node) {
            if (auto* pushed = dynamic_cast<ActorBase*>(node)) {
                pushed->SetBeingHitback(false);
            }
        }));
    move->setTag(td::HitBackActionTag);
    actor->runAction(move);
}

ActorBase* SkillBase::GetOwnerEnemy() const {
    engine::Ptr<ActorBase> owner = GetActor();
    return owner ? owner->GetEnemy() : nullptr;
}

bool SkillBase::Decline(const std::function<void()>& endCallback) {
    if (endCallback) {
        endCallback();
    }
    // False tells the caller that no cast took place; the cool-down clock is not touched here.
    return false;
}

engine::Vec2 SkillBase::GetSkillPos() const {
    GameDataManager* battle = GameDataManager::GetInstance();
    // On these maps the skill aims at the owner's current enemy, with (-1, -1) meaning there is
    // none; on others it takes the target point held by the battle data.
    if (battle->IsMapTypeOneOf({td::MapType::PVP, td::MapType::PVPGuild, td::MapType::Rob})) {
        ActorBase* enemy = GetOwnerEnemy();
        return enemy ? enemy->getPosition() : engine::Vec2(-1, -1);
    }
    return battle->GetSkillTarget();
}

// ---- helpers ------------------------------------------------------------------------------------

engine::Vec2 SkillBase::GetShootPos() const {
    engine::Ptr<ActorBase> owner = GetActor();
    if (!owner) {
        return {};
    }
    // The bone's position is used as an offset from the owner's own position.
    return owner->getPosition() + owner->FindBonePos("bone_shoot");
}

engine::Ptr<EffectBase> SkillBase::CreateSkillEffect(int id, ActorBase* target,
                                                     const engine::Vec2& position) {
    engine::Ptr<ActorBase> owner = GetActor();
    engine::Ptr<EffectBase> effect =
        EffectManager::GetInstance()->CreateEffect(id, owner.get(), target, position);
    if (effect) {
        // Needs the skill to be held by a shared pointer, so this must not be called from a
        // constructor.
        effect->SetSkill(shared_from_this());
    }
    return effect;
}

const ActorList& SkillBase::GetOpposingActors() const {
    ActorManager* registry = ActorManager::GetInstance();
    engine::Ptr<ActorBase> owner = GetActor();
    // Sides are relative to the owner; without an owner the enemy list is returned. The result is
    // a reference to the registry's own list, so a caller that acts later should keep tags, as
    // PoisonRain does.
    if (owner && owner->GetGroupType() != td::GroupType::Self) {
        return registry->GetSelfVec();
    }
    return registry->GetEnemyVec();
}

int SkillBase::RandomInt(int lo, int hi) {
    return GameDataManager::GetInstance()->GetRandom().nextInt(lo, hi);
}

void SkillBase::AddBuffs(ActorBase* actor, const td::IdList& ids) {
    if (!actor) {
        return;
    }
    for (const std::optional<int>& id : ids) {
        // Empty and zero ids are skipped, so a list may have gaps.
        if (id && *id != 0) {
            BuffManager::GetInstance()->AddBuff(actor, *id);
        }
    }
}

std::vector<std::string> SkillBase::GetAnimationNames(const char* separator) const {
    std::vector<std::string> names = td::SplitText(m_pData.skill_name, separator);
    // Empty pieces are dropped so that a random pick cannot land on one; positions therefore may
    // differ from those in the raw text.
    std::erase(names, std::string());
    return names;
}

void SkillBase::SetTargets(const std::vector<ActorBase*>& targets) {
    m_vTargets.clear();
    for (ActorBase* target : targets) {
        if (target) {
            // Kept weakly: remembering a target does not keep it alive.
            m_vTargets.push_back(std::static_pointer_cast<ActorBase>(target->getPtr()));
        }
    }
}

std::vector<ActorBase*> SkillBase::GetTargets() const {
    std::vector<ActorBase*> live;
    for (const std::weak_ptr<ActorBase>& target : m_vTargets) {
        // Targets destroyed since SetTargets() are left out, but dead ones that still exist are
        // returned. The raw pointers do not hold the units, so they are for immediate use.
        if (auto actor = target.lock()) {
            live.push_back(actor.get());
        }
    }
    return live;
}
