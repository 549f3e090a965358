// What is tested: the feeding page (the food list of equipment-experience items and idle pieces,
// the preview and its food values with their fractions, experience past the cap lost and the
// refusal of a further tap, the chosen counts within what is held, the question before eating
// pieces of quality 3 and up, the confirmed feeding eating its pieces at once and levelling the
// piece when the show ends, a refusal changing nothing); the star-up page (the check's order,
// its skin ignoring the level, the cost cells and an item update rebuilding them, the confirmed
// star-up and the top star); the feeding show (its icons and its end); the break-down dialog.
#include "app/info/StrongInfoManager.h"
#include "app/layers/CommonEvoDlg.h"
#include "app/layers/InformationDlg.h"
#include "app/layers/MainMenuUI/WeaponDecomposeDlg.h"
#include "app/layers/MainMenuUI/WeaponUpgradeEffect.h"
#include "app/layers/MessageBoxDlg.h"
#include "app/utils/FunctionUtils.h"

#include "WeaponFixture.h"

namespace weapontest {
namespace {

using Code = td::ErrorCode;
using Op = WeaponDlg::OpType;

std::string errorText(Code code) {
    return g_LM().getMode("errormsg", static_cast<double>(td::toInt(code)));
}

class GrowthTest : public WeaponTest {
protected:
    void SetUp() override {
        WeaponTest::SetUp();
        auto* events = engine::Director::getInstance()->getEventDispatcher();
        for (std::string_view name : {td::WEAPON_UPDATE, td::HERO_WEAPON_UPGRADE}) {
            listeners.push_back(events->addCustomEventListener(
                std::string(name), [this](engine::EventCustom& e) { ++counted[e.getEventName()]; }));
        }
    }
    void TearDown() override {
        for (auto& listener : listeners) {
            engine::Director::getInstance()->getEventDispatcher()->removeEventListener(listener);
        }
        WeaponTest::TearDown();
    }
    /// The owned piece 11 on its feeding page.
    void openFeeding() {
        open(pieceData(11));
        tap("Button_upgrade_1");
        ASSERT_EQ(dialog->GetOpType(), Op::Upgrade);
    }
    /// Material `index` (from 0) as a tap on its cell.
    void tapMaterial(std::size_t index) { tapCell(static_cast<int>(index / 3) + 1, static_cast<int>(index % 3) + 1); }
    engine::Node* cellOf(std::size_t index) const {
        return dialog->GetList()
            ->getItem(index / 3)
            ->getChildByTag(WeaponDlg::kContentTag)
            ->getChildByTag(static_cast<int>(index % 3) + 1);
    }
    std::string countOf(std::size_t index) const {
        return ShownText(cellOf(index)->getChildByName("num"));
    }
    bool greenConfirm() const {
        return button("Button_yes_4")->getNormalFile() == "UI/button/lvse1_chang_button.png";
    }
    std::map<std::string, int> counted;
    std::vector<engine::Ptr<engine::EventListenerCustom>> listeners;
};

// ---- feeding ----------------------------------------------------------------------------------

TEST_F(GrowthTest, TheFoodListHoldsExperienceItemsThenIdlePiecesButNotTheShownOne) {
    setItems({{20009, 5}, {20008, 4}, {20007, 9}});  // only 20009 feeds equipment
    setWeapons({{11, 1001}, {12, 1102, 2}, {13, 1001, 1, 0, 1, 1}});  // 13 is worn
    setHero(13);
    openFeeding();
    const auto& food = dialog->GetMaterials();
    ASSERT_EQ(food.size(), 2u);
    EXPECT_EQ(food[0].type, 1);
    EXPECT_EQ(food[0].id, 20009);
    EXPECT_EQ(food[0].num, 5);
    EXPECT_DOUBLE_EQ(food[0].exp, 80);
    EXPECT_EQ(food[1].type, 2);
    EXPECT_EQ(food[1].id, 12);
    EXPECT_EQ(dialog->GetList()->getItems().size(), 3u);  // at least three rows
    EXPECT_EQ(countOf(0), "5");
    EXPECT_EQ(countOf(1), "LV.2");
    EXPECT_FALSE(greenConfirm());
    EXPECT_EQ(guideReports(td::UIModule::WeaponUpgrade), 1u);  // the page opened
}

TEST_F(GrowthTest, ThePreviewAddsTheFoodsExperienceWithItsFractions) {
    struct Case {
        const char* name;
        Piece food;
        const char* exp;
        const char* gold;
        int level, left;
    };
    const Case cases[] = {
        {"a grown piece", {12, 1001, 3, 30}, "904", "452", 3, 54},
        {"a fraction", {12, 1001, 1, 33}, "226.4", "113.2", 1, 226},
        {"a fresh piece", {12, 1102}, "200", "100", 1, 200},
        {"star 2, level 1 as much as star 1 at its cap", {12, 1001, 1, 0, 2}, "2040", "1020", 4, 540},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameControl::ClearValueForType(td::GameControlType::Login);
        korvat::UserDetail detail;
        detail.set_camp(20);
        join(1000000, detail);
        setWeapons({{11, 1001}, c.food});
        openFeeding();
        tapMaterial(0);
        EXPECT_EQ(textOf("Text_exp"), c.exp);
        EXPECT_EQ(textOf("Text_gold"), c.gold);
        ASSERT_TRUE(dialog->GetRepData());
        EXPECT_EQ(dialog->GetRepData()->level, c.level);
        EXPECT_EQ(dialog->GetRepData()->exp, c.left);
        EXPECT_EQ(model->GetWeaponData(11)->level, 1);  // the model is untouched
        EXPECT_TRUE(greenConfirm());
        dialog->close();
        run(0.1f);
    }
    // A star-1 piece at level 5 gives what the same piece at star 2, level 1 gives.
    EXPECT_DOUBLE_EQ(td::CalWeaponProvideExp(1, 5, 0, 3), td::CalWeaponProvideExp(2, 1, 0, 3));
}

TEST_F(GrowthTest, ExperiencePastTheCapIsLostAndTheNextTapIsRefused) {
    setItems({{20009, 40}});
    setWeapons({{11, 1001}});
    openFeeding();
    // Levels 1 to 4 take 350 + 500 + 650 + 800 = 2300: the 29th flask (2320) reaches the cap,
    // and the 20 left over are lost.
    int taps = 0;
    while (!dialog->IsMax() && taps < 40) {
        tapMaterial(0);
        ++taps;
    }
    EXPECT_EQ(taps, 29);
    EXPECT_EQ(dialog->GetRepData()->level, 5);
    EXPECT_EQ(dialog->GetRepData()->exp, 0);
    const int chosen = dialog->GetSelItems().at(20009);
    dialogEvents.raised.clear();
    tapMaterial(0);
    EXPECT_EQ(lastToast(), errorText(Code::EVOLUTION_LOW));
    EXPECT_EQ(dialog->GetSelItems().at(20009), chosen);
    EXPECT_EQ(guideReports(td::UIModule::WeaponUpgrade), 0u);  // a refused tap reports nothing
    // The minus ignores the cap.
    touchNode(*cellOf(0)->getChildByName("minus"));
    run(0.2f);
    EXPECT_EQ(dialog->GetSelItems().at(20009), chosen - 1);
}

TEST_F(GrowthTest, TheChosenCountStaysWithinWhatIsHeld) {
    setItems({{20009, 2}});
    setWeapons({{11, 1001}, {12, 1102}});
    openFeeding();
    engine::Node* minus = cellOf(0)->getChildByName("minus");
    EXPECT_FALSE(minus->isVisible());
    tapMaterial(0);
    EXPECT_EQ(countOf(0), "1/2");
    EXPECT_TRUE(minus->isVisible());
    tapMaterial(0);
    tapMaterial(0);  // a third of two
    EXPECT_EQ(countOf(0), "2/2");
    tapMaterial(1);
    tapMaterial(1);  // a piece once
    EXPECT_EQ(dialog->GetSelPieces().at(12), 1);
    touchNode(*minus);
    run(0.2f);
    touchNode(*minus);
    run(0.2f);
    EXPECT_EQ(countOf(0), "0/2");
    EXPECT_FALSE(minus->isVisible());
    EXPECT_FALSE(dialog->GetSelItems().count(20009));
    EXPECT_TRUE(greenConfirm());  // the piece is still chosen
    touchNode(*cellOf(1)->getChildByName("minus"));
    run(0.2f);
    EXPECT_FALSE(greenConfirm());
    tapMaterial(2);  // an empty cell: nothing chosen, the tap still reported
    EXPECT_TRUE(dialog->GetSelPieces().empty());
    tap("Button_yes_4", 1.f);  // nothing chosen: nothing sent
    EXPECT_TRUE(posted(RequestID::WeaponStreng_req).empty());
}

TEST_F(GrowthTest, EatingAPieceOfQualityThreeAsksFirst) {
    setItems({{20009, 3}});
    setWeapons({{11, 1001}, {12, 1102}});
    openFeeding();
    tapMaterial(0);
    tap("Button_yes_4", 1.f);  // items alone: sent at once
    ASSERT_EQ(posted(RequestID::WeaponStreng_req).size(), 1u);
    answerState(RequestID::WeaponStreng_req, td::ResponseState::Fail);
    EXPECT_TRUE(childrenOf<MessageBoxDlg>().empty());
    EXPECT_EQ(dialog->GetSelItems().at(20009), 1);  // a refusal keeps the choice

    tapMaterial(1);
    tap("Button_yes_4", 1.f);
    ASSERT_EQ(childrenOf<MessageBoxDlg>().size(), 1u);
    EXPECT_EQ(childrenOf<MessageBoxDlg>()[0]->GetData().content, g_LM().getBy("a00414"));
    EXPECT_TRUE(posted(RequestID::WeaponStreng_req).empty());
    childrenOf<MessageBoxDlg>()[0]->PressButton(1);  // cancel
    run(0.1f);
    EXPECT_TRUE(posted(RequestID::WeaponStreng_req).empty());
    tap("Button_yes_4", 1.f);
    childrenOf<MessageBoxDlg>()[0]->PressButton(0);
    run(0.1f);
    ASSERT_EQ(posted(RequestID::WeaponStreng_req).size(), 1u);
    auto request = posted(RequestID::WeaponStreng_req)[0].as<korvat::WeaponStrengRequest>();
    EXPECT_EQ(request.id(), 11);
    ASSERT_EQ(request.itemproto_size(), 1);
    EXPECT_EQ(request.itemproto(0).id(), 20009);
    EXPECT_EQ(request.itemproto(0).num(), 1);
    ASSERT_EQ(request.weapon_id_size(), 1);
    EXPECT_EQ(request.weapon_id(0), 12);
}

TEST_F(GrowthTest, AConfirmedFeedingEatsThePiecesAtOnceAndLevelsWhenTheShowEnds) {
    setItems({{20009, 3}});
    setWeapons({{11, 1001}, {12, 1001, 1, 33}, {13, 1102}});
    openFeeding();
    tapMaterial(0);
    tapMaterial(0);
    tapMaterial(1);
    tapMaterial(2);
    const WeaponData preview = *dialog->GetRepData();  // 160 + 226.4 + 200 = 586.4: level 2
    EXPECT_EQ(preview.level, 2);
    tap("Button_yes_4", 0.1f);
    childrenOf<MessageBoxDlg>()[0]->PressButton(0);
    run(0.1f);
    counted.clear();
    answerState(RequestID::WeaponStreng_req, td::ResponseState::Success);
    EXPECT_EQ(model->GetWeaponData(12), nullptr);
    EXPECT_EQ(model->GetWeaponData(13), nullptr);
    EXPECT_EQ(counted[std::string(td::WEAPON_UPDATE)], 2);
    EXPECT_EQ(model->GetWeaponData(11)->level, 1);  // not yet
    ASSERT_EQ(childrenOf<WeaponUpgradeEffect>().size(), 1u);
    EXPECT_EQ(childrenOf<WeaponUpgradeEffect>()[0]->GetItems().size(), 4u);
    EXPECT_FALSE(visible("Panel_frame"));
    run(WeaponUpgradeEffect::Duration(4) - 0.1f);
    EXPECT_EQ(model->GetWeaponData(11)->level, 1);
    EXPECT_EQ(counted[std::string(td::HERO_WEAPON_UPGRADE)], 0);
    run(0.2f);
    EXPECT_EQ(model->GetWeaponData(11)->level, preview.level);
    EXPECT_EQ(model->GetWeaponData(11)->exp, preview.exp);
    EXPECT_EQ(model->GetWeaponData(11)->property, preview.property);
    EXPECT_EQ(counted[std::string(td::HERO_WEAPON_UPGRADE)], 1);
    EXPECT_TRUE(visible("Panel_frame"));
    EXPECT_EQ(dialog->GetMaterials().size(), 1u);  // the items come back with the server's update
    EXPECT_TRUE(dialog->GetSelItems().empty());
    EXPECT_FALSE(greenConfirm());
    EXPECT_EQ(textOf("Text_level"), "2");
}

// ---- star-up ----------------------------------------------------------------------------------

TEST_F(GrowthTest, TheStarUpCheckGoesTopStarThenLevelThenCosts) {
    const WeaponInfo info = *StrongInfoManager::GetInstance()->GetWeaponInfo(1001);  // quality 3
    setGold(4000);
    setItems({{20007, 5}});  // star 1 costs 2000 gold and 5 pages; star 2 5000 and 10
    struct Case {
        int star, level;
        Code code;
    };
    const Case cases[] = {
        {3, 15, Code::LEVEL_MAX},       {3, 1, Code::LEVEL_MAX},
        {1, 4, Code::LEVEL_LOW},        {2, 10, Code::MATERIAL_NOT_ENOUGH},
        {1, 5, Code::SUCCESS},
    };
    for (const Case& c : cases) {
        const auto [possible, code] = WeaponDlg::CheckCanEvolve(c.star, c.level, info);
        EXPECT_EQ(code, c.code) << c.star << "/" << c.level;
        EXPECT_EQ(possible, c.code == Code::SUCCESS);
    }
}

TEST_F(GrowthTest, TheStarUpPageShowsBothCapsAndItsCostsAndWaitsForTheLevel) {
    setGold(9000);
    setItems({{20007, 8}});
    setWeapons({{11, 1001, 3}});
    open(pieceData(11));
    tap("Button_evo_1");
    ASSERT_EQ(dialog->GetOpType(), Op::Evol);
    EXPECT_EQ(dialog->GetEvolveLevel(false)->getString(), "LV.5");
    EXPECT_EQ(dialog->GetEvolveLevel(false)->getTextColor(), engine::Color4B(td::RED));
    EXPECT_EQ(dialog->GetEvolveLevel(true)->getString(), "LV.10");
    EXPECT_EQ(dialog->GetCostLabel(0)->getString(), "9000/2000");
    EXPECT_EQ(dialog->GetCostLabel(1)->getString(), "8/5");
    EXPECT_EQ(dialog->GetCostLabel(2), nullptr);
    EXPECT_TRUE(greenConfirm());  // the skin does not read the level
    tap("Button_yes_4", 1.f);
    EXPECT_EQ(lastToast(), errorText(Code::LEVEL_LOW));
    EXPECT_TRUE(posted(RequestID::WeaponStreng_req).empty());
}

TEST_F(GrowthTest, AStarUpRisesOnceAtTheCapAndTheTopStarReadsMax) {
    setGold(9000);
    setItems({{20007, 12}});
    setWeapons({{11, 1001, 5}});
    open(pieceData(11));
    tap("Button_evo_1");
    tap("Button_yes_4", 1.f);
    ASSERT_EQ(posted(RequestID::WeaponStreng_req).size(), 1u);
    auto request = posted(RequestID::WeaponStreng_req)[0].as<korvat::WeaponStrengRequest>();
    EXPECT_EQ(request.id(), 11);
    EXPECT_EQ(request.itemproto_size(), 0);
    EXPECT_EQ(request.weapon_id_size(), 0);
    counted.clear();
    answerState(RequestID::WeaponStreng_req, td::ResponseState::Success);
    EXPECT_EQ(model->GetWeaponData(11)->star, 2);
    EXPECT_EQ(model->GetWeaponData(11)->level, 1);
    EXPECT_EQ(counted[std::string(td::HERO_WEAPON_UPGRADE)], 1);
    ASSERT_EQ(childrenOf<CommonEvoDlg>().size(), 1u);
    EXPECT_EQ(childrenOf<CommonEvoDlg>()[0]->GetStar(), 2);
    EXPECT_EQ(dialog->GetEvolveLevel(false)->getString(), "LV.10");
    EXPECT_EQ(dialog->GetEvolveLevel(true)->getString(), "LV.15");
    EXPECT_EQ(textOf("Text_level"), "1");
    // The server's item update: 7 pages held of the 10 the next star costs.
    pushItems({{20007, -5}});
    EXPECT_EQ(dialog->GetCostLabel(1)->getString(), "7/10");
    EXPECT_EQ(dialog->GetCostLabel(1)->getTextColor(), engine::Color4B(td::RED));
    pushItems({{20007, 3}});
    EXPECT_EQ(dialog->GetCostLabel(1)->getTextColor(), engine::Color4B(td::WHITE));
    EXPECT_TRUE(greenConfirm());
    setGold(4000);  // a wealth update rebuilds the page too
    EXPECT_EQ(dialog->GetCostLabel(0)->getString(), "4000/5000");
    EXPECT_FALSE(greenConfirm());
    run(6.f);  // the popup goes

    // The top star: Max twice, no cost left in any cell, a grey confirm and a disabled button.
    setWeapons({{11, 1001, 1, 0, 3}});
    tap("Button_back");
    tap("Button_evo_1");
    EXPECT_EQ(dialog->GetOpType(), Op::Info);  // disabled at the top star
    dialog->ShowEvolve();
    EXPECT_EQ(dialog->GetEvolveLevel(false)->getString(), "Max");
    EXPECT_EQ(dialog->GetEvolveLevel(true)->getString(), "Max");
    EXPECT_EQ(dialog->GetCostLabel(0), nullptr);
    EXPECT_EQ(dialog->GetCostLabel(1), nullptr);
    EXPECT_FALSE(greenConfirm());
    tap("Button_yes_4", 1.f);
    EXPECT_EQ(lastToast(), errorText(Code::LEVEL_MAX));
}

// ---- the feeding show -------------------------------------------------------------------------

TEST_F(WeaponTest, TheFeedingShowPicksItsIconsAndEndsOnTime) {
    struct Case {
        int pieces, units;
        std::size_t icons, shownPieces;
    };
    const Case cases[] = {{2, 2, 4, 2}, {1, 7, 5, 1}, {7, 3, 7, 7}, {0, 1, 1, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pieces * 10 + c.units);
        WeaponUpgradeConfig config;
        config.weaponData.weaponId = 1001;
        for (int i = 0; i < c.pieces; ++i) {
            WeaponData piece;
            piece.weaponId = 1101;
            config.weapons.push_back(piece);
        }
        if (c.units > 0) {
            config.materials = {{20009, c.units}};
        }
        bool called = false;
        auto show = WeaponUpgradeEffect::create(config, [&] { called = true; });
        td::popView(show, false);
        ASSERT_EQ(show->GetItems().size(), c.icons);
        std::size_t pieces = 0;
        for (const auto& shown : show->GetShown()) {
            pieces += shown.piece;
        }
        EXPECT_EQ(pieces, c.shownPieces);
        EXPECT_TRUE(show->GetShown().front().piece == (c.pieces > 0));
        run(WeaponUpgradeEffect::Duration(c.icons) - 0.05f);
        EXPECT_FALSE(called);
        run(0.1f);
        EXPECT_TRUE(called);
        EXPECT_EQ(show->getParent(), nullptr);
    }
    EXPECT_FLOAT_EQ(WeaponUpgradeEffect::Duration(4), 4.7f);
    EXPECT_FLOAT_EQ(WeaponUpgradeEffect::Duration(5), 5.3f);
    EXPECT_FLOAT_EQ(WeaponUpgradeEffect::Duration(7), 6.5f);
    EXPECT_FLOAT_EQ(WeaponUpgradeEffect::IconX(1, 1, 100), 568);
}

// ---- break-down -------------------------------------------------------------------------------

TEST_F(GrowthTest, ABreakDownTakesThePieceAtOnceThenShowsTheYield) {
    setWeapons({{11, 1001, 9, 40, 2}, {12, 1002}});
    open(pieceData(11));
    tap("Button_replace");  // the break-down button of an owned piece
    auto breakDowns = childrenOf<WeaponDecomposeDlg>();
    ASSERT_EQ(breakDowns.size(), 1u);
    EXPECT_TRUE(dialog->IsClosing() || !dialog->getParent());
    WeaponDecomposeDlg* breakDown = breakDowns[0];
    engine::Ptr<engine::Node> keep = breakDown->getPtr();
    // The yield reads the definition alone: a grown piece gives what a fresh one gives.
    EXPECT_EQ(breakDown->GetYield(), (std::optional<std::pair<int, int>>{{20007, 10}}));
    touchNode(*breakDown->GetConfirm());
    run(1.f);
    touchNode(*breakDown->GetConfirm());
    run(1.f);
    ASSERT_EQ(posted(RequestID::Decompose).size(), 1u);
    auto request = posted(RequestID::Decompose)[0].as<korvat::DecomposeRequest>();
    EXPECT_EQ(request.id(), 11);
    EXPECT_EQ(request.num(), 1);
    EXPECT_EQ(request.type(), 1);
    touch({4, 4});  // no outside close or cancel while the request is out
    run(0.2f);
    touchNode(*breakDown->GetCancel());
    run(0.2f);
    EXPECT_FALSE(breakDown->IsClosing());
    answerState(RequestID::Decompose, td::ResponseState::Fail);
    EXPECT_NE(model->GetWeaponData(11), nullptr);
    EXPECT_FALSE(breakDown->IsClosing());

    touchNode(*breakDown->GetConfirm());
    run(1.f);
    counted.clear();
    answerState(RequestID::Decompose, td::ResponseState::Success);
    EXPECT_EQ(model->GetWeaponData(11), nullptr);
    EXPECT_EQ(counted[std::string(td::WEAPON_UPDATE)], 1);
    EXPECT_TRUE(childrenOf<InformationDlg>().empty());  // the effect plays first
    run(3.f);
    ASSERT_EQ(childrenOf<InformationDlg>().size(), 1u);
    EXPECT_TRUE(breakDown->IsClosing() || !breakDown->getParent());
}

TEST_F(GrowthTest, APieceWithoutABreakDownRowOffersNone) {
    setWeapons({{12, 1002}});
    open(pieceData(12));
    EXPECT_FALSE(stateOf("Button_replace").first);
    engine::Value data = engine::Value::table();
    data.set("id", 12);
    auto* breakDown = dynamic_cast<WeaponDecomposeDlg*>(
        g_MC().OpenModule(td::UIModule::WeaponDecompose, data));
    ASSERT_NE(breakDown, nullptr);
    engine::Ptr<engine::Node> keep = breakDown->getPtr();
    EXPECT_FALSE(breakDown->GetYield());
    touchNode(*breakDown->GetConfirm());
    run(1.f);
    EXPECT_TRUE(posted(RequestID::Decompose).empty());
}

}  // namespace
}  // namespace weapontest
