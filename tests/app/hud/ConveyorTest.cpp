// The soldier conveyor of a conveyor battle on the scene tests' lane: the player owns soldier 101
// (cost 30); the own base's shield covers the lane's west end, soldiers come from the birth
// point.
#include "HudFixture.h"

#include "app/actor/ActorManager.h"
#include "app/actor/Home.h"
#include "app/layers/battle/Pipeline.h"
#include "app/utils/LanguageManager.h"
#include "app/utils/LayoutUtils.h"
#include "app/utils/TableLiteral.h"
#include "app/utils/constants/EventNames.h"
#include "engine/nodes/ClippingRectangleNode.h"
#include "engine/nodes/Sprite.h"
#include "engine/render/DirectorDrawing.h"
#include "engine/render/SpriteFrameCache.h"
#include "native/CGameTileMap.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>

namespace {

using hudtest::HudTest;

// Gives the player a soldier whose record holds just the id; the other fields stay at their
// defaults. The tests call it before belt(), so that the conveyor built there finds the soldier
// among the owned ones.
void own(int soldierId) {
    SoldierData owned;
    owned.role_id = soldierId;
    UserDataManager::GetInstance()->UpdateSoldierData(owned);
}

// The tests work on a stopped, empty belt from belt() and then either let it deal by time or put
// cards on it by hand. Deploy orders are not read from the scene but from the recorded event
// payloads, so a test can see an order before the scene has acted on it.
class ConveyorTest : public HudTest {
protected:
    /// The conveyor battle running, its belt stopped and empty, the force `force`.
    Pipeline* belt(double force = 100, uint32_t seed = 7) {
        // A call starts a whole new battle, so pointers to the pipeline and cards of an earlier
        // call must not be used after it; layer is replaced along with them.
        BattleScene* scene = startBattle(scenetest::kPipeline, seed);
        tick(0.2f);  // the scene starts the belt 0.1 s after its entry
        layer = hud(scene);
        auto* pipe = dynamic_cast<Pipeline*>(layer->GetPipeline());
        EXPECT_NE(pipe, nullptr);
        pipe->Stop();
        for (PipeSoldierButton* card : pipe->GetCards()) {
            card->Disappear();
        }
        // UpdateCurResCount() takes a change, not a total. Passing the wanted force minus the
        // current one lands exactly on it: from 50 to 30 the change is -20.
        battle()->UpdateCurResCount(force - battle()->GetCurResCount());
        // belt() may run several times in one test, as in the table of deploy checks; the flag
        // keeps the event from being registered again.
        if (!recording) {
            record(std::string(td::ADD_SOLDIER_EVENT));
            recording = true;
        }
        return pipe;
    }
    /// Starts the belt and waits for its first card.
    PipeSoldierButton* firstCard(Pipeline& pipe) {
        pipe.Start();
        // Just past the two-second interval: the first card is out and the second, due at 4 s, is
        // not.
        tick(2.05f);
        EXPECT_EQ(pipe.GetCards().size(), 1u);
        // An empty belt gives null instead of front() on an empty list, so callers assert the
        // result before using it.
        return pipe.GetCards().empty() ? nullptr : pipe.GetCards().front();
    }
    engine::Vec2 screenOf(engine::Vec2 mapPoint) const {
        return battle()->GetGameMap()->convertToWorldSpace(mapPoint);
    }
    engine::Vec2 centreOf(const engine::Node& node) const {
        const engine::Size& size = node.getContentSize();
        return node.convertToWorldSpace({size.width / 2, size.height / 2});
    }
    // Plays a full touch from the card's centre: down, a move to halfway, a move to the target,
    // up. From (200, 600) to (400, 200) the halfway point is (300, 400). The centre is taken first
    // and no tick runs in between, so the card does not ride on during the drag.
    void drag(const engine::Node& card, engine::Vec2 to) {
        engine::EventDispatcher* input = director->getEventDispatcher();
        const engine::Vec2 from = centreOf(card);
        input->dispatchTouchBegan(1, from);
        input->dispatchTouchMoved(1, (from + to) * 0.5f);
        input->dispatchTouchMoved(1, to);
        input->dispatchTouchEnded(1, to);
    }
    // The deploy orders since received was last cleared, oldest first. A payload that does not
    // parse becomes an empty value and is not dropped, so the size still equals the number of
    // events.
    std::vector<engine::Value> orders() {
        std::vector<engine::Value> list;
        for (const std::string& payload : received[std::string(td::ADD_SOLDIER_EVENT)]) {
            list.push_back(td::toTable(payload).value_or(engine::Value()));
        }
        return list;
    }
    /// The centre of the tile under a map point.
    engine::Vec2 tileCentre(engine::Vec2 point) const {
        // Tile positions are fractional here: flooring finds the tile and adding 0.5 its middle,
        // so tile position (8.3, 3.9) becomes (8.5, 3.5) before it is turned back into pixels.
        native::CGameTileMap* map = battle()->GetGameMap();
        const engine::Vec2 tile = map->GetTilePosFromPixelPos(point);
        return map->GetPixelPosFromTilePos({std::floor(tile.x) + 0.5f, std::floor(tile.y) + 0.5f});
    }

