/*
 * Checks how engine::Input turns events into per-frame state: edges that last one frame, held
 * buttons and keys, touches, typed text and scroll. Input arrives either through the Simulate
 * calls or as SDL events given to HandleEvent, and BeginFrame marks the step from one frame to the
 * next. The state is shared by the whole process, so the fixture resets it around each test.
 */
#include "engine/input/Input.h"

#include <SDL.h>
#include <gtest/gtest.h>

using namespace engine;

namespace {

class InputStateTest : public testing::Test {
protected:
    // Resetting on both sides keeps a key left down elsewhere out of these tests, and one left
    // down here, as in the axis cases, out of later ones.
    void SetUp() override { Input::Reset(); }
    void TearDown() override { Input::Reset(); }
};

SDL_Event KeyboardEvent(Uint32 type, SDL_Keycode key, bool repeat = false)
{
    // Zeroed first, so the fields not set below, such as the modifiers, hold no stray values.
    SDL_Event e {};
    e.type = type;
    e.key.keysym.sym = key;
    e.key.repeat = repeat ? 1 : 0;
    return e;
}

} // namespace

TEST_F(InputStateTest, ButtonDownAndUpLastOneFrame)
{
    Input::BeginFrame();
    Input::SimulateMouseButton(0, true);
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    EXPECT_TRUE(Input::GetMouseButton(0));
    Input::BeginFrame();
    EXPECT_FALSE(Input::GetMouseButtonDown(0));
    EXPECT_TRUE(Input::GetMouseButton(0));
    Input::SimulateMouseButton(0, false);
    // The release shows at once in the frame it arrives in, as an edge and as the end of the hold.
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
    EXPECT_FALSE(Input::GetMouseButton(0));
    Input::BeginFrame();
    EXPECT_FALSE(Input::GetMouseButtonUp(0));
}

TEST_F(InputStateTest, PressAndReleaseInOneFrameAreBothSeen)
{
    Input::BeginFrame();
    Input::SimulateMouseButton(0, true);
    // No BeginFrame comes between the two, as with a tap shorter than a frame. Both edges must
    // survive even though the button ends up not held.
    Input::SimulateMouseButton(0, false);
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
    EXPECT_FALSE(Input::GetMouseButton(0));
}

TEST_F(InputStateTest, SdlKeysMapToKeysWithRepeatsOnlyAsPresses)
{
    Input::BeginFrame();
    Input::HandleEvent(KeyboardEvent(SDL_KEYDOWN, SDLK_q));
    EXPECT_TRUE(Input::GetKeyDown(Key::Q));
    Input::BeginFrame();
    Input::HandleEvent(KeyboardEvent(SDL_KEYDOWN, SDLK_q, true));
    EXPECT_FALSE(Input::GetKeyDown(Key::Q)) << "a held key's repeat is not a new press";
    EXPECT_TRUE(Input::GetKey(Key::Q));
    // A count of one also shows that the first frame's press was cleared. The assertion stops the
    // test before an empty list is indexed.
    ASSERT_EQ(Input::KeyPresses().size(), 1u);
    EXPECT_TRUE(Input::KeyPresses()[0].Repeat);
    Input::HandleEvent(KeyboardEvent(SDL_KEYUP, SDLK_q));
    EXPECT_TRUE(Input::GetKeyUp(Key::Q));
    EXPECT_FALSE(Input::GetKey(Key::Q));
}

struct AxisCase {
    std::vector<Key> held;
    float expected;
};

class HorizontalAxisTest : public InputStateTest, public testing::WithParamInterface<AxisCase> { };

TEST_P(HorizontalAxisTest, ArrowsAndLettersGiveTheRawAxis)
{
    // The axis follows held keys, so no BeginFrame is needed.
    for (Key k : GetParam().held)
        Input::SimulateKey(k, true);
    EXPECT_EQ(Input::GetAxisRaw("Horizontal"), GetParam().expected);
}

