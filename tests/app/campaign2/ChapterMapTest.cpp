// The campaign's chapter map over a campaign of its own (six normal chapters, four hard ones and
// one nightmare chapter; the first city of chapter 6 opens after chapter 2, past a locked chapter
// 5): which chapter shows, the refused tabs and rows, the locks and messages of the cities, taps
// dropped while the maps move, and the road from the play hub into a battle.
#include "app/GuideManager.h"
#include "app/campaign/CampaignFixture.h"
#include "app/info/MissionInfoManager.h"
#include "app/layers/MainMenuUI/MissionChooseLayer.h"
#include "app/layers/MainMenuUI/MissionLayer.h"
#include "app/layers/MainMenuUI/ModeEntryKit.h"
#include "app/utils/LanguageManager.h"
#include "app/widgets/TabButton.h"
#include "engine/ui/Button.h"
#include "engine/ui/ListView.h"

#include "support/FixtureTables.h"

namespace {

using campaigntest::Battle;
using campaigntest::PlayerSetup;

/// Normal chapter c holds 1000 + 10 (c - 1) + k, hard chapter c 2000 + ..., nightmare 3000 to
/// 3003; each city needs the one before it.
const std::string& missionTable() {
    static const std::string text = [] {
        std::string rows =
            "id,mode,chapter,name,text,mini_map,vit,sweep,exp,base_level,unlock_mission,award_1,"
            "defense_mission,star_level,type\n"
            "int,int,int,char,char,char,int,int,int,int,int,char,int,char,int\n";
        auto add = [&](int id, int mode, int chapter, int unlock) {
            rows += std::to_string(id) + "," + std::to_string(mode) + "," +
                    std::to_string(chapter) + ",City " + std::to_string(id) +
                    ",Goal,UI/mission/mini_1000,6,1,100,0," + std::to_string(unlock) +
                    ",20001#100," + (id == 1001 ? "4000" : "0") + ",1#10|3#0|4#200,0\n";
        };
        for (int mode = 1; mode <= 3; ++mode) {
            const int chapters = mode == 1 ? 6 : mode == 2 ? 4 : 1;
            for (int c = 1; c <= chapters; ++c) {
                for (int k = 0; k < 4; ++k) {
                    const int id = mode * 1000 + 10 * (c - 1) + k;
                    int unlock = k > 0 ? id - 1 : c == 1 ? 0 : mode * 1000 + 10 * (c - 2) + 3;
                    if (mode == 1 && c == 6 && k == 0) {
                        unlock = 1013;
                    }
                    add(id, mode, c, unlock);
                }
            }
        }
        add(4000, 0, 0, 0);
        return rows;
    }();
    return text;
}

constexpr const char* kChapters =
    "mode,chapter_id,name,unlock\n"
    "int,int,char,int\n"
    "1,1,Chapter 1,0\n1,2,Chapter 2,0\n1,3,Chapter 3,0\n1,4,Chapter 4,0\n1,5,Chapter 5,0\n"
    "1,6,Chapter 6,0\n2,1,Hard 1,6\n2,2,Hard 2,6\n2,3,Hard 3,6\n2,4,Hard 4,6\n3,1,Nightmare 1,9\n";

class ChapterMapTest : public campaigntest::CampaignTest {
protected:
    void SetUp() override {
        static const testsupport::FixtureTable tables[] = {{"Config/mission.csv", missionTable()},
                                                           {"Config/chapter.csv", kChapters}};
        static const bool loaded = [] {
            // The manager reads its tables once; the request layer it reaches for its replies
            // registers the message files once, from the generated folder.
            engine::FileUtils::getInstance().setGeneratedResourcesFolder(
                (testsupport::binaryDir() / "res-gen").string());
            testsupport::InstallFixtureTables(tables);
            MissionInfoManager::GetInstance()->Init();  // before the shipped folder comes first
            return true;
        }();
        (void)loaded;
        CampaignTest::SetUp();
        // The router keeps the last choice for the life of the process; every test starts from
        // the first normal chapter.
        g_MC().SetRecentOpenChapter(1, 1);
        // The hard tabs' guide has been seen, so that it does not lead the taps of the tests.
        g_LD().SetStr("guide", "1,2,3,4,5,101");
        GuideManager::GetInstance()->ClearValue();
    }

