// The deploy buttons of the barracks slots, through real touches in a running battle on the
// scene tests' lane: the own base's shield covers the lane's west end, barracks 1 is built at
// the start and trains a soldier of cost 30, barracks 2 stays empty.
#include "HudFixture.h"

#include "app/actor/ActorManager.h"
#include "app/actor/Camp.h"
#include "app/layers/battle/SoldierButton.h"
#include "app/utils/EventUtils.h"
#include "app/utils/LanguageManager.h"
#include "app/utils/LayoutUtils.h"
#include "app/utils/constants/EventNames.h"
#include "app/utils/constants/ServerEnums.h"
#include "engine/nodes/ProgressTimer.h"
#include "engine/ui/Button.h"
#include "native/CGameTileMap.h"

#include "app/UserDataManager.h"
#include "engine/render/DirectorDrawing.h"
#include "engine/render/SpriteFrameCache.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

using hudtest::HudTest;

// The tests start from ready(), which leaves barracks 1 built and the force known. Orders are
// counted from the recorded event, which arrives at once; the soldier, the charge and the
// population change follow when the scene handles it, so the tests tick before checking those.
class DeployButtonTest : public HudTest {
protected:
    /// The battle with barracks 1 finished; the force is set to `force`.
    SoldierButton* ready(double force = 100) {
        BattleScene* scene = startBattle(scenetest::kTuiTa);
        // Long enough for the barracks to finish building; the tests wait as long again after a
        // Build() of their own.
        tick(1.5f);
        layer = hud(scene);
        auto* button = dynamic_cast<SoldierButton*>(layer->GetSoldierButton(1));
        EXPECT_NE(button, nullptr);
        // The call takes a change, so the current force is subtracted: from 80 to a wanted 30 it
        // passes -50.
        battle()->UpdateCurResCount(force - battle()->GetCurResCount());
        // The table test calls ready() once per row; the event is registered just the first time.
        if (!recording) {
            record(std::string(td::ADD_SOLDIER_EVENT));
            recording = true;
        }
        return button;
    }
    engine::Vec2 screenOf(engine::Vec2 mapPoint) const {
        return battle()->GetGameMap()->convertToWorldSpace(mapPoint);
    }
    engine::Vec2 centreOf(const SoldierButton& button) const {
        return button.convertToWorldSpace({SoldierButton::kSize / 2, SoldierButton::kSize / 2});
    }
    // The touch ends where its last move went, and that point is the deploy target. The target
    // must lie off the button, since a touch that ends over it counts as a tap.
    void drag(const SoldierButton& button, engine::Vec2 to) {
        engine::EventDispatcher* input = director->getEventDispatcher();
        const engine::Vec2 from = centreOf(button);
        input->dispatchTouchBegan(1, from);
        input->dispatchTouchMoved(1, (from + to) * 0.5f);
        input->dispatchTouchMoved(1, to);
        input->dispatchTouchEnded(1, to);
    }
    // Counts the orders since received was last cleared. The index operator creates an empty entry
    // when nothing has been sent, which gives 0 and is why this method is not const.
    std::size_t sent() { return received[std::string(td::ADD_SOLDIER_EVENT)].size(); }
    // Error texts are stored in the language table under "errormsg" and the code's number, so a
    // code of 12 would be looked up as "errormsg12".
    std::string errorText(td::ErrorCode code) const {
        return g_LM().getBy("errormsg" + std::to_string(td::toInt(code)));
    }

    BattleUILayer* layer = nullptr;
    bool recording = false;
};

