// The online captures of the real program against the loopback service run as a program of its
// own, as CI runs them: the service is started on an ephemeral port, the game is pointed at it,
// and afterwards the service's journal shows the requests it received and the wallets it holds.
#include "engine/core/Files.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <map>
#include <set>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

// Runs the game's own binary as a child process and judges it from outside, by exit code, stderr,
// output files and the service's journal. Tests that need a backend first start a ServiceProcess,
// pass the origin it printed to Run as -platformApi, and stop the service before they read its
// journal. Both children inherit this process's environment through `environ`, so the variables
// set in SetUp must be in place before either is spawned.
extern char** environ;

namespace fs = std::filesystem;

namespace {

// exitCode stays -1 when the program could not be spawned or was ended by a signal, so neither
// case can pass for a real exit code such as 0 or 2.
struct Outcome {
    int exitCode { -1 };
    std::string errors;
};

// The service as a child process; stopped (SIGTERM, then waited for) however the test ends.
class ServiceProcess {
public:
    // Blocks until the service has printed its origin line, so the service can be used as soon as
    // the object exists. If the pipe or the spawn fails, `origin` stays empty, which the tests
    // assert against before going on.
    explicit ServiceProcess(const fs::path& journal)
        : journal(journal)
    {
        int out[2];
        if (pipe(out) != 0)
            return;
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        // The child's standard output becomes the pipe's write end, and the child drops the read
        // end, which belongs to the parent.
        posix_spawn_file_actions_adddup2(&actions, out[1], 1);
        posix_spawn_file_actions_addclose(&actions, out[0]);
        std::vector<std::string> args { VEXO_FAKESERVICE, "--journal", journal.string(), "0" };
        std::vector<char*> argv;
        for (auto& a : args)
            argv.push_back(a.data());
        // posix_spawn needs a null-terminated array. The pointers refer to the strings in `args`,
        // which must not change or go away before the call.
        argv.push_back(nullptr);
        if (posix_spawn(&pid, VEXO_FAKESERVICE, &actions, nullptr, argv.data(), environ) != 0)
            pid = -1;
        posix_spawn_file_actions_destroy(&actions);
        // The parent has to close its own copy of the write end. Otherwise a service that died
        // before printing a newline would never produce end-of-file, and the read below would wait
        // forever.
        close(out[1]);
        // The first line it prints is its origin.
        char c;
        // Reads one byte at a time up to the newline, end-of-file or an error. A failed spawn
        // skips the loop.
        while (pid > 0 && read(out[0], &c, 1) == 1 && c != '\n')
            origin += c;
        close(out[0]);
    }
    ~ServiceProcess() { Stop(); }

    // Stops the service, which writes its journal as it goes.
    nlohmann::json Stop()
    {
        // Makes a second call harmless: the destructor calls Stop again after a test has done so.
        // The guard matters because kill with pid -1 would signal every process this user may
        // signal.
        if (pid > 0) {
            kill(pid, SIGTERM);
            int status = 0;
            // A signal arriving here can interrupt the wait, so it is repeated for EINTR alone.
            // Once it returns, the child has exited and the journal can no longer change.
            while (waitpid(pid, &status, 0) < 0 && errno == EINTR) { }
            pid = -1;
        }
        auto text = engine::Files::ReadText(journal);
        // A missing journal gives a null value and an unparsable one a discarded value. Neither
        // throws, so the destructor can use this path too.
        return text ? nlohmann::json::parse(*text, nullptr, false) : nlohmann::json();
    }

    std::string origin;

private:
    fs::path journal;
    pid_t pid { -1 };
};

class OnlineCaptureRunTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Each test has a folder named after it, emptied at the start and not at the end, so
        // stderr and screenshots remain for inspection after a failure.
        root = fs::current_path() / "online-capture-run" / ::testing::UnitTest::GetInstance()->current_test_info()->name();
        fs::remove_all(root);
        fs::create_directories(root / "data");
        setenv("VEXO_DATA_DIR", (root / "data").c_str(), 1);
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        setenv("ALSOFT_DRIVERS", "null", 1);
        setenv("VEXO_SELFTEST_TIMEOUT", "240", 1);
    }
    void TearDown() override
    {
        // Removed so that the limit does not reach tests that run later in the same process.
        unsetenv("VEXO_SELFTEST_TIMEOUT");
        fs::remove_all(root / "data");
    }

    // Runs the game to its end and returns its result. Blocks the test meanwhile; the limit set in
    // SetUp is what bounds a run that hangs.
    Outcome Run(const std::vector<std::string>& args)
    {
        std::vector<char*> argv;
        argv.push_back(const_cast<char*>(VEXO_BINARY));
        for (const auto& a : args)
            argv.push_back(const_cast<char*>(a.c_str()));
        argv.push_back(nullptr);
        const fs::path log = root / "stderr.txt";
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        // Truncated on each run, so `errors` holds the output of that run alone even when a test
        // calls Run twice.
        posix_spawn_file_actions_addopen(&actions, 2, log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        pid_t pid = 0;
        Outcome outcome;
        const int spawned = posix_spawn(&pid, VEXO_BINARY, &actions, nullptr, argv.data(), environ);
        posix_spawn_file_actions_destroy(&actions);
        if (spawned != 0)
            return outcome;
        int status = 0;
        while (waitpid(pid, &status, 0) < 0 && errno == EINTR) { }
        // Only a normal exit has an exit status; after a death by signal the -1 is kept.
        if (WIFEXITED(status))
            outcome.exitCode = WEXITSTATUS(status);
        outcome.errors = engine::Files::ReadText(log).value_or("");
        return outcome;
    }

    static std::set<std::string> Files(const fs::path& folder)
    {
        std::set<std::string> names;
        for (const auto& entry : fs::directory_iterator(folder))
            names.insert(entry.path().filename().string());
        return names;
    }

    fs::path root;
};