    BattleUILayer* layer = nullptr;
    bool recording = false;
};

// The cases group ids by their hundreds. Within a group tiers 1 and 2 give way to a higher one, so
// 301, 302 and 305 leave 305, while 103 and 104 both stay. The lists are compared as vectors, so
// the order of the result counts too.
TEST(ConveyorTiers, EachBarracksTypeKeepsItsHighestUnlockedTier) {
    const std::pair<std::vector<int>, std::vector<int>> cases[] = {
        {{101, 102, 103}, {103}},
        {{101, 102}, {102}},
        {{103, 104}, {103, 104}},  // both role 3 or more
        {{201}, {201}},
        {{101, 202, 301, 302, 305}, {101, 202, 305}},  // types never remove each other
        {{}, {}},
    };
    for (const auto& [unlocked, kept] : cases) {
        EXPECT_EQ(Pipeline::HighestTiers(unlocked), kept) << ::testing::PrintToString(unlocked);
    }
}

TEST_F(ConveyorTest, CardsComeEveryTwoSecondsRideTenAndStillServeAfterStop) {
    own(102);
    Pipeline* pipe = belt();
    ASSERT_NE(pipe, nullptr);
    EXPECT_EQ(pipe->GetSoldierList(), std::vector<int>{102});  // the owned soldiers' top tier
    pipe->Start();
    tick(1.9f);
    EXPECT_TRUE(pipe->GetCards().empty());
    tick(0.15f);
    ASSERT_EQ(pipe->GetCards().size(), 1u);
    PipeSoldierButton* first = pipe->GetCards().front();
    EXPECT_EQ(first->GetSoldierId(), 102);
    EXPECT_DOUBLE_EQ(first->GetCost(), 40);
    // A card moves 70 px per second and this one was dealt 0.05 s ago, so it should be 3.5 px past
    // the start. The tolerance of 2 px absorbs the frame steps.
    EXPECT_NEAR(first->getPositionX(), Pipeline::kCardStart + 70 * 0.05f, 2);
    tick(4);
    EXPECT_EQ(pipe->GetCards().size(), 3u);  // one every two seconds, 140 px apart
    // Cards are listed oldest first, so card 0 is further right: two seconds at 70 px per second
    // make the 140.
    EXPECT_NEAR(pipe->GetCards()[0]->getPositionX() - pipe->GetCards()[1]->getPositionX(), 140, 2);
    pipe->Stop();
    EXPECT_FALSE(pipe->IsRunning());
    tick(3);
    ASSERT_EQ(pipe->GetCards().size(), 3u);  // no new card, the old ones ride on
    // The newest card is taken, which leaves the oldest on the belt for the check of the right
    // end.
    PipeSoldierButton* last = pipe->GetCards().back();
    drag(*last, screenOf({400, 150}));
    EXPECT_EQ(orders().size(), 1u);
    EXPECT_EQ(pipe->GetCards().size(), 2u);
    tick(4);  // the first card reaches the right end after 10 s and drops off
    // The clock stands at 13.05 s since Start(). Of the cards dealt at 2, 4 and 6 s, the last was
    // deployed, the first left at 12 s, and the second stays until 14 s.
    EXPECT_EQ(pipe->GetCards().size(), 1u);
    // The stripes keep scrolling as an endless band, 175 px apart.
    std::vector<float> xs;
    for (const auto& stripe : pipe->GetStripes()) {
        xs.push_back(stripe->getPositionX());
    }
    // Stripes that have wrapped round are out of order in the list, so neighbours can be compared
    // only after sorting.
    std::sort(xs.begin(), xs.end());
    for (std::size_t i = 1; i < xs.size(); ++i) {
        EXPECT_NEAR(xs[i] - xs[i - 1], Pipeline::PatternGap, 0.5);
    }
    EXPECT_EQ(pipe->GetClip()->getClippingRegion().size.width, Pipeline::kWidth - 15);
}

// Each row gets a fresh battle and breaks at most one condition, so the toast tells which check
// refused the card.
TEST_F(ConveyorTest, DeployChecksInOrder) {
    struct Case {
        const char* what;
        double force;
        bool populationFull;
        engine::Vec2 target;
        std::string toast;  // "" none
    };
    // With a cost of 30, the first two rows pin the limit: 30 is enough and 29 is not. Toasts are
    // given as language keys, targets as map points.
    const Case cases[] = {
        {"force equal to the cost passes", 30, false, {401, 150}, ""},
        {"force below the cost", 29, false, {401, 150}, "a00174"},
        {"troops at their limit", 100, true, {401, 150}, "a00175"},
        {"inside the own base's shield", 100, false, {100, 150}, "a00176"},
        {"a wall tile: the path runs from the snapped point", 100, false, {401, 10}, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Pipeline* pipe = belt(c.force);
        PipeSoldierButton* card = firstCard(*pipe);
        ASSERT_NE(card, nullptr);
        // The reference keeps the card alive after a successful order, because GetLastTarget() is
        // still read from it below.
        const engine::Ptr<engine::Node> hold = card->getPtr();  // a used card leaves the belt
        if (c.populationFull) {
            // This also takes a change: the limit minus the current population fills it exactly.
            battle()->UpdateCurPopulation(battle()->GetMaxPopulation() - battle()->GetCurPopulation());
        }
        // Compared with the count afterwards, so that an older toast cannot pass for this row's
        // refusal.
        const std::size_t before = toasts().size();
        const bool sent = card->AddSoldier(screenOf(c.target));
        EXPECT_EQ(sent, c.toast.empty());
        EXPECT_DOUBLE_EQ(battle()->GetCurResCount(), c.force);  // the scene charges, later
        if (c.toast.empty()) {
            ASSERT_EQ(orders().size(), 1u);
            const engine::Value order = orders()[0];
            EXPECT_EQ(order.get("type").asInt(), 1);
            EXPECT_EQ(order.get("id").asInt(), 101);
            // Always a tile centre, also on a walkable tile.
            const engine::Vec2 at{float(order.get("x").asNumber()), float(order.get("y").asNumber())};
            EXPECT_EQ(at, *card->GetLastTarget());
            // Snapping a tile centre again gives the same point, so equality shows that the
            // ordered point was already snapped.
            EXPECT_EQ(at, tileCentre(at));
            EXPECT_TRUE(pipe->GetCards().empty());
        } else {
            EXPECT_TRUE(orders().empty());
            ASSERT_GT(toasts().size(), before);
            EXPECT_EQ(toasts().back(), g_LM().getBy(c.toast));
            EXPECT_EQ(pipe->GetCards().size(), 1u);  // it stays on the belt
        }
        // Empties the payloads while the recording goes on, so the next row counts its orders from
        // zero.
        received.clear();
    }
}

TEST_F(ConveyorTest, TheShieldIsTestedAtTheRawPointNotTheSnappedOne) {
    Pipeline* pipe = belt();
    Home* home = ActorManager::GetInstance()->FindHome(false);
    ASSERT_NE(home, nullptr);
    // A point inside the shield whose tile centre lies outside it.
    std::optional<engine::Vec2> edge;
    // Only a point where the raw and the snapped test disagree can show which one is used. The
    // scan goes over the lane in steps of 1 by 4 px, and both loop conditions stop at the first
    // such point.
    for (float x = 0; x < 800 && !edge; x += 1) {
        for (float y = 40; y < 300 && !edge; y += 4) {
            if (home->IsInEllipse({x, y}) && !home->IsInEllipse(tileCentre({x, y}))) {
                edge = engine::Vec2{x, y};
            }
        }
    }
    ASSERT_TRUE(edge);
    PipeSoldierButton* card = firstCard(*pipe);
    ASSERT_NE(card, nullptr);
    EXPECT_FALSE(card->AddSoldier(screenOf(*edge)));
    EXPECT_EQ(toasts().back(), g_LM().getBy("a00176"));
    EXPECT_TRUE(orders().empty());
}

TEST_F(ConveyorTest, TapThenTapKeepsTheFocusOnAFailureAndTheCardGoesOnSuccess) {
    Pipeline* pipe = belt();
    PipeSoldierButton* card = firstCard(*pipe);
    ASSERT_NE(card, nullptr);
    touchNode(*card);
    EXPECT_TRUE(card->IsActive());
    EXPECT_TRUE(card->HasGlow());
    EXPECT_FALSE(battle()->GetActorCanTouch());
    // Unlike a barracks button, a card keeps the focus after a refused map tap, so the player can
    // try another place.
    touch(screenOf({100, 150}));  // inside the shield: refused, still focused
    EXPECT_TRUE(orders().empty());
    EXPECT_TRUE(card->IsActive());
    touchNode(*card);  // a second tap on the card lets go
    EXPECT_FALSE(card->IsActive());
    EXPECT_FALSE(card->HasGlow());
    EXPECT_TRUE(battle()->GetActorCanTouch());
    touchNode(*card);
    touch(screenOf({400, 150}));
    EXPECT_EQ(orders().size(), 1u);
    EXPECT_TRUE(pipe->GetCards().empty());
    EXPECT_EQ(battle()->GetFocusNode(), nullptr);
    EXPECT_TRUE(battle()->GetActorCanTouch());
    // A focused card that reaches the end gives the focus up as it drops off.
    pipe->Stop();
    pipe->AddPipeSoldierBtn(101);
    touchNode(*pipe->GetCards().front());
    ASSERT_NE(battle()->GetFocusNode(), nullptr);
    tick(10.1f);
    EXPECT_TRUE(pipe->GetCards().empty());
    EXPECT_EQ(battle()->GetFocusNode(), nullptr);
    EXPECT_TRUE(battle()->GetActorCanTouch());
}

TEST_F(ConveyorTest, TwoQuickCardsWithForceForOneBringOneSoldier) {
    Pipeline* pipe = belt(40);
    pipe->AddPipeSoldierBtn(101);
    // Two seconds of riding put 140 px between the cards, so that each can be touched on its own.
    tick(2);
    pipe->AddPipeSoldierBtn(101);
    ASSERT_EQ(pipe->GetCards().size(), 2u);
    const std::size_t before = ActorManager::GetInstance()->GetSelfVec().size();
    drag(*pipe->GetCards()[0], screenOf({400, 150}));
    // The first card has left the list by now, so index 0 is the second card.
    drag(*pipe->GetCards()[0], screenOf({420, 150}));
    EXPECT_EQ(orders().size(), 2u);  // both tested against the force before the first charge
    tick(0.3f);
    EXPECT_EQ(ActorManager::GetInstance()->GetSelfVec().size(), before + 1);
    // 40 - 30 leaves 10, which does not cover the second order's 30: the scene drops it without a
    // charge.
    EXPECT_DOUBLE_EQ(battle()->GetCurResCount(), 10);
}

TEST_F(ConveyorTest, NothingToDealDealsNothingAndAnUnknownSoldierGetsNoCard) {
    Pipeline* pipe = belt();
    pipe->AddPipeSoldierBtn(999);  // no record
    EXPECT_TRUE(pipe->GetCards().empty());
    // The new pipeline is created after the clearing, so it finds no owned soldier. Start() then
    // has nothing to draw from and leaves the belt stopped; the 5 s wait would otherwise have
    // brought two cards.
    UserDataManager::GetInstance()->ClearValue();  // no soldier owned
    auto bare = Pipeline::create();
    layer->addChild(bare);
    EXPECT_TRUE(bare->GetSoldierList().empty());
    bare->Start();
    EXPECT_FALSE(bare->IsRunning());
    tick(5);
    EXPECT_TRUE(bare->GetCards().empty());
}

TEST_F(ConveyorTest, ASeededBattleDealsTheSameCards) {
    own(201);  // two soldiers to draw from: 101 and 201
    // Plays a new battle with the given seed and returns the ids on the belt. After 10.05 s the
    // cards of 2, 4, 6, 8 and 10 s are there, and the first does not drop off before 12 s.
    auto deal = [this](uint32_t seed) {
        Pipeline* pipe = belt(100, seed);
        pipe->Start();
        tick(10.05f);
        std::vector<int> ids;
        for (PipeSoldierButton* card : pipe->GetCards()) {
            ids.push_back(card->GetSoldierId());
        }
        return ids;
    };
    const std::vector<int> first = deal(11);
    // Rules out that two empty or short lists count as equal.
    EXPECT_EQ(first.size(), 5u);
    EXPECT_EQ(deal(11), first);
}

TEST_F(ConveyorTest, TheBeltIsDrawnWithItsCards) {
    engine::SpriteFrameCache::getInstance().addSpriteFramesWithFile("UI/battle/battle.plist");
    own(201);
    Pipeline* pipe = belt();
    pipe->Start();
    tick(8.05f);
    touchNode(*pipe->GetCards().front());  // focused, with its glow
    for (int slot = 1; slot <= 6; ++slot) {  // no barracks slots behind the belt
        engine::Node* holder = td::FindNode(layer, "SoldierBtn_" + std::to_string(slot));
        EXPECT_TRUE(holder == nullptr || !holder->isVisible()) << slot;
    }
    const std::filesystem::path folder = testsupport::binaryDir() / "hud-screens";
    std::filesystem::create_directories(folder);
    const std::filesystem::path png = folder / "conveyor_cards.png";
    ASSERT_TRUE(engine::saveFrameAsPng(png.string()));
    // A rough check that a picture was written; its pixels are not compared.
    EXPECT_GT(std::filesystem::file_size(png), 2000u);
}

}  // namespace
