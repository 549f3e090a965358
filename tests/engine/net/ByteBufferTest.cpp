// ByteBuffer: big-endian 16-bit fields and raw bytes round-trip; a read past the end fails
// without moving the read position, whatever is left.
#include "engine/net/ByteBuffer.h"

#include <gtest/gtest.h>

using engine::ByteBuffer;

TEST(ByteBuffer, WritesBigEndianAndReadsBack) {
    ByteBuffer out;
    out.writeU16(0x0102);
    out.writeU16(0xfffe);
    // The explicit length 4 keeps the zero byte; without it the string would end after "ab".
    out.writeBytes(std::string("ab\0c", 4));
    // The literal is split after \xfe because a hex escape takes every hex digit that follows and
    // would swallow "ab".
    ASSERT_EQ(out.bytes(), std::string("\x01\x02\xff\xfe"
                                       "ab\0c",
                                       8));

    ByteBuffer in(out.bytes());
    EXPECT_EQ(in.readU16(), 0x0102);
    EXPECT_EQ(in.readU16(), 0xfffe);
    EXPECT_EQ(in.readPosition(), 4u);
    EXPECT_EQ(in.bytesLeft(), 4u);
    EXPECT_EQ(in.readBytes(4), std::string("ab\0c", 4));
    EXPECT_EQ(in.bytesLeft(), 0u);
    EXPECT_EQ(in.readBytes(0), std::string());
}

TEST(ByteBuffer, ReadingPastTheEndFailsAndKeepsThePosition) {
    struct Case {
        std::string bytes;
        std::size_t skip;
        std::size_t rawWanted;
    };
    const Case cases[] = {{"", 0, 1}, {"\x01", 0, 2}, {"\x01\x02\x03", 2, 2}, {"abcd", 4, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.bytes.size());
        ByteBuffer in(c.bytes);
        // A skip of 0 must succeed even on an empty buffer, so an empty result is not a failure.
        ASSERT_TRUE(in.readBytes(c.skip));
        if (in.bytesLeft() < 2) {
            EXPECT_FALSE(in.readU16());
        }
        EXPECT_FALSE(in.readBytes(c.rawWanted));
        // The largest size_t makes a sum of position and count wrap: 2 plus this value gives 1,
        // which would pass a naive bounds check.
        EXPECT_FALSE(in.readBytes(std::size_t(-1)));
        EXPECT_EQ(in.readPosition(), c.skip);
        EXPECT_EQ(in.bytesLeft(), c.bytes.size() - c.skip);
    }
}
