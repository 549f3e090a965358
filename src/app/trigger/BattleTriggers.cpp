/*
 * Turns parsed trigger fields into calls on the battle's singletons. Constructors read the fields
 * once; Active() runs the base class's Active() first, then acts at once or hands TriggerDelay a
 * step for later. Such a step holds copied values, a shared pointer to its trigger or nothing at
 * all, and fetches the map again through BattleMap() where it needs one. Camera pans go through
 * PanCamera, and ViewPortMoveTrigger reports the end of its pan to TriggerManager as an event.
 * WalkOverTrigger and NewEffectTrigger work on the same state: the first finds the second by
 * trigger id and shortens its effect list.
 */
#include "app/trigger/BattleTriggers.h"

#include "app/GameDataManager.h"
#include "app/actor/ActorManager.h"
#include "app/actor/Home.h"
#include "app/effect/EffectManager.h"
#include "app/effect/attribute/SleepAttribute.h"
#include "app/effect/attribute/WalkAttribute.h"
#include "app/trigger/TriggerLinks.h"
#include "app/trigger/TriggerManager.h"
#include "app/utils/EventUtils.h"
#include "app/utils/constants/EventNames.h"
#include "engine/core/Director.h"
#include "engine/core/Scheduler.h"
#include "native/CGameTileMap.h"
#include "native/SkeletonUnit.h"

#include <algorithm>

using namespace triggerfields;

namespace {

// Asked for afresh at every use instead of being kept, because a delayed step can run after the
// battle has ended. Callers must test the result for null.
native::CGameTileMap* BattleMap() {
    return GameDataManager::GetInstance()->GetGameMap();
}

/// One pause level more or less on the battle scene; nothing once the battle is gone.
void ScenePause(bool pause) {
    // Needs both the link and a map. As pauses are counted in levels, a `true` has to be matched
    // by a later `false`, or the scene stays paused.
    if (const auto& setPause = TriggerLinks::Get().setScenePause; setPause && BattleMap()) {
        setPause(pause);
    }
}

/// A new effect of `id` on the battle map; nothing without a map or a record.
void EffectOnMap(int id) {
    native::CGameTileMap* map = BattleMap();
    if (!map) {
        return;
    }
    if (engine::Ptr<EffectBase> effect = EffectManager::GetInstance()->CreateEffect(id)) {
        effect->AddToMap(map);
    }
}

}  // namespace

// The draw is an integer turned into a float, so the range {2, 5} can give 3.0 but not 3.5. The
// smaller bound has to come first in the pair.
float DrawRandomDelay(const std::pair<int, int>& range) {
    return static_cast<float>(
        GameDataManager::GetInstance()->GetRandom().nextInt(range.first, range.second));
}

// Two parties may report the arrival, the map's own callback and a timer, and whichever comes
// first runs `onArrive`.
void PanCamera(native::CGameTileMap& map, const engine::Vec2& point, float speed,
               std::function<void()> onArrive) {
    // Held through a shared pointer because `arrive` is copied into both the map and the timer.
    // With a function of its own in each copy, `onArrive` would run twice.
    auto once = std::make_shared<std::function<void()>>(std::move(onArrive));
    auto arrive = [once] {
        // The holder is emptied before the step runs, so the later caller finds nothing, even if
        // the step itself leads back here. An empty `onArrive` is skipped the same way.
        if (auto step = std::exchange(*once, nullptr)) {
            step();
        }
    };
    const engine::Size screen = engine::Director::getInstance()->getVisibleSize();
    // The pan starts from the map point now at the middle of the visible screen, so the travel
    // time depends on where the camera stands at this moment.
    const engine::Vec2 from =
        map.GetMapPosFromWorldPos(engine::Vec2(screen.width / 2, screen.height / 2));
    const float panTime = map.GetHighlightTime(from, point, speed);
    map.HighlightPos(point, speed, arrive);
    // The extra second lets the map's callback win in the normal case: for a pan of 0.8 s the
    // timer fires at 1.8 s and finds the holder empty.
    TriggerDelay(panTime + 1.f, arrive);
}

// ---- end of the battle ------------------------------------------------------------------------

/// Seconds between the firing of the win or lose rule and the end of the battle.
constexpr float kEndDelay = 0.5f;

// The macro supplies the whole constructor signature, which is where `id`, `type`, `loop`,
// `conditionType` and `info` come from. `info` is cast to void because this action has no fields.
GameWinTrigger::TD_TRIGGER_CTOR(GameWinTrigger) : TriggerBase(id, type, loop, conditionType) {
    (void)info;
}

