/*
 * Holds pixels as one packed 32-bit value each, in rows without padding, and moves them to and
 * from SDL surfaces. Decoding goes through an SDL surface that is converted to RGBA and copied;
 * saving lends the pixels to SDL as a surface view. The drawing methods clip to the image, so
 * coordinates outside it are ignored.
 */
#include "engine/render/Image.h"

#include "engine/platform/Log.h"

#include <SDL.h>
#include <SDL_image.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <bit>
#include <cstring>
#include <filesystem>
#include <string>

static_assert(std::endian::native == std::endian::little, "pixel packing assumes little-endian");

namespace engine {

// Negative sizes become 0. The pixel count reads m_width and m_height, which works because they
// are declared, and so initialised, before m_pixels.
Image::Image(int width, int height, Color4B fill)
    : m_width(std::max(0, width)),
      m_height(std::max(0, height)),
      m_pixels(std::size_t(m_width) * std::size_t(m_height), packRgba(fill)) {}

std::optional<Image> Image::decode(const uint8_t* bytes, std::size_t size) {
    // The upper limit is there because SDL takes the size as an int.
    if (bytes == nullptr || size == 0 || size > std::size_t(INT32_MAX)) {
        return std::nullopt;
    }
    SDL_RWops* rw = SDL_RWFromConstMem(bytes, int(size));
    // The 1 hands `rw` over to SDL_image, which closes it whether or not loading succeeds.
    SDL_Surface* surface = rw ? IMG_Load_RW(rw, 1) : nullptr;
    if (surface == nullptr) {
        return std::nullopt;
    }
    auto image = fromSurface(surface);
    SDL_FreeSurface(surface);
    return image;
}

std::optional<Image> Image::fromSurface(SDL_Surface* surface) {
    if (surface == nullptr) {
        return std::nullopt;
    }
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGBA32, 0);
    if (rgba == nullptr) {
        return std::nullopt;
    }
    Image image(rgba->w, rgba->h);
    SDL_LockSurface(rgba);
    for (int y = 0; y < rgba->h; ++y) {
        // Copied row by row because a surface's pitch may exceed width * 4, while m_pixels has no
        // padding.
        std::memcpy(image.m_pixels.data() + std::size_t(y) * image.m_width,
                    static_cast<const uint8_t*>(rgba->pixels) + std::size_t(y) * rgba->pitch,
                    std::size_t(image.m_width) * 4);
    }
    SDL_UnlockSurface(rgba);
    SDL_FreeSurface(rgba);
    return image;
}

SDL_Surface* Image::makeSurfaceView() const {
    // The surface borrows the pixels: freeing it, which is up to the caller, leaves them alone.
    return SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint32_t*>(m_pixels.data()), m_width,
                                              m_height, 32, m_width * 4, SDL_PIXELFORMAT_RGBA32);
}

bool Image::savePng(const std::string& path) const {
    if (empty()) {
        log::error("Image: nothing to write to {}", path);
        return false;
    }
    // Written beside the target and renamed over it, so that whoever reads the path (another
    // process writing the same picture, a viewer) never meets a half-written file.
    static std::atomic<unsigned> written{0};
    // The process id separates processes and the counter separates calls within one, so no two
    // writers share a part file.
    const std::string part = path + "." + std::to_string(::getpid()) + "-" +
                             std::to_string(written.fetch_add(1)) + ".part";
    SDL_Surface* view = makeSurfaceView();
    bool ok = view != nullptr && IMG_SavePNG(view, part.c_str()) == 0;
    if (!ok) {
        log::error("Image: cannot write {}: {}", path, SDL_GetError());
    }
    SDL_FreeSurface(view);
    std::error_code failed;
    if (ok) {
        std::filesystem::rename(part, path, failed);
        if (failed) {
            log::error("Image: cannot write {}: {}", path, failed.message());
            ok = false;
        }
    }
    if (!ok) {
        // Clears away whatever a failed write or rename left behind; its own error is ignored.
        std::filesystem::remove(part, failed);
    }
    return ok;
}

Color4B Image::pixelAt(int x, int y) const {
    if (x < 0 || y < 0 || x >= m_width || y >= m_height) {
        return Color4B::TRANSPARENT;
    }
    return unpackRgba(m_pixels[std::size_t(y) * m_width + x]);
}

void Image::setPixel(int x, int y, Color4B c) {
    if (x >= 0 && y >= 0 && x < m_width && y < m_height) {
        m_pixels[std::size_t(y) * m_width + x] = packRgba(c);
    }
}

void Image::fillRect(int x, int y, int w, int h, Color4B c) {
    int x0 = std::max(0, x), y0 = std::max(0, y);
    int x1 = std::min(m_width, x + w), y1 = std::min(m_height, y + h);
    uint32_t p = packRgba(c);
    for (int row = y0; row < y1; ++row) {
        std::fill_n(m_pixels.data() + std::size_t(row) * m_width + x0, std::max(0, x1 - x0), p);
    }
}

void Image::blit(const Image& src, int x, int y) {
    int x0 = std::max(0, x), y0 = std::max(0, y);
    int x1 = std::min(m_width, x + src.m_width), y1 = std::min(m_height, y + src.m_height);
    for (int row = y0; row < y1; ++row) {
        if (x1 > x0) {
            // The source offset skips what was clipped: at x = -3, x0 is 0 and copying starts at
            // source column 3.
            std::memcpy(m_pixels.data() + std::size_t(row) * m_width + x0,
                        src.m_pixels.data() + std::size_t(row - y) * src.m_width + (x0 - x),
                        std::size_t(x1 - x0) * 4);
        }
    }
}

}  // namespace engine
