// Form encoding: unreserved characters stay, everything else (space, "&", "=", "+", UTF-8
// bytes) becomes %XX, so a value can never break the field list.
#include "engine/net/UrlEncode.h"

#include <gtest/gtest.h>

TEST(UrlEncode, EscapesEverythingButUnreserved) {
    EXPECT_EQ(engine::urlEncode("Az09-._~"), "Az09-._~");
    EXPECT_EQ(engine::urlEncode("a b&c=d+e/f%"), "a%20b%26c%3Dd%2Be%2Ff%25");
    EXPECT_EQ(engine::urlEncode("\xe5\x90\x8d"), "%E5%90%8D");
    EXPECT_EQ(engine::urlEncode(std::string("\0", 1)), "%00");
}

TEST(UrlEncode, FormJoinsEncodedPairsWithoutTrailingSeparator) {
    EXPECT_EQ(engine::formEncode({}), "");
    EXPECT_EQ(engine::formEncode({{"username", "kai"}, {"pwd", "p&w=d"}}),
              "username=kai&pwd=p%26w%3Dd");
    EXPECT_EQ(engine::formEncode({{"a b", ""}}), "a%20b=");
}
