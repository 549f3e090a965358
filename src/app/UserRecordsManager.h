// The player records that the player model does not hold itself (leaderboards, side-mode
// attempts and the be-robbed lock, trial forces), the task-award request, the player summary
// of the phone's exit dialog, and the AccountModel that the player-side managers read, over
// UserDataManager.
#pragma once

#include "app/GameControl.h"
#include "app/data/AccountModel.h"
#include "app/data/ProgressRecords.h"
#include "app/data/SideModeRecords.h"
#include "app/data/TrialData.h"
#include "engine/base/Value.h"

#include <map>
#include <optional>
#include <string>

namespace google::protobuf {
class Message;
}

class UserRecordsManager
    : public GameControlSingleton<UserRecordsManager, td::GameControlType::Login>,
      public AccountModel {
public:
    /// Reads the be-robbed state of the join-game record. Called when the join-game reply has
    /// been applied.
    void OnJoinGame();

    RankRecords& GetRankRecords() { return m_ranks; }
    SideModeRecords& GetSideModeRecords() { return m_sideModes; }
    /// Made from the VIP record on first use in a login.
    TrialData& GetTrialData();

    /// Asks for a task's award (GetTaskAward_req).
    void SendTaskRewardRequest(int taskId) const;
    /// On Success: marks the task received, adds its stamina, shows its awards, asks for the
    /// task list of its type again and dispatches TASK_REWARD.
    void TaskRewardCallback(const google::protobuf::Message& reply, const engine::Value& cbData);

    /// The player summary handed to the phone platform (every value a text).
    std::map<std::string, std::string> GetSubmitUserData() const;

    // ---- AccountModel ------------------------------------------------------------------------
    std::int64_t GetServerTime() const override;
    std::string GetUId() const override;
    std::string GetServerId() const override;
    std::string GetNickname() const override;
    int GetReputation() const override;
    int GetBaseCampLevel() const override;
    int GetVipValue(std::string_view field) const override;
    void SetVipValue(std::string_view field, int value) override;
    std::optional<std::int64_t> GetLotteryTime(td::LotteryType type) const override;
    std::vector<int> GetMoneyType() const override;
    void AddMoneyType(int chargeId) override;
    std::optional<int> GetArenaMaxRank() const override;
    bool HasCity(int missionId) const override;
    std::int64_t GetOnlineAwardTime() override;
    void PublicGain(td::WealthType type, double amount) override;
    void UpdateTotalCharge(double amount) override;
    double GetUserLog(int id, std::int64_t from, std::int64_t to) const override;
    void UpdateUserLog(double sum, int id) override;
    void SendGetUserLogRequest(int itemId, int type, std::optional<std::int64_t> from,
                               std::optional<std::int64_t> to) override;
    int GetSignInDay(bool bMonth) const override;
    std::int64_t GetSignInTime(bool bMonth) const override;
    int GetGuildSkillLevel(int guildSkillId) const override;
    void UpdateGuildSkill(int guildSkillId) override;

    void ClearValue() override;

private:
    friend class GameControlSingleton<UserRecordsManager, td::GameControlType::Login>;
    UserRecordsManager();

    RankRecords m_ranks;
    SideModeRecords m_sideModes;
    std::optional<TrialData> m_trial;
};
