/*
 * Answers from the map when the path is known; otherwise reads and parses the file and fetches the
 * texture that lies beside it.
 */
#include "engine/particle/ParticleCache.h"

#include "engine/particle/ParticleDescription.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/Log.h"
#include "engine/render/TextureCache.h"

namespace engine {

ParticleCache& ParticleCache::getInstance() {
    static ParticleCache cache;
    return cache;
}

ParticleCache::Entry ParticleCache::load(const std::string& file) {
    if (auto it = m_entries.find(file); it != m_entries.end()) {
        return it->second;
    }
    // The entry is in the map before any step can fail, so contains() is true for a failed file
    // too, until clear().
    Entry& entry = m_entries[file];
    auto bytes = FileUtils::getInstance().getDataFromFile(file);
    if (!bytes) {
        log::error("particles {}: cannot read the file", file);
        return entry;
    }
    auto description = ParticleDescription::parse(
        std::string_view(reinterpret_cast<const char*>(bytes->data()), bytes->size()), file);
    if (!description) {
        return entry;
    }
    if (!description->textureFileName.empty()) {
        // Without a slash, npos + 1 wraps to 0 and the folder is empty; "fx/fire.plist" gives
        // "fx/".
        std::string folder = file.substr(0, file.rfind('/') + 1);
        entry.texture = TextureCache::getInstance().addImage(folder + description->textureFileName);
    }
    // The move empties the description, so its texture name is read before this.
    entry.description = std::make_shared<const ParticleDescription>(std::move(*description));
    return entry;
}

}  // namespace engine
