// The trigger actions on the running battle as a whole: win and lose, pause, the touch gates,
// the camera pan, closed spawn paths and opened roads, the end of the wave wait, and the map's
// easter-egg effects. Delayed steps look the map, bases and effects up again when they run and
// do nothing once those are gone.
#pragma once

#include "app/trigger/TriggerBase.h"

#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace native {
class CGameTileMap;
}

/// The constructor every action class has.
#define TD_TRIGGER_CTOR(Class)                                                      \
    Class(int id, td::TriggerType type, bool loop,                                  \
          std::optional<td::ConditionLogicType> conditionType, const TriggerInfo& info)

class GameWinTrigger : public TriggerBase {
public:
    TD_TRIGGER_CTOR(GameWinTrigger);
    void Active() override;
};

class GameLoseTrigger : public TriggerBase {
public:
    TD_TRIGGER_CTOR(GameLoseTrigger);
    void Active() override;
};

/// After `delay`, one pause level more (`pause` true) or less on the running scene.
class GamePauseTrigger : public TriggerBase {
public:
    TD_TRIGGER_CTOR(GamePauseTrigger);
    void Active() override;

private:
    bool m_bPause;
    float m_fDelay;
};

/// After `delay`, the battle's UI-pause flag.
class GamePauseUITrigger : public TriggerBase {
public:
    TD_TRIGGER_CTOR(GamePauseUITrigger);
    void Active() override;

private:
    bool m_bPause;
    float m_fDelay;
};

/// One level more (`touchAble` true) or less on the battle's touch gate counter.
class ActorTouchEnableTrigger : public TriggerBase {
public:
    TD_TRIGGER_CTOR(ActorTouchEnableTrigger);
    void Active() override;

private:
    bool m_bTouchAble;
};

/// Turns the player's dragging and tapping of the battle map on or off.
class EnableMapTrigger : public TriggerBase {
public:
    TD_TRIGGER_CTOR(EnableMapTrigger);
    void Active() override;

private:
    bool m_bTouchAble;
};

/// Pans the camera to a base, the map's centre or a point, pausing the battle meanwhile unless
/// `autoPause` is false, and reports ViewportMoveOver once it has arrived and waited `delay`.
class ViewPortMoveTrigger : public TriggerBase {
public:
    /// Camera speed of the pan, screen pixels per second.
    static constexpr float kSpeed = 1000;

    TD_TRIGGER_CTOR(ViewPortMoveTrigger);
    void Active() override;

private:
    void _Move();

    int m_iMoveType;
    engine::Vec2 m_point;
    engine::Vec2 m_offset;
    float m_fPreDelay;
    float m_fDelay;
    bool m_bAutoPause;
};

/// The listed paths spawn no more monsters.
class ForbidPathMonsterTrigger : public TriggerBase {
public:
    TD_TRIGGER_CTOR(ForbidPathMonsterTrigger);
    void Active() override;

private:
    std::vector<int> m_vPath;
};

/// A road type becomes passable for every unit.
class MapBlockTrigger : public TriggerBase {
public:
    TD_TRIGGER_CTOR(MapBlockTrigger);
    void Active() override;

private:
    std::optional<int> m_iBlockId;
};

/// Ends the wait before the next wave (TROOP_TIME_OVER with index -1).
class TroopTrigger : public TriggerBase {
public:
    TD_TRIGGER_CTOR(TroopTrigger);
    void Active() override;
};

/// Creates the effects still in its list on the map, after a random whole-second delay when it
/// has one.
class NewEffectTrigger : public TriggerBase {
public:
    TD_TRIGGER_CTOR(NewEffectTrigger);
    void Active() override;

    /// Takes the first id equal to `effectId` out of the list; false when there is none.
    bool RemoveNewEffectId(int effectId);
    int GetNewEffectIdCnt() const { return static_cast<int>(m_vEffectIds.size()); }

private:
    void _CreateEffects();

    std::vector<int> m_vEffectIds;
    std::optional<std::pair<int, int>> m_randomDelay;
};

/// Plays an animation once on a map easter-egg effect; each time that animation ends there, the
/// effect `newEffectId` (when given) appears on the map.
class EffectPlayAnimTrigger : public TriggerBase {
public:
    TD_TRIGGER_CTOR(EffectPlayAnimTrigger);
    void Active() override;

private:
    std::optional<int> m_iCaidanEffectId;
    std::string m_sAnimName;
    std::optional<int> m_iNewEffectId;
    std::optional<std::pair<int, int>> m_randomDelay;
};

/// Wakes the sleep of a map easter-egg effect that the hero's map skill hit.
class MapGunHurtCaidanTrigger : public TriggerBase {
public:
    TD_TRIGGER_CTOR(MapGunHurtCaidanTrigger);
    void Active() override;

private:
    std::optional<int> m_iCaidanEffectId;
};

/// Ends the walks of the listed effects, takes their ids out of the named NewEffectTrigger
/// lists and reports AllHYRDead for each list left empty.
class WalkOverTrigger : public TriggerBase {
public:
    TD_TRIGGER_CTOR(WalkOverTrigger);
    void Active() override;

private:
    std::vector<int> m_vEffectIds;
    std::vector<int> m_vTriggerIds;
};

/// A whole number of seconds drawn from [min, max] with the battle's random source.
float DrawRandomDelay(const std::pair<int, int>& range);

/// Pans the battle camera to a map point and runs `onArrive` once when it is there. Should a
/// later pan take the camera over (which drops this pan's callback), `onArrive` still runs when
/// this pan would have arrived, so no wait on it is endless.
void PanCamera(native::CGameTileMap& map, const engine::Vec2& point, float speed,
               std::function<void()> onArrive);
