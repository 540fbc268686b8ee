// The composition root's first form: start-up builds the court from the settings, a training
// match plays frame by frame with the paddle tracking the ball, pause freezes it, and the match
// stops at 7.
#include "controller/VexoGame.h"

#include "engine/core/Application.h"
#include "engine/core/Preferences.h"
#include "engine/core/Screen.h"
#include "engine/core/Time.h"
#include "match/MatchSimulation.h"
#include "presentation/ArenaPresentation.h"
#include "presentation/BallVisual.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

class VexoGameTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        fs::remove_all(data);
        fs::create_directories(data);
        setenv("VEXO_DATA_DIR", data.c_str(), 1);
        engine::Preferences::Default().Reload();
        engine::Time::Reset();
        engine::Screen::SetHeadlessSize(540, 960);
    }
    void TearDown() override
    {
        app.reset();
        fs::remove_all(data);
        engine::Time::Reset();
    }
    VexoGame& Boot()
    {
        app = std::make_unique<engine::Application>(engine::HeadlessOptions());
        VexoGame& game = app->Scene().CreateObject("VexoGame").AddComponent<VexoGame>();
        app->RunFrame(1.0 / 60.0);
        return game;
    }

    fs::path data = fs::temp_directory_path() / ("vexo-game-test-" + std::to_string(::getpid()));
    std::unique_ptr<engine::Application> app;
};

TEST_F(VexoGameTest, StartUpBuildsTheCourtFromTheSettings)
{
    auto& prefs = engine::Preferences::Default();
    prefs.SetInt("arena", 7);
    prefs.SetInt("skin", 2);
    prefs.SetInt("paddle", 40);
    prefs.Save();
    VexoGame& game = Boot();
    ASSERT_NE(game.Match(), nullptr);
    ASSERT_NE(game.Arena(), nullptr);
    EXPECT_EQ(game.Arena()->ActiveArenaIndex(), 7);
    EXPECT_EQ(game.Arena()->SelectedBall(), 2);
    EXPECT_EQ(game.Arena()->SelectedPaddle(), 15);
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
    for (int i = 0; i < 200; ++i)
        app->RunFrame(1.0 / 60.0);
    game.Pause(true);
    const glm::vec2 ball = game.Match()->Ball();
    const float shake = game.Arena()->ShakeStrength();
    for (int i = 0; i < 30; ++i)
        app->RunFrame(1.0 / 60.0);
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
    // Send the ball past the machine's paddle at top speed until the player has 7.
    for (int guard = 0; game.Playing() && guard < 20000; ++guard) {
        if (game.Match()->Phase() == MatchPhase::Playing
            && game.Match()->Velocity().y < MatchSimulation::MaxSpeed - 0.01f) {
            const float far = game.Match()->OpponentX() > 0.0f ? -4.2f : 4.2f;
            game.Match()->SetTestBall({ far, 5.0f }, { 0.0f, MatchSimulation::MaxSpeed });
        }
        app->RunFrame(1.0 / 60.0);
    }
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
