/*
 * Writes and reads message blocks with plain byte arithmetic. The reader copies no body, so the
 * bytes passed in must outlive the blocks of the reply. Blocks read before an error stay in the
 * list, so ok() has to be asked first.
 */
#include "app/net/MessageFraming.h"

#include "app/utils/constants/GameConstants.h"
#include "engine/net/ByteBuffer.h"

bool MessageBlock::Write(engine::ByteBuffer& out, std::uint16_t id, std::string_view body) {
    if (body.size() > kMaxBody) {
        return false;
    }
    // A body of 10 bytes gives a length field of 14; the size check above keeps the sum within 16
    // bits.
    out.writeU16(static_cast<std::uint16_t>(td::PACK_HEAD_LEN + body.size()));
    out.writeU16(id);
    out.writeBytes(body);
    return true;
}

void RequestPackage::WriteHead(engine::ByteBuffer& out, std::string_view sessionId) {
    out.writeBytes(sessionId);
}

ReplyPackage ReplyPackage::Read(std::string_view bytes) {
    ReplyPackage reply;
    if (bytes.size() < td::PACK_HEAD_LEN) {
        reply.error = ReplyPackageError::TooShort;
        return reply;
    }
    // Read in place: the blocks are views, and a reply may hold a few hundred of them.
    auto u16 = [&](std::size_t at) {
        return static_cast<std::uint16_t>((static_cast<unsigned char>(bytes[at]) << 8) |
                                          static_cast<unsigned char>(bytes[at + 1]));
    };
    std::size_t pos = 0;
    while (bytes.size() - pos >= td::SHORT_LEN) {
        const std::size_t length = u16(pos);
        pos += td::SHORT_LEN;
        if (bytes.size() - pos < td::SHORT_LEN) {
            reply.error = ReplyPackageError::IdMissing;
            return reply;
        }
        const std::uint16_t id = u16(pos);
        pos += td::SHORT_LEN;
        // The lower bound comes first because the subtraction is unsigned: a length of 3 would
        // wrap round to a huge number.
        if (length < td::PACK_HEAD_LEN || length - td::PACK_HEAD_LEN > bytes.size() - pos) {
            reply.error = ReplyPackageError::BodyShort;
            return reply;
        }
        const std::size_t bodyLength = length - td::PACK_HEAD_LEN;
        reply.blocks.push_back({id, bytes.substr(pos, bodyLength)});
        pos += bodyLength;
    }
    return reply;
}
