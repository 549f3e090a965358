// The state of the battle being played: the prepared map with its mission row, the wave
// counters, force, population and the barracks limits, the star counters, the collected
// resources, the tile occupancy, the battle focus and the touch gate. One instance for the
// whole program, reset (never destroyed) whenever a battle map is entered or the scene changes.
#pragma once

#include "app/BattleHeroes.h"
#include "app/GameControl.h"
#include "app/data/ArmyData.h"
#include "app/data/BattleModeData.h"
#include "app/data/CityData.h"
#include "app/info/MissionInfoManager.h"
#include "app/net/NetLinks.h"
#include "app/net/RequestID.h"
#include "app/utils/FormulaLinks.h"
#include "app/utils/RandomUtils.h"
#include "app/utils/constants/BattleEnums.h"
#include "app/utils/constants/GameEnums.h"
#include "app/utils/constants/ServerEnums.h"
#include "app/utils/constants/UiEnums.h"
#include "engine/base/Types.h"
#include "engine/base/Value.h"
#include "engine/core/Node.h"
#include "engine/platform/Random.h"

#include <cstdint>
#include <initializer_list>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <utility>
#include <vector>

namespace native {
class CGameTileMap;
}
namespace google::protobuf {
class Message;
}

/// An object that can hold the battle input focus: units, the soldier and skill buttons of the
/// battle interface, the troop placement layers.
class FocusNode {
public:
    virtual ~FocusNode() = default;
    /// It has just gained the focus.
    virtual void ActiveFocus() = 0;
    /// It has just lost it.
    virtual void InactiveFocus() = 0;
    /// A tap on the battle field while it holds the focus (the screen point where it began).
    virtual void DoFocus(const engine::Vec2& point) = 0;
};

/// The resources of a collect battle: its difficulty, kind and items with their goals.
struct CollectData {
    struct Item {
        double num = 0;  ///< collected so far
        double max = 0;  ///< goal
    };
    int mode = 1;  ///< difficulty 1..3
    int type = 1;  ///< collect kind 1..3 (energy balls, medals, star stones)
    std::map<int, Item> items;  ///< by item id
};

