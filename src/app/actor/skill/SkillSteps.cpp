/*
 * Building blocks from which casts are assembled. PlayOnce starts an animation and hands it the
 * rest of the cast as a callback; CastFirstAnimation builds the usual ending on top of it. Little
 * state lives here: the flags that UnitWhileActive and TakeDeath clear belong to the calling skill
 * and come in by reference. Only HeldBuffs keeps something, the buffs given through Add until
 * EndAll.
 */
#include "app/actor/skill/SkillSteps.h"

#include "app/GameDataManager.h"
#include "app/actor/Actor.h"
#include "app/actor/skill/SkillBase.h"
#include "app/buff/BuffManager.h"
#include "app/utils/SoundUtil.h"
#include "native/CGameTileMap.h"

namespace skillsteps {

void PlayOnce(SkillBase& skill, const std::string& name, std::function<void()> done) {
    engine::Ptr<ActorBase> owner = skill.GetActor();
    // `done` is called without a test on this path, so it must hold a callable.
    if (!owner || name.empty() || !owner->GetSkeleton()) {
        done();
        return;
    }
    owner->PlayAnimation(name, false, std::move(done));
}

std::string FirstAnimation(const SkillBase& skill) {
    std::vector<std::string> names = skill.GetAnimationNames();
    return names.empty() ? std::string() : names.front();
}

void CastFirstAnimation(SkillBase& skill, std::function<void()> work,
                        std::function<void()> endCallback) {
    std::weak_ptr<SkillBase> weak = skill.weak_from_this();
    PlayOnce(skill, FirstAnimation(skill),
             [weak, work = std::move(work), endCallback = std::move(endCallback)] {
                 // The lock keeps the skill alive through all three steps, even if `work` or the
                 // end callback drops the last other reference. With the skill already gone, the
                 // end callback still runs.
                 auto self = weak.lock();
                 if (self && work) {
                     work();
                 }
                 if (endCallback) {
                     endCallback();
                 }
                 if (self) {
                     self->ExecuteOver();
                 }
             });
}

Actor* UnitWhileActive(const SkillBase& skill, bool& active) {
    // The unit is read before the flag is cleared, so the call that finds it dead still returns
    // it; the next call returns null.
    Actor* unit = active ? skill.GetUnit() : nullptr;
    if (unit && unit->IsDead()) {
        active = false;
    }
    return unit;
}

bool TakeDeath(const SkillBase& skill, bool& armed) {
    engine::Ptr<ActorBase> owner = skill.GetActor();
    if (!armed || !owner || !owner->IsDead()) {
        return false;
    }
    armed = false;
    return true;
}

const ActorManager::ActorMap& OwnSide(const ActorBase* owner) {
    ActorManager* registry = ActorManager::GetInstance();
    if (owner && owner->GetGroupType() != td::GroupType::Self) {
        return registry->GetEnemyVec();
    }
    return registry->GetSelfVec();
}

bool IsWithin(const ActorBase& actor, const engine::Vec2& point, double rangeSQ) {
    // Both sides stay squared, which saves the root, and the edge counts as inside: an offset of
    // (30, 40) gives 2500 and passes for a range of 50.
    engine::Vec2 d = actor.getPosition() - point;
    return double(d.x) * d.x + double(d.y) * d.y <= rangeSQ;
}

bool IsFighter(const ActorBase& actor) {
    td::ActorType type = actor.GetType();
    return type == td::ActorType::Hero || type == td::ActorType::Soldier ||
           type == td::ActorType::Monster;
}

bool IsInBattle(const ActorBase* actor) {
    // The pointer is read for its tag, so it must still be alive. Comparing the result with it
    // rejects a different actor registered under the same tag.
    return actor && ActorManager::GetInstance()->FindActorByTag(actor->getTag()) == actor;
}

void PlayCastSound(std::optional<int> soundId) {
    if (soundId) {
        G_SoundUtil().PlaySound(*soundId, false);
    }
}

void PlaceSpawn(Actor& spawn, const engine::Vec2& point, const Actor& guide) {
    native::CGameTileMap* map = GameDataManager::GetInstance()->GetGameMap();
    spawn.setPosition(point);
    spawn.MoveOccupancy(Actor::TileKeyOf(point));
    spawn.SetPathId(guide.GetPathId(), guide.GetInverted());
    spawn.SetPath(guide.GetPath());
    spawn.SetCurPathCount(guide.GetCurPathCount());
    spawn.SetFinalTargetPos(guide.GetFinalTargetPos());
    spawn.SetDirType(guide.GetDirType());
    if (map) {
        map->addChild(spawn.getPtr(), map->DepthZOrder(point.y), spawn.getTag());
    }
}

void HeldBuffs::Add(ActorBase* actor, const td::IdList& ids, bool ignoreActorType) {
    if (!actor) {
        return;
    }
    for (const std::optional<int>& id : ids) {
        if (!id || *id == 0) {
            continue;
        }
        if (auto buff = BuffManager::GetInstance()->AddBuff(actor, *id, {}, std::nullopt,
                                                            ignoreActorType)) {
            m_vBuffs.push_back(std::move(buff));
        }
    }
}

void HeldBuffs::EndAll() {
    // The list is moved out first, so a SetRemove that led back into this object would not change
    // the list being walked. A second EndAll finds nothing to do.
    auto buffs = std::move(m_vBuffs);
    m_vBuffs.clear();
    for (const auto& buff : buffs) {
        buff->SetRemove();
    }
}

}  // namespace skillsteps
