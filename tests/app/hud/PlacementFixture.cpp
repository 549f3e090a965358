/*
 * Sets up the player's data, then opens a friend duel and returns the placement layer for a test
 * to drive. The slot and map helpers work on the running battle, so enterDuel comes before them.
 */
#include "PlacementFixture.h"

#include "app/GameDataManager.h"
#include "app/GuideManager.h"
#include "app/layers/GuideLayer.h"
#include "app/layers/GuideSpeakLayer.h"
#include "app/data/BattleModeData.h"
#include "app/utils/constants/GameConstants.h"
#include "engine/ui/ImageView.h"
#include "pb/HeroProto.pb.h"

#include <string>

namespace hudtest {

void PlacementTest::SetUp() {
    HudTest::SetUp();
    int uid = 10;
    for (int hid : {1100, 1200, 1300}) {
        korvat::HeroProto hero;
        hero.set_id(uid++);
        hero.set_hid(hid);
        hero.set_level(1);
        hero.set_star(1);
        UserDataManager::GetInstance()->UpdateHeroData(hero);
    }
    // Without this entry the list would show 102 as locked and it could not be chosen.
    SoldierData owned;
    owned.role_id = 102;
    UserDataManager::GetInstance()->UpdateSoldierData(owned);
}

void PlacementTest::TearDown() {
    // The registered pointer leads to a member of this fixture, so it is cleared before the
    // fixture is destroyed.
    SetRequestSender(nullptr);
    HudTest::TearDown();
}

PaibingUILayer* PlacementTest::enterDuel(std::vector<FormationItem> heroes,
                                         std::vector<FormationItem> soldiers,
                                         std::optional<double> force) {
    EnemyPVPData enemy;
    PVPData& pvp = UserDataManager::GetInstance()->GetPVPData();
    // The key has to match info.id below.
    pvp.otherDatas["rival"] = enemy;
    pvp.selfData = SelfPVPData{};
    pvp.selfData->hero_item = std::move(heroes);
    pvp.selfData->soldier_item = std::move(soldiers);
    CurPVPInfo info;
    info.id = "rival";
    info.isFriend = true;
    battle()->SetCurPVPInfo(info);
    SetRequestSender(&sender);
    EXPECT_TRUE(battle()->SetGameMap(scenetest::kArena));
    auto made = BattlePVPScene::create();
    run(made);
    if (force) {  // before the layer's first 0.1 s on the screen
        // UpdateCurResCount adds its argument, so the difference is passed: for 22 wanted with 100
        // held, -78.
        battle()->UpdateCurResCount(*force - battle()->GetCurResCount());
    }
    // The cap of 600 frames keeps a scene that never enters from hanging the run.
    for (int i = 0; i < 600 && !made->IsEntered(); ++i) {
        frameOnce();
    }
    scene = made.get();
    // The arena's first guide would hold the touches: these tests play without it.
    GuideManager::GetInstance()->StopGuide();
    // Collected first, because removing a child while looping over getChildren() would upset the
    // iteration.
    std::vector<engine::Node*> guides;
    for (const auto& child : made->getChildren()) {
        if (dynamic_cast<GuideSpeakLayer*>(child.get()) || dynamic_cast<GuideLayer*>(child.get())) {
            guides.push_back(child.get());
        }
    }
    for (engine::Node* guide : guides) {
        guide->removeFromParent();
    }
    // Long enough for the layer to place the saved formation.
    tick(0.2f);
    return scene->GetPaibingLayer();
}

void PlacementTest::choose(PaibingUILayer& layer, int index) {
    engine::ui::ImageView* slot = layer.GetSlot(index);
    ASSERT_NE(slot, nullptr);
    const engine::Size box = slot->getContentSize();
    // With three slots per row, index 3 gives row 1, and the click lands on the slot's middle.
    layer.OnItemClicked(index / PaibingUILayer::kSlotsPerRow,
                        slot->convertToWorldSpace({box.width / 2, box.height / 2}));
}

engine::Vec2 PlacementTest::screenOf(const engine::Vec2& mapPoint) const {
    return battle()->GetGameMap()->convertToWorldSpace(mapPoint);
}

engine::Vec2 PlacementTest::tilePoint(bool walkable, int skip) const {
    native::CGameTileMap* map = battle()->GetGameMap();
    const engine::Size size = map->GetPiexlSize();
    // Clear of the screen's corners, where the placement's plates and buttons are.
    for (float y = size.height * 0.2f; y < size.height; y += 16) {
        for (float x = size.width * 0.2f; x < size.width / 2; x += 16) {
            const engine::Vec2 tile = map->GetTilePosFromPixelPos({x, y});
            // The && lowers skip on matching samples only: with skip 2, the third match is
            // returned.
            if (map->IsWalkable(tile) == walkable && skip-- <= 0) {
                return map->GetPixelPosFromTilePos({tile.x + 0.5f, tile.y + 0.5f});
            }
        }
    }
    // ADD_FAILURE marks the test failed but does not leave the function, hence the fallback point.
    ADD_FAILURE() << "no such tile";
    return {0, 0};
}

}  // namespace hudtest
