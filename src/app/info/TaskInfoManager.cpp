/*
 * Parses the task and liveness tables into two maps keyed by row id, normally once, from the
 * constructor. Lookups return copies, so a caller's result stays valid when Init clears and
 * refills the maps. CheckTaskState reads no table: it works on the TaskInfo already attached to
 * the player's entry and lets the local hour override the server's state for tasks with a time
 * window.
 */
#include "app/info/TaskInfoManager.h"

#include "app/data/CityData.h"
#include "app/utils/NumberText.h"
#include "app/utils/PackedCell.h"
#include "app/utils/TextUtils.h"
#include "engine/platform/WallClock.h"

namespace {

// An entry missing its item id or its count is skipped, so the table holds complete pairs only; an
// empty cell gives an empty table.
std::map<int, int> AwardTable(const std::string& text) {
    std::map<int, int> table;
    if (text.empty()) {
        return table;
    }
    for (const td::ItemEntry& entry : td::ParseAwardList(text)) {
        if (entry.itemId && entry.num) {
            table[*entry.itemId] = *entry.num;  // a later pair of the same item replaces it
        }
    }
    return table;
}

bool IsNone(const std::string& cell) {
    return cell.empty() || cell == "0";
}

std::optional<int> WholeOf(const std::string& text) {
    return td::WholeNumber(td::ParseNumber(text));
}

}  // namespace

TaskInfoManager::TaskInfoManager() {
    Init();
}

void TaskInfoManager::Init() {
    m_tasks.clear();
    m_liveness.clear();
    info::ForEachRow("Config/task.csv", [&](const info::Row& row, int id) {
        TaskInfo task;
        task.id = id;
        task.type = row.Whole("type");
        task.target_text = row.Translated("target_text");
        task.award = row.Text("award");
        task.awardTab = AwardTable(task.award);
        std::vector<std::string> target = td::SplitText(row.Text("target"), "#");
        task.targetTab = {WholeOf(target[0]),
                          target.size() > 1 ? WholeOf(target[1]) : std::nullopt};
        std::string time = row.Text("time");
        if (!IsNone(time)) {
            std::optional<td::Range> window = td::ParseRangeStr(time);
            if (!window) {
                // Leaving the row here drops the whole task, not just its window: GetTaskInfo then
                // returns nothing for this id.
                row.Reject("time", "is not two hours joined by #");
                return;
            }
            task.time = TaskWindow{window->low, window->high};
        }
        std::string guide = row.Text("guide");
        if (!IsNone(guide)) {
            std::vector<std::string> parts = td::SplitText(guide, "#");
            TaskGuide go;
            go.moduleId = WholeOf(parts[0]);
            // "12#3#4" gives module 12 with subData (3, 4), "12#3" gives module 12 with data 3,
            // and "12" gives the module alone. With four or more parts only the first two are
            // used.
            if (parts.size() == 3) {
                go.subData = std::make_pair(WholeOf(parts[1]), WholeOf(parts[2]));
            } else if (parts.size() > 1) {
                go.data = WholeOf(parts[1]);
            }
            task.guide = go;
        }
        std::string widget = row.Text("guide_widget");
        if (!IsNone(widget)) {
            std::vector<WidgetPathPart> path;
            for (const std::string& part : td::SplitText(widget, "#")) {
                // The variant's type carries the meaning: "Panel#3" becomes the name "Panel"
                // followed by the number 3, so a node whose name is purely numeric cannot be
                // addressed by name.
                if (std::optional<double> n = td::ParseNumber(part)) {
                    path.emplace_back(*n);
                } else {
                    path.emplace_back(part);
                }
            }
            task.guide_widget = std::move(path);
        }
        task.image = row.Text("image");
        // The end position is only a hint that makes ascending ids cheap to insert; rows in any
        // order still work, and a repeated id keeps the last row.
        m_tasks.insert_or_assign(m_tasks.end(), id, std::move(task));
    });
    info::ForEachRow("Config/liveness.csv", [&](const info::Row& row, int id) {
        m_liveness[id] = {id, row.Number("active"), AwardTable(row.Text("award"))};
    });
}

std::optional<TaskInfo> TaskInfoManager::GetTaskInfo(int id) const {
    auto it = m_tasks.find(id);
    return it == m_tasks.end() ? std::nullopt : std::optional<TaskInfo>(it->second);
}

std::optional<LivenessInfo> TaskInfoManager::GetLivenessInfo(int id) const {
    auto it = m_liveness.find(id);
    return it == m_liveness.end() ? std::nullopt : std::optional<LivenessInfo>(it->second);
}

td::TaskState TaskInfoManager::CheckTaskState(const TaskData& task, int localHour) const {
    if (!task.taskInfo || !task.taskInfo->time || task.state == td::TaskState::Received) {
        return task.state;
    }
    const TaskWindow& window = *task.taskInfo->time;
    // For a window of 12 to 14, hour 11 gives Incomplete, 12 and 13 give Complete, and 14 onwards
    // gives Received even if the server never recorded a claim.
    if (localHour >= window.max) {
        return td::TaskState::Received;
    }
    return localHour >= window.min ? td::TaskState::Complete : td::TaskState::Incomplete;
}

td::TaskState TaskInfoManager::CheckTaskState(const TaskData& task) const {
    ProgressModel* model = GetProgressModel();
    // Without a progress model the time falls back to 0, so the hour is that of time 0 in the
    // local zone.
    const std::int64_t now = model ? model->GetServerTime() : 0;
    return CheckTaskState(task, engine::WallClock::get().toLocal(now).hour);
}
