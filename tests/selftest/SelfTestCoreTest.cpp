// Self-test mode at start-up: which arguments start which routine, the output folder, the log
// watcher and its exit codes, bare file names, the reports, and the counters the checks read.
#include "controller/CampaignFlow.h"
#include "controller/VexoGame.h"
#include "selftest/SelfTest.h"

#include "engine/core/Application.h"
#include "engine/core/Args.h"
#include "engine/core/Files.h"
#include "engine/core/Log.h"
#include "engine/core/Preferences.h"
#include "engine/core/Screen.h"
#include "engine/core/Time.h"
#include "match/MatchSimulation.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

engine::Routine Record(std::vector<std::string>& started, std::string captureSwitch)
{
    // The switch is a by-value parameter, so the coroutine keeps its own copy after the factory's
    // argument is gone. `started` is a reference to the fixture's list, which outlives the
    // application.
    started.push_back(std::move(captureSwitch));
    co_return;
}

class SelfTestCoreTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        fs::remove_all(root);
        fs::create_directories(root / "data");
        // Remembered before the change of folder, because TearDown must leave `root` before
        // deleting it.
        previous = fs::current_path();
        fs::current_path(root); // relative output folders land here
        setenv("VEXO_DATA_DIR", (root / "data").c_str(), 1);
        // Reloaded after VEXO_DATA_DIR points at the new folder, so values held from an earlier
        // test do not carry over.
        engine::Preferences::Default().Reload();
        engine::Time::Reset();
        engine::Screen::SetHeadlessSize(540, 960);
        // Many of these tests log errors on purpose; subscribers still receive them.
        engine::Log::SetStderrEnabled(false);
        VexoGame::SetCaptureRoutines(
            [this](VexoGame&, const std::string& captureSwitch) { return Record(started, captureSwitch); });
    }
    void TearDown() override
    {
        // The application goes first, while the factory, the arguments and the folder its game was
        // started with still exist. The factory captures this fixture, so it is cleared next.
        app.reset();
        VexoGame::SetCaptureRoutines({});
        engine::Args::Set(std::vector<std::string> {});
        engine::Log::SetStderrEnabled(true);
        fs::current_path(previous);
        fs::remove_all(root);
        engine::Time::Reset();
    }
    // Starts a game with these arguments and runs one frame, so its start-up is done when this
    // returns. The reference is valid until `app` is reset. Assigning to `app` would build the new
    // application before destroying the old one, so tests that boot again reset it first.
    VexoGame& Boot(std::vector<std::string> args)
    {
        engine::Args::Set(std::move(args));
        app = std::make_unique<engine::Application>(engine::HeadlessOptions());
        VexoGame& game = app->Scene().CreateObject("VexoGame").AddComponent<VexoGame>();
        app->RunFrame(1.0 / 60.0);
        return game;
    }
    std::string Out(const std::string& name = "out") const { return (root / name).string(); }

    // The process id keeps test processes running side by side out of each other's folders.
    fs::path root = fs::temp_directory_path() / ("vexo-selftest-core-" + std::to_string(::getpid()));
    fs::path previous;
    std::vector<std::string> started;
    std::unique_ptr<engine::Application> app;
};

} // namespace

