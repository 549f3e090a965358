// What is tested: the guide manager on a small guide table of its own: which group a start
// request starts (priorities, groups that are over, groups without an entry), every kind of
// completion condition on the player's state, the saved groups under "guide" (with junk in it),
// the order of the guide's trigger events, a continue that nothing waits for, stale reports of
// a presentation whose group was replaced, the level-up mark across scene switches and a logout,
// the single-step trigger action and the battle's weak-hint and deploy-button answers.
// Setup: the guide fixture; presentations are real (speech layers and fixture screens).
// Expected: as the guide's rules say, case by case.
#include "app/GameDataManager.h"
#include "app/data/CityData.h"
#include "app/layers/GuideLayer.h"
#include "app/layers/GuideSpeakLayer.h"
#include "app/layers/GuideWeakLayer.h"

#include "GuideFixture.h"
#include "pb/ArenaProto.pb.h"
#include "pb/HeroProto.pb.h"
#include "pb/SkillProto.pb.h"
#include "pb/UserProto.pb.h"
#include "pb/WeaponProto.pb.h"

#include <functional>

namespace guidetest {
namespace {

// 10 ends by its save; 11 and 12 never end; 13 ends with city 1000; 20 is a weak hint; 30 has
// a speech that pauses, then a pointer; 40 is a pointer on a screen and a speech.
const char* const kTable = R"([
  {"id": 10, "conditions": [{"type": 12}], "steps": [
    {"type": 1, "content": "wo00023", "icon": "UI/touxiang/dialog/5.png", "save": true}]},
  {"id": 11, "steps": [{"type": 2, "uiId": 9, "nodeName": "Button_a"}]},
  {"id": 12, "steps": [{"type": 2, "uiId": 9, "nodeName": "Button_b"}]},
  {"id": 13, "conditions": [{"type": 1, "cityId": 1000}], "steps": [
    {"type": 2, "uiId": 9, "nodeName": "Button_a"}]},
  {"id": 20, "steps": [{"type": 4, "style": 1, "uiId": 9, "nodeName": "Button_a"}]},
  {"id": 30, "steps": [
    {"type": 1, "content": "wo00050", "icon": "UI/touxiang/dialog/5.png", "pause": true},
    {"type": 2, "uiId": 9, "nodeName": "Button_a", "needCallback": false}]},
  {"id": 40, "steps": [
    {"type": 2, "uiId": 9, "nodeName": "Button_a"},
    {"type": 1, "content": "wo00051", "icon": "UI/touxiang/dialog/5.png"}]}
])";

constexpr td::UIModule kPack = td::UIModule::Pack;  // module 9

using GuideManagerTest = GuideTest;

