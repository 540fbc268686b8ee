// The court drawn for real (offscreen GL on Mesa's software renderer): the game starts, a training
// match runs frame by frame, and the ball, the player's paddle and the border frame are found on
// screen where the match and the court say. The frame is written as "artifacts/court-frame.png".
#include "controller/VexoGame.h"

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Screen.h"
#include "engine/render/Camera.h"
#include "engine/render/Graphics.h"
#include "engine/render/Image.h"
#include "engine/render/Texture.h"
#include "match/MatchSimulation.h"
#include "presentation/ArenaBorderVisual.h"
#include "presentation/ArenaPresentation.h"
#include "presentation/BallVisual.h"

#include "tests/support/Artifacts.h"
#include "tests/support/GameFixture.h"

#include <gtest/gtest.h>

namespace {

class CourtRenderTest : public vexotest::GameFixture {
protected:
    CourtRenderTest()
        : GameFixture("vexo-court-render")
    {
    }
    void SetUp() override
    {
        GameFixture::SetUp();
        UseWindow(540, 960);
        Boot();
    }
    // The court as the game camera draws it now, RGBA bottom row first.
    std::vector<std::uint8_t> Capture() { return ReadScreen(false); }
    int Width() const { return engine::Screen::Width(); }
    int Height() const { return engine::Screen::Height(); }

    glm::ivec2 OnScreen(glm::vec3 world) const
    {
        glm::vec3 p = game->Arena()->GameCamera()->WorldToScreenPoint(world);
        return { int(p.x), int(p.y) };
    }

    // Summed colour difference of two captures over a square around a screen point.
    long Difference(
        const std::vector<std::uint8_t>& a, const std::vector<std::uint8_t>& b, glm::ivec2 at, int radius) const
    {
        long sum = 0;
        for (int y = at.y - radius; y <= at.y + radius; ++y)
            for (int x = at.x - radius; x <= at.x + radius; ++x) {
                if (x < 0 || y < 0 || x >= Width() || y >= Height())
                    continue;
                size_t i = (size_t(y) * size_t(Width()) + size_t(x)) * 4;
                for (int c = 0; c < 3; ++c)
                    sum += std::abs(int(a[i + size_t(c)]) - int(b[i + size_t(c)]));
            }
        return sum;
    }
};

TEST_F(CourtRenderTest, TrainingMatchIsDrawnWhereTheMatchSays)
{
    for (const char* name : { "Arena Camera", "Playing surface", "Generated environment artwork", "Machine paddle",
             "Player paddle models", "Ball visual and effect pool", "Nexus sculpted border" })
        EXPECT_NE(app->Scene().Find(name), nullptr) << name;

    game->StartMatch();
    MatchSimulation& match = *game->Match();
    // Play until the ball is in flight in the middle of the court, clear of both paddles.
    int frames = 0;
    while (frames < 2000 && !(match.Phase() == MatchPhase::Playing && std::abs(match.Ball().y) < 3.0f && frames > 90)) {
        app->RunFrame(1.0 / 60.0);
        ++frames;
    }
    ASSERT_EQ(match.Phase(), MatchPhase::Playing);
    ArenaPresentation& arena = *game->Arena();
    EXPECT_NO_THROW(arena.ValidateFraming());

    const std::vector<std::uint8_t> frame = Capture();
    vexotest::WriteArtifactPng(frame, Width(), Height(), "court-frame.png");

    const glm::ivec2 ball = OnScreen({ match.Ball(), -0.35f });
    const glm::ivec2 paddle = OnScreen({ match.PlayerX(), -5.35f, -0.05f });
    // The frame's lit lip along the court opening.
    const glm::ivec2 frameSide = OnScreen({ -4.5f, 0.0f, 0.5f });
    const glm::ivec2 court = OnScreen({ match.Ball().x > 0.0f ? -2.5f : 2.5f, -match.Ball().y * 0.5f, 0.0f });

    // Each part, hidden, changes the picture where it stands and nowhere else checked.
    auto without = [&](engine::GameObject* object) {
        object->SetActive(false);
        auto shot = Capture();
        object->SetActive(true);
        return shot;
    };
    const auto noBall = without(arena.Ball().Face());
    EXPECT_GT(Difference(frame, noBall, ball, 3), 49L * 3 * 40) << "ball at " << ball.x << ", " << ball.y;
    EXPECT_LT(Difference(frame, noBall, court, 3), 49L * 3 * 4);

    const auto noPaddle = without(arena.PlayerRoot());
    EXPECT_GT(Difference(frame, noPaddle, paddle, 3), 49L * 3 * 20) << "paddle at " << paddle.x << ", " << paddle.y;
    EXPECT_LT(Difference(frame, noPaddle, court, 3), 49L * 3 * 4);

    const auto noBorder = without(arena.Border().Frame(0));
    EXPECT_GT(Difference(frame, noBorder, frameSide, 1), 9L * 3 * 30);
    EXPECT_LT(Difference(frame, noBorder, court, 3), 49L * 3 * 4);

    // The court is not a blank screen: the surface differs from the camera's clear colour.
    const size_t centre = (size_t(court.y) * size_t(Width()) + size_t(court.x)) * 4;
    const int clear[3] = { 5, 7, 15 };
    int away = 0;
    for (int c = 0; c < 3; ++c)
        away += std::abs(int(frame[centre + size_t(c)]) - clear[c]);
    EXPECT_GT(away, 6);
}

TEST_F(CourtRenderTest, VitrineRendersTheWholeArenaIntoItsTexture)
{
    ArenaPresentation& arena = *game->Arena();
    arena.ApplyArena(12);
    auto texture = arena.SetVitrinePreview(true);
    ASSERT_NE(texture, nullptr);
    EXPECT_NO_THROW(arena.ValidateVitrineFraming());
    app->Window()->MakeCurrent();
    arena.RenderVitrineForCapture();
    const int size = texture->Width();
    auto pixels = engine::Graphics::ReadPixels(texture.get(), 0, 0, size, size);
    ASSERT_EQ(pixels.size(), size_t(size) * size_t(size) * 4);
    // The frame's lip along the court opening is lit; the corners beyond the frame are not.
    const glm::vec3 lip = arena.VitrineCamera()->WorldToScreenPoint({ -4.5f, 0.0f, 0.5f });
    auto brightness = [&](int x, int y) {
        const size_t i = (size_t(y) * size_t(size) + size_t(x)) * 4;
        return int(pixels[i]) + int(pixels[i + 1]) + int(pixels[i + 2]);
    };
    EXPECT_GT(brightness(int(lip.x), int(lip.y)), 150);
    EXPECT_GT(brightness(int(lip.x), int(lip.y)), brightness(2, 2) + 60);
    arena.SetVitrinePreview(false);
}

} // namespace
