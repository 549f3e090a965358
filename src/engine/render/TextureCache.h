// Loads each image file once into a shared Texture, synchronously or on a worker thread (the
// callback then runs on the main thread). A missing or broken file gives a placeholder: a box
// tinted from the file's name with the name written small in its corner, and one log line per
// file.
#pragma once

#include "engine/render/Image.h"

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <thread>
#include <vector>

namespace engine {

class Texture;

class TextureCache {
public:
    using LoadCallback = std::function<void(const std::shared_ptr<Texture>& texture)>;

    static TextureCache& getInstance();
    ~TextureCache();
    TextureCache(const TextureCache&) = delete;
    TextureCache& operator=(const TextureCache&) = delete;

    /// The texture for `file`, loaded on first use; a placeholder when it cannot be loaded.
    std::shared_ptr<Texture> addImage(const std::string& file);
    /// Keeps a generated texture under `key` (replacing what was there).
    void addTexture(std::shared_ptr<Texture> texture, const std::string& key);
    /// The loaded texture, or null when it is not in the cache.
    std::shared_ptr<Texture> getTextureForKey(const std::string& file) const;

    /// Decodes `file` on the worker thread. `callback` runs once on the main thread, from
    /// processAsyncLoads(), for every request: with the texture, or with the placeholder when
    /// the file is missing or broken. Already loaded files answer on the next call too.
    void addImageAsync(const std::string& file, LoadCallback callback);
    /// Delivers finished asynchronous loads; the Director calls it once per frame.
    void processAsyncLoads();
    /// Drops every request not yet delivered: their callbacks never run.
    void cancelAsyncLoads();
    /// Requests whose callback has not run yet.
    std::size_t pendingAsyncLoads() const;

    /// Drops textures that nothing but the cache holds.
    void removeUnusedTextures();
    void removeTexture(const std::string& file);
    void removeAllTextures();
    std::size_t textureCount() const { return m_textures.size(); }

    /// The stand-in for a missing image `file` (not cached; addImage caches it).
    static std::shared_ptr<Texture> makePlaceholder(const std::string& file);

private:
    TextureCache() = default;
    /// The cache key of a file: its full path when found, else the name as given.
    static std::string keyFor(const std::string& file, const std::string& fullPath);
    std::shared_ptr<Texture> insertLoaded(const std::string& key, const std::string& file,
                                          std::optional<Image> image);
    void workerLoop();

    std::map<std::string, std::shared_ptr<Texture>> m_textures;
    std::set<std::string> m_reportedMissing;

    struct Job {
        std::string key;
        std::string file;
        std::string fullPath;
        uint64_t generation = 0;
    };
    struct Done {
        std::string key;
        std::string file;
        std::optional<Image> image;
        uint64_t generation = 0;
    };
    // Main thread only: callbacks waiting per key, and answers ready without decoding.
    std::map<std::string, std::vector<LoadCallback>> m_waiting;
    std::vector<std::pair<std::shared_ptr<Texture>, LoadCallback>> m_readyNow;

    mutable std::mutex m_mutex;  // guards m_jobs, m_done, m_generation, m_stop
    std::condition_variable m_wake;
    std::deque<Job> m_jobs;
    std::vector<Done> m_done;
    uint64_t m_generation = 0;
    bool m_stop = false;
    std::thread m_worker;
};

}  // namespace engine