// Method and path without the query: "GET" with "/a?x=1" gives "GET /a". Without a question mark
// find returns npos and substr keeps the whole target.
std::string RouteOf(const nlohmann::json& request)
{
    std::string target = request.value("target", "");
    return request.value("method", "") + " " + target.substr(0, target.find('?'));
}

// Whether `wanted` appears in `seen` in this order (other requests may come between).
bool InOrder(const std::vector<std::string>& seen, const std::vector<std::string>& wanted)
{
    // `at` counts the wanted routes met so far. With A, X, B seen and A, B wanted it goes 1, 1, 2
    // and the result is true; with B, A seen it stops at 1 and the result is false.
    size_t at = 0;
    for (const auto& route : seen)
        if (at < wanted.size() && route == wanted[at])
            ++at;
    return at == wanted.size();
}

} // namespace

TEST_F(OnlineCaptureRunTest, NonLoopbackOriginsAreRefusedBeforeAnyRequest)
{
    for (const char* capture : { "-platformCapture", "-duelCapture" }) {
        const Outcome outcome = Run({ "-platformApi", "https://api.example.com", capture, (root / "out").string() });
        EXPECT_EQ(outcome.exitCode, 2) << capture;
        const std::string message = std::string(capture) == "-platformCapture"
            ? "Platform checks require isolated loopback backend"
            : "Duel capture requires loopback fixture";
        EXPECT_NE(outcome.errors.find(message), std::string::npos) << outcome.errors;
    }
}

TEST_F(OnlineCaptureRunTest, DuelRoleOutsideTheAllowedNamesIsRefused)
{
    ServiceProcess service(root / "journal.json");
    ASSERT_FALSE(service.origin.empty());
    const Outcome outcome = Run(
        { "-platformApi", service.origin, "-duelRole", "../escape", "-duelCapture", (root / "out").string() });
    EXPECT_EQ(outcome.exitCode, 2);
    EXPECT_NE(outcome.errors.find("duel role"), std::string::npos) << outcome.errors;
    const nlohmann::json journal = service.Stop();
    for (const auto& request : journal["requests"])
        EXPECT_NE(RouteOf(request), "POST /v1/dev/session") << "no session is asked for a refused role";
    // The role is appended to "duel-" in the output name, so "../escape" would have begun with a
    // folder called "duel-..".
    EXPECT_FALSE(fs::exists(root / "out" / "duel-..")) << "nothing named after it";
}

TEST_F(OnlineCaptureRunTest, DuelCaptureWithDuelsSwitchedOffEndsFailedAfterItsWait)
{
    ServiceProcess service(root / "journal.json");
    ASSERT_FALSE(service.origin.empty());
    const Outcome outcome = Run({ "-platformApi", service.origin, "-duelCapture", (root / "out").string() });
    EXPECT_EQ(outcome.exitCode, 2);
    EXPECT_NE(outcome.errors.find("did not enter the duel"), std::string::npos) << outcome.errors;
    EXPECT_FALSE(fs::exists(root / "out" / "duel-player.json"));
}

