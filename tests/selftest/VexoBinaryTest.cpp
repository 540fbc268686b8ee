// The real program, headless, with capture switches: the runs this build can only fail, and the
// exit code and message they fail with.
#include "controller/VexoGame.h"
#include "selftest/LayoutCapture.h"
#include "selftest/ModeCapture.h"
#include "selftest/SelfTest.h"

#include "engine/core/Files.h"
#include "match/ArenaCatalog.h"
#include "match/BallCatalog.h"
#include "match/PaddleCatalog.h"

#include "tests/support/ProgramRun.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <set>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

// Starts the program as a separate process and judges it from outside: by its exit code, by the
// text it writes to the error stream and by the files it leaves in an output folder. The fixture
// points the program at a private data folder through environment variables, so these must be set
// before Run. Some tests provoke a failure and expect a certain code and message. The capture
// tests run a whole self-test, compare its folder and report with the expected lists, match its
// log lines, and confirm that the saved preferences are unchanged.
extern char** environ;

namespace fs = std::filesystem;

namespace {

using Outcome = ProgramOutcome;

// The environment changes made here belong to the test process and outlast a test. SetUp therefore
// sets its three variables again each time, and a test that changes another one has to put it back
// itself.
class VexoBinaryTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Each test its own folders: CTest may run them side by side.
        root = fs::current_path() / "vexo-binary-run" / ::testing::UnitTest::GetInstance()->current_test_info()->name();
        // Output is left behind by TearDown, so files of an earlier run may still be here. They
        // would spoil the exact folder comparisons further down. A folder that does not exist yet
        // is no error for this call.
        fs::remove_all(root);
        // This also creates root itself, which the error file and the files written by the tests
        // need.
        fs::create_directories(root / "data");
        // The final 1 replaces a value inherited from the caller, so the run reads and writes its
        // preferences here and not in the player's own folder.
        setenv("VEXO_DATA_DIR", (root / "data").c_str(), 1);
        // With SDL's offscreen driver and OpenAL Soft's null output, the run needs neither a
        // display nor a sound device.
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        setenv("ALSOFT_DRIVERS", "null", 1);
    }
    // Removes the data folder alone: the pictures, the report and stderr.txt stay for inspection
    // until SetUp of the same test clears them.
    void TearDown() override { fs::remove_all(root / "data"); }

    // Runs the program with an argument vector (no shell) and waits for it; CTest's time-out
    // ends a run that never quits.
    Outcome Run(const std::vector<std::string>& args) { return RunProgram(VEXO_BINARY, args, root / "stderr.txt"); }

    // Absolute, because it starts from the current path, so paths handed to the program do not
    // depend on its working directory.
    fs::path root;
};

} // namespace

TEST_F(VexoBinaryTest, OutputFolderThatCannotBeMadeFailsAtOnce)
{
    // The stream is a temporary that closes at the end of this statement, so the file is complete
    // before the program starts. A regular file as parent makes creating the folder impossible
    // whatever rights the user has, which a read-only folder would not guarantee.
    std::ofstream(root / "plain-file") << "not a folder";
    const Outcome outcome = Run({ "-smokeCapture", (root / "plain-file" / "out").string() });
    // Code 2 marks a failed self-test, as distinct from the 1 of an ordinary failed start-up.
    EXPECT_EQ(outcome.exitCode, 2);
    EXPECT_NE(outcome.errors.find("Cannot create the self-test output folder"), std::string::npos) << outcome.errors;
}

