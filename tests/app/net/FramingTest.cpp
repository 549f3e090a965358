// The block framing of requests and replies as the request layer writes and reads it, and what a
// reply of each shape dispatches.
#include "app/net/ReplyState.h"
#include "app/utils/constants/GameConstants.h"
#include "engine/platform/Log.h"

#include "NetTestSupport.h"
#include "pb/ErrorProto.pb.h"
#include "pb/ToolProto.pb.h"
#include "pb/UserProto.pb.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

namespace {

using nettest::NetFixture;
using nettest::replyOf;
using td::RequestID;

// High byte first: 1002 (0x03EA) becomes the bytes 03 EA. The masks keep only the low 16 bits, so
// 65536 would come out as 00 00.
std::string u16(int value) {
    return {static_cast<char>((value >> 8) & 0xFF), static_cast<char>(value & 0xFF)};
}

// The length field counts its own two bytes and the id's two as well as the body: block(2, "") is
// 00 04 00 02, and a two-byte body gives length 6.
std::string block(int id, const std::string& body) {
    return u16(static_cast<int>(body.size()) + 4) + u16(id) + body;
}

class FramingTest : public NetFixture {};

TEST_F(FramingTest, RecordWithoutBodyIsAFourByteBlockBehindTheSessionHead) {
    const MsgRecord heartbeat{RequestID::SendHeartBeat, nullptr, {}};
    auto body = TDHttpRequest::PackMessages({&heartbeat}, td::ORI_SESSION);
    ASSERT_TRUE(body);
    EXPECT_EQ(*body, std::string(td::ORI_SESSION) + u16(4) + u16(2));

    // Through the layer: before login the head is ORI_SESSION, after it the session text.
    layer->SendPrivate(heartbeat);
    // The session stands in front of the first block as bare text, with no length of its own.
    const std::string session = "0123456789abcdef0123456789abcdef";
    layer->SetSessionSource([session] { return session; });
    auto join = std::make_shared<korvat::JoinGameRequest>();
    join->set_platform("kestro");
    layer->SendPrivate({RequestID::JoinGame, join, {}});
    // Both posts are pending without a frame having been stepped, so SendPrivate does not wait for
    // one.
    ASSERT_EQ(http->pending.size(), 2u);
    EXPECT_EQ(http->pending[0].body, std::string(td::ORI_SESSION) + u16(4) + u16(2));
    EXPECT_EQ(http->pending[1].body, session + block(1002, join->SerializeAsString()));
}

TEST_F(FramingTest, RepliesOfEveryShape) {
    korvat::ToolProtoResponse notices;
    notices.add_toolproto()->set_type(6);
    korvat::JoinGameResponse join;
    join.set_systime(1798000000123);
    const std::string first = block(2, notices.SerializeAsString());
    const std::string second = block(1002, join.SerializeAsString());
    const std::string whole = first + second;

    struct Case {
        const char* name;
        std::string reply;
        // One number serves both checks below: the count of decoded messages and the count of
        // callbacks.
        int dispatched;  ///< callbacks run; -1: the reply fails
    };
    // A single trailing byte is tolerated, while two already form a length field and so must begin
    // a whole block. A length below 4 could not cover its own header. Unknown ids are stepped over
    // by their length, so the block behind them still dispatches. In the undecodable body, 0x0a
    // 0x05 announces five bytes of field 1 but only two follow; its literal is split because
    // "\x05ab" would read as one long hex escape. The three-byte reply needs an explicit size,
    // since its first zero byte would otherwise end the string.
    const Case cases[] = {
        {"two whole blocks", whole, 2},
        {"second block cut short", whole.substr(0, whole.size() - 1), -1},
        {"second block's id cut off", first + u16(20), -1},
        {"one stray byte", whole + "x", 2},
        {"two stray bytes", whole + "xy", -1},
        {"three stray bytes", whole + "xyz", -1},
        {"length field 0", u16(0) + u16(2), -1},
        {"length field 3", first + u16(3) + u16(2) + "abcd", -1},
        {"shorter than a header", std::string("\x00\x04\x00", 3), -1},
        {"block of an unknown id skipped", block(4321, "zz") + second, 1},
        {"block without reply name skipped", block(1013, "") + second, 1},
        {"body that does not decode",
         block(2,
               "\x0a\x05"
               "ab") +
             second,
         -1},
        {"empty reply", "", -1},
        {"empty body decodes as an empty message", block(2, "") + block(1002, ""), 2},
    };
    int calls = 0;
    layer->registerCallback(RequestID::SendHeartBeat, [&](const auto&, const auto&) { ++calls; });
    // Only a heartbeat is ever requested below, yet this callback counts too: dispatch goes by the
    // ids in the reply, not by those asked for.
    layer->registerCallback(RequestID::JoinGame, [&](const auto&, const auto&) { ++calls; });
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto decoded = TDHttpRequest::UnPackage(c.reply);
        EXPECT_EQ(decoded.has_value(), c.dispatched >= 0);
        if (decoded) {
            EXPECT_EQ(static_cast<int>(decoded->size()), c.dispatched);
        }
        // The same reply to a batch: a broken one dispatches nothing, not even its first block,
        // and the batch is offered again.
        calls = 0;
        layer->Send({RequestID::SendHeartBeat, nullptr, {}}, true);
        frame();
        ASSERT_EQ(http->pending.size(), 1u);
        http->reply(0, 200, c.reply);
        // The failure mark -1 becomes zero expected callbacks.
        EXPECT_EQ(calls, std::max(c.dispatched, 0));
        const bool failed = c.dispatched < 0;
        EXPECT_EQ(boxes().size(), failed ? 1u : 0u);
        EXPECT_EQ(layer->GetQueueSize(), failed ? 1u : 0u);
        if (failed) {
            // Resending and answering with a good reply empties the queue, so the next case starts
            // with no box and nothing queued. That reply holds just a JoinGame block, which is
            // enough to settle the heartbeat's batch.
            boxes()[0]->PressButton(0);
            frame();
            ASSERT_EQ(http->pending.size(), 1u);
            http->reply(0, 200, second);
            EXPECT_EQ(layer->GetQueueSize(), 0u);
        }
    }
}

