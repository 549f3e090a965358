// The campaign manager: chapters, mission rows (each the complete definition of a battle map),
// art offsets of resource buildings, map decorations, trial floors and trial maps; the mission
// and chapter unlock rules and attack costs; the mission requests with their replies and the
// city income.
#pragma once

#include "app/data/CityData.h"
#include "app/info/InfoManager.h"
#include "app/utils/FormulaLinks.h"
#include "app/utils/PackedCell.h"
#include "app/utils/constants/GameEnums.h"
#include "app/utils/constants/ServerEnums.h"
#include "engine/base/Types.h"
#include "engine/base/Value.h"

#include <deque>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace korvat {
class GetMissionsResponse;
class AddMissionResponse;
class StateResponse;
class GetAllMissionRewardResponse;
}  // namespace korvat

/// A row of "Config/chapter.csv": one chapter of one difficulty.
struct ChapterInfo {
    int mode = 1;               ///< difficulty: 1 normal, 2 hard, 3 nightmare
    int chapter_id = 1;         ///< 1, 2, 3 ... without gaps within a difficulty
    std::string name;           ///< display text
    std::optional<int> unlock;  ///< stars needed on the same chapter one difficulty lower
    std::vector<int> missions;  ///< mission ids of the chapter in file order; the fourth is last
};

/// A row of "Config/mission.csv": a campaign mission and the whole definition of a battle map.
struct MissionInfo {
    int id = 0;                                 ///< mission and map id
    std::optional<int> mode;                    ///< difficulty of a campaign mission
    std::optional<int> chapter;                 ///< chapter within the difficulty
    std::string name;                           ///< display text of the city or map name
    std::string text;                           ///< display text of the goal
    std::string story;                          ///< display text typed out before the battle
    std::string mini_map;                       ///< preview image path without ".png"
    std::optional<double> vit;                  ///< stamina per fight and per single sweep
    std::optional<double> sweep;                ///< sweep tickets per single sweep
    std::optional<double> exp;                  ///< base-camp experience shown
    std::optional<double> base_level;           ///< recommended strength
    std::optional<int> unlock_mission;          ///< mission to win first; 0 none
    std::vector<td::ItemEntry> award;           ///< rewards shown (from "award_1")
    std::string tax;                            ///< city income per tick once won, an item list
    std::optional<int> defense_mission;         ///< counter-attack row used while occupied
    std::vector<td::StarCondition> star_level;  ///< one per star, in star order
    std::string map;                            ///< tile-map file
    std::optional<td::MapType> type;            ///< game mode of the map
    td::PlayMode play_mode = td::PlayMode::Build;
    std::string monster_plan;        ///< wave script; "0" none; trial maps: a formation
    std::optional<double> time;      ///< seconds on the wave timer at start
    std::optional<int> wave_type;    ///< td::WaveType
    std::optional<double> max_time;  ///< battle time limit; 0 or less: no countdown
    std::optional<double> resource;  ///< starting force
    std::vector<std::optional<double>> auto_resource;  ///< amount and period of timed income
    int camp_num = 0;                                  ///< most barracks the player may build
    td::IdList lock_camp;                              ///< barrack plots that stay locked
    std::vector<std::optional<double>> oil;            ///< amount per well and goal
    std::vector<std::optional<double>> crystal;        ///< amount per hole and goal
    std::vector<std::optional<double>> bullet;         ///< amount per hole and goal
    std::optional<double> collect_resource;            ///< amount of each general resource hole
    std::optional<double> capture_time;                ///< seconds to capture a point
    std::optional<double> enemy_tower_hp;              ///< hit points of the enemy main base
    std::optional<double> enemy_tower_def;             ///< defence of the enemy main base
    std::optional<double> difficult;                   ///< monster strength
    std::optional<int> terrain;                        ///< td::TerrainType
    int bgm = 8;                                       ///< battle music id
    td::IdList hero_move_block;                        ///< road types heroes may cross
    td::IdList monster_move_block;                     ///< road types monsters may cross
    td::IdList role_move_block;                        ///< road types soldiers may cross
    std::string role_move_path;                        ///< path filter of trained soldiers
    std::optional<engine::Vec2> camera_dot;            ///< where the view starts
};

/// A row of "Config/ziyuanpos.csv": art offsets of the resource buildings of one map.
struct ZiyuanPosInfo {
    int id = 0;  ///< map id
    engine::Vec2 oil;
    engine::Vec2 crystal;
    engine::Vec2 bullet;
    engine::Vec2 energy;
};

/// A row of "Config/mission_caidan.csv": the decorations of one map.
struct MissionCaidan {
    int id = 0;           ///< map id
    td::IdList effectId;  ///< effects placed on the map and preloaded
};

/// A row of "Config/trial_level.csv": one floor of the trial tower.
struct TrialLevelInfo {
    int id = 0;         ///< sent when the floor starts; key of the trial records
    int mode = 1;       ///< trial difficulty
    td::IdList maps;    ///< trial maps, one drawn at random
    std::string award;  ///< copied into the battle's row
};

