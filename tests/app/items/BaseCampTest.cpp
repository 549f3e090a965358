// What is tested: the base-camp screen's level bar, numbers, tower values and model stages; the
// hints on the skill buttons (the arrow while the camp stands above the skill, the glow only
// when the gold pays the price the base-skill dialog asks); the arena button hidden while the
// arena is locked; the base-skill dialog's check order, its colours and line, the request of
// each type, a confirmed step and a refusal; the screen reached from the strengthen hub by
// touches; and both screens drawn to PNG.
#include "app/RedPointChecks.h"
#include "app/info/BaseInfoManager.h"
#include "app/layers/MainMenuUI/BaseCampModules.h"
#include "app/layers/MainMenuUI/BaseCampUpgradeDlg.h"
#include "app/layers/MainMenuUI/BaseSkillDlg.h"
#include "app/layers/MainMenuUI/StrengthenLayer.h"
#include "app/layers/MainMenuUI/HeroModules.h"
#include "app/utils/EventUtils.h"
#include "app/utils/constants/EventNames.h"
#include "engine/nodes/LayerColor.h"
#include "engine/ui/Button.h"
#include "engine/ui/LoadingBar.h"
#include "engine/ui/RichText.h"
#include "engine/ui/Text.h"

#include "ItemFixture.h"

