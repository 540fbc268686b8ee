// The openings driven frame by frame on unscaled time: the studio sequence from its packed
// resource (and the packs it refuses), its still variant under reduced motion, the logo
// trajectory's cues, flags and supernova, interruption by leaving the home screen, and the
// wallpaper's cover crop.
#include "interface/GameHud.h"
#include "interface/HomeScreen.h"
#include "interface/Openings.h"

#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/core/Time.h"
#include "engine/render/Image.h"
#include "engine/render/Material.h"
#include "engine/render/Texture.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "match/MatchSimulation.h"
#include "tests/support/HudFixture.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

using Cue = GameHud::LogoCue;

// Each test drives the HUD through Frame or Frames with this fixture's own match and reads the
// result from hud->Opening(). Cues land in `cues` in the order raised, so a test clears the list
// just before the action it measures.
class OpeningTest : public vexotest::HudFixture {
protected:
    void SetUp() override
    {
        HudFixture::SetUp();
        // The fourth argument is reduced motion. It starts off here, and tests that need it call
        // Configure again with true in that place.
        hud->Configure(1, 0, true, false, true);
        hud->Opening().TrajectoryCue.Subscribe([this](Cue cue) { cues.push_back(cue); });
    }
    void TearDown() override
    {
        HudFixture::TearDown();
        // savedRoots and scratch stay empty unless UseStudioPack ran, so tests on the stock pack
        // leave the roots and the disk alone.
        if (!savedRoots.empty())
            engine::Resources::SetRoots(savedRoots);
        if (!scratch.empty())
            std::filesystem::remove_all(scratch);
    }

    // One interface frame of `dt` real seconds, as the game's Refresh runs it.
    void Frame(double dt, bool paused = false)
    {
        // Time has to advance before Refresh, which reads the new frame's delta. Passing the HUD's
        // own ReducedMotion back in keeps whatever the last Configure set.
        engine::Time::Advance(dt);
        hud->Refresh(match, paused, hud->ReducedMotion());
    }
    void Frames(int n, double dt = 1.0 / 60.0)
    {
        for (int i = 0; i < n; ++i)
            Frame(dt);
    }
    float StudioAlpha() const { return hud->Opening().StudioLayer()->GetComponent<engine::CanvasGroup>()->Alpha(); }
    // The logo material's progress vector: all ones once the logo has settled, with z still 0 at
    // the start of the flight. It needs a loaded logo, since TrajectoryLogo() is null without one.
    glm::vec4 Sequence() const { return hud->Opening().TrajectoryLogo()->Material()->GetVector("_Sequence"); }

    // Puts a studio pack of our own in front of the resource roots.
    void UseStudioPack(const std::string& bytes)
    {
        // Saves the roots as they are now, so a second call in one test must come after the roots
        // are put back. Otherwise the scratch directory would be saved as one of the originals.
        savedRoots = engine::Resources::Roots();
        // The process id keeps test processes running side by side out of each other's directory.
        scratch = std::filesystem::temp_directory_path() / ("vexo-opening-" + std::to_string(::getpid()));
        std::filesystem::create_directories(scratch / "Brand");
        // The temporary stream closes at the end of this statement, so the whole pack is on disk
        // before the roots change. A later call overwrites the earlier pack.
        std::ofstream(scratch / "Brand" / "OrvikStudioIntro.bytes", std::ios::binary) << bytes;
        auto roots = savedRoots;
        roots.insert(roots.begin(), scratch);
        engine::Resources::SetRoots(roots);
    }

    MatchSimulation match { 9 };
    std::vector<Cue> cues;
    std::vector<std::filesystem::path> savedRoots;
    std::filesystem::path scratch;
};

