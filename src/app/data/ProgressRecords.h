// The rules of the player's progress and social records: liveness chests, task awards,
// achievement states, friend moves, and the leaderboards. The player model keeps the task,
// achievement and friend tables and applies these rules to them; the leaderboards are kept in
// RankRecords.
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
    /// takes the player's position in it (none when the list does not hold them).
    void UpdateRankListData(std::vector<korvat::RankProto> list, td::RankType rankType,
                            const std::string& selfUid);
    const std::map<int, std::vector<korvat::RankProto>>& GetRankListData() const { return m_lists; }
    int GetMyRank(td::RankType rankType) const;
    void Clear();

private:
    std::map<int, std::vector<korvat::RankProto>> m_lists;
    std::map<int, int> m_myRank;
};
