// The screens a player meets first, drawn for real (offscreen GL on Mesa's software renderer) at
// the reference 1080 x 1920 and in the default 540 x 960 window, and kept for a person to look at
// as "artifacts/shot-<screen>-<width>x<height>.png": the logo opening in flight, the home screen,
// the pause card, the HUD on stages 1, 20 and 39, the stage picker, the defeat card and the arena
// carousel mid-slide. Where a shot shows a fact, it is checked: the flying logo ball is drawn
// along its path and not yet at its resting point.
#include "controller/CampaignFlow.h"
#include "controller/VexoGame.h"

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Screen.h"
#include "engine/core/Window.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "interface/ArenaCarousel.h"
#include "interface/GameHud.h"
#include "interface/MatchHud.h"
#include "interface/ModesScreen.h"
#include "interface/Openings.h"
#include "match/CampaignProgress.h"
#include "match/GearSlot.h"
#include "match/MatchSimulation.h"
#include "match/campaign/CampaignRun.h"
#include "tests/support/Artifacts.h"
#include "tests/support/GameFixture.h"

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <algorithm>

namespace {

struct ShotSize {
    int width;
    int height;
};

class InterfaceShotsRenderTest : public vexotest::GameFixture, public ::testing::WithParamInterface<ShotSize> {
protected:
    InterfaceShotsRenderTest()
        : GameFixture("vexo-interface-shots")
    {
    }
    void SetUp() override
    {
        GameFixture::SetUp();
        UseWindow(GetParam().width, GetParam().height);
        Boot();
        app->Window()->SetResolution(GetParam().width, GetParam().height, false);
        hud = game->Hud();
        hud->Opening().StopStudioIntro();
        Frames(1);
        ASSERT_EQ(W(), GetParam().width);
        ASSERT_EQ(H(), GetParam().height);
    }
    int W() const { return engine::Screen::Width(); }
    int H() const { return engine::Screen::Height(); }
    std::vector<std::uint8_t> Capture()
    {
        engine::Canvas::ForceUpdateCanvases();
        return ReadScreen(true);
    }
    void Keep(const std::vector<std::uint8_t>& frame, const std::string& screen)
    {
        vexotest::WriteArtifactPng(frame, W(), H(), fmt::format("shot-{}-{}x{}.png", screen, W(), H()));
    }
    std::vector<std::uint8_t> Shot(const std::string& screen)
    {
        const auto frame = Capture();
        Keep(frame, screen);
        return frame;
    }
    // Pixels within `radius` of a screen point (y up) whose brightest channel exceeds `level`.
    int BrightAround(const std::vector<std::uint8_t>& f, glm::vec2 c, float radius, int level) const
    {
        int n = 0;
        for (int y = int(c.y - radius); y <= int(c.y + radius); ++y)
            for (int x = int(c.x - radius); x <= int(c.x + radius); ++x) {
                if (x < 0 || y < 0 || x >= W() || y >= H() || glm::length(glm::vec2(x, y) - c) > radius)
                    continue;
                const size_t i = (size_t(y) * size_t(W()) + size_t(x)) * 4;
                n += std::min({ f[i], f[i + 1], f[i + 2] }) > level;
            }
        return n;
    }
    // A point of the logo image (fractions, y up) on the screen (pixels, y up).
    glm::vec2 OnLogo(glm::vec2 at) const
    {
        auto* rect = hud->Opening().TrajectoryLogo()->Object().GetComponent<engine::RectTransform>();
        auto* root = hud->InterfaceCanvas()->Object().GetComponent<engine::RectTransform>();
        const auto b = rect->CanvasBounds();
        const auto r = root->CanvasCorners();
        const glm::vec2 o = (r[0] + r[2]) * 0.5f - glm::vec2(W(), H()) * 0.5f;
        return glm::vec2(b.X, b.Y) - o + glm::vec2(b.Width, b.Height) * at;
    }
    // A campaign stage running under the controller, its HUD shown.
    void PlayStage(int stage)
    {
        game->StartMatch();
        CampaignRules rules;
        rules.maxStages = 200;
        game->Match()->StartCampaign(stage, rules, PreparationBonus::None);
        FramesUntil([&] { return game->Match()->Phase() == MatchPhase::Playing; }, 600);
        Frames(2);
    }

