// The video advert offer: the row it claims by type, its stand-in where no advert plays, a
// counted view closing it and a refused one leaving it open, the opening ease, and the offer rule.
#include "app/layers/VideoAdDlg.h"

#include "ActivityFixture.h"

namespace activitytest {
namespace {

class VideoAdTest : public ActivityTest {
protected:
    void SetUp() override {
        ActivityTest::SetUp();
        joinAs({});
    }
    engine::Node* button(VideoAdDlg& dialog, const std::string& name) {
        return nodeOf(*dialog.GetPanel(), name);
    }
    /// The watch button, then the stand-in box's confirm.
    void watch(VideoAdDlg& dialog) {
        // A failed ASSERT in this helper leaves only the helper, so the calling test still goes on
        // to its own checks.
        tap(*button(dialog, "Button_watch_3"));
        MessageBoxDlg* standIn = messageBox();
        ASSERT_NE(standIn, nullptr);
        EXPECT_EQ(standIn->GetButton(1) != nullptr, true);  // confirm and cancel
        standIn->PressButton(0);
        run(0.1f);
    }
};

TEST_F(VideoAdTest, WithoutATypeTheMainRowIsClaimed) {
    // No data gives row 1, 3 is taken as it stands, and 9 falls back to row 1.
    for (auto [data, row] : {std::pair{engine::Value(), 1}, std::pair{engine::Value(3), 3},
                             std::pair{engine::Value(9), 1}}) {
        auto* dialog = open<VideoAdDlg>(td::UIModule::VideoAd, data);
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(static_cast<int>(dialog->GetPageType()), row);
        run(0.5f);
        watch(*dialog);
        std::vector<Posted> claims = posted(RequestID::GetActivityAward);
        ASSERT_EQ(claims.size(), 1u);
        EXPECT_EQ(claims[0].as<korvat::GetActivityAwardRequest>().type(), 50000);
        EXPECT_EQ(claims[0].as<korvat::GetActivityAwardRequest>().id(), row);
        // Each round expects exactly one claim, so the posts of this round must be gone before the
        // next dialog opens.
        dropPosts();
        dialog->close();
        run(0.5f);
    }
}

TEST_F(VideoAdTest, BrokenOffAdvertSendsNothing) {
    auto* dialog = open<VideoAdDlg>(td::UIModule::VideoAd, engine::Value(4));
    ASSERT_NE(dialog, nullptr);
    run(0.5f);
    tap(*button(*dialog, "Button_watch_3"));
    ASSERT_NE(messageBox(), nullptr);
    // Button 1 cancels, where watch() presses button 0 to confirm.
    messageBox()->PressButton(1);
    run(0.1f);
    EXPECT_TRUE(posted(RequestID::GetActivityAward).empty());
    EXPECT_FALSE(dialog->IsClosing());
}

TEST_F(VideoAdTest, CountedViewClosesARefusedOneStaysOpen) {
    auto* dialog = open<VideoAdDlg>(td::UIModule::VideoAd, engine::Value(2));
    ASSERT_NE(dialog, nullptr);
    run(0.5f);
    ActivityDataManager* store = ActivityDataManager::GetInstance();
    watch(*dialog);
    answerState(RequestID::GetActivityAward, td::ResponseState::Fail);
    run(0.5f);
    // The dialog has to stay usable after the refusal, because the second watch() taps the same
    // one.
    EXPECT_FALSE(dialog->IsClosing());
    EXPECT_EQ(store->GetViewVideoAdCount(), 0);
    EXPECT_TRUE(store->CanShowVideoAd());

    watch(*dialog);
    answerState(RequestID::GetActivityAward, td::ResponseState::Success);
    EXPECT_EQ(store->GetViewVideoAdCount(), 1);
    EXPECT_EQ(store->GetViewVideoAdTime(), model->GetServerTime());
    // One view counted 0 seconds ago is inside the waiting time that OfferRule measures, so the
    // offer is withdrawn at once.
    EXPECT_FALSE(store->CanShowVideoAd());
    run(0.5f);
    EXPECT_TRUE(childrenOf<VideoAdDlg>().empty());
}

TEST_F(VideoAdTest, OutsideTapsCountOnlyAfterTheOpeningEase) {
    auto* dialog = open<VideoAdDlg>(td::UIModule::VideoAd, engine::Value(4));
    ASSERT_NE(dialog, nullptr);
    run(0.1f);
    // This tap lands 0.1 s after opening and is lost. At 0.2 s the dialog still does not listen,
    // at 0.5 s it does, and the same tap then closes it.
    touch({3, 3});
    run(0.1f);
    EXPECT_FALSE(dialog->IsClosing());
    EXPECT_FALSE(dialog->IsListening());
    run(0.3f);
    EXPECT_TRUE(dialog->IsListening());
    touch({3, 3});
    run(0.6f);
    EXPECT_TRUE(childrenOf<VideoAdDlg>().empty());
}

TEST_F(VideoAdTest, OfferRule) {
    struct Case {
        int views;
        std::int64_t lastAgo;
        bool ready;
        bool offered;
    };
    // With four views, 299 s is too early and 300 s is enough, so the limit itself counts as
    // waited. Five views are refused even after 5000 s, and a bridge without an advert refuses
    // whatever the count and time allow.
    const std::vector<Case> cases = {
        {0, 100000, true, true},  {4, 299, true, false}, {4, 300, true, true},
        {5, 5000, true, false},   {1, 5000, false, false},
    };
    struct NoAdBridge : DesktopPlatformBridge {
        std::optional<bool> hasAd(const std::string&) override { return false; }
    };
    ActivityDataManager* store = ActivityDataManager::GetInstance();
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.views << " views, " << c.lastAgo << " s ago");
        // The bridge is set in both branches so that no case inherits the one before it.
        if (c.ready) {
            pu().SetBridge(std::make_unique<DesktopPlatformBridge>());
        } else {
            pu().SetBridge(std::make_unique<NoAdBridge>());
        }
        store->SetViewVideoAdCount(c.views);
        store->SetViewVideoAdTime(model->GetServerTime() - c.lastAgo);
        EXPECT_EQ(store->CanShowVideoAd(), c.offered);
    }
}

}  // namespace
}  // namespace activitytest
