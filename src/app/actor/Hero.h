// A hero on the battle field. Outside arena, guild-war and robbery maps one hero fights at a
// time: the player taps it to take the focus and taps the map to send it there, casts its magic
// skills from the HUD, and a dead hero waits out its revive time before a hero of the line-up
// comes back. On those three map types heroes act on their own like any unit of a side.
#pragma once

#include "app/BattleHeroes.h"
#include "app/actor/Actor.h"

#include <memory>

struct HeroSoundConfig;

class Hero : public Actor {
public:
    /// Seconds without damage before the hero starts to regenerate.
    static constexpr float CheckRecoverCD = 5;
    /// Seconds a move voice blocks the next one.
    static constexpr float kMoveVoiceGap = 5;

    explicit Hero(const ActorData& record);

    double GetSpeed() const override;
    void onEnter() override;
    void Update(float dt) override;
    /// Drops the enemy and walks to the screen point.
    void Move(const engine::Vec2& screenPoint);
    void AddTouch() override;
    /// Whether the hero holds the focus (the next map tap moves it).
    bool GetActiveMove() const { return m_isActiveMove; }
    void InitState() override;
    td::HpChange ChangeHp(double delta, bool isIndirect, td::Damageable* attacker) override;
    void OnDead(ActorBase* attacker) override;
    void SetCurSkill(int skillId, bool changeState) override;
    /// The line-up record's skill timers, restored onto the skills when the hero enters.
    void SetInitSkillCD(std::shared_ptr<const SkillTimers> timers) {
        m_initSkillCD = std::move(timers);
    }
    /// Sets the cool-down clock of the hero's skill (1000: ready at once); nothing for a skill
    /// the hero does not have.
    void SetSkillCD(int skillId, double seconds);
    void SetRemove(bool remove) override;
    void OnKillEnemy(int enemyTag) override;
    void ActiveFocus() override;
    void InactiveFocus() override;
    void DoFocus(const engine::Vec2& point) override;

    bool IsRecovering() const { return m_isRecovering; }

protected:
    /// Whether the world point lies in the hero's touch area (its figure above its feet).
    bool _IsInTouchArea(const engine::Vec2& worldPoint) const;
    /// A random entry of a voice list, once.
    void _PlayVoice(const std::vector<int>& voices);

    bool m_isActiveMove = false;
    bool m_isRecovering = false;
    float m_timeInvl = 0;
    bool m_bIsPlayingMoveSound = false;
    std::shared_ptr<const SkillTimers> m_initSkillCD;
    const HeroSoundConfig* m_soundConfig = nullptr;
};
