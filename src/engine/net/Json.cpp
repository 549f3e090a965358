#include "engine/net/Json.h"

namespace engine {

std::optional<nlohmann::json> parseJson(std::string_view text) {
    // allow_exceptions = false: invalid input yields a "discarded" value instead of throwing.
    nlohmann::json doc = nlohmann::json::parse(text, nullptr, false);
    if (doc.is_discarded()) {
        return std::nullopt;
    }
    return doc;
}

}  // namespace engine
