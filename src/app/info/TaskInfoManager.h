// The task manager: tasks with awards, targets, time windows and go-to targets
// ("Config/task.csv"), the daily liveness chests ("Config/liveness.csv"), and how a timed task is
// shown.
#pragma once

#include "app/info/InfoManager.h"
#include "app/utils/PackedCell.h"
#include "app/utils/constants/ServerEnums.h"

#include <map>
#include <optional>
#include <string>
#include <variant>
#include <vector>

/// Where a task's go button leads: a module with one datum, or with two.
struct TaskGuide {
    std::optional<int> moduleId;
    std::optional<int> data;  ///< any number of parts other than three
    std::optional<std::pair<std::optional<int>, std::optional<int>>> subData;  ///< three parts
};

/// A part of a guide-widget path: a node name or a child tag.
using WidgetPathPart = std::variant<std::string, double>;

/// The hours of a timed task: claimable from min up to but not including max.
struct TaskWindow {
    double min = 0;
    double max = 0;
};

/// A row of "Config/task.csv".
struct TaskInfo {
    int id = 0;                   ///< the server's "tid"
    std::optional<int> type;      ///< td::TaskType of the list it belongs to
    std::string target_text;      ///< display text
    std::string award;            ///< the cell as read
    std::map<int, int> awardTab;  ///< item id to count (id 1: hero card, count = hero)
    std::pair<std::optional<int>, std::optional<int>> targetTab;  ///< kind and count (or id)
    std::optional<TaskWindow> time;                               ///< absent: no time window
    std::optional<TaskGuide> guide;                               ///< absent: no go-to target
    std::optional<std::vector<WidgetPathPart>> guide_widget;  ///< node path the finger points at
    std::string image;                                        ///< icon path without extension
};

/// A row of "Config/liveness.csv": one daily chest.
struct LivenessInfo {
    int id = 0;                    ///< chest 1 to 4
    std::optional<double> active;  ///< liveness needed
    std::map<int, int> awardTab;   ///< item id to count
};

/// A player's task entry as the task rules read it.
struct TaskData {
    int tid = 0;
    td::TaskState state = td::TaskState::Incomplete;
    std::optional<TaskInfo> taskInfo;
    int target = 0;  ///< progress
};

class TaskInfoManager : public InfoManager<TaskInfoManager> {
public:
    void Init();

    std::optional<TaskInfo> GetTaskInfo(int id) const;
    std::optional<LivenessInfo> GetLivenessInfo(int id) const;
    /// The state to show: the clock decides within and after the window unless the server says
    /// Received. `localHour` is the hour (0 to 23) of the server time in the local time zone.
    td::TaskState CheckTaskState(const TaskData& task, int localHour) const;
    /// The same at the current server time.
    td::TaskState CheckTaskState(const TaskData& task) const;

private:
    friend class GameControlSingleton<TaskInfoManager, td::GameControlType::ExitGame>;
    TaskInfoManager();  ///< reads the tables; only GetInstance builds one

    std::map<int, TaskInfo> m_tasks;
    std::map<int, LivenessInfo> m_liveness;
};
