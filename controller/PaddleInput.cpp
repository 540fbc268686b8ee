/*
 * Reads one frame of input and leaves a finite, clamped target for the paddle. Touches take
 * precedence; with none, a held mouse button sets the target and the horizontal axis then shifts
 * it. The caller keeps touchId and the target between calls, which is how a finger stays in charge
 * over many frames.
 */
#include "controller/PaddleInput.h"

#include "engine/input/Input.h"
#include "match/MatchSimulation.h"

#include <algorithm>
#include <cmath>

namespace {

bool Ask(const std::function<bool(glm::vec2)>& hook, glm::vec2 p) { return hook && hook(p); }

void Swipe(const PaddleInput::Hooks& hooks, float delta)
{
    if (hooks.ShowPaddleSwipe)
        hooks.ShowPaddleSwipe(delta);
}

} // namespace

void PaddleInput::Read(const Hooks& hooks, int& touchId, float& playerTarget, float halfWidth, float frameTime)
{
    using engine::Input;
    using engine::Key;
    // Without a converter the target stays where it was.
    auto toArena = [&](glm::vec2 p) { return hooks.ScreenToArenaX ? hooks.ScreenToArenaX(p) : playerTarget; };

    const auto& touches = Input::Touches();
    if (!touches.empty()) {
        for (const auto& touch : touches) {
            // A finger accepted here passes the next test too, so it moves the paddle in the frame
            // it lands.
            if (touchId < 0 && touch.Phase == engine::TouchPhase::Began && Ask(hooks.AllowsPaddleInput, touch.Position)
                && !Ask(hooks.StartsOnAbility, touch.Position) && !Ask(hooks.OverInterface, touch.Position))
                touchId = touch.FingerId;
            if (touch.FingerId != touchId)
                continue;
            if (touch.Phase == engine::TouchPhase::Ended || touch.Phase == engine::TouchPhase::Canceled) {
                // A lifted finger no longer moves the target, and a touch later in the list may
                // take over in the same frame.
                touchId = -1;
                continue;
            }
            playerTarget = toArena(touch.Position);
            Swipe(hooks, touch.DeltaPosition.x);
        }
    } else {
        // Drops a finger whose end was not seen, so a later touch can take over.
        touchId = -1;
        const glm::vec2 mouse = Input::MousePosition();
        if (Input::GetMouseButton(0) && Ask(hooks.AllowsPaddleInput, mouse) && !Ask(hooks.OverInterface, mouse)) {
            playerTarget = toArena(mouse);
            // On the press frame the difference is movement made before the drag, so no swipe is
            // shown.
            if (!Input::GetMouseButtonDown(0))
                Swipe(hooks, mouse.x - previousMouseX);
        }
        previousMouseX = mouse.x;

        const float h = Input::GetAxisRaw("Horizontal");
        if (std::fabs(h) > AxisDeadZone) {
            // An unusable frame time adds no movement. At full axis, 0.02 s moves the target 0.2
            // court units.
            float step = std::isfinite(frameTime) && frameTime > 0.0f ? frameTime : 0.0f;
            playerTarget += h * step * KeySpeed;
            Swipe(hooks, 4.0f * h);
        }
        if ((Input::GetKeyDown(Key::Q) || Input::GetKeyDown(Key::LeftShift) || Input::GetKeyDown(Key::RightShift))
            && hooks.OnCurve)
            hooks.OnCurve();
        if ((Input::GetKeyDown(Key::E) || Input::GetKeyDown(Key::Space)) && hooks.OnShield)
            hooks.OnShield();
    }
    // A conversion through a camera that has no size yet must not leave NaN as the target.
    if (!std::isfinite(playerTarget))
        playerTarget = 0.0f;
    // A paddle wider than the court would give a negative limit and clamp bounds in the wrong
    // order; zero pins it to the centre instead.
    const float limit = std::max(MatchSimulation::HalfWidth - halfWidth, 0.0f);
    playerTarget = std::clamp(playerTarget, -limit, limit);
}
