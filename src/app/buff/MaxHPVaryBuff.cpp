/*
 * Moves the current HP by the buff's percentage once it is held and trims any excess after a raise
 * has left.
 */
#include "app/buff/MaxHPVaryBuff.h"

#include "app/actor/Actor.h"

#include <cmath>

void MaxHPVaryBuff::DidEnter() {
    Actor* unit = _Unit();
    if (!unit) {
        return;
    }
    // With value 20 and 500 HP, a raise adds 100 and a cut gives 500 * 0.8 - 500 = -100.
    double ratio = std::fabs(GetValue()) / 100;
    double hp = unit->GetCurHp();
    if (m_eType == td::BuffType::HpMaxAdd) {
        unit->ChangeHp(hp * ratio, true, nullptr);
    } else {
        double change = hp * (1 - ratio) - hp;
        if (change < 0) {
            unit->ChangeHp(change, true, nullptr);
        }
    }
}

void MaxHPVaryBuff::OnExit() {
    BuffBase::OnExit();
    Actor* unit = _Unit();
    if (unit && m_eType == td::BuffType::HpMaxAdd && unit->GetCurHp() > unit->GetMaxHp()) {
        unit->ChangeHp(unit->GetMaxHp() - unit->GetCurHp(), true, nullptr);
    }
}
