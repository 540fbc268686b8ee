/*
 * Checks URI parsing, loopback detection and percent-escaping with tables of inputs and expected
 * results.
 */
#include "engine/net/Uri.h"

#include <gtest/gtest.h>

using engine::Uri;

struct ParseCase {
    std::string text;
    std::string scheme, user, host;
    int port;
    std::string path, query, authority;
};

class UriParse : public testing::TestWithParam<ParseCase> { };

TEST_P(UriParse, SplitsTheParts)
{
    const ParseCase& c = GetParam();
    auto uri = Uri::Parse(c.text);
    // Stops this case on a failed parse, because the lines below dereference the result.
    ASSERT_TRUE(uri) << c.text;
    EXPECT_EQ(uri->Scheme, c.scheme);
    EXPECT_EQ(uri->User, c.user);
    EXPECT_EQ(uri->Host, c.host);
    EXPECT_EQ(uri->Port, c.port);
    EXPECT_EQ(uri->Path, c.path);
    EXPECT_EQ(uri->Query, c.query);
    EXPECT_EQ(uri->Authority(), c.authority);
}

// Scheme and host come out in lower case, a missing path becomes "/", and a missing port is -1. An
// explicit 443 on https stays in Port but drops out of Authority, while 8787 on http stays in
// both. Authority also leaves out the user part, and an IPv6 host keeps its brackets.
INSTANTIATE_TEST_SUITE_P(Table, UriParse,
    testing::Values(
        ParseCase { "https://api.example.com", "https", "", "api.example.com", -1, "/", "", "https://api.example.com" },
        ParseCase {
            "HTTPS://API.Example.com/", "https", "", "api.example.com", -1, "/", "", "https://api.example.com" },
        ParseCase { "https://api.example.com:443/auth?ticket=1&provider=google", "https", "", "api.example.com", 443,
            "/auth", "ticket=1&provider=google", "https://api.example.com" },
        ParseCase { "http://127.0.0.1:8787/", "http", "", "127.0.0.1", 8787, "/", "", "http://127.0.0.1:8787" },
        ParseCase {
            "https://me:pw@host.example/", "https", "me:pw", "host.example", -1, "/", "", "https://host.example" },
        ParseCase { "wss://host.example/v1/vexo/duels/socket", "wss", "", "host.example", -1, "/v1/vexo/duels/socket",
            "", "wss://host.example" },
        ParseCase { "http://[::1]:9000/x", "http", "", "[::1]", 9000, "/x", "", "http://[::1]:9000" }));

TEST(Uri, RejectsWhatIsNotAnAbsoluteUri)
{
    // 99999 exceeds the largest port, 65535. A raw line break has to fail too, since it could
    // otherwise end a header line early when the URI is written into a request.
    for (const char* text : { "", "api.example.com", "/v1/path", "https://", "https://host:99999/",
             "http://exa mple.com/", "https://host/\r\nX: y" })
        EXPECT_FALSE(Uri::Parse(text)) << text;
}

TEST(Uri, Loopback)
{
    for (const char* yes : { "http://localhost:1/", "http://127.0.0.1/", "http://127.8.9.10/", "http://[::1]/" })
        EXPECT_TRUE(Uri::Parse(yes)->IsLoopback()) << yes;
    for (const char* no : { "http://128.0.0.1/", "http://127.0.0.1.evil.example/", "http://localhost.example/",
             "http://10.0.0.1/", "http://127.0.0.256/" })
        EXPECT_FALSE(Uri::Parse(no)->IsLoopback()) << no;
}

TEST(Uri, EscapeDataKeepsOnlyUnreservedCharacters)
{
    struct Case {
        std::string in, out;
    };
    // Escaping works on UTF-8 bytes, so the one letter é becomes the two escapes %C3%A9. A space
    // becomes %20, never a plus sign.
    for (const Case& c : std::vector<Case> { { "abcXYZ019-._~", "abcXYZ019-._~" }, { "a b", "a%20b" },
             { "a/b?c=d&e#f", "a%2Fb%3Fc%3Dd%26e%23f" }, { "+%", "%2B%25" }, { "José", "Jos%C3%A9" }, { "", "" } })
        EXPECT_EQ(Uri::EscapeData(c.in), c.out) << c.in;
}
