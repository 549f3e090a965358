// The game servers of the server-list reply and the login replies' fields, read from the login
// server's JSON: ids and ports as whole numbers (in number or text form), texts as texts, and
// anything else as absent, so a reply with missing or odd fields never breaks the login road.
#pragma once

#include "pb/UserProto.pb.h"

#include <nlohmann/json.hpp>

#include <optional>
#include <string>
#include <string_view>
#include <vector>

/// The values of a server's `open` field.
enum class ServerState {
    Normal = 0,    ///< open
    Maintain = 1,  ///< under maintenance
    Hot = 2,       ///< full: existing accounts may enter, new ones may not
};

/// One game server: `id`, `name`, `ip`, `port`, `open` (a ServerState value), `content`.
using ServerData = korvat::ServerData;

/// The field as a whole number an int holds (a JSON number or a decimal text); nothing else.
std::optional<int> JsonWholeNumber(const nlohmann::json& reply, std::string_view field);
/// The field as a text: a JSON text, or a whole number written out; nothing else.
std::optional<std::string> JsonText(const nlohmann::json& reply, std::string_view field);

/// The server has an address the request layer can post to (an ip and a port of 1 to 65535).
bool IsReachable(const ServerData& server);

/// The servers of a "GetServers" reply in reply order; an entry that is no object is left out,
/// fields that cannot be read stay unset.
std::vector<ServerData> ReadServerList(const nlohmann::json& reply);