TEST_F(GuideManagerTest, AStartRequestTakesTheFirstGroupNotOverWhenItsPriorityIsHigher) {
    struct Case {
        const char* what;
        std::optional<int> running;  ///< started first at `runningPriority`
        int runningPriority;
        std::vector<int> asked;
        int priority;
        std::optional<int> expected;  ///< the group running afterwards
    };
    const Case cases[] = {
        {"nothing runs", {}, 0, {11}, 2, 11},
        {"an over group is skipped", {}, 0, {10, 11}, 2, 11},
        {"the first not over is the only one tried", {}, 0, {13, 11}, 2, 13},
        {"an ordinary group keeps its place", 11, 2, {12}, 2, 11},
        {"a weak group gives way", 20, 1, {12}, 2, 12},
        {"a weak request never interrupts", 11, 2, {20}, 1, 11},
        {"a weak request into the empty guide", {}, 0, {20}, 1, 20},
        {"no entry ends the search", {}, 0, {114, 11}, 2, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        useTable(kTable);
        g_LD().SetStr("guide", "10");
        guide()->ClearValue();
        if (c.running) {
            GuideManager::H_StartGuideGroup(*c.running, c.runningPriority);
        }
        GuideManager::H_StartGuideGroup(c.asked, c.priority);
        EXPECT_EQ(guide()->IsGuiding(), c.expected.has_value());
        if (c.expected) {
            EXPECT_EQ(guide()->GetCurGuideGroup(), c.expected);
            EXPECT_EQ(guide()->GetCurGuidePriority(),
                      *c.expected == c.running ? c.runningPriority : c.priority);
            EXPECT_EQ(guide()->GetCurGuideIdx(), 1);
        }
    }
}

TEST_F(GuideManagerTest, EachConditionKindReadsThePlayersState) {
    join(1000000, korvat::UserDetail());  // the achievement lists: every one still open
    struct Case {
        const char* condition;
        std::function<void()> change;  ///< makes the condition hold (empty: holds at once)
        bool before = false;           ///< whether it holds before the change
    };
    const std::vector<Case> cases = {
        {R"({"type": 1, "cityId": 1000})",
         [&] {
             CityData won;
             won.missionId = 1000;
             model->UpdateCityData(won);
         }},
        {R"({"type": 2, "cityId": 2000})",
         [&] {
             CityData won;
             won.missionId = 2000;
             model->UpdateCityData(won);
         }},
        {R"({"type": 3, "level": 4})", [&] { model->SetBaseCampLevel(4); }},
        {R"({"type": 4, "taskId": 100, "state": 1})",
         [&] { testsupport::SetForcedTutorialOver(true); }},
        {R"({"type": 5})",
         [&] {
             korvat::SkillProto skill;
             skill.set_id(31);
             skill.set_skill_id(2050);
             skill.set_star(1);
             model->UpdateHeroSkillData(skill);
         }},
        {R"({"type": 6})",
         [&] {
             korvat::HeroProto hero;
             hero.set_id(7);
             hero.set_hid(1000);
             hero.add_activeskill(31);
             hero.add_activeskill(0);
             model->UpdateHeroData(hero);
         }},
        {R"({"type": 7})", [&] { testsupport::SetForcedTutorialOver(true); }},
        {R"({"type": 8})",
         [&] {
             korvat::ArenaProto arena;
             arena.set_soldier_item("101:3:3");
             model->SetSelfPVPData(&arena);
         }},
        {R"({"type": 9, "level": 6})",
         [&] {
             korvat::HeroProto hero;
             hero.set_id(8);
             hero.set_hid(1100);
             hero.set_level(6);
             model->UpdateHeroData(hero);
         }},
        {R"({"type": 10})",
         [&] {
             korvat::HeroProto hero;
             hero.set_id(9);
             hero.set_hid(1100);
             hero.set_defsite(12);
             model->UpdateHeroData(hero);
         }},
        {R"({"type": 11, "soldierId": 302, "level": 2})",
         [&] {
             SoldierData soldier;
             soldier.role_id = 302;
             soldier.level = 2;
             model->UpdateSoldierData(soldier);
         }},
        {R"({"type": 12})", [&] { guide()->SaveGuideGroup(50); }},
        {R"({"type": 13, "level": 3})",
         [&] {
             korvat::WeaponProto weapon;
             weapon.set_id(11);
             weapon.set_weaponid(1001);
             weapon.set_level(3);
             weapon.set_star(1);
             model->UpdateWeaponProto(weapon);
         }},
        {R"({"type": 14, "achieveId": 200})", [&] { model->FinishAchieve(200); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.condition);
        GameControl::ClearValueForType(td::GameControlType::Login);
        join(1000000, korvat::UserDetail());
        testsupport::SetForcedTutorialOver(false);
        g_LD().SetStr("guide", "");
        useTable(std::string(R"([{"id": 5, "conditions": [{"type": 4, "taskId": 100, "state": 2}],
                                   "steps": [{"type": 1}]},
                                  {"id": 50, "conditions": [)") +
                 c.condition + R"(], "steps": [{"type": 1}]}])");
        EXPECT_EQ(guide()->IsGuideGroupOver(50), c.before);
        c.change();
        EXPECT_TRUE(guide()->IsGuideGroupOver(50));
    }
}

TEST_F(GuideManagerTest, TheMainLineConditionAndTheForcedTutorialsEnd) {
    struct Case {
        const char* what;
        std::vector<std::pair<int, td::TaskState>> mainLine;
        bool over;
    };
    using S = td::TaskState;
    const Case cases[] = {
        {"no main-line task", {}, true},
        {"task 100 open", {{100, S::Incomplete}}, false},
        {"task 100 complete, not claimed", {{100, S::Complete}}, false},
        {"task 100 claimed", {{100, S::Received}}, true},
        {"a later task", {{101, S::Incomplete}}, true},
        {"an earlier task", {{99, S::Received}}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto& tasks = model->GetTaskData()[td::toInt(td::TaskType::MainLine)];
        tasks.clear();
        for (auto [tid, state] : c.mainLine) {
            TaskData& task = tasks.emplace_back();
            task.tid = tid;
            task.state = state;
        }
        EXPECT_EQ(guide()->IsForceGuideOver(), c.over);
        // Saving group 5 on the device does not end the forced tutorial.
        guide()->SaveGuideGroup(5);
        EXPECT_EQ(guide()->IsForceGuideOver(), c.over);
        g_LD().SetStr("guide", "");
        guide()->ClearValue();
    }
}

TEST_F(GuideManagerTest, SavedGroupsAreDistinctInOrderAndJunkIsSkipped) {
    g_LD().SetStr("guide", "101,102");
    guide()->ClearValue();
    EXPECT_EQ(guide()->GetSavedGroup(), (std::vector<int>{101, 102}));
    guide()->SaveGuideGroup(101);
    EXPECT_EQ(g_LD().GetStr("guide"), "101,102");
    guide()->SaveGuideGroup(115);
    EXPECT_EQ(g_LD().GetStr("guide"), "101,102,115");

    useTable(R"([{"id": 7, "conditions": [{"type": 12}], "steps": [{"type": 1}]},
                 {"id": 8, "conditions": [{"type": 12}], "steps": [{"type": 1}]}])");
    g_LD().SetStr("guide", "x,7,,1e99,3.5, 8 ,-2");
    guide()->ClearValue();
    EXPECT_EQ(guide()->GetSavedGroup(), (std::vector<int>{7, 8, -2}));
    EXPECT_TRUE(guide()->IsGuideGroupOver(7));
    EXPECT_TRUE(guide()->IsGuideGroupOver(8));
    guide()->SaveGuideGroup(9);
    EXPECT_EQ(g_LD().GetStr("guide"), "7,8,-2,9");

    // The mark stays on the device through a logout: another account skips those groups too.
    GameControl::Logout();
    GameControl::ClearValueForType(td::GameControlType::Login);
    EXPECT_TRUE(guide()->IsGuideGroupOver(7));
}

TEST_F(GuideManagerTest, TheTriggerEventsComeInTheOrderOfTheSteps) {
    useTable(kTable);
    openScreen(kPack, {"Button_a"});
    GuideManager::H_StartGuideGroup(40);
    // The screen is open: the broadcast of step 1 shows its pointer before the start returns.
    GuideLayer* pointer = shown<GuideLayer>();
    ASSERT_NE(pointer, nullptr);
    EXPECT_EQ(guideEvents, (std::vector<std::string>{"step 40.1", "begin 40"}));
    td::dispatchEvent(td::GUIDE_FINISHED, td::toInt(kPack));
    EXPECT_EQ(guideEvents,
              (std::vector<std::string>{"step 40.1", "begin 40", "done 40.1", "step 40.2"}));
    // The speech of the last step: its end stops the group before GuideEnd.
    GuideSpeakLayer* speech = shown<GuideSpeakLayer>();
    ASSERT_NE(speech, nullptr);
    touch({568, 320});
    touch({568, 320});
    run(0.2f);
    EXPECT_EQ(guideEvents, (std::vector<std::string>{"step 40.1", "begin 40", "done 40.1",
                                                     "step 40.2", "done 40.2", "end 40"}));
    EXPECT_FALSE(guide()->IsGuiding());
    EXPECT_EQ(dialogEvents.count(td::FORCE_GUIDE_OVER), 0u);
}

TEST_F(GuideManagerTest, OnlyTheEndOfGroupFiveAnnouncesTheEndOfTheForcedTutorial) {
    testsupport::SetForcedTutorialOver(false);
    useTable(R"([{"id": 5, "conditions": [{"type": 4, "taskId": 100, "state": 2}], "steps": [
        {"type": 2, "uiId": 9, "nodeName": "Button_a"}]}])");
    openScreen(kPack, {"Button_a"});
    GuideManager::H_StartGuideGroup(5);
    td::dispatchEvent(td::GUIDE_FINISHED, td::toInt(kPack));
    EXPECT_EQ(guideEvents.back(), "end 5");
    EXPECT_EQ(dialogEvents.count(td::FORCE_GUIDE_OVER), 1u);
    // Over by its condition, it never starts, and nothing is announced.
    testsupport::SetForcedTutorialOver(true);
    GuideManager::H_StartGuideGroup(5);
    EXPECT_FALSE(guide()->IsGuiding());
    EXPECT_EQ(dialogEvents.count(td::FORCE_GUIDE_OVER), 1u);
}