// The delayed step captures nothing and goes through the singleton, so it does not depend on this
// trigger still existing.
void GameWinTrigger::Active() {
    TriggerBase::Active();
    TriggerDelay(kEndDelay, [] { GameDataManager::GetInstance()->GameWin(); });
}

GameLoseTrigger::TD_TRIGGER_CTOR(GameLoseTrigger) : TriggerBase(id, type, loop, conditionType) {
    (void)info;
}

void GameLoseTrigger::Active() {
    TriggerBase::Active();
    TriggerDelay(kEndDelay, [] { GameDataManager::GetInstance()->GameLose(); });
}

// ---- pause and touch gates --------------------------------------------------------------------

GamePauseTrigger::TD_TRIGGER_CTOR(GamePauseTrigger)
    : TriggerBase(id, type, loop, conditionType),
      m_bPause(Bool(info.fields, "pause")),
      m_fDelay(static_cast<float>(Number(info.fields, "delay"))) {}

// `pause` is copied into the step, so the step does not touch the trigger when it runs.
void GamePauseTrigger::Active() {
    TriggerBase::Active();
    TriggerDelay(m_fDelay, [pause = m_bPause] { ScenePause(pause); });
}

GamePauseUITrigger::TD_TRIGGER_CTOR(GamePauseUITrigger)
    : TriggerBase(id, type, loop, conditionType),
      m_bPause(Bool(info.fields, "pause")),
      m_fDelay(static_cast<float>(Number(info.fields, "delay"))) {}

void GamePauseUITrigger::Active() {
    TriggerBase::Active();
    TriggerDelay(m_fDelay, [pause = m_bPause] {
        // Tested when the delay is over, not when the trigger fires, so a battle that ended in
        // between leaves the flag alone.
        if (BattleMap()) {
            GameDataManager::GetInstance()->SetPauseUI(pause);
        }
    });
}

ActorTouchEnableTrigger::TD_TRIGGER_CTOR(ActorTouchEnableTrigger)
    : TriggerBase(id, type, loop, conditionType), m_bTouchAble(Bool(info.fields, "touchAble")) {}

// Acts without a delay. Since the gate is a counter, two firings with false need two with true to
// get back to the same level.
void ActorTouchEnableTrigger::Active() {
    TriggerBase::Active();
    GameDataManager::GetInstance()->SetActorCanTouch(m_bTouchAble);
}

EnableMapTrigger::TD_TRIGGER_CTOR(EnableMapTrigger)
    : TriggerBase(id, type, loop, conditionType), m_bTouchAble(Bool(info.fields, "touchAble")) {}

// Without a map the setting is dropped, not kept for a later one.
void EnableMapTrigger::Active() {
    TriggerBase::Active();
    if (native::CGameTileMap* map = BattleMap()) {
        map->SetIsTouchable(m_bTouchAble);
    }
}

// ---- camera -----------------------------------------------------------------------------------

ViewPortMoveTrigger::TD_TRIGGER_CTOR(ViewPortMoveTrigger)
    : TriggerBase(id, type, loop, conditionType),
      m_iMoveType(Int(info.fields, "moveType").value_or(4)),
      m_point(static_cast<float>(Number(info.fields, "x")),
              static_cast<float>(Number(info.fields, "y"))),
      m_offset(static_cast<float>(Number(info.fields, "xOffset")),
               static_cast<float>(Number(info.fields, "yOffset"))),
      m_fPreDelay(static_cast<float>(Number(info.fields, "preDelay"))),
      m_fDelay(static_cast<float>(Number(info.fields, "delay"))),
      m_bAutoPause(Bool(info.fields, "autoPause", true)) {}

// The step calls a member function, so it holds a shared pointer that keeps the trigger alive
// through `preDelay`. This requires the trigger to be owned by a shared_ptr already.
void ViewPortMoveTrigger::Active() {
    TriggerBase::Active();
    auto self = std::static_pointer_cast<ViewPortMoveTrigger>(shared_from_this());
    TriggerDelay(m_fPreDelay, [self] { self->_Move(); });
}

