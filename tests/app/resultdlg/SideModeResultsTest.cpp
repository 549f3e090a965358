// What is tested: the endless result's waves, award count and record line, and the frame the
// collect, bombardment and guild-boss results share (no tap taken before the entry effect has
// played its first part, leaving once for the mode's module), their icons and the rolled damage.
#include "app/layers/battle/SideModeResults.h"
#include "app/UserDataManager.h"
#include "app/widgets/RollNumberLabel.h"
#include "app/widgets/TouchIcon.h"
#include "engine/ui/RichText.h"

#include "ResultDlgFixture.h"

#include <cstdlib>
#include <ctime>

namespace resultdlgtest {
namespace {

// Puts the results of the endless, collect, bombardment and guild boss modes into a running scene
// and taps at chosen moments. The endless result is ready at once, while the others hide their
// background node and ignore taps until the entry effect has got far enough. Leaving is seen
// through the list of entered scenes, which must hold one name even after two taps. The time zone
// is fixed to UTC for each test, since the record line shows a calendar date made from a
// timestamp.
class SideModeResultsTest : public ResultDlgTest {
protected:
    void SetUp() override {
        ResultDlgTest::SetUp();
        const char* zone = std::getenv("TZ");
        // Copied into a string because setenv may invalidate the pointer from getenv. The optional
        // keeps a variable that was unset apart from one that was set but empty.
        savedZone = zone ? std::optional<std::string>(zone) : std::nullopt;
        setenv("TZ", "UTC", 1);
        // Makes the C library read the changed variable again.
        tzset();
    }
    void TearDown() override {
        if (savedZone) {
            setenv("TZ", savedZone->c_str(), 1);
        } else {
            // Setting an empty value would not restore a variable that didn't exist, so it is
            // removed.
            unsetenv("TZ");
        }
        tzset();
        ResultDlgTest::TearDown();
    }
    std::optional<std::string> savedZone;
};

TEST_F(SideModeResultsTest, TheEndlessResultCountsTheWavesOfEveryCycleAndShowsTheRecord) {
    constexpr std::int64_t kStored = 1700000000;  // 2023/11/14 UTC
    constexpr std::int64_t kNow = 1767000000;     // 2025/12/29 UTC
    struct Case {
        int cycle, wave, best;
        int waves, awards;
        std::optional<std::pair<int, std::int64_t>> record;
    };
    // Waves are (cycle - 1) * 10 + wave, and awards are two for each completed cycle: cycle 3,
    // wave 2 gives 22 waves and 4 awards. A count above the best becomes the record with the
    // current time, as 31 against 30 does; 12 against 30 keeps the stored record and its date. No
    // waves and no earlier best give no record.
    const Case cases[] = {
        {1, 3, 0, 3, 0, std::pair{3, kNow}},
        {3, 2, 0, 22, 4, std::pair{22, kNow}},
        {1, 0, 0, 0, 0, std::nullopt},
        {1, 4, 0, 4, 0, std::pair{4, kNow}},
        {2, 2, 30, 12, 2, std::pair{30, kStored}},
        {4, 1, 30, 31, 6, std::pair{31, kNow}},
    };
    UserDataManager::GetInstance()->setServerTime(kNow);
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.cycle) + "/" + std::to_string(c.wave));
        battle()->SetMonsterWave(c.cycle);
        battle()->SetMaxMonsterCount(10);
        battle()->SetCurMonsterCount(c.wave);
        battle()->SetEndlessMaxWave(c.best);
        battle()->SetEndlessMaxWaveTime(c.best ? kStored : 0);
        // Emptied for each case, so the exact comparison below covers only the sound of this
        // dialog.
        audio->effectsPlayed.clear();
        auto dlg = EndlessFightOverDlg::create();
        scene->addChild(dlg, 102);
        EXPECT_EQ(dlg->GetWaves(), c.waves);
        EXPECT_EQ(dlg->GetRecord(), c.record);
        auto* count = dynamic_cast<engine::Label*>(node(dlg->GetUIRoot(), "Text_awardCount"));
        ASSERT_NE(count, nullptr);
        EXPECT_EQ(count->getString(), std::to_string(c.awards));
        // Without a record the line is absent from the tree, not merely hidden.
        EXPECT_EQ(node(dlg->GetUIRoot(), "Line_record") != nullptr, c.record.has_value());
        EXPECT_EQ(audio->effectsPlayed, (std::vector<std::string>{"Sound/UI/win.mp3"}));
        // Ready at once; one tap leaves for the endless dialog.
        EXPECT_TRUE(dlg->IsReady());
        entered.clear();
        tapCentre();
        tapCentre();
        EXPECT_EQ(entered, (std::vector<std::string>{leftFor(td::UIModule::Endless)}));
        dlg->removeFromParent();
        run(1.f / 60);
        // The tap has led to another scene. One frame lets the director switch to it, and the next
        // dialog must be added to the scene that is then running.
        scene = engine::Director::getInstance()->getRunningScene();
    }
    EXPECT_EQ(EndlessFightOverDlg::RecordDate("%d/%d/%d: wave #", kStored), "2023/11/14: wave #");
}

