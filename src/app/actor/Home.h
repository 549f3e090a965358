// A main base: the player's own (with the shield ellipse around it, where the enemy does not
// chase units) or the enemy's (a rectangle to hit).
#pragma once

#include "app/actor/ActorBase.h"

class Home : public ActorBase {
public:
    /// Width and height of the own base's shield ellipse.
    static constexpr engine::Size kEllipseSize{510, 370};

    Home();

    /// The centre of the base: its position plus half its node's size.
    engine::Vec2 GetCenterPos() const;
    engine::Size GetEllipseSize() const { return kEllipseSize; }
    /// True when the point lies in the shield ellipse of a base of the own side.
    bool IsInEllipse(const engine::Vec2& point) const;

    bool IsCanBuffed() const override { return false; }
    bool IsCanBeMoved() const override { return false; }
    bool IsDead() const override { return m_iCurHp <= 0; }
    td::HpChange ChangeHp(double delta, bool isIndirect, td::Damageable* attacker) override;
    double GetDefense() const override { return m_iDefense; }
    double GetCurHp() const { return m_iCurHp; }
    void SetCurHp(double hp) { m_iCurHp = hp; }
    double GetMaxHp() const { return m_iMaxHp; }
    void SetMaxHp(double hp) { m_iMaxHp = hp; }
    void SetDefense(double def) { m_iDefense = def; }

protected:
    double m_iCurHp = 1;
    double m_iMaxHp = 1;
    double m_iDefense = 0;
};
