#pragma once
// Turns touches, the mouse and keys into the x the player's paddle moves toward, and raises the
// two ability requests from keys. One finger drives the paddle at a time: it must begin inside
// the paddle-input zone, off the ability buttons and off the interface; other fingers are
// ignored until it lifts. Keys are read only while no finger touches the screen.
#include <glm/vec2.hpp>

#include <functional>

struct PaddleInput {
    // What the reader asks of the court and the interface; empty hooks count as "no".
    struct Hooks {
        std::function<bool(glm::vec2)> AllowsPaddleInput;
        std::function<bool(glm::vec2)> StartsOnAbility;
        std::function<bool(glm::vec2)> OverInterface;
        std::function<float(glm::vec2)> ScreenToArenaX;
        std::function<void(float)> ShowPaddleSwipe;
        std::function<void()> OnCurve;
        std::function<void()> OnShield;
    };

    static constexpr float KeySpeed = 10.0f; // court units per second at full axis
    static constexpr float AxisDeadZone = 0.1f;

    float previousMouseX { 0.0f };

    // One frame of input from engine::Input: updates the driving finger (`touchId`, -1 none) and
    // the paddle's target x. `halfWidth` is the player paddle's half width; the target stays
    // within the court less that.
    void Read(const Hooks& hooks, int& touchId, float& playerTarget, float halfWidth, float frameTime);
};
