// URL encoding of text and of form fields (application/x-www-form-urlencoded), for the
// form posts to the login server, and the decoding of form-encoded text.
#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine {

/// Every byte but the unreserved ones (letters, digits, "-", ".", "_", "~") as "%XX".
std::string urlEncode(std::string_view text);

/// "key=value" pairs, each side URL-encoded, joined by "&" in the given order; no fields give
/// an empty text.
std::string formEncode(const std::vector<std::pair<std::string, std::string>>& fields);

/// Form decoding: "+" becomes a blank and "%" with two hexadecimal digits the byte they
/// write; every other byte, a "%" without two digits among them, stays as it stands. The
/// result holds whatever bytes were encoded, valid UTF-8 or not.
std::string formDecode(std::string_view text);

}  // namespace engine
