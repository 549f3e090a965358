// The task dialog over a fake server: the list order with the daily window's edges, the goal of
// the one-shot kinds, one claim at a time with the row leaving before the rebuild, a refused
// claim holding the dialog, the go button's module, the liveness chests' look and claims, and
// the screen drawn.
#include "app/UserDataManager.h"
#include "app/campaign/CampaignFixture.h"
#include "app/layers/MainMenuUI/SocialModules.h"
#include "app/layers/MainMenuUI/TaskDlg.h"
#include "app/utils/EventUtils.h"
#include "app/utils/LanguageManager.h"
#include "app/utils/LayoutUtils.h"
#include "engine/ui/Button.h"
#include "engine/ui/LayoutLoader.h"
#include "engine/ui/ListView.h"
#include "engine/ui/LoadingBar.h"

#include "pb/ErrorProto.pb.h"
#include "pb/TaskProto.pb.h"

#include <string>
#include <vector>

namespace {

using td::RequestID;
using td::TaskState;

// One task as the fake server reports it. A case that leaves target out sends 0.
struct TaskSpec {
    int tid;
    TaskState state;
    int target = 0;
};

class TaskDlgTest : public campaigntest::CampaignTest {
protected:
    // The base fixture goes up first and the social modules are registered on top of it. TearDown
    // runs the other way round, so the module entry is cleared while the fixture is still up.
    void SetUp() override {
        CampaignTest::SetUp();
        RegisterSocialModules();
    }
    void TearDown() override {
        // The module table is reached through a global accessor, so a builder left in it could
        // outlive this test. Registering null takes the Task entry out again.
        g_MC().RegisterModule(td::UIModule::Task, nullptr);
        CampaignTest::TearDown();
    }
    /// Joins with `liveness` points and the chests of `claimed` ("1,3") taken.
    void joinWith(int liveness, const std::string& claimed = "") {
        // The other values are fixed and only liveness and the taken chests vary, so a difference
        // between two tests' chests comes from these two arguments.
        korvat::UserDetail detail;
        detail.set_nickname("Tess");
        detail.set_camp(30);
        detail.set_stamina(100);
        detail.set_gold(1000);
        detail.set_liveness(liveness);
        detail.set_liveness_award(claimed);
        // The clock is multiplied before the cast, so a fractional time keeps its thousandths.
        // Casting first would drop them.
        join(int64_t(clock.now() * 1000), detail);
    }
    static korvat::TaskResponse tasksOf(const std::vector<TaskSpec>& specs) {
        korvat::TaskResponse reply;
        // The reply is marked as the full list. The claim test sends a MainLine reply instead,
        // which brings just the next main-line task.
        reply.set_type(td::toInt(td::TaskType::All));
        for (const TaskSpec& spec : specs) {
            korvat::TaskProto* task = reply.add_taskproto();
            task->set_tid(spec.tid);
            task->set_state(td::toInt(spec.state));
            task->set_target(spec.target);
        }
        return reply;
    }
    /// Opens the dialog and answers its task request with these tasks.
    TaskDlg* openWith(const std::vector<TaskSpec>& specs) {
        // The order matters: opening the dialog posts the task request, the answer needs that
        // request to be waiting, and the frame afterwards lets the list take in the reply before a
        // test reads its rows.
        auto* dialog = open<TaskDlg>(td::UIModule::Task);
        korvat::TaskResponse reply = tasksOf(specs);
        answer({{RequestID::TaskRequest, &reply}});
        frame();
        return dialog;
    }
    // Names come back in list order, so comparing the result checks the order of the rows as well
    // as which ones exist.
    static std::vector<std::string> rows(TaskDlg& dialog) {
        std::vector<std::string> names;
        for (const auto& item : dialog.GetList()->getItems()) {
            names.push_back(item->getName());
        }
        return names;
    }
    // Finds the row by its name and takes the button by tag 2 under its background. The result is
    // null for a tid that has no row, and the tests dereference it directly, so ask only for tasks
    // that are in the list.
    static engine::ui::Button* rowButton(TaskDlg& dialog, int tid) {
        for (const auto& item : dialog.GetList()->getItems()) {
            if (item->getName() == "task_" + std::to_string(tid)) {
                engine::Node* bg = td::FindNode(item.get(), "Image_bg");
                return bg ? dynamic_cast<engine::ui::Button*>(bg->getChildByTag(2)) : nullptr;
            }
        }
        return nullptr;
    }
    // Task claims and chest claims are both answered with this message, so one helper serves both.
    static korvat::StateResponse state(td::ResponseState value) {
        korvat::StateResponse reply;
        reply.set_state(td::toInt(value));
        return reply;
    }
};

TEST_F(TaskDlgTest, ClaimableTasksComeFirstAndTheDailyWindowDecidesItsPlace) {
    // Shipped tasks: 100 and 101 main line, 200 to 202 daily (201 from 12 to 14, 202 from 18 to
    // 20), 300 common.
    joinWith(0);
    UserDataManager& model = *UserDataManager::GetInstance();
    // No dialog is opened here. ListOrder is static and takes the hour as an argument, so the
    // window's edges are tested without moving the clock. Task 100 is delivered as already
    // received and must be missing from every expected order.
    deliver(RequestID::TaskRequest, tasksOf({{100, TaskState::Received},
                                             {101, TaskState::Incomplete},
                                             {300, TaskState::Complete},
                                             {200, TaskState::Complete},
                                             {201, TaskState::Incomplete},
                                             {202, TaskState::Incomplete}}));
    frame();
    const auto order = [&](int hour) {
        std::vector<int> ids;
        for (const TaskData* task : TaskDlg::ListOrder(model.GetTaskData(), hour)) {
            ids.push_back(task->tid);
        }
        return ids;
    };
    struct Case {
        int hour;
        std::vector<int> ids;
    };
    // Task 201 shows the three stages. At 11 it stands behind the unfinished 101, at 12 it moves
    // up to the claimable ones behind 200, and at 14 it is dropped. Task 202 stays last throughout
    // because its own window opens only at 18.
    const Case cases[] = {
        {11, {300, 200, 101, 201, 202}},  // before the window: unfinished
        {12, {300, 200, 201, 101, 202}},  // inside it: claimable
        {13, {300, 200, 201, 101, 202}},
        {14, {300, 200, 101, 202}},  // from its end on: gone
    };
    for (const Case& c : cases) {
        EXPECT_EQ(order(c.hour), c.ids) << "at " << c.hour << ":00";
    }

    // The first number of targetTab is the kind and the second the amount. Kinds 21 and 38 are
    // done in one go, so {21, 1000} has the goal 1 and not 1000, while kind 5 with {5, 10} counts
    // up to 10.
    TaskInfo oneShot;
    oneShot.targetTab = {21, 1000};
    EXPECT_EQ(TaskDlg::GoalOf(oneShot), 1);
    oneShot.targetTab = {38, 7};
    EXPECT_EQ(TaskDlg::GoalOf(oneShot), 1);
    TaskInfo counted;
    counted.targetTab = {5, 10};
    EXPECT_EQ(TaskDlg::GoalOf(counted), 10);
}

TEST_F(TaskDlgTest, OneClaimAtATimeAndTheRowLeavesBeforeTheRebuild) {
    joinWith(0);
    TaskDlg* dialog = openWith({{100, TaskState::Complete}, {300, TaskState::Complete, 10}});
    ASSERT_TRUE(dialog);
    ASSERT_EQ(rows(*dialog), (std::vector<std::string>{"task_100", "task_300"}));

    touchNode(*rowButton(*dialog, 100));
    // Task 300 is claimable as well, so only the claim in flight can hold this touch back. One
    // posted request and 100 as the claiming task show that it was ignored.
    touchNode(*rowButton(*dialog, 300));  // a second claim while the first is in flight
    std::vector<campaigntest::Posted> sent = posted();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].id, RequestID::GetTaskAward_req);
    EXPECT_EQ(dialog->GetClaimingTask(), 100);
    EXPECT_FALSE(rowButton(*dialog, 300)->isEnabled());

    // Success does not remove the row at once. It starts the move, and both rows stay in the list
    // until the move ends.
    korvat::StateResponse ok = state(td::ResponseState::Success);
    answer({{RequestID::GetTaskAward_req, &ok}});
    frame();
    EXPECT_TRUE(dialog->IsClaimMoving());
    EXPECT_EQ(rows(*dialog).size(), 2u);  // the row is still moving out
    // The model asks for the next main-line task; its reply is not merged under the move.
    korvat::TaskResponse next;
    next.set_type(td::toInt(td::TaskType::MainLine));
    korvat::TaskProto* offered = next.add_taskproto();
    offered->set_tid(101);
    offered->set_state(td::toInt(TaskState::Incomplete));
    // This reply arrives while row 100 is still moving. Rebuilding the list now would take the
    // moving row away, so the new task has to wait and the count stays at 2.
    answer({{RequestID::TaskRequest, &next}});
    frame();
    EXPECT_EQ(rows(*dialog).size(), 2u);

    // Long enough for the move to finish. Only then is the list rebuilt, with 100 gone and the
    // waiting 101 behind the claimable 300. The claiming task returns to -1, which means none, and
    // 300 can be claimed.
    run(0.6f);
    EXPECT_FALSE(dialog->IsClaimMoving());
    EXPECT_EQ(dialog->GetClaimingTask(), -1);
    EXPECT_EQ(rows(*dialog), (std::vector<std::string>{"task_300", "task_101"}));
    EXPECT_TRUE(rowButton(*dialog, 300)->isEnabled());  // offered again
}

