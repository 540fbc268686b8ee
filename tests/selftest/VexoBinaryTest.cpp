// The real program, headless, with capture switches: the runs this build can only fail, and the
// exit code and message they fail with.
#include "controller/VexoGame.h"
#include "selftest/SelfTest.h"

#include "engine/core/Files.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace fs = std::filesystem;

namespace {

struct Outcome {
    int exitCode { -1 };
    std::string errors;
};

class VexoBinaryTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Each test its own folders: CTest may run them side by side.
        root = fs::current_path() / "vexo-binary-run" / ::testing::UnitTest::GetInstance()->current_test_info()->name();
        fs::remove_all(root);
        fs::create_directories(root / "data");
        setenv("VEXO_DATA_DIR", (root / "data").c_str(), 1);
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        setenv("ALSOFT_DRIVERS", "null", 1);
    }
    void TearDown() override { fs::remove_all(root / "data"); }

    // Runs the program with an argument vector (no shell) and waits for it; CTest's time-out
    // ends a run that never quits.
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
        posix_spawn_file_actions_addopen(&actions, 2, log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        pid_t pid = 0;
        Outcome outcome;
        const int spawned = posix_spawn(&pid, VEXO_BINARY, &actions, nullptr, argv.data(), environ);
        posix_spawn_file_actions_destroy(&actions);
        if (spawned != 0)
            return outcome;
        int status = 0;
        while (waitpid(pid, &status, 0) < 0 && errno == EINTR) { }
        if (WIFEXITED(status))
            outcome.exitCode = WEXITSTATUS(status);
        outcome.errors = engine::Files::ReadText(log).value_or("");
        return outcome;
    }

    fs::path root;
};

} // namespace

TEST_F(VexoBinaryTest, OutputFolderThatCannotBeMadeFailsAtOnce)
{
    std::ofstream(root / "plain-file") << "not a folder";
    const Outcome outcome = Run({ "-smokeCapture", (root / "plain-file" / "out").string() });
    EXPECT_EQ(outcome.exitCode, 2);
    EXPECT_NE(outcome.errors.find("Cannot create the self-test output folder"), std::string::npos) << outcome.errors;
}

TEST_F(VexoBinaryTest, SwitchWithoutItsRoutineInThisBuildFailsWithTwo)
{
    bool anyMissing = false;
    for (std::string_view sw : SelfTestHooks::CaptureSwitches) {
        bool built = false;
        for (const auto& entry : SelfTest::Routines())
            built = built || entry.Switch == sw;
        if (built)
            continue;
        anyMissing = true;
        const fs::path out = root / "out" / std::string(sw.substr(1)) / "nested";
        const Outcome outcome = Run({ std::string(sw), out.string() });
        EXPECT_EQ(outcome.exitCode, 2) << sw;
        EXPECT_TRUE(fs::is_directory(out)) << sw << ": the folder is made with its parents";
        EXPECT_NE(outcome.errors.find("No self-test routine is available for " + std::string(sw)), std::string::npos)
            << outcome.errors;
    }
    if (!anyMissing)
        GTEST_SKIP() << "every capture switch has its routine";
}

TEST_F(VexoBinaryTest, MissingGeneratedArtworkEndsStartUpWithAnError)
{
    // Only the hand-written resources: the court's generated artwork is not there.
    const std::string roots = std::getenv("VEXO_RESOURCE_ROOTS") ? std::getenv("VEXO_RESOURCE_ROOTS") : "";
    const std::string handWritten = roots.substr(0, roots.find(':'));
    ASSERT_FALSE(handWritten.empty());
    setenv("VEXO_RESOURCE_ROOTS", handWritten.c_str(), 1);
    const Outcome outcome = Run({});
    setenv("VEXO_RESOURCE_ROOTS", roots.c_str(), 1);
    EXPECT_EQ(outcome.exitCode, 1);
    EXPECT_NE(outcome.errors.find("Start-up failed: "), std::string::npos) << outcome.errors;
}
