// Checking that bytes were signed by the holder of a private key, through OpenSSL's EVP
// interface. The update list is accepted from the server only when its signature verifies.
#pragma once

#include <string_view>

namespace engine {

class Signature {
public:
    /// True when `signature` (raw bytes) is a valid signature of `data` made with the private
    /// key whose public half is `publicKeyPem` (a PEM "PUBLIC KEY": Ed25519, or RSA or EC over
    /// SHA-256). Any malformed key or signature gives false.
    static bool verify(std::string_view data, std::string_view signature,
                       std::string_view publicKeyPem);
};

}  // namespace engine
