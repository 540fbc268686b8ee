// The online captures' own rules: which origins they accept and which duel roles may name files.
#include "selftest/PlatformCapture.h"

#include <gtest/gtest.h>

TEST(PlatformCaptureTest, OnlyLoopbackOriginsAreAccepted)
{
    const std::pair<const char*, bool> cases[] = {
        { "http://127.0.0.1:8080", true },
        { "http://127.5.0.9", true },
        { "http://localhost:3000", true },
        { "http://[::1]:9000", true },
        { "https://api.example.com", false },
        // A host that only starts like a loopback address, or carries one in its user part.
        { "http://127.0.0.1.example.com", false },
        { "http://127.0.0.1@example.com", false },
        { "http://localhost.example.com", false },
        { "not an origin", false },
        { "", false },
    };
    for (const auto& [origin, loopback] : cases)
        EXPECT_EQ(PlatformCapture::LoopbackOrigin(origin), loopback) << origin;
}

TEST(PlatformCaptureTest, DuelRoleIsTheLastOneGivenAndOnlySafeNamesPass)
{
    using Args = std::vector<std::string>;
    struct Case {
        Args args;
        std::optional<std::string> role;
    };
    const Case cases[] = {
        { { "-duelCapture", "out" }, "player" },
        { { "-duelRole", "host", "-duelCapture", "out" }, "host" },
        { { "-duelRole", "host", "-duelRole", "guest-2", "-duelCapture", "out" }, "guest-2" },
        // The final argument is never read as the switch.
        { { "-duelCapture", "out", "-duelRole" }, "player" },
        // The value may be the final argument.
        { { "-duelCapture", "out", "-duelRole", "guest" }, "guest" },
        // Anything that could leave the output folder or make an odd file name is refused.
        { { "-duelRole", "../../etc/x", "-duelCapture", "out" }, std::nullopt },
        { { "-duelRole", "a/b", "-duelCapture", "out" }, std::nullopt },
        { { "-duelRole", "Host", "-duelCapture", "out" }, std::nullopt },
        { { "-duelRole", "", "-duelCapture", "out" }, std::nullopt },
        { { "-duelRole", std::string(33, 'a'), "-duelCapture", "out" }, std::nullopt },
        { { "-duelRole", std::string(32, 'a'), "-duelCapture", "out" }, std::string(32, 'a') },
        // A refused role is not rescued by an earlier good one.
        { { "-duelRole", "host", "-duelRole", "x y", "-duelCapture", "out" }, std::nullopt },
    };
    for (const Case& c : cases) {
        std::string shown;
        for (const auto& a : c.args)
            shown += "[" + a + "]";
        EXPECT_EQ(PlatformCapture::DuelRole(c.args).Role, c.role) << shown;
    }
}

TEST(PlatformCaptureTest, TestPasswordAndDomainComeFromTheEnvironment)
{
    unsetenv("VEXO_TEST_PASSWORD");
    unsetenv("VEXO_TEST_EMAIL_DOMAIN");
    EXPECT_EQ(PlatformCapture::TestPassword(), PlatformCapture::DefaultPassword);
    EXPECT_EQ(PlatformCapture::TestEmailDomain(), PlatformCapture::DefaultEmailDomain);
    setenv("VEXO_TEST_PASSWORD", "another-secret", 1);
    setenv("VEXO_TEST_EMAIL_DOMAIN", "qa.test", 1);
    EXPECT_EQ(PlatformCapture::TestPassword(), "another-secret");
    EXPECT_EQ(PlatformCapture::TestEmailDomain(), "qa.test");
    unsetenv("VEXO_TEST_PASSWORD");
    unsetenv("VEXO_TEST_EMAIL_DOMAIN");
}
