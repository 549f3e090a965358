/*
 * Appends go to the end of one string while reads advance a separate position, so bytes already
 * read stay stored.
 */
#include "engine/net/ByteBuffer.h"

namespace engine {

void ByteBuffer::writeU16(std::uint16_t value) {
    m_bytes.push_back(static_cast<char>(value >> 8));
    m_bytes.push_back(static_cast<char>(value & 0xff));
}

void ByteBuffer::writeBytes(std::string_view bytes) {
    m_bytes.append(bytes);
}

std::optional<std::uint16_t> ByteBuffer::readU16() {
    if (bytesLeft() < 2) {
        return std::nullopt;
    }
    // Without the unsigned casts a byte from 0x80 up could turn negative and spoil the result;
    // 0x01 0xF4 gives 256 + 244 = 500.
    auto hi = static_cast<unsigned char>(m_bytes[m_readPos]);
    auto lo = static_cast<unsigned char>(m_bytes[m_readPos + 1]);
    m_readPos += 2;
    return static_cast<std::uint16_t>((hi << 8) | lo);
}

std::optional<std::string> ByteBuffer::readBytes(std::size_t count) {
    if (bytesLeft() < count) {
        return std::nullopt;
    }
    std::string out = m_bytes.substr(m_readPos, count);
    m_readPos += count;
    return out;
}

}  // namespace engine