TEST_F(GuideManagerTest, AContinueNothingWaitsForIsLost) {
    useTable(kTable);
    td::dispatchEvent(td::GUIDE_CONTINUE);  // before any group
    GuideManager::H_StartGuideGroup(30);
    td::dispatchEvent(td::GUIDE_CONTINUE);  // the speech is still up: nothing waits yet
    touch({568, 320});
    touch({568, 320});
    run(0.2f);
    // Step 1 paused the group: the report of step 2's screen waits for its own continue.
    EXPECT_TRUE(guide()->IsWaitingForContinue());
    FixtureScreen* screen = openScreen(kPack, {"Button_a"});
    EXPECT_EQ(shown<GuideLayer>(), nullptr) << "a waiting group takes no offers";
    guide()->UpdateGuide();
    EXPECT_EQ(guide()->GetCurGuideIdx(), 2) << "a report while waiting skips nothing";
    td::dispatchEvent(td::GUIDE_CONTINUE);
    EXPECT_FALSE(guide()->IsWaitingForContinue());
    ASSERT_NE(shown<GuideLayer>(), nullptr);
    touchNode(*screen->button("Button_a"));
    EXPECT_FALSE(guide()->IsGuiding());
    EXPECT_EQ(screen->taps, std::vector<std::string>{"Button_a"});
}

