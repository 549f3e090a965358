/*
 * Turns one enemy into monsters in timed steps. The trigger test keeps only the enemy's tag; the
 * cast looks the unit up again, gives it the buffs, lays the wrap effect and queues a sequence on
 * the battle map. That sequence first kills the unit and later raises the monsters, then reports
 * the end. Each queued step finds its units afresh and copes with those that have gone.
 */
#include "app/actor/skill/BandageTwine.h"

#include "app/GameDataManager.h"
#include "app/actor/Actor.h"
#include "app/actor/ActorManager.h"
#include "app/actor/skill/MonsterSkillSupport.h"
#include "app/effect/EffectManager.h"
#include "app/utils/MapView.h"
#include "app/utils/PackedCell.h"
#include "app/utils/SoundUtil.h"
#include "engine/action/Actions.h"
#include "native/CGameTileMap.h"

#include <cmath>
#include <numbers>

BandageTwine::BandageTwine(ActorBase* owner, int id, SkillInfo record)
    : SkillBase(owner, id, std::move(record)) {
    // Whole numbers only: a piece that is no whole number (or none an int holds) keeps the
    // default.
    td::IdList fields = td::ParseIdListStr(m_pData.custom_data);
    if (!fields.empty() && fields[0]) {
        m_iMonsterID = *fields[0];
    }
    // Read apart from the id, so an unreadable id still lets a good count through: "6010#3" gives
    // three monsters of id 6010. A count of zero or less is stored as it is and makes
    // RaiseMonsters do nothing.
    if (fields.size() > 1 && fields[1]) {
        m_iMonsterNum = *fields[1];
    }
}

bool BandageTwine::IsTriggered() {
    if (!SkillBase::IsTriggered()) {
        return false;
    }
    ActorBase* enemy = GetOwnerEnemy();
    if (!enemy) {
        return false;
    }
    td::ActorType type = enemy->GetType();
    if ((type != td::ActorType::Monster && type != td::ActorType::Soldier) ||
        !enemy->IsCanAttacked() || enemy->IsHurtless()) {
        return false;
    }
    // The tag is kept instead of the pointer, because the enemy may leave the battle between this
    // test and the cast.
    m_iTargetTag = enemy->getTag();
    return true;
}

bool BandageTwine::Execute(std::function<void()> endCallback) {
    Actor* caster = GetUnit();
    ActorBase* target = ActorManager::GetInstance()->FindActorByTag(m_iTargetTag);
    native::CGameTileMap* map = GameDataManager::GetInstance()->GetGameMap();
    if (!caster || !map || !target || !target->IsCanAttacked() || target->IsHurtless()) {
        return Decline(endCallback);
    }
    const SkillInfo record = monsterskill::TableRecord(*this);
    const std::string wrap = monsterskill::NameAt(record.skill_name, "#", 0);
    if (!wrap.empty()) {
        caster->PlayAnimation(wrap, true);
    }
    if (!record.buff_id.empty()) {
        AddBuffs(target, record.buff_id.front());
    }
    // Copied now, since the monsters rise here 2 s later (0.1 + 1.9), when the unit itself is
    // normally dead.
    const engine::Vec2 place = target->getPosition();
    int wrapEffect = record.atk_effect.value_or(0);
    if (wrapEffect != 0) {
        if (auto effect =
                EffectManager::GetInstance()->CreateEffect(wrapEffect, caster, target, place)) {
            effect->AddToMap(map);
        }
    }
    // The queued steps hold this shared pointer, so the skill outlives the sequence even if its
    // caster drops it meanwhile.
    auto self = std::static_pointer_cast<BandageTwine>(shared_from_this());
    const int tag = target->getTag();
    map->runAction(engine::Sequence::create(
        engine::DelayTime::create(0.1f),
        engine::CallFunc::create([self, tag] { self->Strangle(tag); }),
        engine::DelayTime::create(1.9f),
        engine::CallFunc::create([self, place, endCallback = std::move(endCallback)] {
            self->RaiseMonsters(place);
            self->m_fStartTime = 0;
            if (self->GetActor() && endCallback) {
                endCallback();  // only while the caster is there to wait for it
            }
        })));
    G_SoundUtil().PlaySound(kSound);
    return true;
}

void BandageTwine::Strangle(int tag) const {
    auto* target = dynamic_cast<Actor*>(ActorManager::GetInstance()->FindActorByTag(tag));
    if (!target) {
        return;  // left the battle: nothing to kill
    }
    target->setVisible(false);
    // The change is the negated current HP, so a unit with 350 HP gets -350. The result is read
    // back through IsDead, because the call alone does not prove the death.
    target->ChangeHp(-target->GetCurHp(), false, nullptr);
    if (!target->IsDead()) {
        target->setVisible(true);  // its own rules kept it alive (invulnerable, shielded)
    }
}

// Spreads the monsters evenly on a circle around the place and sends each along the caster's
// route. A monster that cannot be created leaves its slot of the circle empty; the others keep
// their angles.
void BandageTwine::RaiseMonsters(const engine::Vec2& place) const {
    native::CGameTileMap* map = GameDataManager::GetInstance()->GetGameMap();
    if (!map || m_iMonsterNum <= 0) {
        return;
    }
    Actor* caster = GetUnit();
    ActorManager* registry = ActorManager::GetInstance();
    for (int i = 0; i < m_iMonsterNum; ++i) {
        auto monster = std::dynamic_pointer_cast<Actor>(
            registry->CreateActor(td::ActorType::Monster, m_iMonsterID, true));
        if (!monster) {
            continue;  // no such monster: logged by the registry
        }
        monster->SetEnterEffect(kRaiseEffect);
        // The first monster stands at -90 degrees, the others follow in equal steps. With three
        // the angles are -90, 30 and 150, so the first offset is (0, -30) and the second about
        // (26, 15).
        double angle = (-90 + i * (360.0 / m_iMonsterNum)) * std::numbers::pi / 180;
        engine::Vec2 point = place + engine::Vec2(float(kRaiseDistance * std::cos(angle)),
                                                  float(kRaiseDistance * std::sin(angle)));
        std::vector<engine::Value> roads;
        for (const std::string& road : monster->GetCanMoveBlocks()) {
            roads.emplace_back(road);
        }
        // The walkable blocks of this very monster go into the check, and the point may come back
        // changed. Position, occupancy, final target and drawing order below must all use this
        // result.
        point = td::GetValidPos(*map, roads, point);
        monster->setPosition(point);
        monster->MoveOccupancy(Actor::TileKeyOf(point));
        // Path, progress along it and final target belong together and are copied from the caster
        // as it is at this moment. With the caster gone there is no route to take over, so the
        // monster's own point becomes its target.
        if (caster) {
            monster->SetPathId(caster->GetPathId(), caster->GetInverted());
            monster->SetPath(caster->GetPath());
            monster->SetCurPathCount(caster->GetCurPathCount());
            monster->SetFinalTargetPos(caster->GetFinalTargetPos());
            monster->SetDirType(caster->GetDirType());
        } else {
            monster->SetFinalTargetPos(point);
        }
        // The order falls as y grows, so units lower on the map are drawn over those behind them:
        // on a map 1000 high, y 200 gives 800 and y 600 gives 400.
        map->addChild(monster, int(map->GetPiexlSize().height - point.y), monster->getTag());
    }
}
