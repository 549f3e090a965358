/*
 * Sorts a servlet's JSON text into one of three outcomes, and turns a protobuf message into a JSON
 * object of the same form.
 */
#include "app/net/ServletReply.h"

#include "app/utils/constants/ServerEnums.h"
#include "engine/net/Json.h"

#include <google/protobuf/util/json_util.h>

#include <limits>
#include <string>

ServletReply ServletReply::Read(std::string_view body) {
    ServletReply reply;
    std::optional<nlohmann::json> json = engine::parseJson(body);
    if (!json || !json->is_object()) {
        // The kind is still its default, NotJson.
        return reply;
    }
    const auto state = json->find("state");
    if (state != json->end()) {
        // The range is checked before the cast: 3000000000 is an integer but no int, so like a
        // state given as text it is refused with Fail instead of being cut to another number.
        const bool isInt = state->is_number_integer() &&
                           state->get<long long>() >= std::numeric_limits<int>::min() &&
                           state->get<long long>() <= std::numeric_limits<int>::max();
        const int value =
            isInt ? static_cast<int>(state->get<long long>()) : td::toInt(td::ResponseState::Fail);
        if (!isInt || value != td::toInt(td::ResponseState::Success)) {
            reply.kind = Kind::Refused;
            reply.state = value;
            return reply;
        }
    }
    reply.kind = Kind::Ok;
    reply.json = std::move(json);
    return reply;
}

std::optional<nlohmann::json> ServletReply::FromMessage(const google::protobuf::Message& message) {
    std::string text;
    google::protobuf::util::JsonPrintOptions options;
    // Without this option protobuf would write error_id as errorId, and a handler looking for the
    // message's own field name would miss it.
    options.preserve_proto_field_names = true;
    if (!google::protobuf::util::MessageToJsonString(message, &text, options).ok()) {
        return std::nullopt;
    }
    std::optional<nlohmann::json> json = engine::parseJson(text);
    if (!json || !json->is_object()) {
        return std::nullopt;
    }
    return json;
}
