// A monster of the enemy waves; every boss derives from it. Its HP, attack and defence are
// scaled by the map's difficulty or the running wave count; it reports its birth, every change
// of its HP and the end of each flight to the level scripting, and a boss also reports its HP
// to the battle HUD. On bombardment maps it may carry an item that it drops when it dies.
#pragma once

#include "app/actor/Actor.h"

#include <functional>

class Monster : public Actor {
public:
    explicit Monster(const ActorData& record);

    void onEnter() override;
    /// Scales the record's HP, attack and defence for the map, then stores it.
    void SetData(const ActorData& record) override;
    void InitState() override;
    bool IsCanBuffed() const override { return !_IsBossType(); }
    bool IsCanBeMoved() const override { return !_IsBossType(); }
    void SetCurHp(double hp) override;
    double GetViewRange() const override;
    td::MonsterType GetMonsterType() const { return m_pData.monster_type; }
    /// Flies in a straight line to the map point in `duration` seconds with the state machine
    /// paused, then goes on in Idle, reports the flight and calls `callback`.
    virtual void FlyToPos(const engine::Vec2& point, std::function<void()> callback = {},
                          float duration = 1);
    /// Flights made so far.
    int GetFlyTime() const { return m_flyTime; }
    /// A boss's phase, set by the level scripting; plain monsters and bosses without phases
    /// ignore it.
    virtual void SetBossState(int /*state*/) {}
    void OnDead(ActorBase* attacker) override;
    /// The item the monster carries (bombardment maps) and drops when it dies.
    void SetCollectionRes(int itemId);
    int GetCollectionRes() const { return m_eCollectionResType; }
    void ActiveFocus() override;
    void InactiveFocus() override;

    /// The factor of HP, attack and defence of a monster spawned now on the current map.
    static double GetStatFactor();

protected:
    void _FlyBefore();
    void _FlyAfter(const std::function<void()>& callback);
    bool _IsBossType() const {
        return GetMonsterType() == td::MonsterType::BOSS ||
               GetMonsterType() == td::MonsterType::DeputyBoss;
    }
    /// The id the level scripting knows the monster by (its record's before registration).
    int _MonsterId() const { return GetID() != 0 ? GetID() : m_pData.id; }

    int m_flyTime = 0;
    int m_eCollectionResType = 0;  ///< item id; 0 = none
};