// All early returns come before the pause; one placed after it would leave the scene paused with
// no pan to release it.
void ViewPortMoveTrigger::_Move() {
    native::CGameTileMap* map = BattleMap();
    if (!map) {
        return;
    }
    engine::Vec2 target = m_point;
    // Types 1 and 2 aim at a base and 3 at the map's centre; any other value, including the
    // default 4, keeps the configured point. Type 3 on a 2000 by 1000 map with offset (0, 50)
    // gives (1000, 550).
    if (m_iMoveType == 1 || m_iMoveType == 2) {
        Home* home = ActorManager::GetInstance()->FindHome(m_iMoveType == 2);
        if (!home) {
            return;  // no base: no pause, no pan, no report
        }
        target = home->getPosition();
    } else if (m_iMoveType == 3) {
        const engine::Size size = map->GetPiexlSize();
        target = engine::Vec2(size.width / 2, size.height / 2);
    }
    target = target + m_offset;
    if (m_bAutoPause) {
        ScenePause(true);
    }
    // Fields are copied because the arrival and the wait after it can outlast the trigger.
    PanCamera(*map, target, kSpeed, [id = m_iID, delay = m_fDelay, autoPause = m_bAutoPause] {
        TriggerDelay(delay, [id, autoPause] {
            if (autoPause) {
                ScenePause(false);
            }
            // Sent after the pause level is given back, so what reacts to the event no longer
            // finds this pan's pause. The trigger id tells this pan from others.
            TriggerManager::GetInstance()->SendEvent(
                TriggerEvent(td::ConditionType::ViewportMoveOver, {{"triggerId", id}}));
        });
    });
}

// ---- paths and roads --------------------------------------------------------------------------

ForbidPathMonsterTrigger::TD_TRIGGER_CTOR(ForbidPathMonsterTrigger)
    : TriggerBase(id, type, loop, conditionType), m_vPath(IntList(info.fields, "path")) {}

// An empty list is not passed on, so a trigger without paths changes nothing.
void ForbidPathMonsterTrigger::Active() {
    TriggerBase::Active();
    if (!m_vPath.empty()) {
        GameDataManager::GetInstance()->AddClearPath(m_vPath);
    }
}

MapBlockTrigger::TD_TRIGGER_CTOR(MapBlockTrigger)
    : TriggerBase(id, type, loop, conditionType), m_iBlockId(Int(info.fields, "blockId")) {}

void MapBlockTrigger::Active() {
    TriggerBase::Active();
    // Tests whether the field is present, not its value, so block id 0 is passed on as well.
    if (m_iBlockId) {
        GameDataManager::GetInstance()->AddAllPassBlock(*m_iBlockId);
    }
}

TroopTrigger::TD_TRIGGER_CTOR(TroopTrigger) : TriggerBase(id, type, loop, conditionType) {
    (void)info;
}

void TroopTrigger::Active() {
    TriggerBase::Active();
    engine::Value payload = engine::Value::table();
    payload.set("index", -1);  // matches no countdown tip
    td::dispatchEvent(td::TROOP_TIME_OVER, payload);
}

// ---- easter-egg effects -----------------------------------------------------------------------

NewEffectTrigger::TD_TRIGGER_CTOR(NewEffectTrigger)
    : TriggerBase(id, type, loop, conditionType),
      m_vEffectIds(IntList(info.fields, "effectIds")),
      m_randomDelay(IntPair(info.fields, "randomDelay")) {}

// Without a range the effects appear within this call. With one, the step's shared pointer keeps
// the trigger and its list alive until then.
void NewEffectTrigger::Active() {
    TriggerBase::Active();
    if (!m_randomDelay) {
        _CreateEffects();
        return;
    }
    // The step reads the list when it runs: a walk-over meanwhile may have shortened it.
    auto self = std::static_pointer_cast<NewEffectTrigger>(shared_from_this());
    TriggerDelay(DrawRandomDelay(*m_randomDelay), [self] { self->_CreateEffects(); });
}

void NewEffectTrigger::_CreateEffects() {
    // Runs over a copy, because creating an effect might lead to RemoveNewEffectId, and erasing
    // from the list being walked would invalidate the loop's iterators.
    for (int effectId : std::vector<int>(m_vEffectIds)) {
        EffectOnMap(effectId);
    }
}

// Takes out a single entry per call: from {11, 11, 12}, removing 11 leaves {11, 12}.
// WalkOverTrigger counts what is left to decide whether to report.
bool NewEffectTrigger::RemoveNewEffectId(int effectId) {
    auto found = std::find(m_vEffectIds.begin(), m_vEffectIds.end(), effectId);
    if (found == m_vEffectIds.end()) {
        return false;
    }
    m_vEffectIds.erase(found);
    return true;
}

