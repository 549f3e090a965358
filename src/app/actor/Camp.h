// A barracks spot: built, upgraded and sold in battle; it trains soldiers.
#pragma once

#include "app/actor/ActorBase.h"

#include <optional>
#include <string>

class Camp : public ActorBase {
public:
    Camp();
    /// Barracks are never targets and never enemies.
    bool IsPeace() const override { return true; }
    /// The soldier the barracks trains now; 0 while it is empty.
    int GetSoldierId() const { return m_iSoldierId; }
    void SetSoldierId(int id) { m_iSoldierId = id; }
    int GetLevel() const { return m_iLevel; }
    void SetLevel(int level) { m_iLevel = level; }
    /// Where its soldiers appear.
    engine::Vec2 GetBornPos() const { return m_bornPos.value_or(getPosition()); }
    void SetBornPos(const engine::Vec2& point) { m_bornPos = point; }

protected:
    int m_iSoldierId = 0;
    int m_iLevel = 0;
    std::optional<engine::Vec2> m_bornPos;
};
