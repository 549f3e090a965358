// What is tested: the soldier camps' entry selection (the highest owned soldier of the camp,
// the preview of a soldier not owned, a camp with none owned keeping the panel), what the
// growth buttons show for each state of a soldier, the weak-guide arrow's choice, the guide
// reports of tab and soldier taps, and the reactions to the growth dialogs: the bar filling
// over levels, the star-up popup and the showcase after an unlock.
#include "app/layers/CommonEvoDlg.h"
#include "app/layers/MainMenuUI/UnitUnlockDlg.h"
#include "app/utils/EventUtils.h"
#include "engine/nodes/ProgressTimer.h"

#include "SoldierFixture.h"

namespace soldiertest {
namespace {

class CampsTest : public SoldierTest {};

TEST_F(CampsTest, EntrySelectsTheHighestOwnedSoldierOrTheOneAskedFor) {
    // An entry is absent, {camp} or {camp, soldier}. A soldier's id is the camp times 100 plus its
    // place, so {3, 2} asks for 302.
    struct Case {
        const char* name;
        std::optional<std::vector<int>> entry;
        int camp, soldier;
        // This is also true for the empty camp 4, where the soldier is 0: the flag turns false
        // only for a preview. Read it together with the soldier id.
        bool owned;
        const char* level;
        const char* exp;
    };
    const Case cases[] = {
        {"no entry: camp 1", std::nullopt, 1, 103, true, "LV.7", "5/780"},
        {"camp 3", std::vector<int>{3}, 3, 301, true, "LV.2", "0/150"},
        {"camp 3, soldier 2 not owned: its preview", std::vector<int>{3, 2}, 3, 302, false, "LV.1",
         "0/60"},
        {"a camp with none owned leaves the panel unfilled", std::vector<int>{4}, 4, 0, true, "",
         ""},
    };
    // In camp 1, 103 is ahead of 101 both in number and in level. Its 5 experience points are the
    // 5 of "5/780".
    setSoldiers({roleProto(101, 3), roleProto(103, 7, 1, 5), roleProto(301, 2)});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        UnitDlg* camps = openCamps(c.entry);
        ASSERT_NE(camps, nullptr);
        EXPECT_EQ(camps->GetCampIndex(), c.camp);
        EXPECT_EQ(camps->GetSoldierId(), c.soldier);
        EXPECT_EQ(camps->IsSoldierUnlock(), c.owned);
        EXPECT_EQ(textOf(*camps, "Text_level"), c.level);
        EXPECT_EQ(textOf(*camps, "Text_exp"), c.exp);
        // In a preview the upgrade button changes its title and stays enabled, while the star-up
        // button is disabled. One star is filled, as for a new soldier, and the third star image
        // is the last one visible.
        if (!c.owned) {
            EXPECT_EQ(titleOf(find(*camps, "Button_upgrade")), g_LM().getBy("a00256"));
            EXPECT_TRUE(find<engine::ui::Button>(*camps, "Button_upgrade")->isEnabled());
            EXPECT_FALSE(find<engine::ui::Button>(*camps, "Button_evo")->isEnabled());
            EXPECT_EQ(camps->GetFilledStars().size(), 1u);
            EXPECT_TRUE(find(*camps, "Image_star3")->isVisible());  // quality 3
            EXPECT_FALSE(find(*camps, "Image_star4")->isVisible());
        }
        // The old dialog gets time to leave before the next case opens the camps again.
        camps->close();
        run(0.2f);
    }
}

TEST_F(CampsTest, ACampWithoutOwnedSoldiersKeepsTheSelectedSoldier) {
    setSoldiers({roleProto(101, 3)});
    UnitDlg* camps = openCamps();
    ASSERT_EQ(camps->GetSoldierId(), 101);
    // The tab changes the camp but finds nobody to select, so the camp index says 4 while the
    // soldier is still 101 of camp 1. Code that reads both must not assume that they match.
    touchNode(*camps->GetTab(4));
    EXPECT_EQ(camps->GetCampIndex(), 4);
    EXPECT_EQ(camps->GetSoldierId(), 101);
    EXPECT_EQ(textOf(*camps, "Text_level"), "LV.3");
    EXPECT_NE(textOf(*camps, "Text_camp_name"), "");
    // Every button of camp 4 shows the lock.
    for (int i = 1; i <= UnitDlg::kSoldiers; ++i) {
        EXPECT_NE(camps->GetSoldierButton(i)->getChildByName("Node_icon")->getChildByName("lock"),
                  nullptr)
            << i;
    }
    // Tapping a locked soldier does select it, as a preview. Only the tab's own selection skips
    // soldiers that are not owned.
    touchNode(*camps->GetSoldierButton(1));
    EXPECT_EQ(camps->GetSoldierId(), 401);
    EXPECT_FALSE(camps->IsSoldierUnlock());
}

TEST_F(CampsTest, TheGrowthButtonsFollowTheSoldiersState) {
    struct Case {
        const char* name;
        korvat::RoleProto role;
        const char* upTitle;
        bool upEnabled;
        const char* evoTitle;
        bool evoEnabled;
        bool skillShown;
    };
    // The level cap rises by 10 with each star: 10 at star 1, 20 at star 2 and 30 at star 3. So
    // 102 at level 10 with one star can only star up, and 101 at level 30 with three stars can do
    // neither, with both buttons showing the same title.
    const Case cases[] = {
        {"below the cap", roleProto(101, 4), "a00025", true, "a00079", true, false},
        {"at the cap below the highest star", roleProto(102, 10), "a00257", false, "a00079", true,
         false},
        {"at the cap at the highest star", roleProto(101, 30, 3), "a00391", false, "a00391", false,
         false},
        {"a fifth soldier has a skill", roleProto(105, 2), "a00025", true, "a00079", true, true},
        {"a sixth soldier too", roleProto(106, 2), "a00025", true, "a00079", true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        setSoldiers({c.role});
        // The last digit of the id is the place in the camp, so 105 becomes 5. The camp is fixed
        // at 1, so a new case has to use a soldier of camp 1.
        UnitDlg* camps = openCamps(std::vector<int>{1, c.role.role_id() % 10});
        auto* up = find<engine::ui::Button>(*camps, "Button_upgrade");
        auto* evo = find<engine::ui::Button>(*camps, "Button_evo");
        auto* skill = find<engine::ui::Button>(*camps, "Button_skill");
        EXPECT_EQ(titleOf(up), g_LM().getBy(c.upTitle));
        EXPECT_EQ(up->isEnabled(), c.upEnabled);
        EXPECT_EQ(titleOf(evo), g_LM().getBy(c.evoTitle));
        EXPECT_EQ(evo->isEnabled(), c.evoEnabled);
        EXPECT_EQ(skill->isVisible(), c.skillShown);
        // A star-up button that cannot be used is disabled but never hidden, while the skill
        // button is hidden.
        EXPECT_TRUE(evo->isVisible());
        camps->close();
        run(0.2f);
    }
}

TEST_F(CampsTest, TheWeakGuidePointsAtTheFirstSoldierWhosePrerequisiteIsOwned) {
    struct Case {
        const char* name;
        std::vector<korvat::RoleProto> roles;
        int camp;
        std::optional<int> arrow;
    };
    // The arrow goes to the first soldier not owned whose predecessor is owned. With 101 and 102
    // that is place 3. In camp 2 not even the first is owned, so no soldier there qualifies.
    const Case cases[] = {
        {"only the first owned: the second", {roleProto(101, 1)}, 1, 2},
        {"nothing owned in the camp: none", {roleProto(101, 1)}, 2, std::nullopt},
        {"first and second owned: the third", {roleProto(101, 1), roleProto(102, 1)}, 1, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        setSoldiers(c.roles);
        UnitDlg* camps = openCamps(std::vector<int>{c.camp});
        // The count covers all buttons of the camp, so a second arrow on a wrong button would fail
        // here even if the expected one is in place.
        EXPECT_EQ(arrows(*camps), c.arrow ? 1u : 0u);
        if (c.arrow) {
            EXPECT_TRUE(hasArrow(*camps, *c.arrow));
        }
        camps->close();
        run(0.2f);
    }
    // Each run adds an arrow: the 5 s timer's runs too.
    UnitDlg* camps = openCamps();
    // openCamps has already run 1.5 s, so about 6.6 s have passed after this: enough for one run
    // of the 5 s timer, too few for a second. The arrow of the opening stays, which makes two, and
    // both come from the last case's records.
    run(5.1f);
    EXPECT_EQ(arrows(*camps), 2u);
    EXPECT_TRUE(hasArrow(*camps, 3));
}

TEST_F(CampsTest, BeforeTheTutorialsEndNoRedPointsAndNoWeakGuideTimer) {
    // The flag has to be off before the camps open, because the fixture starts with the tutorial
    // over.
    testsupport::SetForcedTutorialOver(false);
    setSoldiers({roleProto(101, 1)});
    // Five items of 60 experience are enough to level 101, so only the tutorial can be keeping the
    // red point away.
    setItems({{kSoldierExpItem, 5}});
    UnitDlg* camps = openCamps();
    EXPECT_EQ(find(*camps, "Button_upgrade")->getChildByName("RedPoint"), nullptr);
    EXPECT_EQ(arrows(*camps), 1u);  // the camp selection still runs it
    EXPECT_EQ(camps->GetCanUnlockEffectCount(), 0u);
    // Longer than the timer's 5 s, so an unchanged count shows that no timer is running.
    run(5.1f);
    EXPECT_EQ(arrows(*camps), 1u);
    camps->close();
    run(0.2f);
    // Same soldier and same items, with only the flag changed. The red point now appears, which
    // shows that the flag was what held it back.
    testsupport::SetForcedTutorialOver(true);
    camps = openCamps();
    EXPECT_NE(find(*camps, "Button_upgrade")->getChildByName("RedPoint"), nullptr);
}

TEST_F(CampsTest, TapsReportToTheGuideWhenTheyChangeThePanel) {
    setSoldiers({roleProto(101, 1), roleProto(201, 1)});
    UnitDlg* camps = openCamps();
    // Counts the camp's reports since the event record was last cleared, so each check depends on
    // where the clearing stands.
    const auto reports = [this] { return guideReports(td::UIModule::Camp); };
    // Drops the reports raised while the camps were opening.
    dialogEvents.raised.clear();
    touchNode(*camps->GetTab(2));  // selects soldier 201: the selection, then the tab
    EXPECT_EQ(camps->GetSoldierId(), 201);
    EXPECT_EQ(reports(), 2u);
    dialogEvents.raised.clear();
    // Tapping the owned soldier already on the panel changes nothing, so nothing is reported. A
    // guide step waiting for a report would not move on from this tap.
    touchNode(*camps->GetSoldierButton(1));  // the selected owned soldier again
    EXPECT_EQ(reports(), 0u);
    touchNode(*camps->GetSoldierButton(2));  // one not owned
    EXPECT_EQ(reports(), 1u);
    // The record is not cleared between these two taps, so 2 means one report for each. A preview
    // has no early exit for the same soldier.
    touchNode(*camps->GetSoldierButton(2));  // and again: it refreshes and reports again
    EXPECT_EQ(reports(), 2u);
}

TEST_F(CampsTest, ALevelUpFillsTheBarOncePerLevelGained) {
    setSoldiers({roleProto(101, 1)});  // quality 3: needs 60, 150, 240
    // 8 items give 480. Levels 1 to 3 use up 60 + 150 + 240 = 450, which leaves 30 at level 4,
    // where 330 are needed.
    setItems({{kSoldierExpItem, 8}});  // 480: three levels and 30 over
    UnitDlg* camps = openCamps();
    touchNode(*find(*camps, "Button_upgrade"));
    UpgradeDlg* upgrade = upgradeDlg();
    ASSERT_NE(upgrade, nullptr);
    run(0.2f);
    // Direction 1 works like holding the plus button. One second is enough to reach all 8 owned
    // items, and direction 0 lets go so that the quantity stays put.
    upgrade->GetStepper().SetDirection(1);
    run(1.f);
    upgrade->GetStepper().SetDirection(0);
    ASSERT_EQ(upgrade->GetQuantity(), 8);
    EXPECT_EQ(textOf(*upgrade, "Text_after_lvl"), "4");
    touchNode(*find(*upgrade, "Button_confirm"));
    run(0.2f);
    ASSERT_EQ(posted(RequestID::UpSoldiers).size(), 1u);
    const auto sent = posted(RequestID::UpSoldiers)[0].as<korvat::UpSoldiersRequest>();
    EXPECT_EQ(sent.role_id(), 101);
    EXPECT_EQ(sent.item_id(), kSoldierExpItem);
    EXPECT_EQ(sent.item_num(), 8);
    answerState(RequestID::UpSoldiers, td::ResponseState::Success);
    // The record jumps to the final level as soon as the reply arrives. The panel follows more
    // slowly, so its text must not be taken for the model's level.
    EXPECT_EQ(model->GetSoldierData(101)->level, 4);
    EXPECT_EQ(model->GetSoldierData(101)->exp, 30);
    // Starts with the level still on the panel, which has to be LV.1 although the record already
    // says 4.
    std::vector<std::string> levels{textOf(*camps, "Text_level")};
    // Goes frame by frame and notes each change of the text, so a skipped level would show. The
    // limit of 300 frames, 5 s, ends the loop if the filling never does.
    for (int frame = 0; frame < 300 && camps->IsUpgrading(); ++frame) {
        run(1.f / 60);
        if (textOf(*camps, "Text_level") != levels.back()) {
            levels.push_back(textOf(*camps, "Text_level"));
        }
    }
    EXPECT_FALSE(camps->IsUpgrading());
    EXPECT_EQ(levels, (std::vector<std::string>{"LV.1", "LV.2", "LV.3", "LV.4"}));
    // Gives the bar time to settle on the remainder: 30 of 330 is about 9.1 percent.
    run(1.5f);
    EXPECT_NEAR(camps->GetExpBar()->getPercentage(), 30.f / 330 * 100, 0.5f);
    EXPECT_EQ(textOf(*camps, "Text_exp"), "30/330");
}

TEST_F(CampsTest, AStarUpShowsThePopupAndTheUnlockTheShowcase) {
    setSoldiers({roleProto(101, 10, 2), roleProto(301, 5)});
    UnitDlg* camps = openCamps();
    // The event is raised by hand, so the camps' reaction is tested without the star-up dialog or
    // a request.
    td::dispatchEvent(td::SOLDIER_UPGRADE, 2);
    ASSERT_EQ(childrenOf<CommonEvoDlg>().size(), 1u);
    // The popup goes away by itself within this time, with no tap. The panel then shows the two
    // stars of the record.
    run(6.f);
    EXPECT_TRUE(childrenOf<CommonEvoDlg>().empty());
    EXPECT_EQ(camps->GetFilledStars().size(), 2u);

    // The unlock: the showcase comes 0.55 s after the event, on the new soldier's camp.
    touchNode(*camps->GetTab(3));
    // The records with 302 come before the event, as they would after a confirmed unlock, so the
    // camps find the soldier owned when they react.
    setSoldiers({roleProto(101, 10, 2), roleProto(301, 5), roleProto(302, 1)});
    td::dispatchEvent(td::SOLDIER_UNLOCK, 302);
    // The two waits stand on either side of the 0.55 s delay: nothing at 0.5 s, the showcase at
    // 0.6 s.
    run(0.5f);
    EXPECT_TRUE(childrenOf<UnitUnlockedDlg>().empty());
    run(0.1f);
    ASSERT_EQ(childrenOf<UnitUnlockedDlg>().size(), 1u);
    // The event's payload moves the selection from 301 to 302, and the lock on its button is gone
    // without reopening the camps.
    EXPECT_EQ(camps->GetSoldierId(), 302);
    EXPECT_TRUE(camps->IsSoldierUnlock());
    EXPECT_EQ(camps->GetSoldierButton(2)->getChildByName("Node_icon")->getChildByName("lock"),
              nullptr);
}

}  // namespace
}  // namespace soldiertest
