// A base, the headquarters of a side: the player's own (on the ground or a ship, with its numbers
// from the base-camp level and the shield ellipse around it where the enemy does not pick
// targets) or the enemy's (numbers from the mission; a main base takes no damage while enemy
// deputy bases stand). It never attacks and takes no buffs. When it falls, a main base has the
// camera pan to it with the battle paused, explodes, shows its ruin and reports HomeState; a
// deputy reports DeputyDead.
#pragma once

#include "app/actor/ActorBase.h"

#include <functional>
#include <string>
#include <utility>

class Home : public ActorBase {
public:
    /// Width and height of the own base's shield ellipse.
    static constexpr engine::Size kEllipseSize{510, 370};
    /// The longest wait for the ship's ruin animation before the fall ends anyway.
    static constexpr float kRuinWaitLimit = 5.f;

    Home();

    void onEnter() override;
    void Update(float dt) override;

    /// The centre of the base: its position plus half its (unscaled) content size.
    engine::Vec2 GetCenterPos() const;
    engine::Size GetEllipseSize() const { return kEllipseSize; }
    /// True when the point lies in the shield ellipse of a base of the own side (border inside).
    bool IsInEllipse(const engine::Vec2& point) const;
    /// Whether a circle reaches the base: its shield ellipse for an own base, its content
    /// rectangle for an enemy base (what a range test measures against).
    bool IsCircleCross(const engine::Vec2& centre, double radius) const;
    engine::Vec2 GetBeHitPos() override;

    /// True only for the change that made the base fall.
    td::HpChange ChangeHp(double delta, bool isIndirect, td::Damageable* attacker) override;
    void OnDead(ActorBase* attacker) override;
    /// Own base numbers from the base-camp row of the current level.
    void SetSelfHomeData();
    void PlayOverAni();
    void OverShip();
    /// The end of a fall: the pause of the pan taken back, the fall reported.
    void Over();

    std::pair<bool, double> IsInViewRange(ActorBase*) override { return {false, 0}; }
    bool IsInAttackRange(ActorBase*) override { return false; }
    bool IsCanBuffed() const override { return false; }
    bool IsCanBeMoved() const override { return false; }
    bool IsDead() const override { return m_iCurHp <= 0; }
    double GetAttackValue() const override { return m_iAttack; }
    double GetCritRate() const override { return 0; }
    double GetDodgeRate(td::CareerType) const override { return 0; }
    double GetHitRate() const override { return 100; }
    double GetBlockRate() const { return 0; }
    double GetDefense() const override { return m_iDefense; }

    void SetLevel(int level) { m_iCurLevel = level; }
    int GetLevel() const { return m_iCurLevel; }
    void SetDeputy(int deputy) { m_iDeputy = deputy; }
    int GetDeputy() const { return m_iDeputy; }
    void SetIsShip(bool ship) { m_bIsShip = ship; }
    bool IsShip() const { return m_bIsShip; }
    void SetCurHp(double hp) { m_iCurHp = hp; }
    double GetCurHp() const { return m_iCurHp; }
    void SetMaxHp(double hp) { m_iMaxHp = hp; }
    double GetMaxHp() const { return m_iMaxHp; }
    void SetAttackValue(double attack) { m_iAttack = attack; }
    void SetDefense(double def) { m_iDefense = def; }
    void SetAttackSpeed(double seconds) { m_iAttackSpeed = seconds; }
    double GetAttackSpeed() const override { return m_iAttackSpeed; }
    /// The shield of the own base; null when there is none.
    native::SkeletonUnit* GetEllipse() const { return m_pEllipse.get(); }
    /// The skeleton file the base shows now (its intact look, then its ruin).
    const std::string& GetLookFile() const { return m_sLookFile; }
    /// Whether the fall has ended (Over has run).
    bool IsOver() const { return m_bOver; }

private:
    void CreateHPBar();
    /// The intact look's file of this kind of base.
    std::string _LookFile() const;
    std::string _RuinFile() const;
    void _ShowLook(const std::string& file);
    /// Runs `step` after `seconds` on the Director's own clock, which the battle's pause does
    /// not stop, so a fall that paused the battle always ends.
    void _AfterFallDelay(float seconds, std::function<void()> step);

    int m_iCurLevel = 1;
    double m_iMaxHp = 0;
    double m_iCurHp = 0;
    double m_iAttack = 0;
    double m_iDefense = 0;
    double m_iAttackSpeed = 0;
    engine::Ptr<native::SkeletonUnit> m_pEllipse;
    int m_iDeputy = 0;
    engine::Ptr<EffectBase> m_pDeputyEffect;
    bool m_bIsShip = false;
    std::string m_sLookFile;
    engine::Ptr<engine::Node> m_pHpBar;  ///< the HP bar of the battle interface, once it exists
    bool m_bFalling = false;
    bool m_bPausedByFall = false;  ///< the pan of this fall holds a pause of the scene
    bool m_bOver = false;
};
