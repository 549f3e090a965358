// The be-robbed report: the amounts by base level and wealth, the local wealth set aside at the
// start and given back in part at the end (or left alone when the start was not shown, and never
// above its value before the raid), the report's cards, a report text that reads only in part,
// and every way of closing letting the next queued notice show.
#include "app/UserRecordsManager.h"
#include "app/layers/MainMenuUI/BeRobedReportDlg.h"
#include "app/utils/LanguageManager.h"
#include "app/utils/TextUtils.h"
#include "engine/text/Label.h"
#include "engine/ui/Button.h"
#include "engine/ui/RichText.h"

#include "RankingsFixture.h"

namespace {

class BeRobedReportTest : public rankingstest::RankingsTest {
protected:
    void joinAtLevel(int camp, int gold = 5000) {
        campaigntest::PlayerSetup setup;
        setup.camp = camp;
        joinAsSelf(setup);
        model->PublicGain(td::WealthType::GOLD, gold - model->GetGold());
    }
    static BeRobedMsg started(int itemId = td::ItemID_Gold) {
        BeRobedMsg notice;
        notice.name = "Raider";
        notice.itemId = itemId;
        notice.type = 0;
        return notice;
    }
    static BeRobedMsg ended(int count, std::string report = "", bool already = false,
                            int itemId = td::ItemID_Gold) {
        BeRobedMsg notice;
        notice.name = "Raider";
        notice.itemId = itemId;
        notice.type = 1;
        notice.num = count;
        notice.report = std::move(report);
        notice.already = already;
        return notice;
    }
    BeRobedReportDlg* shown() {
        auto found = childrenOf<BeRobedReportDlg>();
        return found.empty() ? nullptr : found.back();
    }
};

TEST_F(BeRobedReportTest, TheCapFollowsTheBaseLevelAndTheWealth) {
    joinAtLevel(12);
    struct Case {
        int itemId;
        int cap;
    };
    for (const Case& c : {Case{td::ItemID_Gold, 1200}, Case{td::ItemID_Exp, 540}}) {
        auto dialog = BeRobedReportDlg::create(ended(100, "", true, c.itemId));
        EXPECT_EQ(dialog->GetMaxCount(), c.cap) << c.itemId;
    }
}

TEST_F(BeRobedReportTest, AStartSetsTheCapAsideAndTheEndGivesTheSavedPartBack) {
    joinAtLevel(12);
    InformationManager::GetInstance()->ShowBeRobed(started());
    BeRobedReportDlg* notice = shown();
    ASSERT_NE(notice, nullptr);
    EXPECT_FALSE(notice->IsReport());
    auto* text = dynamic_cast<engine::Label*>(notice->GetBox()->getChildByName("Text_notice"));
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->getString(), td::FormatText(g_LM().getBy("a00292"),
                                                {"1200", g_LM().getBy("it00002"), "Raider"}));
    EXPECT_EQ(model->GetGold(), 3800);
    EXPECT_TRUE(UserRecordsManager::GetInstance()->GetSideModeRecords().IsProfitLock(
        td::ItemID_Gold));

    InformationManager::GetInstance()->ShowBeRobed(ended(500, "1000#3"));  // queued
    EXPECT_EQ(InformationManager::GetInstance()->GetBeRobQueueSize(), 1u);
    touchNode(*notice->GetBox()->getChildByName("Button_ok"));
    run(0.5f);
    BeRobedReportDlg* report = shown();
    ASSERT_NE(report, nullptr);
    ASSERT_TRUE(report->IsReport());
    EXPECT_EQ(report->GetCount(), 500);
    EXPECT_EQ(report->GetProCount(), 700);
    EXPECT_EQ(model->GetGold(), 4500);  // 500 lost over the whole raid
    EXPECT_FALSE(UserRecordsManager::GetInstance()->GetSideModeRecords().IsProfitLock(
        td::ItemID_Gold));
}

