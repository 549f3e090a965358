// What is tested: the soldier star-up (its check in order, the cost row and the needed level,
// one request, a confirmed star-up keeping the level and handing over to the camps, no outside
// close while it is out), the skill upgrade (its check in order, the needed level and material
// of each step, a confirmed upgrade raising the level in the record at once, material arriving
// while it is open), the unlock (the last failing condition decides, gold arriving, one
// request, no cancel or outside close while it is out, SOLDIER_UNLOCK once after the flight, a
// soldier without an unlock rule) and the showcase ignoring taps while it shows.
#include "app/layers/MainMenuUI/UnitEvoDlg.h"
#include "app/layers/MainMenuUI/UnitSkillDlg.h"
#include "app/layers/MainMenuUI/UnitUnlockDlg.h"
#include "app/layers/MessageBoxDlg.h"
#include "app/utils/EventUtils.h"
#include "app/widgets/CostRow.h"
#include "engine/text/Label.h"

#include "SoldierFixture.h"

namespace soldiertest {
namespace {

using Code = td::ErrorCode;

std::string errorText(Code code) {
    return g_LM().getMode("errormsg", static_cast<double>(td::toInt(code)));
}

class SoldierGrowthTest : public SoldierTest {
protected:
    void SetUp() override {
        SoldierTest::SetUp();
        for (std::string_view name : {td::SOLDIER_UPGRADE, td::SOLDIER_UNLOCK}) {
            engine::Director::getInstance()->getEventDispatcher()->addCustomEventListener(
                std::string(name), [this](engine::EventCustom& event) {
                    growthEvents.push_back(event.getEventName() + " " + event.getPayload());
                });
        }
    }
    /// Shows the dialog; the test holds it, so it can look at it after it has closed.
    template <typename Dialog>
    engine::Ptr<Dialog> show(engine::Ptr<Dialog> dialog) {
        td::popView(dialog, false);
        run(0.1f);
        return dialog;
    }
    static bool onScreen(BaseDlg* dialog) {
        return dialog->getParent() != nullptr && !dialog->IsClosing();
    }
    std::vector<std::string> growthEvents;
};

TEST_F(SoldierGrowthTest, TheStarUpChecksInOrder) {
    struct Case {
        const char* name;
        korvat::RoleProto role;
        int gold, ore;
        Code code;
    };
    // Soldier 101: quality 3; rising from star 1 takes 500 gold and 5 of ore 21001 (gold first).
    const Case cases[] = {
        {"at the highest star", roleProto(101, 30, 3), 9000, 50, Code::LEVEL_MAX},
        {"below the cap", roleProto(101, 19, 2), 9000, 50, Code::LEVEL_LOW},
        {"gold and ore short: gold comes first", roleProto(101, 10), 100, 0, Code::GOLD_NOT_ENOUGH},
        {"ore short", roleProto(101, 10), 9000, 4, Code::MATERIAL_NOT_ENOUGH},
        {"everything there", roleProto(101, 10), 9000, 5, Code::SUCCESS},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        setSoldiers({c.role});
        setGold(c.gold);
        setItems({{21001, c.ore}});
        auto dialog = show(UnitEvoDlg::create(101));
        EXPECT_EQ(dialog->CheckCanEvo().second, c.code);
        EXPECT_EQ(dialog->IsTitleBright(), c.code == Code::SUCCESS);
        if (c.code == Code::LEVEL_LOW) {
            EXPECT_EQ(textOf(*dialog, "Text_needLevel"), "LV.20");
            touchNode(*dialog->GetButton());
            EXPECT_EQ(lastToast(), errorText(Code::LEVEL_LOW));
        }
        if (c.code == Code::GOLD_NOT_ENOUGH) {
            EXPECT_EQ(dialog->GetCostRow()->GetLabel(0)->getString(), "X500");
            EXPECT_EQ(dialog->GetCostRow()->GetLabel(1)->getString(), "0/5");
        }
        dialog->close();
        run(0.2f);
    }
}

TEST_F(SoldierGrowthTest, AConfirmedStarUpKeepsTheLevelAndHandsOverToTheCamps) {
    setSoldiers({roleProto(102, 20, 2)});  // rising from star 2: 1000 gold, 10 of ore 21002
    setGold(5000);
    setItems({{21002, 10}});
    auto dialog = show(UnitEvoDlg::create(102));
    touchNode(*dialog->GetButton());
    touchNode(*dialog->GetButton());
    run(0.3f);
    ASSERT_EQ(posted(RequestID::EvoSoldier).size(), 1u);
    EXPECT_EQ(posted(RequestID::EvoSoldier)[0].as<korvat::EvoSoldierRequest>().role_id(), 102);
    touch({4, 4});  // outside, while the request is out: the dialog stays
    run(0.3f);
    EXPECT_TRUE(onScreen(dialog.get()));
    answerState(RequestID::EvoSoldier, td::ResponseState::Success);
    EXPECT_EQ(model->GetSoldierData(102)->star, 3);
    EXPECT_EQ(model->GetSoldierData(102)->level, 20);
    EXPECT_TRUE(growthEvents.empty()) << "only when the effect has ended";
    run(3.f);
    EXPECT_EQ(growthEvents, std::vector<std::string>{"SOLDIER_UPGRADE 2"});
    EXPECT_FALSE(onScreen(dialog.get()));
}

TEST_F(SoldierGrowthTest, TheSkillChecksInOrderAndRisesInTheRecord) {
    // Soldier 105's skill 1012 has texts for levels 1 to 3.
    struct Case {
        const char* name;
        korvat::RoleProto role;
        int material;
        Code code;
    };
    const Case cases[] = {
        {"the last level, whatever the star", roleProto(105, 40, 2, 0, 3), 50, Code::LEVEL_MAX},
        {"three stars", roleProto(105, 40, 3, 0, 1), 50, Code::STAR_LOW},
        {"level 1 of the 2 needed at skill level 2", roleProto(105, 1, 4, 0, 2), 50,
         Code::LEVEL_LOW},
        {"three of the four pieces", roleProto(105, 2, 4, 0, 2), 3, Code::MATERIAL_NOT_ENOUGH},
        {"skill level 1 needs level 0 and two pieces", roleProto(105, 1, 4, 0, 1), 2,
         Code::SUCCESS},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        setSoldiers({c.role});
        setItems({{UnitSkillDlg::kMaterial, c.material}});
        auto dialog = show(UnitSkillDlg::create(105));
        EXPECT_EQ(dialog->CheckCanUpgrade().second, c.code);
        if (c.code != Code::SUCCESS) {
            touchNode(*dialog->GetButton());
            run(0.3f);
            EXPECT_EQ(lastToast(), errorText(c.code));
            EXPECT_TRUE(posted(RequestID::UpSoldierSkill).empty());
            dialog->close();
            run(2.f);  // the toast goes
            continue;
        }
        EXPECT_EQ(textOf(*dialog, "Text_need_level"), "LV.0");
        EXPECT_EQ(textOf(*dialog, "Text_material"), "2/2");
        touchNode(*dialog->GetButton());
        run(0.3f);
        ASSERT_EQ(posted(RequestID::UpSoldierSkill).size(), 1u);
        touch({4, 4});  // outside, while the request is out: the dialog stays
        run(0.3f);
        EXPECT_TRUE(onScreen(dialog.get()));
        answerState(RequestID::UpSoldierSkill, td::ResponseState::Success);
        EXPECT_EQ(model->GetSoldierData(105)->skill_level, 2);
        EXPECT_EQ(textOf(*dialog, "Text_skill_level"), "LV.2");
        EXPECT_EQ(textOf(*dialog, "Text_need_level"), "LV.2");
        // The pieces arrive later with the server's item update: red until then.
        EXPECT_EQ(textOf(*dialog, "Text_material"), "2/4");
        pushItems({{UnitSkillDlg::kMaterial, 2}});
        EXPECT_EQ(textOf(*dialog, "Text_material"), "4/4");
    }
}

TEST_F(SoldierGrowthTest, TheUnlockReportsTheLastFailingConditionUntilGoldArrives) {
    // Soldier 302 needs soldier 301 at level 5 and 1000 gold.
    struct Case {
        const char* name;
        std::vector<korvat::RoleProto> roles;
        int gold;
        Code code;
        bool levelRed;
    };
    const Case cases[] = {
        {"prerequisite not owned", {roleProto(101, 1)}, 5000, Code::LEVEL_LOW, true},
        {"prerequisite too low and gold short: the gold",
         {roleProto(301, 4)},
         10,
         Code::GOLD_NOT_ENOUGH,
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        setSoldiers(c.roles);
        setGold(c.gold);
        auto dialog = show(UnitUnlockDlg::create(302, {100, 100}));
        EXPECT_FALSE(dialog->CanUnlock());
        EXPECT_EQ(dialog->GetErrorCode(), c.code);
        EXPECT_EQ(dialog->GetLevelLabel()->getTextColor() == engine::Color4B(td::RED), c.levelRed);
        dialog->close();
        run(0.2f);
    }
    setSoldiers({roleProto(301, 5)});
    setGold(500);
    auto dialog = show(UnitUnlockDlg::create(302, {100, 100}));
    EXPECT_EQ(dialog->GetCostRow()->GetLabel(0)->getString(), "X 1000");
    touchNode(*find(*dialog, "Button_confirm"));
    run(1.f);
    EXPECT_TRUE(posted(RequestID::UnlockSoldier).empty());
    ASSERT_EQ(childrenOf<MessageBoxDlg>().size(), 1u) << "the gold exchange is offered";
    childrenOf<MessageBoxDlg>()[0]->close();
    run(0.5f);
    setGold(1500);  // the wallet event rebuilds the row
    EXPECT_EQ(dialog->GetCostRow()->GetLabel(0)->getTextColor(), engine::Color4B(td::WHITE));
    ASSERT_TRUE(dialog->CanUnlock());
    touchNode(*find(*dialog, "Button_confirm"));
    run(1.f);
    touchNode(*find(*dialog, "Button_confirm"));
    run(1.f);
    ASSERT_EQ(posted(RequestID::UnlockSoldier).size(), 1u) << "one request until its reply";
    EXPECT_EQ(posted(RequestID::UnlockSoldier)[0].as<korvat::UnlockSoldierRequest>().role_id(),
              302);
    touchNode(*find(*dialog, "Button_cancel"));
    touch({4, 4});
    run(0.3f);
    EXPECT_TRUE(onScreen(dialog.get())) << "neither cancel nor an outside tap while it is out";
    dialogEvents.raised.clear();
    answerState(RequestID::UnlockSoldier, td::ResponseState::Success);
    ASSERT_NE(model->GetSoldierData(302), nullptr);
    EXPECT_EQ(model->GetSoldierData(302)->star, 1);
    EXPECT_EQ(guideReports(td::UIModule::SoldierUnlock), 1u);
    touch({4, 4});
    run(1.2f);
    EXPECT_TRUE(growthEvents.empty());
    EXPECT_TRUE(onScreen(dialog.get()));
    run(0.2f);
    EXPECT_EQ(growthEvents, std::vector<std::string>{"SOLDIER_UNLOCK 302"});
    EXPECT_FALSE(onScreen(dialog.get()));
    run(1.f);
    EXPECT_EQ(growthEvents.size(), 1u);
}

TEST_F(SoldierGrowthTest, ASoldierWithoutAnUnlockRuleCannotBeUnlocked) {
    setSoldiers({roleProto(102, 1)});
    auto dialog = show(UnitUnlockDlg::create(101, {100, 100}));  // 101 has no rule
    EXPECT_FALSE(dialog->HasRule());
    EXPECT_FALSE(dialog->CanUnlock());
    touchNode(*find(*dialog, "Button_confirm"));
    run(1.f);
    EXPECT_EQ(lastToast(), g_LM().getBy("so00006"));
    EXPECT_TRUE(posted(RequestID::UnlockSoldier).empty());
}

TEST_F(SoldierGrowthTest, TheShowcaseIgnoresTapsWhileItShows) {
    auto showcase = UnitUnlockedDlg::create(302);
    td::popView(showcase, true);
    run(0.3f);
    EXPECT_TRUE(showcase->IsShowing());
    touch({4, 4});
    run(0.2f);
    EXPECT_TRUE(onScreen(showcase.get()));
    run(0.4f);
    EXPECT_FALSE(showcase->IsShowing());
    touch({4, 4});
    run(0.2f);
    EXPECT_FALSE(onScreen(showcase.get()));
}

}  // namespace
}  // namespace soldiertest
