// Loads each skeleton file once and keeps it, so the battle's loading screen can preload what
// the coming battle shows and a later SkeletonNode::create needs no file access. A skeleton is
// named by its path without extension below the folder "spine/" of the resources; its data file
// is that path with ".json" and its image sheet that path with ".atlas".
#pragma once

#include <map>
#include <memory>
#include <string>

namespace engine {

struct SkeletonData;
class Texture;

class SkeletonCache {
public:
    /// The skeleton folder below the search paths.
    static constexpr const char* kFolder = "spine/";

    struct Entry {
        std::shared_ptr<const SkeletonData> data;
        std::shared_ptr<Texture> texture;  ///< the sheet's image, null when every box is plain
    };

    static SkeletonCache& getInstance();

    /// The skeleton `file` (an absolute path is taken as it is), loaded on first use. A missing
    /// or broken file gives an empty entry; its one error line is written on the first try only.
    Entry load(const std::string& file);
    /// Loads ahead; true when the skeleton can be created.
    bool preload(const std::string& file) { return load(file).data != nullptr; }
    /// Whether `file` was loaded (or tried) already.
    bool contains(const std::string& file) const { return m_entries.count(file) != 0; }
    void clear() { m_entries.clear(); }

private:
    SkeletonCache() = default;
    std::map<std::string, Entry> m_entries;
};

}  // namespace engine