TEST_F(SelfTestCoreTest, SwitchesStartTheirRoutinesWithTheFolderAfterThem)
{
    struct Case {
        std::vector<std::string> args;
        bool smoke;
        bool platform;
        std::vector<std::string> started;
        std::string path;
    };
    const std::string out = Out();
    const Case cases[] = {
        { { "vexo", "-smokeCapture", out }, true, false, { "-smokeCapture" }, out },
        { { "vexo", "-layoutCapture", out }, true, false, { "-layoutCapture" }, out },
        { { "vexo", "-modeCapture", out }, true, false, { "-modeCapture" }, out },
        { { "vexo", "-duelCapture", out, "-duelRole", "host" }, true, false, { "-duelCapture" }, out },
        { { "vexo", "-platformCapture", out }, true, true, { "-platformCapture" }, out },
        // The last argument is never a switch: there is no folder after it.
        { { "vexo", "-smokeCapture" }, false, false, {}, "" },
        { { "vexo", out, "-smokeCapture" }, false, false, {}, "" },
        // Exact, case-sensitive comparison.
        { { "vexo", "-SmokeCapture", out }, false, false, {}, "" },
        { { "vexo", "smokeCapture", out }, false, false, {}, "" },
        // The folder after a switch is the switch's, whatever it is named: never a second routine.
        { { "vexo", "-modeCapture", "-layoutCapture", out }, true, false, { "-modeCapture" }, "-layoutCapture" },
        { { "vexo", "-smokeCapture", "-layoutCapture", out }, true, false, { "-smokeCapture" }, "-layoutCapture" },
        // Two switches with their folders start two routines; the last folder is the one kept.
        { { "vexo", "-smokeCapture", Out("a"), "-layoutCapture", out }, true, false,
            { "-smokeCapture", "-layoutCapture" }, out },
        // The program's own name is argument 0 and is compared like the others.
        { { "-smokeCapture", out }, true, false, { "-smokeCapture" }, out },
    };
    for (const Case& c : cases) {
        // The list belongs to the fixture and would otherwise still hold the previous case's
        // switches.
        started.clear();
        VexoGame& game = Boot(c.args);
        std::string joined;
        for (const auto& a : c.args)
            joined += a + " ";
        EXPECT_EQ(game.SelfTestMode(), c.smoke) << joined;
        EXPECT_EQ(game.SelfTest().PlatformVerification(), c.platform) << joined;
        EXPECT_EQ(started, c.started) << joined;
        EXPECT_EQ(game.SelfTest().SmokePath(), c.path) << joined;
        EXPECT_FALSE(app->QuitRequested()) << joined;
        // A relative path such as "-layoutCapture" is looked up from the working directory, which
        // SetUp moved to `root`.
        if (c.smoke) {
            EXPECT_TRUE(fs::is_directory(c.path)) << joined;
        }
        app.reset();
        // Removed so that the next case's folder check proves that its own boot made it. The
        // folders with other names stay for the checks after the loop.
        fs::remove_all(out);
    }
    EXPECT_TRUE(fs::is_directory(root / "-layoutCapture")) << "the folder argument after -modeCapture";
    EXPECT_TRUE(fs::is_directory(root / "a"));
}

TEST_F(SelfTestCoreTest, CommandLinesParseIntoSwitchesAndTheirFolders)
{
    using Request = SelfTestHooks::CaptureRequest;
    struct Case {
        std::vector<std::string> args;
        std::vector<Request> found;
    };
    // A switch consumes the argument after it and the scan goes on behind that one. In vexo,
    // -smokeCapture, -layoutCapture, out the first switch takes "-layoutCapture" as its folder;
    // "out" is then the last argument and cannot be a switch, so one request is found.
    const Case cases[] = {
        { {}, {} },
        { { "vexo" }, {} },
        { { "vexo", "-smokeCapture" }, {} },
        { { "vexo", "-smokeCapture", "out" }, { { "-smokeCapture", "out" } } },
        { { "vexo", "-smokeCapture", "-layoutCapture", "out" }, { { "-smokeCapture", "-layoutCapture" } } },
        { { "vexo", "-smokeCapture", "-smokeCapture" }, { { "-smokeCapture", "-smokeCapture" } } },
        { { "vexo", "-duelCapture", "out", "-duelRole", "host" }, { { "-duelCapture", "out" } } },
        { { "vexo", "-platformCapture", "p", "x", "-modeCapture", "m" },
            { { "-platformCapture", "p" }, { "-modeCapture", "m" } } },
        { { "vexo", "-modeCapture", "m", "-layoutCapture" }, { { "-modeCapture", "m" } } },
        { { "vexo", "--smokeCapture", "out", "-smokecapture", "out" }, {} },
    };
    for (const Case& c : cases) {
        std::string joined;
        for (const auto& a : c.args)
            joined += a + " ";
        EXPECT_EQ(SelfTestHooks::ParseCaptureSwitches(c.args), c.found) << joined;
        // Requested must agree with the parser on each line, or the game could enter self-test
        // mode with nothing to run.
        EXPECT_EQ(SelfTestHooks::Requested(c.args), !c.found.empty()) << joined;
    }
}