TEST_F(TaskDlgTest, ARefusedClaimHoldsTheDialogUntilItReopens) {
    joinWith(0);
    TaskDlg* dialog = openWith({{100, TaskState::Complete}, {300, TaskState::Complete}});
    touchNode(*rowButton(*dialog, 100));
    korvat::StateResponse fail = state(td::ResponseState::Fail);
    answer({{RequestID::GetTaskAward_req, &fail}});
    frame();
    // After a refusal the dialog keeps 100 as its claiming task, where a success would have reset
    // it to -1. That value blocks the other rows' claims.
    EXPECT_EQ(dialog->GetClaimingTask(), 100);
    touchNode(*rowButton(*dialog, 300));
    // The first claim has been answered and no longer counts, so zero means that the touch on 300
    // posted nothing.
    EXPECT_EQ(countPosted(RequestID::GetTaskAward_req), 0u);
    td::dispatchEvent(td::TASK_UPDATE);  // no rebuild while held
    EXPECT_FALSE(rowButton(*dialog, 100)->isEnabled());

    // The close gets time to finish and the remaining requests are settled, so the second dialog
    // starts with only its own task request waiting.
    dialog->close();
    run(0.5f);
    answerAll();
    TaskDlg* again = openWith({{100, TaskState::Complete}, {300, TaskState::Complete}});
    // The hold belongs to the dialog and not to the model, so a new dialog begins with no claim
    // and offers 100 again.
    EXPECT_EQ(again->GetClaimingTask(), -1);
    EXPECT_TRUE(rowButton(*again, 100)->isEnabled());
}

