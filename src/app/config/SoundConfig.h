// The sound table: sound id to file. Ids 1-13 are background music, 51-72 interface sounds,
// 101-149 the attacks of the player's soldiers and 150-200 those of monsters, 201-599 skill and
// effect sounds, 701-799 those of buildings and 1000-1059 the heroes' voices.
#pragma once

#include <optional>
#include <string>
#include <vector>

/// The file of a sound id, or nothing for an id the table lacks.
std::optional<std::string> GetSoundFile(int id);
/// Every id of the table, ascending (the stand-in generator and the shipped-file checks walk them).
std::vector<int> GetSoundIds();
