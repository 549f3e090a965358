/*
 * Cross-checks one battle's mission row, map and trigger entries against the config tables and
 * gathers a message for each mismatch. The ContentCheck constructor picks the trigger entries that
 * apply to the battle; Run then goes through the refused entries, the wave plan's monsters and
 * paths, and the fields of the chosen triggers. Path and Members do the walking, and the findings
 * go through Fault into one shared list. CheckBattleContent builds a new checker for each call, so
 * no result carries over to the next battle.
 */
#include "app/scenes/ContentCheck.h"

#include "app/config/EffectConfig.h"
#include "app/info/ActorInfoManager.h"
#include "app/info/MissionInfoManager.h"
#include "app/scenes/MonsterPlan.h"
#include "app/trigger/TriggerConfig.h"
#include "app/utils/NumberText.h"
#include "app/utils/PackedCell.h"
#include "native/CGameTileMap.h"
#include "native/PulibcFunc.h"

#include <algorithm>
#include <map>
#include <set>

namespace {

/// Road types that something in every battle opens: the army battles' road and the approach
/// to a base.
constexpr int kArmyRoad = 11;
constexpr int kBaseApproachRoad = 100;

// Follows the same split by id as the effect tables, so a message points at the file where the
// entry belongs. The boundary id itself still counts to the first file.
std::string effectFile(int id) {
    return id > EffectConfig::kLastOfFirstTable ? EffectConfig::kFile2 : EffectConfig::kFile;
}

/// The numbers of a field that holds a number or a list of them.
std::vector<int> numbersOf(const engine::Value& value) {
    // A lone number becomes a list of one, and a table gives its elements from index 1 up with
    // non-numbers left out. Any other value gives an empty list, so callers can loop over a field
    // without testing it first.
    std::vector<int> numbers;
    if (value.isNumber()) {
        numbers.push_back(static_cast<int>(value.asInt()));
    } else if (value.isTable()) {
        for (std::int64_t i = 1; i <= value.length(); ++i) {
            if (value[static_cast<double>(i)].isNumber()) {
                numbers.push_back(static_cast<int>(value[static_cast<double>(i)].asInt()));
            }
        }
    }
    return numbers;
}

// Holds references to the row and the map, so both must outlive the checker. It serves for one
// Run, which moves the collected messages out.
class ContentCheck {
public:
    // The two strings built here serve only as message text. A row naming its map "m01" or
    // "m01.tmx" is reported as "m01.tmx" in both cases.
    ContentCheck(const MissionInfo& row, native::CGameTileMap& map, bool wavePlan)
        : m_row(row),
          m_map(map),
          m_wavePlan(wavePlan),
          m_mapFile(row.map.ends_with(".tmx") ? row.map : row.map + ".tmx"),
          m_mission("Config/mission.csv: mission " + std::to_string(row.id)),
          m_triggerTable(GetTriggerConfigAll()) {
        // The entries the battle would load: of its map type (or of all) and of its id.
        for (const auto& [id, info] : m_triggerTable) {
            // An entry of the MapType kind that carries no map type matches no battle here, while
            // one set to All matches each of them.
            const bool ofType = info.triggerType == td::TriggerType::MapType && info.mapType &&
                                (*info.mapType == td::MapType::All || *info.mapType == mapType());
            const bool ofId =
                info.triggerType == td::TriggerType::MapId &&
                std::find(info.mapId.begin(), info.mapId.end(), row.id) != info.mapId.end();
            if (ofType || ofId) {
                m_triggers.push_back(&info);
            }
        }
    }

    std::vector<std::string> Run() {
        RefusedTriggers();
        std::vector<MonsterPlan> waves = Waves();
        Monsters(waves);
        // A set, because many groups can share one path: a path named by five groups is walked
        // once.
        std::set<int> planPaths;
        for (const MonsterPlan& wave : waves) {
            for (const SubWave& sub : wave.monstInfos) {
                for (const MonsterGroup& group : sub.subMonstInfos) {
                    for (const MonsterPath& path : group.paths) {
                        // Path 0 is taken as naming no path and is skipped, as it is for the
                        // trigger fields below.
                        if (path.pathID != 0) {
                            planPaths.insert(path.pathID);
                        }
                    }
                }
            }
        }
        for (int path : planPaths) {
            Path(path, m_mission + "'s wave plan");
        }
        TriggerFields();
        return std::move(m_faults);
    }

private:
    // A row without a type counts as TuiTa, both for choosing the triggers and for deciding which
    // refused entries concern this battle.
    td::MapType mapType() const { return m_row.type.value_or(td::MapType::TuiTa); }

