// MD5 digests of bytes and of files, as 32 lowercase hexadecimal digits, through OpenSSL's EVP
// interface. Used to check downloaded update files against their published digests.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

class Md5 {
public:
    /// The digest of `bytes`.
    static std::string ofBytes(std::string_view bytes);
    /// The digest of the file's content; nothing when the file cannot be read.
    static std::optional<std::string> ofFile(const std::filesystem::path& path);
};

}  // namespace engine