TEST_F(TaskDlgTest, AGoButtonOpensItsModuleWithTheGuidePathAndAnUnguidedOneSaysNotYet) {
    joinWith(0);
    registerModule(td::UIModule::Mission);
    // 101 leads to module 1 (the chapter map) with the sub-data (1, 2) and the path Button_2;
    // 201 outside its window has no guide.
    TaskDlg* dialog = openWith({{101, TaskState::Incomplete}, {201, TaskState::Incomplete}});
    // By the order cases above, 201 is listed as unfinished only before 12. Later it is claimable
    // or gone, so this test needs the fixture's clock to stand before noon.
    touchNode(*rowButton(*dialog, 101));
    EXPECT_EQ(built[td::UIModule::Mission], 1);
    std::vector<dialogtest::ModuleDlg*> opened = childrenOf<dialogtest::ModuleDlg>();
    // Asserted and not just expected, because the next lines index the first element.
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0]->GetEnterSubIndex(), (std::vector<int>{1, 2}));
    EXPECT_EQ(opened[0]->GetGuideNodePath(), (GuideNodePath{std::string("Button_2")}));
    EXPECT_EQ(dialogEvents.count(td::GUIDE_FINISHED), 1u);

    // The opened module is closed and its node taken out of the scene, so it cannot catch the
    // touch meant for row 201.
    g_MC().CloseModule(td::UIModule::Mission);
    opened[0]->removeFromParent();
    touchNode(*rowButton(*dialog, 201));
    EXPECT_EQ(lastToast(), g_LM().getBy("a00189"));
}

