// The local server's update folder: the hot update's file list, its signature and the listed
// files, served by GET under "dlr/" from the folder given with --update.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace localserver {

/// The bytes of the regular file `name` (a path below the update path, "/" between folders)
/// inside `folder`; nothing when the name could leave the folder (empty or absolute, "." or
/// ".." parts, backslashes, colons, control bytes), when a link leads out of it, or when there
/// is no such file.
std::optional<std::string> ReadUpdateFile(const std::filesystem::path& folder,
                                          std::string_view name);

}  // namespace localserver
