/*
 * Makes digests and random keys with OpenSSL, as hexadecimal text. A failure there ends the
 * process, so callers never get a value to check.
 */
#include "server/store/Secrets.h"

#include <array>
#include <cstdlib>
#include <span>

#include <openssl/hmac.h>
#include <openssl/rand.h>
#include <openssl/sha.h>

#include "engine/core/Log.h"

namespace quarro::server {
namespace {

std::string hexadecimal(std::span<const unsigned char> bytes) {
    constexpr std::string_view digits = "0123456789abcdef";
    std::string text;
    // The high half comes first: 202 becomes "ca". A digest thus has 64 characters and a key 32.
    for (const unsigned char byte : bytes) text.append({digits[byte / 16], digits[byte % 16]});
    return text;
}

/// Going on without a digest would let anybody in as somebody else.
void require(bool success) {
    if (success) return;
    engine::log("quarro-server: the cryptographic library failed");
    std::abort();
}

} // namespace

Digest digestOf(std::string_view secret, std::string_view salt) {
    std::array<unsigned char, SHA256_DIGEST_LENGTH> digest{};
    const auto* bytes = reinterpret_cast<const unsigned char*>(secret.data());
    // The salt is the HMAC's key and the secret its message. Exchanging them, or changing the
    // salt, would give other digests, and stored ones would no longer match.
    require(HMAC(EVP_sha256(), salt.data(), static_cast<int>(salt.size()), bytes, secret.size(), digest.data(),
                 nullptr) != nullptr);
    return hexadecimal(digest);
}

std::string randomKey() {
    std::array<unsigned char, 16> key{};
    require(RAND_bytes(key.data(), key.size()) == 1);
    return hexadecimal(key);
}

} // namespace quarro::server
