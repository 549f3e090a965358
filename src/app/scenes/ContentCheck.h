// The check a battle's content passes when its mission loads: the faults that would otherwise
// make a battle play on silently wrong (a win rule that vanished with a refused trigger entry,
// a wave of a monster that has no record, a wave path that nothing can walk, a trigger naming
// a path or map effect the map lacks, an effect whose member has no entry). The loading scene
// refuses a battle with any of them, and the shipped-data test runs the same check on every
// shipped mission and side mode.
#pragma once

#include <string>
#include <vector>

struct MissionInfo;
namespace native {
class CGameTileMap;
}

/// One message per fault, each naming the file, the entry and the fault; empty when the content
/// holds. `map` is the battle map prepared from `row`; `sceneName` the battle scene that plays
/// it (the arena, robbery, trial and bombardment scenes make their waves from their own data,
/// not from the row's wave plan).
std::vector<std::string> CheckBattleContent(const MissionInfo& row, native::CGameTileMap& map,
                                            const std::string& sceneName);
