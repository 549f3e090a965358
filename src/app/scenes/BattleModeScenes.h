// The battle scenes of the side modes, each a battle scene with its own set-up, spawner and
// result handling:
// - bombardment: one hero against the server's endless list of monsters, each dropping an item;
//   kills are reported in batches every 0.2 s;
// - collect: a mission battle whose result comes with the collect reward reply;
// - training: the first tutorial battle, driven by named events of its trigger data;
// - arena and friend duel: a placed army against the rival's mirrored formation;
// - robbery: trained soldiers against the victim's guarding heroes;
// - trial floor: placed soldiers, paid from the trial mode's force stock, against a fixed
//   formation.
#pragma once

#include "app/data/BattleModeData.h"
#include "app/net/ReplyHandlers.h"
#include "app/scenes/BattleScene.h"
#include "engine/core/Scheduler.h"

#include <array>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

class ActorBase;
class PaibingUILayer;
namespace google::protobuf {
class Message;
}

// ---- bombardment --------------------------------------------------------------------------------

class BattleBombScene : public BattleScene {
public:
    /// Seconds between two kill reports.
    static constexpr float kReportGap = 0.2f;

    static engine::Ptr<BattleBombScene> create();
    BattleBombScene();

    void onEnter() override;
    /// Sends the kills still pending, then stops the report timer.
    void onExit() override;
    void InitGame() override;
    void InitHeroData();
    void SaveMonsterPlan() override;
    void UpdateMonster(float dt) override;
    void AddListeners() override;
    void DropAward(int tag);
    void FightOver();
    void OnMonsterDied(int tag);
    void OnTimer();
    void StopTimer();
    /// Sends the pending kills in one report; a report that is not answered puts its ids back
    /// in front of the pending ones, so that the next report carries them.
    void BombMonsterReq();
    /// How a report of `ids` ended.
    void OnReportDone(const std::vector<int>& ids, bool delivered);

    /// Posts one kill report and tells `done` whether it was answered. The request layer's
    /// single post unless replaced (tests and tools watch the reports through it).
    using ReportSender =
        std::function<void(const std::vector<int>& ids, std::function<void(bool)> done)>;
    static void SetReportSender(ReportSender sender);

    const std::map<int, int>& GetAwards() const { return m_awards; }
    const std::vector<int>& GetPendingKills() const { return m_bombIdToSend; }
    const std::map<int, int>& GetTagIds() const { return m_tagIdDic; }

private:
    BombData m_bombData;
    std::map<int, int> m_tagIdDic;  ///< actor tag -> position (from 1) in the monster list
    std::map<int, int> m_awards;    ///< item id -> count
    std::vector<int> m_bombIdToSend;
    std::optional<engine::TimerHandle> m_timeScheduler;
};

// ---- collect ------------------------------------------------------------------------------------

class BattleCollectScene : public BattleScene {
public:
    static engine::Ptr<BattleCollectScene> create();

    void AddListeners() override;
    /// The reply of the collect reward: on success the collect result and one attempt taken;
    /// otherwise the failure with the way back to the collect dialog.
    void OnCollectReward(const google::protobuf::Message& reply);
    void FightWin(const std::string& payload) override;

protected:
    void RemoveListeners() override;

private:
    ReplyHandlers m_replies;
};

// ---- training -----------------------------------------------------------------------------------

class BattleGuideScene : public BattleScene {
public:
    /// Where the scripted walk leads, and how long it takes.
    static constexpr float kWalkX = 1250, kWalkY = 600, kWalkTime = 4;
    static constexpr int kMachineId = 9009;

    static engine::Ptr<BattleGuideScene> create();

    void AddListeners() override;
    void InitGame() override;
    void CreateHero() override;
    void GuideHero();
    void CreateSoldiers(int wave);
    void CreateMonsters(int wave);
    void RemoveMonster();

private:
    void _PlaceSoldier(int id, float x, float y, bool entering);
};

// ---- arena, friend duel and robbery -------------------------------------------------------------

