// Md5: known digests (RFC 1321 test suite) of bytes and of the same bytes in a file, a file
// larger than one read chunk, and a missing file.
#include "engine/crypto/Md5.h"

#include "support/TestSupport.h"

#include <gtest/gtest.h>

using engine::Md5;

TEST(Md5, KnownDigestsOfBytesAndFiles) {
    const std::pair<std::string, std::string> cases[] = {
        {"", "d41d8cd98f00b204e9800998ecf8427e"},
        {"abc", "900150983cd24fb0d6963f7d28e17f72"},
        {"12345678901234567890123456789012345678901234567890123456789012345678901234567890",
         "57edf4a22be3c955ac49da2e2107b67a"},
    };
    testsupport::TempDir dir;
    for (const auto& [text, digest] : cases) {
        EXPECT_EQ(Md5::ofBytes(text), digest);
        EXPECT_EQ(Md5::ofFile(dir.write("f.bin", text)), digest);
    }
}

TEST(Md5, LargeFileMatchesBytesAndMissingFileGivesNothing) {
    testsupport::TempDir dir;
    std::string big(300 * 1024 + 7, '\0');
    for (std::size_t i = 0; i < big.size(); ++i) {
        big[i] = static_cast<char>(i * 31);
    }
    EXPECT_EQ(Md5::ofFile(dir.write("big.bin", big)), Md5::ofBytes(big));
    EXPECT_FALSE(Md5::ofFile(dir.path() / "missing.bin"));
    EXPECT_FALSE(Md5::ofFile(dir.path()));
}
