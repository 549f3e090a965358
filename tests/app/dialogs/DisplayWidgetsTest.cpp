// The display widgets: countdown texts and modes, the cell and rounded bars, and the task bar's
// looks, buttons and weak guide.
#include "DialogFixture.h"

#include "app/UserDataManager.h"
#include "app/net/MessageFraming.h"
#include "app/widgets/CountDownLabel.h"
#include "app/widgets/GridProgressBar.h"
#include "app/widgets/RoundProgressBar.h"
#include "app/widgets/TaskBar.h"
#include "engine/ui/Button.h"

namespace {

using dialogtest::DialogTest;

// GetTimeDownStr drops the fraction of a second instead of rounding it, so 89.98 reads 01:29 and
// 0.7 already reads 00:00. A time below zero gives an empty text, while exactly zero still gives
// 00:00. The hour part appears only from 3600 seconds on and is not padded: 3725 is 1 h, 2 min and
// 5 s, hence 1:02:05.
TEST_F(DialogTest, CountdownTextsShowMinutesSecondsAndHours) {
    struct Case {
        double seconds;
        const char* text;
    };
    for (const Case& c : {Case{-0.5, ""}, Case{0, "00:00"}, Case{0.7, "00:00"}, Case{59.9, "00:59"},
                          Case{89.98, "01:29"}, Case{3599, "59:59"}, Case{3725, "1:02:05"},
                          Case{36000, "10:00:00"}}) {
        SCOPED_TRACE(c.seconds);
        EXPECT_EQ(CountDownLabel::GetTimeDownStr(c.seconds), c.text);
    }
}

// The three labels share the counter `calls` and live on the same scene, so every frame below
// moves all those still attached and the expected counts add up. The first label has 90 seconds
// and the frames sum to about 7, so its callback never contributes.
TEST_F(DialogTest, ACountdownLoopsOrGoesAtZero) {
    int calls = 0;
    CountDownParams params;
    params.num = 90;
    params.cb = [&] { ++calls; };
    auto label = CountDownLabel::create(params);
    scene->addChild(label);
    // The text is filled in by the first frame, not by create. After 1/60 s, 89.98 seconds are
    // left, which is cut down to 01:29.
    EXPECT_EQ(label->getString(), "");
    frame(1.f / 60);
    EXPECT_EQ(label->getString(), "01:29");

    CountDownParams loop;
    loop.num = 5;
    // `cur` is the time left at the start, so this label passes zero in its first frame although
    // its full round is 5 seconds.
    loop.cur = 0.01;
    loop.type = CountDownLabel::kLoop;
    loop.cb = [&] { ++calls; };
    auto looping = CountDownLabel::create(loop);
    scene->addChild(looping);
    frame(1.f / 30);
    EXPECT_EQ(calls, 1);
    // A loop starts again from the full `num`. Had the overshoot of the frame been taken off, the
    // text would read 00:04.
    EXPECT_EQ(looping->getString(), "00:05");

    // With `type` left at its default, the label calls back once and then takes itself off its
    // parent.
    CountDownParams once;
    once.num = 0.5;
    once.cb = [&] { ++calls; };
    auto removing = CountDownLabel::create(once);
    scene->addChild(removing);
    frame(2);  // a frame longer than what is left
    EXPECT_EQ(calls, 2);
    EXPECT_EQ(removing->getParent(), nullptr);
    // The looping label had 5 seconds and lost 2 in the frame before, so this frame carries it
    // from 3 past zero and it calls once more. The removed label no longer counts.
    frame(5);
    EXPECT_EQ(calls, 3) << "only the looping one again";
}

// The grid clamps what it stores, while the round bar keeps the raw value and clamps only the
// drawing. Code that reads GetPercent back gets a different answer from each.
TEST_F(DialogTest, GridCellsLightByPercentAndRoundBarsDrawWithin0To100) {
    auto grid = GridProgressBar::create(10);
    EXPECT_EQ(grid->getContentSize(), (engine::Size{166, 20}));
    struct Case {
        double set;
        double stored;
        int lit;
    };
    // A cell lights only when its whole tenth is reached: with ten cells, 99 percent lights 9 and
    // 5 percent lights none.
    for (const Case& c : {Case{100, 100, 10}, Case{99, 99, 9}, Case{5, 5, 0}, Case{150, 100, 10},
                          Case{-20, 0, 0}}) {
        SCOPED_TRACE(c.set);
        grid->SetPercent(c.set);
        EXPECT_EQ(grid->GetPercent(), c.stored);
        int visible = 0;
        for (const auto& cell : grid->getChildren()) {
            // Each cell's first child is the part shown when the cell is lit. The bool adds 0 or 1
            // to the sum.
            visible += cell->getChildren().front()->isVisible();
        }
        EXPECT_EQ(visible, c.lit);
    }
    auto bar = RoundProgressBar::create("UI/mall/jindutiao.png");
    // The content slides in from the left: its x is (percent / 100 - 1) times the width, so 50
    // puts it at minus half the width and 100 at 0.
    const float width = bar->getContentSize().width;
    // The value reads back as given; only what is drawn stays within 0..100.
    for (auto [set, x] : {std::pair{50.0, -width / 2}, {120.0, 0.f}, {-10.0, -width}, {100.0, 0.f}}) {
        SCOPED_TRACE(set);
        bar->SetPercent(set);
        EXPECT_FLOAT_EQ(bar->GetContent()->getPositionX(), x);
        EXPECT_EQ(bar->GetPercent(), set);
    }
}

// The bar is built by its member initializer, before SetUp runs, so each test has to add it to the
// scene itself.
class TaskBarTest : public DialogTest {
protected:
    // Appends the task to the player model's list for `type`. The bar later looks it up by `tid`
    // alone, so call this before SetData.
    void give(int tid, int type, td::TaskState state) {
        TaskData task;
        task.tid = tid;
        task.state = state;
        model->GetTaskData()[type].push_back(task);
    }
    std::string buttonTitle() const {
        auto* title = dynamic_cast<engine::Label*>(bar->GetButton()->getChildByName("title"));
        // A button without a title label gives an empty text, so a comparison fails with a message
        // instead of crashing.
        return title ? title->getString() : "";
    }
    engine::Ptr<TaskBar> bar = TaskBar::create();
};

TEST_F(TaskBarTest, TheBarFollowsItsTasksState) {
    // Task 100 (type 1) has a go-to target, 201 and 202 (type 2) have none.
    give(100, 1, td::TaskState::Incomplete);
    give(201, 2, td::TaskState::Complete);
    give(202, 2, td::TaskState::Incomplete);
    give(101, 1, td::TaskState::Received);
    scene->addChild(bar);
    struct Case {
        int tid;
        bool shown;
        bool button;
        std::string title;
        bool redPoint;
    };
    // A finished task offers the claim button with a red point, and an unfinished one a button
    // only if it has a target to go to. A received task has no button, and an id the model does
    // not hold hides and disables the bar.
    const Case cases[] = {
        {201, true, true, g_LM().getBy("a00052"), true},
        {100, true, true, g_LM().getBy("a00420"), false},
        {202, true, false, "", false},
        {101, true, false, "", false},
        {999, false, false, "", false},
    };
    // One bar goes through all cases, so SetData must also undo the previous look: the red point
    // of 201 has to be gone when 100 is set.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tid);
        bar->SetData(c.tid);
        EXPECT_EQ(bar->isVisible(), c.shown);
        EXPECT_EQ(bar->IsEnabled(), c.shown);
        EXPECT_EQ(bar->GetButton()->isVisible(), c.button);
        if (c.button) {
            EXPECT_EQ(buttonTitle(), c.title);
        }
        EXPECT_EQ(bar->getChildByName("RedPoint") != nullptr, c.redPoint);
        if (c.shown) {
            EXPECT_EQ(bar->GetTargetLabel()->getString(),
                      TaskInfoManager::GetInstance()->GetTaskInfo(c.tid)->target_text);
        }
    }
}

