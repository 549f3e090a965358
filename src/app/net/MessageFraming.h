// The byte framing of game messages. A request body (RequestPackage) is the session id's bytes
// followed by message blocks; a reply body (ReplyPackage) is message blocks alone. A block
// (MessageBlock) is a big-endian 16-bit length that counts the 4 header bytes and the body, a
// big-endian 16-bit message id and the protocol-buffer body.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

namespace engine {
class ByteBuffer;
}

struct MessageBlock {
    /// The largest body: the length field, which counts the header too, is 16 bits wide.
    static constexpr std::size_t kMaxBody = 0xFFFF - 4;

    std::uint16_t id = 0;
    std::string_view body;  ///< points into the bytes it was read from

    /// Appends one block; false, writing nothing, when the body is longer than kMaxBody.
    static bool Write(engine::ByteBuffer& out, std::uint16_t id, std::string_view body);
};

struct RequestPackage {
    /// Starts a request body: the session id's bytes as they are, no length, no terminator.
    static void WriteHead(engine::ByteBuffer& out, std::string_view sessionId);
};

/// Why a reply body was refused; a refused reply is handled not at all, not even in part.
enum class ReplyPackageError {
    None,
    TooShort,   ///< shorter than one block header
    IdMissing,  ///< a length field without the id behind it
    BodyShort,  ///< a length field below 4, or a body that runs past the end
};

struct ReplyPackage {
    std::vector<MessageBlock> blocks;
    ReplyPackageError error = ReplyPackageError::None;

    bool ok() const { return error == ReplyPackageError::None; }

    /// Reads blocks while two or more bytes remain; one byte left after the last block is
    /// ignored. The blocks point into `bytes`.
    static ReplyPackage Read(std::string_view bytes);
};
