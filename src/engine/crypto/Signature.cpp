#include "engine/crypto/Signature.h"

#include <openssl/err.h>
#include <openssl/evp.h>
#include <openssl/pem.h>

#include <memory>

namespace engine {

namespace {

struct Free {
    void operator()(BIO* p) const { BIO_free(p); }
    void operator()(EVP_PKEY* p) const { EVP_PKEY_free(p); }
    void operator()(EVP_MD_CTX* p) const { EVP_MD_CTX_free(p); }
};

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
    // Ed25519 and Ed448 hash internally and take no digest.
    int type = EVP_PKEY_get_id(key.get());
    const EVP_MD* md =
        (type == EVP_PKEY_ED25519 || type == EVP_PKEY_ED448) ? nullptr : EVP_sha256();
    return EVP_DigestVerifyInit(ctx.get(), nullptr, md, nullptr, key.get()) == 1 &&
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

}  // namespace engine