/// A row of "Config/trial.csv": one trial battle map, laid over mission row 7010.
struct TrialInfo {
    int id = 0;
    std::string map;
    std::string monster_plan;  ///< the enemy formation
    std::optional<double> max_time;
    std::optional<double> difficult;
    std::string mini_map;
};

/// The text of a star condition: the "starlvl" text of its type with the expected value (the
/// name of the only career allowed for UNIT_LIMIT); a value of 0 takes the type's "_0" text
/// where the table has one.
std::string StarConditionText(const td::StarCondition& goal);
/// Stamina of an attack: type 0 fight, 1 sweep, 2 ten sweeps (which cost eight times one).
double GetStaminaCost(int type, double vit);
/// Sweep tickets of an attack: none for a fight, eight times one for ten sweeps.
double GetSweepCost(int type, double sweep);
/// The current income of an item and the cap: (floor(min(rest + speed x ticks, cap)), cap).
std::pair<double, double> GetProfit(int itemId);
/// Sum, over the missions, of the first amount of the item in each mission's tax, no bonus.
double CalculateProfitSpeed(int itemId, const std::vector<int>& missionIds);

class MissionInfoManager : public InfoManager<MissionInfoManager>, public td::MissionInfoLookup {
public:
    /// Reads the six campaign tables.
    void Init();

    /// Difficulty to chapter id to chapter.
    const std::map<int, std::map<int, ChapterInfo>>& GetChaptersInfo() const { return m_chapters; }
    const MissionInfo* GetMissionInfo(int id) const;
    const std::map<int, MissionInfo>& GetAllMissionInfo() const { return m_missions; }
    /// Number of cities: half the missions with ids from 1000 below 3000, rounded down.
    int getAllMissionCnt() const;
    /// The floors of a trial difficulty, or null.
    const std::vector<TrialLevelInfo>* GetTrialLevelInfo(int difficulty = 1) const;
    /// One floor (1 is the first), or null past the end.
    const TrialLevelInfo* GetTrialLevelInfo(int difficulty, int floor) const;
    const TrialInfo* GetTrialInfo(int id) const;
    const ZiyuanPosInfo* GetZiyuanPosInfo(int mapId) const;
    const MissionCaidan* GetMissionCaidan(int mapId) const;

    /// True when the mission needs none or the player holds a city for the mission it needs.
    bool IsMissionUnlock(int missionId) const;
    /// Whether a chapter of a difficulty is open, and the reason when not.
    std::pair<bool, td::ErrorCode> IsChapterUnlock(int chapter, int difficulty = 1) const;

    /// Checks the wave scripts of the missions 1000 to 5999; logs and returns the messages by
    /// mission id (a row without messages passed).
    std::map<int, std::vector<std::string>> TestMissions() const;
    /// The messages of one wave script; nothing for a script that passes.
    std::vector<std::string> TestMonsterPlan(const std::string& plan) const;

    // Mission requests and their replies.
    void SendGetCityRequest();
    /// A battle's result: kept until answered (RequestSender::SendKept).
    void SendAddMissionRequest(int missionId, const std::vector<int>& stars, bool isCounterAttack);
    void SendQuickMissionRequest(int missionId, int times);
    void SendBuyMissionRequest(int missionId);
    void SendGetProfitRequest(int itemId);
    void GetCityDataCallback(const korvat::GetMissionsResponse& reply);
    void AddMissionCallback(const korvat::AddMissionResponse& reply);
    void BuyMissionCallback(const korvat::StateResponse& reply);
    void GetProfitCallback(const korvat::GetAllMissionRewardResponse& reply);

    /// Recomputes the gold income per tick from the player's cities and bonuses.
    void UpdateProfitSpeed();
    /// Banks the income piled up so far, for every item the cities yield, and restarts the
    /// period.
    void UpdateProfitLocal();
    /// Drops what the outstanding mission requests left for their replies: they belong to a
    /// session that has ended (logout), whose replies never come.
    void ForgetRequests();
    /// Number of the player's normal-difficulty cities (the state does not matter).
    int GetCityNumByState(td::OccupState state) const;

    std::optional<double> GetMissionVit(int missionId) const override;

private:
    friend class GameControlSingleton<MissionInfoManager, td::GameControlType::ExitGame>;
    MissionInfoManager();  ///< reads the tables; only GetInstance builds one

    void RegisterCallbacks();

    std::map<int, std::map<int, ChapterInfo>> m_chapters;
    std::map<int, MissionInfo> m_missions;
    std::map<int, ZiyuanPosInfo> m_ziyuanPos;
    std::map<int, MissionCaidan> m_caidan;
    std::map<int, std::vector<TrialLevelInfo>> m_trialLevels;
    std::map<int, TrialInfo> m_trials;

    // What each reply needs of its request, kept per request in send order: replies of one id
    // come back in the order their requests were sent, so two requests of the same id sent
    // before the first reply each get their own record.
    std::deque<engine::Value> m_pendingAddMission;
    std::deque<int> m_pendingBuyMission;
};
