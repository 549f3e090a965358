/*
 * Keeps one shared Texture per key, made from a file, handed in ready-made, or drawn as a
 * placeholder. addImage decodes at once; addImageAsync queues a job that workerLoop decodes, and
 * processAsyncLoads turns the results into textures and runs the callbacks. Both paths end in
 * insertLoaded, so a missing file is treated alike. The worker shares only the job and result
 * queues, the generation and the stop flag, under m_mutex; the texture map and the callbacks
 * belong to the main thread.
 */
#include "engine/render/TextureCache.h"

#include "engine/platform/FileUtils.h"
#include "engine/platform/Log.h"
#include "engine/render/Texture.h"
#include "engine/text/TtfFont.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>

namespace engine {

namespace {

constexpr int kPlaceholderSize = 96;
constexpr int kPlaceholderNameSize = 9;
constexpr const char* kPlaceholderFont = "fonts/DejaVuSans.ttf";

std::optional<Image> decodeFile(const std::string& fullPath) {
    if (fullPath.empty()) {
        return std::nullopt;
    }
    const std::optional<std::vector<uint8_t>> data = FileUtils::getInstance().getDataFromFile(fullPath);
    return data ? Image::decode(data->data(), data->size()) : std::nullopt;
}

/// A colour from the name, the same on every run: FNV-1a hash to a hue.
Color4B tintForName(const std::string& name) {
    uint32_t h = 2166136261u;
    // unsigned char keeps bytes above 127 positive, so the hash does not depend on whether plain
    // char is signed.
    for (unsigned char c : name) {
        h = (h ^ c) * 16777619u;
    }
    float hue = float(h % 360);
    float s = 0.55f, v = 0.80f;
    float c = v * s;
    float x = c * (1.f - std::fabs(std::fmod(hue / 60.f, 2.f) - 1.f));
    float m = v - c;
    float r = 0, g = 0, b = 0;
    // Each 60 degree sector has one full, one partial and one zero channel. Hue 90 falls in sector
    // 1 with x = 0.22; adding m = 0.36 gives 0.58, 0.80, 0.36, or 148, 204, 92.
    switch (int(hue / 60.f)) {
        case 0:
            r = c, g = x;
            break;
        case 1:
            r = x, g = c;
            break;
        case 2:
            g = c, b = x;
            break;
        case 3:
            g = x, b = c;
            break;
        case 4:
            r = x, b = c;
            break;
        default:
            r = c, b = x;
            break;
    }
    auto to8 = [m](float f) { return uint8_t(std::lround((f + m) * 255.f)); };
    return {to8(r), to8(g), to8(b), 255};
}

/// Writes `text` small in the box's top-left corner, on one line cut at the border: enough to
/// tell which file is missing, while a title or text drawn over the box stays readable.
void writeName(Image& image, const std::string& text) {
    TtfFont* font = TtfFont::get(kPlaceholderFont, kPlaceholderNameSize);
    if (font == nullptr || text.empty()) {
        return;
    }
    SDL_Surface* s = TTF_RenderUTF8_Blended(font->handle(), text.c_str(), {255, 255, 255, 255});
    if (s == nullptr) {
        return;
    }
    auto label = Image::fromSurface(s);
    // Freed before the label is tested, so a failed conversion does not leak the surface.
    SDL_FreeSurface(s);
    if (!label) {
        return;
    }
    constexpr int kInset = 4;
    for (int y = 0; y < label->height(); ++y) {
        for (int x = 0; x < label->width(); ++x) {
            Color4B src = label->pixelAt(x, y);
            int dx = kInset + x, dy = 2 + y;
            if (src.a == 0 || dx >= image.width() - 2 || dy >= image.height() - 2) {
                continue;
            }
            Color4B dst = image.pixelAt(dx, dy);
            auto mix = [&](uint8_t s8, uint8_t d8) {
                // Integer blend by the text's alpha: white at alpha 128 over 100 gives (255 * 128
                // + 100 * 127) / 255 = 177.
                return uint8_t((s8 * src.a + d8 * (255 - src.a)) / 255);
            };
            image.setPixel(dx, dy, {mix(src.r, dst.r), mix(src.g, dst.g), mix(src.b, dst.b), 255});
        }
    }
}

}  // namespace

TextureCache& TextureCache::getInstance() {
    static TextureCache instance;
    return instance;
}

TextureCache::~TextureCache() {
    {
        // Set under the lock so that the worker cannot miss the flag between testing its condition
        // and going to sleep.
        std::lock_guard lock(m_mutex);
        m_stop = true;
    }
    m_wake.notify_all();
    if (m_worker.joinable()) {
        // Joined without holding the lock, which the worker needs to see the flag; a decode under
        // way is finished first.
        m_worker.join();
    }
}

std::shared_ptr<Texture> TextureCache::makePlaceholder(const std::string& file) {
    // "ui/button.png" gives "button", so neither folder nor extension changes the tint or the
    // label.
    std::string base = std::filesystem::path(file).stem().string();
    Color4B tint = tintForName(base);
    Color4B border{uint8_t(tint.r * 0.6f), uint8_t(tint.g * 0.6f), uint8_t(tint.b * 0.6f), 255};
    Image image(kPlaceholderSize, kPlaceholderSize, border);
    image.fillRect(2, 2, kPlaceholderSize - 4, kPlaceholderSize - 4, tint);
    writeName(image, base);
    return std::make_shared<Texture>(std::move(image), file, true);
}

std::string TextureCache::keyFor(const std::string& file, const std::string& fullPath) {
    return fullPath.empty() ? file : fullPath;
}

std::shared_ptr<Texture> TextureCache::insertLoaded(const std::string& key, const std::string& file,
                                                    std::optional<Image> image) {
    // addImage may have loaded the file while the worker was decoding it. The texture already
    // handed out wins and the second image is dropped, so all holders share one.
    if (auto it = m_textures.find(key); it != m_textures.end()) {
        return it->second;
    }
    std::shared_ptr<Texture> texture;
    if (image) {
        texture = std::make_shared<Texture>(std::move(*image), key);
    } else {
        // Once per file for the whole run, even when the placeholder was dropped and made again.
        if (m_reportedMissing.insert(key).second) {
            log::warn("TextureCache: image {} is missing or unreadable; using a placeholder",
                      file);
        }
        texture = makePlaceholder(file);
    }
    m_textures.emplace(key, texture);
    return texture;
}

std::shared_ptr<Texture> TextureCache::addImage(const std::string& file) {
    std::string full = FileUtils::getInstance().fullPathForFilename(file);
    std::string key = keyFor(file, full);
    if (auto it = m_textures.find(key); it != m_textures.end()) {
        return it->second;
    }
    return insertLoaded(key, file, decodeFile(full));
}

void TextureCache::addTexture(std::shared_ptr<Texture> texture, const std::string& key) {
    m_textures[key] = std::move(texture);
}

std::shared_ptr<Texture> TextureCache::getTextureForKey(const std::string& file) const {
    auto it = m_textures.find(keyFor(file, FileUtils::getInstance().fullPathForFilename(file)));
    return it == m_textures.end() ? nullptr : it->second;
}

void TextureCache::addImageAsync(const std::string& file, LoadCallback callback) {
    std::string full = FileUtils::getInstance().fullPathForFilename(file);
    std::string key = keyFor(file, full);
    if (auto it = m_textures.find(key); it != m_textures.end()) {
        // Even a cached texture is answered through the queue, so the callback never runs inside
        // this call.
        m_readyNow.emplace_back(it->second, std::move(callback));
        return;
    }
    auto& waiting = m_waiting[key];
    waiting.push_back(std::move(callback));
    if (waiting.size() > 1) {
        return;  // the same file is already on its way
    }
    {
        std::lock_guard lock(m_mutex);
        m_jobs.push_back({key, file, full, m_generation});
        if (!m_worker.joinable()) {
            // Decoders are set up here, once, so the worker never races the main thread to it.
            IMG_Init(IMG_INIT_PNG | IMG_INIT_JPG);
            m_worker = std::thread([this] { workerLoop(); });
        }
    }
    m_wake.notify_one();
}

void TextureCache::workerLoop() {
    for (;;) {
        Job job;
        {
            std::unique_lock lock(m_mutex);
            m_wake.wait(lock, [this] { return m_stop || !m_jobs.empty(); });
            if (m_stop) {
                // SDL keeps its error text per thread; a thread it did not start must free it.
                SDL_TLSCleanup();
                return;
            }
            job = std::move(m_jobs.front());
            m_jobs.pop_front();
        }
        // Decoding runs without the lock, so the main thread can queue or cancel meanwhile.
        auto image = decodeFile(job.fullPath);
        std::lock_guard lock(m_mutex);
        // A failed decode is delivered too, as an empty image, because the placeholder is made on
        // the main thread. The generation is the job's own, so a cancel during the decode still
        // shows.
        m_done.push_back({job.key, job.file, std::move(image), job.generation});
    }
}

void TextureCache::processAsyncLoads() {
    // Callbacks may start new loads or cancel; work on copies.
    auto ready = std::move(m_readyNow);
    m_readyNow.clear();
    std::vector<Done> done;
    uint64_t generation = 0;
    {
        std::lock_guard lock(m_mutex);
        // The results are taken in one short lock. Callbacks must run after it is released, since
        // addImageAsync and cancelAsyncLoads lock the same mutex.
        done.swap(m_done);
        generation = m_generation;
    }
    for (auto& [texture, callback] : ready) {
        if (callback) {
            callback(texture);
        }
    }
    for (Done& d : done) {
        if (d.generation != generation) {
            continue;  // cancelled after it was queued
        }
        auto texture = insertLoaded(d.key, d.file, std::move(d.image));
        // The list leaves m_waiting before its callbacks run, and the texture is already cached,
        // so a callback that asks for the same file again is queued for the next call.
        auto node = m_waiting.extract(d.key);
        // An earlier callback in this pass may have cancelled the waiting requests; the texture
        // stays cached.
        if (node.empty()) {
            continue;
        }
        for (auto& callback : node.mapped()) {
            if (callback) {
                callback(texture);
            }
        }
    }
}

void TextureCache::cancelAsyncLoads() {
    m_waiting.clear();
    m_readyNow.clear();
    std::lock_guard lock(m_mutex);
    m_jobs.clear();
    // Clearing the queue cannot reach a job being decoded or results already in m_done. They keep
    // the old number, say 0 against the new 1, and processAsyncLoads skips them.
    ++m_generation;
}

std::size_t TextureCache::pendingAsyncLoads() const {
    std::size_t n = m_readyNow.size();
    for (const auto& [key, callbacks] : m_waiting) {
        n += callbacks.size();
    }
    return n;
}

void TextureCache::removeUnusedTextures() {
    std::erase_if(m_textures, [](const auto& entry) { return entry.second.use_count() == 1; });
}

void TextureCache::removeTexture(const std::string& file) {
    m_textures.erase(keyFor(file, FileUtils::getInstance().fullPathForFilename(file)));
    // Removes an entry stored under the plain name, as for a file that had no full path or a
    // texture given to addTexture.
    m_textures.erase(file);
}

void TextureCache::removeAllTextures() {
    // m_reportedMissing is kept, so a placeholder made again later logs no second warning.
    m_textures.clear();
}

}  // namespace engine
