// The battle tests' world with the tables the buildings read (missions with tower numbers and
// resources, camps, towers, base-camp rows, priced soldiers), a stand-in battle scene that keeps
// the pause counter and pans the camera, and helpers that place buildings.
#pragma once

#include "support/BattleFixture.h"

#include "app/actor/BuildingLinks.h"
#include "native/CGameTileMap.h"

#include <memory>
#include <string>
#include <vector>

namespace battletest {

/// Missions of the buildings' tables.
enum BuildingMission : int {
    kTrainMission = 999,  ///< the tutorial battle: barracks 3 locked by the mission, 400 tower HP
    kTowerMission = 2001,  ///< tower HP 10000, defence 15
    kRobMission = 2002,
    kCaptureMission = 2003,  ///< capture points, oil goal 70, capture time 2 s
    kCollectMission = 2004,  ///< collecting soldiers
};

/// The scene's part in a fall: a pause counter that pauses the battle managers and the map
/// while above 0, and a camera pan that requests a pause and ends `panSeconds` later.
struct FakeScene {
    int pauses = 0;
    float panSeconds = 1.5f;
    std::vector<std::vector<engine::Vec2>> pans;

    void Install();
    void SetPause(bool pause);
};

class BuildingTest : public BattleTest {
protected:
    std::vector<testsupport::FixtureTable> ExtraTables() const override;
    void TearDown() override;

    /// A building of `type` created by the registry and put on the map at `point`.
    template <class T>
    std::shared_ptr<T> place(td::ActorType type, std::optional<int> id, bool enemy,
                             engine::Vec2 point, engine::Size size = {64, 64}) {
        auto actor = std::dynamic_pointer_cast<T>(registry()->CreateActor(type, id, enemy));
        if (!actor) {
            return nullptr;
        }
        actor->setContentSize(size);
        actor->setPosition(point);
        addToMap(actor);
        return actor;
    }
    /// A soldier of the own side whose record's numbers are changed.
    std::shared_ptr<Actor> spawnWith(int id, engine::Vec2 point, double hp, bool enemy = false);
    /// The battle facts of one kind sent so far.
    std::vector<TriggerEvent> factsOf(td::ConditionType type) const;
    /// The received custom events of `name`, by payload ("ACTOR_DIED" is always recorded).
    std::vector<std::string> eventsOf(const std::string& name) const;
    /// Starts recording the custom event `name` into `events`.
    void record(const std::string& name);
    /// Sets the player's base-camp level (the player model outlives the battle resets).
    void setHomeLevel(int level);

    FakeScene fakeScene;
};

}  // namespace battletest
