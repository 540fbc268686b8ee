// A whole self-test run in this process, on a real offscreen window and the real frame loop:
// start-up reads the capture switch, the routine checks the home screen's buttons, photographs
// the menu and a running match, writes its report and ends the loop with exit code 0.
#include "controller/VexoGame.h"
#include "selftest/HudChecks.h"
#include "selftest/LayoutCapture.h"
#include "selftest/RuntimeSmoke.h"
#include "selftest/SelfTest.h"

#include "engine/core/Application.h"
#include "engine/core/Args.h"
#include "engine/core/Files.h"
#include "engine/core/Log.h"
#include "engine/core/Preferences.h"
#include "engine/core/Screen.h"
#include "engine/core/Time.h"
#include "engine/render/Image.h"
#include "match/ArenaCatalog.h"
#include "match/MatchSimulation.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cstdlib>
#include <filesystem>
#include <set>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

engine::Routine CoreRun(VexoGame& game)
{
    for (int i = 0; i < 3; ++i)
        co_await engine::NextFrame {};
    HudChecks::ValidateVisibleButtons(*game.Hud());
    game.SelfTest().Capture("00-menu.png");
    game.StartMatch();
    for (int i = 0; i < 30; ++i)
        co_await engine::NextFrame {};
    co_await engine::EndOfFrame {};
    game.SelfTest().Capture("02-gameplay.png");
    nlohmann::ordered_json report;
    report["playing"] = game.Playing();
    report["hits"] = game.SelfTest().SmokeHits();
    report["goals"] = game.SelfTest().SmokeGoals();
    report["width"] = engine::Screen::Width();
    report["height"] = engine::Screen::Height();
    SelfTest::WriteReport(game, "core-report.json", report);
    SelfTest::Passed("VEXO_CORE_OK");
    game.SelfTest().EndSelfTest(0);
}

engine::Routine FailingRun(VexoGame& game)
{
    co_await engine::NextFrame {};
    game.SelfTest().Capture("00-menu.png");
    throw std::runtime_error("Arena selection or artwork failed");
}

// The real smoke routine cut short to three arenas (enough for every feedback count): every check
// of those arenas and of the closing steps passes, and the last check, which wants every arena,
// fails.
engine::Routine OneArenaSmoke(VexoGame& game) { return RuntimeSmoke::Run(game, 3); }

// The real layout capture on an interface with a button pushed far off the screen's left edge:
// the first look at the visible buttons fails the run before any report.
engine::Routine LayoutWithAStrayButton(VexoGame& game)
{
    GameHud& hud = *game.Hud();
    hud.Toolkit().ButtonAt(
        *hud.Safe(), "Botão perdido", -2400.0f, 900.0f, 200.0f, 120.0f, [] {}, 40);
    co_await LayoutCapture::Start(game);
}

class CaptureRunTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Each test its own folders: CTest may run them side by side.
        const std::string test = ::testing::UnitTest::GetInstance()->current_test_info()->name();
        root = fs::current_path() / "selftest-run" / test;
        out = root / "out" / "core";
        fs::remove_all(root);
        fs::create_directories(root / "data");
        setenv("VEXO_DATA_DIR", (root / "data").c_str(), 1);
        engine::Preferences::Default().Reload();
        engine::Time::Reset();
    }
    void TearDown() override
    {
        VexoGame::SetCaptureRoutines({});
        engine::Args::Set(std::vector<std::string> {});
        engine::Time::Reset();
        fs::remove_all(root / "data");
    }
    int Run(SelfTest::RoutineFactory routine)
    {
        VexoGame::SetCaptureRoutines([routine](VexoGame& game, const std::string&) { return routine(game); });
        engine::Args::Set({ "vexo", "-smokeCapture", out.string() });
        engine::ApplicationOptions options;
        options.Window.Width = 540;
        options.Window.Height = 960;
        engine::Application app(options);
        app.Scene().CreateObject("VexoGame").AddComponent<VexoGame>();
        return app.Run();
    }

    // Under the build tree, where the run's pictures can be looked at afterwards.
    fs::path root;
    fs::path out;
};

} // namespace

