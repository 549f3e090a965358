/*
 * Plays a cast animation and, after a delay, puts one monster on the map near the caster. Execute
 * schedules the work on the owner's node, and DoSummon creates the monster and gives it the
 * caster's enemy and route. PlaceSummoned then sets the position, the tile record and the map
 * node, so the monster is set up before it enters the map.
 */
#include "app/actor/skill/Summon.h"

#include "app/GameDataManager.h"
#include "app/actor/Actor.h"
#include "app/actor/ActorManager.h"
#include "app/utils/PackedCell.h"
#include "app/utils/SoundUtil.h"
#include "native/CGameTileMap.h"

#include <cmath>
#include <numbers>

bool Summon::Execute(std::function<void()> endCallback) {
    engine::Ptr<ActorBase> owner = GetActor();
    if (!owner) {
        return Decline(endCallback);
    }
    owner->PlayAnimation(m_pData.skill_name, false);
    G_SoundUtil().PlaySound(kSummonSound);
    std::weak_ptr<SkillBase> weakSelf = shared_from_this();
    // On the caster's node: when the cast is cut short the summoning still comes; when the
    // caster leaves the map first it does not.
    owner->scheduleOnce(
        [weakSelf, endCallback = std::move(endCallback)] {
            auto self = std::static_pointer_cast<Summon>(weakSelf.lock());
            if (self) {
                self->DoSummon();
            }
            // The end callback runs even when the skill is gone by now. The start time is reset
            // only after it, not when the cast begins.
            if (endCallback) {
                endCallback();
            }
            if (self) {
                self->m_fStartTime = 0;
            }
        },
        kSummonDelay);
    return true;
}

void Summon::DoSummon() {
    auto* caster = GetUnit();
    std::vector<std::optional<double>> numbers = td::ParseNumberFields(m_pData.custom_data);
    // The first custom number names the monster. If it is absent or WholeNumber yields nothing, no
    // monster is made, yet the cast still ends through its callback.
    const std::optional<int> monsterId =
        numbers.empty() ? std::nullopt : td::WholeNumber(numbers.front());
    if (!caster || !monsterId) {
        return;
    }
    auto monster = std::dynamic_pointer_cast<Actor>(ActorManager::GetInstance()->CreateActor(
        td::ActorType::Monster, *monsterId, IsEnemySide()));
    if (!monster) {
        return;  // no such monster: nothing stands, the cast ends as usual
    }
    monster->SetEnterEffect(kEnterEffect);
    monster->SetEnemy(caster->GetEnemy());
    // Whole degrees from 1 to 360 cover the full circle; 90 puts the monster kMonsterDistance away
    // along y alone.
    const double angle = RandomInt(1, 360) * std::numbers::pi / 180;
    const engine::Vec2 point =
        caster->getPosition() + engine::Vec2(float(kMonsterDistance * std::cos(angle)),
                                             float(kMonsterDistance * std::sin(angle)));
    monster->SetPathId(caster->GetPathId(), caster->GetInverted());
    monster->SetPath(caster->GetPath());
    monster->SetCurPathCount(caster->GetCurPathCount());
    monster->SetFinalTargetPos(caster->GetFinalTargetPos());
    monster->SetDirType(caster->GetDirType());
    PlaceSummoned(monster, point);
}

bool Summon::IsEnemySide() const {
    engine::Ptr<ActorBase> owner = GetActor();
    return owner && owner->GetGroupType() == td::GroupType::Enemy;
}

void Summon::PlaceSummoned(const std::shared_ptr<ActorBase>& actor, const engine::Vec2& point) {
    GameDataManager* battle = GameDataManager::GetInstance();
    native::CGameTileMap* map = battle->GetGameMap();
    actor->setPosition(point);
    // A unit records its tile through its own MoveOccupancy; any other actor has its tag entered
    // in the battle's tile record directly.
    if (auto* unit = dynamic_cast<Actor*>(actor.get())) {
        unit->MoveOccupancy(Actor::TileKeyOf(point));
    } else {
        battle->SetActorInTile(std::nullopt, Actor::TileKeyOf(point), actor->getTag());
    }
    if (map) {
        // The order grows as y falls: on a map 640 high, y 100 gives 540 and y 300 gives 340, so
        // the lower actor is drawn in front.
        map->addChild(actor, int(map->GetPiexlSize().height - point.y), actor->getTag());
    }
}
