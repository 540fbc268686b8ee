#pragma once
// Where the 1080 x 1920 design frame, the court's play area and the backdrop artwork lie on the
// current screen and safe area, and how the court's world units map onto screen pixels. The court
// camera and the interface canvas are both placed from the same Fit, so they always agree. The fit
// is never cached: every caller computes it from the screen as it is now.
#include "engine/core/Screen.h"

#include <glm/vec2.hpp>

class ResponsiveLayout {
public:
    static constexpr float DesignWidth = 1080.0f;
    static constexpr float DesignHeight = 1920.0f;
    // Bottom margin of the design frame kept free for the touch controls.
    static constexpr float MobileControlSpace = 286.0f;

    // Rectangles are screen pixels (x, y, width, height) from the bottom-left corner, y upward.
    struct Fit {
        engine::RectFloat SafeArea;
        engine::RectFloat Content;
        engine::RectFloat PlayArea;
        engine::RectFloat Backdrop;
        float Scale { 1.0f };
        float ExtraHeight { 0.0f };
        glm::vec2 WorldUnitsPerPixel { 1.0f };
        glm::vec2 CameraCenter { 0.0f };
        glm::vec2 BackgroundCenter { 0.0f };
        glm::vec2 BackgroundSize { 0.0f };

        float UnitsPerPixel() const { return WorldUnitsPerPixel.x; }
    };

    // Always a usable fit: a zero or negative size counts as one pixel and a degenerate safe area
    // stands for the whole screen.
    static Fit Calculate(int width, int height, engine::RectFloat safeArea, int arenaIndex, bool mobile);
    // Calculate for the screen as it is now.
    static Fit ForArena(int arenaIndex);
    // The fit of the standard frame (arena 5) that every interface screen lays itself out by.
    static Fit Current() { return ForArena(5); }
    // Whether a screen point lies in the lower part of the design frame where drags move the paddle.
    static bool AllowsPaddleInput(glm::vec2 position);
    static bool AllowsPaddleInput(const Fit& fit, glm::vec2 position);
};
