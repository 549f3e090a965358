// The wave plan of a battle map ("monster_plan" of its mission row) read into one record per
// wave: the troop tips that announce it, its sub-waves of monster groups with the paths they may
// take, and the force it rewards. The text form:
//
//   plan      "0" (no waves), or waves joined by ";" (reading stops at the first empty wave)
//   wave      tips "&" body, then optionally "$" reward
//   tips      tips joined by "*"; a tip is wait "#" pathId "|" pointIndex "#" direction "#"
//             monsters, the wait a number of seconds or "^" (held until released), the monsters
//             "id|count" joined by "@"
//   body      sub-waves joined by ":"; a sub-wave is groups joined by "@", then optionally "%"
//             and the seconds to wait before the next sub-wave
//   group     id "#" count (the last "#" field is the count), then "|" path lists; the path
//             tokens of all lists, joined by "#", are one list ("f2" walks path 2 backwards; a
//             token listed twice is drawn twice as often)
//
// A malformed plan is refused as a whole, naming the piece that is wrong, so that no battle
// starts with a spawner that cannot go on.
#pragma once

#include "app/utils/constants/BattleEnums.h"
#include "engine/base/Types.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

/// One path a group's monster may take.
struct MonsterPath {
    int pathID = 0;
    bool bInverted = false;  ///< walked from its last point to its first
};

/// One group of a sub-wave: `num` monsters of `id`, `count` of them spawned so far.
struct MonsterGroup {
    int id = 0;
    int num = 0;
    int count = 0;
    std::vector<MonsterPath> paths;
    td::ActorType type = td::ActorType::Monster;
    bool enemy = true;
    std::optional<engine::Vec2> pos;  ///< a start point of its own (the mode scenes set it)
    int index = 0;  ///< the bombardment entry it spawns (position from 1 in the server's list)
};

struct SubWave {
    std::optional<double> nextWait;  ///< seconds before the next sub-wave of the wave
    std::vector<MonsterGroup> subMonstInfos;
};

/// What a troop tip lists when tapped.
struct TipMonster {
    int monstId = 0;
    int monstNum = 0;
};

/// One troop tip of a wave.
struct TroopTipInfo {
    double waitTime = 0;  ///< seconds; -1 for "^"
    int pathID = 0;
    int pathIndex = 0;  ///< the point of the path where the tip stands
    int dir = 0;        ///< the arrow: 0 left, 1 upper left, 2 up ... 7 lower left
    std::vector<TipMonster> monstInfo;
    bool bFly = false;  ///< set when shown: the first listed monster flies
    int index = 0;      ///< set when shown: its place among the tips on the map, from 1
};

struct MonsterPlan {
    std::optional<double> reward;
    std::vector<TroopTipInfo> tipInfo;
    std::vector<SubWave> monstInfos;
};

/// What is wrong with a plan: the offending piece of text and why.
struct MonsterPlanError {
    std::string token;
    std::string reason;
};

struct ParsedMonsterPlan {
    std::vector<MonsterPlan> waves;
    std::optional<MonsterPlanError> error;  ///< set: the plan is refused and `waves` is empty
};

/// Reads a plan; "0" and the empty text give no waves.
ParsedMonsterPlan ParseMonsterPlan(std::string_view text);

/// The distinct monster ids of the groups, in the order they first appear.
std::vector<int> PlanMonsterIds(const std::vector<MonsterPlan>& waves);

/// The player-facing line of a refused plan: the mission, the piece and the reason.
std::string DescribePlanError(int missionId, const MonsterPlanError& error);
