// The one text form of a placed army: entries "id:x:y" joined by ";", the empty text being the
// empty army. `id` is the unit's config id (a soldier role, a hero config id or a monster id:
// one text holds one kind), `x` and `y` its map position in whole pixels (y upward). The arena
// formation, the opponents' armies, the guild-war troops, the trial floors' monster plans and
// the map editor's save are all read and written here.
#pragma once

#include "app/data/PlayerRecords.h"
#include "engine/base/Types.h"

#include <string>
#include <string_view>
#include <vector>

namespace FormationString {

/// The entries in the order of the text. Fields past the third are ignored; an entry that is
/// not three numbers is skipped with a log line, so one bad entry does not cost the army.
/// Fractional positions are floored.
std::vector<FormationItem> Read(std::string_view text);
/// The text of the entries ("" for none).
std::string Write(const std::vector<FormationItem>& items);
/// An entry of a unit standing at a map point, its position floored.
FormationItem Entry(int id, const engine::Vec2& at);

}  // namespace FormationString