TEST_F(BeRobedReportTest, TheWealthNeverEndsAboveItsValueBeforeTheRaid) {
    // The start came in the same heartbeat: nothing was set aside and nothing comes back.
    joinAtLevel(12);
    BeRobedReportDlg::create(ended(500, "", true));
    EXPECT_EQ(model->GetGold(), 5000);
    // Too little gold to set the cap aside at the start: the end gives nothing back either.
    joinAtLevel(12, 300);
    BeRobedReportDlg::create(started());
    EXPECT_EQ(model->GetGold(), 300);
    BeRobedReportDlg::create(ended(200));
    EXPECT_EQ(model->GetGold(), 300);
}

TEST_F(BeRobedReportTest, TheReportShowsTheFirstThreeReadableCards) {
    joinAtLevel(12);
    struct Case {
        const char* report;
        std::vector<float> at;
    };
    const Case cases[] = {
        {"", {}},
        {"1000#4", {0.5f}},
        {"1000#4&1100#2", {0.4f, 0.6f}},
        {"1000#4&1100#2&1200#1&1300#9", {0.3f, 0.5f, 0.7f}},
        {"1000#x&&1100#2&bad&99999#3&1300", {0.5f}},  // only 1100#2 reads
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.report);
        auto dialog = BeRobedReportDlg::create(ended(100, c.report, true));
        engine::Node* bg = dialog->GetBox();
        ASSERT_NE(bg, nullptr);
        for (std::size_t i = 0; i < 4; ++i) {
            engine::Node* card = bg->getChildByName("Card_" + std::to_string(i + 1));
            ASSERT_EQ(card != nullptr, i < c.at.size()) << i;
            if (card) {
                EXPECT_FLOAT_EQ(card->getPositionX(), bg->getContentSize().width * c.at[i]);
            }
        }
    }
    auto partial = BeRobedReportDlg::create(ended(100, "1000#x&&1100#2&bad", true));
    ASSERT_EQ(partial->GetReports().size(), 1u);
    EXPECT_EQ(partial->GetReports()[0].heroId, 1100);
    EXPECT_EQ(partial->GetReports()[0].num, 2);
}

TEST_F(BeRobedReportTest, EveryWayOfClosingLetsTheNextNoticeShow) {
    joinAtLevel(12);
    registerModule(td::UIModule::Hero);
    InformationManager* queue = InformationManager::GetInstance();
    queue->ShowBeRobed(ended(100, "1000#4", true));
    queue->ShowBeRobed(ended(100, "", true));
    queue->ShowBeRobed(started());
    queue->ShowBeRobed(ended(100, "", true));
    // A hero card's button: closes and opens the hero screens.
    BeRobedReportDlg* first = shown();
    ASSERT_NE(first, nullptr);
    auto* view = dynamic_cast<engine::ui::Button*>(
        first->GetBox()->getChildByName("Card_1")->getChildByName("Button_view"));
    ASSERT_NE(view, nullptr);
    touchNode(*view);
    run(0.5f);
    EXPECT_EQ(built[td::UIModule::Hero], 1);
    EXPECT_EQ(queue->GetBeRobQueueSize(), 2u);
    g_MC().CloseTopModule();
    run(0.5f);
    // A touch outside the report's background.
    touch({2, 2});
    run(0.5f);
    EXPECT_EQ(queue->GetBeRobQueueSize(), 1u);
    // The notice's button.
    BeRobedReportDlg* notice = shown();
    ASSERT_NE(notice, nullptr);
    ASSERT_FALSE(notice->IsReport());
    touchNode(*notice->GetBox()->getChildByName("Button_ok"));
    run(0.5f);
    EXPECT_EQ(queue->GetBeRobQueueSize(), 0u);
    ASSERT_NE(shown(), nullptr);
    EXPECT_TRUE(shown()->IsReport());
    touch({2, 2});
    run(0.5f);
    EXPECT_EQ(shown(), nullptr);
    EXPECT_FALSE(queue->IsShowingBeRob());
}

}  // namespace