// 181 one-colour 2 x 2 PNG frames behind their length table; `lengths` may be altered.
std::string StudioPack(const std::function<void(std::vector<std::int32_t>&, std::string&)>& alter = {})
{
    std::vector<std::string> frames;
    for (int k = 0; k < Openings::StudioFrameCount; ++k) {
        engine::Image image;
        image.Width = image.Height = 2;
        image.Channels = 3;
        // 2 x 2 pixels of 3 channels make 12 bytes. Frame k is the grey level k, and the highest,
        // 180, still fits a byte.
        image.Pixels.assign(12, static_cast<std::uint8_t>(k));
        const auto png = engine::ImageCodec::EncodePng(image);
        frames.emplace_back(png.begin(), png.end());
    }
    std::vector<std::int32_t> lengths;
    std::string body;
    for (const auto& f : frames) {
        lengths.push_back(std::int32_t(f.size()));
        body += f;
    }
    // Runs after the true lengths and body are known but before the table is written, so a test
    // can make the two disagree.
    if (alter)
        alter(lengths, body);
    std::string out;
    // Each length is written as four bytes, lowest first: 300 becomes 2C 01 00 00. The unsigned
    // cast gives negative lengths a defined bit pattern, so -5 becomes FB FF FF FF. The 181
    // entries take 724 bytes, and the frames follow directly.
    for (std::int32_t l : lengths)
        for (int b = 0; b < 4; ++b)
            out.push_back(char((std::uint32_t(l) >> (8 * b)) & 0xFFu));
    return out + body;
}

} // namespace

TEST_F(OpeningTest, GeneratedStudioSequencePlaysHoldsFadesAndEnds)
{
    hud->Opening().ReplayOpening(true);
    ASSERT_TRUE(hud->Opening().StudioIntroActive());
    EXPECT_FALSE(hud->Opening().StudioStill());
    EXPECT_EQ(hud->Opening().StudioFrameIndex(), 0);
    EXPECT_FALSE(hud->Opening().TrajectoryIntroActive()); // the logo waits behind the studio opening

    // The sequence runs at 60 frames a second, so 90 steps of 1/60 s land on frame 90.
    Frames(90); // 1.5 s
    EXPECT_EQ(hud->Opening().StudioFrameIndex(), 90);
    EXPECT_FLOAT_EQ(StudioAlpha(), 1.0f);
    EXPECT_FLOAT_EQ(hud->Opening().LogoElapsed(), 0.0f);
    // 240 steps in all would be frame 240, but the index stops at 180, the last of the 181 frames,
    // and the layer stays opaque.
    Frames(150); // 4.0 s: frame 180 holds
    EXPECT_EQ(hud->Opening().StudioFrameIndex(), 180);
    EXPECT_FLOAT_EQ(StudioAlpha(), 1.0f);
    Frames(15); // 4.25 s: fading
    EXPECT_LT(StudioAlpha(), 1.0f);
    EXPECT_GT(StudioAlpha(), 0.0f);
    // 265 steps are about 4.42 s, just past the end of the fade.
    Frames(10); // past 4.4 s
    EXPECT_FALSE(hud->Opening().StudioIntroActive());
    EXPECT_TRUE(hud->Opening().TrajectoryIntroActive());
    // The logo's clock stood at zero behind the studio layer, and one more frame shows that it now
    // runs.
    Frames(1);
    EXPECT_GT(hud->Opening().LogoElapsed(), 0.0f);
}

TEST_F(OpeningTest, SettingsReplayGoesHomeAndPlaysTheOpeningAgain)
{
    // Going home is left to the OnMenu callback, so the test binds it to ShowMenu to let the click
    // reach the home screen.
    hud->OnMenu = [&] { hud->ShowMenu(); };
    hud->ShowSettings();
    engine::GameObject* replay = vexotest::FindUnder(hud->AllScreens().settings, "REVER ABERTURA");
    ASSERT_NE(replay, nullptr);
    // Drops earlier cues so that the list holds just what the click raises: a single Interrupt as
    // the logo opening is reset.
    cues.clear();
    engine::EventSystem::SendClick(*replay);
    EXPECT_TRUE(vexotest::Shown(hud->Home().Root()));
    EXPECT_TRUE(hud->Opening().StudioIntroActive());
    EXPECT_FALSE(hud->Opening().StudioStill());
    EXPECT_EQ(cues, std::vector<Cue> { Cue::Interrupt });
    EXPECT_FALSE(hud->Opening().LogoSettled());
}

