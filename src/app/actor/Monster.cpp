/*
 * Scales a wave monster's record before storing it and passes the milestones of its life to the
 * level scripting through TriggerManager. The factor is worked out while the record is being
 * stored, so a wave count that rises later does not touch it. A flight is bracketed by _FlyBefore,
 * which pauses the state machine, and _FlyAfter, which frees it, so a subclass with its own flight
 * has to finish in _FlyAfter. A carried item is marked by an icon child, and that child decides
 * whether a death drops anything.
 */
#include "app/actor/Monster.h"

#include "app/GameDataManager.h"
#include "app/actor/UnitSupport.h"
#include "app/actor/state/StateManager.h"
#include "app/config/bomb_config.h"
#include "app/trigger/TriggerManager.h"
#include "app/utils/EventUtils.h"
#include "app/utils/IconUtils.h"
#include "app/utils/constants/EventNames.h"
#include "engine/action/Actions.h"
#include "engine/nodes/Sprite.h"
#include "native/CGameTileMap.h"

#include <algorithm>
#include <cmath>

namespace {

GameDataManager* battle() {
    return GameDataManager::GetInstance();
}

}  // namespace

// During the base constructor a virtual call cannot reach this class, so the scaling has to happen
// here.
Monster::Monster(const ActorData& record) : Actor(td::ActorType::Monster, record) {
    // The base constructor stored the record as it is; this stores it scaled.
    Monster::SetData(record);
}

// With 10 waves per plan, loop 3 and wave 4 give wave 24; at difficulty 1 an endless map then
// yields 1.2 + floor(23 / 5) * 0.1 = 1.6. Ordinary maps ignore the wave: difficulty 5 gives 0.9 +
// 0.5 = 1.4.
double Monster::GetStatFactor() {
    GameDataManager* state = battle();
    const MissionInfo* row = state->GetGameMapInfo();
    // A map row without a difficulty leaves the monsters as the table has them.
    const double difficult = row && row->difficult ? *row->difficult : 1;
    // The running wave: the plan's loops times its waves, plus the wave within the plan.
    const int wave = (state->GetMonsterWave() - 1) * state->GetMaxMonsterCount() +
                     state->GetCurMonsterCount();
    if (state->IsMapTypeOneOf({td::MapType::Endless})) {
        return 1.2 + std::floor((wave - 1) / 5.0) * difficult * 0.1;
    }
    // The mode is held to 1..3 and the wave to at least 1 before the lookup.
    if (state->IsMapTypeOneOf({td::MapType::Bomb})) {
        return config::BombMonsterRatio(std::clamp(state->GetBombData().mode, 1, 3),
                                        std::max(wave, 1));
    }
    return 0.9 + difficult * 0.1;
}

// Expects the unscaled record, since one already scaled would be multiplied again. A property the
// record lacks is skipped, not created.
void Monster::SetData(const ActorData& record) {
    ActorData scaled = record;
    const double factor = GetStatFactor();
    for (td::Property kind : {td::Property::HP, td::Property::Atk, td::Property::Def}) {
        if (auto found = scaled.property.find(kind); found != scaled.property.end()) {
            found->second.value *= factor;
        }
    }
    Actor::SetData(scaled);
}

void Monster::onEnter() {
    Actor::onEnter();
    if (GetMonsterType() == td::MonsterType::BOSS) {
        td::dispatchEvent(td::UPDATE_BOSS_HP, GetHpPercent());
    }
    TriggerManager::GetInstance()->SendEvent(
        TriggerEvent(td::ConditionType::MonsterBirth, {{"monsterId", _MonsterId()}}));
}

void Monster::InitState() {
    StartStates(td::StatesType::Monster, td::StateType::Idle);
}

// The HUD gets a percentage and the scripting a ratio: 45 of 100 HP goes out as 45 and as 0.45. A
// deputy boss does not report to the HUD.
void Monster::SetCurHp(double hp) {
    Actor::SetCurHp(hp);
    if (GetMonsterType() == td::MonsterType::BOSS) {
        td::dispatchEvent(td::UPDATE_BOSS_HP, GetHpPercent());
    }
    TriggerManager::GetInstance()->SendEvent(
        TriggerEvent(td::ConditionType::MonsterHp,
                     {{"monsterId", _MonsterId()}, {"hpRatio", GetHpPercent() / 100}}));
}

