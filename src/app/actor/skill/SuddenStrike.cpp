/*
 * Picks an enemy, runs the caster beside it and hits it once. IsTriggered stores the target's tag,
 * not a pointer; Execute and _Strike look it up again, so a target that has left the registry
 * comes back as null. The end of the rush calls _Arrive, and the end of the strike animation calls
 * _Strike, each through a weak reference to the skill. Afterimage, rush buffs and target tag are
 * shared by these stages, and OnExit clears what an unfinished cast leaves.
 */
#include "app/actor/skill/SuddenStrike.h"

#include "app/GameDataManager.h"
#include "app/actor/Actor.h"
#include "app/actor/skill/ActorMoveTo.h"
#include "app/effect/EffectBase.h"
#include "app/effect/EffectManager.h"
#include "engine/action/Actions.h"
#include "engine/action/Ease.h"
#include "native/CGameTileMap.h"

#include <cmath>
#include <numbers>

namespace {

constexpr int kAfterimageOf1012 = 1001;
constexpr int kAfterimage = 1031;

bool isBackRow(const ActorBase& actor) {
    td::CareerType career = actor.GetCareerType();
    return career == td::CareerType::Archer || career == td::CareerType::Caster;
}

}  // namespace

SuddenStrike::SuddenStrike(ActorBase* owner, int id, SkillInfo record)
    : SkillBase(owner, id, std::move(record)),
      m_iAfterimageEffect(id == 1012 ? kAfterimageOf1012 : kAfterimage) {}

ActorBase* SuddenStrike::GetTarget() const {
    return m_iTargetTag ? ActorManager::GetInstance()->FindActorByTag(*m_iTargetTag) : nullptr;
}

bool SuddenStrike::IsTriggered() {
    if (!SkillBase::IsTriggered()) {
        return false;
    }
    Actor* unit = GetUnit();
    ActorBase* enemy = unit ? unit->GetEnemy() : nullptr;
    // Without a current enemy the skill does not trigger, even if a suitable target stands near. A
    // current enemy of the right career is taken with no range or line test here. Otherwise
    // another target is searched for, except while the unit is taunted, which keeps it on its
    // enemy.
    if (enemy) {
        if (isBackRow(*enemy)) {
            m_iTargetTag = enemy->getTag();
            return true;
        }
        if (!unit->IsTaunted()) {
            if (ActorBase* found = FindTarget()) {
                m_iTargetTag = found->getTag();
                return true;
            }
        }
    }
    ResetCheckTime();
    return false;
}

ActorBase* SuddenStrike::FindTarget() {
    engine::Ptr<ActorBase> owner = GetActor();
    native::CGameTileMap* map = GameDataManager::GetInstance()->GetGameMap();
    if (!owner || !map) {
        return nullptr;
    }
    engine::Vec2 from = owner->getPosition();
    std::vector<ActorBase*> candidates;
    for (const auto& [tag, actor] : GetOpposingActors()) {
        // The conditions run left to right, so the line test on the map is made only for actors
        // that passed all the others.
        if (actor.get() != owner.get() && isBackRow(*actor) && actor->IsCanAttacked() &&
            skillsteps::IsWithin(*actor, from, m_iAtkRangeSQ) &&
            map->IsLineWalkable(from, actor->getPosition())) {
            candidates.push_back(actor.get());
        }
    }
    if (candidates.empty()) {
        return nullptr;
    }
    // The empty check above is needed for this draw: with no candidates the bounds would be 0 and
    // -1.
    return candidates[RandomInt(0, int(candidates.size()) - 1)];
}

bool SuddenStrike::_HasPath(const engine::Vec2& from, const engine::Vec2& to) {
    native::CGameTileMap* map = GameDataManager::GetInstance()->GetGameMap();
    if (!map || !map->IsWalkable(map->GetTilePosFromPixelPos(to))) {
        return false;  // the search could not end on a closed tile either
    }
    if (map->IsLineWalkable(from, to)) {
        return true;  // a straight walk is a path
    }
    // One budget covers the points of both sides, and failed searches use it up too. Once it is
    // spent, a point that needs a detour is refused.
    if (m_iPathSearches >= kPathSearchesPerCast) {
        return false;
    }
    ++m_iPathSearches;
    return !map->FindPath(from, to).empty();
}

engine::Vec2 SuddenStrike::GetAttackPos(const engine::Vec2& enemyPos, double radius) {
    m_iPathSearches = 0;
    engine::Ptr<ActorBase> owner = GetActor();
    engine::Vec2 from = owner ? owner->getPosition() : enemyPos;
    // Angle 0 lies to the right of the enemy and 180 to its left. A caster coming from the left
    // therefore tries the right side first.
    const double sides[2][2] = {{0, 180}, {180, 0}};
    const double* order = from.x < enemyPos.x ? sides[0] : sides[1];
    engine::Vec2 point = enemyPos;
    for (int side = 0; side < 2; ++side) {
        for (int i = 0; i < kTriesPerSide; ++i) {
            // The offset runs from -59 to 60 degrees, so side 0 covers -59 to 60 and side 180
            // covers 121 to 240. With radius 30, an angle of 60 gives an offset of about (15, 26).
            double degrees = order[side] + RandomInt(1, 120) - 60;
            double radians = degrees * std::numbers::pi / 180;
            point = enemyPos + engine::Vec2(float(radius * std::cos(radians)),
                                            float(radius * std::sin(radians)));
            if (_HasPath(from, point)) {
                return point;
            }
        }
    }
    // No point had an accepted path. The last one is still returned, so the caller always gets a
    // landing point.
    return point;
}

