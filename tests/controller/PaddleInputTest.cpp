/*
 * Feeds simulated touches, mouse moves and keys to a PaddleInput one frame at a time and checks
 * what it makes of them. The fixture's hooks answer its questions about the screen and record the
 * swipes and abilities it reports. Read keeps the driving finger and the paddle target in
 * variables owned by the fixture, so a test sees both after each frame. Events must be simulated
 * before the Frame call that is to read them.
 */
#include "controller/PaddleInput.h"

#include "engine/input/Input.h"

#include <gtest/gtest.h>

#include <vector>

using engine::Input;
using engine::Key;
using engine::TouchPhase;

namespace {

// A screen of 1080 x 1920 where the paddle zone is the lower half, a button sits at the bottom
// left and screen x maps to court x linearly (100 px per unit, centre at 540).
class PaddleInputTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        Input::Reset();
        // Screen y grows upwards here, so the lower half is y up to 960.
        hooks.AllowsPaddleInput = [](glm::vec2 p) { return p.y <= 960.0f; };
        hooks.StartsOnAbility = [](glm::vec2 p) { return p.x < 150.0f && p.y > 500.0f && p.y < 800.0f; };
        // Covers the bottom 200 px only while a test sets overInterface; otherwise a touch there
        // falls in the paddle zone.
        hooks.OverInterface = [this](glm::vec2 p) { return overInterface && p.y < 200.0f; };
        hooks.ScreenToArenaX = [](glm::vec2 p) { return (p.x - 540.0f) / 100.0f; };
        hooks.ShowPaddleSwipe = [this](float d) { swipes.push_back(d); };
        hooks.OnCurve = [this] { ++curves; };
        hooks.OnShield = [this] { ++shields; };
    }
    void TearDown() override { Input::Reset(); }

    void Frame(float dt = 1.0f / 60.0f)
    {
        // Read comes before BeginFrame, so events simulated since the last call still count as new
        // while it runs. The other way round, a key's first frame would be over before Read saw
        // it.
        input.Read(hooks, touchId, playerTarget, 0.9f, dt);
        Input::BeginFrame();
    }

    PaddleInput input;
    // -1 means that no finger drives the paddle.
    int touchId { -1 };
    float playerTarget { 0.0f };
    PaddleInput::Hooks hooks;
    std::vector<float> swipes;
    int curves { 0 };
    int shields { 0 };
    bool overInterface { false };
};

} // namespace

TEST_F(PaddleInputTest, FirstFingerDrivesSecondIsIgnored)
{
    Input::SimulateTouch(1, { 640, 300 }, TouchPhase::Began);
    Frame();
    EXPECT_EQ(touchId, 1);
    // (640 - 540) / 100 = 1 court unit.
    EXPECT_FLOAT_EQ(playerTarget, 1.0f);

    Input::SimulateTouch(2, { 240, 300 }, TouchPhase::Began);
    Input::SimulateTouch(2, { 200, 300 }, TouchPhase::Moved);
    Frame();
    EXPECT_EQ(touchId, 1);
    EXPECT_FLOAT_EQ(playerTarget, 1.0f);

    Input::SimulateTouch(1, { 690, 300 }, TouchPhase::Moved);
    Frame();
    EXPECT_FLOAT_EQ(playerTarget, 1.5f);
    ASSERT_FALSE(swipes.empty());
    // The swipe is in screen pixels, 690 - 640, measured from this finger's own last position and
    // untouched by the second finger's moves.
    EXPECT_FLOAT_EQ(swipes.back(), 50.0f);

    // The first lifts: the second finger, already down, does not take over.
    Input::SimulateTouch(1, { 690, 300 }, TouchPhase::Ended);
    Frame();
    EXPECT_EQ(touchId, -1);
    Input::SimulateTouch(2, { 340, 300 }, TouchPhase::Moved);
    Frame();
    EXPECT_EQ(touchId, -1);
    EXPECT_FLOAT_EQ(playerTarget, 1.5f);

    // A new touch must begin to drive again.
    Input::SimulateTouch(3, { 440, 300 }, TouchPhase::Began);
    Frame();
    EXPECT_EQ(touchId, 3);
    EXPECT_FLOAT_EQ(playerTarget, -1.0f);
}

