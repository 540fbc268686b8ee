/*
 * Checks that opening a browser hands an allowed address to an external program as a single
 * argument and refuses other addresses before anything starts. The fixture points the opener at a
 * small script that records its arguments in a file, which the tests read back after OpenAndWait
 * has seen the script finish.
 */
#include "engine/platform/BrowserOpener.h"

#include "engine/core/Log.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

namespace fs = std::filesystem;
using engine::BrowserOpener;

namespace {

// A stand-in for xdg-open that writes how many arguments it got and each one
// on its own line.
class FakeOpener : public testing::Test {
protected:
    void SetUp() override
    {
        // The process id keeps test processes running at the same time out of each other's folder.
        folder = fs::temp_directory_path() / ("vexo-browser-" + std::to_string(::getpid()));
        fs::create_directories(folder);
        script = folder / "fake-xdg-open";
        out = folder / "args.txt";
        {
            std::ofstream s(script);
            // printf repeats its format for every argument, so one address gives two lines: "1",
            // then the address. The redirect truncates the file, so each launch replaces the
            // previous record.
            s << "#!/bin/sh\nprintf '%s\\n' \"$#\" \"$@\" > '" << out.string() << "'\n";
        }
        ::chmod(script.c_str(), 0700);
        opener.Program = script.string();
        engine::Log::SetStderrEnabled(false);
    }
    void TearDown() override
    {
        engine::Log::SetStderrEnabled(true);
        fs::remove_all(folder);
    }
    std::vector<std::string> Arguments()
    {
        std::ifstream in(out);
        std::vector<std::string> lines;
        for (std::string line; std::getline(in, line);)
            lines.push_back(line);
        return lines;
    }
    fs::path folder, script, out;
    BrowserOpener opener;
};

} // namespace

TEST_F(FakeOpener, PassesTheAddressAsOneArgumentUntouched)
{
    // Holds characters a shell would act on: `&`, `;`, `|`, backquotes and `$(`. A count of 1 and
    // an identical text show that none were interpreted or split.
    std::string url = "https://api.example.test/native-auth?ticket=a1&x=$(touch%20pwned);`id`|y&provider=google";
    ASSERT_TRUE(opener.OpenAndWait(url));
    EXPECT_EQ(Arguments(), (std::vector<std::string> { "1", url }));
    EXPECT_FALSE(fs::exists(folder / "pwned"));
}

TEST_F(FakeOpener, LoopbackHttpIsAllowed)
{
    for (const char* url : { "http://127.0.0.1:8787/login", "http://localhost/x" }) {
        ASSERT_TRUE(opener.OpenAndWait(url)) << url;
        EXPECT_EQ(Arguments().at(1), url);
    }
}

TEST_F(FakeOpener, RefusedAddressesStartNothing)
{
    // Near misses matter most here: a leading dash could be read as an option, and the last host
    // merely begins with the loopback address.
    for (const char* url :
        { "http://api.example.test/login", "file:///etc/passwd", "javascript:alert(1)", "-https://x.example/",
            "ftp://x.example/", "https://", "", "xdg-open", "http://127.0.0.1.evil.example/" }) {
        EXPECT_FALSE(BrowserOpener::Allowed(url)) << url;
        EXPECT_FALSE(opener.Open(url)) << url;
    }
    EXPECT_FALSE(fs::exists(out));
}

TEST(BrowserOpener, MissingProgramIsAFailureNotACrash)
{
    BrowserOpener opener;
    opener.Program = "/nonexistent/vexo-no-such-opener";
    engine::Log::SetStderrEnabled(false);
    EXPECT_FALSE(opener.OpenAndWait("https://example.test/"));
    engine::Log::SetStderrEnabled(true);
    EXPECT_EQ(BrowserOpener::Default().Program, "xdg-open");
}