TEST_F(VexoBinaryTest, SwitchWithoutItsRoutineInThisBuildFailsWithTwo)
{
    // Tells a test that found nothing to try from one that tried and passed; see the skip at the
    // end.
    bool anyMissing = false;
    for (std::string_view sw : SelfTestHooks::CaptureSwitches) {
        bool built = false;
        // The routines are listed in the test's own process, so the result speaks for the program
        // as long as both are built with the same ones.
        for (const auto& entry : SelfTest::Routines())
            built = built || entry.Switch == sw;
        if (built)
            continue;
        anyMissing = true;
        // Dropping the leading dash gives each switch its own folder: "-smokeCapture" becomes
        // out/smokeCapture/nested. Its parents do not exist beforehand, so finding it afterwards
        // shows that the whole chain was created.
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
    // Keeps the first entry of a colon-separated list: "a:b" gives "a". Without a colon, find
    // returns npos and the whole text is kept.
    const std::string handWritten = roots.substr(0, roots.find(':'));
    // Placed before the variable is changed, since a failed ASSERT leaves the test at once and
    // would skip the restoring below.
    ASSERT_FALSE(handWritten.empty());
    setenv("VEXO_RESOURCE_ROOTS", handWritten.c_str(), 1);
    const Outcome plain = Run({});
    // In self-test mode the same failure is a failed self-test.
    const Outcome selfTest = Run({ "-smokeCapture", (root / "out").string() });
    // Restored before the results are checked, so that later tests in this process find the full
    // list again. The value is held as a string copy because a pointer from getenv may not survive
    // setenv.
    setenv("VEXO_RESOURCE_ROOTS", roots.c_str(), 1);
    EXPECT_EQ(plain.exitCode, 1);
    EXPECT_NE(plain.errors.find("Start-up failed: "), std::string::npos) << plain.errors;
    EXPECT_EQ(selfTest.exitCode, 2);
    EXPECT_NE(selfTest.errors.find("Start-up failed: "), std::string::npos) << selfTest.errors;
}

namespace {

// What a passing runtime smoke run leaves in its folder, in the order it is written.
std::vector<std::string> RuntimeSmokeFiles()
{
    std::vector<std::string> files { "00-menu.png" };
    // One index walks all three catalogs, so paddles and balls need at least as many entries as
    // arenas. Each round adds 19 names; with 16 arenas that makes 1 + 16 * 19 + 4 = 309 files.
    for (size_t i = 0; i < ArenaCatalog::All().size(); ++i) {
        const std::string arena(ArenaCatalog::All()[i].Id);
        const std::string paddle(PaddleCatalog::All()[i].Id);
        const std::string ball(BallCatalog::All()[i].Id);
        for (const std::string& name : { "01-selection-" + arena, "01-paddles-" + paddle, "01-live-energy-" + paddle,
                 "01-charged-preview-" + paddle, "01-balls-" + ball, "01-balls-live-" + ball, "01-balls-impact-" + ball,
                 "02-gameplay-" + arena, "09-border-idle-" + arena, "09-border-flow-" + arena,
                 "10-border-impact-" + arena, "10-border-wave-" + arena, "11-goal-portal-" + arena,
                 "03-prepared-" + arena, "04-launch-" + arena, "04-curve-" + arena, "12-arena-pulse-" + ball,
                 "06-barrier-" + arena, "07-impact-" + arena })
            files.push_back(name + ".png");
    }
    // Listed with their extensions, as the report is not a picture and could not take the ".png"
    // added above.
    for (const char* name :
        { "08-reduced-impact.png", "13-reduced-special.png", "05-pause.png", "runtime-report.json" })
        files.push_back(name);
    return files;
}

// The search resumes one character after each hit, so overlapping matches count too: "aa" occurs
// twice in "aaa".
size_t Occurrences(const std::string& text, const std::string& what)
{
    size_t count = 0;
    for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1))
        ++count;
    return count;
}

} // namespace

