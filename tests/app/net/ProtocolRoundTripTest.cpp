// Messages with nested records and lists survive encoding and decoding by full name, and the
// presence of optional fields survives with them (the player model tells "absent" from 0).
#include "pb/ArenaProto.pb.h"
#include "pb/MissionProto.pb.h"
#include "pb/ToolProto.pb.h"
#include "pb/UserProto.pb.h"

#include <google/protobuf/descriptor.h>
#include <google/protobuf/message.h>
#include <google/protobuf/util/message_differencer.h>
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

namespace {

using google::protobuf::Message;

// Decodes bytes under a full message name, as the request layer does with a reply block.
std::unique_ptr<Message> decodeByName(const std::string& name, const std::string& bytes) {
    const auto* type =
        google::protobuf::DescriptorPool::generated_pool()->FindMessageTypeByName(name);
    // An unknown name gives null just as unreadable bytes do, so callers cannot tell the two apart
    // from the result.
    if (type == nullptr) {
        return nullptr;
    }
    // The prototype is a shared constant instance that the factory keeps; New() makes a separate
    // mutable message, which the caller owns.
    std::unique_ptr<Message> message(
        google::protobuf::MessageFactory::generated_factory()->GetPrototype(type)->New());
    // A failed parse can leave the message partly filled, so it is dropped instead of returned.
    if (!message->ParseFromString(bytes)) {
        return nullptr;
    }
    return message;
}

// Fills nested records, lists and a 64-bit time, and leaves arena_level unset on purpose:
// PresenceOfOptionalFieldsSurvives relies on that gap and on mission_level being set to 0.
korvat::JoinGameResponse joinReply() {
    korvat::JoinGameResponse reply;
    reply.set_systime(1798000000123);
    reply.set_sessionid("0123456789abcdef0123456789abcdef");
    auto* user = reply.mutable_userdetail();
    user->set_nickname("Kestrel");
    user->set_gold(1500);
    user->set_mission_level(0);  // present although 0
    user->set_liveness_award("1,3");
    user->add_guide(1);
    user->add_guide(5);
    auto* skill = user->add_guildskillproto();
    skill->set_id(3);
    skill->set_level(2);
    user->mutable_vipproto()->set_level(4);
    // The second mutable_vipproto() returns the record the first one created, so level and vice3
    // end up in the same message.
    user->mutable_vipproto()->set_vice3(2);
    return reply;
}

// Nests lists three deep: a rival in the reply, a hero in the rival, skills in the hero.
korvat::GetPVPDataResponse arenaReply() {
    korvat::GetPVPDataResponse reply;
    auto* log = reply.add_arenglogs();
    log->set_result(2);
    log->set_other_id("88_kestro");
    auto* rival = reply.add_otherarena();
    rival->set_uid("91_kestro");
    rival->set_soldier_item("101:3:4;102:5:6");
    auto* hero = rival->add_heros();
    // Larger than 4294967295, so an id cut to 32 bits anywhere on the way would show as a
    // difference.
    hero->set_id(7000000001);
    hero->set_hid(1002);
    hero->add_activeskill(55);
    // A zero in a list is still an element; the list must come back with two entries, not one.
    hero->add_activeskill(0);
    hero->set_x(12);
    rival->add_weapons()->set_weaponid(10001);
    rival->add_arenaroleproto()->set_role_id(203);
    rival->add_guildskill()->set_level(1);
    rival->add_skillproto()->set_items("20301#2,20302#1");
    reply.mutable_arenaproto()->set_rank(15);
    return reply;
}

// One notice carries only num and the other only items, so both shapes are covered, including a
// num full of separators that must pass through unchanged.
korvat::ToolProtoResponse heartbeatReply() {
    korvat::ToolProtoResponse reply;
    auto* notice = reply.add_toolproto();
    notice->set_type(4);
    notice->set_num("Raider,20001|Raider,20001,300,1002#3&1003#1");
    auto* occupied = reply.add_toolproto();
    occupied->set_type(1);
    occupied->add_items("1001");
    occupied->add_items("1002");
    return reply;
}

// The one message here that the client sends; the others are replies.
korvat::AddMissionRequest missionRequest() {
    korvat::AddMissionRequest request;
    request.set_missionid(1003);
    request.set_type(1);
    request.add_star(1);
    request.add_star(3);
    return request;
}

TEST(ProtocolRoundTrip, MessagesDecodeByNameAsEncoded) {
    struct Case {
        std::string name;
        // Each factory returns the base type, so a single loop can handle four unrelated message
        // classes.
        std::function<std::unique_ptr<Message>()> make;
    };
    const Case cases[] = {
        {"korvat.JoinGameResponse",
         [] { return std::make_unique<korvat::JoinGameResponse>(joinReply()); }},
        {"korvat.GetPVPDataResponse",
         [] { return std::make_unique<korvat::GetPVPDataResponse>(arenaReply()); }},
        {"korvat.ToolProtoResponse",
         [] { return std::make_unique<korvat::ToolProtoResponse>(heartbeatReply()); }},
        {"korvat.AddMissionRequest",
         [] { return std::make_unique<korvat::AddMissionRequest>(missionRequest()); }},
    };
    for (const Case& c : cases) {
        const auto original = c.make();
        const std::string bytes = original->SerializeAsString();
        const auto decoded = decodeByName(c.name, bytes);
        // Stops the test here on a null result, because the comparison below dereferences it.
        ASSERT_TRUE(decoded != nullptr) << c.name;
        // Compares field by field and counts presence too: an optional field set to 0 differs from
        // one never set.
        EXPECT_TRUE(google::protobuf::util::MessageDifferencer::Equals(*original, *decoded))
            << c.name << "\nsent:\n"
            << original->DebugString() << "received:\n"
            << decoded->DebugString();
    }
}

TEST(ProtocolRoundTrip, PresenceOfOptionalFieldsSurvives) {
    korvat::JoinGameResponse reply;
    ASSERT_TRUE(reply.ParseFromString(joinReply().SerializeAsString()));
    const auto& user = reply.userdetail();
    EXPECT_TRUE(user.has_mission_level());  // 0 sent: present, clamped by the model
    EXPECT_FALSE(user.has_arena_level());   // not sent: the model reads it as 1

    // A wallet push changes only the fields it carries.
    korvat::UpgradeResponse push;
    // Setting 0 explicitly marks the field as present, so it is written to the bytes; a reader can
    // then tell "gold is now 0" from "gold unchanged".
    push.set_gold(0);
    korvat::UpgradeResponse received;
    ASSERT_TRUE(received.ParseFromString(push.SerializeAsString()));
    EXPECT_TRUE(received.has_gold());
    EXPECT_FALSE(received.has_diamond());
    EXPECT_FALSE(received.has_liveness());
    EXPECT_FALSE(received.has_reputation());
}

// The name is a known one, so the null must come from the parse and not from the lookup. In the
// bytes, 0x1a is 3 * 8 + 2, field 3 with a length-prefixed value, and 0x7f announces 127 bytes
// where only one follows.
TEST(ProtocolRoundTrip, GarbageDoesNotDecode) {
    // A field header that announces more bytes than follow.
    EXPECT_TRUE(decodeByName("korvat.JoinGameResponse", std::string("\x1a\x7f\x0a", 3)) == nullptr);
}

}  // namespace