    GameHud* hud { nullptr };
};

} // namespace

TEST_P(InterfaceShotsRenderTest, LogoBallFliesItsPath)
{
    ASSERT_NE(hud->Opening().TrajectoryLogo(), nullptr);
    hud->Opening().ReplayTrajectoryIntro();
    // Half-way through the eased flight the ball is on the middle leg, far from home.
    const float middle = 0.5f * (Openings::FlightStart + Openings::FlightEnd);
    ASSERT_TRUE(FramesUntil([&] { return hud->Opening().LogoElapsed() >= middle; }, 400));
    const float p = Openings::EaseLogo(hud->Opening().LogoElapsed(), Openings::FlightStart, Openings::FlightEnd);
    const glm::vec2 ball = OnLogo(Openings::LogoFlightPosition(p));
    const glm::vec2 home = OnLogo(Openings::LogoBallHome);
    const auto flight = Shot("logo-flight");
    // The ball reads at the size drawn: a lit disc of a few pixels' radius.
    const float radius = 0.03f * float(H()) * 220.0f / 1920.0f;
    const int atBall = BrightAround(flight, ball, radius, 200);
    const int atHome = BrightAround(flight, home, radius, 200);
    EXPECT_GT(atBall, int(radius * radius)) << "ball " << atBall << ", home " << atHome;
    EXPECT_LT(atHome, atBall / 4) << "ball " << atBall << ", home " << atHome;

    // Once the flight ends the ball rests at home.
    hud->Opening().FinishTrajectoryIntro();
    const auto settled = Shot("logo-settled");
    EXPECT_GT(BrightAround(settled, home, radius, 200), int(radius * radius));
}

TEST_P(InterfaceShotsRenderTest, HomeAndMenus)
{
    hud->Opening().FinishTrajectoryIntro();
    Frames(1);
    Shot("home");
    hud->ShowModes();
    Frames(1);
    Shot("modes");
    CampaignRules rules;
    rules.maxStages = 200;
    hud->Modes().ShowStages(1, rules, true);
    Frames(1);
    Shot("stage-picker");
}

TEST_P(InterfaceShotsRenderTest, MatchCards)
{
    PlayStage(1);
    Shot("hud-stage-01");
    game->Pause(true);
    Frames(1);
    Shot("pause");
    game->Pause(false);
    for (int stage : { 20, 39 }) {
        PlayStage(stage);
        Shot(fmt::format("hud-stage-{:02}", stage));
    }
    ASSERT_NE(game->Match()->Campaign(), nullptr);
    hud->Modes().ShowCampaignResult(*game->Match()->Campaign(), false);
    Frames(1);
    Shot("defeat");
}

TEST_P(InterfaceShotsRenderTest, CarouselMidSlide)
{
    GameHud::Raise(hud->OnArenas);
    Frames(1);
    hud->Carousel().MoveArenaCarousel(1);
    Frames(4);
    ASSERT_TRUE(hud->Carousel().ArenaCarouselMoving());
    Shot("carousel-slide");
    ASSERT_TRUE(FramesUntil([&] { return !hud->Carousel().ArenaCarouselMoving(); }, 120));
    Shot("carousel");
    // A locked arena shows its lock while previewed; the equipped one shows none.
    const int previewed = hud->Carousel().ArenaPreviewIndex();
    EXPECT_EQ(hud->Carousel().ArenaLock()->ActiveInHierarchy(), !game->Campaign().State().CanEquip(GearSlot::Arena, previewed));
    hud->Carousel().ResetArenaCarousel(std::nullopt);
    EXPECT_FALSE(hud->Carousel().ArenaLock()->ActiveInHierarchy());
}

INSTANTIATE_TEST_SUITE_P(Sizes, InterfaceShotsRenderTest,
    ::testing::Values(ShotSize { 1080, 1920 }, ShotSize { 540, 960 }),
    [](const ::testing::TestParamInfo<ShotSize>& info) {
        return std::to_string(info.param.width) + "x" + std::to_string(info.param.height);
    });