double Monster::GetViewRange() const {
    if (battle()->IsMapTypeOneOf({td::MapType::Trial, td::MapType::Bomb})) {
        return 10000;
    }
    return m_pData.view.value_or(0);
}

void Monster::FlyToPos(const engine::Vec2& point, std::function<void()> callback,
                       float duration) {
    _FlyBefore();
    runAction(engine::Sequence::create(
        engine::MoveTo::create(duration, point),
        engine::CallFunc::create([this, callback = std::move(callback)] { _FlyAfter(callback); })));
}

void Monster::_FlyBefore() {
    if (m_pStateManager) {
        m_pStateManager->SetPause(true);
    }
    StopMove();  // a walk left over would pull the monster off its flight line
    // Counted at take-off, so the first flight is reported with time 1.
    ++m_flyTime;
}

// The callback comes last, when the monster is already in Idle with its machine running, so it may
// start something new or mark the monster for removal.
void Monster::_FlyAfter(const std::function<void()>& callback) {
    if (!IsDead()) {
        MoveOccupancy(TileKeyOf(getPosition()));  // the flight moved it past the tile records
    }
    if (m_pStateManager) {
        m_pStateManager->SetPause(false);
    }
    ChangeState(td::StateType::Idle);
    TriggerManager::GetInstance()->SendEvent(TriggerEvent(
        td::ConditionType::MonsterFlyEnd, {{"monsterId", _MonsterId()}, {"time", m_flyTime}}));
    if (callback) {
        callback();
    }
}

void Monster::OnDead(ActorBase* attacker) {
    Actor::OnDead(attacker);
    native::CGameTileMap* map = battle()->GetGameMap();
    if (!getChildByTag(ZiYuan_Tag)) {
        return;
    }
    removeChildByTag(ZiYuan_Tag);
    if (!map) {
        return;
    }
    auto icon = td::CreateItemIcon(m_eCollectionResType, false);
    if (!icon) {
        return;
    }
    icon->setScale(0.6f);
    icon->setAnchorPoint({0.5f, 0});
    icon->setPosition(getPosition());
    // Monsters lower on the map get a higher z: on a map 1000 px high, y 300 gives 700 and y 600
    // gives 400.
    map->addChild(icon, int(map->GetPiexlSize().height - getPositionY()));
    float side = battle()->GetCosmeticRandom().nextInt(0, 1) == 0 ? 100.f : -100.f;
    // Hops 100 px aside in 1 s, rests 1 s, then rises and fades in 0.5 s: gone after 2.5 s.
    icon->runAction(engine::Sequence::create(
        engine::JumpBy::create(1, {side, 0}, 50, 3), engine::DelayTime::create(1),
        engine::Spawn::create(engine::MoveBy::create(0.5f, {0, 100}),
                              engine::FadeOut::create(0.5f)),
        engine::RemoveSelf::create()));
}

// Replaces an earlier icon, so one at most hangs on the monster. If no icon can be made the id is
// still stored, but OnDead then drops nothing.
void Monster::SetCollectionRes(int itemId) {
    m_eCollectionResType = itemId;
    removeChildByTag(ZiYuan_Tag);
    auto icon = td::CreateItemIcon(itemId, false);
    if (!icon) {
        return;
    }
    icon->setScale(0.5f / std::fabs(getScaleX()));  // half size whatever the monster's scale
    icon->setPosition(0, GetContentSize().height * getScaleY() + 80);
    addChild(icon, 0, ZiYuan_Tag);
}

void Monster::ActiveFocus() {
    Actor::ActiveFocus();
    ShowActorDetail(getTag());
}

void Monster::InactiveFocus() {
    Actor::InactiveFocus();
    ShowActorDetail(-1);
}
