#include "app/data/ProgressRecords.h"

#include "app/info/AchievementInfo.h"
#include "app/utils/constants/GameConstants.h"

#include <algorithm>
#include <charconv>

namespace progress {

namespace {
constexpr int kChestCount = 4;
constexpr int kStates[] = {static_cast<int>(td::AchievementState::Incomplete),
                           static_cast<int>(td::AchievementState::Complete),
                           static_cast<int>(td::AchievementState::Received)};

// The list and place of an achievement id among the state lists of its kind.
std::pair<std::vector<AchieveData>*, std::size_t> find(AchieveLists& lists, int kind, int id) {
    for (int state : kStates) {
        std::vector<AchieveData>& list = lists[kind][state];
        for (std::size_t i = 0; i < list.size(); ++i) {
            if (list[i].id == id) {
                return {&list, i};
            }
        }
    }
    return {nullptr, 0};
}
}  // namespace

std::vector<bool> ParseLivenessAward(std::optional<std::string_view> text) {
    std::vector<bool> flags(kChestCount + 1, false);
    while (text && !text->empty()) {
        std::size_t comma = text->find(',');
        std::string_view piece = text->substr(0, comma);
        int index = 0;
        auto [end, error] = std::from_chars(piece.data(), piece.data() + piece.size(), index);
        if (error == std::errc{} && end == piece.data() + piece.size() && index >= 1 &&
            index <= kChestCount) {
            flags[static_cast<std::size_t>(index)] = true;
        }
        text = comma == std::string_view::npos ? std::string_view{} : text->substr(comma + 1);
    }
    return flags;
}

bool CheckLivenessReward(const std::vector<bool>& flags, int liveness, int index) {
    if (index < 1 || index > static_cast<int>(td::AwardLiveness.size())) {
        return false;
    }
    auto i = static_cast<std::size_t>(index);
    if (i < flags.size() && flags[i]) {
        return false;
    }
    return liveness >= td::AwardLiveness[i - 1];
}

TaskReward ReceiveTaskReward(std::map<int, std::vector<TaskData>>& tasks, int taskId) {
    TaskReward reward;
    for (auto& [type, list] : tasks) {
        for (TaskData& task : list) {
            if (task.tid != taskId) {
                continue;
            }
            task.state = td::TaskState::Received;
            if (reward.task == nullptr) {
                reward.task = &task;
                if (task.taskInfo) {
                    auto stamina = task.taskInfo->awardTab.find(td::ItemID_Stamina);
                    reward.stamina = stamina == task.taskInfo->awardTab.end() ? 0 : stamina->second;
                }
            }
            break;
        }
    }
    return reward;
}

AchieveLists InitAchieveData() {
    AchieveLists lists;
    for (int kind = 0; kind <= 2; ++kind) {
        for (int state : kStates) {
            lists[kind][state];
        }
    }
    for (const auto& [id, info] : AchievementInfo::GetInstance()->GetInfos()) {
        lists[info.type.value_or(0)][kStates[0]].push_back(
            {id, 0, static_cast<int>(td::AchievementState::Incomplete)});
    }
    return lists;
}

void UpdateAchieve(AchieveLists& lists, const AchieveData& record) {
    const AchieveInfo* info = AchievementInfo::GetInstance()->GetInfo(record.id);
    if (info == nullptr) {
        return;
    }
    int kind = info->type.value_or(0);
    auto [list, place] = find(lists, kind, record.id);
    if (list == nullptr) {
        return;
    }
    list->erase(list->begin() + static_cast<std::ptrdiff_t>(place));
    lists[kind][record.receive].push_back(record);
}

void UpdateAchieveState(AchieveLists& lists, int id) {
    const AchieveInfo* info = AchievementInfo::GetInstance()->GetInfo(id);
    if (info == nullptr) {
        return;
    }
    int kind = info->type.value_or(0);
    for (int step = 0; step < 2; ++step) {
        std::vector<AchieveData>& from = lists[kind][kStates[step]];
        auto it = std::find_if(from.begin(), from.end(),
                               [&](const AchieveData& entry) { return entry.id == id; });
        if (it == from.end()) {
            continue;
        }
        AchieveData entry = *it;
        from.erase(it);
        entry.receive = kStates[step + 1];
        lists[kind][kStates[step + 1]].push_back(entry);
        return;
    }
}

bool IsAchieveReached(const AchieveLists& lists, int id) {
    int incomplete = kStates[0];
    for (const auto& [kind, states] : lists) {
        auto list = states.find(incomplete);
        if (list != states.end() &&
            std::any_of(list->second.begin(), list->second.end(),
                        [&](const AchieveData& entry) { return entry.id == id; })) {
            return false;
        }
    }
    return true;
}

bool CheckIsFriend(const FriendTables& tables, const std::string& uid) {
    auto mine = tables.find(static_cast<int>(td::FriendType::Mine));
    return mine != tables.end() && mine->second.contains(uid);
}

void AddFriendData(FriendTables& tables, const std::string& id, td::FriendType addType) {
    int target = static_cast<int>(addType);
    if (auto table = tables.find(target); table != tables.end() && table->second.contains(id)) {
        return;
    }
    std::optional<korvat::FriendProto> found;
    for (td::FriendType type :
         {td::FriendType::Recommend, td::FriendType::Search, td::FriendType::Apply,
          td::FriendType::Mine, td::FriendType::Applyed}) {
        auto table = tables.find(static_cast<int>(type));
        if (type == addType || table == tables.end()) {
            continue;
        }
        if (auto record = table->second.find(id); record != table->second.end()) {
            found = record->second;
            table->second.erase(record);
        }
    }
    if (found) {
        tables[target][id] = *found;
    }
}

void DeleteFriendData(FriendTables& tables, const std::string& id) {
    for (td::FriendType type : {td::FriendType::Mine, td::FriendType::Apply}) {
        if (auto table = tables.find(static_cast<int>(type)); table != tables.end()) {
            table->second.erase(id);
        }
    }
}

void SetSearchFriendData(FriendTables& tables, const std::vector<korvat::FriendProto>& list) {
    auto& search = tables[static_cast<int>(td::FriendType::Search)];
    search.clear();
    for (const korvat::FriendProto& record : list) {
        search[record.fid()] = record;
    }
}

}  // namespace progress

void RankRecords::UpdateRankListData(std::vector<korvat::RankProto> list, td::RankType rankType,
                                     const std::string& selfUid) {
    auto by = [&](const korvat::RankProto& a, const korvat::RankProto& b) {
        switch (rankType) {
            case td::RankType::Arena:
                return a.myrank() < b.myrank();
            case td::RankType::Endless:
                return a.max_wave() > b.max_wave();
            default:
                return a.attack() > b.attack();
        }
    };
    std::stable_sort(list.begin(), list.end(), by);
    int type = static_cast<int>(rankType);
    m_myRank.erase(type);  // a new list without the player leaves it unplaced
    for (std::size_t i = 0; i < list.size(); ++i) {
        if (list[i].uid() == selfUid) {
            m_myRank[type] = static_cast<int>(i) + 1;
        }
    }
    m_lists[type] = std::move(list);
}

int RankRecords::GetMyRank(td::RankType rankType) const {
    auto rank = m_myRank.find(static_cast<int>(rankType));
    return rank == m_myRank.end() ? 0 : rank->second;
}

void RankRecords::Clear() {
    m_lists.clear();
    m_myRank.clear();
}
