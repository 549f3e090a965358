/*
 * Swaps the player model's main-line task list for a single entry.
 */
#include "support/GuideSupport.h"

#include "app/UserDataManager.h"

namespace testsupport {

void SetForcedTutorialOver(bool over) {
    std::vector<TaskData>& mainLine =
        UserDataManager::GetInstance()->GetTaskData()[td::toInt(td::TaskType::MainLine)];
    // Earlier tasks must go, as one past 100 would also count as the end.
    mainLine.clear();
    TaskData& task = mainLine.emplace_back();
    task.tid = 100;
    task.state = over ? td::TaskState::Received : td::TaskState::Incomplete;
}

}  // namespace testsupport
