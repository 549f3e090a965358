/*
 * Keeps a list of gates by actor tag, each with its own timer, and sends the attack effect from a
 * gate whenever its timer is full. A cast starts the animation and opens the gate at once, without
 * waiting for the animation. Fallen gates leave the list through DropFallenDoors, which runs on
 * each update, in the boss's trigger check and when a gate reports its fall.
 */
#include "app/actor/skill/HellDoor.h"

#include "app/GameDataManager.h"
#include "app/actor/ActorManager.h"
#include "app/actor/VampireBoss.h"
#include "app/actor/skill/SkillTableRecord.h"
#include "app/effect/EffectBase.h"
#include "native/CGameTileMap.h"

#include <algorithm>

void HellDoor::Update(float dt) {
    SkillBase::Update(dt);
    DropFallenDoors();
    // Tags are gathered first because a gate's fall erases from m_vDoors, which would break the
    // loop over it.
    std::vector<int> sending;
    for (TrackedDoor& tracked : m_vDoors) {
        tracked.interval += dt;
        if (tracked.interval >= CallTimeGap) {
            // The excess is dropped: a step of 0.4 s from 4.8 s gives 5.2 s, one sending, and then
            // a full 5 s again.
            tracked.interval = 0;
            sending.push_back(tracked.tag);
        }
    }
    // What a sending sets off may bring a gate down: each is looked up again.
    for (int tag : sending) {
        ActorBase* door = ActorManager::GetInstance()->FindActorByTag(tag);
        if (door && !door->IsDead()) {
            CallMonster(*door);
        }
    }
}

bool HellDoor::Execute(std::function<void()> endCallback) {
    m_fStartTime = 0;
    PlayCastAnimation(TableRecordOf(*this).skill_name, std::move(endCallback));
    CallDoor();
    return true;
}

bool HellDoor::IsTriggered() {
    if (!SkillBase::IsTriggered()) {
        return false;
    }
    engine::Ptr<ActorBase> owner = GetActor();
    if (!owner || owner->GetType() != td::ActorType::Monster) {
        return true;
    }
    auto* boss = dynamic_cast<VampireBoss*>(owner.get());
    DropFallenDoors();
    // A monster that is not a VampireBoss fails the cast above and opens no gate.
    return boss && boss->GetBossState() == VampireBoss::BossState::Normal1 && m_vDoors.empty();
}

void HellDoor::CallDoor() {
    engine::Ptr<ActorBase> owner = GetActor();
    native::CGameTileMap* map = GameDataManager::GetInstance()->GetGameMap();
    if (!owner || !map) {
        return;
    }
    std::shared_ptr<ActorBase> door = ActorManager::GetInstance()->CreateActor(
        td::ActorType::Door, std::nullopt, owner->GetRealGroupType() == td::GroupType::Enemy);
    auto* gate = dynamic_cast<Door*>(door.get());
    if (!gate) {
        return;
    }
    gate->SetBelongSkill(std::static_pointer_cast<HellDoor>(shared_from_this()));
    engine::Vec2 point = owner->GetType() == td::ActorType::Monster
                             ? owner->getPosition() + kBossGateOffset
                             : GetSkillPos();
    gate->setPosition(point);
    // The lower the gate stands, the higher its order: on a map 1000 high, y 300 gives 700 and y
    // 100 gives 900.
    map->addChild(door, int(map->GetPiexlSize().height - point.y), door->getTag());
    m_vDoors.push_back({door->getTag(), 0});
}

void HellDoor::CallMonster(ActorBase& door) {
    native::CGameTileMap* map = GameDataManager::GetInstance()->GetGameMap();
    if (!map) {
        return;
    }
    if (engine::Ptr<EffectBase> effect =
            CreateSkillEffect(m_atkEffect, nullptr, door.getPosition())) {
        effect->AddToMap(map);
    }
}

void HellDoor::OnDoorDisapear() {
    DropFallenDoors();
}

std::vector<ActorBase*> HellDoor::GetDoors() const {
    std::vector<ActorBase*> doors;
    for (const TrackedDoor& tracked : m_vDoors) {
        ActorBase* door = ActorManager::GetInstance()->FindActorByTag(tracked.tag);
        // Checked here too, as a gate may have fallen since the list was last cleared out, and
        // this const method cannot drop it.
        if (door && !door->IsDead()) {
            doors.push_back(door);
        }
    }
    return doors;
}

void HellDoor::DropFallenDoors() {
    std::erase_if(m_vDoors, [](const TrackedDoor& tracked) {
        ActorBase* door = ActorManager::GetInstance()->FindActorByTag(tracked.tag);
        return !door || door->IsDead();
    });
}
