// The task dialog: the main-line, common and daily tasks in one list, claimable ones first, each
// row claiming its award or leading to the screen where the task is done; above it today's
// liveness on a bar with four chests. It reads the player model's own task lists and changes
// them only through the model, so the home scene's red point stays current.
#pragma once

#include "app/info/TaskInfoManager.h"
#include "app/layers/BaseDlg.h"
#include "app/net/ReplyHandlers.h"

#include <array>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace engine::ui {
class Button;
class ListView;
class Widget;
}  // namespace engine::ui

class TaskDlg : public BaseDlg {
public:
    static constexpr const char* kBg = "UI/common/uibg2.png";
    static constexpr const char* kDailyIcon = "UI/task/task_icon1.png";
    static constexpr const char* kOtherIcon = "UI/task/task_icon2.png";
    static constexpr const char* kAwardFrame = "UI/scale9/bantoumingkuang.png";
    static constexpr const char* kReceivedStamp = "UI/words/yilingqu_icon.png";
    static constexpr const char* kChestClaimed = "UI/task/baoxiang_1.png";
    static constexpr const char* kChestLocked = "UI/task/baoxiang_3.png";
    static constexpr const char* kCompleteEffect = "UI_effect/EFT_renwuwancheng_01";
    static constexpr const char* kChestEffect = "UI_effect/UI_tishikeyong_01";
    static constexpr float kRowWidth = 1030;
    static constexpr float kRowHeight = 90;
    static constexpr float kRowStep = 95;
    static constexpr int kChests = 4;

    static engine::Ptr<TaskDlg> create();
    TaskDlg();

    void onEnter() override;
    void onExit() override;

    void AddEvents();
    void initUI();
    void InitList();
    void InitLivenessBar();
    void UpdateLivenessBar();
    /// The awards of chest `index` (1 to 4) as one line of rich text: icon, "x", count.
    engine::Ptr<engine::Node> _getLivenessAwardStr(int index) const;
    void OnLivenessBtnClicked(int index);
    /// Not claimed and the liveness reaches the chest's row of the liveness table.
    bool IsLivenessComplete(int index) const;
    engine::Ptr<engine::ui::Widget> CreateItem(const TaskData& task);
    engine::Ptr<engine::ui::Widget> CreateItemPart(const TaskData& task);
    void CreateItemAwards(const std::map<int, int>& awards, engine::Node& row);
    void CreateItemBtn(const TaskData& task, engine::Node& row);
    void doTaskEvent(const TaskData& task, engine::Node* row);
    void RefreshTaskList();
    void OnTaskUpate();
    void SendTaskRewardRequest(int taskId);
    void TaskRewardCallback();
    void SendLivenessRewardRequest(int index);
    void LivenessRewardResponse(const google::protobuf::Message& reply);

    /// The goal of a task's progress: 1 for the one-shot kinds (21, 36 to 39), else the
    /// target's amount.
    static int GoalOf(const TaskInfo& info);
    /// The tasks in their list order: claimable main line, common, daily, then the unfinished
    /// ones in the same kind order; claimed ones are left out. Daily tasks go by their shown
    /// state at `localHour`, the others by their stored state.
    static std::vector<const TaskData*> ListOrder(const std::map<int, std::vector<TaskData>>& tasks,
                                                  int localHour);

    engine::ui::ListView* GetList() const { return m_list.get(); }
    int GetClaimingTask() const { return m_claimingTask; }
    bool IsClaimMoving() const { return m_claimingRow != nullptr; }
    std::optional<int> GetClaimingChest() const { return m_claimingChest; }
    engine::ui::Button* GetChest(int index) const;

private:
    engine::Ptr<engine::ui::ListView> m_list;
    std::vector<engine::Ptr<engine::ui::Widget>> m_items;
    int m_claimingTask = -1;
    engine::Node* m_claimingRow = nullptr;
    std::optional<int> m_claimingChest;
    std::array<engine::Ptr<engine::Node>, kChests> m_chestIcons;
    std::array<engine::Ptr<engine::Node>, kChests> m_chestEffects;
    ReplyHandlers m_replies;
};