/// The spawner of the army battles: every group of the current wave at once.
class ArmyBattleScene : public BattleScene {
public:
    void UpdateMonster(float dt) override;

protected:
    /// Creates the unit of one enemy group; null when its record is missing.
    virtual std::shared_ptr<ActorBase> _CreateEnemy(MonsterGroup& group);
    /// Gives a placed own unit its route (its own position as start and target).
    void _SendOwnUnits();
    /// The scene's HUD, replacing the one it has.
    void _SetHud(const engine::Ptr<BattleUIBase>& hud);

    std::map<int, HeroData> m_PVPHeroDatas;
    std::map<int64_t, WeaponData> m_PVPWeaponDatas;
    std::map<int64_t, SkillData> m_PVPSkillDatas;
    std::map<int, SoldierData> m_PVPSoldierDatas;
};

class BattlePVPScene : public ArmyBattleScene {
public:
    static engine::Ptr<BattlePVPScene> create();

    void InitGame() override;
    void didEnter() override;
    void StartFight(const std::string& heroStr, const std::string& soldierStr);
    void FightWin(const std::string& payload) override;
    void FightLose() override;
    void PVPStartData(const google::protobuf::Message& reply);
    void PVPFriendStartData();
    void PVPStart();
    void PVPFightOverData(const google::protobuf::Message& reply);
    void AddListeners() override;
    void SendGetRivalArenaRequest();
    void GetRivalArenaCallback(const google::protobuf::Message& reply);
    void SaveMonsterPlan() override;

    PaibingUILayer* GetPaibingLayer() const { return m_paibing.get(); }
    bool IsFriendDuel() const;

protected:
    void RemoveListeners() override;
    std::shared_ptr<ActorBase> _CreateEnemy(MonsterGroup& group) override;

private:
    /// The failure of a step before the fight, with the way back.
    void _ShowFailure(const std::string& textCode);

    engine::Ptr<PaibingUILayer> m_paibing;
    ReplyHandlers m_replies;
};

class BattleRobScene : public ArmyBattleScene {
public:
    /// The guard points of the first three heroes; a further hero stands kExtraGuardGap further
    /// west of the point its place repeats.
    static constexpr std::array<std::pair<float, float>, 3> kGuardPoints{
        {{1350, 650}, {1300, 600}, {1400, 700}}};
    static constexpr float kExtraGuardGap = 60;

    static engine::Ptr<BattleRobScene> create();

    void didEnter() override;
    void FightWin(const std::string& payload) override;
    void SaveMonsterPlan() override;
    /// The guard point of the hero at `index` (from 0) of the record.
    static engine::Vec2 GuardPoint(std::size_t index);

protected:
    std::shared_ptr<ActorBase> _CreateEnemy(MonsterGroup& group) override;
};

// ---- trial floor --------------------------------------------------------------------------------

class BattleTrialScene : public ArmyBattleScene {
public:
    /// The force shop entry of each trial mode (1 to 3).
    static constexpr std::array<int, 3> kBuyResID{9002, 9003, 9004};

    static engine::Ptr<BattleTrialScene> create();

    void InitGame() override;
    void InitPaibingUI();
    void StartFight();
    void OnLackRes();
    void FightWin(const std::string& payload) override;
    void FightLose() override;
    void AddListeners() override;
    void SaveMonsterPlan() override;
    void BuyRes();
    void BuyResCallback(const google::protobuf::Message& reply);
    void TrialWinReq();
    void TrialWinCallback(const google::protobuf::Message& reply, const engine::Value& cbData);

    PaibingUILayer* GetPaibingLayer() const { return m_paibing.get(); }
    engine::Node* GetInfoDialog() const { return m_infoDlg.get(); }
    /// The shop entry of the current trial mode; nothing for a mode without one.
    std::optional<int> BuyResId() const;

protected:
    void RemoveListeners() override;

private:
    int _Mode() const;

    engine::Ptr<PaibingUILayer> m_paibing;
    engine::Ptr<engine::Node> m_infoDlg;
    ReplyHandlers m_replies;
};