TEST_F(OpeningTest, StudioFrameTimeIsCappedAndAPausedMatchDoesNotStopIt)
{
    hud->Opening().ReplayOpening(true);
    // Uncapped, 5 s would run past the 4.4 s end and close the opening in one step. Capped at 0.1
    // s it reaches frame 0.1 x 60 = 6, even with the match paused.
    Frame(5.0, true); // a stall counts as 0.1 s
    EXPECT_TRUE(hud->Opening().StudioIntroActive());
    EXPECT_NEAR(hud->Opening().StudioElapsed(), 0.1, 1e-9);
    EXPECT_EQ(hud->Opening().StudioFrameIndex(), 6);
}

TEST_F(OpeningTest, StudioPackValidity)
{
    struct Case {
        const char* Name;
        std::function<void(std::vector<std::int32_t>&, std::string&)> Alter;
        bool Valid;
    };
    // A valid pack has positive lengths that add up exactly to the bytes after the table. One
    // spare byte at the end is refused just like a length that reaches one byte too far.
    const std::vector<Case> cases {
        { "intact", {}, true },
        { "last frame ends a byte early", [](auto&, std::string& body) { body.push_back('\0'); }, false },
        { "a zero length", [](auto& lengths, auto&) { lengths[40] = 0; }, false },
        { "a negative length", [](auto& lengths, auto&) { lengths[3] = -5; }, false },
        { "a frame past the end", [](auto& lengths, auto&) { lengths[180] += 1; }, false },
        { "header only", [](auto&, std::string& body) { body.clear(); }, false },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        UseStudioPack(StudioPack(c.Alter));
        // The loader's verdict is checked directly first, then through ReplayOpening, which must
        // skip the studio part when the pack is refused.
        EXPECT_EQ(hud->Opening().LoadStudioFrames(), c.Valid);
        cues.clear();
        hud->Opening().ReplayOpening(true);
        EXPECT_EQ(hud->Opening().StudioIntroActive(), c.Valid);
        if (!c.Valid) {
            // The logo opening runs alone.
            EXPECT_TRUE(hud->Opening().TrajectoryIntroActive());
            Frames(1);
            EXPECT_GT(hud->Opening().LogoElapsed(), 0.0f);
        }
        // Ends the intact pack's opening so that the next case starts with no studio sequence
        // running.
        hud->Opening().StopStudioIntro();
        // Puts the real roots back before the next UseStudioPack saves them again.
        engine::Resources::SetRoots(savedRoots);
    }
}

TEST_F(OpeningTest, AFrameThatDoesNotDecodeEndsTheSequence)
{
    // The lengths still add up, so the pack is accepted and the fault shows only when frame 1 is
    // decoded.
    UseStudioPack(StudioPack([](auto&, std::string& body) {
        // Frame 1 keeps its length but is no image any more.
        const size_t frame0 = body.find("IEND") + 8;
        // The four letters of IEND and its four-byte checksum end frame 0, so frame 1 starts eight
        // bytes after the match. Its second byte is the P of the PNG signature, and changing it
        // makes the image unreadable.
        body[frame0 + 1] = 'X';
    }));
    hud->Opening().ReplayOpening(true);
    ASSERT_TRUE(hud->Opening().StudioIntroActive());
    // One step of 1/60 s moves from frame 0, which decodes, to the broken frame 1, and the
    // sequence ends there.
    Frames(1);
    EXPECT_FALSE(hud->Opening().StudioIntroActive());
}

// The argument of ReplayOpening matters under reduced motion: true shows the still last frame for
// a short time, while false skips the studio part and goes straight to the logo.
TEST_F(OpeningTest, ReducedMotionShowsOnlyTheLastFrameAtStartUpAndNothingOnReplay)
{
    hud->Configure(1, 0, true, true, true);
    hud->Opening().ReplayOpening(true);
    ASSERT_TRUE(hud->Opening().StudioIntroActive());
    EXPECT_TRUE(hud->Opening().StudioStill());
    EXPECT_EQ(hud->Opening().StudioFrameIndex(), 180);
    Frames(60); // 1.0 s
    EXPECT_TRUE(hud->Opening().StudioIntroActive());
    EXPECT_EQ(hud->Opening().StudioFrameIndex(), 180);
    EXPECT_LT(StudioAlpha(), 1.0f); // fading since 0.82 s
    // 67 steps are about 1.12 s, by which time the still has faded out and closed.
    Frames(7);
    EXPECT_FALSE(hud->Opening().StudioIntroActive());

    hud->Opening().ReplayOpening(false);
    EXPECT_FALSE(hud->Opening().StudioIntroActive());
    EXPECT_TRUE(hud->Opening().TrajectoryIntroActive());
}