TEST_F(SelfTestCoreTest, RunEndsWithZeroOnlyWhenEveryRoutineHasPassed)
{
    struct Case {
        std::vector<int> ends; // each routine's end, in order
        bool quits;
        int code;
    };
    // The row's position matters: the first two rows run with one routine, the rest with two. That
    // is why { 2 } appears twice with the same result. The code is not looked at when the run does
    // not quit.
    const Case cases[] = {
        { { 0 }, true, 0 },
        { { 2 }, true, 2 },
        { { 0 }, false, 0 }, // two routines, one still running
        { { 0, 0 }, true, 0 },
        { { 2 }, true, 2 }, // one failed: the other need not finish
        { { 0, 2 }, true, 2 },
    };
    for (size_t k = 0; k < std::size(cases); ++k) {
        const Case& c = cases[k];
        const bool two = k >= 2;
        VexoGame& game = two ? Boot({ "vexo", "-smokeCapture", Out("a"), "-layoutCapture", Out("b") })
                             : Boot({ "vexo", "-smokeCapture", Out() });
        EXPECT_EQ(game.SelfTest().RoutinesStarted(), two ? 2 : 1);
        // Called in place of the routines, which here end without reporting. With two started, a
        // first 0 leaves the run open and a second 0 closes it, whereas a 2 closes it at once.
        for (int end : c.ends)
            game.SelfTest().EndSelfTest(end);
        EXPECT_EQ(app->QuitRequested(), c.quits) << k;
        if (c.quits) {
            EXPECT_EQ(app->ExitCode(), c.code) << k;
        }
        app.reset();
    }
}

TEST_F(SelfTestCoreTest, RunThatOutlastsItsTimeOutFailsNamingTheWaitingStep)
{
    // Needed only during the boot: the limit is still 30 s in the checks below, after the variable
    // has been removed.
    setenv("VEXO_SELFTEST_TIMEOUT", "30", 1);
    std::vector<std::string> errors;
    const int id = engine::Log::Subscribe([&](const engine::LogEntry& e) {
        if (e.Kind == engine::LogKind::Error)
            errors.push_back(e.Message);
    });
    VexoGame& game = Boot({ "vexo", "-smokeCapture", Out() });
    unsetenv("VEXO_SELFTEST_TIMEOUT");
    // Records where the routine is waiting; both strings come back in the time-out message.
    game.SelfTest().Step("-smokeCapture", "after 04-curve-NexusPrime");
    // The checks pass times relative to the recorded start, so nothing really waits: 29 s is
    // within the limit of 30, 31 s is past it.
    const double start = game.SelfTest().StartedAt();
    game.SelfTest().CheckTimeout(start + 29.0);
    EXPECT_FALSE(app->QuitRequested());
    game.SelfTest().CheckTimeout(start + 31.0);
    EXPECT_TRUE(app->QuitRequested());
    EXPECT_EQ(app->ExitCode(), 2);
    game.SelfTest().CheckTimeout(start + 60.0); // said once
    engine::Log::Unsubscribe(id);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0], "Self-test timed out after 30 s, waiting: -smokeCapture at after 04-curve-NexusPrime");
    EXPECT_TRUE(game.SelfTest().Failed());
    app.reset();

    // Every frame asks: with a time-out shorter than start-up itself the first frame ends the run.
    setenv("VEXO_SELFTEST_TIMEOUT", "1e-9", 1);
    Boot({ "vexo", "-smokeCapture", Out() });
    unsetenv("VEXO_SELFTEST_TIMEOUT");
    EXPECT_TRUE(app->QuitRequested());
    EXPECT_EQ(app->ExitCode(), 2);
}