TEST_F(OnlineCaptureRunTest, PlatformCapturePaysOnceAndARepeatedRunPaysNothingTwice)
{
    ServiceProcess service(root / "journal.json");
    ASSERT_FALSE(service.origin.empty());
    const std::vector<std::string> shots { "01-account.png", "01b-home-shortcuts.png", "02-connected.png",
        "03-shop.png", "04-win.png", "05-loss.png" };
    // Both runs share one service and one data folder, so the second meets whatever the first left
    // behind.
    for (int run = 0; run < 2; ++run) {
        const fs::path out = root / ("out-" + std::to_string(run));
        const auto began = std::chrono::steady_clock::now();
        const Outcome outcome = Run({ "-platformApi", service.origin, "-platformCapture", out.string() });
        std::printf("platform capture run %d: %.1f s wall time\n", run,
            std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count());
        ASSERT_EQ(outcome.exitCode, 0) << outcome.errors;
        std::set<std::string> expected(shots.begin(), shots.end());
        expected.insert("platform-report.json");
        // Compares the whole set, so an unexpected extra file fails as well as a missing one.
        EXPECT_EQ(Files(out), expected);
        for (const auto& shot : shots)
            EXPECT_GT(fs::file_size(out / shot), 1000u) << shot;
        // Compared as text: ordered_json keeps the fields in the order written here, and dump(4)
        // with a final newline gives the exact layout.
        EXPECT_EQ(engine::Files::ReadText(out / "platform-report.json").value_or(""),
            nlohmann::ordered_json::parse(R"({"nativePkce":true,"coinPurchase":true,"winCoins":30,)"
                                          R"("loseCoins":10,"wallet":540,"logout":true,"realCharges":false})")
                    .dump(4)
                + "\n");
        EXPECT_NE(outcome.errors.find("VEXO_PASSWORD_ACCOUNT_OK registration login saved_session"), std::string::npos);
        EXPECT_NE(outcome.errors.find("VEXO_PLATFORM_OK native_pkce coin_purchase win_loss_rewards logout"),
            std::string::npos);
    }

    const nlohmann::json journal = service.Stop();
    ASSERT_TRUE(journal.is_object());
    std::vector<std::string> routes;
    std::vector<nlohmann::json> buys, starts, finishes;
    for (const auto& request : journal["requests"]) {
        routes.push_back(RouteOf(request));
        const std::string route = routes.back();
        if (route == "POST /v1/vexo/shop/buy")
            buys.push_back(request);
        else if (route == "POST /v1/vexo/matches")
            starts.push_back(request);
        else if (route.starts_with("POST /v1/vexo/matches/") && route.ends_with("/finish"))
            finishes.push_back(request);
    }
    // The gate's logout clears the local session at once and its request goes out on its own,
    // so the service may see it after the requests that follow: only the capture's own final
    // logout, which it waits for, is placed; the others are counted.
    const std::vector<std::string> oneRun { "POST /v1/auth/register", "POST /v1/auth/login",
        "POST /v1/dev/session", "POST /v1/native-auth/start", "POST /v1/native-auth/authorize",
        "POST /v1/native-auth/poll", "GET /v1/vexo/bootstrap", "POST /v1/vexo/shop/buy", "GET /v1/vexo/bootstrap",
        "POST /v1/vexo/matches", "POST /v1/vexo/matches", "POST /v1/auth/logout" };
    std::vector<std::string> twoRuns = oneRun;
    twoRuns.insert(twoRuns.end(), oneRun.begin(), oneRun.end());
    EXPECT_TRUE(InOrder(routes, twoRuns)) << journal["requests"].dump(1);
    // Three per run: the one placed in the list above and two that are not.
    EXPECT_EQ(std::count(routes.begin(), routes.end(), "POST /v1/auth/logout"), 6);

    // One purchase per run, with the body the fixture prices and a key of its own.
    ASSERT_EQ(buys.size(), 2u);
    std::set<std::string> keys;
    for (const auto& buy : buys) {
        // Parsed before comparing, so spacing and field order in the body do not matter.
        EXPECT_EQ(nlohmann::json::parse(buy["body"].get<std::string>()),
            nlohmann::json::parse(R"({"productId":"ball-fire","expectedCurrency":"coins","expectedPrice":250})"));
        ASSERT_TRUE(buy["key"].is_string());
        keys.insert(buy["key"].get<std::string>());
    }
    // Two online matches per run, each started and finished under its own key.
    EXPECT_EQ(starts.size(), 4u);
    EXPECT_EQ(finishes.size(), 4u);
    for (const auto& request : starts)
        if (request["key"].is_string())
            keys.insert(request["key"].get<std::string>());
    for (const auto& request : finishes)
        if (request["key"].is_string())
            keys.insert(request["key"].get<std::string>());
    // 2 purchases + 4 starts + 4 finishes. The set merges repeated keys and the loops above skip
    // absent ones, so either would bring the count below 10.
    EXPECT_EQ(keys.size(), 10u) << "every purchase, start and finish has a key of its own";

    // Each run's development account paid 250, then earned 30 and 10: nothing was paid twice.
    int developers = 0;
    for (const auto& account : journal["accounts"]) {
        if (!account["email"].get<std::string>().starts_with("dev"))
            continue;
        ++developers;
        // Worked back, the account began with 750: 750 - 250 + 30 + 10 = 540. A purchase charged
        // twice would have left 290.
        EXPECT_EQ(account["coins"], 540) << account.dump();
        EXPECT_EQ(account["inventory"], nlohmann::json::array({ "ball-fire" })) << account.dump();
    }
    EXPECT_EQ(developers, 2);
}