    /// Every city of these chapters won with `stars`.
    static std::vector<korvat::MissionProto> chapters(int mode, std::initializer_list<int> which,
                                                      const std::string& stars = "1,2,3") {
        std::vector<korvat::MissionProto> won;
        for (int c : which) {
            for (int k = 0; k < 4; ++k) {
                won.push_back(city(mode * 1000 + 10 * (c - 1) + k, stars));
            }
        }
        return won;
    }
    static std::vector<korvat::MissionProto> join(std::vector<korvat::MissionProto> a,
                                                  const std::vector<korvat::MissionProto>& b) {
        a.insert(a.end(), b.begin(), b.end());
        return a;
    }

    /// Opens the map and runs its entry animation to the end.
    MissionChooseLayer* openMap() {
        auto* map = open<MissionChooseLayer>(td::UIModule::Mission);
        run(2.f);
        return map;
    }
    void tapRow(MissionChooseLayer& map, int index) {
        touchNode(*map.GetList()->getItem(static_cast<std::size_t>(index - 1)));
    }
    engine::ui::Button* cityButton(MissionChooseLayer& map, int i) {
        return nodeOf<engine::ui::Button>(map, "Button_" + std::to_string(i));
    }
    std::size_t guideEvents() const {
        std::size_t n = 0;
        for (const auto& [name, payload] : dialogEvents.raised) {
            n += name == td::GUIDE_FINISHED &&
                 payload == std::to_string(td::toInt(td::UIModule::Mission));
        }
        return n;
    }
};

TEST_F(ChapterMapTest, ANewPlayerSeesTheFirstCityOpenAndWhatTheOthersNeed) {
    joinAs({});
    giveCities({});
    MissionChooseLayer* map = openMap();
    ASSERT_NE(map, nullptr);
    EXPECT_TRUE(map->IsReady());
    EXPECT_EQ(map->GetDifficulty(), 1);
    EXPECT_EQ(map->GetChapter(), 1);
    EXPECT_EQ(textOf(*map, "Label_star"), "x0");
    EXPECT_FALSE(nodeOf(*map, "Image_map1")->getChildByName("Image_mask")->isVisible());
    for (int i = 2; i <= 4; ++i) {
        SCOPED_TRACE(i);
        EXPECT_TRUE(nodeOf(*map, "Image_map" + std::to_string(i))
                        ->getChildByName("Image_mask")
                        ->isVisible());
        EXPECT_EQ(map->GetCityMessage(i),
                  "Pass City " + std::to_string(1000 + i - 2) + " normal to unlock");
    }
    EXPECT_NE(nodeOf(*map, "Tab2")->getChildByName("RedPoint"), nullptr);
    EXPECT_NE(nodeOf(*map, "Tab3")->getChildByName("RedPoint"), nullptr);

    // A locked city: its message, and the guide hears of the tap.
    touchNode(*cityButton(*map, 3));
    EXPECT_EQ(lastToast(), "Pass City 1001 normal to unlock");
    EXPECT_EQ(guideEvents(), 1u);
    EXPECT_TRUE(childrenOf<MissionLayer>().empty());
}

TEST_F(ChapterMapTest, TheChapterShownIsTheRememberedOneOrTheHighestOpen) {
    joinAs({});
    giveCities(chapters(1, {1, 2, 3}));  // chapters 1 to 4 and 6 open, 5 locked
    MissionInfoManager* missions = MissionInfoManager::GetInstance();
    ASSERT_FALSE(missions->IsChapterUnlock(5, 1).first);
    ASSERT_TRUE(missions->IsChapterUnlock(6, 1).first);
    struct Case {
        std::pair<int, int> remembered;
        int diff;
        int shown;
    };
    // Another difficulty remembered: the highest open chapter, scanning past the locked one.
    const Case cases[] = {{std::pair{1, 2}, 1, 2},
                          {std::pair{2, 1}, 1, 6},
                          {std::pair{1, 4}, 2, 1},
                          {std::pair{1, 6}, 1, 6}};
    MissionChooseLayer* map = openMap();
    ASSERT_NE(map, nullptr);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.shown);
        g_MC().SetRecentOpenChapter(c.remembered.first, c.remembered.second);
        EXPECT_EQ(map->GetLastChapter(c.diff), c.shown);
    }
}

