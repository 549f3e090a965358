// The chest reveal (one by one, then the overview by quality), the power-up banner's roll and
// event, the task-complete banner, and the two banners waiting for each other.
#include "DialogFixture.h"

#include "app/layers/OpenBoxDlg.h"
#include "app/layers/PowerUpLayer.h"
#include "app/layers/TaskCompleteLayer.h"
#include "app/net/MessageFraming.h"
#include "app/widgets/RollNumberLabel.h"

namespace {

using dialogtest::DialogTest;

// Plays the chest and the banners against stepped time: a test opens one, lets a stretch of time
// pass with run() and looks at the state on both sides of a limit. Chests and the queued banners
// are opened through InformationManager, as the game does it, while the roll test creates
// PowerUpLayer itself to control when RollTo arrives. Sounds and custom events are recorded, which
// shows that a step happened once and not merely that it happened.
constexpr const char* kOpenSound = "Sound/UI/open_box.mp3";

// The recording is never cleared between steps, so the result is a running total since the test
// began.
int played(const uitest::RecordingAudio& audio, const std::string& file) {
    return static_cast<int>(std::count(audio.effectsPlayed.begin(), audio.effectsPlayed.end(), file));
}

/// The chest on screen, held so that it can be looked at after it has gone.
engine::Ptr<OpenBoxDlg> openChest(std::vector<OpenBoxItem> items) {
    // The new chest is taken to be the last child of the running scene. The returned pointer keeps
    // it alive, so getParent() can still be asked after the chest has removed itself.
    InformationManager::GetInstance()->ShowOpenBox(std::move(items));
    auto chest = std::dynamic_pointer_cast<OpenBoxDlg>(
        engine::Director::getInstance()->getRunningScene()->getChildren().back());
    EXPECT_NE(chest, nullptr);
    return chest;
}

TEST_F(DialogTest, TheChestOverviewLaysOutRowsOfFive) {
    struct Case {
        int n;
        std::vector<engine::Vec2> places;  ///< with icons 100 wide
    };
    // The gap comes to 50, so the centres in a row of five lie 150 apart: 50 + 50 = 100 for the
    // first, 100 + 100 + 50 = 250 for the second and 400 + 250 + 50 = 700 for the fifth.
    const float five = (700 - 400) / 6.f;
    const Case cases[] = {
        {1, {{400, 250}}},
        {5, {{five + 50, 250}, {100 + 2 * five + 50, 250}, {400 + 5 * five + 50, 250}}},
        {7, {{five + 50, 250}, {100 + 2 * five + 50, 250}, {five + 50, 50}, {100 + 2 * five + 50, 50}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.n);
        // Entries count from 1, and these are the ones whose places the case lists, in the same
        // order. With seven entries, 6 and 7 open the second row, directly below 1 and 2 and 200
        // lower.
        std::vector<int> ks = c.n == 1 ? std::vector<int>{1}
                              : c.n == 5 ? std::vector<int>{1, 2, 5}
                                         : std::vector<int>{1, 2, 6, 7};
        for (std::size_t i = 0; i < ks.size(); ++i) {
            const engine::Vec2 at = OpenBoxDlg::OverviewPos(ks[i], c.n, 100);
            EXPECT_NEAR(at.x, c.places[i].x, 1e-3);
            EXPECT_NEAR(at.y, c.places[i].y, 1e-3);
        }
    }
    // Past ten entries the rows close up and stay on the panel.
    EXPECT_GE(OpenBoxDlg::OverviewPos(15, 15, 100).y, 50);
}

TEST_F(DialogTest, AChestOfOneGoesStraightToTheOverview) {
    auto chest = openChest({{20000, 3}});
    EXPECT_TRUE(chest->IsShowingAll());
    EXPECT_EQ(played(*audio, kOpenSound), 1);
    engine::Node& icon = *chest->GetShownItems()[0].icon;
    EXPECT_EQ(icon.getPosition(), (engine::Vec2{400, 250}));
    // The icon is still at scale 0 here and has reached full size about a quarter of a second
    // later; the first tap falls in between and must not close the chest.
    run(0.14f);
    EXPECT_FLOAT_EQ(icon.getScale(), 0);
    touch({568, 320});
    run(0.15f);
    EXPECT_EQ(chest->getParent(), scene) << "a tap before 0.35 s does nothing";
    run(0.1f);
    EXPECT_NEAR(icon.getScale(), 1, 1e-3);
    touch({568, 320});
    // Closing takes time as well: the chest is still in the scene 0.05 s after the tap and gone
    // 0.15 s after it.
    run(0.05f);
    EXPECT_EQ(chest->getParent(), scene);
    run(0.1f);
    EXPECT_EQ(chest->getParent(), nullptr);
}

TEST_F(DialogTest, AChestOfThreeRevealsEachThenSortsByQuality) {
    // Gem 80001 has quality 2, item 20000 and weapon 1001 quality 3.
    auto chest = openChest({{80001, 2}, {20000, 1}, {1001, 1}});
    frame();
    ASSERT_EQ(http->pending.size(), 1u) << "the weapon, then the gem list asked for again";
    // Each entry has about a second to itself and plays the sound once. The overview plays it
    // again, which makes four for three entries.
    for (int reveal = 1; reveal <= 3; ++reveal) {
        SCOPED_TRACE(reveal);
        EXPECT_EQ(chest->GetCurIndex(), reveal);
        EXPECT_EQ(played(*audio, kOpenSound), reveal);
        run(1.f);
    }
    EXPECT_TRUE(chest->IsShowingAll());
    EXPECT_EQ(played(*audio, kOpenSound), 4);
    const auto& shown = chest->GetShownItems();
    // Two entries share quality 3, so only the falling order and the gem's last place are checked,
    // not which of the two comes first.
    EXPECT_TRUE(std::is_sorted(shown.begin(), shown.end(),
                               [](const auto& a, const auto& b) { return a.quality > b.quality; }));
    EXPECT_EQ(shown.back().itemId, 80001);
}

TEST_F(DialogTest, ChestEntriesOfQualityOneGetNeitherFlashNorGlow) {
    auto chest = openChest({{20107, 1}, {20000, 1}});  // qualities 1 and 3
    // Keyed by item id because the overview sorts the entries and an index would then mean another
    // one; the ids in this chest must therefore differ.
    std::map<int, std::size_t> before;
    for (const auto& entry : chest->GetShownItems()) {
        before[entry.itemId] = entry.icon->getChildrenCount();
    }
    // Long enough for both reveals, about a second each, and the start of the overview.
    run(2.5f);
    ASSERT_TRUE(chest->IsShowingAll());
    for (const auto& entry : chest->GetShownItems()) {
        SCOPED_TRACE(entry.itemId);
        const std::size_t added = entry.icon->getChildrenCount() - before[entry.itemId];
        EXPECT_EQ(added, entry.quality == 1 ? 0u : 1u) << "the looping glow of the overview";
    }
}

TEST_F(DialogTest, ATapSkipsToTheNextEntryAndAfterTheLastToTheOverview) {
    auto chest = openChest({{20000, 1}, {20001, 1}, {20000, 2}});
    run(0.2f);
    touch({568, 320});
    EXPECT_EQ(chest->GetCurIndex(), 2);
    // The index counts from 1 and the list from 0, so this is the entry that was just skipped.
    EXPECT_FALSE(chest->GetShownItems()[0].icon->isVisible());
    run(0.2f);
    touch({568, 320});
    EXPECT_EQ(chest->GetCurIndex(), 3);
    // No time passes since the tap before: the last entry can be skipped at once too.
    touch({568, 320});
    EXPECT_TRUE(chest->IsShowingAll());
    touch({568, 320});  // during the overview: nothing
    run(0.2f);
    EXPECT_EQ(chest->getParent(), scene);
}

TEST_F(DialogTest, ThePowerUpBannerRollsOnceItsOpeningIsOverAndAnnouncesTheChange) {
    std::vector<std::string> events;
    for (std::string_view name : {td::TOTAL_POWER_CHANGE, td::RANK_UPDATE}) {
        engine::Director::getInstance()->getEventDispatcher()->addCustomEventListener(
            std::string(name), [&events](engine::EventCustom& e) { events.push_back(e.getEventName()); });
    }
    struct Case {
        const char* what;
        int type;
        // True calls RollTo while the opening still plays; the banner then has to keep the target
        // until the opening is over.
        bool rollFirst;
        double to;
        const char* event;
    };
    const Case cases[] = {
        {"asked before the opening ends", PowerUpLayer::kPower, true, 150, "TOTAL_POWER_CHANGE"},
        {"asked after", PowerUpLayer::kRank, false, 80, "RANK_UPDATE"},
        {"asked for the value it shows", PowerUpLayer::kPower, true, 100, "TOTAL_POWER_CHANGE"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The listeners are added once for all cases, so the previous case's event has to go.
        events.clear();
        auto banner = PowerUpLayer::create(100, c.type);
        scene->addChild(banner, td::toInt(td::ZORDER::Info));
        if (c.rollFirst) {
            banner->RollTo(c.to);
        }
        run(0.5f);
        EXPECT_FALSE(banner->IsActionOver());
        EXPECT_FALSE(banner->GetNumber()->isVisible());
        run(0.4f);
        ASSERT_TRUE(banner->IsActionOver());
        if (!c.rollFirst) {
            EXPECT_EQ(banner->GetNumber()->GetShownNumber(), 100);
            banner->RollTo(c.to);
        }
        EXPECT_TRUE(banner->GetNumber()->isVisible());
        run(1.1f);
        EXPECT_EQ(banner->GetNumber()->GetShownNumber(), c.to);
        // Comparing the whole list also shows that the other type's event was not sent.
        EXPECT_EQ(events, std::vector<std::string>{c.event});
        run(2.1f);
        EXPECT_EQ(banner->getParent(), nullptr);
        EXPECT_EQ(events.size(), 1u);
    }
}

TEST_F(DialogTest, BannersWaitForEachOtherAndTheTaskBannerFadesAway) {
    InformationManager& info = *InformationManager::GetInstance();
    info.ShowPowerUp(10, 20);
    ASSERT_NE(scene->getChildByName("PowerUp"), nullptr);
    EXPECT_EQ(scene->getChildByName("PowerUp")->getTag(), td::toInt(td::ZORDER::Info));
    // The power-up banner is up, so this request is held back; it comes through between 1.4 s and
    // 1.55 s later.
    info.ShowTaskComplete();
    EXPECT_EQ(scene->getChildByName("TaskComplete"), nullptr);
    run(1.4f);
    EXPECT_EQ(scene->getChildByName("TaskComplete"), nullptr);
    run(0.15f);
    ASSERT_NE(scene->getChildByName("TaskComplete"), nullptr);
    run(1.4f);  // its animation (0.8 s), then 0.5 s of fading
    EXPECT_EQ(scene->getChildByName("TaskComplete"), nullptr);

    NetLinks::Get().getRunningSceneType = [] { return std::optional(td::SceneType::Login); };
    info.ShowPowerUp(10, 20);
    // A banner waiting its turn would be missing as well. After four seconds nothing is left to
    // wait for, so a missing banner means that it was refused.
    run(4);
    info.ShowPowerUp(10, 20);
    EXPECT_EQ(scene->getChildByName("PowerUp"), nullptr) << "none on the login scene";
}

}  // namespace