EffectPlayAnimTrigger::TD_TRIGGER_CTOR(EffectPlayAnimTrigger)
    : TriggerBase(id, type, loop, conditionType),
      m_iCaidanEffectId(Int(info.fields, "caidanEffectId")),
      m_sAnimName(Text(info.fields, "animName").value_or("")),
      m_iNewEffectId(Int(info.fields, "newEffectId")),
      m_randomDelay(IntPair(info.fields, "randomDelay")) {}

// The effect must exist now, since the delay is scheduled on its node; `play` looks it up again by
// id and also needs a skeleton as its content.
void EffectPlayAnimTrigger::Active() {
    TriggerBase::Active();
    if (!m_iCaidanEffectId) {
        return;
    }
    EffectBase* effect = EffectManager::GetInstance()->GetEffectById(*m_iCaidanEffectId);
    if (!effect) {
        return;
    }
    auto play = [effectId = *m_iCaidanEffectId, anim = m_sAnimName, newEffect = m_iNewEffectId] {
        EffectBase* live = EffectManager::GetInstance()->GetEffectById(effectId);
        auto* skeleton = live ? dynamic_cast<native::SkeletonUnit*>(live->GetContentNode()) : nullptr;
        if (!skeleton) {
            return;
        }
        skeleton->PlayAni(anim, false, false);
        skeleton->registerSpineEventHandler(
            [anim, newEffect](const native::SpineEvent& event) {
                // The handler hears the end of other animations on this skeleton too, so the name
                // is compared before the new effect is created.
                if (newEffect && event.animation == anim) {
                    EffectOnMap(*newEffect);
                }
            },
            engine::AnimationEventKind::Complete);
    };
    if (m_randomDelay) {
        // A timer of the effect node: it goes with the effect.
        effect->scheduleOnce(play, std::max(DrawRandomDelay(*m_randomDelay),
                                            engine::Scheduler::kNextFrame));
    } else {
        play();
    }
}

MapGunHurtCaidanTrigger::TD_TRIGGER_CTOR(MapGunHurtCaidanTrigger)
    : TriggerBase(id, type, loop, conditionType),
      m_iCaidanEffectId(Int(info.fields, "caidanEffectId")) {}

// A missing id, an effect that is gone and an effect without a sleep attribute all end here
// without a wake-up.
void MapGunHurtCaidanTrigger::Active() {
    TriggerBase::Active();
    EffectBase* effect =
        m_iCaidanEffectId ? EffectManager::GetInstance()->GetEffectById(*m_iCaidanEffectId)
                          : nullptr;
    if (auto* sleep = effect ? dynamic_cast<SleepAttribute*>(
                                   effect->GetAttributeByType(td::AttributeType::Sleep))
                             : nullptr) {
        sleep->WakeUp();
    }
}

WalkOverTrigger::TD_TRIGGER_CTOR(WalkOverTrigger)
    : TriggerBase(id, type, loop, conditionType),
      m_vEffectIds(IntList(info.fields, "effectIds")),
      m_vTriggerIds(IntList(info.fields, "triggerIds")) {}

// Works in two passes: first the walks end, then the ids leave the creators' lists. The second
// pass does not depend on the effects still existing, so ids not created yet are taken out too.
void WalkOverTrigger::Active() {
    TriggerBase::Active();
    for (int effectId : m_vEffectIds) {
        EffectBase* effect = EffectManager::GetInstance()->GetEffectById(effectId);
        if (auto* walk = effect ? dynamic_cast<WalkAttribute*>(
                                      effect->GetAttributeByType(td::AttributeType::Walk))
                                : nullptr) {
            walk->ForceSetOver();
        }
    }
    TriggerManager* manager = TriggerManager::GetInstance();
    for (int triggerId : m_vTriggerIds) {
        // The cast gives null both for an unknown trigger id and for a trigger of another class;
        // such ids are skipped.
        auto* creator = dynamic_cast<NewEffectTrigger*>(manager->GetTriggerById(triggerId));
        if (!creator) {
            continue;
        }
        for (int effectId : m_vEffectIds) {
            creator->RemoveNewEffectId(effectId);
        }
        // Looks at the count, not at whether something was removed. With {11, 12} in the list, a
        // walk-over of 11 reports nothing and a later one of 12 does; a list that was empty before
        // is reported as well.
        if (creator->GetNewEffectIdCnt() == 0) {  // every walker of that list is gone
            manager->SendEvent(TriggerEvent(td::ConditionType::AllHYRDead));
        }
    }
}
