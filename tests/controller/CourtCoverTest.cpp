// The court is not drawn while an opaque screen covers it (offscreen GL on Mesa's software
// renderer): on the home screen and the menus the game camera and its post chain are off and the
// window shows exactly what it showed with the court drawn underneath; in a match, paused, and in
// the arena carousel the court is drawn; an explicit render of the camera (a capture) still draws.
#include "controller/VexoGame.h"

#include "engine/core/Application.h"
#include "engine/core/Screen.h"
#include "engine/core/Window.h"
#include "engine/render/Camera.h"
#include "engine/render/Graphics.h"
#include "engine/ui/CanvasRenderer.h"
#include "interface/ArenaCarousel.h"
#include "interface/GameHud.h"
#include "interface/Openings.h"
#include "presentation/ArenaPresentation.h"

#include "tests/support/GameFixture.h"

#include <epoxy/gl.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>

namespace {

constexpr int W = 540, H = 960;

class CourtCoverTest : public vexotest::GameFixture {
protected:
    CourtCoverTest()
        : GameFixture("vexo-court-cover")
    {
    }
    void SetUp() override
    {
        GameFixture::SetUp();
        UseWindow(W, H);
        Boot();
        game->Hud()->Opening().StopStudioIntro();
        game->Hud()->Opening().FinishTrajectoryIntro();
        // The desktop start-up fits the window into the work area; these frames are of 540 x 960.
        app->Window()->SetResolution(W, H, false);
        Frames(2);
        ASSERT_EQ(engine::Screen::Width(), W);
        ASSERT_EQ(engine::Screen::Height(), H);
    }
    // The frame as the loop draws it: the window cleared, the cameras that are on, the interface.
    std::vector<std::uint8_t> DrawFrame()
    {
        app->Window()->MakeCurrent();
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        glViewport(0, 0, W, H);
        glClearColor(app->ClearColor[0], app->ClearColor[1], app->ClearColor[2], app->ClearColor[3]);
        glDepthMask(GL_TRUE);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
        engine::Graphics::RenderScene(app->Scene());
        engine::CanvasRenderer::DrawOverlays(app->Scene());
        return engine::Graphics::ReadPixels(nullptr, 0, 0, W, H);
    }
    ArenaPresentation& Arena() const { return *game->Arena(); }
};

TEST_F(CourtCoverTest, HomeScreenDrawsNoCourtAndLooksTheSame)
{
    ASSERT_TRUE(game->Hud()->CoversCourt());
    EXPECT_FALSE(Arena().CourtShown());
    EXPECT_EQ(engine::Camera::AllLive().size(), 0u);

    const std::vector<std::uint8_t> covered = DrawFrame();
    EXPECT_EQ(engine::Graphics::Stats().Cameras, 0);
    EXPECT_EQ(engine::Graphics::Stats().Renderers, 0);

    // The same frame with the court drawn under the home screen, as before it was switched off.
    Arena().SetCourtShown(true);
    const std::vector<std::uint8_t> underneath = DrawFrame();
    EXPECT_EQ(engine::Graphics::Stats().Cameras, 1);
    EXPECT_GT(engine::Graphics::Stats().Renderers, 0);
    ASSERT_EQ(covered.size(), underneath.size());
    int differing = 0, maxDifference = 0;
    for (size_t i = 0; i < covered.size(); ++i) {
        const int d = std::abs(int(covered[i]) - int(underneath[i]));
        differing += d > 0;
        maxDifference = std::max(maxDifference, d);
    }
    EXPECT_EQ(differing, 0) << "largest channel difference " << maxDifference;

    // And it is the home screen, not the bare clear: most of the window is drawn over.
    const int clear[3] = { int(app->ClearColor[0] * 255.0f + 0.5f), int(app->ClearColor[1] * 255.0f + 0.5f),
        int(app->ClearColor[2] * 255.0f + 0.5f) };
    int drawn = 0;
    for (size_t i = 0; i < covered.size(); i += 4)
        drawn += std::abs(int(covered[i]) - clear[0]) + std::abs(int(covered[i + 1]) - clear[1])
                + std::abs(int(covered[i + 2]) - clear[2])
            > 12;
    EXPECT_GT(drawn, W * H / 2);

    // The next frame of the loop switches it off again.
    Frames(1);
    EXPECT_FALSE(Arena().CourtShown());
}

TEST_F(CourtCoverTest, CourtIsDrawnWhereverItShows)
{
    struct Case {
        const char* name;
        std::function<void()> show;
        bool courtShown;
    };
    const std::vector<Case> cases {
        { "home", [&] { game->MainMenu(); }, false },
        { "modes", [&] { game->Hud()->ShowModes(); }, false },
        { "settings", [&] { game->Hud()->ShowSettings(); }, false },
        { "arena carousel", [&] { game->Hud()->ShowArenaSelection(); }, true },
        { "match", [&] { game->StartMatch(); }, true },
        { "paused match", [&] { game->Pause(true); }, true },
        { "back home", [&] { game->MainMenu(); }, false },
    };
    for (const Case& c : cases) {
        c.show();
        Frames(1);
        EXPECT_EQ(Arena().CourtShown(), c.courtShown) << c.name;
        DrawFrame();
        EXPECT_EQ(engine::Graphics::Stats().Cameras > 0, c.courtShown) << c.name;
        EXPECT_EQ(engine::Graphics::Stats().Renderers > 0, c.courtShown) << c.name;
    }
}

TEST_F(CourtCoverTest, ExplicitRenderOfTheCameraStillDrawsTheCourt)
{
    ASSERT_FALSE(Arena().CourtShown());
    engine::Graphics::ResetStats();
    app->Window()->MakeCurrent();
    Arena().GameCamera()->Render();
    EXPECT_EQ(engine::Graphics::Stats().Cameras, 1);
    EXPECT_GT(engine::Graphics::Stats().Renderers, 0);
}

TEST_F(CourtCoverTest, WiderWindowKeepsTheCourtBesideTheFrame)
{
    // The design frame sits in the middle of a landscape window; the court's colour fills the rest.
    app->Window()->SetResolution(960, 540, false);
    Frames(2);
    ASSERT_EQ(engine::Screen::Width(), 960);
    EXPECT_FALSE(game->Hud()->CoversCourt());
    EXPECT_TRUE(Arena().CourtShown());
}

} // namespace