TEST_F(VexoBinaryTest, RuntimeSmokeCaptureSweepsEveryArenaAndPasses)
{
    // The player's loadout and settings, which the run must leave exactly as they are.
    const fs::path prefs = root / "data" / "prefs.json";
    const std::string saved = "{\n    \"arena\": 2,\n    \"paddle\": 3,\n    \"reduced\": 1,\n    \"skin\": 4\n}\n";
    std::ofstream(prefs) << saved;

    // Kept under the build tree after the run, to be looked at.
    const fs::path out = root / "out";
    // Below the test's own time-out, so that a stuck run ends itself and says where it stopped.
    setenv("VEXO_SELFTEST_TIMEOUT", "660", 1);
    const auto began = std::chrono::steady_clock::now();
    const Outcome outcome = Run({ "-smokeCapture", out.string() });
    // Cleared straight after the run so that the limit does not carry over to other runs started
    // from this process.
    unsetenv("VEXO_SELFTEST_TIMEOUT");
    std::printf("runtime smoke run: %.1f s wall time\n",
        std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count());
    EXPECT_EQ(outcome.exitCode, 0) << outcome.errors;

    std::vector<std::string> expected = RuntimeSmokeFiles();
    std::set<std::string> written;
    for (const auto& entry : fs::directory_iterator(out))
        written.insert(entry.path().filename().string());
    // Comparing whole sets makes an unexpected file fail the test just as a missing one does.
    EXPECT_EQ(written, std::set<std::string>(expected.begin(), expected.end()));
    // A set merges equal names, so a name listed twice would pass the comparison above. It shows
    // here, because the vector would then be longer than the set.
    EXPECT_EQ(written.size(), expected.size()) << "no duplicates in the Part's list";

    const auto text = engine::Files::ReadText(out / "runtime-report.json");
    ASSERT_TRUE(text);
    // ordered_json keeps keys in the order of the file, where plain json would sort them. The key
    // comparisons below thus check the order as well as the names.
    const auto report = nlohmann::ordered_json::parse(*text);
    std::vector<std::string> keys;
    for (auto it = report.begin(); it != report.end(); ++it)
        keys.push_back(it.key());
    EXPECT_EQ(keys,
        (std::vector<std::string> { "hits", "goals", "arenas", "paddles", "balls", "ballObjects", "ballImpacts",
            "arenaPulses", "curveFrames", "feedbackObjects", "borderWallImpacts", "borderGoalImpacts", "borderObjects",
            "reducedEffectsPassed", "poolReusePassed", "paddlePersistencePassed", "ballPersistencePassed",
            "cosmeticSelectionPassed", "feedback", "seconds", "pipeline" }));
    std::vector<std::string> feedbackKeys;
    for (auto it = report["feedback"].begin(); it != report["feedback"].end(); ++it)
        feedbackKeys.push_back(it.key());
    EXPECT_EQ(feedbackKeys,
        (std::vector<std::string> {
            "preparations", "curveLaunches", "shieldActivations", "shieldImpacts", "reducedImpacts" }));
    EXPECT_EQ(report["arenas"], int(ArenaCatalog::Count));
    EXPECT_EQ(report["paddles"], int(PaddleCatalog::All().size()));
    EXPECT_EQ(report["balls"], int(BallCatalog::All().size()));
    EXPECT_GT(report["hits"].get<int>(), 0);
    EXPECT_GE(report["curveFrames"].get<int>(), 1);
    // An average of at least two wall impacts per arena: 32 for 16 arenas.
    EXPECT_GE(report["borderWallImpacts"].get<int>(), 2 * ArenaCatalog::Count);
    // The key has to be present, as the list above demands, yet hold null.
    EXPECT_TRUE(report["pipeline"].is_null());

    // Built from the report's own numbers, so the log and the report must agree on hits and curve
    // frames.
    const std::string line = "VEXO_RUNTIME_SMOKE hits=" + std::to_string(report["hits"].get<int>())
        + " arenas=16 curveFrames=" + std::to_string(report["curveFrames"].get<int>());
    EXPECT_EQ(Occurrences(outcome.errors, line), 1u) << outcome.errors;
    EXPECT_EQ(Occurrences(outcome.errors, "VEXO_QUIET_PLACE_OK arena=true paddle=true ball=true previews=true"), 1u);
    EXPECT_EQ(Occurrences(outcome.errors, "[error]"), 0u) << outcome.errors;
    EXPECT_EQ(Occurrences(outcome.errors, "[exception]"), 0u) << outcome.errors;

    EXPECT_EQ(engine::Files::ReadText(prefs), saved) << "a self-test saves nothing";
}