TEST_F(SelfTestCoreTest, SelfTestSavesNothingAndLeavesTheLoadoutAsItWas)
{
    // A saved loadout to compare with. Its values differ from those chosen during the runs below,
    // so a leak in either direction would show.
    engine::Preferences::Default().SetInt("arena", 2);
    engine::Preferences::Default().SetInt("paddle", 3);
    engine::Preferences::Default().SetInt("skin", 4);
    ASSERT_TRUE(engine::Preferences::Default().Save());
    const fs::path file = engine::Preferences::Default().File();
    const auto before = engine::Files::ReadText(file);
    ASSERT_TRUE(before);

    // Both ways a run can end have to restore the player's choices: a reported pass and a logged
    // error.
    for (bool passes : { true, false }) {
        VexoGame& game = Boot({ "vexo", "-smokeCapture", Out() });
        EXPECT_TRUE(engine::Preferences::Default().SavesHeld());
        game.Campaign().State().SelectArena(7);
        game.Campaign().State().SelectPaddle(8);
        game.Campaign().State().SelectBall(9);
        game.ToggleReducedMotion();
        EXPECT_EQ(engine::Preferences::Default().GetInt("arena"), 7) << "the run reads its own choices back";
        if (passes)
            game.SelfTest().EndSelfTest(0);
        else
            engine::Log::Error("Arena selection or artwork failed");
        // One more frame after the verdict, then the controller is destroyed; the file and the
        // values in memory are checked after that.
        app->RunFrame(1.0 / 60.0);
        app.reset();
        // Compares the whole file, so any other setting written during the run would be noticed
        // too, such as the reduced-motion toggle.
        EXPECT_EQ(engine::Files::ReadText(file), before) << passes;
        EXPECT_FALSE(engine::Preferences::Default().SavesHeld());
        // Read from memory, not from the file: the choices 7, 8 and 9 must also be gone for
        // whatever runs next in this process.
        EXPECT_EQ(engine::Preferences::Default().GetInt("arena"), 2) << passes;
        EXPECT_EQ(engine::Preferences::Default().GetInt("paddle"), 3) << passes;
        EXPECT_EQ(engine::Preferences::Default().GetInt("skin"), 4) << passes;
    }

    // Outside self-test mode a choice is saved as always.
    VexoGame& game = Boot({ "vexo" });
    // Arena 0 differs from the saved 2, so a working save must change the file.
    game.Campaign().State().SelectArena(0);
    EXPECT_NE(engine::Files::ReadText(file), before);
}

TEST_F(SelfTestCoreTest, RelativeFolderIsMadeWithItsParentsUnderTheWorkingDirectory)
{
    fs::create_directories(root / "existing");
    VexoGame& game = Boot({ "vexo", "-smokeCapture", "shots/run 1/out" });
    EXPECT_TRUE(game.SelfTestMode());
    EXPECT_TRUE(fs::is_directory(root / "shots" / "run 1" / "out"));
    // The path is built on the folder as it was given, so it stays relative and depends on the
    // working directory.
    EXPECT_EQ(game.SelfTest().SmokeFile("00-menu.png"), fs::path("shots/run 1/out") / "00-menu.png");
    app.reset();

    // An existing folder is fine.
    VexoGame& again = Boot({ "vexo", "-smokeCapture", "existing" });
    EXPECT_TRUE(again.SelfTestMode());
    // Two boots, one routine each; the list is not cleared in between.
    EXPECT_EQ(started.size(), 2u);
    EXPECT_FALSE(app->QuitRequested());
}

TEST_F(SelfTestCoreTest, FolderThatCannotBeMadeFailsTheRunBeforeTheRoutine)
{
    // The temporary stream is closed at the end of this statement, so the file is on disk before
    // the first boot. It then blocks both its own name and any folder below it.
    std::ofstream(root / "plain-file") << "not a folder";
    const std::vector<std::string> folders { Out("plain-file"), Out("plain-file") + "/below", "" };
    for (const auto& folder : folders) {
        started.clear();
        VexoGame& game = Boot({ "vexo", "-smokeCapture", folder });
        // The mode is on even though the run has failed: the switch was recognised, but its
        // routine was never started.
        EXPECT_TRUE(game.SelfTestMode()) << folder;
        EXPECT_TRUE(started.empty()) << folder;
        EXPECT_TRUE(app->QuitRequested()) << folder;
        EXPECT_EQ(app->ExitCode(), 2) << folder;
        app.reset();
    }
}