TEST_F(DeployButtonTest, TheButtonsMirrorTheirBarracks) {
    SoldierButton* built = ready();
    auto* empty = dynamic_cast<SoldierButton*>(layer->GetSoldierButton(2));
    ASSERT_TRUE(built && empty);
    // The layout has a holder node for the slot, named by its number, and the button hangs below
    // it under tag 1.
    EXPECT_EQ(td::FindNode(layer->GetUIRoot(), "SoldierBtn_1")->getChildByTag(1), built);
    EXPECT_NE(built->getChildByName("Button_up"), nullptr);
    // Built: portrait, career, cost, enabled; the frame took the career's picture.
    EXPECT_TRUE(built->IsEnabled());
    EXPECT_NE(built->GetPortrait(), nullptr);
    EXPECT_NE(built->GetCareerIcon(), nullptr);
    EXPECT_EQ(built->GetCost(), 30);
    EXPECT_EQ(built->GetCostLabel()->getString(), "30");
    EXPECT_NE(built->GetFrameFile(), "UI/battle/yingxiongkuang_0.png");
    EXPECT_EQ(built->getColor(), td::WHITE);
    // Empty slot: disabled, grey, no portrait; its touches are swallowed and do nothing.
    EXPECT_FALSE(empty->IsEnabled());
    EXPECT_FALSE(empty->isEnable());
    EXPECT_EQ(empty->getColor(), td::BTN_PRESSED_COLOR);
    EXPECT_EQ(empty->GetPortrait(), nullptr);
    EXPECT_EQ(empty->GetFrameFile(), "UI/battle/yingxiongkuang_0.png");
    drag(*empty, screenOf({400, 150}));
    EXPECT_EQ(sent(), 0u);
    // The focus is compared with what it was before the tap, not with null, so the check holds
    // whatever had the focus at that time.
    const std::shared_ptr<FocusNode> holder = battle()->GetFocusNode();
    touchNode(*empty);
    EXPECT_EQ(battle()->GetFocusNode(), holder);
}

