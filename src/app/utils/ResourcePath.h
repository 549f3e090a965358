// Where the game finds its shipped files: the resource search path that start-up fills
// ("res/" first) and the lookup of a file name through it.
#pragma once

#include <string>

namespace td {

/// Appends a folder to the resource search path (once; a second add of the same folder
/// changes nothing).
void AddResourceSearchPath(const std::string& folder);

/// The full path of `name`: the first search folder that holds it, else `name` itself when it
/// exists as given; the empty text when the file is nowhere.
std::string ResolveResourcePath(const std::string& name);

}  // namespace td
