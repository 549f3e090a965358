// The sound table: sound id to file. Ids 1-13 are background music, 51-72 interface sounds,
// 101-149 the attacks of the player's soldiers and 150-200 those of monsters.
#pragma once

#include <optional>
#include <string>

/// The file of a sound id, or nothing for an id the table lacks.
std::optional<std::string> GetSoundFile(int id);
