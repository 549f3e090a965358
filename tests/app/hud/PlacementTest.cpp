// What is tested: the formation text (read and written), and the troop placement of a friend
// duel: the list and its count labels, placing by a map tap and a drag, taking off, clearing and
// their force, spent-force and population bookkeeping, the refusals (blocked tile, a kind at its
// limit, a fourth hero), dragging placed units, the saved formation over budget, and the
// fixed-slot trial placement with its own budget.
#include "PlacementFixture.h"

#include "app/actor/Actor.h"
#include "app/data/FormationString.h"
#include "app/layers/battle/TrialPaibingUILayer.h"
#include "app/utils/EventUtils.h"
#include "app/utils/LanguageManager.h"
#include "app/utils/LayoutUtils.h"
#include "engine/core/Director.h"
#include "engine/event/EventDispatcher.h"
#include "engine/platform/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/ListView.h"

#include <gtest/gtest.h>

namespace hudtest {
namespace {

TEST(FormationStringTest, ReadsWhatItWritesAndSkipsWhatIsNotAnEntry) {
    struct Case {
        const char* text;
        std::vector<std::array<int, 3>> entries;
        std::size_t warnings;
    };
    const Case cases[] = {
        {"", {}, 0},
        {"101:3:4;102:5:6", {{101, 3, 4}, {102, 5, 6}}, 0},
        {"101:3:4:9:x", {{101, 3, 4}}, 0},                 // fields past the third
        {"101:3.7:-4.2", {{101, 3, -5}}, 0},               // floored
        {"bad;102:5;104:x:1;;105:7:8", {{105, 7, 8}}, 4},  // each bad entry logged
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        engine::log::Capture log;
        std::vector<std::array<int, 3>> read;
        for (const FormationItem& item : FormationString::Read(c.text)) {
            read.push_back({item.id, item.x, item.y});
        }
        EXPECT_EQ(read, c.entries);
        EXPECT_EQ(log.count(engine::LogLevel::Warn), c.warnings);
    }
    const std::vector<FormationItem> units = {FormationString::Entry(101, {520.9f, 800.2f}),
                                              FormationString::Entry(301, {-0.5f, 7})};
    EXPECT_EQ(FormationString::Write(units), "101:520:800;301:-1:7");
    EXPECT_EQ(FormationString::Write(FormationString::Read("101:520:800;301:-1:7")),
              "101:520:800;301:-1:7");
    EXPECT_EQ(FormationString::Write({}), "");
}

TEST_F(PlacementTest, TheLayoutCarriesTheNamedNodesAndTheListShowsCampsAndHeroes) {
    PaibingUILayer* layer = enterDuel();
    ASSERT_NE(layer, nullptr);
    engine::Node* root = layer->GetUIRoot();
    for (const char* name : {"Panel_top", "resbg", "popbg", "Panel_middle", "bg", "hero_tab",
                             "role1", "role6", "ListView", "Button_clear_4", "Button_start",
                             "Panel_bottom", "Node_guide"}) {
        EXPECT_NE(td::FindNode(root, name), nullptr) << name;
    }
    EXPECT_EQ(layer->GetKind(), td::ActorType::Soldier);
    EXPECT_EQ(layer->GetListIds(), (std::vector<int>{101, 102, 103, 104, 105, 106}));
    ASSERT_EQ(layer->GetList()->getItems().size(), 2u);  // rows of three
    EXPECT_NE(layer->GetList()->getItem(0)->getChildByTag(11)->getChildByTag(3), nullptr);
    EXPECT_EQ(layer->GetCountText(0), "5");  // arena_num of an owned kind
    EXPECT_EQ(layer->GetCountText(2), "");   // not owned: a lock, no labels
    EXPECT_EQ(layer->GetPopulationText(), "0");
    EXPECT_FALSE(layer->GetStartButton()->isEnabled());
    layer->ChooseCamp(2);
    EXPECT_EQ(layer->GetListIds().front(), 201);
    EXPECT_EQ(layer->GetCountText(0), "");  // 201 is not owned
    layer->ChooseHeroTab();
    EXPECT_EQ(layer->GetListIds(),
              (std::vector<int>{1001, 1002, 1003, 1100, 1200, 1300, 1400}));
    EXPECT_FALSE(td::IsVisible(td::FindNode(root, "role1")));
    EXPECT_EQ(layer->GetCountText(3), "1");  // 1100: owned, not on the map
    EXPECT_EQ(layer->GetCountText(6), "");   // 1400 not owned
}

TEST_F(PlacementTest, PlacingTakingOffAndClearingKeepForceSpentForceAndPopulation) {
    PaibingUILayer* layer = enterDuel();
    ASSERT_NE(layer, nullptr);
    const double force = battle()->GetCurResCount();
    ASSERT_GE(force, 40);
    choose(*layer, 0);
    EXPECT_EQ(layer->GetChosen(), 101);
    EXPECT_TRUE(layer->HasFocus());
    const engine::Vec2 spot = tilePoint(true);
    // The scene hands a map tap to the focus holder.
    touch(screenOf(spot));
    ASSERT_EQ(layer->GetTotalCount(), 1);
    EXPECT_TRUE(layer->HadChanged());
    EXPECT_EQ(battle()->GetCurResCount(), force - 10);
    EXPECT_EQ(battle()->GetCostRes(), 10);
    EXPECT_EQ(battle()->GetCurPopulation(), 1);
    EXPECT_EQ(layer->GetPopulationText(), "1");
    EXPECT_EQ(layer->GetCountText(0), "4");
    EXPECT_TRUE(layer->GetStartButton()->isEnabled());
    std::vector<Actor*> units = layer->GetPlacedUnits();
    ASSERT_EQ(units.size(), 1u);
    layer->RemoveActor(units[0]);
    EXPECT_EQ(battle()->GetCurResCount(), force);
    EXPECT_EQ(battle()->GetCostRes(), 0);
    EXPECT_EQ(battle()->GetCurPopulation(), 0);
    EXPECT_EQ(layer->GetCountText(0), "5");
    EXPECT_FALSE(layer->GetStartButton()->isEnabled());
    // The choice stays: each tap places another; clear takes them all off.
    touch(screenOf(tilePoint(true, 3)));
    touch(screenOf(tilePoint(true, 6)));
    choose(*layer, 1);
    touch(screenOf(tilePoint(true, 9)));
    EXPECT_EQ(layer->GetTotalCount(), 3);
    EXPECT_EQ(battle()->GetCostRes(), 40);
    layer->RemoveAllActor();
    EXPECT_TRUE(layer->GetPlacedUnits().empty());
    EXPECT_EQ(layer->GetTotalCount(), 0);
    EXPECT_EQ(battle()->GetCurResCount(), battle()->GetInitRes());
    EXPECT_EQ(battle()->GetCostRes(), 0);
    EXPECT_EQ(battle()->GetCurPopulation(), 0);
    EXPECT_EQ(layer->GetPopulationText(), "0");
    EXPECT_FALSE(layer->GetStartButton()->isEnabled());
    EXPECT_TRUE(layer->HadChanged());  // clearing leaves the flag as it was
}

TEST_F(PlacementTest, RefusalsChargeNothingAndKeepTheChoice) {
    PaibingUILayer* layer = enterDuel();
    ASSERT_NE(layer, nullptr);
    const double force = battle()->GetCurResCount();
    choose(*layer, 0);
    // A blocked tile.
    layer->DoFocus(screenOf(tilePoint(false)));
    EXPECT_EQ(layer->GetTotalCount(), 0);
    EXPECT_FALSE(layer->HadChanged());
    EXPECT_EQ(battle()->GetCurResCount(), force);
    EXPECT_EQ(toasts().back(), g_LM().getBy("a00176"));
    EXPECT_EQ(layer->GetChosen(), 101);
    // A kind at its arena_num.
    for (int k = 0; k < 5; ++k) {
        EXPECT_TRUE(layer->CreateActor(td::ActorType::Soldier, 101, tilePoint(true, k * 3)));
    }
    EXPECT_FALSE(layer->CreateActor(td::ActorType::Soldier, 101, tilePoint(true, 20)));
    EXPECT_EQ(toasts().back(), g_LM().getBy("a00224"));
    EXPECT_EQ(layer->GetCountText(0), "0");
    // A hero on the map is not placed twice, silently; 1001 (not a whole hundred) shows locked
    // under its hundreds and cannot be chosen.
    layer->ChooseHeroTab();
    choose(*layer, 3);  // 1100
    layer->DoFocus(screenOf(tilePoint(true, 30)));
    EXPECT_EQ(layer->GetTotalCount(), 6);
    EXPECT_EQ(layer->GetCountText(3), "0");
    const std::size_t shown = toasts().size();
    layer->DoFocus(screenOf(tilePoint(true, 33)));
    EXPECT_EQ(layer->GetTotalCount(), 6);
    EXPECT_EQ(toasts().size(), shown);
    choose(*layer, 0);
    EXPECT_EQ(layer->GetChosen(), 1100);  // the choice did not move to the locked entry
}

TEST_F(PlacementTest, AFourthHeroShowsItsToast) {
    // The player owns 1400 too, so that four heroes can be chosen.
    korvat::HeroProto extra;
    extra.set_id(40);
    extra.set_hid(1400);
    extra.set_level(1);
    extra.set_star(1);
    UserDataManager::GetInstance()->UpdateHeroData(extra);
    PaibingUILayer* layer = enterDuel();
    ASSERT_NE(layer, nullptr);
    layer->ChooseHeroTab();
    for (int index : {3, 4, 5}) {  // 1100, 1200, 1300
        choose(*layer, index);
        layer->DoFocus(screenOf(tilePoint(true, index * 4)));
    }
    ASSERT_EQ(layer->GetTotalCount(), 3);
    choose(*layer, 6);  // 1400
    const double force = battle()->GetCurResCount();
    layer->DoFocus(screenOf(tilePoint(true, 20)));
    EXPECT_EQ(layer->GetTotalCount(), 3);
    EXPECT_EQ(battle()->GetCurResCount(), force);
    EXPECT_EQ(toasts().back(), g_LM().getBy("a00326"));
    EXPECT_EQ(layer->WriteFormation(td::ActorType::Soldier), "");
    const std::string heroes = layer->WriteFormation(td::ActorType::Hero);
    EXPECT_EQ(FormationString::Read(heroes).size(), 3u);
    // Saved on start, and what the next placement loads.
    layer->StartFight();
    EXPECT_TRUE(sender.Holds(td::RequestID::SetFormation));
    const std::optional<SelfPVPData>& self = UserDataManager::GetInstance()->GetPVPData().selfData;
    ASSERT_TRUE(self.has_value());
    EXPECT_EQ(FormationString::Write(self->hero_item), heroes);
    EXPECT_TRUE(self->soldier_item.empty());
}

TEST_F(PlacementTest, DraggingMovesOnWalkableTilesAndOffABlockedTileRefunds) {
    PaibingUILayer* layer = enterDuel();
    ASSERT_NE(layer, nullptr);
    const double force = battle()->GetCurResCount();
    const engine::Vec2 spot = tilePoint(true);
    ASSERT_TRUE(layer->CreateActor(td::ActorType::Soldier, 101, spot));
    Actor* unit = layer->GetPlacedUnits().at(0);
    engine::EventDispatcher* input = director->getEventDispatcher();
    const engine::Vec2 grip = screenOf(spot + engine::Vec2{0, 10});
    // Touched and let go without a move: it stays, nothing changed.
    input->dispatchTouchBegan(1, grip);
    EXPECT_EQ(layer->GetGrabbed(), unit);
    input->dispatchTouchEnded(1, grip);
    EXPECT_EQ(unit->getPosition(), spot);
    EXPECT_FALSE(layer->HadChanged());
    // To another walkable tile.
    const engine::Vec2 other = tilePoint(true, 5);
    input->dispatchTouchBegan(1, grip);
    input->dispatchTouchMoved(1, screenOf(other + engine::Vec2{0, 10}));
    input->dispatchTouchEnded(1, screenOf(other + engine::Vec2{0, 10}));
    EXPECT_EQ(unit->getPosition(), other);
    EXPECT_TRUE(layer->HadChanged());
    // Over a blocked tile it hides; let go there it is taken off and refunded.
    const engine::Vec2 blocked = tilePoint(false);
    input->dispatchTouchBegan(1, screenOf(other + engine::Vec2{0, 10}));
    input->dispatchTouchMoved(1, screenOf(blocked + engine::Vec2{0, 10}));
    EXPECT_FALSE(unit->isVisible());
    input->dispatchTouchEnded(1, screenOf(blocked + engine::Vec2{0, 10}));
    EXPECT_TRUE(layer->GetPlacedUnits().empty());
    EXPECT_EQ(battle()->GetCurResCount(), force);
    EXPECT_EQ(battle()->GetCostRes(), 0);
}

TEST_F(PlacementTest, ADragFromThePanelPlacesWhereItIsLetGoButNotOverThePanel) {
    PaibingUILayer* layer = enterDuel();
    ASSERT_NE(layer, nullptr);
    choose(*layer, 0);
    engine::Node* panel = layer->GetListPanel();
    const engine::Vec2 from = panel->convertToWorldSpace({panel->getContentSize().width / 2, 62});
    engine::EventDispatcher* input = director->getEventDispatcher();
    input->dispatchTouchBegan(1, from);
    input->dispatchTouchMoved(1, from + engine::Vec2{0, 20});
    input->dispatchTouchEnded(1, from + engine::Vec2{0, 20});
    EXPECT_EQ(layer->GetTotalCount(), 0);
    const engine::Vec2 spot = tilePoint(true);
    input->dispatchTouchBegan(1, from);
    input->dispatchTouchMoved(1, screenOf(spot));
    input->dispatchTouchEnded(1, screenOf(spot));
    ASSERT_EQ(layer->GetTotalCount(), 1);
    EXPECT_EQ(layer->GetPlacedUnits().at(0)->getPosition(), spot);
}

TEST_F(PlacementTest, ASavedFormationOverBudgetIsPlacedInOrderHeroesFirstAndNotSavedAgain) {
    const engine::Vec2 a{40, 112}, b{56, 112}, c{72, 112};
    PaibingUILayer* layer = enterDuel(
        {{1100, int(a.x), int(a.y)}},
        {{102, int(b.x), int(b.y)}, {101, int(c.x), int(c.y)}, {101, 88, 112}, {777, 1, 1}}, 22);
    ASSERT_NE(layer, nullptr);
    // 22: the hero (5), not 102 (20), one 101 (10), not the second; 777 is no soldier.
    EXPECT_EQ(FormationString::Read(layer->WriteFormation(td::ActorType::Hero)).size(), 1u);
    EXPECT_EQ(layer->WriteFormation(td::ActorType::Soldier), "101:72:112");
    EXPECT_EQ(battle()->GetCurResCount(), 7);
    EXPECT_FALSE(layer->HadChanged());
    layer->StartFight();
    EXPECT_FALSE(sender.Holds(td::RequestID::SetFormation));
    EXPECT_TRUE(sender.Holds(td::RequestID::FriendFightBefore));
}

// ---- the fixed-slot trial placement ----------------------------------------------------------

TEST_F(PlacementTest, TheFixedSlotsPayFromTheirOwnBudgetAndClearToTheBattlesForce) {
    ASSERT_NE(enterDuel(), nullptr);
    record(TrialPaibingUILayer::kStartEvent);
    const double force = battle()->GetCurResCount();
    auto layer = TrialPaibingUILayer::create();
    director->getRunningScene()->addChild(layer, 200);
    frameOnce();
    EXPECT_EQ(layer->GetBudget(), force);
    EXPECT_EQ(layer->GetCostText(1), "10");
    EXPECT_EQ(layer->GetCountText(1), "0");
    EXPECT_TRUE(layer->IsSlotLocked(3));
    EXPECT_FALSE(layer->GetStartButton()->isEnabled());
    // Ten of one kind when the budget allows: no per-kind limit.
    for (int k = 0; k < 10; ++k) {
        ASSERT_TRUE(layer->CreateActor(101, tilePoint(true, k * 2)));
    }
    EXPECT_EQ(layer->GetCountText(1), "10");
    EXPECT_EQ(layer->GetBudget(), force - 100);
    EXPECT_EQ(battle()->GetCurResCount(), force);  // the battle's force is never touched
    EXPECT_EQ(battle()->GetCostRes(), 0);
    layer->RemoveActor(placement::PlayerUnits().at(0));
    EXPECT_EQ(layer->GetBudget(), force - 90);
    battle()->UpdateCurResCount(25);  // force the battle gained meanwhile
    layer->RemoveAllActor();
    EXPECT_EQ(layer->GetBudget(), force + 25);
    EXPECT_EQ(layer->GetCountText(1), "0");
    // A drag from a slot shows the figure and places where it is let go.
    engine::ui::ImageView* slot = layer->GetSlot(1);
    const engine::Vec2 from = slot->convertToWorldSpace(
        {slot->getContentSize().width / 2, slot->getContentSize().height / 2});
    const engine::Vec2 spot = tilePoint(true);
    engine::EventDispatcher* input = director->getEventDispatcher();
    input->dispatchTouchBegan(1, from);
    input->dispatchTouchMoved(1, screenOf(spot));
    EXPECT_NE(layer->GetFigure(), nullptr);
    input->dispatchTouchEnded(1, screenOf(spot));
    EXPECT_EQ(layer->GetFigure(), nullptr);
    ASSERT_EQ(layer->GetTotalCount(), 1);
    layer->StartFight();
    EXPECT_EQ(received[TrialPaibingUILayer::kStartEvent].size(), 1u);
    EXPECT_EQ(layer->getParent(), nullptr);
}

}  // namespace
}  // namespace hudtest
