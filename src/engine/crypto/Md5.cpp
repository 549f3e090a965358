/*
 * Computes MD5 digests as lowercase hexadecimal text, for bytes in memory or for a file read in
 * chunks. Both paths get a context from startDigest, feed it and end in finishDigest; without a
 * context ofBytes gives an empty string and ofFile gives nothing.
 */
#include "engine/crypto/Md5.h"

#include <openssl/evp.h>

#include <array>
#include <fstream>
#include <memory>

namespace engine {

namespace {

struct ContextDeleter {
    void operator()(EVP_MD_CTX* ctx) const { EVP_MD_CTX_free(ctx); }
};
using Context = std::unique_ptr<EVP_MD_CTX, ContextDeleter>;

Context startDigest() {
    Context ctx(EVP_MD_CTX_new());
    // A context whose init fails is dropped here, so callers need just one null test.
    if (ctx && EVP_DigestInit_ex(ctx.get(), EVP_md5(), nullptr) != 1) {
        ctx.reset();
    }
    return ctx;
}

std::string finishDigest(EVP_MD_CTX* ctx) {
    static constexpr char kHex[] = "0123456789abcdef";
    std::array<unsigned char, EVP_MAX_MD_SIZE> digest{};
    unsigned int length = 0;
    EVP_DigestFinal_ex(ctx, digest.data(), &length);
    std::string out;
    out.reserve(length * 2);
    // High nibble first: byte 0x3a becomes "3a".
    for (unsigned int i = 0; i < length; ++i) {
        out.push_back(kHex[digest[i] >> 4]);
        out.push_back(kHex[digest[i] & 0xf]);
    }
    return out;
}

}  // namespace

std::string Md5::ofBytes(std::string_view bytes) {
    Context ctx = startDigest();
    if (!ctx) {
        return {};
    }
    EVP_DigestUpdate(ctx.get(), bytes.data(), bytes.size());
    return finishDigest(ctx.get());
}

std::optional<std::string> Md5::ofFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    Context ctx = startDigest();
    if (!in || !ctx) {
        return std::nullopt;
    }
    std::array<char, 64 * 1024> chunk{};
    // The last read comes up short and ends the loop, so gcount() gives the bytes to hash: 100000
    // bytes go in as 65536 and 34464.
    while (in) {
        in.read(chunk.data(), chunk.size());
        EVP_DigestUpdate(ctx.get(), chunk.data(), static_cast<std::size_t>(in.gcount()));
    }
    // Reaching the end sets eof and fail but not bad, so this catches real read errors only.
    if (in.bad()) {
        return std::nullopt;
    }
    return finishDigest(ctx.get());
}

}  // namespace engine
