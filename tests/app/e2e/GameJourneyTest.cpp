// The whole game by touches, headless, against the local game server in this process: a new
// account registers at the login scene, follows the forced tutorial, plays the campaign in the
// order the chapter map opens it and tries every side mode from its entry. Under a fault
// schedule the road still reaches its end as a player goes on (the resend offer, the login after
// a lost session) and the server stores what the clean road stores, but for the posts it did
// twice because the resend followed a reply given too late. A stopped road leaves its picture in
// build/.../game-journey/.
#include "GameJourney.h"

#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

namespace {

runner::GameJourneyOptions journey(const std::string& until, const std::string& faults = "") {
    runner::GameJourneyOptions options;
    options.until = until;
    options.faults = faults;
    const std::filesystem::path folder = testsupport::binaryDir() / "game-journey";
    std::filesystem::create_directories(folder);
    options.stopFolder = folder.string();
    return options;
}

const runner::MissionOutcome* outcomeOf(const runner::GameJourneyResult& result, int mission) {
    for (const runner::MissionOutcome& outcome : result.missions) {
        if (outcome.missionId == mission) {
            return &outcome;
        }
    }
    return nullptr;
}

std::vector<int> missionsOf(int difficulty, int chapterFrom, int chapterTo) {
    std::vector<int> ids;
    for (int chapter = chapterFrom; chapter <= chapterTo; ++chapter) {
        for (int city = 0; city < 4; ++city) {
            ids.push_back(difficulty * 1000 + (chapter - 1) * 4 + city);
        }
    }
    return ids;
}

void expectWon(const runner::GameJourneyResult& result, const std::vector<int>& missions) {
    for (int mission : missions) {
        const runner::MissionOutcome* outcome = outcomeOf(result, mission);
        ASSERT_NE(outcome, nullptr) << mission;
        EXPECT_EQ(outcome->result, "win") << mission << ": " << outcome->note;
        EXPECT_GE(outcome->stars, 1) << mission;
    }
}

#if !defined(TD_SANITIZE_BUILD)

TEST(GameJourneyTest, ANewAccountWalksTheWholeGameByTouches) {
    const runner::GameJourneyResult result = runner::RunGameJourney(journey(""));
    ASSERT_TRUE(result.ok) << result.Summary();
    // Both chapters in every difficulty: the third opens at base level 20, which the normal
    // and hard missions' experience reaches.
    expectWon(result, missionsOf(1, 1, 2));
    expectWon(result, missionsOf(2, 1, 2));
    expectWon(result, missionsOf(3, 1, 2));
    // Every side mode was played from its entry: the endless to its end, which is a loss, the
    // others won (the robbing after its defence line-up, the duel with a friend found and
    // added through the friends dialog).
    std::vector<std::string> modes;
    for (const runner::ModeOutcome& mode : result.modes) {
        modes.push_back(mode.mode);
        EXPECT_EQ(mode.result, mode.mode == "endless" ? "lose" : "win")
            << mode.mode << ": " << mode.note;
    }
    EXPECT_EQ(modes, (std::vector<std::string>{"endless", "bomb", "collect", "trial", "arena",
                                               "rob", "duel"}));
    for (const char* screen : {"RegisterDlg", "MissionChooseLayer", "MissionLayer",
                               "FightWinLayer", "DungeonLayer", "FriendDlg", "FriendSearchDlg",
                               "RobSettingDlg", "RobDetailDlg", "ArenaDlg", "TrialDlg"}) {
        EXPECT_GT(result.screens.count(screen), 0u) << screen;
    }
    // One extra attempt bought on the way, and the line-up set before the robbing.
    for (const char* step : {"an extra attempt bought", "the robbing's defence line-up set"}) {
        EXPECT_TRUE(std::any_of(result.growth.begin(), result.growth.end(),
                                [step](const std::string& line) { return line.starts_with(step); }))
            << step;
    }
    EXPECT_TRUE(result.unanswered.empty()) << result.Summary();
    EXPECT_TRUE(result.faults.empty());
    EXPECT_EQ(result.relogins, 0);
    ASSERT_FALSE(result.storedState.empty());
    EXPECT_NE(result.storedState[1].find("3007 ["), std::string::npos) << result.Summary();
}

// A mission lost (its first fight sat out) is fought again after the army has grown through the
// menus from what the account has earned.
TEST(GameJourneyTest, ALostMissionIsFoughtAgainAfterTheArmyGrows) {
    runner::GameJourneyOptions options = journey("chapter1-normal");
    options.sitOut = {1003};
    const runner::GameJourneyResult result = runner::RunGameJourney(options);
    ASSERT_TRUE(result.ok) << result.Summary();
    const runner::MissionOutcome* lost = outcomeOf(result, 1003);
    ASSERT_NE(lost, nullptr);
    EXPECT_EQ(lost->result, "win") << lost->note;
    EXPECT_EQ(lost->attempts, 2);
    EXPECT_TRUE(std::any_of(result.growth.begin(), result.growth.end(), [](const std::string& line) {
        return line.starts_with("soldier ") && line.find(" fed ") != std::string::npos;
    })) << result.Summary();
    expectWon(result, missionsOf(1, 1, 1));
}

TEST(GameJourneyTest, TheFirstChapterUnderEachFaultKindEndsAsTheCleanRoad) {
    const runner::GameJourneyResult clean = runner::RunGameJourney(journey("chapter1"));
    ASSERT_TRUE(clean.ok) << clean.Summary();
    // Each kind on its own; a lost session needs room for the login that follows it, and the
    // delays stand below and past the post time-out (2 s).
    const char* const schedules[] = {"http:500@7",    "malformed@7",  "lost@23",
                                     "error:10032@7", "delay:0.5@7",  "delay:3@7"};
    for (const char* schedule : schedules) {
        SCOPED_TRACE(schedule);
        const runner::GameJourneyResult faulted =
            runner::RunGameJourney(journey("chapter1", schedule));
        ASSERT_TRUE(faulted.ok) << faulted.Summary();
        EXPECT_FALSE(faulted.faults.empty());
        if (std::string(schedule).starts_with("lost")) {
            EXPECT_GT(faulted.relogins, 0);
        }
        for (const runner::MissionOutcome& outcome : clean.missions) {
            const runner::MissionOutcome* same = outcomeOf(faulted, outcome.missionId);
            ASSERT_NE(same, nullptr) << outcome.missionId;
            EXPECT_EQ(same->result, outcome.result) << outcome.missionId;
        }
        // Only a post done twice (a resend after a reply past the time-out) may leave the
        // stored account other than the clean road leaves it.
        if (faulted.doneTwice.empty()) {
            EXPECT_EQ(faulted.storedState, clean.storedState) << faulted.Summary();
        } else {
            EXPECT_TRUE(std::string(schedule).starts_with("delay:3")) << faulted.Summary();
        }
    }
}

// The whole game under every fault kind in turn: both chapters in every difficulty are won and
// every side mode is fought to its result but the endless, whose hundred wave posts a lost
// session breaks into each time (it may end without a result once its attempts are spent).
TEST(GameJourneyTest, TheWholeGameUnderEveryFaultKindInTurnReachesItsEnd) {
    const runner::GameJourneyResult result = runner::RunGameJourney(
        journey("", "http:500,malformed,lost,error:10032,delay:0.5,delay:3@7"));
    ASSERT_TRUE(result.ok) << result.Summary();
    expectWon(result, missionsOf(1, 1, 2));
    expectWon(result, missionsOf(2, 1, 2));
    expectWon(result, missionsOf(3, 1, 2));
    for (const runner::ModeOutcome& mode : result.modes) {
        if (mode.mode != "endless") {
            EXPECT_EQ(mode.result, "win") << mode.mode << ": " << mode.note;
        }
    }
    EXPECT_EQ(result.modes.size(), 7u);
    EXPECT_GT(result.relogins, 0);
    EXPECT_TRUE(result.unanswered.empty()) << result.Summary();
}

#else

// The sanitizers' build walks the shorter road: the tutorial and the first chapter's normal
// difficulty, clean.
TEST(GameJourneyTest, ANewAccountWalksTheFirstChapterByTouches) {
    const runner::GameJourneyResult result = runner::RunGameJourney(journey("chapter1-normal"));
    ASSERT_TRUE(result.ok) << result.Summary();
    expectWon(result, missionsOf(1, 1, 1));
    EXPECT_TRUE(result.unanswered.empty()) << result.Summary();
}

#endif

}  // namespace
