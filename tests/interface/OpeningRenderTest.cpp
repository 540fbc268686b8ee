// The logo opening drawn for real (offscreen GL on Mesa's software renderer): the settled logo on
// the home heading is found on screen by hiding it, and the supernova flash brightens the screen
// around the ball's home point. The frames are kept as "artifacts/logo-opening.png" and
// "artifacts/logo-supernova.png".
#include "controller/VexoGame.h"

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Screen.h"
#include "engine/core/Time.h"
#include "engine/render/Graphics.h"
#include "engine/render/Material.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasRenderer.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "interface/GameHud.h"
#include "interface/Openings.h"
#include "tests/support/Artifacts.h"
#include "tests/support/GameFixture.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

class OpeningRenderTest : public vexotest::GameFixture {
protected:
    OpeningRenderTest()
        : GameFixture("vexo-opening-render")
    {
    }
    void SetUp() override
    {
        GameFixture::SetUp();
        UseWindow(540, 960);
        Boot();
        app->Window()->SetResolution(540, 960, false);
        hud = game->Hud();
        hud->Opening().StopStudioIntro();
    }
    std::vector<std::uint8_t> Capture()
    {
        engine::Canvas::ForceUpdateCanvases();
        app->Window()->MakeCurrent();
        engine::Graphics::RenderScene(app->Scene());
        engine::CanvasRenderer::DrawOverlays(app->Scene());
        return engine::Graphics::ReadPixels(nullptr, 0, 0, W(), H());
    }
    int W() const { return engine::Screen::Width(); }
    int H() const { return engine::Screen::Height(); }
    // Pixels in the screen rectangle (x0, y0)-(x1, y1), y up, with some channel above `level`.
    int Bright(const std::vector<std::uint8_t>& f, int x0, int y0, int x1, int y1, int level) const
    {
        int n = 0;
        for (int y = std::max(0, y0); y < std::min(H(), y1); ++y)
            for (int x = std::max(0, x0); x < std::min(W(), x1); ++x) {
                const size_t i = (size_t(y) * size_t(W()) + size_t(x)) * 4;
                n += std::max({ f[i], f[i + 1], f[i + 2] }) > level;
            }
        return n;
    }
    // The mean of the three channels' sum over a screen rectangle, y up.
    double Mean(const std::vector<std::uint8_t>& f, int x0, int y0, int x1, int y1) const
    {
        double sum = 0;
        int n = 0;
        for (int y = std::max(0, y0); y < std::min(H(), y1); ++y)
            for (int x = std::max(0, x0); x < std::min(W(), x1); ++x, ++n) {
                const size_t i = (size_t(y) * size_t(W()) + size_t(x)) * 4;
                sum += f[i] + f[i + 1] + f[i + 2];
            }
        return n ? sum / n : 0.0;
    }
    // The logo's rectangle on screen: the canvas root's centre is the screen's centre.
    std::array<int, 4> LogoBox() const
    {
        auto* rect = hud->Opening().TrajectoryLogo()->Object().GetComponent<engine::RectTransform>();
        auto* root = hud->InterfaceCanvas()->Object().GetComponent<engine::RectTransform>();
        rect->LocalToCanvas();
        root->LocalToCanvas();
        const auto b = rect->CanvasBounds();
        const auto r = root->CanvasCorners();
        const glm::vec2 o = (r[0] + r[2]) * 0.5f - glm::vec2(W(), H()) * 0.5f;
        return { int(b.X - o.x), int(b.Y - o.y), int(b.X + b.Width - o.x), int(b.Y + b.Height - o.y) };
    }
    GameHud* hud { nullptr };
};

} // namespace

TEST_F(OpeningRenderTest, SettledLogoIsDrawnOnTheHomeHeading)
{
    ASSERT_NE(hud->Opening().TrajectoryLogo(), nullptr);
    hud->Opening().FinishTrajectoryIntro();
    Frames(2);
    const auto box = LogoBox();
    const auto shown = Capture();
    vexotest::WriteArtifactPng(shown, W(), H(), "logo-opening.png");
    hud->Opening().TrajectoryLogo()->SetEnabled(false);
    const auto hidden = Capture();
    hud->Opening().TrajectoryLogo()->SetEnabled(true);
    const int withLogo = Bright(shown, box[0], box[1], box[2], box[3], 150);
    const int without = Bright(hidden, box[0], box[1], box[2], box[3], 150);
    EXPECT_GT(withLogo, without + 800) << withLogo << " vs " << without;
}

TEST_F(OpeningRenderTest, SupernovaBurstsFromTheBallHome)
{
    hud->Opening().ReplayTrajectoryIntro();
    ASSERT_TRUE(FramesUntil([&] { return hud->Opening().LogoElapsed() >= Openings::FlightEnd + 0.1f; }, 400));
    ASSERT_TRUE(hud->Opening().Supernova()->Object().ActiveSelf());
    const glm::vec4 centre = hud->Opening().Supernova()->Material()->GetVector("_Center");
    const int cx = int(centre.x * W()), cy = int(centre.y * H());
    const auto flash = Capture();
    vexotest::WriteArtifactPng(flash, W(), H(), "logo-supernova.png");
    hud->Opening().Supernova()->SetEnabled(false);
    const auto calm = Capture();
    hud->Opening().Supernova()->SetEnabled(true);
    // The burst washes the screen around the ball's home point with light.
    const double lit = Mean(flash, cx - 200, cy - 320, cx + 200, cy - 80);
    const double before = Mean(calm, cx - 200, cy - 320, cx + 200, cy - 80);
    EXPECT_GT(lit, before + 30.0) << lit << " vs " << before;
    // Far from it, at the bottom of the screen, it has not arrived yet.
    EXPECT_NEAR(Mean(flash, 0, 0, W(), 60), Mean(calm, 0, 0, W(), 60), 6.0);
}

TEST_F(OpeningRenderTest, StudioOpeningHoldsItsLastFrameOnScreen)
{
    hud->Opening().ReplayOpening(true);
    ASSERT_TRUE(FramesUntil([&] { return hud->Opening().StudioFrameIndex() == 180; }, 400));
    Frames(2);
    ASSERT_TRUE(hud->Opening().StudioIntroActive());
    const auto held = Capture();
    vexotest::WriteArtifactPng(held, W(), H(), "studio-last-frame-540x960.png");
    // The held frame fills the screen's middle with the ring and the studio's name.
    EXPECT_GT(Bright(held, 0, 0, W(), H(), 200), 500);
    hud->Opening().StopStudioIntro();
}