namespace {

// Width and height from a PNG's header, or (0, 0) when the bytes are not a PNG.
std::pair<int, int> PngSize(const fs::path& file)
{
    const auto bytes = engine::Files::ReadText(file);
    // The order of the tests matters: the result is checked before it is used, and the length
    // before the bytes are. 24 bytes reach just to the end of the height: 8 of signature, 8 of
    // chunk length and type, then 4 each for width and height. The comparison starts at 1 because
    // the signature's first byte is not a letter.
    if (!bytes || bytes->size() < 24 || bytes->compare(1, 3, "PNG") != 0)
        return { 0, 0 };
    // Reads four bytes, highest first, as PNG stores them: 0, 0, 5, 0 gives 5 * 256 = 1280. The
    // cast to an unsigned byte comes before widening, since a signed char of 128 or more would
    // turn negative and flood the upper bits.
    const auto word = [&](size_t at) {
        return int(std::uint8_t((*bytes)[at])) << 24 | int(std::uint8_t((*bytes)[at + 1])) << 16
            | int(std::uint8_t((*bytes)[at + 2])) << 8 | int(std::uint8_t((*bytes)[at + 3]));
    };
    return { word(16), word(20) };
}

std::set<std::string> FolderFiles(const fs::path& folder)
{
    // Direct entries only, subfolders included by name but not entered. A folder that does not
    // exist makes the iterator throw.
    std::set<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder))
        names.insert(entry.path().filename().string());
    return names;
}

// Each line once, in this order, in the run's log.
void ExpectLinesInOrder(const std::string& log, const std::vector<std::string>& lines)
{
    // Position of the last line found. With lines at 120, missing, and 90, the second fails its
    // count and is passed over, and the third fails the order because 90 lies before 120.
    size_t after = 0;
    for (const std::string& line : lines) {
        // Lines are matched as plain substrings, so an entry may stop before a varying value. It
        // must still be distinctive: text that also appears inside another logged line is counted
        // twice and fails.
        EXPECT_EQ(Occurrences(log, line), 1u) << line << "\n" << log;
        const size_t at = log.find(line);
        if (at == std::string::npos)
            continue;
        EXPECT_GE(at, after) << line << " is out of order";
        after = at;
    }
}

// What the command screens log in both the layout and the mode capture.
const std::string BattlePassLine = "VEXO_BATTLE_PASS_OK tiers=30 freeAndPremium=true claims=true shop=true scroll=true";
const std::string CommandScreensLine = "VEXO_COMMAND_SCREENS_OK equipmentNavigation=true menus=30";

// The arena number is tied to the mode capture test, which asks for the screenshots of arena 2.
// Change both together.
const std::string SavedPreferences
    = "{\n    \"arena\": 2,\n    \"difficulty\": 1,\n    \"paddle\": 3,\n    \"reduced\": 1,\n    \"skin\": 4\n}\n";

} // namespace