TEST_F(GuideManagerTest, APresentationOfAReplacedGroupReportsNothingToItsSuccessor) {
    useTable(kTable);
    openScreen(kPack, {"Button_a"});
    GuideManager::H_StartGuideGroup(20, GuideManager::kWeakPriority);
    GuideWeakLayer* hint = shown<GuideWeakLayer>();
    ASSERT_NE(hint, nullptr);
    const GuideManager::StepTicket stale = guide()->GetStepTicket();
    GuideManager::H_StartGuideGroup(11);  // replaces the weak group; its pointer is shown
    ASSERT_EQ(guide()->GetCurGuideGroup(), 11);
    hint->Close();
    guide()->UpdateGuide(stale);
    EXPECT_EQ(guide()->GetCurGuideGroup(), 11);
    EXPECT_EQ(guide()->GetCurGuideIdx(), 1);
    EXPECT_TRUE(guide()->IsGuiding());
    // A reset drops the running group; a report from before it changes nothing either.
    const GuideManager::StepTicket beforeReset = guide()->GetStepTicket();
    GameControl::ClearValueForType(td::GameControlType::EnterMap);
    GuideManager::H_StartGuideGroup(12);
    guide()->UpdateGuide(beforeReset);
    EXPECT_EQ(guide()->GetCurGuideGroup(), 12);
    EXPECT_EQ(guide()->GetCurGuideIdx(), 1);
}