TEST_F(CaptureRunTest, PassingRunWritesItsPicturesAndReportAndExitsWithZero)
{
    EXPECT_EQ(Run(&CoreRun), 0);

    for (const char* name : { "00-menu.png", "02-gameplay.png" }) {
        const auto bytes = engine::Files::ReadText(out / name);
        ASSERT_TRUE(bytes) << name;
        const auto image
            = engine::ImageCodec::Decode(reinterpret_cast<const std::uint8_t*>(bytes->data()), bytes->size());
        ASSERT_TRUE(image) << name << " is not a PNG";
        EXPECT_EQ(image->Width, 540) << name;
        EXPECT_EQ(image->Height, 960) << name;
        // The court and the interface are drawn: far more than a handful of distinct colours.
        std::set<std::uint32_t> colours;
        for (size_t i = 0; i + 3 < image->Pixels.size(); i += 4 * 97)
            colours.insert(std::uint32_t(image->Pixels[i]) << 16 | std::uint32_t(image->Pixels[i + 1]) << 8
                | image->Pixels[i + 2]);
        EXPECT_GT(colours.size(), 50u) << name;
    }

    const auto text = engine::Files::ReadText(out / "core-report.json");
    ASSERT_TRUE(text);
    const auto report = nlohmann::ordered_json::parse(*text);
    std::vector<std::string> keys;
    for (auto it = report.begin(); it != report.end(); ++it)
        keys.push_back(it.key());
    EXPECT_EQ(keys, (std::vector<std::string> { "playing", "hits", "goals", "width", "height" }));
    EXPECT_TRUE(report["playing"].get<bool>());
    EXPECT_EQ(report["width"], 540);
    EXPECT_EQ(report["height"], 960);
    for (const auto& entry : fs::directory_iterator(out))
        EXPECT_EQ(entry.path().filename().string().find(".tmp-"), std::string::npos) << "left a temp file";
}

TEST_F(CaptureRunTest, FailedCheckEndsTheRunWithTwo)
{
    EXPECT_EQ(Run(&FailingRun), 2);
    EXPECT_TRUE(fs::exists(out / "00-menu.png")) << "what was captured before the failure stays";
}

TEST_F(CaptureRunTest, FailedFinalCheckLeavesNoReportBehind)
{
    // A complete report from an earlier run in the same folder must not survive a failed one.
    fs::create_directories(out);
    engine::Files::WriteAtomic(out / "runtime-report.json", "{\n    \"hits\": 9,\n    \"arenas\": 16\n}\n");
    std::vector<std::string> failures;
    const int id = engine::Log::Subscribe([&](const engine::LogEntry& e) {
        if (e.Kind == engine::LogKind::Exception || e.Kind == engine::LogKind::Error)
            failures.push_back(e.Message);
    });
    const int code = Run(&OneArenaSmoke);
    engine::Log::Unsubscribe(id);

    EXPECT_EQ(code, 2);
    ASSERT_FALSE(failures.empty());
    EXPECT_EQ(failures.front(), "Runtime smoke needs a paddle return, every arena and a frame with an active curve");
    EXPECT_FALSE(fs::exists(out / "runtime-report.json"));
    // The arena that was swept was photographed to its last moment.
    const std::string arena(ArenaCatalog::All()[0].Id);
    for (const std::string& name : std::vector<std::string> { "00-menu.png", "01-selection-" + arena + ".png",
             "07-impact-" + arena + ".png", "08-reduced-impact.png", "13-reduced-special.png", "05-pause.png" })
        EXPECT_TRUE(fs::exists(out / name)) << name;
}

TEST_F(CaptureRunTest, LayoutCaptureWithABrokenInterfaceFailsWithoutAReport)
{
    std::vector<std::string> failures;
    const int id = engine::Log::Subscribe([&](const engine::LogEntry& e) {
        if (e.Kind == engine::LogKind::Exception || e.Kind == engine::LogKind::Error)
            failures.push_back(e.Message);
    });
    const int code = Run(&LayoutWithAStrayButton);
    engine::Log::Unsubscribe(id);

    EXPECT_EQ(code, 2);
    ASSERT_FALSE(failures.empty());
    EXPECT_EQ(failures.front().rfind("Visible button outside safe area: Botão perdido at (", 0), 0u)
        << failures.front();
    EXPECT_FALSE(fs::exists(out / std::string(LayoutCapture::ReportFile)));
    EXPECT_FALSE(fs::exists(out / "360x640-game.png")) << "the check comes before the first picture";
}