TEST_F(VexoBinaryTest, LayoutCaptureChecksEveryWindowSizeAndPasses)
{
    const fs::path prefs = root / "data" / "prefs.json";
    std::ofstream(prefs) << SavedPreferences;
    const fs::path out = root / "out";
    setenv("VEXO_SELFTEST_TIMEOUT", "660", 1);
    const auto began = std::chrono::steady_clock::now();
    const Outcome outcome = Run({ "-layoutCapture", out.string() });
    unsetenv("VEXO_SELFTEST_TIMEOUT");
    std::printf("layout capture run: %.1f s wall time\n",
        std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count());
    // ASSERT, because after a failed run the folder and report read below may not exist.
    ASSERT_EQ(outcome.exitCode, 0) << outcome.errors;

    std::vector<std::string> expected = LayoutCapture::Screenshots();
    expected.emplace_back(LayoutCapture::ReportFile);
    EXPECT_EQ(FolderFiles(out), std::set<std::string>(expected.begin(), expected.end()));

    const auto text = engine::Files::ReadText(out / std::string(LayoutCapture::ReportFile));
    ASSERT_TRUE(text);
    const auto report = nlohmann::ordered_json::parse(*text);
    std::vector<std::string> keys;
    for (auto it = report.begin(); it != report.end(); ++it)
        keys.push_back(it.key());
    EXPECT_EQ(keys, (std::vector<std::string> { "completed", "startupWidth", "startupHeight", "workArea", "cases" }));
    EXPECT_TRUE(report["completed"].get<bool>());
    // The work area is passed with its corner at 0, 0, so the size of the start-up window is
    // judged and not its position.
    EXPECT_TRUE(LayoutCapture::FitsWorkArea(report["startupWidth"], report["startupHeight"],
        { 0, 0, report["workArea"]["width"], report["workArea"]["height"] }));
    // Has to stop the test on a mismatch, since the loop below uses one index for both lists.
    ASSERT_EQ(report["cases"].size(), LayoutCapture::WindowSizes.size());
    for (size_t i = 0; i < LayoutCapture::WindowSizes.size(); ++i) {
        const auto& layoutCase = report["cases"][i];
        std::vector<std::string> caseKeys;
        for (auto it = layoutCase.begin(); it != layoutCase.end(); ++it)
            caseKeys.push_back(it.key());
        EXPECT_EQ(caseKeys,
            (std::vector<std::string> {
                "requestedWidth", "requestedHeight", "width", "height", "safeArea", "content", "playArea" }));
        const auto size = LayoutCapture::WindowSizes[i];
        EXPECT_EQ(layoutCase["requestedWidth"], size.Width);
        EXPECT_EQ(layoutCase["requestedHeight"], size.Height);
        // The screenshots of a size are of the screen the case obtained.
        const std::string prefix = std::to_string(size.Width) + "x" + std::to_string(size.Height);
        // Files are named after the requested size, but their pixels are compared with the size
        // the case reports, which may differ. An unreadable picture yields 0 by 0 and so fails
        // against any real size.
        for (const char* screen : { "-game.png", "-pause.png", "-menu.png", "-balls.png" })
            EXPECT_EQ(PngSize(out / (prefix + screen)),
                std::make_pair(layoutCase["width"].get<int>(), layoutCase["height"].get<int>()))
                << prefix << screen;
        for (const char* rect : { "safeArea", "content", "playArea" })
            EXPECT_GT(layoutCase[rect]["width"].get<float>(), 0.0f) << prefix << " " << rect;
    }
    // A floor on the file size, to catch pictures that exist but hold next to nothing.
    for (const std::string& name : LayoutCapture::Screenshots())
        EXPECT_GT(fs::file_size(out / name), 1000u) << name;

    // The number of cases in the last line is written out, while the arena count comes from the
    // catalog. A change in the number of window sizes has to be followed here by hand.
    ExpectLinesInOrder(outcome.errors,
        { "VEXO_MODES_NAVIGATION_OK", "VEXO_HOME_NAVIGATION_OK tabs=5 campaign=true map=true",
            "VEXO_HOME_CAMPAIGN_PREPARATION_OK stage=101 optionalBonuses=true", BattlePassLine, CommandScreensLine,
            "VEXO_EXPLOSIVE_BALL_OK energyPerHit=10 cost=80 damagePerBlock=1 shieldCost=60 impactAudio=true",
            "VEXO_SHIELD_TOUCH_OK arenas=" + std::to_string(ArenaCatalog::Count) + " campaign=true",
            "VEXO_LAYOUT_OK cases=7" });
    EXPECT_EQ(Occurrences(outcome.errors, "[error]"), 0u) << outcome.errors;
    EXPECT_EQ(Occurrences(outcome.errors, "[exception]"), 0u) << outcome.errors;
    EXPECT_EQ(engine::Files::ReadText(prefs), SavedPreferences) << "a self-test saves nothing";
}

