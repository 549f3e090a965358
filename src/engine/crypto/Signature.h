// Signing bytes with a private key and checking that bytes were signed by the holder of a
// private key, through OpenSSL's EVP interface. The update list is accepted from the server
// only when its signature verifies; the publisher's packing tool signs it.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace engine {

class Signature {
public:
    /// True when `signature` (raw bytes) is a valid signature of `data` made with the private
    /// key whose public half is `publicKeyPem` (a PEM "PUBLIC KEY": Ed25519, or RSA or EC over
    /// SHA-256). Any malformed key or signature gives false.
    static bool verify(std::string_view data, std::string_view signature,
                       std::string_view publicKeyPem);
    /// The signature (raw bytes) of `data` with `privateKeyPem` (a PEM "PRIVATE KEY" of the
    /// kinds verify takes); nothing when the key cannot be read or signing fails.
    static std::optional<std::string> sign(std::string_view data, std::string_view privateKeyPem);

    struct KeyPair {
        std::string privatePem;
        std::string publicPem;
    };
    /// A fresh Ed25519 key pair as PEM texts; nothing when the library cannot make one.
    static std::optional<KeyPair> newKeyPair();
};

}  // namespace engine