namespace itemtest {
namespace {

// Drives the base-camp screen and the base-skill dialog through their node trees, with the
// account's state put in by a join and the server's replies given by hand. A test calls joinAs
// first, because the levels, gold and prices it expects follow from that state, then opens a
// dialog and reads its nodes by name. Later changes reach an open screen through setGold, a
// dispatched BASECAMP_UPGRADE or an answered request. Skill type 1 is the mission skill and type 2
// the arena skill. Loops that open dialogs close them and let time run before the next case joins.
class BaseCampTest : public ItemTest {
protected:
    void SetUp() override {
        ItemTest::SetUp();
        RegisterBaseCampModules();
    }
    void TearDown() override {
        // Null takes out the two factories that SetUp registered, before the base fixture is torn
        // down; a further module registered for these tests has to be added to this list.
        for (td::UIModule id : {td::UIModule::BaseCamp, td::UIModule::BaseSkill}) {
            g_MC().RegisterModule(id, nullptr);
        }
        ItemTest::TearDown();
    }
    // Puts the whole state in with one join and can be called again in mid-test, also while a
    // screen is open. The parameters are all plain ints, so a swapped pair compiles without a
    // word: the order is camp, mission skill, arena skill, gold, camp experience.
    void joinAs(int camp, int mission, int arena, int gold, int campExp = 0) {
        korvat::UserDetail detail;
        detail.set_camp(camp);
        detail.set_campexp(campExp);
        detail.set_mission_level(mission);
        detail.set_arena_level(arena);
        detail.set_gold(gold);
        join(1000000, detail);
    }
    BaseCampUpgradeDlg* openCamp() {
        return openModule<BaseCampUpgradeDlg>(td::UIModule::BaseCamp, {}, 0.5f);
    }
    // The type travels as a bare number and not as a named field: 1 opens the mission skill, 2 the
    // arena skill.
    BaseSkillDlg* openSkill(int type) {
        return openModule<BaseSkillDlg>(td::UIModule::BaseSkill, engine::Value(type), 0.3f);
    }
    // A null node counts as having no child, so a false result does not by itself show that the
    // node is there.
    static bool hasChild(engine::Node* node, const char* name) {
        return node && node->getChildByName(name) != nullptr;
    }
    /// The texts of the dialog's value line, joined.
    static std::string lineOf(engine::Node& root) {
        // A missing line gives an empty string instead of a crash. The pieces are joined without a
        // separator, so the spaces in the expected texts must come from the elements themselves.
        // The vector chosen here stays alive for the whole loop, the empty fallback included.
        auto* line = find<engine::ui::RichText>(root, "RichText_line");
        std::string text;
        for (const engine::ui::RichElement& element : line ? line->getElements()
                                                           : std::vector<engine::ui::RichElement>{}) {
            text += element.text;
        }
        return text;
    }
    // Drops the alpha, so comparisons look at red, green and blue only. A missing text yields a
    // default colour, which then shows up as a failed comparison only if the expected colour
    // differs from it.
    static engine::Color3B colourOf(engine::Node& root, const std::string& name) {
        auto* text = find<engine::ui::Text>(root, name);
        if (!text) {
            return {};
        }
        const engine::Color4B colour = text->getTextColor();
        return {colour.r, colour.g, colour.b};
    }
    // The qualified call is needed: a plain textOf in this body would find this function itself
    // and recurse without end.
    static std::string textOf(engine::Node& root, const std::string& name) {
        return herotest::HeroTest::textOf(root, name);
    }
};

TEST_F(BaseCampTest, LevelBarNumbersAndTowerValuesFollowTheCampLevel) {
    struct Case {
        int camp;
        int exp;
        const char* expText;
        float percent;
        const char* towerHp;
        const char* towerAttack;
    };
    // The percentage is experience over need: 60 of 120 gives 50. With 99999 of 200 the bar stops
    // at 100 while the text keeps the raw number.
    for (Case c : {Case{1, 0, "0/110", 0, "300", "10"}, Case{2, 60, "60/120", 50, "330", "18"},
                   Case{10, 99999, "99999/200", 100, "1650", "82"}}) {
        joinAs(c.camp, 1, 1, 0, c.exp);
        BaseCampUpgradeDlg* camp = openCamp();
        ASSERT_NE(camp, nullptr);
        engine::Node& root = *camp->GetUIRoot();
        EXPECT_EQ(textOf(root, "Text_camp_level"), "LV." + std::to_string(c.camp));
        EXPECT_EQ(textOf(root, "Text_exp"), c.expText);
        EXPECT_FLOAT_EQ(find<engine::ui::LoadingBar>(root, "LoadingBar_exp")->getPercent(), c.percent);
        // The camp's own two values are compared with the table row of the same level, cut to
        // whole numbers, while the tower values are fixed in the cases above.
        const BaseInfo* row = BaseInfoManager::GetInstance()->GetBaseInfo(c.camp);
        EXPECT_EQ(textOf(root, "Text_number1"),
                  g_LM().getBy("a00165") + ": " + std::to_string(int(*row->hp)));
        EXPECT_EQ(textOf(root, "Text_number2"),
                  g_LM().getBy("a00166") + ": " + std::to_string(int(*row->vit)));
        EXPECT_EQ(textOf(root, "Text_number3"), g_LM().getBy("a00167") + ": " + c.towerHp);
        EXPECT_EQ(textOf(root, "Text_number4"), g_LM().getBy("a00168") + ": " + c.towerAttack);
        camp->close();
        run(0.5f);
    }
}

TEST_F(BaseCampTest, TheModelShowsTheStageOfTheCampLevel) {
    // The pairs sit on both sides of the stage borders. They fit (level - 1) / 5 + 1 in whole
    // numbers, held at 6: level 5 gives 1, level 6 gives 2, and level 33 would give 7 but stays at
    // 6.
    for (auto [level, stage] : {std::pair{1, 1}, {5, 1}, {6, 2}, {10, 2}, {11, 3}, {26, 6}, {33, 6}}) {
        EXPECT_EQ(BaseCampUpgradeDlg::StageOf(level), stage) << level;
    }
    joinAs(33, 1, 1, 0);
    BaseCampUpgradeDlg* camp = openCamp();
    ASSERT_NE(camp, nullptr);
    EXPECT_EQ(camp->GetStage(), 6);
    // Held here, so a new model cannot take the old one's place in memory.
    engine::Ptr<engine::Node> model = camp->GetModel()->getPtr();
    // A rise within the stage keeps the model; a new stage replaces it.
    joinAs(6, 1, 1, 0);
    // The screen must react inside the dispatch, as the next line reads the stage with no run() in
    // between.
    td::dispatchEvent(td::BASECAMP_UPGRADE);
    EXPECT_EQ(camp->GetStage(), 2);
    EXPECT_NE(camp->GetModel(), model.get());
    // From here the held model is the one of stage 2. Levels 6 and 7 both belong to that stage, so
    // the second event must leave the pointer as it is.
    model = camp->GetModel()->getPtr();
    joinAs(7, 1, 1, 0);
    td::dispatchEvent(td::BASECAMP_UPGRADE);
    EXPECT_EQ(camp->GetModel(), model.get());
}

TEST_F(BaseCampTest, HintsPromiseOnlyTheStepTheDialogTakes) {
    // The arrow needs the camp strictly above the skill, and the glow needs the arrow's condition
    // plus the gold. Camp 6 over skill 5 with 4999 gold gives the arrow alone; one gold more adds
    // the glow. With equal levels, 100000 gold brings neither.
    struct Case {
        int camp;
        int mission;
        int gold;
        bool arrow;
        bool glow;
    };
    // Row 5 costs 5000 and row 6 6000: the glow follows the current row's price.
    for (Case c : {Case{5, 5, 100000, false, false}, Case{6, 5, 4999, true, false},
                   Case{6, 5, 5000, true, true}, Case{30, 30, 100000, false, false}}) {
        // The camp level is passed for the arena skill too, which keeps that button free of hints
        // in each case.
        joinAs(c.camp, c.mission, c.camp, c.gold);
        BaseCampUpgradeDlg* camp = openCamp();
        ASSERT_NE(camp, nullptr);
        engine::ui::Button* button = camp->GetSkillButton(1);
        EXPECT_EQ(hasChild(button, BaseCampUpgradeDlg::kArrowName), c.arrow) << c.camp << " " << c.gold;
        EXPECT_EQ(camp->HasGlow(1), c.glow) << c.camp << " " << c.gold;
        // The button's glow, the red-point check and the dialog's own check are held to one
        // expected value, so changing the rule in just one of the three places fails here.
        EXPECT_EQ(redpoint::IsBaseCanUpgrade(1), c.glow);
        // The arena skill sits at the camp's level: no hint.
        EXPECT_FALSE(hasChild(camp->GetSkillButton(2), BaseCampUpgradeDlg::kArrowName));
        BaseSkillDlg* dialog = openSkill(1);
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(dialog->CheckCanUpgrade().first, c.glow);
        dialog->close();
        camp->close();
        run(0.5f);
    }
}

TEST_F(BaseCampTest, AGoldChangeRedrawsTheGlowAndASkillRiseTheLevels) {
    joinAs(6, 5, 1, 4999);
    BaseCampUpgradeDlg* camp = openCamp();
    ASSERT_NE(camp, nullptr);
    EXPECT_FALSE(camp->HasGlow(1));
    // Nothing is dispatched by the test here: setting the gold must be enough to redraw the glow
    // on the open screen.
    setGold(5000);
    EXPECT_TRUE(camp->HasGlow(1));
    EXPECT_EQ(textOf(*camp->GetUIRoot(), "Text_mission_level"), "LV.5");
    // Raises the mission skill from 5 to 6 in the model alone, with no request or reply. The event
    // after it is what tells the open screen. The skill then equals camp level 6, which is why the
    // arrow must be gone at the end.
    model->UpdateBaseSkill(1);
    td::dispatchEvent(td::BASECAMP_UPGRADE);
    EXPECT_EQ(textOf(*camp->GetUIRoot(), "Text_mission_level"), "LV.6");
    EXPECT_EQ(textOf(*camp->GetUIRoot(), "Text_mission_force"),
              g_LM().getBy("a00374") + " " +
                  std::to_string(int(model->GetInitRes(td::MapType::TuiTa))));
    EXPECT_FALSE(hasChild(camp->GetSkillButton(1), BaseCampUpgradeDlg::kArrowName));
}

TEST_F(BaseCampTest, TheArenaButtonHidesWhileTheArenaIsLocked) {
    // The arena opens at camp level 5.
    joinAs(4, 1, 1, 100000);
    BaseCampUpgradeDlg* camp = openCamp();
    ASSERT_NE(camp, nullptr);
    // Only visibility depends on the lock. Camp 4 still stands above arena skill 1, so the hint is
    // attached to the unseen button, and the level and value texts are filled as well.
    EXPECT_FALSE(camp->GetSkillButton(2)->isVisible());
    EXPECT_TRUE(hasChild(camp->GetSkillButton(2), BaseCampUpgradeDlg::kArrowName));  // built, unseen
    EXPECT_EQ(textOf(*camp->GetUIRoot(), "Text_arena_level"), "LV.1");
    EXPECT_NE(textOf(*camp->GetUIRoot(), "Text_arena_force"), "");
    camp->close();
    run(0.5f);
    // Tests the border itself: 5 is the first level with the arena open. The screen is built anew
    // for it, so this does not cover an unlock while the screen is open.
    joinAs(5, 1, 1, 100000);
    camp = openCamp();
    ASSERT_NE(camp, nullptr);
    EXPECT_TRUE(camp->GetSkillButton(2)->isVisible());
}

TEST_F(BaseCampTest, TheSkillDialogChecksInOrderAndColoursWhatIsShort) {
    struct Case {
        int camp;
        int mission;
        int gold;
        td::ErrorCode code;
        bool needRed;
        bool costRed;
    };
    // The level is checked before the gold: the second case falls short in both and still reports
    // BASE_LEVEL_LOW. The colours do not follow that order, each text being judged by itself, so
    // there both are red. The needed level is the skill plus one, 5 + 1 = 6, in all four cases.
    for (Case c : {Case{5, 5, 100000, td::ErrorCode::BASE_LEVEL_LOW, true, false},
                   Case{5, 5, 10, td::ErrorCode::BASE_LEVEL_LOW, true, true},
                   Case{6, 5, 4999, td::ErrorCode::GOLD_NOT_ENOUGH, false, true},
                   Case{6, 5, 5000, td::ErrorCode::SUCCESS, false, false}}) {
        joinAs(c.camp, c.mission, 1, c.gold);
        BaseSkillDlg* dialog = openSkill(1);
        ASSERT_NE(dialog, nullptr);
        engine::Node& root = *dialog->GetUIRoot();
        EXPECT_EQ(dialog->CheckCanUpgrade().second, c.code) << c.camp << " " << c.gold;
        EXPECT_EQ(dialog->GetButton()->isEnabled(), c.code == td::ErrorCode::SUCCESS);
        EXPECT_EQ(textOf(root, "Text_need_level"), "6");
        EXPECT_EQ(colourOf(root, "Text_need_level"), c.needRed ? td::RED : td::WHITE);
        EXPECT_EQ(textOf(root, "Text_cost"), "x5000");
        EXPECT_EQ(colourOf(root, "Text_cost"), c.costRed ? td::RED : td::WHITE);
        dialog->close();
        run(0.3f);
    }
}

TEST_F(BaseCampTest, EachTypeReadsItsOwnLevelAndColumnAndSendsItsOwnRequest) {
    // The two skills stand at different levels, 3 and 6, both below camp 8 and with ample gold, so
    // a dialog that reads the wrong level shows it and the button is enabled for either type.
    joinAs(8, 3, 6, 100000);
    const BaseInfoManager& bases = *BaseInfoManager::GetInstance();
    struct Case {
        int type;
        int level;
        double now;
        double next;
        RequestID request;
    };
    // Now and next are neighbouring rows of one column: rows 3 and 4 of init_force for the mission
    // skill, rows 6 and 7 of arena_resource_max for the arena skill.
    for (Case c : {Case{1, 3, *bases.GetBaseInfo(3)->init_force, *bases.GetBaseInfo(4)->init_force,
                        RequestID::UpgradeMissionRes},
                   Case{2, 6, *bases.GetBaseInfo(6)->arena_resource_max,
                        *bases.GetBaseInfo(7)->arena_resource_max, RequestID::UpgradeArenaRes}}) {
        BaseSkillDlg* dialog = openSkill(c.type);
        ASSERT_NE(dialog, nullptr);
        engine::Node& root = *dialog->GetUIRoot();
        EXPECT_EQ(textOf(root, "Text_level"), "LV." + std::to_string(c.level));
        EXPECT_EQ(textOf(root, "Text_desc"), g_LM().getBy(c.type == 1 ? "a00370" : "a00371"));
        EXPECT_EQ(lineOf(root), textOf(root, "Text_desc") + " " + std::to_string(int(c.now)) +
                                       " " + g_LM().getBy("a00374") + " " +
                                       std::to_string(int(c.next)));
        tapNode(&root, "Button_upgrade_2");
        EXPECT_EQ(posted(c.request).size(), 1u);
        // The button goes off as soon as the request is sent, before a reply has come, so a second
        // tap cannot post the same step again.
        EXPECT_FALSE(dialog->GetButton()->isEnabled());
        // Answers the request before the dialog closes, so none is left open for the next case.
        // The success concerns the mission skill first, which leaves the arena level of the second
        // case at 6.
        answerState(c.request, td::ResponseState::Success);
        run(0.1f);
        dialog->close();
        run(0.3f);
    }
}

TEST_F(BaseCampTest, AConfirmedStepRaisesTheLevelAndARefusalLeavesTheButtonOff) {
    joinAs(6, 5, 1, 100000);
    BaseCampUpgradeDlg* camp = openCamp();
    ASSERT_NE(camp, nullptr);
    tapNode(camp->GetUIRoot(), "Button_mission_2", 0.3f);
    BaseSkillDlg* dialog = top<BaseSkillDlg>();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->GetType(), BaseSkillDlg::Types::Mission);
    tapNode(dialog->GetUIRoot(), "Button_upgrade_2");
    ASSERT_EQ(posted(RequestID::UpgradeMissionRes).size(), 1u);
    answerState(RequestID::UpgradeMissionRes, td::ResponseState::Success);
    run(0.1f);
    engine::Node& root = *dialog->GetUIRoot();
    // The skill has caught up with the camp at 6, so the next step needs camp level 7. That turns
    // the need red and keeps the button off despite the gold left.
    EXPECT_EQ(model->GetUserDetail().mission_level, 6);
    EXPECT_EQ(textOf(root, "Text_level"), "LV.6");
    EXPECT_EQ(textOf(root, "Text_need_level"), "7");
    EXPECT_EQ(colourOf(root, "Text_need_level"), td::RED);
    EXPECT_FALSE(dialog->GetButton()->isEnabled());
    EXPECT_EQ(textOf(*camp->GetUIRoot(), "Text_mission_level"), "LV.6");  // at once
    dialog->close();
    run(0.3f);

