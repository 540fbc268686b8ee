// The controller's input end to end: keys steer the paddle through the running game, ability
// keys and buttons arm Burst and the shield only while play allows it, and the lesson card runs
// the training match once per account.
#include "controller/VexoGame.h"

#include "engine/input/Input.h"
#include "interface/GameHud.h"
#include "interface/MatchHud.h"
#include "match/MatchSimulation.h"
#include "tests/support/GameFixture.h"

#include <gtest/gtest.h>

#include <functional>

using engine::Input;
using engine::Key;

namespace {

class VexoGameInputTest : public vexotest::GameFixture {
protected:
    VexoGameInputTest()
        : GameFixture("vexo-input-test")
    {
    }
    void SetUp() override
    {
        GameFixture::SetUp();
        UseHeadless(540, 960);
        CreateGame();
        // Runs after the input's own frame start, as device events do.
        app->BeginFrame.Subscribe([this] {
            if (duringFrame)
                duringFrame();
            duringFrame = nullptr;
        });
        Frames(1);
    }
    void PlayUntilLaunched()
    {
        FramesUntil([this] { return game->Match()->Phase() == MatchPhase::Playing; }, 600);
        ASSERT_EQ(game->Match()->Phase(), MatchPhase::Playing);
    }

    std::function<void()> duringFrame;
};

} // namespace

TEST_F(VexoGameInputTest, ArrowKeySteersThePaddle)
{
    ASSERT_NE(game->Hud(), nullptr);
    EXPECT_TRUE(game->Hud()->IsPreMatchScreen());
    game->StartMatch();
    EXPECT_FALSE(game->Hud()->IsPreMatchScreen());
    Input::SimulateKey(Key::RightArrow, true);
    Frames(60);
    const float limit = MatchSimulation::HalfWidth - game->Match()->PlayerHalfWidth();
    EXPECT_NEAR(game->Match()->PlayerX(), limit, 1e-4f); // 10 units a second reaches the side wall
    Input::SimulateKey(Key::RightArrow, false);
    Input::SimulateKey(Key::LeftArrow, true);
    Frames(12);
    EXPECT_LT(game->Match()->PlayerX(), limit - 1.0f);
}

TEST_F(VexoGameInputTest, AbilityKeysArmOnlyWhilePlayAllows)
{
    game->StartMatch();
    // During the serve countdown nothing arms.
    duringFrame = [] { Input::SimulateKey(Key::Q, true); };
    Frames(1);
    Input::SimulateKey(Key::Q, false);
    EXPECT_FALSE(game->Match()->CurveArmed());

    PlayUntilLaunched();
    ASSERT_GE(game->Match()->Energy(), 40.0f);
    duringFrame = [] { Input::SimulateKey(Key::Q, true); };
    Frames(1);
    Input::SimulateKey(Key::Q, false);
    EXPECT_TRUE(game->Match()->CurveArmed());
    // Burst spent the energy: a second request below its cost changes nothing.
    const float energy = game->Match()->Energy();
    ASSERT_LT(energy, 40.0f);
    game->UsePrimaryAbility();
    EXPECT_FLOAT_EQ(game->Match()->Energy(), energy);

    // The shield needs 60: the request only refreshes the caption.
    game->RequestShield();
    EXPECT_EQ(game->Match()->ShieldTime(), 0.0f);
    EXPECT_EQ(game->Hud()->Match().ShieldAvailabilityText().rfind("FALTAM ", 0), 0u);
}

TEST_F(VexoGameInputTest, PauseCardBlocksAbilityRequests)
{
    game->StartMatch();
    PlayUntilLaunched();
    game->Pause(true);
    EXPECT_TRUE(game->Hud()->Match().PauseOpen());
    GameHud::Raise(game->Hud()->OnCurve);
    EXPECT_FALSE(game->Match()->CurveArmed());
    game->Pause(false);
    EXPECT_FALSE(game->Hud()->Match().PauseOpen());
    GameHud::Raise(game->Hud()->OnCurve);
    EXPECT_TRUE(game->Match()->CurveArmed());
}

TEST_F(VexoGameInputTest, TrainingLessonOncePerLocalAccount)
{
    int started = 0;
    game->PlayWithLesson(
        VexoLesson::Training, [&] { ++started; }, true, false);
    EXPECT_EQ(started, 0);
    ASSERT_TRUE(game->Lessons()->Pending());
    game->Lessons()->Accept();
    EXPECT_EQ(started, 1);
    EXPECT_EQ(engine::Preferences::Default().GetInt("vexo.tutorial.local.Training"), 1);
    game->PlayWithLesson(
        VexoLesson::Training, [&] { ++started; }, true, false);
    EXPECT_EQ(started, 2);
}