TEST_F(FramingTest, MessageTooLargeForABlockIsRefusedNotWrapped) {
    auto big = std::make_shared<korvat::JoinGameRequest>();
    // A 16-bit length ends at 65535; 70000 would wrap to 4464, before the few extra bytes of
    // header and encoding, and the reader would cut the message there.
    big->set_session_id(std::string(70000, 's'));
    // Has to exist before the first refusal, or the lines counted at the end would be missed.
    engine::log::Capture log;

    const MsgRecord record{RequestID::JoinGame, big, {}};
    EXPECT_FALSE(TDHttpRequest::PackMessages({&record}, "s"));
    layer->SendPrivate({RequestID::JoinGame, big, {}});
    EXPECT_TRUE(http->pending.empty());

    // In a batch the large one leaves the queue and the others still go out.
    layer->Send({RequestID::JoinGame, big, {}}, true);
    layer->Send({RequestID::SendHeartBeat, nullptr, {}}, true);
    frame();
    frame();
    ASSERT_EQ(http->pending.size(), 1u);
    // No session source is set in this test, so the head is still ORI_SESSION.
    EXPECT_EQ(http->pending[0].body, std::string(td::ORI_SESSION) + u16(4) + u16(2));
    EXPECT_GE(log.countContaining("more than a block holds"), 2u);
}

}  // namespace

// The two readings of a reply's state that the menus answer by.
TEST(ReplyState, PresentAbsentAndFieldless) {
    korvat::StateResponse unset;
    korvat::StateResponse success;
    success.set_state(1);
    korvat::StateResponse fail;
    // An explicit 0 is a refusal, unlike a state that was never set.
    fail.set_state(0);
    korvat::ErrorProto noField;
    struct Case {
        const google::protobuf::Message* reply;
        std::optional<int> state;
        bool success;
        bool refused;
    };
    // A reply without a state is neither a success nor a refusal, so the two readings are not each
    // other's negation.
    for (const Case& c : {Case{&unset, std::nullopt, false, false}, Case{&success, 1, true, false},
                          Case{&fail, 0, false, true}, Case{&noField, std::nullopt, false, false}}) {
        EXPECT_EQ(td::GetReplyState(*c.reply), c.state);
        EXPECT_EQ(td::IsReplySuccess(*c.reply), c.success);
        EXPECT_EQ(td::IsReplyRefused(*c.reply), c.refused);
    }
}
