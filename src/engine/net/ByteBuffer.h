// A growable byte buffer with big-endian 16-bit fields, raw bytes and a read position. The
// request layer frames server messages with it; every read checks the bytes left first.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

namespace engine {

class ByteBuffer {
public:
    ByteBuffer() = default;
    /// A buffer holding `bytes`, read position at the start.
    explicit ByteBuffer(std::string bytes) : m_bytes(std::move(bytes)) {}

    /// Appends `value` as two bytes, high byte first.
    void writeU16(std::uint16_t value);
    void writeBytes(std::string_view bytes);

    /// The next two bytes as a big-endian number; nothing (and the position unchanged) when
    /// fewer than two bytes are left.
    std::optional<std::uint16_t> readU16();
    /// The next `count` bytes; nothing (and the position unchanged) when fewer are left.
    std::optional<std::string> readBytes(std::size_t count);

    std::size_t readPosition() const { return m_readPos; }
    std::size_t bytesLeft() const { return m_bytes.size() - m_readPos; }
    std::size_t size() const { return m_bytes.size(); }
    /// Everything written, from the first byte (the read position does not matter).
    const std::string& bytes() const { return m_bytes; }

private:
    std::string m_bytes;
    std::size_t m_readPos = 0;
};

}  // namespace engine
