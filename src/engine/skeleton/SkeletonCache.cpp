/*
 * Resolves a skeleton name to its two files, has them parsed and loads the sheet's image. The
 * result stays in a map under the name as it was given. Callers receive copies of the shared
 * pointers, so clear() gives up the cache's share without destroying data that is still held
 * elsewhere.
 */
#include "engine/skeleton/SkeletonCache.h"

#include "engine/platform/FileUtils.h"
#include "engine/platform/Log.h"
#include "engine/render/TextureCache.h"
#include "engine/skeleton/SkeletonData.h"

namespace engine {

SkeletonCache& SkeletonCache::getInstance() {
    static SkeletonCache cache;
    return cache;
}

SkeletonCache::Entry SkeletonCache::load(const std::string& file) {
    if (auto it = m_entries.find(file); it != m_entries.end()) {
        return it->second;
    }
    // The entry is inserted before anything is read, so a failed attempt remains as an empty entry
    // and is not retried until clear().
    Entry& entry = m_entries[file];
    std::string base = !file.empty() && file.front() == '/' ? file : kFolder + file;
    const FileUtils& files = FileUtils::getInstance();
    auto json = files.getDataFromFile(base + ".json");
    auto atlas = files.getDataFromFile(base + ".atlas");
    if (!json || !atlas) {
        log::error("skeleton {}: cannot read {}", file, base + (json ? ".atlas" : ".json"));
        return entry;
    }
    // "spine/units/knight" gives "spine/units/", so the image path is taken relative to the sheet.
    std::string folder = base.substr(0, base.rfind('/') + 1);
    entry.data = SkeletonData::parse(
        std::string_view(reinterpret_cast<const char*>(json->data()), json->size()),
        std::string_view(reinterpret_cast<const char*>(atlas->data()), atlas->size()), file,
        folder);
    if (entry.data && !entry.data->imagePath.empty()) {
        entry.texture = TextureCache::getInstance().addImage(entry.data->imagePath);
    }
    return entry;
}

}  // namespace engine
