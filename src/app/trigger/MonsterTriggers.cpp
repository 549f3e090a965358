/*
 * Creates enemy units during a battle and changes those already there. Active() resolves the
 * configured info ids through FindUnit, or ActorManager directly, and returns when the unit is
 * missing. Steps that run later keep tags or ids, not unit pointers, and go through FindOnField
 * when they need the unit again, because it may have died or left meanwhile. Camera moves use
 * HighlightPos where nothing waits for them and PanCamera where a flight follows. Finished
 * animations and sacrifices are reported to TriggerManager as events.
 */
#include "app/trigger/MonsterTriggers.h"

#include "app/GameDataManager.h"
#include "app/actor/ActorManager.h"
#include "app/actor/Monster.h"
#include "app/actor/VampireBoss.h"
#include "app/actor/state/StateManager.h"
#include "app/buff/BuffManager.h"
#include "app/effect/EffectManager.h"
#include "app/trigger/TriggerManager.h"
#include "native/CGameTileMap.h"
#include "native/PulibcFunc.h"

using namespace triggerfields;

namespace {

native::CGameTileMap* BattleMap() {
    return GameDataManager::GetInstance()->GetGameMap();
}

/// The first unit with that info id: on the enemy side only, or (no side) the enemy side first.
Actor* FindUnit(std::optional<int> infoId, std::optional<bool> isEnemy) {
    if (!infoId) {
        return nullptr;
    }
    // The cast turns a found object that is not an Actor into null, so callers have one case to
    // test.
    return dynamic_cast<Actor*>(ActorManager::GetInstance()->FindActorById(*infoId, isEnemy));
}

/// The enemy unit `tag`, while it is still on the field.
Actor* FindOnField(int tag) {
    // An info id can fit several units, while the tag picks out the very one an action started
    // with. The search covers the enemy side.
    auto* unit = dynamic_cast<Actor*>(ActorManager::GetInstance()->FindActorByTag(tag, true));
    return unit && unit->IsInScene() && !unit->IsRemove() ? unit : nullptr;
}

}  // namespace

// ---- a new monster ----------------------------------------------------------------------------

NewActorTrigger::TD_TRIGGER_CTOR(NewActorTrigger)
    : TriggerBase(id, type, loop, conditionType),
      m_iActorType(Int(info.fields, "actorType")),
      m_iActorId(Int(info.fields, "actorId")),
      m_iPathId(Int(info.fields, "pathId").value_or(0)),
      m_bReverse(Bool(info.fields, "isReverse")),
      m_vRemoveSkillIds(IntList(info.fields, "removeSkillIds")),
      m_bYXWave(Bool(info.fields, "yxwave", true)) {}

// Does nothing without a map, a type or an id. The order matters: create, give a path, add to the
// map, then pause and equip.
void NewActorTrigger::Active() {
    TriggerBase::Active();
    native::CGameTileMap* map = BattleMap();
    if (!map || !m_iActorType || !m_iActorId) {
        return;
    }
    ActorManager* registry = ActorManager::GetInstance();
    std::shared_ptr<ActorBase> actor =
        registry->CreateActor(static_cast<td::ActorType>(*m_iActorType), *m_iActorId, true);
    auto* unit = dynamic_cast<Actor*>(actor.get());
    if (!unit) {
        return;
    }
    // Has to come before addChild, whose z-order is computed from the unit's y, so the position
    // must be settled by then.
    registry->CreateActorPathById(unit, m_iPathId, m_bReverse);
    // The lower a unit stands, the higher its z-order, so it is drawn over those behind it: on a
    // map 1000 high, y 300 gives 700 and y 800 gives 200.
    map->addChild(actor, static_cast<int>(map->GetPiexlSize().height - unit->getPositionY()),
                  unit->getTag());
    unit->SetYXWave(m_bYXWave);
    // It stands where it was placed until a trigger resumes it or a flight of it ends.
    if (StateManager* states = unit->GetStateManager()) {
        states->SetPause(true);
    }
    for (int skillId : m_vRemoveSkillIds) {
        unit->RemoveSkill(skillId);
    }
    // The unit is passed as both actor arguments. If no effect comes back, the unit still gets the
    // buff below.
    if (engine::Ptr<EffectBase> effect =
            EffectManager::GetInstance()->CreateEffect(kStandEffect, unit, unit)) {
        effect->AddToActor(unit);
    }
    BuffManager::GetInstance()->AddBuff(unit, kStandBuff);
}

