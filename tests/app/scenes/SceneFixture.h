// The scene tests' world: the battle fixture's units on a lane map whose "build" group holds a
// birth point, both bases, two barracks spots, a tower, a gate and a resource hole, mission rows
// of several map types and wave plans, a player who owns the first barracks' soldier, and
// helpers that run a scene and step the Director by hand.
#pragma once

#include "support/BattleFixture.h"

#include "app/config/common_res.h"
#include "app/scenes/BattleScene.h"
#include "app/scenes/GameSceneBase.h"

#include <string>
#include <vector>

namespace scenetest {

/// Missions of the fixture.
enum Mission : int {
    kTuiTa = 3001,            ///< banner; one wave of two monsters announced by a 5 s tip
    kEndless = 3002,          ///< no banner; three waves, each announced by a 2 s tip
    kNoPlace = 3003,          ///< a map with neither a birth point nor an own base
    kFangShou = 3004,         ///< two waves with 1 s tips
    kRotation = 3005,         ///< groups of 3 and 1 monsters in one sub-wave, no tip
    kTimed = 3006,            ///< 60 s on the clock, no waves ("0")
    kPipeline = 3007,         ///< the conveyor: soldiers from the birth point
    kHeld = 3008,             ///< a wave held by "^" with its tip on path 1
    kBareMap = 3009,          ///< the lane without "build" and "caidan" groups
    kPaths = 3010,            ///< one group on path 1, one on path 2
    kStars = 3011,            ///< stars for 5 kills, no hero death, infantry only; a 30 s tip
    kTwoTips = 3012,          ///< tips of 10 s (path 1) and 15 s (path 2, a flyer first)
    kBadTip = 3013,           ///< a 5 s tip at a point its path does not have
    kBadPlan = 3022,          ///< a group without a count
    kBossMap = 3023,          ///< a map type without a scene here
    kLockedCamp = 3024,       ///< barracks kind 1 locked by the mission
    kBadProp = 3025,          ///< a prop whose effect has no entry
    kZiYuan = 3026,           ///< a resource map: no heroes
    kNoBorn = 3027,           ///< the own base but no birth point
    kBadPaths = 3028,         ///< waves on a path through a wall (3) and one off the map (4)
    kElevenSkeletons = 3030,  ///< a multiple of 11 skeletons to preload; 3031 one more
    kBomb = 6130,             ///< a bombardment on the lane
    kCollect = 6131,          ///< a collect battle on the lane
    kArena = 6132,            ///< the arena on the bare lane, 60 s
    kRob = 6134,              ///< a robbery on the bare lane, 60 s
    kTrial = 6133,  ///< a trial floor of monsters 5001 at (600, 112) and 5002 at (650, 176)
};

/// Skeletons every battle preloads in the fixture: the common ones, barracks kind 1 (six) and
/// the player's soldier 101; each distinct monster of a plan adds one.
inline constexpr int kBaseSkeletons = int(std::size(config::common_res.skeletons)) + 7;
/// Monsters that bring the skeletons to a multiple of 11.
inline constexpr int kMonstersForElevens = (11 - kBaseSkeletons % 11) % 11;

class SceneTest : public battletest::BattleTest {
protected:
    std::vector<testsupport::FixtureTable> ExtraTables() const override;
    void SetUp() override;
    void TearDown() override;

    /// Runs `scene` in place of the running one (entered at the next frame, which this runs).
    void run(const engine::Ptr<engine::Scene>& next);
    /// Sets the mission's map up and runs a new battle scene on it.
    BattleScene* enterBattle(int missionId, uint32_t seed = 7);
    /// Enters the battle and steps until the fight runs (the entry animation is over).
    BattleScene* startBattle(int missionId, uint32_t seed = 7);
    /// Frames of `dt` for `seconds` of the Director's time.
    void tick(float seconds, float dt = GameDataManager::kFixedFrameTime);
    void frameOnce(float dt = GameDataManager::kFixedFrameTime);

    /// Monsters of the enemy side, by info id, in tag order.
    std::vector<int> enemyIds() const;
    std::vector<TriggerEvent> factsOf(td::ConditionType type) const;
    /// Records the custom event `name`; the payloads land in `received[name]`.
    void record(const std::string& name);

    std::map<std::string, std::vector<std::string>> received;
};

}  // namespace scenetest