    // Camp 8 over skill 5 with plenty of gold leaves no rule against the step, so the button found
    // disabled below can only be due to the refusal.
    joinAs(8, 5, 1, 100000);
    dialog = openSkill(1);
    ASSERT_NE(dialog, nullptr);
    tapNode(dialog->GetUIRoot(), "Button_upgrade_2");
    answerState(RequestID::UpgradeMissionRes, td::ResponseState::Fail);
    run(0.1f);
    EXPECT_EQ(model->GetUserDetail().mission_level, 5);
    EXPECT_EQ(lastToast(), g_LM().getBy("a00340"));
    // More gold and an explicit refresh must not bring the button back: after a refusal it stays
    // off in this dialog even though the level and the price are both met.
    setGold(200000);
    dialog->RefreshUI();
    EXPECT_FALSE(dialog->GetButton()->isEnabled());
}

TEST_F(BaseCampTest, TheLastRowShowsItsValueTwice) {
    // Row 30 has no successor to read, so the dialog repeats the current value as the next one
    // instead of leaving the place empty.
    joinAs(30, 30, 1, 100000);
    BaseSkillDlg* dialog = openSkill(1);
    ASSERT_NE(dialog, nullptr);
    const std::string value =
        std::to_string(int(*BaseInfoManager::GetInstance()->GetBaseInfo(30)->init_force));
    EXPECT_EQ(lineOf(*dialog->GetUIRoot()),
              g_LM().getBy("a00370") + " " + value + " " + g_LM().getBy("a00374") + " " + value);
}

TEST_F(BaseCampTest, TheStrengthenHubsBaseButtonOpensTheBaseCampByTouch) {
    // Camp 6 matters for the path: below level 5 the arena button is hidden and could not be
    // touched further down.
    joinAs(6, 1, 1, 100000);
    auto* hub = openModule<StrengthenLayer>(td::UIModule::Strengthen, {}, 0.5f);
    ASSERT_NE(hub, nullptr);
    tapNode(hub->GetUIRoot(), "Button_base", 0.5f);
    BaseCampUpgradeDlg* camp = top<BaseCampUpgradeDlg>();
    ASSERT_NE(camp, nullptr);
    tapNode(camp->GetUIRoot(), "Button_arena_2", 0.3f);
    BaseSkillDlg* dialog = top<BaseSkillDlg>();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->GetType(), BaseSkillDlg::Types::Arena);
    // A touch outside the panel closes it; the base camp stays.
    touch({20, 20});
    run(0.5f);
    EXPECT_EQ(top<BaseSkillDlg>(), nullptr);
    EXPECT_NE(top<BaseCampUpgradeDlg>(), nullptr);
}

