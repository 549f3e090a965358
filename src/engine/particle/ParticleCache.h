// Loads each particle description (".plist") once, with its texture, so effects preloaded by
// the loading screen are created later without file access.
#pragma once

#include <map>
#include <memory>
#include <string>

namespace engine {

struct ParticleDescription;
class Texture;

class ParticleCache {
public:
    struct Entry {
        std::shared_ptr<const ParticleDescription> description;
        std::shared_ptr<Texture> texture;  ///< null when the description names none
    };

    static ParticleCache& getInstance();

    /// The description in `file` (path with ".plist", found through the search paths), loaded
    /// on first use. A missing or broken file gives an empty entry and one error line, on the
    /// first try only.
    Entry load(const std::string& file);
    bool preload(const std::string& file) { return load(file).description != nullptr; }
    bool contains(const std::string& file) const { return m_entries.count(file) != 0; }
    void clear() { m_entries.clear(); }

private:
    ParticleCache() = default;
    std::map<std::string, Entry> m_entries;
};

}  // namespace engine
