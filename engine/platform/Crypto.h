#pragma once
// Cryptographic helpers on OpenSSL's libcrypto: secure random bytes, SHA-256,
// Base64 (standard and URL-safe), random GUID texts and the PKCE pair of RFC
// 7636 for the browser sign-in. Bytes travel in std::string.
#include <string>
#include <string_view>

namespace engine {

class Crypto {
public:
    // From the operating system's cryptographic generator; throws
    // std::runtime_error when it cannot deliver (it never falls back to a
    // weaker source).
    static std::string RandomBytes(std::size_t count);
    // The 32-byte digest.
    static std::string Sha256(std::string_view bytes);
    static std::string ToHex(std::string_view bytes); // lower case

    static std::string Base64(std::string_view bytes); // with "=" padding
    // Base64 with "+" -> "-", "/" -> "_" and no padding.
    static std::string Base64Url(std::string_view bytes);

    // A random (version 4) GUID: 32 lower-case hexadecimal digits in groups
    // 8-4-4-4-12 joined by hyphens.
    static std::string NewGuid();

    // A code verifier: Base64Url of 32 random bytes (43 characters).
    static std::string PkceVerifier();
    // Its S256 challenge: Base64Url of the SHA-256 of the verifier's bytes.
    static std::string PkceChallenge(std::string_view verifier);
};

} // namespace engine