// Opposite keys cancel (A with RightArrow gives 0), two keys for one direction still give 1 and
// not 2, and a vertical key has no effect.
INSTANTIATE_TEST_SUITE_P(Keys, HorizontalAxisTest,
    testing::Values(AxisCase { {}, 0.0f }, AxisCase { { Key::RightArrow }, 1.0f }, AxisCase { { Key::D }, 1.0f },
        AxisCase { { Key::LeftArrow }, -1.0f }, AxisCase { { Key::A }, -1.0f },
        AxisCase { { Key::A, Key::RightArrow }, 0.0f }, AxisCase { { Key::RightArrow, Key::D }, 1.0f },
        AxisCase { { Key::UpArrow }, 0.0f }));

TEST_F(InputStateTest, TouchPhasesAdvanceFrameByFrame)
{
    Input::BeginFrame();
    Input::SimulateTouch(7, { 100, 200 }, TouchPhase::Began);
    ASSERT_EQ(Input::TouchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).Phase, TouchPhase::Began);
    EXPECT_EQ(Input::GetTouch(0).FingerId, 7);
    Input::BeginFrame();
    // A finger without a new event turns from Began to Stationary. GetTouch takes a position in
    // the list, here 0, not the finger id 7.
    EXPECT_EQ(Input::GetTouch(0).Phase, TouchPhase::Stationary);
    Input::SimulateTouch(7, { 130, 190 }, TouchPhase::Moved);
    EXPECT_EQ(Input::GetTouch(0).Phase, TouchPhase::Moved);
    // The delta is the new position minus the last: (130 - 100, 190 - 200) = (30, -10).
    EXPECT_EQ(Input::GetTouch(0).DeltaPosition, glm::vec2(30, -10));
    Input::BeginFrame();
    Input::SimulateTouch(7, { 140, 190 }, TouchPhase::Ended);
    // An ended touch stays listed for the rest of its frame so it can be read, and the next
    // BeginFrame drops it.
    EXPECT_EQ(Input::GetTouch(0).Phase, TouchPhase::Ended);
    Input::BeginFrame();
    EXPECT_EQ(Input::TouchCount(), 0);
    // A finger that was never seen going down is ignored.
    Input::SimulateTouch(9, { 1, 1 }, TouchPhase::Moved);
    EXPECT_EQ(Input::TouchCount(), 0);
}

TEST_F(InputStateTest, TypedTextAndScrollLastOneFrame)
{
    Input::BeginFrame();
    SDL_Event e {};
    e.type = SDL_TEXTINPUT;
    // SDL carries the text in a fixed array, so the copy is bounded by its size.
    std::snprintf(e.text.text, sizeof e.text.text, "%s", "ção");
    Input::HandleEvent(e);
    Input::SimulateText("!");
    Input::SimulateScroll({ 0, -2 });
    // Text from the event and from SimulateText joins in order of arrival within the frame.
    EXPECT_EQ(Input::InputString(), "ção!");
    EXPECT_EQ(Input::MouseScrollDelta(), glm::vec2(0, -2));
    Input::BeginFrame();
    EXPECT_EQ(Input::InputString(), "");
    EXPECT_EQ(Input::MouseScrollDelta(), glm::vec2(0));
}

TEST_F(InputStateTest, MouseEventsMadeFromTouchesAreIgnored)
{
    // A known starting position makes it visible if the event's (50, 50) were taken.
    Input::SimulateMouseMove({ 5, 5 });
    SDL_Event e {};
    e.type = SDL_MOUSEBUTTONDOWN;
    // SDL marks mouse events it makes from touches with this id. Accepting them would count one
    // tap as both a touch and a click.
    e.button.which = SDL_TOUCH_MOUSEID;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.x = 50;
    e.button.y = 50;
    Input::HandleEvent(e);
    EXPECT_FALSE(Input::GetMouseButton(0));
    EXPECT_EQ(Input::MousePosition(), glm::vec2(5, 5));
}
