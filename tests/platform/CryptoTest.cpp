/*
 * Pins the crypto helpers to known answers where the output is fixed, and to shape, length and
 * uniqueness where it is random.
 */
#include "engine/platform/Crypto.h"

#include <gtest/gtest.h>

#include <regex>
#include <set>

using engine::Crypto;

TEST(Crypto, PkceChallengeOfTheRfc7636Example)
{
    EXPECT_EQ(Crypto::PkceChallenge("dBjftJeZ4CVP-mB92K27uhbUJU1p1r_wW1gFWFOEjXk"),
        "E9Melhoa2OwvFrEMTJguCHaoeK1t8URWbuGJSstw-cM");
}

TEST(Crypto, FreshVerifiersAreFortyThreeUrlSafeCharacters)
{
    // 32 bytes are 256 bits, which at 6 bits a character need 43 characters without padding. A
    // SHA-256 digest has that size, so the challenge matches the same pattern as the verifier.
    std::regex urlSafe("^[A-Za-z0-9_-]{43}$");
    std::set<std::string> seen;
    for (int i = 0; i < 50; ++i) {
        std::string verifier = Crypto::PkceVerifier();
        std::string challenge = Crypto::PkceChallenge(verifier);
        EXPECT_TRUE(std::regex_match(verifier, urlSafe)) << verifier;
        EXPECT_TRUE(std::regex_match(challenge, urlSafe)) << challenge;
        seen.insert(verifier);
    }
    EXPECT_EQ(seen.size(), 50u);
}

TEST(Crypto, Base64Tables)
{
    struct Case {
        std::string bytes, standard, url;
    };
    // The bytes fb ff bf split into the 6-bit values 62, 63, 62, 63, the two places where the
    // alphabets differ. Explicit lengths keep the zero byte, which would otherwise end the string
    // at once.
    for (const Case& c : std::vector<Case> { { "", "", "" }, { "f", "Zg==", "Zg" }, { "fo", "Zm8=", "Zm8" },
             { "foo", "Zm9v", "Zm9v" }, { "foobar", "Zm9vYmFy", "Zm9vYmFy" },
             { std::string("\xfb\xff\xbf", 3), "+/+/", "-_-_" }, { std::string("\x00\x01", 2), "AAE=", "AAE" } }) {
        EXPECT_EQ(Crypto::Base64(c.bytes), c.standard);
        EXPECT_EQ(Crypto::Base64Url(c.bytes), c.url);
    }
}

TEST(Crypto, Sha256KnownDigests)
{
    EXPECT_EQ(Crypto::ToHex(Crypto::Sha256("")), "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855");
    EXPECT_EQ(Crypto::ToHex(Crypto::Sha256("abc")), "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");
}

TEST(Crypto, RandomBytesHaveTheAskedLength)
{
    EXPECT_EQ(Crypto::RandomBytes(0).size(), 0u);
    EXPECT_EQ(Crypto::RandomBytes(32).size(), 32u);
    EXPECT_NE(Crypto::RandomBytes(32), Crypto::RandomBytes(32));
}

TEST(Crypto, GuidsAreLowerCaseVersionFourTexts)
{
    // The fixed 4 is the version digit, and 8, 9, a or b carries the variant, whose top two bits
    // are 10.
    std::regex shape("^[0-9a-f]{8}-[0-9a-f]{4}-4[0-9a-f]{3}-[89ab][0-9a-f]{3}-[0-9a-f]{12}$");
    std::set<std::string> seen;
    for (int i = 0; i < 100; ++i) {
        std::string guid = Crypto::NewGuid();
        EXPECT_TRUE(std::regex_match(guid, shape)) << guid;
        seen.insert(guid);
    }
    EXPECT_EQ(seen.size(), 100u);
}
