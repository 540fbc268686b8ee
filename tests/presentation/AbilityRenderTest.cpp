// The ability effects drawn for real (offscreen GL on Mesa's software renderer): a shield strike's
// burst glows where it struck, and the raised shield's honeycomb barrier lights the goal line.
// The frame is written as "artifacts/ability-effects.png".
#include "controller/VexoGame.h"

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Screen.h"
#include "engine/render/Camera.h"
#include "match/MatchSimulation.h"
#include "presentation/AbilityEffects.h"
#include "presentation/ArenaPresentation.h"

#include "tests/support/Artifacts.h"
#include "tests/support/GameFixture.h"

#include <gtest/gtest.h>

namespace {

class AbilityRenderTest : public vexotest::GameFixture {
protected:
    AbilityRenderTest()
        : GameFixture("vexo-ability-render")
    {
    }
    void SetUp() override
    {
        // The order matters: the base fixture is set up first, and the window gets its size before
        // the game boots into it.
        GameFixture::SetUp();
        UseWindow(540, 960);
        Boot();
    }
    glm::ivec2 OnScreen(glm::vec3 world) const
    {
        // The fraction is cut off to give a pixel. Difference uses y directly as a row number, so
        // the rows of a screen reading must run the same way as screen points.
        glm::vec3 p = game->Arena()->GameCamera()->WorldToScreenPoint(world);
        return { int(p.x), int(p.y) };
    }
    // Sums the red, green and blue differences over a square of 2 * radius + 1 pixels a side and
    // leaves alpha out. Pixels beyond the screen are skipped. Both readings must hold four bytes
    // for each pixel of the current screen.
    long Difference(
        const std::vector<std::uint8_t>& a, const std::vector<std::uint8_t>& b, glm::ivec2 at, int radius) const
    {
        const int w = engine::Screen::Width();
        const int h = engine::Screen::Height();
        long sum = 0;
        for (int y = at.y - radius; y <= at.y + radius; ++y)
            for (int x = at.x - radius; x <= at.x + radius; ++x) {
                if (x < 0 || y < 0 || x >= w || y >= h)
                    continue;
                size_t i = (size_t(y) * size_t(w) + size_t(x)) * 4;
                for (int c = 0; c < 3; ++c)
                    sum += std::abs(int(a[i + size_t(c)]) - int(b[i + size_t(c)]));
            }
        return sum;
    }
};

TEST_F(AbilityRenderTest, ShieldStrikeAndBarrierAreDrawnWhereTheyStand)
{
    game->StartMatch();
    MatchSimulation& match = *game->Match();
    ASSERT_TRUE(FramesUntil([&] { return match.Phase() == MatchPhase::Playing; }, 600));
    // Three returns give the shield's 60 energy.
    for (int i = 0; i < 3; ++i) {
        match.SetTestBall({ match.PlayerX(), -4.6f }, { 0.0f, -8.0f });
        ASSERT_TRUE(FramesUntil([&] { return match.Velocity().y > 0.0f; }, 60));
    }
    game->RequestShield();
    ASSERT_GT(match.ShieldTime(), 0.0f);
    Frames(20); // fully open
    // Paused before the strike, so that the scene stands still and two readings differ just by the
    // object switched off between them.
    game->Pause(true);

    ArenaPresentation& arena = *game->Arena();
    // Far from the barrier line, so that the burst and the barrier do not light the same pixels.
    const glm::vec2 strike { -2.0f, -1.5f };
    arena.Hit(HitKind::Shield, strike, true, false, false);
    Frames(2);
    AbilityEffects& fx = arena.Abilities();
    ASSERT_TRUE(fx.BarrierRoot()->ActiveSelf());
    ASSERT_TRUE(fx.Bursts()[0].root->ActiveSelf());

    const auto frame = ReadScreen(false);
    vexotest::WriteArtifactPng(frame, engine::Screen::Width(), engine::Screen::Height(), "ability-effects.png");

    fx.Bursts()[0].root->SetActive(false);
    const auto noBurst = ReadScreen(false);
    // Shown again before the barrier is hidden; otherwise the next difference would contain the
    // burst as well.
    fx.Bursts()[0].root->SetActive(true);
    const glm::ivec2 burstAt = OnScreen({ strike, -0.7f });
    // Radius 4 covers 81 pixels, so the sum must pass 4860, an average of 20 steps per colour
    // channel.
    EXPECT_GT(Difference(frame, noBurst, burstAt, 4), 81L * 3 * 20) << burstAt.x << ", " << burstAt.y;

    fx.BarrierRoot()->SetActive(false);
    const auto noBarrier = ReadScreen(false);
    fx.BarrierRoot()->SetActive(true);
    // A hexagon's edge on the barrier line, away from the strike.
    const glm::ivec2 cell = OnScreen({ 2.1f + 0.35f, AbilityEffects::BarrierY, -0.42f });
    // Radius 3 covers 49 pixels; an average of 10 steps per channel gives 1470.
    EXPECT_GT(Difference(frame, noBarrier, cell, 3), 49L * 3 * 10) << cell.x << ", " << cell.y;
    // Nothing of the barrier far up the court.
    const glm::ivec2 away = OnScreen({ 2.0f, 3.0f, 0.0f });
    // The limit of 294, on average 2 steps per channel, leaves room for slight differences.
    EXPECT_LT(Difference(frame, noBarrier, away, 3), 49L * 3 * 2);
}

} // namespace
