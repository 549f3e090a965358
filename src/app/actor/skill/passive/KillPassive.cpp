/*
 * Turns a kill into a group of monsters. The constructor reads their id and count from the record,
 * and OnWork creates them one by one and places each near the fallen enemy, which must still be
 * registered because its position is read.
 */
#include "app/actor/skill/passive/KillPassive.h"

#include "app/actor/Actor.h"
#include "app/actor/ActorManager.h"
#include "app/actor/skill/SkillSteps.h"
#include "app/utils/PackedCell.h"

KillPassive::KillPassive(ActorBase* owner, int id, SkillInfo record)
    : SkillBase(owner, id, std::move(record)) {
    td::IdList call = td::ParseIdListStr(m_pData.custom_data);
    if (!call.empty() && call[0]) {
        m_iMonsterId = *call[0];
    }
    if (call.size() > 1 && call[1]) {
        m_iCount = *call[1];
    }
}

void KillPassive::OnWork(int enemyTag) {
    Actor* unit = GetUnit();
    ActorManager* registry = ActorManager::GetInstance();
    ActorBase* killed = registry->FindActorByTag(enemyTag);
    if (!unit || !killed) {
        return;
    }
    bool enemySide = unit->GetGroupType() == td::GroupType::Enemy;
    for (int i = 0; i < m_iCount; ++i) {
        std::shared_ptr<ActorBase> made =
            registry->CreateActor(td::ActorType::Monster, m_iMonsterId, enemySide);
        // The cast of a null actor is null as well, so a monster that could not be made is skipped
        // and the rest still appear.
        auto* spawn = dynamic_cast<Actor*>(made.get());
        if (!spawn) {
            continue;
        }
        spawn->SetEnterEffect(kEnterEffect);
        // One draw per statement: the order of two draws in one call is up to the compiler.
        const int dy = RandomInt(1, kScatter) - kScatter / 2;
        // A draw of 1 gives -9, 10 gives 0 and 20 gives 10.
        const int dx = RandomInt(1, kScatter) - kScatter / 2;
        const engine::Vec2 offset{float(dx), float(dy)};
        skillsteps::PlaceSpawn(*spawn, killed->getPosition() + offset, *unit);
    }
}