// ---- AI and animations ------------------------------------------------------------------------

StateManagerPauseTrigger::TD_TRIGGER_CTOR(StateManagerPauseTrigger)
    : TriggerBase(id, type, loop, conditionType),
      m_iMonstId(Int(info.fields, "monstId")),
      m_bPause(Bool(info.fields, "bPause")) {}

void StateManagerPauseTrigger::Active() {
    TriggerBase::Active();
    // No side is given, so a unit of the other side is taken when the enemy side has none with
    // this id.
    Actor* unit = FindUnit(m_iMonstId, std::nullopt);
    if (StateManager* states = unit ? unit->GetStateManager() : nullptr) {
        states->SetPause(m_bPause);
    }
}

ActorPlayAnimTrigger::TD_TRIGGER_CTOR(ActorPlayAnimTrigger)
    : TriggerBase(id, type, loop, conditionType), m_iActorId(Int(info.fields, "actorId")) {
    const engine::Value& anims = info.Get("anims");
    // The script tables count from 1, so the loop includes length(). An entry is a pair of name
    // and loop flag: {"a", false}, {"b", true} become two queue entries in that order.
    for (int64_t i = 1; i <= anims.length(); ++i) {
        const engine::Value& pair = anims.get(i);
        m_vAnims.emplace_back(pair.get(1).asString(), pair.get(2).asBool());
    }
}

void ActorPlayAnimTrigger::Active() {
    TriggerBase::Active();
    if (!m_iActorId) {
        return;
    }
    // Uses the base type instead of FindUnit, so an object that is not an Actor can play the
    // animations as well.
    ActorBase* actor = ActorManager::GetInstance()->FindActorById(*m_iActorId);
    if (!actor) {
        return;
    }
    std::vector<ActorBase::AnimationEntry> queue;
    for (const auto& [name, loop] : m_vAnims) {
        queue.push_back({name, loop, {}});
    }
    actor->PlayAnimations(queue);
    // A fixed wait per animation, whatever their real lengths.
    TriggerDelay(kSecondsPerAnimation * static_cast<float>(m_vAnims.size()),
                 [monsterId = *m_iActorId, triggerId = m_iID] {
                     TriggerManager::GetInstance()->SendEvent(TriggerEvent(
                         td::ConditionType::ActorAnimOver,
                         {{"monsterId", monsterId}, {"triggerId", triggerId}}));
                 });
}

// ---- bosses and the nothingness state ---------------------------------------------------------

BossStateTrigger::TD_TRIGGER_CTOR(BossStateTrigger)
    : TriggerBase(id, type, loop, conditionType),
      m_iMonsterId(Int(info.fields, "monsterId")),
      m_iState(Int(info.fields, "state").value_or(0)),
      m_iPathId(Int(info.fields, "pathId")),
      m_bInverted(Bool(info.fields, "inverted")) {}

// Goes on only for an enemy monster of type BOSS or DeputyBoss; an ordinary monster with the
// configured id is left unchanged.
void BossStateTrigger::Active() {
    TriggerBase::Active();
    auto* boss = dynamic_cast<Monster*>(FindUnit(m_iMonsterId, true));
    if (!boss || boss->GetType() != td::ActorType::Monster ||
        (boss->GetMonsterType() != td::MonsterType::BOSS &&
         boss->GetMonsterType() != td::MonsterType::DeputyBoss)) {
        return;
    }
    // The path is set before the state, so the state change already finds the new path id. Without
    // `pathId` the present path stays.
    if (m_iPathId) {
        boss->SetPathId(*m_iPathId, m_bInverted);
    }
    boss->SetBossState(m_iState);
}

