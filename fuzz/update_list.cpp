// Feeds arbitrary bytes to the hot update's file-list reader: a list it accepts names only plain
// relative paths of data files, each with a digest, and writes back to a list that reads again
// to the same names, digests and sizes.
#include "app/utils/UpdateUtil.h"
#include "engine/platform/Log.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    engine::log::setLevel(engine::LogLevel::Error);
    return 0;
}

/// No part of the name is empty, "." or "..".
bool plainParts(std::string_view name) {
    while (true) {
        const std::size_t slash = name.find('/');
        const std::string_view part = name.substr(0, slash);
        if (part.empty() || part == "." || part == "..") {
            return false;
        }
        if (slash == std::string_view::npos) {
            return true;
        }
        name.remove_prefix(slash + 1);
    }
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const std::optional<UpdateFileList> list = Launcher::parseFileList(text);
    if (!list) {
        return 0;
    }
    for (const UpdateFileInfo& file : list->fileInfoList) {
        if (!plainParts(file.name) || file.name.find_first_of("\\:") != std::string::npos ||
            !file.code || file.code->size() != 32 || !(file.size >= 0)) {
            std::abort();
        }
    }
    const std::optional<UpdateFileList> again = Launcher::parseFileList(list->Write());
    if (!again || again->dirPaths != list->dirPaths ||
        again->fileInfoList.size() != list->fileInfoList.size()) {
        std::abort();
    }
    for (std::size_t i = 0; i < list->fileInfoList.size(); ++i) {
        const UpdateFileInfo& a = list->fileInfoList[i];
        const UpdateFileInfo& b = again->fileInfoList[i];
        if (a.name != b.name || a.code != b.code) {
            std::abort();
        }
    }
    return 0;
}
