// A task award confirmed by the server: the task is received, only its stamina is applied,
// and the task list of its type is asked for again.
#include "app/UserRecordsManager.h"
#include "app/player/PlayerFixture.h"

#include "pb/ErrorProto.pb.h"
#include "pb/TaskProto.pb.h"

namespace player2test {
namespace {

using TaskAwardTest = playertest::PlayerFixture;

TEST_F(TaskAwardTest, OnlyASuccessMarksTheTaskAndAddsItsStamina) {
    korvat::UserDetail detail;
    detail.set_stamina(10);
    join(1000000000, detail);
    korvat::TaskResponse tasks;  // task 200: 500 gold and 10 stamina
    tasks.set_type(td::toInt(td::TaskType::Daily));
    korvat::TaskProto* task = tasks.add_taskproto();
    task->set_tid(200);
    task->set_state(td::toInt(td::TaskState::Complete));
    deliver(td::RequestID::TaskRequest, tasks);
    const int gold = model->GetGold();

    UserRecordsManager* records = UserRecordsManager::GetInstance();
    for (int state : {0, 1}) {
        records->SendTaskRewardRequest(200);
        frame();
        ASSERT_EQ(http->pending.size(), 1u);
        korvat::StateResponse reply;
        reply.set_state(state);
        http->reply(0, 200, nettest::replyOf({{td::RequestID::GetTaskAward_req, &reply}}));
        const TaskData& held = model->GetTasks().at(td::toInt(td::TaskType::Daily)).at(0);
        EXPECT_EQ(held.state, state == 1 ? td::TaskState::Received : td::TaskState::Complete);
        EXPECT_DOUBLE_EQ(model->GetStamina(), state == 1 ? 20 : 10);
    }
    EXPECT_EQ(model->GetGold(), gold);
    frame();
    EXPECT_EQ(http->pending.size(), 1u);  // the daily list asked for again
}

}  // namespace
}  // namespace player2test