TEST_F(SideModeResultsTest, TheEffectsResultsTakeNoTapBeforeTheirEntryAndLeaveOnceForTheirMode) {
    setMap(1000);
    battle()->SetCollectData(1, 1);
    struct Case {
        const char* name;
        // Returns the shared base type, so one loop can drive all three dialogs.
        std::function<engine::Ptr<SideModeResultDlg>()> make;
        const char* sound;
        td::UIModule module;
    };
    const Case cases[] = {
        {"collect", [] { return CollectOverDlg::create(); }, "Sound/UI/win.mp3",
         td::UIModule::Collect},
        {"bombardment", [] { return BombFightOverDlg::create({{21001, 3}, {21002, 1}}); },
         "Sound/UI/win_arena.mp3", td::UIModule::Bombard},
        {"guild boss", [] { return GuildBossFightOverDlg::create(false, 987.6); },
         "Sound/UI/win_arena.mp3", td::UIModule::PVP},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        run(1.f / 60);
        scene = engine::Director::getInstance()->getRunningScene();
        entered.clear();
        audio->effectsPlayed.clear();
        engine::Ptr<SideModeResultDlg> dlg = c.make();
        scene->addChild(dlg, 102);
        EXPECT_EQ(audio->effectsPlayed, (std::vector<std::string>{c.sound}));
        ASSERT_NE(dlg->GetBgNode(), nullptr);
        EXPECT_FALSE(dlg->GetBgNode()->isVisible());
        // Neither this tap nor the one a tenth of a second later may leave, because the entry
        // effect is still in its first part.
        tapCentre();
        run(0.1f);
        tapCentre();
        EXPECT_TRUE(entered.empty());
        runUntilReady(*dlg, 8);
        ASSERT_TRUE(dlg->IsReady());
        EXPECT_TRUE(dlg->GetBgNode()->isVisible());
        tapCentre();
        // The second tap comes after the dialog has begun to leave and must not enter the module
        // again.
        tapCentre();
        EXPECT_EQ(entered, (std::vector<std::string>{leftFor(c.module)}));
    }
}

TEST_F(SideModeResultsTest, IconsOfTheGatheredAndDroppedItemsStandInOneCentredRow) {
    setMap(1000);
    battle()->SetCollectData(1, 1);
    const std::size_t kinds = battle()->GetCollectData()->items.size();
    ASSERT_GT(kinds, 0u);
    auto collect = CollectOverDlg::create();
    scene->addChild(collect, 102);
    std::vector<float> xs;
    std::vector<std::string> counts;
    for (const auto& child : collect->GetBgNode()->getChildren()) {
        // Icons and their count labels are children of the same node. Labels with a name belong to
        // the layout, so only unnamed ones are taken as counts.
        if (dynamic_cast<TouchIcon*>(child.get())) {
            xs.push_back(child->getPositionX());
        } else if (auto* label = dynamic_cast<engine::Label*>(child.get());
                   label && label->getName().empty()) {
            counts.push_back(label->getString());
        }
    }
    ASSERT_EQ(xs.size(), kinds);
    // Icons stand 100 apart around zero: three kinds give -100, 0 and 100, two give -50 and 50.
    // The conversion to float comes before the minus sign, as an unsigned count would wrap round.
    EXPECT_NEAR(xs.front(), -(float(kinds) - 1) / 2 * 100, 0.01f);
    EXPECT_NEAR(xs.back(), (float(kinds) - 1) / 2 * 100, 0.01f);
    EXPECT_EQ(counts, std::vector<std::string>(kinds, "0"));  // nothing gathered shows 0

    // The bombardment's drops pop in one after another; an unknown item drops its own icon.
    auto bomb = BombFightOverDlg::create({{21001, 3}, {21002, 1}, {987654, 2}});
    scene->addChild(bomb, 102);
    std::vector<TouchIcon*> icons;
    for (const auto& child : bomb->GetBgNode()->getChildren()) {
        if (auto* icon = dynamic_cast<TouchIcon*>(child.get())) {
            icons.push_back(icon);
        }
    }
    // The unknown item takes no place in the row, so the other two stand at mirrored positions.
    ASSERT_EQ(icons.size(), 2u);
    EXPECT_NEAR(icons[0]->getPositionX(), -icons[1]->getPositionX(), 0.01f);
    run(0.1f);
    EXPECT_GT(icons[0]->getScale(), 0.f);
    // The second icon starts later than the first: after a tenth of a second it still has no size,
    // and by 0.7 seconds it has reached its final scale of 0.6.
    EXPECT_FLOAT_EQ(icons[1]->getScale(), 0.f);
    run(0.6f);
    EXPECT_NEAR(icons[1]->getScale(), 0.6f, 0.01f);
    // An empty list of drops is valid input and still gives a dialog.
    auto empty = BombFightOverDlg::create({});
    scene->addChild(empty, 102);
    EXPECT_NE(node(empty->GetUIRoot(), "Text_caption"), nullptr);  // the caption alone
}

TEST_F(SideModeResultsTest, TheGuildBossDamageRollsToItsWholePartBeforeATapIsTaken) {
    // 987.6 is cut to 987, not rounded up to 988. Zero is the case with nothing to roll.
    for (const double harm : {987.6, 0.0}) {
        SCOPED_TRACE(harm);
        auto dlg = GuildBossFightOverDlg::create(true, harm);
        scene->addChild(dlg, 102);
        EXPECT_EQ(dlg->GetHarm(), int(harm));
        runUntil([&] { return dlg->GetBgNode()->isVisible(); }, 8);
        ASSERT_TRUE(dlg->GetBgNode()->isVisible());
        // With no damage the dialog is ready as soon as its background appears, so the checks on
        // the rolling number don't apply.
        if (harm == 0) {
            EXPECT_TRUE(dlg->IsReady());
            continue;
        }
        // A visible background isn't enough here: the dialog takes no tap until the number has
        // finished rolling.
        EXPECT_FALSE(dlg->IsReady());
        ASSERT_NE(dlg->GetNumber(), nullptr);
        runUntilReady(*dlg, 5);
        EXPECT_TRUE(dlg->IsReady());
        EXPECT_EQ(dlg->GetNumber()->getString(), "987");
        dlg->removeFromParent();
    }
}

}  // namespace
}  // namespace resultdlgtest
