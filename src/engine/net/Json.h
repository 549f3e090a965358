// Safe JSON parsing for replies from the network: nlohmann-json without exceptions escaping.
// Everything else about JSON uses nlohmann::json directly.
#pragma once

#include <nlohmann/json.hpp>

#include <optional>
#include <string_view>

namespace engine {

/// The parsed document, or nothing when `text` is not valid JSON.
std::optional<nlohmann::json> parseJson(std::string_view text);

}  // namespace engine
