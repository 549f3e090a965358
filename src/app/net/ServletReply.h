// Reading the JSON reply of a login-server servlet: a reply whose "state" is present and not
// Success is refused (its error is shown and the caller's callback does not run).
#pragma once

#include <google/protobuf/message.h>
#include <nlohmann/json.hpp>

#include <optional>
#include <string_view>

struct ServletReply {
    enum class Kind {
        Ok,       ///< a JSON object without state, or with state Success
        NotJson,  ///< not a JSON object: the callback gets nothing
        Refused,  ///< state present and not Success
    };

    Kind kind = Kind::NotJson;
    std::optional<nlohmann::json> json;  ///< the object, when Ok
    int state = 0;  ///< when Refused: the state, or ResponseState Fail when it is no integer

    static ServletReply Read(std::string_view body);
    /// The JSON object of a servlet reply's game-protocol twin (field names as in the
    /// message), for handlers that take both; nothing when it cannot be written.
    static std::optional<nlohmann::json> FromMessage(const google::protobuf::Message& message);
};
