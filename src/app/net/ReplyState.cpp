/*
 * Looks the field up by name through reflection, so one reader serves every message type, and
 * builds the success and refusal tests on it.
 */
#include "app/net/ReplyState.h"

#include "app/utils/constants/ServerEnums.h"

namespace td {

std::optional<int> GetReplyState(const google::protobuf::Message& reply) {
    using google::protobuf::FieldDescriptor;
    const FieldDescriptor* field = reply.GetDescriptor()->FindFieldByName("state");
    // GetInt32 may only be called on a single int32 field, so a state of another kind reads as
    // absent.
    if (field == nullptr || field->is_repeated() ||
        field->cpp_type() != FieldDescriptor::CPPTYPE_INT32) {
        return std::nullopt;
    }
    const google::protobuf::Reflection* reflection = reply.GetReflection();
    if (field->has_presence() && !reflection->HasField(reply, field)) {
        return std::nullopt;
    }
    return reflection->GetInt32(reply, field);
}

bool IsReplySuccess(const google::protobuf::Message& reply) {
    // An absent state equals no number, so this test and IsReplyRefused are both false for it.
    return GetReplyState(reply) == static_cast<int>(ResponseState::Success);
}

bool IsReplyRefused(const google::protobuf::Message& reply) {
    const std::optional<int> state = GetReplyState(reply);
    return state.has_value() && *state != static_cast<int>(ResponseState::Success);
}

}  // namespace td
