// The HUDs of the battles between two placed armies: the arena and friend duels (with a card for
// each player), the guild war (no cards) and the trial floors (the floor's level line, on a
// layout of their own). Each shows the time left, and for each side the units on the map and a
// bar of the side's summed hit points, counted when the HUD is made and moved as units are born,
// die and change their hit points; and the card of the focused unit.
#pragma once

#include "app/layers/battle/BattleUIBase.h"

#include <string>

class ActorBase;
namespace engine {
class Label;
class ProgressTimer;
}  // namespace engine

class ArmyBattleUILayer : public BattleUIBase {
public:
    /// The most units a side is counted with.
    static constexpr int kMaxCount = 1000;
    static constexpr const char* kNumberFont = "Fonts/BlackWhite18.fnt";
    static constexpr const char* kOwnBarFrame = "#UI/battle/lvse_jianbiantiao.png";
    static constexpr const char* kEnemyBarFrame = "#UI/battle/hongse_jianbiantiao.png";

    /// "%02d:%02d" of whole minutes (not capped at 59) and the whole seconds left over.
    static std::string TimeText(double seconds);
    /// The hit points of a unit or a building; 0 for anything else.
    static double HpOf(const ActorBase& actor);

    /// Registers the four listeners.
    void onEnter() override;
    /// Removes them and sets the time scale back to 1.
    void onExit() override;

    void SetTime(double seconds) override;

    int GetOwnCount() const { return m_own.count; }
    int GetEnemyCount() const { return m_enemy.count; }
    double GetOwnHp() const { return m_own.current; }
    double GetEnemyHp() const { return m_enemy.current; }
    double GetOwnMaxHp() const { return m_own.maximum; }
    double GetEnemyMaxHp() const { return m_enemy.maximum; }
    float GetOwnPercent() const;
    float GetEnemyPercent() const;
    std::string GetTimeText() const;
    engine::Node* GetActorDetail() const { return m_actorDetail.get(); }

protected:
    /// Loads the layout, fits its panels, makes the timer (in "TimeNode", looked up inside
    /// "Panel_top" or, with `timeAnywhere`, anywhere), the counts and the bars, and counts.
    ArmyBattleUILayer(const std::string& layout, bool timeAnywhere);

    engine::Node* m_panelTop = nullptr;
    engine::Node* m_panelBottom = nullptr;
    engine::Node* m_strength = nullptr;  ///< "Image_bg"

private:
    struct Side {
        int count = 0;
        double maximum = 0;
        double current = 0;
        engine::Ptr<engine::Label> countLabel;
        engine::Ptr<engine::ProgressTimer> bar;
    };

    void _Count();
    Side* _SideOf(const ActorBase* actor);
    void _Show(Side& side);
    void _OnBorn(const std::string& payload);
    void _OnDied(const std::string& payload);
    void _OnChangeHp(const std::string& payload);
    void _OnActorDetail(const std::string& payload);

    Side m_own;
    Side m_enemy;
    engine::Ptr<engine::Label> m_time;
    engine::Ptr<engine::Node> m_actorDetail;
};

/// The arena and friend-duel HUD, with the two players' cards.
class PVPBattleUILayer : public ArmyBattleUILayer {
public:
    static engine::Ptr<PVPBattleUILayer> create();
    PVPBattleUILayer();

private:
    void _FillCards();
};

/// The guild-war HUD: the arena's layout with the cards' panel hidden.
class PVPGuildBattleUILayer : public ArmyBattleUILayer {
public:
    static engine::Ptr<PVPGuildBattleUILayer> create();
    PVPGuildBattleUILayer();
};

/// The trial floor's HUD, with the floor's level on the strength panel.
class TrialBattleUILayer : public ArmyBattleUILayer {
public:
    static engine::Ptr<TrialBattleUILayer> create();
    TrialBattleUILayer();
    std::string GetLevelText() const;

private:
    engine::Ptr<engine::Label> m_level;
};
