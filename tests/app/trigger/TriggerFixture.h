// The world the trigger tests run in: fixture missions of every map type on one small map with
// a five-point and a one-point path, a few monsters, a running headless scene that reports
// itself as a battle, and trigger links that record what the actions ask of the scene and the
// guide.
#pragma once

#include "app/GameDataManager.h"
#include "app/actor/Actor.h"
#include "app/trigger/TriggerConfig.h"
#include "app/trigger/TriggerEvent.h"
#include "app/trigger/TriggerManager.h"
#include "engine/core/Director.h"
#include "engine/core/Node.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace triggertest {

/// The fixture mission of a map type: 1100 + the type (1100 TuiTa ... 1111 Bomb).
int MissionOf(td::MapType type);
/// Path ids of the fixture map.
constexpr int kFivePointPath = 1;
constexpr int kOnePointPath = 2;
/// The fixture map's tile size.
constexpr float kTile = 32;

class TriggerTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    /// The table entries of a JSON list (as the table file writes them); fails the test when
    /// one is refused.
    void useTable(const std::string& json);
    /// Prepares the fixture map of a mission and puts it in the running scene.
    void setMap(int missionId);
    /// Loads the map-type and map-id triggers of the current map, as the battle scene does.
    void loadBattleTriggers();
    /// One frame: the trigger pass, then the Director (whose scheduler runs the delayed steps).
    void pass(float dt = GameDataManager::kFixedFrameTime);
    void step(float seconds);
    /// An enemy monster of the monster table on the map at `point`.
    std::shared_ptr<Actor> spawnMonster(int id, engine::Vec2 point);

    TriggerManager* manager() const { return TriggerManager::GetInstance(); }
    GameDataManager* battle() const { return GameDataManager::GetInstance(); }
    /// The facts of one kind sent so far.
    std::vector<TriggerEvent> factsOf(td::ConditionType kind) const;
    /// How the battle ended: "win", "lose", or "" while it goes on.
    std::string outcome() const;

    engine::Director* director = nullptr;
    engine::Ptr<engine::Scene> scene;
    td::SceneType sceneType = td::SceneType::Battle;
    std::vector<TriggerEvent> facts;
    /// "pause+", "pause-",
    /// "guide <group>,<group> @<priority>", "save <group>", "ui <id>", "enter <map> <mission>".
    std::vector<std::string> calls;
    std::vector<int> groupsOver;  ///< the guide groups the fixture guide counts as over
};

}  // namespace triggertest