TEST_F(TaskDlgTest, ChestsLookByTheirThresholdAndClaimOnceWithTheOpenBox) {
    joinWith(25, "3");
    TaskDlg* dialog = openWith({});
    EXPECT_TRUE(dialog->GetList()->getItems().empty());
    auto* bar =
        engine::ui::LayoutLoader::find<engine::ui::LoadingBar>(*dialog->GetUIRoot(), "LivenessBar");
    // Points are shown directly as percent: 25 points fill 25 percent of the bar.
    EXPECT_FLOAT_EQ(bar->getPercent(), 25.f);
    EXPECT_TRUE(dialog->GetChest(1)->isEnabled());   // exactly at its threshold
    EXPECT_FALSE(dialog->GetChest(2)->isEnabled());  // not reached
    EXPECT_FALSE(dialog->GetChest(3)->isEnabled());  // claimed
    // Chests 2 and 3 are both disabled, so the button state does not tell a claimed chest from one
    // not reached. The award child does.
    EXPECT_TRUE(dialog->GetChest(3)->getChildByName("award"));

    // The handler is called directly because a disabled button would not pass a touch on. This
    // shows that the handler checks the threshold itself.
    dialog->OnLivenessBtnClicked(2);
    EXPECT_EQ(lastToast(), g_LM().getBy("a00323"));
    EXPECT_EQ(countPosted(RequestID::GetLivenessAward), 0u);

    touchNode(*dialog->GetChest(1));
    std::vector<campaigntest::Posted> sent = posted();
    ASSERT_EQ(sent.size(), 1u);
    korvat::GetLivenessAwardRequest asked;
    ASSERT_TRUE(asked.ParseFromString(sent[0].body));
    // The request's type field carries the number of the chest.
    EXPECT_EQ(asked.type(), 1);
    korvat::StateResponse ok = state(td::ResponseState::Success);
    answer({{RequestID::GetLivenessAward, &ok}});
    frame();
    EXPECT_TRUE(UserDataManager::GetInstance()->IsLivenessReceived(1));
    EXPECT_FALSE(dialog->GetChest(1)->isEnabled());
    // The pending claim is cleared by the reply, so the next chest can be claimed.
    EXPECT_FALSE(dialog->GetClaimingChest());
}

TEST_F(TaskDlgTest, ARefusedChestStaysAsItWas) {
    // 60 points reach chest 2, which 25 points did not.
    joinWith(60);
    TaskDlg* dialog = openWith({});
    touchNode(*dialog->GetChest(2));
    korvat::StateResponse fail = state(td::ResponseState::Fail);
    answer({{RequestID::GetLivenessAward, &fail}});
    frame();
    EXPECT_EQ(lastToast(), g_LM().getBy("a00323"));
    EXPECT_FALSE(UserDataManager::GetInstance()->IsLivenessReceived(2));
    // Unlike a refused task claim, a refused chest does not hold the dialog: the chest stays
    // enabled and can be tried again.
    EXPECT_TRUE(dialog->GetChest(2)->isEnabled());
}

TEST_F(TaskDlgTest, TheScreenIsDrawn) {
    // 55 points with chest 1 taken put a claimed chest and a partly filled bar into the picture,
    // next to claimable and unfinished rows.
    joinWith(55, "1");
    drawScreens("social-screens",
                {{"TaskDlg",
                  [this](engine::Scene&) {
                      openWith({{100, TaskState::Complete},
                                {300, TaskState::Incomplete, 4},
                                {200, TaskState::Incomplete, 1},
                                {201, TaskState::Incomplete}});
                  },
                  0.5f}},
                [](engine::Scene&) {});
}

}  // namespace