    // Keeps the first of several equal messages. Repeats do arise: when two effects lead to the
    // same third one with a missing member, the text names that third effect and comes out the
    // same from both walks.
    void Fault(std::string message) {
        if (std::find(m_faults.begin(), m_faults.end(), message) == m_faults.end()) {
            m_faults.push_back(std::move(message));
        }
    }

    // An entry of the map the reader refused: the battle would lose its rule.
    void RefusedTriggers() {
        for (const TriggerFault& fault : GetTriggerFaults()) {
            if (fault.Concerns(m_row.id, mapType())) {
                Fault(std::string(TRIGGER_CONFIG_FILE) + ": " +
                      (fault.id ? "entry " + std::to_string(*fault.id) : std::string("an entry")) +
                      " of this battle " + fault.reason + ", so it would not be loaded");
            }
        }
    }

    std::vector<MonsterPlan> Waves() {
        // An empty plan and the text "0" both mean that the row has no waves. The empty result
        // makes the monster and path checks in Run pass over nothing.
        if (!m_wavePlan || m_row.monster_plan.empty() || m_row.monster_plan == "0") {
            return {};
        }
        ParsedMonsterPlan plan = ParseMonsterPlan(m_row.monster_plan);
        if (plan.error) {
            Fault(m_mission + ": " + DescribePlanError(m_row.id, *plan.error));
        }
        // The waves the parser returned are passed on even beside an error, so their monsters and
        // paths are reported in the same run.
        return std::move(plan.waves);
    }

    void Monsters(const std::vector<MonsterPlan>& waves) {
        const ActorInfoManager& actors = *ActorInfoManager::GetInstance();
        for (int id : PlanMonsterIds(waves)) {
            if (!actors.GetMonsterInfo(id)) {
                Fault(m_mission + ": the wave plan names monster " + std::to_string(id) +
                      ", which has no row in Config/monster.csv");
            }
        }
    }

    /// Road types the battle's monsters may walk: open ground, their own, those a trigger of
    /// the map opens and those every battle opens.
    std::set<int> walkableRoads() const {
        std::set<int> roads{native::TileGrid::kOpenGround, kArmyRoad, kBaseApproachRoad};
        for (const std::optional<int>& block : m_row.monster_move_block) {
            // An empty item in the row's list counts as road type 0.
            roads.insert(block.value_or(0));
        }
        for (const TriggerInfo* trigger : m_triggers) {
            // The roads of all chosen triggers count, whenever in the battle they fire. A path is
            // therefore accepted if its road can be opened at some point, not only if it is open
            // at the start.
            for (int block : numbersOf(trigger->Get("blockId"))) {
                roads.insert(block);
            }
        }
        return roads;
    }

    // Follows the path tile by tile and stops at its first bad one, so a path adds at most one
    // message per call. Only the message for an absent path uses namedBy; the other two leave it
    // out, so a bad tile found for both the wave plan and a trigger is listed once.
    void Path(int pathId, const std::string& namedBy) {
        const std::vector<int> keys = m_map.GetMapPath(pathId);
        if (keys.empty()) {
            Fault(m_mapFile + ": path " + std::to_string(pathId) + ", which " + namedBy +
                  " names, is not in the map's object group \"path\"");
            return;
        }
        const std::set<int> roads = walkableRoads();
        const native::TileGrid& grid = m_map.grid();
        for (int key : keys) {
            // Each key is a tile's column and row packed into one integer; this unpacks it.
            const engine::Vec2 tile = native::PulibcFunc::GetInstance()->GetPointForInt(key);
            const native::TileCoord at{static_cast<int>(tile.x), static_cast<int>(tile.y)};
            const std::string where = "tile " + std::to_string(at.x) + "," + std::to_string(at.y);
            // This test has to precede the road lookup, which would otherwise be asked about a
            // tile outside the grid.
            if (!grid.contains(at)) {
                Fault(m_mapFile + ": path " + std::to_string(pathId) + " runs off the map at " +
                      where);
                return;
            }
            if (!roads.count(grid.roadType(at))) {
                Fault(m_mapFile + ": path " + std::to_string(pathId) + " runs through " + where +
                      " of road type " + std::to_string(grid.roadType(at)) +
                      " (layer \"road\"), which nothing in this battle can walk");
                return;
            }
        }
    }

