// parseJson: a valid reply parses; truncated, empty or non-JSON text gives nothing and never
// throws.
#include "engine/net/Json.h"

#include <gtest/gtest.h>

TEST(Json, ParsesValidTextAndRejectsTheRest) {
    auto doc = engine::parseJson(R"({"state":1,"servers":[{"ip":"127.0.0.1","port":8080}]})");
    ASSERT_TRUE(doc);
    EXPECT_EQ((*doc)["servers"][0]["port"], 8080);

    for (const char* bad : {"", "{", "{\"a\":}", "<html>", "[1,2", "\xff\xfe"}) {
        SCOPED_TRACE(bad);
        EXPECT_FALSE(engine::parseJson(bad));
    }
}
