/*
 * Accepts a sound only if its name resolves to a regular, non-empty file that opens for reading;
 * the error_code overloads report failures without throwing.
 */
#include "engine/audio/SilentAudioBackend.h"

#include "engine/platform/FileUtils.h"

#include <filesystem>
#include <fstream>

namespace engine {

bool SilentAudioBackend::loadEffect(const std::string& name) {
    const std::string path = FileUtils::getInstance().fullPathForFilename(name);
    std::error_code ec;
    if (!std::filesystem::is_regular_file(path, ec) || std::filesystem::file_size(path, ec) == 0) {
        return false;
    }
    return std::ifstream(path, std::ios::binary).good();
}

}  // namespace engine