// The first touch sends the claim and disables the bar, so the second touch adds no request. The
// model still holds 201 as complete here, since nothing has been answered.
TEST_F(TaskBarTest, AClaimIsSentOnceAndTheGoButtonOpensTheTarget) {
    give(201, 2, td::TaskState::Complete);
    give(100, 1, td::TaskState::Incomplete);
    scene->addChild(bar);
    bar->SetData(201);
    touchNode(*bar->GetButton());
    touchNode(*bar->GetButton());
    // Requests leave with the send tick, so nothing is pending before this frame.
    frame();
    ASSERT_EQ(http->pending.size(), 1u);
    // The body starts with the ORI_SESSION text, which is cut off before the rest is parsed as
    // framed blocks.
    const auto blocks =
        ReplyPackage::Read(std::string_view(http->pending[0].body).substr(td::ORI_SESSION.size())).blocks;
    ASSERT_EQ(blocks.size(), 1u);
    EXPECT_EQ(blocks[0].id, td::toInt(td::RequestID::GetTaskAward_req));
    EXPECT_EQ(dialogEvents.count(td::GUIDE_FINISHED), 1u);
    // The payload of the event is the number of the module written as text.
    EXPECT_EQ(dialogEvents.raised.back().second, std::to_string(td::toInt(td::UIModule::MainMenu)));
    EXPECT_FALSE(bar->IsEnabled());

    registerModule(td::UIModule::Mission);
    // Setting another task enables the bar again after the claim had disabled it.
    bar->SetData(100);
    touchNode(*bar->GetButton());
    ASSERT_EQ(g_MC().GetShowingModules(), std::vector<td::UIModule>{td::UIModule::Mission});
    auto* dialog = dynamic_cast<BaseDlg*>(scene->getChildren().back().get());
    // The go button passes on where to enter the dialog and which node its guide should point at.
    // Unlike a claim, it leaves the bar enabled.
    EXPECT_EQ(dialog->GetEnterSubIndex(), (std::vector<int>{1, 1}));
    EXPECT_EQ(dialog->GetGuideNodePath(), GuideNodePath{"Button_1"});
    EXPECT_TRUE(bar->IsEnabled());
}