// Each row starts a new battle and breaks at most one condition. AddSoldier() is called directly
// with a screen point, which leaves touch handling out and gives the result of the checks as a
// return value.
TEST_F(DeployButtonTest, DeployChecksInOrder) {
    struct Case {
        const char* what;
        double force;
        int population;  // below the limit by this much (0: at the limit)
        engine::Vec2 target;
        bool sent;
        std::string toast;  // "" none; "force"/"popu": the error texts
        std::optional<engine::Vec2> landed;
    };
    // The row on open ground lands where it was aimed. The wall row moves from (401, 10) to (400,
    // 48) and still counts as a success. Refused rows have no landing point.
    const std::vector<Case> cases = {
        {"force equal to the cost passes", 30, 1, {400, 150}, true, "", engine::Vec2{400, 150}},
        {"force below the cost", 29, 1, {400, 150}, false, "force", {}},
        {"population at the limit", 100, 0, {400, 150}, false, "popu", {}},
        {"inside the own base's shield", 100, 1, {100, 150}, false, "a00176", {}},
        {"a wall tile snaps to the nearest tile centre", 100, 1, {401, 10}, true, "",
         engine::Vec2{400, 48}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SoldierButton* button = ready(c.force);
        ASSERT_NE(button, nullptr);
        const int limit = battle()->GetMaxPopulation();
        // The change that leaves the population the row's number below the limit. With a limit of
        // 20, a current 3 and a row value of 1 it is 16, giving 19: room for exactly one more.
        battle()->UpdateCurPopulation(limit - c.population - battle()->GetCurPopulation());
        const std::size_t toastsBefore = toasts().size();
        const bool ok = button->AddSoldier(screenOf(c.target));
        EXPECT_EQ(ok, c.sent);
        EXPECT_EQ(sent(), c.sent ? 1u : 0u);
        // The cooldown starts with the order itself, before the scene has charged anything; a
        // refused deployment must not start it.
        EXPECT_EQ(button->IsCooling(), c.sent);
        EXPECT_DOUBLE_EQ(battle()->GetCurResCount(), c.force);  // the scene charges, later
        std::vector<std::string> now = toasts();
        if (c.toast.empty()) {
            // A success must add no toast at all, while a refusal must add at least one, the last
            // being the expected text.
            EXPECT_EQ(now.size(), toastsBefore);
        } else {
            ASSERT_GT(now.size(), toastsBefore);
            // The two short words stand for texts found through error codes; other values are
            // language keys themselves.
            const std::string want = c.toast == "force"  ? errorText(td::ErrorCode::FORCE_NOT_ENOUGH)
                                     : c.toast == "popu" ? errorText(td::ErrorCode::POPU_MAX)
                                                         : g_LM().getBy(c.toast);
            EXPECT_EQ(now.back(), want);
        }
        if (c.landed) {
            ASSERT_TRUE(button->GetLastTarget());
            EXPECT_NEAR(button->GetLastTarget()->x, c.landed->x, 0.01);
            EXPECT_NEAR(button->GetLastTarget()->y, c.landed->y, 0.01);
        }
        // Keeps this row's order out of the next row's count.
        received.clear();
    }
}

TEST_F(DeployButtonTest, ADragBringsOneSoldierChargedOnceAndTheCooldownEndsIt) {
    SoldierButton* button = ready(100);
    const std::size_t before = ActorManager::GetInstance()->GetSelfVec().size();
    const int population = battle()->GetCurPopulation();
    drag(*button, screenOf({400, 150}));
    ASSERT_EQ(sent(), 1u);
    EXPECT_FALSE(button->IsEnabled());
    // No time has passed since the drag, so the cover is still full; it runs down to 0 as the
    // cooldown ends.
    EXPECT_FLOAT_EQ(button->GetCover()->getPercentage(), 100);
    EXPECT_EQ(button->GetDragMarker(), nullptr);
    // A second drag while cooling sends nothing.
    drag(*button, screenOf({420, 150}));
    EXPECT_EQ(sent(), 1u);
    // Gives the scene time to act on the order: 100 - 30 leaves 70, and the soldier takes one
    // place of the population.
    tick(0.25f);
    EXPECT_EQ(ActorManager::GetInstance()->GetSelfVec().size(), before + 1);
    EXPECT_DOUBLE_EQ(battle()->GetCurResCount(), 70);
    EXPECT_EQ(battle()->GetCurPopulation(), population + 1);
    // The cooldown is 5 s and 0.25 s have gone already, so this ends about 0.45 s after it.
    tick(float(button->GetCd()) + 0.2f);
    EXPECT_TRUE(button->IsEnabled());
    EXPECT_FALSE(button->IsCooling());
    EXPECT_FLOAT_EQ(button->GetCover()->getPercentage(), 0);
}

TEST_F(DeployButtonTest, TapThenTapTheMapDeploysAndReleasesTheFocus) {
    SoldierButton* button = ready(100);
    touchNode(*button);
    EXPECT_TRUE(button->IsActive());
    EXPECT_TRUE(button->IsSelected());
    // While a button holds the focus, the actors on the map do not take touches, so the next tap
    // on the map is free to name the deploy point.
    EXPECT_FALSE(battle()->GetActorCanTouch());
    EXPECT_EQ(sent(), 0u);
    touch(screenOf({400, 150}));
    EXPECT_EQ(sent(), 1u);
    EXPECT_FALSE(button->IsActive());
    EXPECT_FALSE(button->IsSelected());
    EXPECT_TRUE(battle()->GetActorCanTouch());
    EXPECT_EQ(battle()->GetFocusNode(), nullptr);  // released

    // A failed map tap releases the focus too; a second tap on the button releases it.
    tick(float(button->GetCd()) + 0.3f);
    ASSERT_TRUE(button->IsEnabled());
    touchNode(*button);
    touch(screenOf({100, 150}));  // inside the shield
    EXPECT_EQ(sent(), 1u);
    // Here a refused map tap ends the focus, where a conveyor card would keep it.
    EXPECT_FALSE(button->IsActive());
    touchNode(*button);
    ASSERT_TRUE(button->IsActive());
    touchNode(*button);
    EXPECT_FALSE(button->IsActive());
    EXPECT_EQ(sent(), 1u);
}

TEST_F(DeployButtonTest, TwoQuickDeploysWithForceForOneBringOneSoldier) {
    SoldierButton* first = ready(40);
    // A second barracks on slot 2, finished.
    Camp* second = ActorManager::GetInstance()->FindCamp(2);
    ASSERT_NE(second, nullptr);
    // Slot 2 starts locked, so it is unlocked before the build. It gets the type of barracks 1, so
    // both buttons ask for the same cost.
    second->Lock(false);
    second->Build(ActorManager::GetInstance()->FindCamp(1)->GetCampType());
    tick(1.5f);
    ASSERT_TRUE(second->IsBuildOver());
    auto* other = dynamic_cast<SoldierButton*>(layer->GetSoldierButton(2));
    ASSERT_TRUE(other && other->IsEnabled());
    // Sets the force again after the build and the wait, so that the sums below start from exactly
    // 40.
    battle()->UpdateCurResCount(40 - battle()->GetCurResCount());
    const std::size_t before = ActorManager::GetInstance()->GetSelfVec().size();
    drag(*first, screenOf({400, 150}));
    drag(*other, screenOf({420, 150}));
    EXPECT_EQ(sent(), 2u);  // both passed the test before the first charge
    tick(0.3f);
    EXPECT_EQ(ActorManager::GetInstance()->GetSelfVec().size(), before + 1);
    // Both orders saw 40 against a cost of 30. The scene charges the first, leaving 10, and
    // refuses the second, so the force does not fall to -20.
    EXPECT_DOUBLE_EQ(battle()->GetCurResCount(), 10);
    EXPECT_GE(battle()->GetCurResCount(), 0);
}

TEST_F(DeployButtonTest, ASaleEmptiesTheButtonAndARebuildGivesItBackWithoutCooldown) {
    SoldierButton* button = ready(100);
    drag(*button, screenOf({400, 150}));
    ASSERT_TRUE(button->IsCooling());
    Camp* camp = ActorManager::GetInstance()->FindCamp(1);
    // Read before the sale, because the rebuild below needs the type again.
    const int type = camp->GetCampType();
    camp->Sell();
    // The sale reaches the button without a tick or an UpdateSelf() from the test.
    EXPECT_EQ(button->GetLevel(), 0);
    EXPECT_FALSE(button->IsEnabled());
    EXPECT_EQ(button->GetPortrait(), nullptr);
    EXPECT_FALSE(button->GetUpButton()->isVisible());
    tick(float(button->GetCd()) + 1);  // the dropped cooldown does not enable it
    EXPECT_FALSE(button->IsEnabled());
    camp->Build(type);
    tick(1.5f);
    // The rebuilt button is ready at once: the cooldown from before the sale is neither resumed
    // nor started anew.
    EXPECT_TRUE(button->IsEnabled());
    EXPECT_FALSE(button->IsCooling());
    EXPECT_FLOAT_EQ(button->GetCover()->getPercentage(), 0);
}

TEST_F(DeployButtonTest, TheDragMarkerFollowsTheFingerAndADragBackOverTheButtonIsATap) {
    SoldierButton* button = ready(100);
    // The events are sent one by one instead of through drag(), because the marker has to be
    // checked between them.
    engine::EventDispatcher* input = director->getEventDispatcher();
    input->dispatchTouchBegan(1, centreOf(*button));
    input->dispatchTouchMoved(1, screenOf({400, 150}));
    EXPECT_NE(button->GetDragMarker(), nullptr);
    input->dispatchTouchMoved(1, centreOf(*button));
    EXPECT_EQ(button->GetDragMarker(), nullptr);  // back inside: gone
    // Where the touch ends decides what it was, not how far it went on the way: this one left the
    // button and came back, so it takes the focus and sends no order.
    input->dispatchTouchEnded(1, centreOf(*button));  // ends over the button: a tap
    EXPECT_TRUE(button->IsActive());
    touchNode(*button);
    EXPECT_FALSE(button->IsActive());
    EXPECT_EQ(sent(), 0u);
}

// Adds a soldier to the owned ones with just the id set. Nothing here takes it away again, so in a
// table of cases it stays owned for the rows that follow.
void own(int soldierId) {
    SoldierData owned;
    owned.role_id = soldierId;
    UserDataManager::GetInstance()->UpdateSoldierData(owned);
}

TEST_F(DeployButtonTest, TheUpgradeArrowFollowsTheUnlockedSoldiersOfTheNextLevel) {
    SoldierButton* button = ready();
    Camp* camp = ActorManager::GetInstance()->FindCamp(1);
    // The record names soldiers the fixture knows: 102 at level 2, branches 104 (never owned)
    // and 201, finals 201 and 104.
    CampInfo record = *camp->GetData();
    record.level2_role = 102;
    record.level3_branch1 = 104;
    record.level3_branch2 = 201;
    record.level4_final1 = 201;
    record.level4_final2 = 104;
    camp->SetData(record);
    struct Case {
        int unlock;  // soldier owned from this row on (0: none more)
        int level;
        int branch;
        bool arrow;
    };
    // The row order matters, since ownership adds up. Level 1 asks for 102, level 2 for 104 or
    // 201, level 3 for 201 on branch 1 and 104 on branch 2, and level 4 has nothing above it. At
    // first none of these is owned, so no arrow shows. Once 201 is owned, level 2 and level 3
    // branch 1 get theirs, but branch 2 still waits for 104. Owning 102 then opens level 1.
    const Case cases[] = {
        {0, 1, 0, false},  {0, 2, 0, false},  {0, 3, 1, false}, {0, 4, 2, false},
        {201, 2, 0, true},  // one branch soldier is enough
        {0, 3, 1, true},   {0, 3, 2, false},  {102, 1, 0, true}, {0, 4, 1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "level " << c.level << " branch " << c.branch
                                        << " after owning " << c.unlock);
        if (c.unlock) {
            own(c.unlock);
        }
        camp->SetLevel(c.level, c.branch);
        // Makes the button read the camp's new level before the arrow is checked.
        button->UpdateSelf();
        EXPECT_EQ(button->CheckCanUpgrade(), c.arrow);
        EXPECT_EQ(button->GetUpButton()->isVisible(), c.arrow);
    }
    // The picker's options at level 2: both branches, each with its own icon and lock.
    camp->SetLevel(2, 0);
    button->UpdateSelf();
    // Locked choices are listed too. The lock follows ownership: 201 was given in the loop above
    // and is open, 104 was not.
    const std::vector<CampUpgradeOption> options = button->GetConfig();
    ASSERT_EQ(options.size(), 2u);
    EXPECT_EQ(options[0].soldierId, 104);
    EXPECT_EQ(options[1].soldierId, 201);
    EXPECT_EQ(options[0].icon, "UI/icon/camp/bingying_1_1");
    EXPECT_EQ(options[1].branch, 2);
    EXPECT_DOUBLE_EQ(options[1].cost, 250);
    EXPECT_TRUE(options[0].lock);
    EXPECT_FALSE(options[1].lock);
    camp->SetLevel(4, 1);
    button->UpdateSelf();
    EXPECT_TRUE(button->GetConfig().empty());
    // A tap on the arrow opens the picker with the options; with none nothing opens.
    std::vector<std::size_t> opened;
    SoldierButton::UpgradePicker() = [&opened](const std::vector<CampUpgradeOption>& list,
                                               engine::Vec2) { opened.push_back(list.size()); };
    // The camp is at level 4 here, where there are no options, so this call must not reach the
    // picker.
    button->ShowUpgrade();
    camp->SetLevel(3, 1);
    button->UpdateSelf();
    touchNode(*button->GetUpButton());
    SoldierButton::UpgradePicker() = nullptr;
    // One entry shows that the level 4 call opened nothing; its value 1 is the single final
    // soldier that level 3 branch 1 leads to.
    EXPECT_EQ(opened, std::vector<std::size_t>{1});
}

TEST_F(DeployButtonTest, ALevelUpKeepsTheRunningCooldown) {
    SoldierButton* button = ready(100);
    ASSERT_DOUBLE_EQ(button->GetCd(), 5);
    drag(*button, screenOf({400, 150}));
    ASSERT_TRUE(button->IsCooling());
    tick(1);
    own(102);
    // The barracks goes up one second into the cooldown, so the old and the new duration could be
    // mixed up.
    ActorManager::GetInstance()->FindCamp(1)->SetLevel(2);
    button->UpdateSelf();
    EXPECT_DOUBLE_EQ(button->GetCd(), 7);  // for the next deployment
    EXPECT_TRUE(button->IsCooling());
    // 5.3 s have passed since the deployment: past the old 5 s but short of the new 7 s, so an
    // enabled button shows that the running cooldown was not stretched.
    tick(4.3f);
    EXPECT_TRUE(button->IsEnabled());  // the first cooldown kept its 5 s
}

TEST_F(DeployButtonTest, TheButtonsAreDrawnInEachState) {
    engine::SpriteFrameCache::getInstance().addSpriteFramesWithFile("UI/battle/battle.plist");
    // Soldier 102 is what level 1 can be upgraded to, so owning it brings up the arrow of button 1
    // for the picture.
    own(102);
    SoldierButton* ready1 = ready(100);
    Camp* second = ActorManager::GetInstance()->FindCamp(2);
    second->Lock(false);
    second->Build(1);
    tick(1.5f);
    auto* cooling = dynamic_cast<SoldierButton*>(layer->GetSoldierButton(2));
    ASSERT_NE(cooling, nullptr);
    drag(*cooling, screenOf({420, 150}));
    // Lets the cooldown of slot 2 run a little, so the picture shows its cover in motion beside
    // the focused button of slot 1.
    tick(1.2f);
    touchNode(*ready1);  // focused, with its arrow
    ASSERT_TRUE(ready1->IsActive());
    const std::filesystem::path folder = testsupport::binaryDir() / "hud-screens";
    std::filesystem::create_directories(folder);
    const std::filesystem::path png = folder / "deploy_buttons.png";
    ASSERT_TRUE(engine::saveFrameAsPng(png.string()));
    // Checks the size of the file, not what it shows; the picture is there to be looked at.
    EXPECT_GT(std::filesystem::file_size(png), 2000u);
}

}  // namespace