NothingnessStateTrigger::TD_TRIGGER_CTOR(NothingnessStateTrigger)
    : TriggerBase(id, type, loop, conditionType),
      m_iMonsterId(Int(info.fields, "monsterId")),
      m_bIsAdd(Bool(info.fields, "isAdd")),
      m_iDirType(Int(info.fields, "dirType").value_or(td::toInt(td::DirType::Right))),
      m_iPathId(Int(info.fields, "pathId")),
      m_bIsReverse(Bool(info.fields, "isReverse")),
      m_vAddBuffIds(IntList(info.fields, "addBuffIds")),
      m_vRemoveBuffIds(IntList(info.fields, "removeBuffIds")),
      m_vAddSkillIds(IntList(info.fields, "addSkillIds")),
      m_vRemoveSkillIds(IntList(info.fields, "removeSkillIds")),
      m_vRemoveTriggerId(IntList(info.fields, "removeTriggerId")),
      m_bMoveViewPort(Bool(info.fields, "bMoveViewPort")),
      m_fYOffset(static_cast<float>(Number(info.fields, "yOffset"))) {}

// Switches the state on or off and then applies the lists, whichever way the switch went. Just the
// new path depends on `isAdd`.
void NothingnessStateTrigger::Active() {
    TriggerBase::Active();
    Actor* monster = FindUnit(m_iMonsterId, true);
    if (!monster) {
        return;
    }
    // Read before a new path is given, so the camera further down goes to where the monster stood
    // when the trigger fired.
    const engine::Vec2 noted = monster->getPosition();
    monster->SetIsNothingnessState(m_bIsAdd);
    // A new path is given just when the state is taken off; with `isAdd` true a configured
    // `pathId` has no effect.
    if (!m_bIsAdd && m_iPathId) {
        ActorManager::GetInstance()->CreateActorPathById(monster, *m_iPathId, m_bIsReverse);
        monster->ChangeState(td::StateType::Idle);
    }
    // Comes after the path and the change to Idle, so the configured direction is the last one set
    // here.
    monster->SetDirType(static_cast<td::DirType>(m_iDirType));
    if (native::CGameTileMap* map = BattleMap(); map && m_bMoveViewPort) {
        // The offset is subtracted: a monster at (300, 400) with `yOffset` 50 puts the camera on
        // (300, 350). No callback is given, as nothing waits for this pan.
        map->HighlightPos(noted - engine::Vec2(0, m_fYOffset), kPanSpeed);
    }
    BuffManager* buffs = BuffManager::GetInstance();
    // Adding runs before removing, for buffs as for skills, so an id in both lists is removed
    // last.
    for (int buffId : m_vAddBuffIds) {
        buffs->AddBuff(monster, buffId);
    }
    for (int buffId : m_vRemoveBuffIds) {
        buffs->RemoveActorBuff(monster, buffId);
    }
    for (int skillId : m_vAddSkillIds) {
        monster->AddSkill(skillId, 0);  // ahead of every other active skill
    }
    for (int skillId : m_vRemoveSkillIds) {
        monster->RemoveSkill(skillId);
    }
    for (int triggerId : m_vRemoveTriggerId) {
        TriggerManager::GetInstance()->RemoveTriggerById(triggerId);
    }
}

// ---- a flight onto a new path -----------------------------------------------------------------

ResetActorPosTrigger::TD_TRIGGER_CTOR(ResetActorPosTrigger)
    : TriggerBase(id, type, loop, conditionType),
      m_iMonsterId(Int(info.fields, "monsterId")),
      m_iPathId(Int(info.fields, "pathId").value_or(0)),
      m_bInverted(Bool(info.fields, "bInverted")),
      m_bMoveViewPort(Bool(info.fields, "bMoveViewPort")),
      m_fYOffset(static_cast<float>(Number(info.fields, "yOffset"))) {}

