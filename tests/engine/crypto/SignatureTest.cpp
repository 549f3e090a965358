// Signature::verify: a signature made with the private key verifies against its public key
// (Ed25519 and EC P-256); changed data, a changed or empty signature, another key and a
// malformed key all fail. Signature::sign with a fresh key pair verifies under its public half.
#include "engine/crypto/Signature.h"

#include <gtest/gtest.h>
#include <openssl/evp.h>
#include <openssl/pem.h>

#include <memory>

namespace {

// A test key with what is needed to sign with it: the public half as PEM text and the digest to
// use. md is null for Ed25519, which does its own hashing and takes no separate digest.
struct KeyPair {
    std::unique_ptr<EVP_PKEY, decltype(&EVP_PKEY_free)> key{nullptr, EVP_PKEY_free};
    std::string publicPem;
    const EVP_MD* md = nullptr;

    // Signs the whole of data in one call, which Ed25519 requires, so the same code serves both
    // key types.
    std::string sign(std::string_view data) const {
        std::unique_ptr<EVP_MD_CTX, decltype(&EVP_MD_CTX_free)> ctx(EVP_MD_CTX_new(),
                                                                    EVP_MD_CTX_free);
        EVP_DigestSignInit(ctx.get(), nullptr, md, nullptr, key.get());
        auto bytes = reinterpret_cast<const unsigned char*>(data.data());
        size_t length = 0;
        // With no output buffer this call only reports the largest size the signature can have.
        EVP_DigestSign(ctx.get(), nullptr, &length, bytes, data.size());
        std::string sig(length, '\0');
        EVP_DigestSign(ctx.get(), reinterpret_cast<unsigned char*>(sig.data()), &length, bytes,
                       data.size());
        // An EC signature is DER encoded and its length varies, so the second call may write fewer
        // bytes than were reserved. The unused tail must go.
        sig.resize(length);
        return sig;
    }
};

// Takes ownership of raw, and writes its public half as PEM into a memory BIO.
KeyPair makeKey(EVP_PKEY* raw, const EVP_MD* md) {
    KeyPair k;
    k.key.reset(raw);
    k.md = md;
    BIO* bio = BIO_new(BIO_s_mem());
    PEM_write_bio_PUBKEY(bio, k.key.get());
    char* text = nullptr;
    long length = BIO_get_mem_data(bio, &text);
    // The text pointer refers to memory inside the BIO, so the bytes are copied before the BIO is
    // freed.
    k.publicPem.assign(text, static_cast<size_t>(length));
    BIO_free(bio);
    return k;
}

}  // namespace

TEST(Signature, VerifiesOnlyTheSignedBytesUnderTheRightKey) {
    KeyPair keys[] = {
        makeKey(EVP_PKEY_Q_keygen(nullptr, nullptr, "ED25519"), nullptr),
        makeKey(EVP_PKEY_Q_keygen(nullptr, nullptr, "EC", "P-256"), EVP_sha256()),
    };
    const std::string list = "return {version = 7, fileInfoList = {}}";
    for (std::size_t i = 0; i < 2; ++i) {
        SCOPED_TRACE(i);
        const KeyPair& k = keys[i];
        // With two keys, 1 - i picks the other one: 0 gives 1 and 1 gives 0. It is of the other
        // key type as well.
        const KeyPair& other = keys[1 - i];
        ASSERT_FALSE(k.publicPem.empty());
        std::string sig = k.sign(list);
        EXPECT_TRUE(engine::Signature::verify(list, sig, k.publicPem));

        std::string changedSig = sig;
        // Flips a single bit in the middle and keeps the length, so only the content of the
        // signature is wrong.
        changedSig[changedSig.size() / 2] ^= 0x01;
        EXPECT_FALSE(engine::Signature::verify(list + " ", sig, k.publicPem));
        EXPECT_FALSE(engine::Signature::verify(list, changedSig, k.publicPem));
        EXPECT_FALSE(engine::Signature::verify(list, "", k.publicPem));
        EXPECT_FALSE(engine::Signature::verify(list, other.sign(list), k.publicPem));
        EXPECT_FALSE(engine::Signature::verify(list, sig, ""));
        EXPECT_FALSE(engine::Signature::verify(list, sig, "-----BEGIN PUBLIC KEY-----\nAAAA\n"));
    }
}

TEST(Signature, SignsWithANewKeyPairWhatItsPublicHalfVerifies) {
    const std::optional<engine::Signature::KeyPair> pair = engine::Signature::newKeyPair();
    ASSERT_TRUE(pair);
    // Checks only that this looks like a PEM private key; the signing below proves that it can be
    // used.
    EXPECT_NE(pair->privatePem.find("PRIVATE KEY"), std::string::npos);
    const std::string list = "return {version = 8}";
    const std::optional<std::string> sig = engine::Signature::sign(list, pair->privatePem);
    ASSERT_TRUE(sig);
    EXPECT_TRUE(engine::Signature::verify(list, *sig, pair->publicPem));
    // Another new pair must not accept the signature, which also shows that each call makes a
    // different key.
    EXPECT_FALSE(engine::Signature::verify(list, *sig, engine::Signature::newKeyPair()->publicPem));
    EXPECT_FALSE(engine::Signature::sign(list, pair->publicPem));  // a public key cannot sign
    EXPECT_FALSE(engine::Signature::sign(list, "not a key"));
}
