/*
 * Pays out finished tasks and liveness chests, and marks mission-win tasks complete after a
 * battle. Both claim handlers follow one path: load copies of the account's stored replies, check
 * the claim against a config table, change the copies, store them, then answer with a state
 * followed by the item and wallet pushes. The stored task list links the parts: FinishWinTasks
 * moves an entry from Incomplete to Complete, and the award handler moves it on to Received. The
 * handlers keep the tables read at install time, while FinishWinTasks reads the task table anew on
 * each call.
 */
#include "TaskRoads.h"

#include "app/info/InfoManager.h"
#include "app/utils/PackedCell.h"

#include "RoadMessages.h"
#include "pb/MissionProto.pb.h"
#include "pb/TaskProto.pb.h"

#include <algorithm>
#include <map>
#include <string>
#include <vector>

namespace localserver {

namespace {

using td::RequestID;

constexpr int kSuccess = static_cast<int>(td::ResponseState::Success);
constexpr int kFail = static_cast<int>(td::ResponseState::Fail);

struct TaskRow {
    int type = 0;
    std::vector<td::ItemEntry> award;
    std::string target;  ///< the goal's kind and value, "21#1000"
};

/// The goal kind of winning one mission (its value the mission id).
constexpr int kWinMission = 21;

struct ChestRow {
    int active = 0;
    std::vector<td::ItemEntry> award;
};

// Keyed and therefore ordered by task id. The award handler relies on that order when it walks on
// from a claimed row to find the next main-line task.
std::map<int, TaskRow> readTasks() {
    std::map<int, TaskRow> rows;
    info::ForEachRow("Config/task.csv", [&](const info::Row& row, int id) {
        rows[id] = {row.Whole("type").value_or(0), td::ParseItemList(row.Text("award")),
                    std::string(row.Text("target"))};
    });
    return rows;
}

std::map<int, ChestRow> readChests() {
    std::map<int, ChestRow> rows;
    info::ForEachRow("Config/liveness.csv", [&](const info::Row& row, int id) {
        // A chest without a readable `active` gets 0, so it opens at liveness 0.
        rows[id] = {row.Whole("active").value_or(0), td::ParseItemList(row.Text("award"))};
    });
    return rows;
}

/// Pays `award` into the stored record and backpack (hero cards, item 1, are not kept here;
/// stamina goes to the record).
void pay(const std::vector<td::ItemEntry>& award, korvat::UserDetail& detail,
         korvat::GetPackResponse& pack, korvat::UpdateItemsResponse& push) {
    for (const td::ItemEntry& entry : award) {
        // An id or count that did not parse is skipped, and so is a count of zero or less, so a
        // bad table cell cannot take anything away from the account.
        if (!entry.itemId || !entry.num || *entry.num <= 0 || *entry.itemId == 1) {
            continue;
        }
        if (*entry.itemId == td::ItemID_Stamina) {
            detail.set_stamina(detail.stamina() + *entry.num);
        } else {
            giveAward(detail, pack, push, *entry.itemId, *entry.num);
        }
    }
}

/// The claimed chests "1,3" with `index` added.
std::string withChest(const std::string& claimed, int index) {
    // The first chest goes in without a comma, so chest 3 gives "3" on an empty list and "1,3"
    // after chest 1.
    return claimed.empty() ? std::to_string(index) : claimed + "," + std::to_string(index);
}

// Compares whole numbers instead of searching the text, so chest 1 is not found in "10,12".
bool chestClaimed(const std::string& claimed, int index) {
    for (const auto& piece : td::ParseNumberFields(claimed, ",")) {
        if (td::WholeNumber(piece) == index) {
            return true;
        }
    }
    return false;
}

/// Whether the goal ("21#1001") is the win of a mission the account holds won.
bool wonAlready(PlayerRoads& players, long long account, const std::string& goal) {
    const std::vector<std::optional<double>> fields = td::ParseNumberFields(goal, "#");
    // "21#1001" splits into 21 and 1001. Another goal kind or another count of fields answers
    // false, and such a task is then offered as Incomplete.
    if (fields.size() != 2 || td::WholeNumber(fields[0]) != kWinMission) {
        return false;
    }
    const std::optional<int> mission = td::WholeNumber(fields[1]);
    const auto cities =
        storedReply<korvat::GetMissionsResponse>(players, account, RequestID::GetMissions_req);
    // Being listed in the stored missions is what counts as won; no other field of the entry is
    // looked at. The test of `mission` comes first because the lambda dereferences it.
    return mission && std::any_of(cities.missions().begin(), cities.missions().end(),
                                  [&](const korvat::MissionProto& city) {
                                      return city.missionid() == *mission;
                                  });
}

}  // namespace

// Compares the whole target text, so a win of mission 1001 looks for exactly "21#1001". An entry
// that is already Complete or Received is left alone, so winning the mission again does not reopen
// a paid task.
void FinishWinTasks(PlayerRoads& players, long long account, int missionId, GameReply& reply) {
    const std::map<int, TaskRow> tasks = readTasks();
    const std::string goal = std::to_string(kWinMission) + "#" + std::to_string(missionId);
    auto list = storedReply<korvat::TaskResponse>(players, account, RequestID::TaskRequest);
    bool finished = false;
    for (korvat::TaskProto& entry : *list.mutable_taskproto()) {
        const auto row = tasks.find(entry.tid());
        if (row != tasks.end() && row->second.target == goal &&
            entry.state() == td::toInt(td::TaskState::Incomplete)) {
            entry.set_state(td::toInt(td::TaskState::Complete));
            entry.set_target(1);
            finished = true;
        }
    }
    // The list is sent only once it is stored, so the client is not shown a finished task that a
    // later claim would fail to find.
    if (finished && players.storeReply(account, RequestID::TaskRequest, list)) {
        reply.add(RequestID::TaskRequest, list);
    }
}

void InstallTaskRoads(LocalServer& server, PlayerRoads& players) {
    // The table is copied into the handler but `players` is held by reference, so it must outlive
    // the server's handlers.
    server.addGameHandler(RequestID::GetTaskAward_req, [&players, tasks = readTasks()](
                                                           const GameRequest& request,
                                                           const MessageBlock& block,
                                                           GameReply& reply) {
        korvat::GetTaskAwardRequest asked;
        if (!request.accountId || !parseBody(block, asked)) {
            reply.add(RequestID::GetTaskAward_req, stateReply(kFail));
            return;
        }
        const long long account = *request.accountId;
        auto list = storedReply<korvat::TaskResponse>(players, account, RequestID::TaskRequest);
        auto row = tasks.find(asked.tid());
        korvat::TaskProto* task = nullptr;
        for (korvat::TaskProto& entry : *list.mutable_taskproto()) {
            if (entry.tid() == asked.tid()) {
                task = &entry;
            }
        }
        // Three refusals in one: the id is not in the table, not in the account's list, or not in
        // state Complete. A second claim finds Received here, which is what keeps the award to one
        // payment.
        if (row == tasks.end() || !task || task->state() != td::toInt(td::TaskState::Complete)) {
            reply.add(RequestID::GetTaskAward_req, stateReply(kFail));  // not earned, or paid
            return;
        }
        task->set_state(td::toInt(td::TaskState::Received));
        if (row->second.type == td::toInt(td::TaskType::MainLine)) {
            // The next main-line task of the table joins the list.
            for (auto next = std::next(row); next != tasks.end(); ++next) {
                const bool listed =
                    std::any_of(list.taskproto().begin(), list.taskproto().end(),
                                [&](const korvat::TaskProto& t) { return t.tid() == next->first; });
                if (next->second.type == row->second.type) {
                    // When the next main-line task is already listed, nothing is added, and the
                    // break below still ends the search so that no later task is offered in its
                    // place.
                    if (!listed) {
                        korvat::TaskProto* offered = list.add_taskproto();
                        offered->set_tid(next->first);
                        // A mission won before the task is offered counts: it may never be
                        // fought again.
                        const bool done = wonAlready(players, account, next->second.target);
                        offered->set_state(td::toInt(done ? td::TaskState::Complete
                                                          : td::TaskState::Incomplete));
                        if (done) {
                            offered->set_target(1);
                        }
                    }
                    break;
                }
            }
        }
        auto detail = storedReply<korvat::UserDetail>(players, account, RequestID::JoinGame);
        auto pack = storedReply<korvat::GetPackResponse>(players, account, RequestID::GetPack);
        korvat::UpdateItemsResponse push;
        pay(row->second.award, detail, pack, push);
        // The stores run left to right and stop at the first failure. The task list goes first:
        // once it is stored the task reads Received, and a repeated claim is refused.
        const bool saved = players.storeReply(account, RequestID::TaskRequest, list) &&
                           players.storeReply(account, RequestID::JoinGame, detail) &&
                           players.storeReply(account, RequestID::GetPack, pack);
        // The state goes into the reply before the pushes.
        reply.add(RequestID::GetTaskAward_req, stateReply(saved ? kSuccess : kFail));
        addItems(reply, push);
        addWallet(reply, detail);
    });
    server.addGameHandler(
        RequestID::GetLivenessAward,
        [&players, chests = readChests()](const GameRequest& request, const MessageBlock& block,
                                          GameReply& reply) {
            korvat::GetLivenessAwardRequest asked;
            if (!request.accountId || !parseBody(block, asked)) {
                reply.add(RequestID::GetLivenessAward, stateReply(kFail));
                return;
            }
            const long long account = *request.accountId;
            auto detail = storedReply<korvat::UserDetail>(players, account, RequestID::JoinGame);
            // The request's type is the row id of the chest in the liveness table.
            auto row = chests.find(asked.type());
            // Reaching the threshold exactly is enough: with `active` 60, a liveness of 59 is
            // refused and 60 is accepted.
            if (row == chests.end() || detail.liveness() < row->second.active ||
                chestClaimed(detail.liveness_award(), asked.type())) {
                reply.add(RequestID::GetLivenessAward, stateReply(kFail));
                return;
            }
            // The claim mark sits in the same user record that receives the stamina, so one store
            // writes both.
            detail.set_liveness_award(withChest(detail.liveness_award(), asked.type()));
            auto pack = storedReply<korvat::GetPackResponse>(players, account, RequestID::GetPack);
            korvat::UpdateItemsResponse push;
            pay(row->second.award, detail, pack, push);
            // The record with the claim mark is stored before the backpack, so a failure in the
            // second store still leaves the chest claimed.
            const bool saved = players.storeReply(account, RequestID::JoinGame, detail) &&
                               players.storeReply(account, RequestID::GetPack, pack);
            reply.add(RequestID::GetLivenessAward, stateReply(saved ? kSuccess : kFail));
            addItems(reply, push);
            addWallet(reply, detail);
        });
}

}  // namespace localserver