TEST_F(OpeningTest, ReducedMotionOrLeavingHomeEndsTheSequenceAtOnce)
{
    hud->Opening().ReplayOpening(false);
    Frames(10);
    ASSERT_TRUE(hud->Opening().StudioIntroActive());
    // Switching reduced motion on in mid-sequence takes effect at the next Refresh, hence the
    // single frame before the check.
    hud->Configure(1, 0, true, true, true);
    Frames(1);
    EXPECT_FALSE(hud->Opening().StudioIntroActive());

    // Motion is turned back on so that the second half gets a moving sequence to interrupt by
    // leaving home.
    hud->Configure(1, 0, true, false, true);
    hud->Opening().ReplayOpening(false);
    Frames(10);
    ASSERT_TRUE(hud->Opening().StudioIntroActive());
    hud->ShowGame();
    Frames(1);
    EXPECT_FALSE(hud->Opening().StudioIntroActive());
}

TEST_F(OpeningTest, LogoOpeningRaisesEachCueOnceAndSettles)
{
    cues.clear();
    hud->Opening().ReplayTrajectoryIntro();
    // The replay itself raises Interrupt at once, before any frame. It is checked and cleared here
    // so that the later list holds only the run's own cues.
    ASSERT_EQ(cues, std::vector<Cue> { Cue::Interrupt });
    cues.clear();
    bool supernovaSeen = false;
    // 400 steps are about 6.7 s, a limit that makes a logo that never settles fail the test
    // instead of looping forever.
    for (int i = 0; i < 400 && !hud->Opening().LogoSettled(); ++i) {
        Frame(1.0 / 60.0);
        if (hud->Opening().Supernova()->Object().ActiveSelf()) {
            supernovaSeen = true;
            EXPECT_GE(hud->Opening().LogoElapsed(), Openings::FlightEnd);
            // x and y are fractions of the screen with y up, and z is its width over height, 1080
            // / 1920 = 0.5625.
            const glm::vec4 centre = hud->Opening().Supernova()->Material()->GetVector("_Center");
            // The logo's ball home lies in the upper left of the portrait screen.
            EXPECT_GT(centre.x, 0.3f);
            EXPECT_LT(centre.x, 0.5f);
            EXPECT_GT(centre.y, 0.8f);
            EXPECT_NEAR(centre.z, 1080.0f / 1920.0f, 1e-5f);
        }
    }
    EXPECT_TRUE(supernovaSeen);
    // The flight has three segments, so the ball bounces twice, once at each join, before the
    // burst.
    EXPECT_EQ(cues, (std::vector<Cue> { Cue::Flight, Cue::Bounce, Cue::Bounce, Cue::Burst }));
    EXPECT_TRUE(hud->Opening().LogoSettled());
    EXPECT_GE(hud->Opening().LogoElapsed(), Openings::FlightEnd + Openings::BurstDuration);
    // A step is about 0.0167 s, so a margin of 0.02 s means the logo settles on the first frame
    // that reaches the end of the burst.
    EXPECT_LT(hud->Opening().LogoElapsed(), Openings::FlightEnd + Openings::BurstDuration + 0.02f);
    EXPECT_EQ(Sequence(), glm::vec4(1.0f));
    EXPECT_FALSE(hud->Opening().Supernova()->Object().ActiveSelf());
    EXPECT_FALSE(hud->Opening().TrajectoryIntroActive());
    // Another half second must add no cue once the logo has settled.
    Frames(30);
    EXPECT_EQ(cues.size(), 4u);
}

