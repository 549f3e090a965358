/*
 * Builds textures that own their pixels and take a distinct id from one atomic counter starting at
 * 1.
 */
#include "engine/render/Texture.h"

#include <atomic>
#include <utility>

namespace engine {

namespace {
std::atomic<uint64_t> g_nextTextureId{1};
}

Texture::Texture(Image image, std::string name, bool placeholder)
    : m_image(std::move(image)),
      m_name(std::move(name)),
      m_placeholder(placeholder),
      m_id(g_nextTextureId++) {}

}  // namespace engine