// Puts the monster on another path and flies it to the point next to the path's start, or next to
// its end when inverted. The path is exchanged at once; the flight may wait for the camera.
void ResetActorPosTrigger::Active() {
    TriggerBase::Active();
    Actor* monster = FindUnit(m_iMonsterId, true);
    native::CGameTileMap* map = BattleMap();
    if (!monster || !map) {
        return;
    }
    monster->SetPathId(m_iPathId, m_bInverted);
    std::vector<engine::Vec2> tiles, points;
    // A path is stored as integer keys. They are decoded to tiles for SetPath and converted to
    // pixels for the flight, with both lists in the same order.
    for (int key : map->GetMapPath(m_iPathId)) {
        tiles.push_back(native::PulibcFunc::GetInstance()->GetPointForInt(key));
        points.push_back(map->GetPixelPosFromTilePos(tiles.back()));
    }
    monster->SetPath(tiles);
    const int count = static_cast<int>(points.size());
    if (count < 2) {
        return;  // no flight, no report
    }
    // For five points, a normal run flies to points[1] and faces points[4]; an inverted one flies
    // to points[3] and faces points[0]. Both need at least two points, which the check above
    // ensures.
    const engine::Vec2 target = m_bInverted ? points[count - 2] : points[1];
    const engine::Vec2 farEnd = m_bInverted ? points.front() : points.back();
    // Matches the flight target: with five points the count is 2 for a normal run and 5 for an
    // inverted one.
    monster->SetCurPathCount(m_bInverted ? count : 2);
    // Equal x values give Right. That includes a path of two points, where the target and the far
    // end are the same point.
    monster->SetDirType(farEnd.x >= target.x ? td::DirType::Right : td::DirType::Left);
    // Keeps the tag, not the pointer, because the monster may be removed during the pan. The cast
    // to Monster is needed for FlyToPos.
    auto fly = [tag = monster->getTag(), target] {
        if (auto* unit = dynamic_cast<Monster*>(FindOnField(tag))) {
            unit->FlyToPos(target);
        }
    };
    if (m_bMoveViewPort) {
        PanCamera(*map, monster->getPosition() + engine::Vec2(0, m_fYOffset), kPanSpeed, fly);
    } else {
        fly();
    }
}

// ---- a sacrifice to a boss --------------------------------------------------------------------

SacrificeTrigger::TD_TRIGGER_CTOR(SacrificeTrigger)
    : TriggerBase(id, type, loop, conditionType),
      m_iFromActorId(Int(info.fields, "fromActorId")),
      m_iToActorId(Int(info.fields, "toActorId")),
      m_fDelay(static_cast<float>(Number(info.fields, "delay"))) {}

// Shows a link and two marks at once and carries out the sacrifice after `delay`. Both units are
// looked up again then, since either may have gone in the meantime.
void SacrificeTrigger::Active() {
    TriggerBase::Active();
    Actor* victim = FindUnit(m_iFromActorId, true);
    Actor* receiver = FindUnit(m_iToActorId, true);
    // A unit cannot be sacrificed to itself, so equal ids that find the same unit end here, before
    // an effect is made.
    if (!victim || !receiver || victim == receiver) {
        return;
    }
    // This firing's own links; a second firing within the delay keeps its own.
    std::vector<engine::WeakPtr<EffectBase>> links;
    EffectManager* effects = EffectManager::GetInstance();
    if (engine::Ptr<EffectBase> link = effects->CreateEffect(kLinkEffect, receiver, victim)) {
        link->AddToMap(BattleMap());
        links.push_back(link);
    }
    for (Actor* end : {victim, receiver}) {
        if (engine::Ptr<EffectBase> mark = effects->CreateEffect(kMarkEffect, end, end)) {
            mark->AddToActor(end);
            links.push_back(mark);
        }
    }
    // Tags serve to find the units again, while `victimId` is the configured info id that the
    // event reports.
    TriggerDelay(m_fDelay, [victimTag = victim->getTag(), receiverTag = receiver->getTag(),
                            victimId = *m_iFromActorId, links] {
        Actor* victimNow = FindOnField(victimTag);
        // Only the vampire boss takes sacrifices.
        auto* receiverNow = dynamic_cast<VampireBoss*>(FindOnField(receiverTag));
        // The event goes out only with a sacrifice that took place; if the victim died or the
        // receiver left during the delay, nothing is reported.
        if (victimNow && receiverNow && !victimNow->IsDead()) {
            receiverNow->Sacrify(*victimNow);
            TriggerManager::GetInstance()->SendEvent(
                TriggerEvent(td::ConditionType::SacrificeMonster, {{"monsterId", victimId}}));
        }
        // Stands outside the check above, so the link and marks are taken away whether or not the
        // sacrifice happened.
        for (const engine::WeakPtr<EffectBase>& weak : links) {
            if (engine::Ptr<EffectBase> effect = weak.lock()) {
                effect->SetRemove();
            }
        }
    });
}
