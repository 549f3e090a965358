// What the activity, guild, store, chat and purchase managers read of the player model and ask
// it to do (identity, clock, VIP counters, wealth, logs, guild skills). The player model
// implements it and installs itself with SetAccountModel; tests install a fake.
#pragma once

#include "app/utils/constants/ServerEnums.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class AccountModel {
public:
    virtual ~AccountModel() = default;

    virtual std::int64_t GetServerTime() const = 0;  ///< whole server seconds
    virtual std::string GetUId() const = 0;          ///< the account id
    virtual std::string GetServerId() const = 0;     ///< id of the chosen game server
    virtual std::string GetNickname() const = 0;
    virtual int GetReputation() const = 0;
    virtual int GetBaseCampLevel() const = 0;

    /// A numeric field of the VIP record ("week_day", "month_day", "fund", "practice_num1",
    /// "vice2", ...); 0 when absent.
    virtual int GetVipValue(std::string_view field) const = 0;
    virtual void SetVipValue(std::string_view field, int value) = 0;

    /// Server time of the last free single draw of a kind; nothing when unknown.
    virtual std::optional<std::int64_t> GetLotteryTime(td::LotteryType type) const = 0;
    /// The package ids already bought once ("money_type" of the account record).
    virtual std::vector<int> GetMoneyType() const = 0;
    virtual void AddMoneyType(int chargeId) = 0;
    /// Best arena rank, nothing without an arena entry.
    virtual std::optional<int> GetArenaMaxRank() const = 0;
    /// Whether the player has won the mission (a city record exists).
    virtual bool HasCity(int missionId) const = 0;
    /// The online-award time, stamped with the server time while still 0.
    virtual std::int64_t GetOnlineAwardTime() = 0;

    virtual void PublicGain(td::WealthType type, double amount) = 0;
    /// Adds to the total of diamonds bought (VIP level, adverts off from 240,
    /// TOTAL_CHARGE_CHANGE).
    virtual void UpdateTotalCharge(double amount) = 0;
    /// The logged sum of one log id over one exact window.
    virtual double GetUserLog(int id, std::int64_t from, std::int64_t to) const = 0;
    /// Adds to every log window of the id that holds the current server time.
    virtual void UpdateUserLog(double sum, int id) = 0;
    /// Sends GetUserLog; its reply adds the amount to the log and then calls
    /// ActivityDataManager::GetUserLogs for the next request of the chain.
    virtual void SendGetUserLogRequest(int itemId, int type, std::optional<std::int64_t> from,
                                       std::optional<std::int64_t> to) = 0;
    /// Seven-day (bMonth false) or monthly sign-in count and the time of its last sign-in.
    virtual int GetSignInDay(bool bMonth) const = 0;
    virtual std::int64_t GetSignInTime(bool bMonth) const = 0;

    virtual int GetGuildSkillLevel(int guildSkillId) const = 0;
    /// Raises a guild skill by one level and rebuilds what it boosts.
    virtual void UpdateGuildSkill(int guildSkillId) = 0;
};

/// The model in force; nothing until one is installed.
AccountModel* GetAccountModel();
/// Installs the model (nullptr removes it).
void SetAccountModel(AccountModel* model);