TEST_F(SelfTestCoreTest, SwitchWithoutARoutineInThisBuildFailsTheRun)
{
    // Replaces the recording factory from SetUp with the real lookup, so a switch that has no
    // routine takes the game's own failure path.
    VexoGame::SetCaptureRoutines(
        [](VexoGame& game, const std::string& captureSwitch) { return SelfTest::For(game, captureSwitch); });
    std::vector<std::string> errors;
    const int id = engine::Log::Subscribe([&](const engine::LogEntry& e) {
        if (e.Kind == engine::LogKind::Error)
            errors.push_back(e.Message);
    });
    bool anyMissing = false;
    for (std::string_view sw : SelfTestHooks::CaptureSwitches) {
        bool built = false;
        for (const auto& entry : SelfTest::Routines())
            built = built || entry.Switch == sw;
        // Switches that have a routine are passed over, because booting one would start the real
        // capture.
        if (built)
            continue;
        anyMissing = true;
        errors.clear();
        Boot({ "vexo", std::string(sw), Out() });
        EXPECT_TRUE(app->QuitRequested()) << sw;
        EXPECT_EQ(app->ExitCode(), 2) << sw;
        // One failure must log exactly one error; the list is cleared for each switch.
        ASSERT_EQ(errors.size(), 1u) << sw;
        EXPECT_EQ(errors[0], "No self-test routine is available for " + std::string(sw));
        app.reset();
    }
    engine::Log::Unsubscribe(id);
    // With nothing to try, the loop has checked nothing, so the test reports itself as skipped and
    // not as passed.
    if (!anyMissing)
        GTEST_SKIP() << "every capture switch has its routine";
}

TEST_F(SelfTestCoreTest, ErrorsAndExceptionsEndTheRunWithTwoOtherEntriesDoNot)
{
    struct Case {
        engine::LogKind kind;
        bool quits;
    };
    const Case cases[] = {
        { engine::LogKind::Info, false },
        { engine::LogKind::Warning, false },
        { engine::LogKind::Assert, false },
        { engine::LogKind::Error, true },
        { engine::LogKind::Exception, true },
    };
    for (const Case& c : cases) {
        Boot({ "vexo", "-smokeCapture", Out() });
        // The watcher acts while the entry is being written: the quit request is read right after
        // it, with no frame in between.
        engine::Log::Write({ c.kind, "Something happened", "" });
        EXPECT_EQ(app->QuitRequested(), c.quits) << engine::ToString(c.kind);
        if (c.quits) {
            EXPECT_EQ(app->ExitCode(), 2) << engine::ToString(c.kind);
        }
        app.reset();
    }
}

TEST_F(SelfTestCoreTest, OutsideSelfTestModeTheLogIsNotWatched)
{
    VexoGame& game = Boot({ "vexo" });
    EXPECT_FALSE(game.SelfTestMode());
    engine::Log::Error("A resource is missing");
    EXPECT_FALSE(app->QuitRequested());
    // There is no output folder in this mode, so asking for a file in it is a programming error
    // and not a path to be made up.
    EXPECT_THROW(game.SelfTest().SmokeFile("00-menu.png"), std::logic_error);
}

TEST_F(SelfTestCoreTest, WatcherLeavesWithItsController)
{
    Boot({ "vexo", "-smokeCapture", Out() });
    app.reset();
    // A later application in the same process is not quit by the old controller's watcher.
    engine::Application other(engine::HeadlessOptions());
    // A watcher still subscribed here would refer to a destroyed controller, so this also covers
    // the order in which the game lets go of the log.
    engine::Log::Error("After the controller is gone");
    EXPECT_FALSE(other.QuitRequested());
}

TEST_F(SelfTestCoreTest, ThrowingRoutineFailsTheRun)
{
    // The lambda captures nothing, which matters for a coroutine: captures live in the lambda
    // object and not in the coroutine's frame, so they could be gone by the time it resumes.
    VexoGame::SetCaptureRoutines([](VexoGame&, const std::string&) -> engine::Routine {
        // Yields first, so the exception is thrown when the routine is resumed and not inside the
        // call that starts it.
        co_await engine::NextFrame {};
        throw std::runtime_error("Special shot did not launch");
    });
    Boot({ "vexo", "-smokeCapture", Out() });
    // The frame run by Boot may or may not have resumed the routine already, so another is run
    // only if the failure has not arrived.
    if (!app->QuitRequested())
        app->RunFrame(1.0 / 60.0);
    EXPECT_TRUE(app->QuitRequested());
    EXPECT_EQ(app->ExitCode(), 2);
}

