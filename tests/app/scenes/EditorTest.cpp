// What is tested: the map editor places a figure of the chosen kind at each tap, saves their
// formation and the shown map in the local storage and writes the screenshot; a touch that
// moves too far places nothing, a figure dragged onto an unwalkable tile is removed, and the
// clear button and a map change leave no figures.
#include "app/scenes/EditorScene.h"
#include "engine/core/Director.h"
#include "engine/event/EventDispatcher.h"
#include "engine/platform/FileUtils.h"
#include "engine/storage/UserDefault.h"
#include "native/CGameTileMap.h"

#include "SceneFixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>

namespace scenetest {
namespace {

class EditorTest : public SceneTest {
protected:
    EditorScene* open() {
        auto scene = EditorScene::create();
        run(scene);
        return scene.get();
    }
    static std::string entry(int id, const engine::Vec2& at) {
        return std::to_string(id) + ":" + std::to_string(int(std::floor(at.x))) + ":" +
               std::to_string(int(std::floor(at.y)));
    }
};

TEST_F(EditorTest, ThreeTapsAndASaveStoreTheFormationTheMapAndTheScreenshot) {
    EditorScene* scene = open();
    EditorUILayer* layer = scene->GetUILayer();
    ASSERT_NE(scene->GetGameMap(), nullptr);
    ASSERT_FALSE(layer->GetListIds().empty());
    scene->onTouchEnded({400, 300}, {400, 300});  // no kind chosen: nothing
    EXPECT_TRUE(layer->GetMonsters().empty());
    const int id = layer->GetListIds().front();
    layer->OnListItemClicked(id);
    const engine::Vec2 taps[] = {{300, 300}, {500, 350}, {700, 400}};
    std::string expected;
    for (const engine::Vec2& tap : taps) {
        scene->onTouchEnded(tap + engine::Vec2{5, -5}, tap);  // within the tap distance
        expected += (expected.empty() ? "" : ";") +
                    entry(id, scene->GetGameMap()->GetMapPosFromWorldPos(tap));
    }
    scene->onTouchEnded({900, 300}, {860, 300});  // moved too far: no tap
    ASSERT_EQ(layer->GetMonsters().size(), 3u);
    const std::string screen = engine::FileUtils::getInstance().getWritablePath() + "screen.png";
    std::filesystem::remove(screen);
    layer->Save();
    engine::UserDefault& storage = engine::UserDefault::getInstance();
    EXPECT_EQ(storage.getString("editor"), expected);
    EXPECT_EQ(storage.getString("editor_map"), "Map/tiled_shilian/beijing");
    EXPECT_TRUE(std::filesystem::exists(screen));
    layer->RemoveAllActor();
    layer->Save();
    EXPECT_EQ(storage.getString("editor"), "");
}

TEST_F(EditorTest, AFigureDroppedOnAnUnwalkableTileIsRemovedAndAMapChangeClearsTheFigures) {
    EditorScene* scene = open();
    EditorUILayer* layer = scene->GetUILayer();
    native::CGameTileMap* map = scene->GetGameMap();
    layer->OnListItemClicked(layer->GetListIds().front());
    // A walkable and an unwalkable tile of the map, as screen points.
    std::optional<engine::Vec2> open, blocked;
    for (float x = 200; x < 1100 && (!open || !blocked); x += 20) {
        for (float y = 150; y < 600 && (!open || !blocked); y += 20) {
            const bool walkable =
                map->IsWalkable(map->GetTilePosFromPixelPos(map->GetMapPosFromWorldPos({x, y})));
            (walkable ? open : blocked) = (walkable ? open : blocked).value_or(engine::Vec2{x, y});
        }
    }
    ASSERT_TRUE(open && blocked);
    scene->onTouchEnded(*open, *open);
    ASSERT_EQ(layer->GetMonsters().size(), 1u);
    const engine::Vec2 foot = layer->GetMonsters()[0]->getPosition();
    ASSERT_TRUE(layer->BeginDrag(*open));
    layer->MoveDrag(*blocked);
    EXPECT_FALSE(layer->GetMonsters()[0]->isVisible());
    EXPECT_EQ(layer->GetMonsters()[0]->getPosition(), foot);
    layer->EndDrag(*blocked);
    EXPECT_TRUE(layer->GetMonsters().empty());
    scene->onTouchEnded(*open, *open);
    layer->ChangeMap(2);
    layer->ChangeMap(1);
    EXPECT_TRUE(layer->GetMonsters().empty());
    EXPECT_EQ(layer->GetCurMapIndex(), 1);
}

TEST_F(EditorTest, TouchesPickFromTheListShowTheGhostOutsideItAndATapOnTheMapPlaces) {
    EditorScene* scene = open();
    EditorUILayer* layer = scene->GetUILayer();
    ASSERT_FALSE(layer->GetListIds().empty());
    auto* touches = director->getEventDispatcher();
    const engine::Vec2 item{EditorUILayer::kItemWidth / 2, 50};
    touches->dispatchTouchBegan(1, item);
    touches->dispatchTouchEnded(1, item);
    EXPECT_EQ(layer->GetActorId(), layer->GetListIds().front());
    // A drag out of the list: the ghost follows, the release places nothing.
    touches->dispatchTouchBegan(1, item);
    touches->dispatchTouchMoved(1, {400, 300});
    ASSERT_NE(layer->GetGhost(), nullptr);
    EXPECT_EQ(layer->GetGhost()->getPosition(), layer->convertToNodeSpace({400, 300}));
    touches->dispatchTouchEnded(1, {400, 300});
    EXPECT_TRUE(layer->GetMonsters().empty());
    // A tap on the map goes past the layer to the scene, which places through the focus.
    touches->dispatchTouchBegan(1, {500, 300});
    touches->dispatchTouchEnded(1, {500, 300});
    EXPECT_EQ(layer->GetGhost(), nullptr);
    ASSERT_EQ(layer->GetMonsters().size(), 1u);
    EXPECT_EQ(layer->GetMonsters()[0]->getPosition(),
              scene->GetGameMap()->GetMapPosFromWorldPos({500, 300}));
}

}  // namespace
}  // namespace scenetest
