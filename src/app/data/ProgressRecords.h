// The rules of the player's progress and social records: liveness chests, task awards,
// achievement states, leaderboards, friend moves, assistance, sign-in and the spending log.
// The player model keeps the task, achievement and friend tables and applies these rules to
// them; the leaderboards, the assist map and the spending log are kept in the records below.
#pragma once

#include "app/data/PlayerRecords.h"
#include "app/info/TaskInfoManager.h"
#include "app/utils/constants/ServerEnums.h"

#include "pb/FriendProto.pb.h"
#include "pb/RankProto.pb.h"

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

/// Achievement lists: kind (0, 1, 2) to state (td::AchievementState) to entries.
using AchieveLists = std::map<int, std::map<int, std::vector<AchieveData>>>;
/// Friend tables: td::FriendType to friend id to record.
using FriendTables = std::map<int, std::map<std::string, korvat::FriendProto>>;

namespace progress {

/// Chest flags 1..4 (index 0 unused) from "1,3"; pieces that are no number are skipped.
std::vector<bool> ParseLivenessAward(std::optional<std::string_view> text);
/// Whether chest index can be claimed: not claimed, and liveness reaches its threshold.
bool CheckLivenessReward(const std::vector<bool>& flags, int liveness, int index);

/// Marks the first task with that id received in every list; returns the stamina of its
/// award (the only award the client applies itself) and the task, or nothing when no list
/// holds it.
struct TaskReward {
    const TaskData* task = nullptr;
    int stamina = 0;
};
TaskReward ReceiveTaskReward(std::map<int, std::vector<TaskData>>& tasks, int taskId);

/// Kinds 0..2 with three empty state lists, then every table achievement as Incomplete of its
/// kind, by id.
AchieveLists InitAchieveData();
/// Moves the server's record into the list its state names.
void UpdateAchieve(AchieveLists& lists, const AchieveData& record);
/// Incomplete -> Complete -> Received; a received one stays.
void UpdateAchieveState(AchieveLists& lists, int id);
/// False while the id stands in an Incomplete list.
bool IsAchieveReached(const AchieveLists& lists, int id);

bool CheckIsFriend(const FriendTables& tables, const std::string& uid);
/// Moves a player into addType from the other types (Recommend, Search, Apply, Mine,
/// Applyed; a later find wins); nothing when no table holds it.
void AddFriendData(FriendTables& tables, const std::string& id,
                   td::FriendType addType = td::FriendType::Mine);
/// Removes the player from Mine and Apply.
void DeleteFriendData(FriendTables& tables, const std::string& id);
void SetSearchFriendData(FriendTables& tables, const std::vector<korvat::FriendProto>& list);

}  // namespace progress

/// The leaderboards last received and the player's positions in them.
class RankRecords {
public:
    /// Sorts (Arena by myrank up, Endless by max_wave down, others by attack down), stores, and
    /// takes the player's position when the list holds them.
    void UpdateRankListData(std::vector<korvat::RankProto> list, td::RankType rankType,
                            const std::string& selfUid);
    const std::map<int, std::vector<korvat::RankProto>>& GetRankListData() const { return m_lists; }
    int GetMyRank(td::RankType rankType) const;
    void Clear();

private:
    std::map<int, std::vector<korvat::RankProto>> m_lists;
    std::map<int, int> m_myRank;
};

/// Friends who sent today's requested assistance item.
struct AssistEntry {
    int itemId = 0;
    bool bNew = false;
};

class AssistRecords {
public:
    /// The item asked of friends today; empties the map. Dispatches UPDATE_ASSIST.
    void UpdateAssistItem(int itemId);
    /// A friend's assistance; friendNames gets the friend while an item is asked.
    /// Dispatches UPDATE_ASSIST.
    void UpdateAssist(const std::string& friendId, int itemId,
                      std::vector<std::string>& friendNames);
    std::map<std::string, AssistEntry>& GetAssistMsg() { return m_assist; }
    int GetGift() const { return m_gift; }
    void SetGift(int gift) { m_gift = gift; }
    void Clear();

private:
    int m_gift = 0;
    std::map<std::string, AssistEntry> m_assist;
};

/// The spending log: sums per id and window (both ends included). Id 1 counts diamonds
/// bought, the diamond item id diamonds spent.
class UserLog {
public:
    struct Entry {
        double sum = 0;
        int id = 0;
        std::int64_t from = 0;
        std::int64_t to = 0;
    };
    /// From a log reply: adds to the entry of that window or appends one.
    void UpdateUserLog(double sum, int id, std::int64_t from, std::int64_t to);
    /// A local event: adds to every entry of the id whose window holds now.
    void UpdateUserLog(double sum, int id, std::int64_t now);
    double GetUserLog(int id, std::int64_t from, std::int64_t to) const;
    const std::vector<Entry>& Entries() const { return m_entries; }
    void Clear() { m_entries.clear(); }

private:
    std::vector<Entry> m_entries;
};

/// Sign-in counters of the account record: seven-day (sign_day/sign_time, at most 7) and
/// monthly (sign_moth/sign_moth_time).
class SignInRecords {
public:
    int GetSignInDay(bool bMonth) const { return bMonth ? m_monthDay : m_day; }
    void UpdateSignInDay(bool bMonth);
    std::int64_t GetSignInTime(bool bMonth) const { return bMonth ? m_monthTime : m_time; }
    void UpdateSignInTime(bool bMonth, std::int64_t now) { (bMonth ? m_monthTime : m_time) = now; }
    void Set(int day, std::int64_t time, int monthDay, std::int64_t monthTime);

private:
    int m_day = 0;
    std::int64_t m_time = 0;
    int m_monthDay = 0;
    std::int64_t m_monthTime = 0;
};