TEST_F(SelfTestCoreTest, PassAfterAFailureStillExitsWithTwo)
{
    VexoGame& game = Boot({ "vexo", "-smokeCapture", Out() });
    game.SelfTest().EndSelfTest(0);
    EXPECT_TRUE(app->QuitRequested());
    EXPECT_EQ(app->ExitCode(), 0);
    EXPECT_FALSE(game.SelfTest().Failed());

    engine::Log::Error("Cannot write runtime-report.json");
    // Failure is kept: the error has already changed the exit code from 0 to 2, and a later pass
    // must not bring it back.
    game.SelfTest().EndSelfTest(0);
    EXPECT_EQ(app->ExitCode(), 2);
    EXPECT_TRUE(game.SelfTest().Failed());
}

TEST_F(SelfTestCoreTest, FilesGoOnlyDirectlyIntoTheOutputFolder)
{
    VexoGame& game = Boot({ "vexo", "-smokeCapture", Out() });
    EXPECT_EQ(game.SelfTest().SmokeFile("runtime-report.json"), fs::path(Out()) / "runtime-report.json");
    EXPECT_EQ(
        game.SelfTest().SmokeFile("01-selection-QuietPlace.png"), fs::path(Out()) / "01-selection-QuietPlace.png");
    // Only the exact names "." and ".." are refused; a name that merely begins with dots is an
    // ordinary file.
    EXPECT_EQ(game.SelfTest().SmokeFile("..png"), fs::path(Out()) / "..png");
    // The last name is built with its length, 7, to keep the null character inside it. Without the
    // length the string would end there and be just "a".
    for (const std::string& bad : std::vector<std::string> {
             "", ".", "..", "../escape.png", "sub/shot.png", "/tmp/shot.png", "a\\b.png", std::string("a\0b.png", 7) })
        EXPECT_THROW(game.SelfTest().SmokeFile(bad), std::invalid_argument) << bad;
    EXPECT_THROW(game.SelfTest().WriteSmokeFile("../escape.json", "{}"), std::invalid_argument);
    // This is where "../escape.json" would lead from the output folder, so the name was refused
    // before anything was written.
    EXPECT_FALSE(fs::exists(root / "escape.json"));

    game.SelfTest().WriteSmokeFile("note.txt", "first");
    game.SelfTest().WriteSmokeFile("note.txt", "second"); // existing files are overwritten
    EXPECT_EQ(engine::Files::ReadText(fs::path(Out()) / "note.txt"), "second");
}

TEST_F(SelfTestCoreTest, ReportsAreIndentedJsonInTheirFieldOrder)
{
    VexoGame& game = Boot({ "vexo", "-smokeCapture", Out() });
    nlohmann::ordered_json report;
    report["hits"] = 3;
    report["goals"] = 1;
    report["arenas"] = 16;
    report["feedback"] = { { "preparations", 3 }, { "curveLaunches", 4 } };
    report["pipeline"] = nullptr;
    SelfTest::WriteReport(game, "runtime-report.json", report);
    const auto text = engine::Files::ReadText(fs::path(Out()) / "runtime-report.json");
    ASSERT_TRUE(text);
    // Fields come out in the order they were assigned, not sorted, nested objects included. A null
    // value is written and not dropped, and the text ends with a newline.
    EXPECT_EQ(*text,
        "{\n    \"hits\": 3,\n    \"goals\": 1,\n    \"arenas\": 16,\n    \"feedback\": {\n"
        "        \"preparations\": 3,\n        \"curveLaunches\": 4\n    },\n    \"pipeline\": null\n}\n");
    EXPECT_FALSE(app->QuitRequested());
}