class GameDataManager
    : public GameControlSingleton<GameDataManager, td::GameControlType::EnterMap>,
      public td::BattleStateLookup,
      public BattleHeroes {
public:
    /// Seconds of battle time per frame when a test or tool steps the battle by hand.
    static constexpr float kFixedFrameTime = 1.f / 60;

    void Init();
    void ClearValue() override { Init(); }

    /// The frame update: timed income and hero timers, nothing while paused.
    void Update(float dt);
    /// The timed force income.
    void UpdateRes(float dt);

    /// Prepares a battle map from the mission row of `mapId` (the mission id differs only in a
    /// counter-attack battle). False, with one log line and no map, when the row is missing.
    bool SetGameMap(int mapId, std::optional<int> missionId = std::nullopt);
    /// Prepares a trial battle of `mode` (1..3) at `level`. False, with one log line, when the
    /// floor, its map or the trial mission row is missing.
    bool SetTrialGameMap(int mode, int level);

    // ---- randomness ---------------------------------------------------------------------------
    /// Every draw that can change the fight. Seeded when a map is set up: from the clock, or from
    /// the seed given to SetBattleSeed.
    engine::Random& GetRandom() { return m_random; }
    /// Draws that change nothing of the fight (voices, bubbles).
    engine::Random& GetCosmeticRandom() { return m_cosmeticRandom; }
    /// Fixes the seed of every later map set-up (tests and tools); none goes back to the clock.
    void SetBattleSeed(std::optional<uint32_t> seed) { m_battleSeed = seed; }
    uint32_t GetBattleSeed() const { return m_currentSeed; }

    // ---- map and mission ----------------------------------------------------------------------
    native::CGameTileMap* GetGameMap() const { return m_gameMap.get(); }
    const MissionInfo* GetGameMapInfo() const {
        return m_gameMapInfo ? &*m_gameMapInfo : nullptr;
    }
    /// The map type of the current map row; none without one.
    std::optional<td::MapType> GetMapType() const;
    bool IsMapTypeOneOf(std::initializer_list<td::MapType> types) const;
    int GetMissionId() const { return m_iMissionId; }
    int GetMapId() const { return m_iMapId; }
    const std::optional<CityData>& GetOriMissionData() const { return m_oriMissionData; }
    bool IsTraining() const { return m_bIsTraining; }
    int GetHomeLevel() const;

    void SetBornPos(const engine::Vec2& point) { m_bornPos = point; }
    /// The birth point; without one the own base's position (kept), else the map's centre.
    engine::Vec2 GetBornPos();

    // ---- waves --------------------------------------------------------------------------------
    void SetCurMonsterCount(int n) { m_iCurMonsterCount = n; }
    int GetCurMonsterCount() const { return m_iCurMonsterCount; }
    void SetMaxMonsterCount(int n) { m_iMaxMonsterCount = n; }
    int GetMaxMonsterCount() const { return m_iMaxMonsterCount; }
    void SetCurSubMonsterCount(int n) { m_iCurSubMonsterCount = n; }
    int GetCurSubMonsterCount() const { return m_iCurSubMonsterCount; }
    void SetMaxSubMonsterCount(int n) { m_iMaxSubMonsterCount = n; }
    int GetMaxSubMonsterCount() const { return m_iMaxSubMonsterCount; }
    void SetSingleCreateAll(bool all) { m_bCreateAll = all; }
    bool IsSingleCreateAll() const { return m_bCreateAll; }
    void SetMonsterWave(int n) { m_iMonsterWave = n; }
    int GetMonsterWave() const { return m_iMonsterWave; }
    void SetEndTime(double seconds) { m_waveGapTime = seconds; }
    double GetEndTime() const { return m_waveGapTime; }
    int GetWaveType() const;
    void SetWaveReward(double v) { m_iWaveReward = v; }
    double GetWaveReward() const { return m_iWaveReward; }
    void SetDeadBoss(int n) { m_iDeadBoss = n; }
    int GetDeadBoss() const { return m_iDeadBoss; }

    // ---- paths, road types, deputy bases ------------------------------------------------------
    bool IsPathClear(int pathId) const { return m_vClearPath.count(pathId) > 0; }
    void AddClearPath(const std::vector<int>& pathIds);
    bool IsAllPassBlock(int block) const override { return m_vAllPassBlock.count(block) > 0; }
    void AddAllPassBlock(int block);
    void UpdateDeputyNum(int n) { m_iDeputyNum += n; }
    int GetDeputyNum() const { return m_iDeputyNum; }

    // ---- pause, skill target ------------------------------------------------------------------
    void SetPause(bool pause) { m_bPause = pause; }
    bool IsPause() const { return m_bPause; }
    void SetPauseUI(bool pause) { m_bPauseUI = pause; }
    bool IsPauseUI() const { return m_bPauseUI; }
    void SetSkillTarget(const engine::Vec2& point) { m_ptSkillTarget = point; }
    engine::Vec2 GetSkillTarget() const { return m_ptSkillTarget; }

    // ---- tile occupancy (keys are PulibcFunc tile keys, entries actor tags) --------------------
    /// Moves the actor `tag` from the list of `lastTile` to that of `curTile`; either may be none.
    void SetActorInTile(std::optional<int> lastTile, std::optional<int> curTile,
                        std::optional<int> tag);
    /// The tags standing on the tile, or null; an empty list is never returned.
    const std::vector<int>* GetInTileActors(int key) const;

    // ---- focus and touch gate -----------------------------------------------------------------
    std::shared_ptr<FocusNode> GetFocusNode() const { return m_pFocusNode.lock(); }
    /// Marks user activity, then moves the focus: the old holder is told first (while it is
    /// still stored), then the new one. A holder that is already the focus only marks activity.
    void SetFocusNode(const std::shared_ptr<FocusNode>& holder);
    /// True adds one to the touch gate, false takes one away.
    void SetActorCanTouch(bool flag) { m_iActorCanTouch += flag ? 1 : -1; }
    bool GetActorCanTouch() const { return m_iActorCanTouch >= 0; }

    /// The soldier records of the training battle, by soldier id.
    void SetGuideSoldiers(std::map<int, SoldierData> soldiers) {
        m_guideSoldiers = std::move(soldiers);
    }
    const std::map<int, SoldierData>& GetGuideSoldiers() const { return m_guideSoldiers; }

    // ---- force, population, barracks ----------------------------------------------------------
    /// Changes the force. A spend larger than the force is refused (false, no change); 0 does
    /// nothing.
    bool UpdateCurResCount(double change);
    void ResetCurResCount();
    double GetCurResCount() const { return m_iCurResCount; }
    /// The starting force of the current map, a whole number.
    double GetInitRes() const;
    /// The force spent (the FORCE_LIMIT counter).
    double GetCostRes() const;
    void UpdateMaxPopulation(int n);
    int GetMaxPopulation() const { return m_iMaxPopulation; }
    /// Changes the population and returns it; a fall below 0 is refused (the count stays).
    int UpdateCurPopulation(int n);
    int GetCurPopulation() const { return m_iCurPopulation; }
    int GetMaxCampNum() const { return m_iMaxCampNum; }
    bool IsCampForbidden(int campId) const;

    // ---- collected resources ------------------------------------------------------------------
    void UpdateNeedResCount(td::ResourceType type, double value);
    double GetCurNeedCount(td::ResourceType type) const;
    void SetMaxNeedCount(td::ResourceType type, double n);
    double GetMaxNeedCount(td::ResourceType type) const;
    void SetCollectData(int mode, int type);
    const std::optional<CollectData>& GetCollectData() const { return m_collectData; }

    // ---- star conditions ----------------------------------------------------------------------
    /// UNIT_LIMIT records the career `value` as used; every other type adds `value`.
    void UpdateStarCondition(td::StarLevel type, double value);
    struct StarCheck {
        bool met = false;
        double current = 0;                 ///< the counter (0 when missing)
        std::set<td::CareerType> careers;   ///< UNIT_LIMIT: the careers used
    };
    StarCheck CheckStarCondition(int type, double expected) const;

    // ---- the end of the battle (BattleResults.cpp) ---------------------------------------------
    /// Ends the battle as won, once: the mode's result request and, where the mode has one at
    /// once, FIGHT_WIN; then one scene pause request and the codex cards of the battle. Nothing
    /// without a map row.
    void GameWin();
    /// Ends the battle as lost, once: the mode's result request, one scene pause request,
    /// FIGHT_LOSE and the lose sound. Nothing without a map row.
    void GameLose();
    bool IsGameOver() const { return m_bFightOver; }
    /// The result of the last battle that ended (false before the first end).
    bool IsFightWin() const { return m_fightWin.value_or(false); }
    /// Sets the current map up again and puts a new battle scene in place of the running one.
    void ReplayGame();
    /// Leaves the battle for the main menu, which then opens `uiModule` (none: no module).
    void ExitGame(std::optional<td::UIModule> uiModule = std::nullopt);
    /// What the resend offer of a failed post shows beside the resend once the battle has ended
    /// (leaving it, so that no ended battle waits without a way out); nothing before the end.
    std::optional<NetLinks::WayOut> GetResultWayOut() const;

    /// Notes a codex card met in this battle (the registry calls it for every monster it
    /// creates): only on maps 1000..5999, once per card, and only cards the codex may unlock. A
    /// monster card also queues its new-enemy tip.
    void AddPokedex(td::PokedexType type, int id);
    /// The cards of this battle, by type, in the order they were met; sent with a win.
    const std::map<td::PokedexType, std::vector<int>>& GetPokedex() const {
        return m_vToSendPokedex;
    }
    /// Queues a new-enemy tip once per monster kind; the first of an empty queue dispatches
    /// NEW_MONSTER_TIP.
    void AddNewMonsterTip(int id);
    const std::vector<int>& GetNewMonsterTips() const { return m_vNewMonsterIds; }
    void ClearNewMonsterTips() { m_vNewMonsterIds.clear(); }

    // ---- mode data (kept through every reset) -------------------------------------------------
    void SetCurPVPInfo(CurPVPInfo info) { m_curPVPInfo = std::move(info); }
    /// The stored record itself (the arena battle scene writes its log id into it).
    std::optional<CurPVPInfo>& GetCurPVPInfo() { return m_curPVPInfo; }
    void SetTrialData(int mode, int level) { m_trialData = TrialBattleData{mode, level}; }
    const std::optional<TrialBattleData>& GetTrialData() const { return m_trialData; }
    /// Grows the opponent's army with its own guild boosts (entries the tables do not hold are
    /// skipped) and sets the target of the robbed kind to `num`.
    void SetRobData(const RobEnemyData& data);
    const std::optional<RobData>& GetRobData() const { return m_robData; }
    void SetGuildBossData(int bossId, double hp) { m_guildBossData = GuildBossData{bossId, hp}; }
    const std::optional<GuildBossData>& GetGuildBossData() const { return m_guildBossData; }
    void SetEndlessGroupId(std::int64_t id) { m_endlessGroupId = id; }
    std::int64_t GetEndlessGroupId() const { return m_endlessGroupId; }
    void SetEndlessMaxWave(int n) { m_iEndlessMaxWave = n; }
    int GetEndlessMaxWave() const { return m_iEndlessMaxWave; }
    void SetEndlessMaxWaveTime(std::int64_t t) { m_iEndlessMaxWaveTime = t; }
    std::int64_t GetEndlessMaxWaveTime() const { return m_iEndlessMaxWaveTime; }
    void SetEndlessReward(std::vector<EndlessReward> list) { m_iEndlessReward = std::move(list); }
    const std::vector<EndlessReward>& GetEndlessReward() const { return m_iEndlessReward; }

    /// Adds `n` kills to the hero id (a missing entry starts at n): the rob battle's report.
    void AddBattleLog(int heroId, int n) { m_mBattleLog[heroId] += n; }
    const std::map<int, int>& GetBattleLog() const { return m_mBattleLog; }
    /// The bombardment battle's data.
    void SetBombData(const BombData& data) { m_bombData = data; }
    const BombData& GetBombData() const { return m_bombData; }

private:
    friend class GameControlSingleton<GameDataManager, td::GameControlType::EnterMap>;
    GameDataManager();

    /// The battle's random source, as the shared formulas draw from it.
    class BattleRandom : public td::RandomSource {
    public:
        explicit BattleRandom(engine::Random& random) : m_random(random) {}
        int Next(int lo, int hi) override { return m_random.nextInt(lo, hi); }

    private:
        engine::Random& m_random;
    };

    void _SeedBattle();
    /// Creates the map and sets its resolution scale and map scale between a x `low` and
    /// a x 1.2.
    bool _CreateMap(const std::string& file, td::MapType type, float low);
    double* _BasicCounter(td::ResourceType type, bool target);
    const double* _BasicCounter(td::ResourceType type, bool target) const;
    void _CheckResourceGoal();
    /// The collect battle's record of a collect item kind, null elsewhere or when not held.
    const CollectData::Item* _CollectItem(td::ResourceType type) const;

    // Set-up and per-battle state
    bool m_bPause = false;
    bool m_bPauseUI = false;
    double m_waveGapTime = 0;
    int m_iCurMonsterCount = 1;
    int m_iMaxMonsterCount = 0;
    int m_iCurSubMonsterCount = 1;
    int m_iMaxSubMonsterCount = 0;
    bool m_bCreateAll = false;
    int m_iMonsterWave = 1;
    double m_iWaveReward = 0;
    double m_AutoResNum = 0;
    double m_AutoResTime = 0;
    double m_AutoResTimeInterval = 0;
    int m_iDeadBoss = 0;
    int m_iDeputyNum = 0;
    bool m_bIsTraining = false;
    int m_iMissionId = 0;
    int m_iMapId = 0;  ///< kept through Init
    int m_iTrialMode = 1;
    std::optional<CityData> m_oriMissionData;
    engine::Ptr<native::CGameTileMap> m_gameMap;
    std::optional<MissionInfo> m_gameMapInfo;
    std::map<int, std::vector<int>> m_ActorTiles;
    std::optional<engine::Vec2> m_bornPos;
    std::set<int> m_vClearPath;
    std::set<int> m_vAllPassBlock;
    engine::Vec2 m_ptSkillTarget{-1, -1};
    std::weak_ptr<FocusNode> m_pFocusNode;
    int m_iActorCanTouch = 0;
    std::map<int, SoldierData> m_guideSoldiers;

    // Force, population, stars and collected resources
    double m_iCurResCount = 0;
    int m_iMaxPopulation = 0;
    int m_iCurPopulation = 0;
    int m_iMaxCampNum = 0;
    std::set<int> m_vForbidCamps;
    std::map<td::StarLevel, double> m_dicStarCondition;
    std::set<td::CareerType> m_usedCareers;
    double m_iCurShiYouCount = 0, m_iMaxShiYouCount = 0;
    double m_iCurShuiJingCount = 0, m_iMaxShuiJingCount = 0;
    double m_iCurDanYaoCount = 0, m_iMaxDanYaoCount = 0;
    double m_iCurGoldCount = 0, m_iMaxGoldCount = 0;
    double m_iCurEnergyCount = 0, m_iMaxEnergyCount = 0;
    std::optional<CollectData> m_collectData;  ///< mode data: kept through Init

    // The end of the battle and what a win sends.
    /// The result requests of a battle that ended and waits for the server: the resend offer
    /// of a failed post also offers leaving, and a refused campaign result offers it alone.
    void _AwaitResult(td::RequestID request);
    static void _OnMissionResult(const google::protobuf::Message& reply);
    /// The won star indices (1-based) of the map row; none in a counter-attack battle.
    std::vector<int> _WonStars() const;
    void _SendModeResult(bool won);
    void _SendPokedex();

    bool m_bFightOver = false;
    std::vector<int> m_vNewMonsterIds;
    std::map<td::PokedexType, std::vector<int>> m_vToSendPokedex;
    std::map<int, int> m_mBattleLog;
    std::optional<td::RequestID> m_awaitedResult;  ///< the result request whose reply is awaited

    // Mode data and the last result: kept through Init.
    std::optional<bool> m_fightWin;
    std::optional<CurPVPInfo> m_curPVPInfo;
    std::optional<TrialBattleData> m_trialData;
    std::optional<RobData> m_robData;
    BombData m_bombData;
    std::optional<GuildBossData> m_guildBossData;
    std::int64_t m_endlessGroupId = 0;
    int m_iEndlessMaxWave = 0;
    std::int64_t m_iEndlessMaxWaveTime = 0;
    std::vector<EndlessReward> m_iEndlessReward;

    engine::Random m_random;
    engine::Random m_cosmeticRandom;
    BattleRandom m_randomSource{m_random};
    std::optional<uint32_t> m_battleSeed;
    uint32_t m_currentSeed = 0;
};
