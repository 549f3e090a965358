// Custom events with text payloads: what each kind of payload travels as, and synchronous,
// nested delivery.
// Setup: listeners on the engine's dispatcher.
// Expected: every listener has its text when dispatchEvent returns.
#include "app/utils/EventUtils.h"
#include "app/utils/TableLiteral.h"
#include "app/utils/constants/EventNames.h"
#include "engine/core/Director.h"
#include "engine/event/EventDispatcher.h"

#include <gtest/gtest.h>

namespace {

// The dispatcher is reached through the Director singleton, which outlives a single test. The
// listeners capture local variables by reference, so the Director is reset after each test to keep
// them from being called once those variables are gone.
class Events : public ::testing::Test {
protected:
    void TearDown() override { engine::Director::reset(); }
    engine::EventDispatcher* dispatcher() {
        return engine::Director::getInstance()->getEventDispatcher();
    }
};

TEST_F(Events, PayloadsTravelAsText) {
    std::vector<std::string> received;
    dispatcher()->addCustomEventListener(
        "probe", [&](engine::EventCustom& e) { received.push_back(e.getPayload()); });
    engine::Value record;
    record.set("type", 3);
    // Nests a table inside the record, so the round trip below covers more than one level.
    record.at("items").set(1, 1001);

    td::dispatchEvent("probe");
    td::dispatchEvent("probe", 5);
    td::dispatchEvent("probe", 0.5);
    td::dispatchEvent("probe", "gold");
    td::dispatchEvent("probe", true);
    td::dispatchEvent("probe", record);
    // One entry per dispatch, in the order sent. ASSERT protects the indexing that follows.
    ASSERT_EQ(received.size(), 6u);
    EXPECT_EQ(received[0], "");
    EXPECT_EQ(received[1], "5");
    EXPECT_EQ(received[2], "0.5");
    EXPECT_EQ(received[3], "gold");
    // A payload of true arrives as empty text, just like no payload, so a listener cannot tell the
    // two apart.
    EXPECT_EQ(received[4], "");
    // The table is parsed back and compared as a value, so the exact layout of its text is not
    // fixed here.
    EXPECT_EQ(td::toTable(received[5]), record);
}

TEST_F(Events, DeliveryIsSynchronousAndNested) {
    std::vector<std::string> order;
    dispatcher()->addCustomEventListener(std::string(td::USERWEALTH_CHANGED),
                                         [&](engine::EventCustom&) {
                                             order.push_back("outer begins");
                                             // Dispatches from inside a running listener. Were
                                             // delivery queued, "inner 1" would come after "outer
                                             // ends" in the order checked below.
                                             td::dispatchEvent(td::ITEM_UPDATE, 1);
                                             order.push_back("outer ends");
                                         });
    dispatcher()->addCustomEventListener(std::string(td::ITEM_UPDATE), [&](engine::EventCustom& e) {
        order.push_back("inner " + e.getPayload());
    });
    td::dispatchEvent(td::USERWEALTH_CHANGED);
    EXPECT_EQ(order, (std::vector<std::string>{"outer begins", "inner 1", "outer ends"}));
}

}  // namespace