TEST_F(GuideManagerTest, OffersMatchTheStepsModuleAndShowItOnce) {
    useTable(kTable);
    GuideManager::H_StartGuideGroup(11);
    EXPECT_EQ(shown<GuideLayer>(), nullptr) << "no screen of module 9 is open";
    FixtureScreen* other = openScreen(td::UIModule::Hero, {"Button_a"});
    EXPECT_EQ(shown<GuideLayer>(), nullptr) << "another module";
    FixtureScreen* missing = openScreen(kPack, {"Button_z"});
    EXPECT_EQ(shown<GuideLayer>(), nullptr) << "the node is missing: the step waits";
    missing->removeFromParent();
    other->removeFromParent();
    openScreen(kPack, {"Button_a"});
    EXPECT_NE(shown<GuideLayer>(), nullptr);
    td::dispatchEvent(td::CHECK_GUIDE);  // a second offer of the same step
    EXPECT_EQ(childrenOf<GuideLayer>().size(), 1u);
}

TEST_F(GuideManagerTest, TheLevelUpMarkOutlivesSceneSwitchesAndBattlesButNotALogout) {
    guide()->SetGuideLevelUp(5);
    GameControl::ClearValueForType(td::GameControlType::EnterMap);    // a battle map set up
    GameControl::ClearValueForType(td::GameControlType::SwichScene);  // back to the home scene
    EXPECT_EQ(guide()->GetGuideLevelUp(), 5);
    EXPECT_EQ(config::base_upgrade_tip(5), 105);
    EXPECT_EQ(config::base_upgrade_tip(6), std::nullopt);
    guide()->SetGuideLevelUp(std::nullopt);
    EXPECT_EQ(guide()->GetGuideLevelUp(), std::nullopt);
    guide()->SetGuideLevelUp(7);
    GameControl::Logout();
    GameControl::ClearValueForType(td::GameControlType::Login);
    EXPECT_EQ(guide()->GetGuideLevelUp(), std::nullopt);
}

TEST_F(GuideManagerTest, StartUIShowsTheCurrentStepAgainAndNothingWithoutAGroup) {
    useTable(kTable);
    guide()->StartUI(3);
    EXPECT_FALSE(guide()->IsGuiding());
    GuideManager::H_StartGuideGroup(11);
    FixtureScreen* screen = openScreen(kPack, {"Button_a"});
    GuideLayer* first = shown<GuideLayer>();
    ASSERT_NE(first, nullptr);
    first->removeFromParent();  // the layer went with a scene switch, say
    TriggerLinks::Get().startUI(3);
    EXPECT_NE(shown<GuideLayer>(), nullptr);
    touchNode(*screen->button("Button_a"));
    EXPECT_FALSE(guide()->IsGuiding());
}

TEST_F(GuideManagerTest, DeployButtonStepsAndTheBattlesWeakHints) {
    useTable(R"([
      {"id": 1, "steps": [{"type": 2, "uiId": 31, "nodeName": "SoldierBtn_3", "childId": [1]}]},
      {"id": 2, "steps": [{"type": 2, "uiId": 31, "nodeName": "Button_skill1"}]},
      {"id": 3, "steps": [{"type": 2, "style": 3, "uiId": 31, "nodeName": ["SoldierBtn_1"]}]}
    ])");
    EXPECT_FALSE(guide()->IsGuidingSoldier());
    const std::pair<int, bool> cases[] = {{1, true}, {2, false}, {3, false}};
    for (auto [group, soldier] : cases) {
        GameControl::ClearValueForType(td::GameControlType::EnterMap);
        GuideManager::H_StartGuideGroup(group);
        EXPECT_EQ(guide()->IsGuidingSoldier(), soldier) << group;
    }

    ASSERT_TRUE(GameDataManager::GetInstance()->SetGameMap(1000));
    EXPECT_TRUE(guide()->ShouldWeakGuide());
    ASSERT_TRUE(GameDataManager::GetInstance()->SetGameMap(td::TRAIN_ID));
    EXPECT_FALSE(guide()->ShouldWeakGuide()) << "not in the training";
    ASSERT_TRUE(GameDataManager::GetInstance()->SetGameMap(1000));
    CityData won;
    won.missionId = 1003;
    model->UpdateCityData(won);
    EXPECT_FALSE(guide()->ShouldWeakGuide()) << "city 1003 won";
}

}  // namespace
}  // namespace guidetest
