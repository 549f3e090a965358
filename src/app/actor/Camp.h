// A barracks spot of the battle map: built as one of six camp types, it trains one soldier type,
// rises through four levels (choosing a branch at level 3) and can be sold back to an empty spot.
// It never fights and is never a target. It holds the spot's production data, shows the look of
// its state, opens the camp menu when tapped and announces each change to the battle interface.
#pragma once

#include "app/actor/ActorBase.h"
#include "app/info/InfoTypes.h"
#include "engine/base/Value.h"

#include <optional>
#include <string>

namespace engine {
class EventListenerCustom;
class ProgressTimer;
}  // namespace engine

class Camp : public ActorBase {
public:
    /// The population limit one finished barracks adds.
    static constexpr int Population = 5;
    static constexpr int kMaxLevel = 4;

    /// What the soldier button of the spot shows.
    struct CampData {
        int level = 0;
        int type = -1;  ///< camp type, -1 while empty
        int branch = 0;
        int soldierId = 0;
        int cost = 0;
        double cd = 0;
    };

    Camp();

    void onEnter() override;
    void onExit() override;
    /// The spot index is the map object's "id", kept apart from the info id of other actors.
    void SetID(int id) override { m_iID = id; }
    int GetID() const override { return m_iID; }
    /// Barracks are never targets and never enemies.
    bool IsPeace() const override { return true; }

    /// Starts building camp type `campType` at `level` and `branch`; only on an empty spot.
    void Build(int campType, int level = 1, int branch = 0);
    /// Level, branch, soldier, cool-down and look file of `level`; draws nothing.
    void SetLevel(int level, int branch = 0);
    /// One level up (not beyond 4), with a new branch or the current one; only when finished.
    void LevelUp(std::optional<int> branch = std::nullopt);
    /// Back to an empty spot; only a finished barracks can be sold.
    void Sell();
    void Lock(bool locked = true) { m_bIsLocked = locked; }
    /// Applies a CAMP_UPDATE_EVENT payload (a table).
    void UpdateCamp(const engine::Value& message);
    void TouchCallback();
    void PlayUpgradeEffect();
    /// The effect of a soldier leaving the barracks.
    void PlayCreateSoldierAni();
    void ShowBuildeTip();
    /// True when the next level's soldier is unlocked for the player and the force pays for it.
    bool CheckCanUpgrade() const;

    /// Where the spot's soldiers appear.
    engine::Vec2 GetBornPos() const;
    /// Where the battle interface starts its path check before a deployment.
    engine::Vec2 GetRoleBornPos() const;
    CampData GetCampData() const;

    int GetLevel() const { return m_iCurLevel; }
    int GetCampType() const { return m_iCampType; }
    int GetBranch() const { return m_iBranch; }
    int GetSoldierId() const { return m_iSoldierId; }
    int GetSoldierCost() const { return m_iSoldierCost; }
    double GetSoldierCd() const { return m_iSoldierCd; }
    const std::string& GetCurFile() const { return m_sCurFile; }
    bool IsBuild() const { return m_bBuild; }
    bool IsBuildOver() const { return m_bBuildOver; }
    bool IsLocked() const { return m_bIsLocked; }
    void SetData(const std::optional<CampInfo>& data) { m_pData = data; }
    const std::optional<CampInfo>& GetData() const { return m_pData; }
    engine::ProgressTimer* GetBuildBar() const { return m_pBuildBar.get(); }
    engine::Node* GetBuildBubble() const { return m_buildSkeleton.get(); }

private:
    void AddTouch();
    /// Listens to CAMP_UPDATE_EVENT (the battle interface's camp menus).
    void AddListeners();
    void RemoveListeners();
    /// The construction bar is full.
    void _BuildOver();
    /// Replaces the spot's look by `file` playing `animation` looped.
    void _ShowLook(const std::string& file, const std::string& animation);
    void _RemoveBuildBubble();
    /// The soldier cost of the current soldier, from its record.
    void _UpdateSoldierCost();

    int m_iID = -1;
    int m_iCurLevel = 0;
    int m_iCampType = -1;
    int m_iBranch = 0;
    int m_iSoldierId = 0;
    int m_iSoldierCost = 0;
    double m_iSoldierCd = 0;
    std::string m_sCurFile;
    bool m_bBuild = false;
    bool m_bBuildOver = true;
    bool m_bIsLocked = false;
    std::optional<CampInfo> m_pData;
    engine::Ptr<engine::ProgressTimer> m_pBuildBar;
    engine::Ptr<engine::Node> m_pBuildEffect;
    engine::Ptr<engine::EventListenerCustom> m_pUpdateListener;
    engine::Ptr<engine::Node> m_buildSkeleton;
};
