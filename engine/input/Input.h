#pragma once
// Touches, mouse, keys, the raw horizontal axis and typed text, as the game reads them each
// frame. Positions are screen pixels with the origin at the bottom-left corner, y up (the same
// space as the screen fit and the interface canvas).
//
// Attach subscribes to the application: its BeginFrame clears the per-frame state ("went down
// this frame", typed text, finished touches) and every SDL event is folded in as it is pumped.
// Tests and the self-test feed the same state through the Simulate* calls.
#include "engine/core/Screen.h"

#include <glm/vec2.hpp>

#include <functional>
#include <string>
#include <string_view>
#include <vector>

union SDL_Event;

namespace engine {

class Application;

enum class Key {
    None,
    A, C, D, E, Q, S, V, W, X, Z,
    Space, Escape, Return, KeypadEnter, Backspace, Delete, Tab,
    LeftArrow, RightArrow, UpArrow, DownArrow, Home, End,
    LeftShift, RightShift, LeftControl, RightControl,
    F11,
    Count
};

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
    int FingerId { 0 };
    glm::vec2 Position { 0 };
    glm::vec2 DeltaPosition { 0 }; // movement this frame
    TouchPhase Phase { TouchPhase::Began };
};

// One key press as text editing needs it: repeats included, with the modifiers held.
struct KeyPress {
    engine::Key Key { Key::None };
    bool Shift { false };
    bool Control { false };
    bool Repeat { false };
};

class Input {
public:
    static void Attach(Application& application);
    static void Detach();

    // The frame steps (Attach wires them; tests may call them directly).
    static void BeginFrame();
    static void HandleEvent(const SDL_Event& event);
    // Forgets everything: held keys and buttons, touches, positions.
    static void Reset();

    static int TouchCount();
    static const Touch& GetTouch(int index);
    static const std::vector<Touch>& Touches();

    static glm::vec2 MousePosition();
    // Buttons: 0 primary, 1 secondary, 2 middle.
    static bool GetMouseButton(int button);
    static bool GetMouseButtonDown(int button);
    static bool GetMouseButtonUp(int button);
    static glm::vec2 MouseScrollDelta(); // wheel steps this frame, y positive away from the user

    static bool GetKey(Key key);
    static bool GetKeyDown(Key key);
    static bool GetKeyUp(Key key);
    static bool AnyKeyDown();
    static const std::vector<KeyPress>& KeyPresses();
    // "Horizontal": right arrow or D = +1, left arrow or A = -1 (both held: 0).
    // "Vertical": up arrow or W = +1, down arrow or S = -1. Unknown axes read 0.
    static float GetAxisRaw(std::string_view axis);
    // Text typed this frame (UTF-8).
    static const std::string& InputString();

    // Text entry: starts and stops the platform's text input (IME, on-screen keyboard).
    static void StartTextInput();
    static void StopTextInput();
    static bool TextInputActive();
    // The on-screen keyboard: visible and where it lies (screen pixels, y up). A desktop has
    // none, so it is never visible and its area is empty.
    static bool TouchScreenKeyboardVisible() { return false; }
    static RectFloat TouchScreenKeyboardArea() { return {}; }
    // The system clipboard (SDL's when a video subsystem runs, else a local one).
    static std::string Clipboard();
    static void SetClipboard(const std::string& text);

    // Synthetic input, folded in exactly like device events.
    static void SimulateMouseMove(glm::vec2 position);
    static void SimulateMouseButton(int button, bool down);
    static void SimulateScroll(glm::vec2 steps);
    static void SimulateKey(Key key, bool down, bool repeat = false);
    static void SimulateText(std::string_view utf8);
    static void SimulateTouch(int fingerId, glm::vec2 position, TouchPhase phase);

    static Key FromSdlKeycode(int keycode);
};

} // namespace engine
