/*
 * Signs data, verifies signatures and makes Ed25519 key pairs, with keys passed as PEM text. The
 * helpers in the unnamed namespace do the OpenSSL work and return early on failure, while
 * unique_ptr frees what they hold. The public methods wrap them and clear OpenSSL's error queue
 * before returning, on success and on failure.
 */
#include "engine/crypto/Signature.h"

#include <openssl/err.h>
#include <openssl/evp.h>
#include <openssl/pem.h>

#include <cstddef>
#include <memory>

namespace engine {

namespace {

// One deleter for the four OpenSSL types; the pointer type picks the matching free function.
struct Free {
    void operator()(BIO* p) const { BIO_free(p); }
    void operator()(EVP_PKEY* p) const { EVP_PKEY_free(p); }
    void operator()(EVP_MD_CTX* p) const { EVP_MD_CTX_free(p); }
    void operator()(EVP_PKEY_CTX* p) const { EVP_PKEY_CTX_free(p); }
};

// Ed25519 and Ed448 hash internally and take no digest.
const EVP_MD* digestFor(EVP_PKEY* key) {
    // Signing and verifying both choose the digest here from the key type; if the two sides chose
    // differently, good signatures would be refused.
    int type = EVP_PKEY_get_id(key);
    return (type == EVP_PKEY_ED25519 || type == EVP_PKEY_ED448) ? nullptr : EVP_sha256();
}

std::optional<std::string> pemOf(EVP_PKEY* key, bool privatePart) {
    std::unique_ptr<BIO, Free> bio(BIO_new(BIO_s_mem()));
    if (!bio) {
        return std::nullopt;
    }
    // No cipher is passed, so the private key text is unencrypted and signWithKey can read it back
    // without a passphrase.
    int written = privatePart ? PEM_write_bio_PrivateKey(bio.get(), key, nullptr, nullptr, 0,
                                                         nullptr, nullptr)
                              : PEM_write_bio_PUBKEY(bio.get(), key);
    // The memory BIO still owns this text, so it is copied into a string before the BIO is freed.
    char* text = nullptr;
    long length = BIO_get_mem_data(bio.get(), &text);
    if (written != 1 || length <= 0) {
        return std::nullopt;
    }
    return std::string(text, static_cast<std::size_t>(length));
}

std::optional<std::string> signWithKey(std::string_view data, std::string_view privateKeyPem) {
    // The BIO reads the caller's bytes in place and is given their length, so the view needs no
    // terminating zero but must outlive the BIO.
    std::unique_ptr<BIO, Free> bio(
        BIO_new_mem_buf(privateKeyPem.data(), static_cast<int>(privateKeyPem.size())));
    if (!bio) {
        return std::nullopt;
    }
    std::unique_ptr<EVP_PKEY, Free> key(
        PEM_read_bio_PrivateKey(bio.get(), nullptr, nullptr, nullptr));
    std::unique_ptr<EVP_MD_CTX, Free> ctx(EVP_MD_CTX_new());
    if (!key || !ctx ||
        EVP_DigestSignInit(ctx.get(), nullptr, digestFor(key.get()), nullptr, key.get()) != 1) {
        return std::nullopt;
    }
    auto bytes = reinterpret_cast<const unsigned char*>(data.data());
    // The first call has no output buffer and just reports the largest size the signature can
    // take; the second call signs.
    std::size_t length = 0;
    if (EVP_DigestSign(ctx.get(), nullptr, &length, bytes, data.size()) != 1) {
        return std::nullopt;
    }
    std::string signature(length, '\0');
    if (EVP_DigestSign(ctx.get(), reinterpret_cast<unsigned char*>(signature.data()), &length,
                       bytes, data.size()) != 1) {
        return std::nullopt;
    }
    // The second call sets length to the bytes really written, which for EC keys can be below the
    // maximum: a P-256 signature may have 70 bytes where 72 were reserved. Without the cut,
    // trailing zeros would become part of the signature.
    signature.resize(length);
    return signature;
}

bool verifyWithKey(std::string_view data, std::string_view signature,
                   std::string_view publicKeyPem) {
    std::unique_ptr<BIO, Free> bio(
        BIO_new_mem_buf(publicKeyPem.data(), static_cast<int>(publicKeyPem.size())));
    if (!bio) {
        return false;
    }
    std::unique_ptr<EVP_PKEY, Free> key(PEM_read_bio_PUBKEY(bio.get(), nullptr, nullptr, nullptr));
    std::unique_ptr<EVP_MD_CTX, Free> ctx(EVP_MD_CTX_new());
    if (!key || !ctx) {
        return false;
    }
    // Only 1 means success. A mismatch gives 0 and other errors may give a negative value, so
    // testing for non-zero would accept failures.
    return EVP_DigestVerifyInit(ctx.get(), nullptr, digestFor(key.get()), nullptr, key.get()) ==
               1 &&
           EVP_DigestVerify(ctx.get(), reinterpret_cast<const unsigned char*>(signature.data()),
                            signature.size(), reinterpret_cast<const unsigned char*>(data.data()),
                            data.size()) == 1;
}

}  // namespace

bool Signature::verify(std::string_view data, std::string_view signature,
                       std::string_view publicKeyPem) {
    bool ok = verifyWithKey(data, signature, publicKeyPem);
    ERR_clear_error();  // a refused key or signature must not leave errors for later callers
    return ok;
}

std::optional<std::string> Signature::sign(std::string_view data, std::string_view privateKeyPem) {
    std::optional<std::string> signature = signWithKey(data, privateKeyPem);
    ERR_clear_error();
    return signature;
}

std::optional<Signature::KeyPair> Signature::newKeyPair() {
    std::unique_ptr<EVP_PKEY_CTX, Free> ctx(EVP_PKEY_CTX_new_id(EVP_PKEY_ED25519, nullptr));
    EVP_PKEY* raw = nullptr;
    if (!ctx || EVP_PKEY_keygen_init(ctx.get()) != 1 || EVP_PKEY_keygen(ctx.get(), &raw) != 1) {
        ERR_clear_error();
        return std::nullopt;
    }
    // From here the generated key is owned, so the returns below free it.
    std::unique_ptr<EVP_PKEY, Free> key(raw);
    std::optional<std::string> privatePem = pemOf(key.get(), true);
    std::optional<std::string> publicPem = pemOf(key.get(), false);
    ERR_clear_error();
    if (!privatePem || !publicPem) {
        return std::nullopt;
    }
    return KeyPair{std::move(*privatePem), std::move(*publicPem)};
}

}  // namespace engine
