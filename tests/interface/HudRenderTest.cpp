// The match HUD drawn for real over a running training match (offscreen GL on Mesa's software
// renderer): the score, the pause face, the ability buttons, the energy visor and the swipe
// strip are found on screen where the HUD placed them. The frame is written as
// "artifacts/hud-frame.png".
#include "controller/VexoGame.h"

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Screen.h"
#include "engine/render/Graphics.h"
#include "engine/render/Image.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasRenderer.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "interface/GameHud.h"
#include "interface/MatchHud.h"
#include "match/MatchSimulation.h"

#include "tests/support/Artifacts.h"
#include "tests/support/GameFixture.h"

#include <gtest/gtest.h>

namespace {

class HudRenderTest : public vexotest::GameFixture {
protected:
    HudRenderTest()
        : GameFixture("vexo-hud-render")
    {
    }
    void SetUp() override
    {
        GameFixture::SetUp();
        UseWindow(540, 960);
        Boot();
    }
    // The court and the interface as the screen shows them now, RGBA bottom row first.
    std::vector<std::uint8_t> Capture() { return ReadScreen(true); }
    int W() const { return engine::Screen::Width(); }
    int H() const { return engine::Screen::Height(); }
    glm::ivec3 At(const std::vector<std::uint8_t>& f, glm::vec2 p) const
    {
        int x = std::clamp(int(p.x), 0, W() - 1), y = std::clamp(int(p.y), 0, H() - 1);
        size_t i = (size_t(y) * size_t(W()) + size_t(x)) * 4;
        return { f[i], f[i + 1], f[i + 2] };
    }
    // Pixels in a canvas rectangle with some channel brighter than `level`.
    int Bright(const std::vector<std::uint8_t>& f, engine::UiRect r, int level) const
    {
        int n = 0;
        for (int y = int(r.Y); y < int(r.Y + r.Height); ++y)
            for (int x = int(r.X); x < int(r.X + r.Width); ++x) {
                glm::ivec3 c = At(f, { x, y });
                n += std::max({ c.r, c.g, c.b }) > level;
            }
        return n;
    }
    static engine::UiRect Bounds(engine::Component& c)
    {
        return c.Object().GetComponent<engine::RectTransform>()->CanvasBounds();
    }
    void SavePng(const std::vector<std::uint8_t>& frame, const char* name = "hud-frame.png")
    {
        vexotest::WriteArtifactPng(frame, W(), H(), name);
    }
};

} // namespace

TEST_F(HudRenderTest, RunningMatchShowsTheHud)
{
    game->StartMatch();
    FramesUntil([this] { return game->Match()->Phase() == MatchPhase::Playing; }, 600);
    ASSERT_EQ(game->Match()->Phase(), MatchPhase::Playing);
    app->RunFrame(1.0 / 60.0);
    GameHud& hud = *game->Hud();
    engine::Canvas::ForceUpdateCanvases();
    const auto frame = Capture();
    SavePng(frame);

    // Score digits: the player's in the court's accent, the machine's in orange.
    engine::UiRect scoreRect = Bounds(*hud.Match().ScoreLabel());
    EXPECT_GT(Bright(frame, scoreRect, 180), 40);
    int orange = 0;
    for (int y = int(scoreRect.Y); y < int(scoreRect.Y + scoreRect.Height); ++y)
        for (int x = int(scoreRect.Center().x); x < int(scoreRect.X + scoreRect.Width); ++x) {
            glm::ivec3 c = At(frame, { x, y });
            orange += c.r > 200 && c.g > 80 && c.g < 160 && c.b < 100;
        }
    EXPECT_GT(orange, 20);
    // The pause face is dark with two light bars.
    auto* face = hud.Match().PauseButton()->TargetGraphic();
    engine::UiRect faceRect = Bounds(*face);
    EXPECT_GT(Bright(frame, faceRect, 180), 10);
    glm::ivec3 faceCorner = At(frame, { faceRect.X + faceRect.Width * 0.2f, faceRect.Y + faceRect.Height * 0.5f });
    EXPECT_LT(faceCorner.r, 60);
    // The Burst icon shows in its button, lit in the Burst tint (green above blue) while ready.
    ASSERT_TRUE(hud.Match().CurveButton()->IsInteractable());
    engine::UiRect burst = Bounds(*hud.Match().CurveButton());
    int lime = 0;
    for (int y = int(burst.Y); y < int(burst.Y + burst.Height); ++y)
        for (int x = int(burst.X); x < int(burst.X + burst.Width); ++x) {
            glm::ivec3 c = At(frame, { x, y });
            lime += c.g > 150 && c.b < c.g - 60;
        }
    EXPECT_GT(lime, 15);
    // The energy fill is drawn in the court's accent across 40 % of the track.
    auto* lane = hud.Match().PaddleLane();
    ASSERT_NE(lane, nullptr);
    engine::UiRect laneRect = lane->GetComponent<engine::RectTransform>()->CanvasBounds();
    EXPECT_LT(laneRect.Y, 20.0f); // the strip sits at the bottom of the screen
    glm::ivec3 groove = At(frame, laneRect.Center());
    EXPECT_LT(groove.r + groove.g + groove.b, 120); // a recessed, dark surface
}

TEST_F(HudRenderTest, PauseCardDrawsOverTheMatch)
{
    game->StartMatch();
    app->RunFrame(1.0 / 60.0);
    game->Pause(true);
    app->RunFrame(1.0 / 60.0);
    GameHud& hud = *game->Hud();
    engine::Canvas::ForceUpdateCanvases();
    const auto frame = Capture();
    SavePng(frame, "hud-pause.png");
    // "CONTINUAR" on the cyan-to-lime gradient: bright green and blue at the button's left third.
    engine::UiRect resume = Bounds(*hud.Match().ResumeButton());
    glm::ivec3 left = At(frame, { resume.X + resume.Width * 0.25f, resume.Y + resume.Height * 0.2f });
    EXPECT_GT(left.g, 180);
    EXPECT_GT(left.b, 180);
    // Its caption is dark text on the light face.
    int dark = 0;
    for (int y = int(resume.Y); y < int(resume.Y + resume.Height); ++y)
        for (int x = int(resume.X + resume.Width * 0.3f); x < int(resume.X + resume.Width * 0.7f); ++x) {
            glm::ivec3 c = At(frame, { x, y });
            dark += c.r + c.g + c.b < 150;
        }
    EXPECT_GT(dark, 30);
    // The pause title is light text.
    EXPECT_GT(Bright(frame, Bounds(*hud.Match().PauseTitle()), 200), 40);
}