TEST_F(ChapterMapTest, AChapterPastTheFifthScrollsTheListToItsEnd) {
    joinAs({});
    giveCities(chapters(1, {1, 2, 3}));
    g_MC().SetRecentOpenChapter(1, 6);
    MissionChooseLayer* map = openMap();
    ASSERT_NE(map, nullptr);
    EXPECT_EQ(map->GetChapter(), 6);
    EXPECT_FLOAT_EQ(map->GetList()->getInnerOffset().y, 0);  // the bottom shows
    EXPECT_EQ(map->GetCityMission(1), 1050);
    // Row 5 is locked: the tap reports why and the chapter stays.
    tapRow(*map, 5);
    EXPECT_EQ(lastToast(), g_LM().getMode("errormsg", td::toInt(td::ErrorCode::MISSION_LOCKED)));
    EXPECT_EQ(map->GetChapter(), 6);
    EXPECT_EQ(g_MC().GetRecentOpenChapter(),
              (std::pair<std::optional<int>, std::optional<int>>{1, 6}));
}

TEST_F(ChapterMapTest, LockedDifficultiesAreRefusedWithTheirReason) {
    struct Case {
        const char* what;
        int camp;
        std::vector<korvat::MissionProto> cities;
        int tab;
        td::ErrorCode code;
    };
    const Case cases[] = {
        {"hard before normal's fourth city", 30, {}, 2, td::ErrorCode::MISSION_LOCKED},
        {"hard with too few normal stars", 30, chapters(1, {1}, "1"), 2, td::ErrorCode::STAR_LOW},
        {"nightmare below base level 20", 19, join(chapters(1, {1}), chapters(2, {1})), 3,
         td::ErrorCode::LEVEL_LOW},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        PlayerSetup setup;
        setup.camp = c.camp;
        joinAs(setup);
        giveCities(c.cities);
        MissionChooseLayer* map = openMap();
        ASSERT_NE(map, nullptr);
        EXPECT_NE(nodeOf(*map, "Tab" + std::to_string(c.tab))->getChildByName(td::kLockedLook),
                  nullptr);
        touchNode(*nodeOf(*map, "Tab" + std::to_string(c.tab)));
        EXPECT_EQ(lastToast(), g_LM().getMode("errormsg", td::toInt(c.code)));
        EXPECT_EQ(map->GetDifficulty(), 1);
        EXPECT_EQ(map->GetTabs()->getCurTableCount(), 1);
        map->close();
    }
}

TEST_F(ChapterMapTest, SwitchingToHardShowsTheHighestOpenHardChapter) {
    joinAs({});
    giveCities(join(chapters(1, {1, 2}), chapters(2, {1})));
    g_MC().SetRecentOpenChapter(1, 3);
    MissionChooseLayer* map = openMap();
    ASSERT_NE(map, nullptr);
    EXPECT_EQ(map->GetChapter(), 3);
    EXPECT_EQ(nodeOf(*map, "Tab2")->getChildByName(td::kLockedLook), nullptr);
    touchNode(*nodeOf(*map, "Tab2"));
    EXPECT_EQ(map->GetDifficulty(), 2);
    EXPECT_EQ(map->GetChapter(), 2);
    EXPECT_EQ(g_MC().GetRecentOpenChapter(),
              (std::pair<std::optional<int>, std::optional<int>>{2, 2}));
    EXPECT_EQ(nodeOf(*map, "Tab2")->getChildByName("RedPoint"), nullptr);
    EXPECT_TRUE(map->IsMapAnimating());
    run(2.5f);
    EXPECT_FALSE(map->IsMapAnimating());
    EXPECT_EQ(map->GetCityMission(1), 2010);

    // Reopened later (after a battle), the map shows hard chapter 2 again.
    map->close();
    map = openMap();
    EXPECT_EQ(map->GetDifficulty(), 2);
    EXPECT_EQ(map->GetChapter(), 2);
}

