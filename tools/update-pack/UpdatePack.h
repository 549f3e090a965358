// Packing a folder for the hot update: the file list of every file in it (folders first, parents
// before their children, then the files, each with its digest and size, in name order) written
// as "flist.upd", and the list's signature with the publisher's private key as "flist.upd.sig".
#pragma once

#include "engine/base/Value.h"

#include <filesystem>
#include <string>

namespace updatepack {

struct PackResult {
    bool ok = false;
    std::string error;  ///< why not, when !ok
    int files = 0;      ///< files listed
};

/// Packs `folder` (the list and its signature are not listed themselves). Refused with a
/// message, writing nothing: a file the game's update would refuse (a name that is not a data
/// or resource file, a link), a key that cannot sign.
PackResult PackFolder(const std::filesystem::path& folder, const std::string& privateKeyPem,
                      const engine::Value& version, const engine::Value& appVersion = 1);

}  // namespace updatepack
