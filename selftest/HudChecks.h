#pragma once
// The two interface checks every capture relies on: every visible button lies inside the safe
// area, and a synthetic tap on a match control reaches it without another widget in the way.
// Each returns normally or throws std::runtime_error with the check's English text.
#include "engine/core/Screen.h"

class GameHud;
namespace engine {
class Button;
class GameObject;
} // namespace engine

class HudChecks {
public:
    // Every active button of the interface canvas against ResponsiveLayout::Current().SafeArea.
    static void ValidateVisibleButtons(const GameHud& hud);
    // The same for the buttons under `root`, against `safeArea` (screen pixels, y up). Buttons
    // inside a clipping mask (scroll views) are not examined; a corner may lie 2 pixels outside.
    static void ValidateVisibleButtons(const engine::GameObject& root, engine::RectFloat safeArea);

    // Presses `button` at its centre through the pointer-event path: down, a drag of `drift`
    // reference pixels to the right when drift > 0, up, and the click unless a handler cancelled
    // it. Fails when the topmost widget at that point would not hand the click to the button.
    static void TapMatchControl(const GameHud& hud, engine::Button& button, float drift);
    // The same with the reference-to-screen scale given (the safe-area node's horizontal scale).
    static void TapMatchControl(engine::Button& button, float drift, float referenceScale);
};
