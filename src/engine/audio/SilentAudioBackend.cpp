#include "engine/audio/SilentAudioBackend.h"

#include <filesystem>
#include <fstream>

namespace engine {

bool SilentAudioBackend::loadEffect(const std::string& path) {
    std::error_code ec;
    if (!std::filesystem::is_regular_file(path, ec) || std::filesystem::file_size(path, ec) == 0) {
        return false;
    }
    return std::ifstream(path, std::ios::binary).good();
}

}  // namespace engine