bool SuddenStrike::Execute(std::function<void()> endCallback) {
    ActorBase* target = GetTarget();
    Actor* unit = GetUnit();
    // The target may have changed since the trigger test. Nothing has started yet, so the tag is
    // dropped and the callback goes to Decline.
    if (!unit || !target || !target->IsCanAttacked()) {
        m_iTargetTag.reset();
        return Decline(endCallback);
    }
    m_fStartTime = 0;
    unit->SetEnemy(target);

    // The first name is looped during the rush and the second is played on arrival. If the second
    // is missing, PlayOnce goes straight on to _Strike.
    std::vector<std::string> names = GetAnimationNames(";");
    std::string rush = names.empty() ? std::string() : names[0];
    std::string strike = names.size() > 1 ? names[1] : std::string();
    // A copy of the target's place at this moment: the landing point and the facing on arrival use
    // it even if the target walks on.
    engine::Vec2 facePos = target->getPosition();
    unit->SetDirType(unit->getPositionX() < facePos.x ? td::DirType::Right : td::DirType::Left);
    if (!rush.empty()) {
        unit->PlayAnimation(rush, true);
    }
    m_ownBuffs.Add(unit, m_pData.get_buff_id);

    if (native::CGameTileMap* map = GameDataManager::GetInstance()->GetGameMap()) {
        m_pAfterimage = EffectManager::GetInstance()->CreateEffect(m_iAfterimageEffect, unit);
        if (m_pAfterimage) {
            m_pAfterimage->AddToMap(map);
        }
    }

    engine::Vec2 landing = GetAttackPos(facePos, kLandingRadius);
    engine::Vec2 d = landing - unit->getPosition();
    // The duration follows from the distance: 300 px at 600 px/s takes 0.5 s. The easing varies
    // the speed along the way but keeps this total.
    float seconds = float(std::hypot(d.x, d.y) / kRushSpeed);
    std::weak_ptr<SkillBase> weak = weak_from_this();
    auto arrive = [weak, facePos, strike, endCallback = std::move(endCallback)] {
        if (auto self = weak.lock()) {
            static_cast<SuddenStrike&>(*self)._Arrive(facePos, strike, endCallback);
        }
    };
    unit->runAction(engine::Sequence::create(
        engine::EaseSineInOut::create(ActorMoveTo::create(seconds, landing)),
        engine::CallFunc::create(std::move(arrive))));
    skillsteps::PlayCastSound(kSound);
    ShowSkillName();
    return true;
}

void SuddenStrike::_Arrive(const engine::Vec2& facePos, const std::string& strike,
                           std::function<void()> endCallback) {
    if (m_pAfterimage) {
        m_pAfterimage->SetRemove();
        m_pAfterimage = nullptr;
    }
    Actor* unit = GetUnit();
    if (!unit || unit->IsDead()) {
        // A caster that fell during the rush strikes no more: its death plays on.
        m_ownBuffs.EndAll();
        m_iTargetTag.reset();
        if (endCallback) {
            endCallback();
        }
        return;
    }
    unit->SetDirType(unit->getPositionX() < facePos.x ? td::DirType::Right : td::DirType::Left);
    std::weak_ptr<SkillBase> weak = weak_from_this();
    skillsteps::PlayOnce(*this, strike, [weak, endCallback = std::move(endCallback)] {
        if (auto self = weak.lock()) {
            static_cast<SuddenStrike&>(*self)._Strike(endCallback);
        }
    });
}

void SuddenStrike::_Strike(std::function<void()> endCallback) {
    ActorBase* target = GetTarget();
    // The debuffs are added before the damage call, and whether or not that hit succeeds.
    if (target && !target->IsDead() && !m_pData.buff_id.empty()) {
        AddBuffs(target, m_pData.buff_id.front());
    }
    // The rush buffs are told to end before CreateActorParams reads the owner for the hit.
    m_ownBuffs.EndAll();
    if (engine::Ptr<ActorBase> owner = GetActor()) {
        td::ActorParams params = td::CreateActorParams(*owner);
        if (td::HurtEnemy(&params, target, m_iSkillRatio, m_iSkillFixed, IsMustHit())) {
            DidHit(target);
        }
    }
    m_iTargetTag.reset();
    if (endCallback) {
        endCallback();
    }
    ExecuteOver();
}

// Can run at any stage of a cast. After a finished one the pointer is null and the buff list
// empty, so only the base exit has work left.
void SuddenStrike::OnExit() {
    if (m_pAfterimage) {
        m_pAfterimage->SetRemove();
        m_pAfterimage = nullptr;
    }
    m_ownBuffs.EndAll();
    m_iTargetTag.reset();
    SkillBase::OnExit();
}
