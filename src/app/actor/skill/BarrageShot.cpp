/*
 * Fires a volley in three stages. The trigger test collects the targets and succeeds only with a
 * full set; Shoot takes that set over and schedules one shot per target on the map; _Fire builds
 * the projectile when its time comes. Targets pass between the stages as weak pointers or tags, so
 * each stage tests them again.
 */
#include "app/actor/skill/BarrageShot.h"

#include "app/GameDataManager.h"
#include "app/actor/Actor.h"
#include "app/actor/skill/SkillSteps.h"
#include "app/effect/EffectBase.h"
#include "app/effect/attribute/MoveAttribute.h"
#include "app/utils/PackedCell.h"
#include "native/CGameTileMap.h"

#include <cmath>
#include <numbers>

namespace {

/// The Move attribute of a volley projectile that takes the fan point.
constexpr int kFanMoveTag = 1;

}  // namespace

BarrageShot::BarrageShot(ActorBase* owner, int id, SkillInfo record)
    : SkillBase(owner, id, std::move(record)) {
    td::IdList count = td::ParseIdListStr(m_pData.custom_data);
    // Exactly one piece is accepted: "3" gives a volley of three, while "0" or "3#2" leaves the
    // count empty.
    if (count.size() == 1 && count[0] && *count[0] >= 1) {
        m_iCount = *count[0];
    }
}

bool BarrageShot::IsTriggered() {
    // Cleared before any test, so a failed one leaves no earlier targets behind for Shoot.
    SetTargets({});
    if (!SkillBase::IsTriggered()) {
        return false;
    }
    Actor* unit = GetUnit();
    if (!unit || !m_iCount) {
        ResetCheckTime();
        return false;
    }
    double view = unit->GetViewRange();
    std::vector<ActorBase*> found;
    // Enemies are taken in the order of the container, not by distance. With a count of 3, two in
    // view are not enough and the third ends the search. The range is passed squared.
    for (const auto& [tag, actor] : GetOpposingActors()) {
        if (actor->IsCanAttacked() &&
            skillsteps::IsWithin(*actor, unit->getPosition(), view * view)) {
            found.push_back(actor.get());
            if (int(found.size()) == *m_iCount) {
                SetTargets(found);
                return true;
            }
        }
    }
    ResetCheckTime();
    return false;
}

bool BarrageShot::Execute(std::function<void()> endCallback) {
    SkillBase::Execute(std::move(endCallback));
    skillsteps::PlayCastSound(kSound);
    return true;
}

void BarrageShot::Shoot() {
    native::CGameTileMap* map = GameDataManager::GetInstance()->GetGameMap();
    if (!GetActor() || !map) {
        return;
    }
    // Taken once, so every shot of the volley starts from the same point even if the caster moves
    // meanwhile.
    engine::Vec2 start = GetShootPos();
    // By the place each target had in the volley: a target gone meanwhile leaves its slot
    // empty, so the later shots keep their time and their point of the fan.
    std::vector<std::weak_ptr<ActorBase>> targets = std::move(m_vTargets);
    // A moved-from vector has no promised content; the explicit reset ensures that a second call
    // before a new trigger test finds no targets.
    SetTargets({});
    std::weak_ptr<SkillBase> weak = weak_from_this();
    for (int i = 1; i <= int(targets.size()); ++i) {
        std::shared_ptr<ActorBase> target = targets[i - 1].lock();
        if (!skillsteps::IsInBattle(target.get()) || target->IsDead()) {
            continue;
        }
        // The map may run this after the skill is gone, so the shot holds the skill weakly and
        // then does nothing.
        auto fire = [weak, i, tag = target->getTag(), start] {
            if (auto self = weak.lock()) {
                static_cast<BarrageShot&>(*self)._Fire(i, tag, start);
            }
        };
        if (i == 1) {
            fire();
        } else {
            // Shots 1, 2 and 3 leave after 0, 0.2 and 0.4 s.
            map->scheduleOnce(std::move(fire), float(i - 1) * kShotSpacing);
        }
    }
}

void BarrageShot::_Fire(int shot, int targetTag, const engine::Vec2& start) {
    Actor* unit = GetUnit();
    ActorBase* target = ActorManager::GetInstance()->FindActorByTag(targetTag);
    native::CGameTileMap* map = GameDataManager::GetInstance()->GetGameMap();
    if (!unit || !target || target->IsDead() || !map) {
        return;
    }
    engine::Ptr<EffectBase> effect = CreateSkillEffect(m_trackEffect, target, start);
    if (!effect) {
        return;
    }
    // Shot 1 flies at 30 degrees, shot 2 at 45, shot 3 at 60. For shot 1 the offset is about (260,
    // 150) facing right and (-260, 150) facing left.
    double radians = (15.0 + 15.0 * shot) * std::numbers::pi / 180;
    double facing = unit->GetDirType() == td::DirType::Left ? -1 : 1;
    if (auto* move = dynamic_cast<MoveAttribute*>(
            effect->GetAttributeByType(td::AttributeType::Move, kFanMoveTag))) {
        move->m_pos = start + engine::Vec2(float(facing * ShotDis * std::cos(radians)),
                                           float(ShotDis * std::sin(radians)));
    }
    effect->AddToMap(map);
}
