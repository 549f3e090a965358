// The detail of one campaign mission (a city of the chapter map): picture, name, game type,
// difficulty, recommended value, goal, costs, attempts, the three star targets and the awards,
// with four actions: fight, sweep once, sweep ten times and buy attempts. While monsters occupy
// the city it is the city's counter-attack: the fight takes the counter-attack's map, costs and
// awards, and sweeping and attempts are off. Results come back through the mission manager's
// replies and the events they raise.
#pragma once

#include "app/data/CityData.h"
#include "app/info/MissionInfoManager.h"
#include "app/layers/BaseDlg.h"
#include "app/utils/constants/ServerEnums.h"

#include <optional>
#include <utility>

namespace engine::ui {
class Button;
class ListView;
}  // namespace engine::ui

/// What the checks of the mission actions look at.
struct FightCheckState {
    bool counterAttack = false;
    int stamina = 0;
    double vit = 0;        ///< stamina of one fight or sweep
    int difficulty = 1;    ///< 1 normal, 2 hard, 3 nightmare
    bool hasCity = false;  ///< the mission was won
    int attempts = 0;      ///< attempts left today on the city
    int stars = 0;         ///< stars earned on the city
    int vipLevel = 0;
    int tickets = 0;   ///< sweep tickets held
    double sweep = 0;  ///< tickets of one sweep
};

/// The check of an action (0 fight, 1 sweep, 2 ten sweeps); the first failing rule wins.
std::pair<bool, td::ErrorCode> CheckCanFight(int type, const FightCheckState& state);

class MissionLayer : public BaseDlg {
public:
    static constexpr const char* kBg = "UI/common/uibg2.png";
    static constexpr const char* kOccupMark = "UI/mission/occup.png";
    static constexpr const char* kStarEarned = "UI/icon/xingxing_icon.png";
    static constexpr const char* kAwardFrame = "UI/scale9/bantoumingkuang.png";
    static constexpr int kSweepTicket = 50004;
    static constexpr int kSweepDiamonds = 10;
    static constexpr int kBatchSweepDiamonds = 80;
    static constexpr int kBuyTimeDiamonds = 10;

    static engine::Ptr<MissionLayer> create(int missionId);
    explicit MissionLayer(int missionId);

    void onEnter() override;
    /// Sends MISSION_CLOSE, then the listeners go.
    void onExit() override;

    void SetMissionData(int missionId);
    /// The map picture's position in the world, valid before the dialog is shown.
    engine::Vec2 GetImageMapPos() const;
    void InitUI();
    void RefreshUI();
    void RefreshDefenseUI();
    void CreateTargetList();
    void CreateRewardList();
    std::pair<bool, td::ErrorCode> CheckCanFight(int type) const;
    void BtnStartCallback();
    void StartGame();
    void BtnQuickCallback();
    void BtnBatchCallback();
    void BuyTime();
    void QuickFightDone(const std::string& payload);
    void OnWealthChanged() override;
    void PlayEnterAni();

    /// The check's view of the player and the city now.
    FightCheckState GetCheckState() const;
    int GetMissionId() const { return m_missionId; }
    bool IsCounterAttack() const { return m_bCounterAttack; }
    /// The mission's record as shown (a counter-attack's costs and awards in it).
    const std::optional<MissionInfo>& GetMissionInfo() const { return m_info; }

private:
    void sweep(int type);
    void sweepLine(engine::ui::Button* button, int type);
    const CityData* city() const;

    int m_missionId = 0;
    std::optional<MissionInfo> m_info;
    bool m_bCounterAttack = false;
    engine::Ptr<engine::ui::ListView> m_awards;
};
