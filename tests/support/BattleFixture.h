// The small world the battle tests run in: fixture tables (missions, monsters, soldiers, skills)
// and a lane map drawn as text, a running headless scene, and helpers that spawn units and step
// the battle frame by frame.
#pragma once

#include "app/GameDataManager.h"
#include "app/actor/Actor.h"
#include "app/actor/ActorManager.h"
#include "app/trigger/TriggerEvent.h"
#include "engine/core/Director.h"
#include "engine/core/Node.h"
#include "support/FixtureTables.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace battletest {

/// Tile size of the fixture maps, in map pixels.
constexpr float kTile = 32;

/// The map point of the centre of tile (column, row).
engine::Vec2 tileCentre(int column, int row);

/// Installs the fixture tables and maps (once per process). `extra` tables join them, each
/// replacing a fixture table of the same name; their text must live for the whole process.
void UseBattleFixture(std::span<const testsupport::FixtureTable> extra = {});

class BattleTest : public ::testing::Test {
protected:
    /// Tables a test binary adds to the fixture (the same for every test of the binary: the
    /// tables are written once per process).
    virtual std::vector<testsupport::FixtureTable> ExtraTables() const { return {}; }
    void SetUp() override;
    void TearDown() override;

    /// Prepares the fixture map of `missionId` and puts it in the running scene.
    void setMap(int missionId, uint32_t seed = 7);
    /// A monster of the enemy side at `point`, on the map.
    std::shared_ptr<Actor> spawnMonster(int id, engine::Vec2 point);
    /// A soldier of `id` (from the soldier table) on the own side, or the enemy's.
    std::shared_ptr<Actor> spawnSoldier(int id, engine::Vec2 point, bool enemy = false);
    /// A soldier (or a unit of another `type`) made from `record` (a soldier row with
    /// changes), on either side.
    std::shared_ptr<Actor> spawnRecord(const ActorData& record, engine::Vec2 point,
                                       bool enemy = false,
                                       td::ActorType type = td::ActorType::Soldier);
    /// The record of soldier `id` of the fixture table.
    static ActorData soldierRecord(int id);
    /// Adds a created actor to the map at its depth.
    void addToMap(const std::shared_ptr<ActorBase>& actor);
    /// One battle frame: the per-battle state, effects, buffs and actors, then the Director.
    void frame(float dt = GameDataManager::kFixedFrameTime);
    void step(float seconds, float dt = GameDataManager::kFixedFrameTime);

    GameDataManager* battle() const { return GameDataManager::GetInstance(); }
    ActorManager* registry() const { return ActorManager::GetInstance(); }

    engine::Director* director = nullptr;
    engine::Ptr<engine::Scene> scene;
    std::vector<TriggerEvent> facts;  ///< every battle fact sent while the test runs
    std::vector<std::string> events;  ///< "ACTOR_DIED 3", "ACTOR_REMOVE 3", ...
};

}  // namespace battletest