TEST_F(BaseCampTest, BothScreensDrawToPng) {
    // The values give the two dialogs different states: mission skill 5 is under camp 12 and 5000
    // gold is exactly its price, while arena skill 12 equals the camp and cannot rise.
    joinAs(12, 5, 12, 5000, 3000);
    // The low z-order puts the opaque colour behind the dialogs, which are added to the same
    // scene.
    auto backdrop = [](engine::Scene& scene) {
        scene.addChild(engine::LayerColor::create({40, 60, 90, 255}), -100);
    };
    const std::vector<Screen> screens{
        {"base-camp", [](engine::Scene&) { g_MC().OpenModule(td::UIModule::BaseCamp); }, 1.f},
        {"base-skill-mission",
         [](engine::Scene&) {
             // The camp is opened first so that the picture shows the dialog lying over it; the
             // arena picture below has the dialog alone.
             g_MC().OpenModule(td::UIModule::BaseCamp);
             g_MC().OpenModule(td::UIModule::BaseSkill, engine::Value(1));
         },
         1.f},
        {"base-skill-arena",
         [](engine::Scene&) { g_MC().OpenModule(td::UIModule::BaseSkill, engine::Value(2)); },
         0.5f},
    };
    drawScreens("basecamp-screens", screens, backdrop);
}

}  // namespace
}  // namespace itemtest
