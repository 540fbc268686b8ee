/*
 * Wraps OpenSSL's random, digest and Base64 calls and builds text values from them. RandomBytes
 * feeds both the GUID and the PKCE verifier. The challenge hashes the verifier's text, not the 32
 * bytes behind it.
 */
#include "engine/platform/Crypto.h"

#include <openssl/evp.h>
#include <openssl/rand.h>
#include <openssl/sha.h>

#include <stdexcept>

namespace engine {

std::string Crypto::RandomBytes(std::size_t count)
{
    std::string bytes(count, '\0');
    if (count > 0 && RAND_bytes(reinterpret_cast<unsigned char*>(bytes.data()), static_cast<int>(count)) != 1)
        throw std::runtime_error("The secure random generator failed");
    return bytes;
}

std::string Crypto::Sha256(std::string_view bytes)
{
    unsigned char digest[SHA256_DIGEST_LENGTH];
    SHA256(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size(), digest);
    return std::string(reinterpret_cast<const char*>(digest), sizeof digest);
}

std::string Crypto::ToHex(std::string_view bytes)
{
    static constexpr char digits[] = "0123456789abcdef";
    std::string out;
    out.reserve(bytes.size() * 2);
    // Unsigned, so bytes from 0x80 up cannot give a negative index: 0xAF becomes digits 10 and 15,
    // "af".
    for (unsigned char c : bytes) {
        out += digits[c >> 4];
        out += digits[c & 15];
    }
    return out;
}

std::string Crypto::Base64(std::string_view bytes)
{
    // Four characters per started group of three bytes: 32 bytes give 4 * (34 / 3) = 44.
    // EVP_EncodeBlock also writes a closing NUL, which lands on the string's own terminator.
    std::string out(4 * ((bytes.size() + 2) / 3), '\0');
    int written = EVP_EncodeBlock(reinterpret_cast<unsigned char*>(out.data()),
        reinterpret_cast<const unsigned char*>(bytes.data()), static_cast<int>(bytes.size()));
    out.resize(static_cast<std::size_t>(written));
    return out;
}

std::string Crypto::Base64Url(std::string_view bytes)
{
    std::string text = Base64(bytes);
    while (!text.empty() && text.back() == '=')
        text.pop_back();
    for (char& c : text) {
        if (c == '+')
            c = '-';
        else if (c == '/')
            c = '_';
    }
    return text;
}

std::string Crypto::NewGuid()
{
    std::string bytes = RandomBytes(16);
    // The high four bits become 0100, so the 13th hex digit is 4.
    bytes[6] = static_cast<char>((bytes[6] & 0x0f) | 0x40); // version 4
    // The top two bits become 10, so the 17th digit is 8, 9, a or b.
    bytes[8] = static_cast<char>((bytes[8] & 0x3f) | 0x80); // RFC 4122 variant
    std::string hex = ToHex(bytes);
    return hex.substr(0, 8) + "-" + hex.substr(8, 4) + "-" + hex.substr(12, 4) + "-" + hex.substr(16, 4) + "-"
        + hex.substr(20);
}

std::string Crypto::PkceVerifier() { return Base64Url(RandomBytes(32)); }

std::string Crypto::PkceChallenge(std::string_view verifier) { return Base64Url(Sha256(verifier)); }

} // namespace engine
