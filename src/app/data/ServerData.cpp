/*
 * Reads loosely typed JSON replies into plain values and ServerData records. JsonWholeNumber and
 * JsonText look a field up through fieldOf and answer nothing when it is missing or of the wrong
 * kind; ReadServerList builds on them and sets just the fields that were read. A listed server may
 * therefore lack an address, which IsReachable tells.
 */
#include "app/data/ServerData.h"

#include "app/utils/NumberText.h"
#include "app/utils/PackedCell.h"

namespace {

// The pointer leads into reply and must not outlive it. A field holding JSON null is found and
// gets a pointer; the readers then refuse it by its type.
const nlohmann::json* fieldOf(const nlohmann::json& reply, std::string_view field) {
    if (!reply.is_object()) {
        return nullptr;
    }
    const auto value = reply.find(field);
    return value == reply.end() ? nullptr : &*value;
}

}  // namespace

std::optional<int> JsonWholeNumber(const nlohmann::json& reply, std::string_view field) {
    const nlohmann::json* value = fieldOf(reply, field);
    if (!value) {
        return std::nullopt;
    }
    if (value->is_number()) {
        // A double holds each 32-bit integer exactly, so going through it loses no id or port.
        return td::WholeNumber(value->get<double>());
    }
    if (value->is_string()) {
        return td::WholeNumber(td::ParseNumber(value->get_ref<const std::string&>()));
    }
    return std::nullopt;
}

std::optional<std::string> JsonText(const nlohmann::json& reply, std::string_view field) {
    const nlohmann::json* value = fieldOf(reply, field);
    if (!value) {
        return std::nullopt;
    }
    if (value->is_string()) {
        return value->get<std::string>();
    }
    // Integers are written straight from the JSON, so one too large for an int keeps its digits; a
    // float such as 3.0 goes through WholeNumber below and comes out as "3".
    if (value->is_number_integer()) {
        return value->dump();
    }
    if (value->is_number()) {
        if (std::optional<int> whole = td::WholeNumber(value->get<double>())) {
            return std::to_string(*whole);
        }
    }
    return std::nullopt;
}

bool IsReachable(const ServerData& server) {
    return !server.ip().empty() && server.port() >= 1 && server.port() <= 65535;
}

std::vector<ServerData> ReadServerList(const nlohmann::json& reply) {
    std::vector<ServerData> servers;
    if (!reply.is_object()) {
        return servers;
    }
    const auto list = reply.find("servers");
    if (list == reply.end() || !list->is_array()) {
        return servers;
    }
    for (const nlohmann::json& entry : *list) {
        if (!entry.is_object()) {
            continue;
        }
        ServerData server;
        if (auto id = JsonWholeNumber(entry, "id")) {
            server.set_id(*id);
        }
        if (auto name = JsonText(entry, "name")) {
            server.set_name(*name);
        }
        if (auto ip = JsonText(entry, "ip")) {
            server.set_ip(*ip);
        }
        if (auto port = JsonWholeNumber(entry, "port")) {
            server.set_port(*port);
        }
        if (auto open = JsonWholeNumber(entry, "open")) {
            server.set_open(*open);
        }
        if (auto content = JsonText(entry, "content")) {
            server.set_content(*content);
        }
        servers.push_back(std::move(server));
    }
    return servers;
}