TEST_F(PaddleInputTest, TouchesThatMayNotDriveThePaddle)
{
    struct Case {
        const char* name;
        glm::vec2 start;
        bool over;
    };
    // The first and third starts lie inside the paddle zone, so only the button and the interface
    // can refuse them. The second is refused by its height, 1500 against 960.
    for (Case c : { Case { "on an ability button", { 100, 600 }, false },
             Case { "above the zone", { 540, 1500 }, false }, Case { "over the interface", { 540, 100 }, true } }) {
        SCOPED_TRACE(c.name);
        Input::Reset();
        // A fresh object and target keep one case's finger from leaking into the next.
        input = PaddleInput();
        touchId = -1;
        playerTarget = 0.0f;
        overInterface = c.over;
        Input::SimulateTouch(7, c.start, TouchPhase::Began);
        Frame();
        EXPECT_EQ(touchId, -1);
        // Moving onto the court later changes nothing.
        Input::SimulateTouch(7, { 700, 400 }, TouchPhase::Moved);
        Frame();
        EXPECT_EQ(touchId, -1);
        EXPECT_FLOAT_EQ(playerTarget, 0.0f);
    }
}

TEST_F(PaddleInputTest, RightHeldMovesTenUnitsPerSecondWithinTheCourt)
{
    Input::SimulateKey(Key::RightArrow, true);
    // Ten frames of 0.01 s at 10 units per second make 1 unit; the tolerance absorbs the rounding
    // of ten additions.
    for (int i = 0; i < 10; ++i)
        Frame(0.01f);
    EXPECT_NEAR(playerTarget, 1.0f, 1e-5f);
    ASSERT_FALSE(swipes.empty());
    EXPECT_FLOAT_EQ(swipes.back(), 4.0f);
    for (int i = 0; i < 100; ++i)
        Frame(0.05f);
    // Five seconds would carry the target 50 units, so it stops at the court's limit less the 0.9
    // passed to Read: 3.5.
    EXPECT_FLOAT_EQ(playerTarget, 4.4f - 0.9f);
    Input::SimulateKey(Key::RightArrow, false);
    Input::SimulateKey(Key::A, true);
    for (int i = 0; i < 100; ++i)
        Frame(0.05f);
    EXPECT_FLOAT_EQ(playerTarget, -(4.4f - 0.9f));
}

TEST_F(PaddleInputTest, MouseDragsInTheZoneAndSwipesAfterTheFirstFrame)
{
    Input::SimulateMouseMove({ 740, 400 });
    Input::SimulateMouseButton(0, true);
    Frame();
    EXPECT_FLOAT_EQ(playerTarget, 2.0f);
    EXPECT_TRUE(swipes.empty()); // not on the frame the button went down
    Input::SimulateMouseMove({ 700, 400 });
    Frame();
    EXPECT_FLOAT_EQ(playerTarget, 1.6f);
    ASSERT_EQ(swipes.size(), 1u);
    EXPECT_FLOAT_EQ(swipes[0], -40.0f);
    // Above the zone the mouse no longer steers.
    Input::SimulateMouseMove({ 300, 1400 });
    Frame();
    // x = 300 would have given -2.4, so an unchanged 1.6 shows the position was ignored.
    EXPECT_FLOAT_EQ(playerTarget, 1.6f);
}

TEST_F(PaddleInputTest, AbilityKeysOnTheirFirstFrameOnly)
{
    Input::SimulateKey(Key::Q, true);
    Input::SimulateKey(Key::Space, true);
    Frame();
    Frame();
    // Both keys are still held in the second frame, which must add nothing.
    EXPECT_EQ(curves, 1);
    EXPECT_EQ(shields, 1);
    Input::SimulateKey(Key::RightShift, true);
    Input::SimulateKey(Key::E, true);
    Frame();
    EXPECT_EQ(curves, 2);
    EXPECT_EQ(shields, 2);
    // Keys are not read while a finger is down.
    Input::SimulateTouch(1, { 540, 300 }, TouchPhase::Began);
    Input::SimulateKey(Key::LeftShift, true);
    Frame();
    EXPECT_EQ(curves, 2);
}

TEST_F(PaddleInputTest, EmptyHooksDoNothing)
{
    // The finger lands where the fixture's own hooks would accept it, so only the unset hooks keep
    // it from driving.
    PaddleInput::Hooks none;
    Input::SimulateTouch(1, { 540, 300 }, TouchPhase::Began);
    Input::SimulateKey(Key::Q, true);
    input.Read(none, touchId, playerTarget, 0.9f, 0.016f);
    EXPECT_EQ(touchId, -1);
    EXPECT_FLOAT_EQ(playerTarget, 0.0f);
}