TEST_F(TaskBarTest, TheWeakGuidePointsAtTheButtonOfNewPlayersWhenNothingIsOpen) {
    give(100, 1, td::TaskState::Incomplete);
    give(101, 1, td::TaskState::Incomplete);  // the main line past 100: the forced tutorial is over
    // The guide is meant for base levels below 8. Level 3 comes last because the touch after the
    // loop needs a bar that is guiding.
    for (int level : {9, 3}) {
        SCOPED_TRACE(level);
        model->SetBaseCampLevel(level);
        bar->removeFromParent();
        bar = TaskBar::create();
        scene->addChild(bar);
        bar->SetData(100);
        registerModule(td::UIModule::Task);
        BaseDlg* open = g_MC().OpenModule(td::UIModule::Task);
        // Waiting 8.1 s is enough for the guide to appear when nothing is open, as the second run
        // shows, so its absence here is due to the open dialog.
        run(8.1f);
        EXPECT_FALSE(bar->IsGuiding()) << "a dialog is open";
        open->close();
        run(8.1f);
        EXPECT_EQ(bar->IsGuiding(), level < 8);
        // This red point hangs on the button and belongs to the guide; the one for a claimable
        // task is a child of the bar itself.
        EXPECT_EQ(bar->GetButton()->getChildByName("RedPoint") != nullptr, level < 8);
    }
    touchNode(*bar->GetButton());
    EXPECT_FALSE(bar->IsGuiding());
    EXPECT_EQ(bar->GetButton()->getChildByName("RedPoint"), nullptr);
}

}  // namespace
