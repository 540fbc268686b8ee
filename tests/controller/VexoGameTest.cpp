// The composition root's first form: start-up builds the court from the settings, a training
// match plays frame by frame with the paddle tracking the ball, pause freezes it, and the match
// stops at 7.
#include "controller/VexoGame.h"

#include "engine/core/Preferences.h"
#include "engine/core/Time.h"
#include "match/MatchSimulation.h"
#include "presentation/ArenaPresentation.h"
#include "presentation/BallVisual.h"
#include "tests/support/GameFixture.h"

#include <gtest/gtest.h>

namespace {

class VexoGameTest : public vexotest::GameFixture {
protected:
    VexoGameTest()
        : GameFixture("vexo-game-test")
    {
    }
    void SetUp() override
    {
        GameFixture::SetUp();
        UseHeadless(540, 960);
    }
};

TEST_F(VexoGameTest, StartUpBuildsTheCourtFromTheSettings)
{
    auto& prefs = engine::Preferences::Default();
    // Saved gear is worn only when owned: the whole campaign cleared owns every boss's gear; a
    // row beyond the catalog is never owned and gives the plain paddle.
    prefs.SetInt("campaign.unlocked", 201);
    prefs.SetInt("arena", 7);
    prefs.SetInt("skin", 2);
    prefs.SetInt("paddle", 40);
    prefs.Save();
    VexoGame& game = Boot();
    ASSERT_NE(game.Match(), nullptr);
    ASSERT_NE(game.Arena(), nullptr);
    EXPECT_EQ(game.Arena()->ActiveArenaIndex(), 7);
    EXPECT_EQ(game.Arena()->SelectedBall(), 2);
    EXPECT_EQ(game.Arena()->SelectedPaddle(), 0);
    EXPECT_NE(app->Scene().Find("Arena Camera"), nullptr);
    EXPECT_FALSE(game.Playing());
    // The menu court: the ball is hidden while no match runs.
    EXPECT_FALSE(game.Arena()->Ball().Face()->ActiveInHierarchy());
}

TEST_F(VexoGameTest, TrainingMatchPlaysAndIsDrawnEveryFrame)
{
    VexoGame& game = Boot();
    game.StartMatch();
    EXPECT_TRUE(game.Playing());
    EXPECT_FLOAT_EQ(game.Match()->Difficulty(), 0.52f); // tier 1 by default
    int impacts = 0;
    for (int i = 0; i < 600; ++i) {
        app->RunFrame(1.0 / 60.0);
        const glm::vec3 face = game.Arena()->Ball().Face()->Transform().Position();
        ASSERT_FLOAT_EQ(face.x, game.Match()->Ball().x);
        ASSERT_FLOAT_EQ(face.y, game.Match()->Ball().y);
        impacts = game.Arena()->BallImpacts();
    }
    EXPECT_EQ(game.Match()->Phase(), MatchPhase::Playing);
    EXPECT_GT(impacts, 0); // returns and wall bounces reach the presentation
    EXPECT_TRUE(game.Arena()->Ball().Face()->ActiveInHierarchy());
    EXPECT_NEAR(game.Arena()->PlayerRoot()->Transform().Position().x, game.Match()->PlayerX(), 1e-6f);
}

TEST_F(VexoGameTest, PauseFreezesTheMatchAndALongFrameCountsAsATenth)
{
    VexoGame& game = Boot();
    game.Pause(true);
    EXPECT_FALSE(game.Paused()); // nothing to pause in the menu
    game.StartMatch();
    Frames(200);
    game.Pause(true);
    const glm::vec2 ball = game.Match()->Ball();
    const float shake = game.Arena()->ShakeStrength();
    Frames(30);
    EXPECT_EQ(game.Match()->Ball(), ball);
    EXPECT_FLOAT_EQ(game.Arena()->ShakeStrength(), shake);
    game.Pause(false);

    // A half-second stall moves the ball by at most a tenth of a second's flight.
    engine::Time::SetMaximumDeltaTime(1.0f);
    const glm::vec2 before = game.Match()->Ball();
    const float speed = glm::length(game.Match()->Velocity());
    app->RunFrame(0.5);
    EXPECT_LE(glm::length(game.Match()->Ball() - before), speed * 0.1f + 0.5f);
    engine::Time::SetMaximumDeltaTime(1.0f / 3.0f);
}

TEST_F(VexoGameTest, MatchStopsAtSevenAndMainMenuRestoresTheCourt)
{
    VexoGame& game = Boot();
    game.StartMatch();
    PlayToTheEnd(); // the ball sent past the machine's paddle at top speed until the player has 7
    EXPECT_FALSE(game.Playing());
    EXPECT_EQ(game.Match()->Phase(), MatchPhase::Finished);
    EXPECT_EQ(game.Match()->PlayerScore(), MatchSimulation::WinningScore);
    EXPECT_GT(game.Arena()->BorderGoalImpacts(), 0);

    // A court arena set by the game stays on the court from frame to frame.
    game.SetCourtArena(3);
    app->RunFrame(1.0 / 60.0);
    EXPECT_EQ(game.Arena()->ActiveArenaIndex(), 3);
    game.MainMenu();
    EXPECT_EQ(game.Arena()->ActiveArenaIndex(), game.Settings().arenaIndex);
    EXPECT_FALSE(game.Arena()->HasTransientFeedback());
}

} // namespace
