/*
 * Raises monsters or weakened copies of the unit in a ring around the place where it died. The
 * constructor reads what to raise from the record, the update waits for the death, and the work
 * then creates and places each riser. Copies are built from the fallen unit's own data with
 * changed HP, skills and life.
 */
#include "app/actor/skill/passive/DeadCallPassive.h"

#include "app/GameDataManager.h"
#include "app/actor/Actor.h"
#include "app/actor/ActorManager.h"
#include "app/actor/skill/SkillSteps.h"
#include "app/buff/BuffManager.h"
#include "app/effect/EffectBase.h"
#include "app/effect/EffectManager.h"
#include "app/info/SkillInfoManager.h"
#include "app/utils/NumberText.h"
#include "app/utils/PackedCell.h"
#include "app/utils/TextUtils.h"
#include "native/CGameTileMap.h"

#include <cmath>
#include <numbers>

DeadCallPassive::DeadCallPassive(ActorBase* owner, int id, SkillInfo record)
    : SkillBase(owner, id, std::move(record)) {
    // The parts split by ";" are the monster id with its count, the HP share and the life. A part
    // that is missing or not a number leaves the member's default in place.
    std::vector<std::string> parts = td::SplitText(m_pData.custom_data, ";");
    if (!parts.empty()) {
        td::IdList call = td::ParseIdListStr(parts[0]);
        if (!call.empty() && call[0]) {
            m_iMonsterId = *call[0];
        }
        if (call.size() > 1 && call[1]) {
            m_iCount = *call[1];
        }
    }
    if (parts.size() > 1) {
        m_fHpShare = td::ParseNumber(parts[1]).value_or(m_fHpShare);
    }
    if (parts.size() > 2) {
        m_fLife = td::ParseNumber(parts[2]).value_or(m_fLife);
    }
}

void DeadCallPassive::Update(float dt) {
    SkillBase::Update(dt);
    // The base update runs first, and the summoning follows only when the death is reported.
    if (skillsteps::TakeDeath(*this, m_bActive)) {
        OnWork();
    }
}

void DeadCallPassive::OnWork() {
    Actor* unit = GetUnit();
    native::CGameTileMap* map = GameDataManager::GetInstance()->GetGameMap();
    if (!unit || !map) {
        return;
    }
    engine::Vec2 spot = unit->getPosition();
    if (m_atkEffect != 0) {
        if (auto mark =
                EffectManager::GetInstance()->CreateEffect(m_atkEffect, nullptr, nullptr, spot)) {
            mark->AddToMap(map);
        }
    }
    // The risers join the fallen unit's side and share the ring evenly, one to a point.
    bool enemySide = unit->GetGroupType() == td::GroupType::Enemy;
    // A random first angle varies the ring from death to death.
    double start = RandomInt(1, 360);
    for (int k = 0; k < m_iCount; ++k) {
        std::shared_ptr<ActorBase> made =
            m_iMonsterId == kDeadBody ? CreateDeadBody()
                                      : ActorManager::GetInstance()->CreateActor(
                                            td::ActorType::Monster, m_iMonsterId, enemySide);
        // The cast also gives null for a null pointer, so a failed creation and an actor of
        // another class are skipped alike.
        auto* spawn = dynamic_cast<Actor*>(made.get());
        if (!spawn) {
            continue;  // no such monster: the others still rise
        }
        spawn->SetEnterEffect(m_atkEffect);
        spawn->SetEnemy(unit->GetEnemy());
        // With 4 risers and a start of 30 the angles are 30, 120, 210 and 300 degrees. A count of
        // 0 never enters the loop, so the division is not reached.
        double radians = (start + 360.0 * k / m_iCount) * std::numbers::pi / 180;
        engine::Vec2 point = spot + engine::Vec2(float(kSpawnRadius * std::cos(radians)),
                                                 float(kSpawnRadius * std::sin(radians)));
        skillsteps::PlaceSpawn(*spawn, point, *unit);
    }
}

std::shared_ptr<ActorBase> DeadCallPassive::CreateDeadBody() {
    Actor* unit = GetUnit();
    if (!unit) {
        return nullptr;
    }
    // A copy of the data, so the changes below stay out of the fallen unit's own record.
    ActorData record = unit->GetData();
    // A maximum of 200 HP and a share of 0.5 give the copy 100.
    record.property[td::Property::HP].value = unit->GetMaxHp() * m_fHpShare;
    std::optional<int> normal;
    for (const std::optional<int>& id : record.skill) {
        if (!id || *id == 0) {
            continue;
        }
        std::optional<SkillInfo> info = SkillInfoManager::GetInstance()->GetInfo(*id);
        // The first skill of the normal type is kept; empty ids, zeros and ids without a table row
        // are passed over.
        if (info && info->type == td::SkillType::Normal) {
            normal = *id;
            break;
        }
    }
    // Without this the copy would keep every skill of the fallen unit. If no normal attack was
    // found, it rises with none.
    record.skill.clear();
    if (normal) {
        record.skill.push_back(normal);
    }
    record.life = m_fLife;
    bool enemySide = unit->GetGroupType() == td::GroupType::Enemy;
    // The copy has the unit's own id and side, but is created as a summoned unit from the changed
    // record.
    std::shared_ptr<ActorBase> copy = ActorManager::GetInstance()->CreateActor(
        td::ActorType::SummonUnit, unit->GetID(), enemySide, &record);
    if (copy) {
        BuffManager::GetInstance()->AddBuff(copy.get(), kZombieBuff);
    }
    return copy;
}
