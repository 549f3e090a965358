// The achievement dialog: its figures, its order and batches, its tabs' red points, a claim
// that moves its row among the claimed ones, and the refusal of an unfinished one.
#include "ProfileFixture.h"

#include "app/layers/MainMenuUI/AchievementDlg.h"
#include "app/layers/worldmap/PlayerInfoDlg.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/ListView.h"
#include "engine/ui/RichText.h"
#include "app/utils/LayoutUtils.h"

#include <gtest/gtest.h>

namespace profiletest {
namespace {

using S = td::AchievementState;

class AchievementTest : public ProfileTest {
protected:
    AchievementDlg* open() {
        auto* dlg = keep(dynamic_cast<AchievementDlg*>(g_MC().OpenModule(td::UIModule::Achievement)));
        run(1.f);  // the tab group's first selection
        return dlg;
    }
    void selectTab(AchievementDlg& dlg, int index) {
        touchNode(*dlg.GetTabImage(index));
        run(0.5f);
    }
    /// Drags the list up by 400 units inside its view, as a player's finger does it.
    void drag(AchievementDlg& dlg) {
        engine::ui::ListView* list = dlg.GetList();
        const engine::Size size = list->getContentSize();
        auto* input = engine::Director::getInstance()->getEventDispatcher();
        const engine::Vec2 from = list->convertToWorldSpace({size.width / 2, 20});
        input->dispatchTouchBegan(1, from);
        for (int step = 1; step <= 20; ++step) {
            run(1.f / 60);
            input->dispatchTouchMoved(1, from + engine::Vec2{0, 20.f * float(step)});
        }
        run(0.3f);  // the finger rests: no fling
        input->dispatchTouchEnded(1, from + engine::Vec2{0, 400});
        run(1.f);
    }
    /// Drags until the list reports its end (a few drags at most).
    void dragToEnd(AchievementDlg& dlg) {
        const int before = dlg.GetBuiltRows();
        for (int i = 0; i < 6 && dlg.GetBuiltRows() == before; ++i) {
            drag(dlg);
        }
    }
    /// The progress figures of a row, as shown.
    static std::string figuresOf(AchievementDlg& dlg, int row) {
        engine::ui::Widget* item = dlg.GetList()->getItem(static_cast<std::size_t>(row));
        auto* text = item ? dynamic_cast<engine::ui::RichText*>(find(*item, "Text_progress")) : nullptr;
        std::string shown;
        for (const auto& element : text ? text->getElements() : std::vector<engine::ui::RichElement>{}) {
            shown += element.text;
        }
        return shown;
    }
};

TEST_F(AchievementTest, NumbersShortenToThousandsAndMillionsInEnglish) {
    const std::pair<int, const char*> cases[] = {
        {0, "0"},        {999, "999"},         {1000, "1K"},          {1500, "1K"},
        {9999, "9K"},    {10000, "10K"},       {50000, "50K"},        {123456, "123K"},
        {999999, "999K"}, {1000000, "1M"},     {2500000, "2M"}};
    for (const auto& [number, shown] : cases) {
        EXPECT_EQ(AchievementDlg::GetNumberStr(number), shown) << number;
    }
}

TEST_F(AchievementTest, ClaimableFirstThenUnfinishedThenClaimedInSixes) {
    setAchievements({{12, 1, S::Received}, {15, 1, S::Complete}, {11, 1, S::Complete}});
    AchievementDlg* dlg = open();
    ASSERT_NE(dlg, nullptr);
    selectTab(*dlg, 2);
    EXPECT_EQ(dlg->GetAllItemCount(), 14);
    EXPECT_EQ(dlg->GetRowIds(), (std::vector<int>{15, 11, 2, 10, 13, 14}));
    dragToEnd(*dlg);
    EXPECT_EQ(dlg->GetBuiltRows(), 12);
    // The rows the player was reading stay in view; the new ones wait below.
    auto inView = [&](std::size_t index) {
        engine::ui::ListView* list = dlg->GetList();
        engine::ui::Widget* item = list->getItem(index);
        const engine::Vec2 middle = item->convertToWorldSpace({430, 45});
        return isTouchInNode(*list, list->convertToNodeSpace(middle));
    };
    EXPECT_TRUE(inView(5));
    EXPECT_FALSE(inView(11));
    dragToEnd(*dlg);
    EXPECT_EQ(dlg->GetBuiltRows(), 14);
    EXPECT_EQ(dlg->GetRowIds().back(), 12);
    dragToEnd(*dlg);
    EXPECT_EQ(dlg->GetBuiltRows(), 14);
}

TEST_F(AchievementTest, FiguresShowTheProgressWithinTheGoal) {
    // General: 1 (goal 100) at 150, 4 (goal 50000) at 2500, 5 (goal 1) finished, 200 (goal 3)
    // untouched.
    setAchievements({{1, 150, S::Incomplete}, {4, 2500, S::Incomplete}, {5, 0, S::Complete}});
    AchievementDlg* dlg = open();
    ASSERT_NE(dlg, nullptr);
    // The unfinished ones in the model's order: the listed ones were moved to its end.
    ASSERT_EQ(dlg->GetRowIds(), (std::vector<int>{5, 200, 1, 4}));
    EXPECT_EQ(figuresOf(*dlg, 0), "1/1");
    EXPECT_EQ(figuresOf(*dlg, 1), "0/3");
    EXPECT_EQ(figuresOf(*dlg, 2), "100/100");
    EXPECT_EQ(figuresOf(*dlg, 3), "2K/50K");
}

TEST_F(AchievementTest, OpeningClearsTheFirstTabsRedPointOnly) {
    setAchievements({{1, 100, S::Complete}, {12, 1, S::Complete}, {3, 1, S::Complete}});
    AchievementDlg* dlg = open();
    ASSERT_NE(dlg, nullptr);
    EXPECT_EQ(dlg->GetTabImage(1)->getChildByName("RedPoint"), nullptr);
    EXPECT_NE(dlg->GetTabImage(2)->getChildByName("RedPoint"), nullptr);
    EXPECT_NE(dlg->GetTabImage(3)->getChildByName("RedPoint"), nullptr);
    selectTab(*dlg, 3);
    EXPECT_EQ(dlg->GetCurTab(), 3);
    EXPECT_EQ(dlg->GetTabImage(3)->getChildByName("RedPoint"), nullptr);
    EXPECT_NE(dlg->GetTabImage(2)->getChildByName("RedPoint"), nullptr);
    EXPECT_EQ(dlg->GetRowIds(), (std::vector<int>{3, 183}));
}

TEST_F(AchievementTest, AClaimFromTheCardMovesTheRowToTheEndOfTheClaimed) {
    setAchievements({{1, 100, S::Complete}, {5, 1, S::Complete}, {200, 1, S::Received}});
    auto* card = keep(dynamic_cast<PlayerInfoDlg*>(g_MC().OpenModule(td::UIModule::PlayerInfo)));
    ASSERT_NE(card, nullptr);
    run(0.5f);
    touchNode(*card->GetAchieveBtn());
    run(1.f);
    AchievementDlg* dlg = top<AchievementDlg>();
    ASSERT_NE(dlg, nullptr);
    ASSERT_EQ(dlg->GetRowIds(), (std::vector<int>{1, 5, 4, 200}));

    touchNode(*dlg->GetClaimBtn(1));
    run(0.2f);
    const std::vector<Posted> sent = posted(RequestID::GetAchievementAward);
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].as<korvat::GetAchievementAwardRequest>().id(), 1);
    const auto& general = model->GetAchievements().at(td::toInt(td::AchieveType::Mixed));
    ASSERT_EQ(general.at(td::toInt(S::Received)).size(), 2u);
    EXPECT_EQ(general.at(td::toInt(S::Received)).back().id, 1);
    EXPECT_EQ(dlg->GetRowIds(), (std::vector<int>{1, 5, 4, 200}));  // the row still leaves
    run(1.5f);
    EXPECT_EQ(dlg->GetRowIds(), (std::vector<int>{5, 4, 200, 1}));
    EXPECT_EQ(dlg->GetBuiltRows(), 4);
    EXPECT_FALSE(PlayerInfoDlg::CheckAchieve() == false);  // 5 is still to claim
}

TEST_F(AchievementTest, AnUnfinishedOneWarnsUntilItsCompletionComes) {
    AchievementDlg* dlg = open();
    ASSERT_NE(dlg, nullptr);
    ASSERT_EQ(dlg->GetRowIds(), (std::vector<int>{1, 4, 5, 200}));
    touchNode(*dlg->GetClaimBtn(4));
    run(0.2f);
    EXPECT_EQ(lastToast(), g_LM().getBy("errormsg10013"));
    EXPECT_TRUE(posted(RequestID::GetAchievementAward).empty());
    // The server announces it done while the dialog is open: the row keeps its look, but a
    // tap now claims it.
    model->FinishAchieve(4);
    run(1.f);
    touchNode(*dlg->GetClaimBtn(4));
    run(0.2f);
    ASSERT_EQ(posted(RequestID::GetAchievementAward).size(), 1u);
}

}  // namespace
}  // namespace profiletest