TEST_F(SelfTestCoreTest, SuccessLinesAreLoggedAndNeverEndTheRun)
{
    Boot({ "vexo", "-smokeCapture", Out() });
    std::vector<engine::LogEntry> seen;
    const int id = engine::Log::Subscribe([&](const engine::LogEntry& e) { seen.push_back(e); });
    SelfTest::Passed("VEXO_RUNTIME_SMOKE hits=3 arenas=16 curveFrames=9");
    // A line without the VEXO_ prefix is a mistake in the calling check. It throws before logging,
    // so one entry is still expected below.
    EXPECT_THROW(SelfTest::Passed("RUNTIME_SMOKE ok"), std::logic_error);
    engine::Log::Unsubscribe(id);
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].Kind, engine::LogKind::Info);
    EXPECT_EQ(seen[0].Message, "VEXO_RUNTIME_SMOKE hits=3 arenas=16 curveFrames=9");
    EXPECT_FALSE(app->QuitRequested());
}

TEST_F(SelfTestCoreTest, CountersFollowReturnsGoalsAndCurveFrames)
{
    VexoGame& game = Boot({ "vexo", "-smokeCapture", Out() });
    EXPECT_EQ(game.SelfTest().SmokeHits(), 0);
    EXPECT_EQ(game.SelfTest().SmokeGoals(), 0);
    EXPECT_EQ(game.SelfTest().SmokeCurveFrames(), 0);
    EXPECT_EQ(game.SelfTest().SmokeArenas(), 0);

    game.StartMatch();
    MatchSimulation& match = *game.Match();
    // A ball straight at the player's paddle: one return.
    match.SetTestBall({ 0.0f, -4.9f }, { 0.0f, -14.0f });
    app->RunFrame(0.02);
    EXPECT_EQ(game.SelfTest().SmokeHits(), 1);

    // A ball into the machine's goal: one point.
    match.SetTestBall({ 2.0f, 6.55f }, { 0.0f, 10.0f });
    app->RunFrame(0.02);
    EXPECT_EQ(match.PlayerScore(), 1);
    EXPECT_EQ(game.SelfTest().SmokeGoals(), 1);

    // A prepared Burst launched off the paddle: frames with the curve active are counted.
    game.StartMatch();
    // The curve is armed while the ball is still on its way to the paddle; the ball is then moved
    // close so that the return launches it. `match` was taken before this StartMatch, so the game
    // has to go on using the same simulation object.
    match.SetTestBall({ 0.0f, -1.5f }, { 0.0f, -7.2f });
    ASSERT_TRUE(match.ArmCurve());
    match.SetTestBall({ 0.0f, -4.9f }, { 0.0f, -14.0f });
    int active = 0;
    for (int i = 0; i < 6; ++i) {
        app->RunFrame(1.0 / 60.0);
        // An independent count, taken once after each frame; the bool adds 0 or 1. The hook's
        // counter must match it exactly, so it too has to count once per frame and must still have
        // been at 0 before this match.
        active += match.CurveActive();
    }
    EXPECT_GT(active, 0);
    EXPECT_EQ(game.SelfTest().SmokeCurveFrames(), active);

    game.SelfTest().AddSmokeArena();
    EXPECT_EQ(game.SelfTest().SmokeArenas(), 1);
}

TEST_F(SelfTestCoreTest, CurveFramesAreNotCountedOutsideSelfTestMode)
{
    VexoGame& game = Boot({ "vexo" });
    game.StartMatch();
    MatchSimulation& match = *game.Match();
    match.SetTestBall({ 0.0f, -1.5f }, { 0.0f, -7.2f });
    ASSERT_TRUE(match.ArmCurve());
    match.SetTestBall({ 0.0f, -4.9f }, { 0.0f, -14.0f });
    app->RunFrame(0.02);
    EXPECT_EQ(game.SelfTest().SmokeHits(), 1) << "returns count in any mode";
    bool active = false;
    for (int i = 0; i < 6; ++i) {
        app->RunFrame(1.0 / 60.0);
        active = active || match.CurveActive();
    }
    // Shows that a curve really was in flight; without it the zero expected below would prove
    // nothing.
    EXPECT_TRUE(active);
    EXPECT_EQ(game.SelfTest().SmokeCurveFrames(), 0);
}