TEST_F(VexoBinaryTest, ModeCaptureRunsItsChecksAndWritesTheOneLineReport)
{
    const fs::path prefs = root / "data" / "prefs.json";
    std::ofstream(prefs) << SavedPreferences;
    const fs::path out = root / "out";
    setenv("VEXO_SELFTEST_TIMEOUT", "660", 1);
    const auto began = std::chrono::steady_clock::now();
    const Outcome outcome = Run({ "-modeCapture", out.string() });
    unsetenv("VEXO_SELFTEST_TIMEOUT");
    std::printf("mode capture run: %.1f s wall time\n",
        std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count());
    ASSERT_EQ(outcome.exitCode, 0) << outcome.errors;

    std::vector<std::string> expected = ModeCapture::Screenshots(2); // the arena of the saved preferences
    expected.emplace_back(ModeCapture::ReportFile);
    EXPECT_EQ(FolderFiles(out), std::set<std::string>(expected.begin(), expected.end()));
    for (const std::string& name : ModeCapture::Screenshots(2))
        EXPECT_GT(fs::file_size(out / name), 1000u) << name;
    // The two literals join into a single line. The comparison covers the whole file, so key
    // order, spacing and even a final line break count.
    EXPECT_EQ(engine::Files::ReadText(out / std::string(ModeCapture::ReportFile)),
        std::string(R"({"modesMenu":true,"campaign":true,"bosses":true,"trainingLevels":4,"visibleButtons":true,)"
                    R"("liveArenaCarousel":true,"liveCollectionVitrine":10})"));

    // The column lightning entry ends at "samples=", which leaves the number after it open.
    ExpectLinesInOrder(outcome.errors,
        { "VEXO_STUDIO_OPENING_OK video=true trajectoryAfterVideo=true", "VEXO_TRAJECTORY_INTRO_OK",
            "VEXO_OPENING_AUDIO_OK flight=true bounces=2 supernova=true continuousMenu=true mute=true",
            "VEXO_PREVIEW_GATE_PAUSE_OK", "VEXO_LOADOUT_OK level=true comparison=true campaign=true", BattlePassLine,
            CommandScreensLine, "VEXO_COLLECTION_VITRINE_OK sets=" + std::to_string(ArenaCatalog::Count),
            "VEXO_ARENA_CAROUSEL_OK arenas=" + std::to_string(ArenaCatalog::Count), "VEXO_CAMPAIGN_STOCK_OK",
            "VEXO_CAMPAIGN_STAGE_SCROLL_OK", "VEXO_NEXUS_DEFENSE_OK warning=true solidPaddles=2 blocks=0",
            "VEXO_MATCH_MUSIC_OK normal=VexoOverdrive boss=ColisaoCritica pause=true menu=true",
            "VEXO_THEMED_BRICKS_OK", "VEXO_STANDARD_CAPSULES_OK collections=10 tiers=40 chamberDamage=true",
            "VEXO_TRINCA_ECHOES_OK", "VEXO_COLUMN_LIGHTNING_OK impactAudio=true samples=",
            "VEXO_POWER_ICONS_OK pickupAudio=3", "VEXO_COSMOS_TRAFFIC_OK satellites=2 planets=6",
            "VEXO_PIXEL_CIRCUIT_PRESENTATION_OK stage=39 walls=1 carrierBounce=true dataGauge=true",
            "VEXO_REACTOR_ESCAPE_PRESENTATION_OK sectors=3 movingPistons=true titanTransition=true",
            "VEXO_MODES_SMOKE_OK" });
    EXPECT_EQ(Occurrences(outcome.errors, "[error]"), 0u) << outcome.errors;
    EXPECT_EQ(Occurrences(outcome.errors, "[exception]"), 0u) << outcome.errors;
    EXPECT_EQ(engine::Files::ReadText(prefs), SavedPreferences) << "a self-test saves nothing";
}

TEST_F(VexoBinaryTest, CaptureThatCannotWriteItsFirstPictureFailsNamingTheFile)
{
    // The names are stored as strings, so each case owns its copy and does not depend on the lists
    // they were taken from. No preferences are written in this test, hence arena 0 for the mode
    // pictures.
    const struct {
        const char* captureSwitch;
        std::string picture;
        std::string report;
    } cases[] = {
        { "-layoutCapture", LayoutCapture::Screenshots().front(), std::string(LayoutCapture::ReportFile) },
        { "-modeCapture", ModeCapture::Screenshots(0).front(), std::string(ModeCapture::ReportFile) },
    };
    for (const auto& c : cases) {
        // Adding 1 to the pointer skips the dash, which keeps the two captures in separate
        // folders.
        const fs::path out = root / "out" / std::string(c.captureSwitch + 1);
        // A folder where the picture should go: nothing can replace it.
        fs::create_directories(out / c.picture);
        // A report from an earlier run must not stand for this one.
        std::ofstream(out / c.report) << "{}";
        const Outcome outcome = Run({ c.captureSwitch, out.string() });
        EXPECT_EQ(outcome.exitCode, 2) << c.captureSwitch << "\n" << outcome.errors;
        // The full path is expected in the message, so that the log tells which file stopped the
        // run.
        EXPECT_NE(outcome.errors.find("Cannot replace " + (out / c.picture).string()), std::string::npos)
            << outcome.errors;
        // The planted report has to be gone although the run failed, or a reader of the folder
        // could take it for a result.
        EXPECT_FALSE(fs::exists(out / c.report)) << c.captureSwitch;
    }
}
