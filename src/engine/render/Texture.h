// A texture: an RGBA image shared by the nodes that show it. The pixels stay in memory (the
// software renderer samples them; the window backend uploads them once per version).
#pragma once

#include "engine/base/Types.h"
#include "engine/render/Image.h"

#include <cstdint>
#include <string>

namespace engine {

class Texture {
public:
    /// `name` is the full path it came from (or a made-up key for generated textures).
    explicit Texture(Image image, std::string name = {}, bool placeholder = false);
    Texture(const Texture&) = delete;
    Texture& operator=(const Texture&) = delete;

    int width() const { return m_image.width(); }
    int height() const { return m_image.height(); }
    Size getContentSize() const { return {float(width()), float(height())}; }
    const Image& image() const { return m_image; }
    const std::string& name() const { return m_name; }
    /// True for the generated box that stands in for a missing file.
    bool isPlaceholder() const { return m_placeholder; }

    /// Unique for the life of the process (backends key their uploads on it).
    uint64_t id() const { return m_id; }
    /// Grows each time the pixels change, so backends know to upload again.
    uint32_t version() const { return m_version; }
    /// Changes the pixels (glyph atlases grow this way).
    Image& editImage() {
        ++m_version;
        return m_image;
    }

private:
    Image m_image;
    std::string m_name;
    bool m_placeholder = false;
    uint64_t m_id = 0;
    uint32_t m_version = 1;
};

}  // namespace engine