TEST_F(OpeningTest, LogoFramesAreCappedAtFiftyMilliseconds)
{
    hud->Opening().ReplayTrajectoryIntro();
    // The logo's cap is half the studio's: a full second counts as 0.05 s, too early for the third
    // progress value to leave 0.
    Frame(1.0);
    EXPECT_FLOAT_EQ(hud->Opening().LogoElapsed(), 0.05f);
    EXPECT_EQ(Sequence().z, 0.0f);
}

TEST_F(OpeningTest, LeavingHomeInterruptsOnceAndShowsTheAssembledLogoOnReturn)
{
    hud->Opening().ReplayTrajectoryIntro();
    Frames(60);
    cues.clear();
    hud->ShowGame();
    // Several frames away from home would reveal an Interrupt raised again on each Refresh.
    Frames(3);
    EXPECT_EQ(cues, std::vector<Cue> { Cue::Interrupt });
    hud->ShowMenu();
    // Coming back must neither restart the flight nor raise a cue; the logo is simply complete.
    Frames(3);
    EXPECT_EQ(cues.size(), 1u);
    EXPECT_TRUE(hud->Opening().LogoSettled());
    EXPECT_EQ(Sequence(), glm::vec4(1.0f));
}

TEST_F(OpeningTest, LogoTimingHelpers)
{
    EXPECT_FLOAT_EQ(Openings::EaseLogo(1.0f, 1.44f, 2.3f), 0.0f);
    // 1.87 is midway between 1.44 and 2.3, so the ease gives one half. Times outside the range
    // clamp to 0 or 1.
    EXPECT_FLOAT_EQ(Openings::EaseLogo(1.87f, 1.44f, 2.3f), 0.5f);
    EXPECT_FLOAT_EQ(Openings::EaseLogo(3.0f, 1.44f, 2.3f), 1.0f);
    // A range of no length gives 0 even for a time after it.
    EXPECT_FLOAT_EQ(Openings::EaseLogo(5.0f, 2.0f, 2.0f), 0.0f);
    struct Case {
        float P;
        int Segment;
        glm::vec2 Position;
    };
    // p = 1 still belongs to the last segment, 2, rather than opening a fourth, and ends exactly
    // on LogoBallHome.
    for (const Case& c : { Case { 0.0f, 0, { 0.4f, 0.485f } }, Case { 1.0f / 6.0f, 0, { 0.564f, 0.5365f } },
             Case { 0.5f, 1, { 0.7565f, 0.547f } }, Case { 1.0f, 2, Openings::LogoBallHome } }) {
        SCOPED_TRACE(c.P);
        EXPECT_EQ(Openings::LogoFlightSegment(c.P), c.Segment);
        const glm::vec2 at = Openings::LogoFlightPosition(c.P);
        EXPECT_NEAR(at.x, c.Position.x, 1e-5f);
        EXPECT_NEAR(at.y, c.Position.y, 1e-5f);
    }
}

TEST_F(OpeningTest, TunnelMotionFollowsReducedMotion)
{
    // With an empty list the loop at the end would pass without checking anything.
    ASSERT_FALSE(hud->Opening().EnergyWallpapers().empty());
    ASSERT_NE(hud->Opening().TunnelMaterial(), nullptr);
    Frames(1);
    EXPECT_EQ(hud->Opening().TunnelMaterial()->GetFloat("_Motion"), 1.0f);
    hud->Configure(1, 0, true, true, true);
    Frames(1);
    EXPECT_EQ(hud->Opening().TunnelMaterial()->GetFloat("_Motion"), 0.0f);
    // Every wallpaper shares the one material.
    for (auto* wallpaper : hud->Opening().EnergyWallpapers())
        EXPECT_EQ(wallpaper->Material(), hud->Opening().TunnelMaterial());
}

