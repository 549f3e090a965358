// An RGBA image in memory (bytes R, G, B, A; rows top-down): decoded from PNG/JPEG files
// through SDL2_image, the target of the software renderer, and written out as PNG.
#pragma once

#include "engine/base/Types.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

struct SDL_Surface;

namespace engine {

class Image {
public:
    Image() = default;
    Image(int width, int height, Color4B fill = Color4B::TRANSPARENT);

    /// Decodes an encoded image (any format SDL2_image reads); nothing on failure.
    static std::optional<Image> decode(const uint8_t* bytes, std::size_t size);
    /// Copies any SDL surface, converting it to RGBA.
    static std::optional<Image> fromSurface(SDL_Surface* surface);
    /// Writes a PNG; false (and a log line) on failure.
    bool savePng(const std::string& path) const;

    int width() const { return m_width; }
    int height() const { return m_height; }
    bool empty() const { return m_width == 0 || m_height == 0; }

    /// One packed pixel per entry, memory order R, G, B, A.
    uint32_t* pixels() { return m_pixels.data(); }
    const uint32_t* pixels() const { return m_pixels.data(); }

    Color4B pixelAt(int x, int y) const;
    void setPixel(int x, int y, Color4B c);
    /// Fills a rectangle in pixels (top-left origin), clipped to the image.
    void fillRect(int x, int y, int w, int h, Color4B c);
    /// Copies `src` with its top-left corner at (x, y), replacing pixels, clipped to the image.
    void blit(const Image& src, int x, int y);

    /// An SDL surface sharing this image's pixels (valid while the image lives unchanged).
    SDL_Surface* makeSurfaceView() const;

private:
    int m_width = 0;
    int m_height = 0;
    std::vector<uint32_t> m_pixels;
};

/// Pixel packing for the memory order R, G, B, A on this little-endian target.
constexpr uint32_t packRgba(Color4B c) {
    return uint32_t(c.r) | uint32_t(c.g) << 8 | uint32_t(c.b) << 16 | uint32_t(c.a) << 24;
}
constexpr Color4B unpackRgba(uint32_t p) {
    return {uint8_t(p), uint8_t(p >> 8), uint8_t(p >> 16), uint8_t(p >> 24)};
}

}  // namespace engine