    /// The map's props: the effects of its prop list and of its group "caidan".
    std::set<int> mapEffects() const {
        std::set<int> effects;
        if (const MissionCaidan* props =
                MissionInfoManager::GetInstance()->GetMissionCaidan(m_row.id)) {
            for (const std::optional<int>& id : props->effectId) {
                if (id) {
                    effects.insert(*id);
                }
            }
        }
        if (const engine::TMXObjectGroup* caidan = m_map.getObjectGroup("caidan")) {
            for (const engine::TMXObject& object : caidan->objects) {
                // Only objects whose name reads as a whole number name an effect; the other
                // objects of the group are passed over.
                if (std::optional<int> id = td::WholeNumber(td::ParseNumber(object.name))) {
                    effects.insert(*id);
                }
            }
        }
        return effects;
    }

    // What the map's triggers name: paths, map effects and effects to create.
    void TriggerFields() {
        const std::set<int> props = mapEffects();
        // Begins with the map's props and gains the effects that triggers create, so that the
        // member check at the end visits each distinct effect once. props itself stays unchanged,
        // as caidanEffectId must name something already on the map.
        std::set<int> shown(props.begin(), props.end());
        for (const TriggerInfo* trigger : m_triggers) {
            const std::string entry =
                std::string(TRIGGER_CONFIG_FILE) + " entry " + std::to_string(trigger->id);
            // Entries may carry their paths under either field name, and both are read. The entry
            // text is passed along so that an absent path can be traced to the trigger naming it.
            for (const char* field : {"pathId", "path"}) {
                for (int path : numbersOf(trigger->Get(field))) {
                    if (path != 0) {
                        Path(path, entry);
                    }
                }
            }
            for (int effect : numbersOf(trigger->Get("caidanEffectId"))) {
                if (!props.count(effect)) {
                    Fault(entry + ": map effect " + std::to_string(effect) + " is not a prop of " +
                          m_mapFile + " or of its row in Config/mission_caidan.csv");
                }
            }
            for (const char* field : {"effectIds", "newEffectId"}) {
                for (int effect : numbersOf(trigger->Get(field))) {
                    if (effect == 0) {
                        continue;
                    }
                    // A created effect without an entry is reported here and kept out of shown, as
                    // there would be no members to follow.
                    if (!GetEffectConfig(effect)) {
                        Fault(entry + ": effect " + std::to_string(effect) + " has no entry in " +
                              effectFile(effect));
                    } else {
                        shown.insert(effect);
                    }
                }
            }
        }
        for (int effect : shown) {
            Members(effect);
        }
    }

    // Every member an effect brings, all the way down, must have an entry.
    void Members(int root) {
        // Walks the members with an explicit stack. The seen set ends cycles: if effect 1 has
        // member 2 and effect 2 has member 1, the walk opens 1, then 2, then meets 1 again, skips
        // it and finishes.
        std::vector<int> open{root};
        std::set<int> seen;
        while (!open.empty()) {
            const int id = open.back();
            open.pop_back();
            if (!seen.insert(id).second) {
                continue;
            }
            const std::optional<EffectInfo> entry = GetEffectConfig(id);
            if (!entry) {
                continue;  // the caller names a missing root itself
            }
            for (const MemberInfo& member : entry->members) {
                // A missing member is reported and not pushed, so the lookup above can come back
                // empty only for the root. The message names two files because an effect and its
                // member may belong to different tables.
                if (!GetEffectConfig(member.id)) {
                    Fault(effectFile(id) + ": effect " + std::to_string(id) + " has member " +
                          std::to_string(member.id) + ", which has no entry in " +
                          effectFile(member.id));
                } else {
                    open.push_back(member.id);
                }
            }
        }
    }

    const MissionInfo& m_row;
    native::CGameTileMap& m_map;
    bool m_wavePlan;  ///< the scene spawns the row's wave plan
    std::string m_mapFile;
    std::string m_mission;
    TriggerTable m_triggerTable;
    // Points into m_triggerTable, so that table must not change once the constructor has filled
    // this list.
    std::vector<const TriggerInfo*> m_triggers;
    std::vector<std::string> m_faults;
};

}  // namespace

std::vector<std::string> CheckBattleContent(const MissionInfo& row, native::CGameTileMap& map,
                                            const std::string& sceneName) {
    // A scene name not listed here counts as playing the row's wave plan. A new scene that makes
    // its own waves has to be added, or the plan it ignores would be checked and could get its
    // battle refused.
    const bool wavePlan = sceneName != "BattlePVPScene" && sceneName != "BattleRobScene" &&
                          sceneName != "BattleTrialScene" && sceneName != "BattleBombScene";
    return ContentCheck(row, map, wavePlan).Run();
}
