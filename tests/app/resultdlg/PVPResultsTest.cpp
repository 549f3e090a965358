// What is tested: the arena result's rank lines, its hint after a loss and where each way out
// leads, and the guild-war result's single way out.
#include "app/layers/battle/PVPResults.h"
#include "app/utils/RandomUtils.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/RichText.h"

#include "ResultDlgFixture.h"

namespace resultdlgtest {
namespace {

/// Always the same draw.
struct FixedRandom : td::RandomSource {
    int value = 0;
    // The clamp keeps the draw within the range asked for: with value 3 and a range of 0 to 2 it
    // gives 2. The range must not be reversed, as std::clamp requires lo not above hi.
    int Next(int lo, int hi) override { return std::clamp(value, lo, hi); }
};

/// Every label text and picture under a node, depth first.
void collect(engine::Node& at, std::vector<std::string>& out) {
    // Texts are appended to out, a node's own before those of its children, so the caller starts
    // with an empty list.
    if (auto* label = dynamic_cast<engine::Label*>(&at)) {
        out.push_back(label->getString());
    }
    for (const auto& child : at.getChildren()) {
        collect(*child, out);
    }
}

// Gathers the labels of one named line of the arena result and owns the fixed draw that picks the
// hint row.
class PVPResultsTest : public ResultDlgTest {
protected:
    void TearDown() override {
        // The global random source may still point at this fixture's member, so it is reset before
        // the fixture goes away.
        td::SetRandomSource(nullptr);
        ResultDlgTest::TearDown();
    }
    // A missing line gives an empty list, so the searches in the tests fail as ordinary
    // expectations instead of reading a null node.
    std::vector<std::string> line(PVPFightOverDlg& dlg, const std::string& name) {
        std::vector<std::string> texts;
        if (engine::Node* found = node(dlg.GetBgNode(), name)) {
            collect(*found, texts);
        }
        return texts;
    }
    FixedRandom random;
};

TEST_F(PVPResultsTest, RankLinesShowTheRiseOnlyWhenTheRankImproved) {
    struct Case {
        int maxRank, curRank;
        bool rise;
    };
    // From 100 to 95 is a rise of 5, as a smaller rank is better; from 90 to 95 is a fall and
    // shows no figure.
    for (const Case c : {Case{100, 95, true}, Case{90, 95, false}}) {
        SCOPED_TRACE(c.curRank);
        auto dlg = PVPFightOverDlg::create({c.maxRank, c.curRank, 20, true});
        scene->addChild(dlg, 102);
        const std::vector<std::string> best = line(*dlg, "Line_best");
        EXPECT_NE(std::find(best.begin(), best.end(), std::to_string(c.maxRank)), best.end());
        const std::vector<std::string> current = line(*dlg, "Line_current");
        EXPECT_NE(std::find(current.begin(), current.end(), std::to_string(c.curRank)),
                  current.end());
        // Whole labels are compared, so the rank 95 itself is not taken for the rise.
        const bool shown =
            std::find(current.begin(), current.end(), "5)") != current.end();
        EXPECT_EQ(shown, c.rise);
        const std::vector<std::string> award = line(*dlg, "Line_award");
        EXPECT_NE(std::find(award.begin(), award.end(), "x20"), award.end());
        EXPECT_FALSE(node(dlg->GetUIRoot(), "Image_fail")->isVisible());
        // A win draws no hint, which the row -1 stands for.
        EXPECT_EQ(dlg->GetHintRow(), -1);
        dlg->removeFromParent();
    }
}

TEST_F(PVPResultsTest, ALossShowsOneHintWhoseButtonLeadsToItsDialogAndATapElsewhereToTheArena) {
    // The row number is the drawn value and the index into kFailConfig. Rows 0 and 1 differ in
    // text but lead to the same dialog.
    const std::pair<int, td::UIModule> rows[] = {{0, td::UIModule::Camp},
                                                 {1, td::UIModule::Camp},
                                                 {2, td::UIModule::Hero},
                                                 {3, td::UIModule::BaseCamp}};
    for (const auto& [row, module] : rows) {
        for (const bool byButton : {true, false}) {
            SCOPED_TRACE(std::to_string(row) + (byButton ? " go" : " elsewhere"));
            // The round before left through ClearScene; after this frame the dialog goes onto the
            // scene that is running now.
            run(1.f / 60);
            scene = engine::Director::getInstance()->getRunningScene();
            entered.clear();
            // The draw has to be fixed before create, because the hint row is already chosen when
            // the dialog comes back from it.
            random.value = row;
            td::SetRandomSource(&random);
            audio->effectsPlayed.clear();
            auto dlg = PVPFightOverDlg::create({100, 120, 0, false});
            scene->addChild(dlg, 102);
            EXPECT_EQ(audio->effectsPlayed, (std::vector<std::string>{"Sound/UI/win_arena.mp3"}));
            EXPECT_EQ(dlg->GetHintRow(), row);
            EXPECT_TRUE(node(dlg->GetUIRoot(), "Image_fail")->isVisible());
            EXPECT_EQ(textOf(dlg->GetUIRoot(), "Text_str"),
                      g_LM().getBy(PVPFightOverDlg::kFailConfig[row].text));
            // The column starts 80 lower below the hint.
            EXPECT_FLOAT_EQ(node(dlg->GetBgNode(), "Line_best")->getPositionY(), 40 - 80);
            tapCentre();
            EXPECT_TRUE(entered.empty());  // before the effect's first part
            // The limit is 8 s instead of the usual 5, to give the effect more time.
            runUntilReady(*dlg, 8);
            ASSERT_TRUE(dlg->IsReady());
            EXPECT_TRUE(dlg->GetBgNode()->isVisible());
            if (byButton) {
                engine::Node* go = node(dlg->GetUIRoot(), "Button_go");
                touchNode(*go);
                // Neither a second touch on the button nor a tap elsewhere may add another
                // departure; the first choice decides the module. The dlg handle keeps the button
                // alive in between.
                touchNode(*go);
                tapCentre();
                EXPECT_EQ(entered, (std::vector<std::string>{leftFor(module)}));
            } else {
                tapCentre();
                // A tap away from the button ignores the hint, so all four rows end in the arena,
                // and only once.
                tapCentre();
                EXPECT_EQ(entered, (std::vector<std::string>{leftFor(td::UIModule::PVP)}));
            }
        }
    }
}

TEST_F(PVPResultsTest, TheGuildWarResultLeavesOnceWithTheArenasModuleId) {
    // Win and loss share the same way out, so one expected scene serves both.
    for (const bool win : {true, false}) {
        SCOPED_TRACE(win);
        run(1.f / 60);
        scene = engine::Director::getInstance()->getRunningScene();
        entered.clear();
        auto dlg = PVPGuildFightOverDlg::create(win);
        scene->addChild(dlg, 102);
        // Too early to count: the dialog is not ready yet, and nothing may be entered.
        tapCentre();
        EXPECT_TRUE(entered.empty());
        runUntilReady(*dlg, 8);
        tapCentre();
        // The repeated tap must not leave a second time.
        tapCentre();
        EXPECT_EQ(entered, (std::vector<std::string>{leftFor(td::UIModule{3})}));
    }
}

}  // namespace
}  // namespace resultdlgtest