TEST_F(ChapterMapTest, AnOccupiedCityMarksItselfAndItsChapter) {
    joinAs({});
    giveCities({city(1000), city(1001, "1", 10, 1, td::OccupState::Occupieded)});
    MissionChooseLayer* map = openMap();
    ASSERT_NE(map, nullptr);
    EXPECT_NE(map->GetList()->getItem(0)->getChildByName("counterAttack"), nullptr);
    EXPECT_EQ(map->GetList()->getItem(1)->getChildByName("counterAttack"), nullptr);  // locked
    engine::Node* content = cityButton(*map, 2)->getChildByName("cityContent");
    ASSERT_NE(content, nullptr);
    EXPECT_NE(content->getChildByName("occupation"), nullptr);
    EXPECT_EQ(cityButton(*map, 1)->getChildByName("cityContent")->getChildByName("occupation"),
              nullptr);
    EXPECT_EQ(map->GetStarTotal(), 4);
}

TEST_F(ChapterMapTest, TapsWhileTheMapsMoveAreDroppedAndADoubleTapOpensOneDetail) {
    joinAs({});
    giveCities(chapters(1, {1}));
    MissionChooseLayer* map = openMap();
    ASSERT_NE(map, nullptr);
    tapRow(*map, 2);
    ASSERT_TRUE(map->IsMapAnimating());
    EXPECT_EQ(map->GetChapter(), 2);
    touchNode(*cityButton(*map, 1));
    EXPECT_EQ(guideEvents(), 0u);  // dropped, not queued
    run(2.f);

    touchNode(*cityButton(*map, 1));
    touchNode(*cityButton(*map, 1));
    EXPECT_TRUE(map->IsMissionOpening());
    run(0.5f);
    ASSERT_EQ(childrenOf<MissionLayer>().size(), 1u);
    EXPECT_EQ(childrenOf<MissionLayer>()[0]->GetMissionId(), 1010);
    EXPECT_EQ(g_MC().GetShowingModules(),
              (std::vector<td::UIModule>{td::UIModule::MissionDetail, td::UIModule::Mission}));
    EXPECT_FLOAT_EQ(nodeOf(*map, "Image_map1")->getScale(), 0);

    // The detail closes: the cities come back, the map takes taps again.
    run(2.f);
    childrenOf<MissionLayer>()[0]->close();
    run(1.f);
    EXPECT_FALSE(map->IsMissionOpening());
    for (int i = 1; i <= 4; ++i) {
        EXPECT_FLOAT_EQ(nodeOf(*map, "Image_map" + std::to_string(i))->getScale(), 1);
    }
    EXPECT_EQ(g_MC().GetShowingModules(), std::vector<td::UIModule>{td::UIModule::Mission});
    EXPECT_EQ(scene->getChildByName("Sprite_flyingMap"), nullptr);
}

TEST_F(ChapterMapTest, APlayerGoesFromThePlayHubIntoACampaignBattle) {
    joinAs({});
    giveCities({});
    g_MC().OpenModule(td::UIModule::Playground);
    run(0.5f);
    touchNode(*nodeOf(*childrenOf<BaseDlg>().back(), "Button_mission"));
    run(2.f);
    ASSERT_EQ(childrenOf<MissionChooseLayer>().size(), 1u);
    touchNode(*cityButton(*childrenOf<MissionChooseLayer>()[0], 1));
    run(2.f);
    ASSERT_EQ(childrenOf<MissionLayer>().size(), 1u);
    MissionLayer* detail = childrenOf<MissionLayer>()[0];
    touchNode(*nodeOf(*detail, "Button_start_3"));
    for (MessageBoxDlg* box : childrenOf<MessageBoxDlg>()) {
        box->PressButton(0);  // the power warning, when shown
    }
    run(0.1f);
    EXPECT_EQ(battles, (std::vector<Battle>{{1000, 1000}}));
}

TEST_F(ChapterMapTest, TheHardTabsGuideStartsOnceHardIsOpen) {
    g_LD().SetStr("guide", "1,2,3,4,5");
    GuideManager::GetInstance()->ClearValue();
    joinAs({});
    giveCities(chapters(1, {1}, "1"));  // the fourth city won, too few stars: hard stays shut
    MissionChooseLayer* map = openMap();
    ASSERT_NE(map, nullptr);
    EXPECT_FALSE(GuideManager::GetInstance()->GetCurGuideGroup());
    map->close();
    giveCities(chapters(1, {1}));
    openMap();
    EXPECT_EQ(GuideManager::GetInstance()->GetCurGuideGroup(), 101);
}

}  // namespace
