// The interfaces of the battles between two placed armies (arena and friend duels, trial
// floors), in their least form: the battle interface's top bar with the time left, and a line
// with the units and hit points of each side, counted when the interface is made and again as
// units are born and die.
#pragma once

#include "app/layers/battle/BattleBarLayer.h"

#include <string>

class ArmyBattleUILayer : public BattleBarLayer {
public:
    ArmyBattleUILayer();
    void onEnter() override;

    int GetOwnCount() const { return m_iOwn; }
    int GetEnemyCount() const { return m_iEnemy; }
    double GetOwnHp() const { return m_fOwnHp; }
    std::string GetArmyText() const;

protected:
    /// Counts the living heroes, soldiers and monsters of both sides.
    void _Count();

    engine::Ptr<engine::Label> m_army;
    int m_iOwn = 0;
    int m_iEnemy = 0;
    double m_fOwnHp = 0;
    double m_fEnemyHp = 0;
};

/// The arena and friend-duel interface.
class PVPBattleUILayer : public ArmyBattleUILayer {
public:
    static engine::Ptr<PVPBattleUILayer> create();
    PVPBattleUILayer();
};

/// The trial floor's interface.
class TrialBattleUILayer : public ArmyBattleUILayer {
public:
    static engine::Ptr<TrialBattleUILayer> create();
};