TEST_F(OpeningTest, WallpaperCoverCrop)
{
    struct Case {
        const char* Name;
        engine::RectFloat Backdrop;
        glm::vec4 Uv;
    };
    const engine::RectFloat content { 0, 0, 1080, 1920 };
    // The UV rectangle is x, y, width, height. A backdrop of 1620 x 1920 is 1.5 times as wide as
    // the design, so it shows 1 / 1.5 = 0.667 of the picture's height, starting at (1 - 0.667) / 2
    // = 0.167. The 1080 x 2880 case does the same with the width.
    for (const Case& c : { Case { "design frame", content, { 0, 0, 1, 1 } },
             Case { "wider: crops top and bottom", { -270, 0, 1620, 1920 }, { 0, (1 - 1 / 1.5f) / 2, 1, 1 / 1.5f } },
             Case { "narrower: crops the sides", { 0, -480, 1080, 2880 }, { (1 - 2 / 3.f) / 2, 0, 2 / 3.f, 1 } } }) {
        SCOPED_TRACE(c.Name);
        ResponsiveLayout::Fit fit;
        fit.Content = content;
        fit.Backdrop = c.Backdrop;
        fit.Scale = 1.0f;
        hud->Opening().LayoutEnergyWallpapers(fit);
        for (auto* wallpaper : hud->Opening().EnergyWallpapers()) {
            const glm::vec4 uv = wallpaper->UvRect();
            for (int k = 0; k < 4; ++k)
                EXPECT_NEAR(uv[k], c.Uv[k], 1e-5f);
            auto* rect = wallpaper->Object().GetComponent<engine::RectTransform>();
            EXPECT_NEAR(rect->OffsetMin().x, c.Backdrop.X, 1e-3f);
            // The top offset is measured from the content's top edge at 1920. In the narrower case
            // -480 + 2880 - 1920 = 480, so the wallpaper reaches 480 units above it.
            EXPECT_NEAR(rect->OffsetMax().y, c.Backdrop.Y + c.Backdrop.Height - 1920.0f, 1e-3f);
        }
    }
}

// Uses no fixture because the broken logo has to be in place before the HUD is built.
TEST(OpeningFallbackTest, MissingLogoShowsTheNameAndRaisesNoCue)
{
    const auto saved = engine::Resources::Roots();
    // A logo resource that is no image, in front of the generated one.
    const auto scratch = std::filesystem::temp_directory_path() / ("vexo-nologo-" + std::to_string(::getpid()));
    std::filesystem::create_directories(scratch / "Brand");
    std::ofstream(scratch / "Brand" / "VexoSkarnTrajectory.png", std::ios::binary) << "not an image";
    auto roots = saved;
    roots.insert(roots.begin(), scratch);
    engine::Resources::SetRoots(roots);
    // A logo texture cached by an earlier test would hide the broken file.
    engine::Texture2D::ClearCache();
    engine::Time::Reset();
    {
        // The scene lives in its own scope so that the HUD is gone before the roots and the cache
        // are restored.
        engine::Scene scene;
        auto& hud = scene.CreateObject("Game").AddComponent<GameHud>();
        int raised = 0;
        // Subscribed before Construct, so a cue raised while the HUD is being built would be
        // counted too.
        hud.Opening().TrajectoryCue.Subscribe([&](GameHud::LogoCue) { ++raised; });
        hud.Construct();
        EXPECT_EQ(hud.Opening().TrajectoryLogo(), nullptr);
        bool named = false;
        // The lambda calls itself through the std::function it captures by reference, walking the
        // home screen's whole object tree.
        std::function<void(engine::GameObject*)> visit = [&](engine::GameObject* o) {
            if (auto* t = o->GetComponent<engine::Text>(); t && t->Value() == "VEXO SKARN")
                named = true;
            for (auto* child : o->Children())
                visit(child);
        };
        visit(hud.Home().Root());
        EXPECT_TRUE(named);
        hud.Opening().ReplayOpening(true);
        MatchSimulation match { 9 };
        for (int i = 0; i < 240; ++i) {
            engine::Time::Advance(1.0 / 60.0);
            hud.Refresh(match, false, false);
        }
        EXPECT_EQ(raised, 0);
        scene.Clear();
    }
    engine::Resources::SetRoots(saved);
    // Cleared again so that later tests load the real logo instead of what this one left in the
    // cache.
    engine::Texture2D::ClearCache();
    std::filesystem::remove_all(scratch);
}
