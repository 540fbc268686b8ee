#pragma once
// The numbers of the vertical slide from a cleared campaign stage to the next: the size of the
// two off-screen court frames for a window, the part of them the court covers, and the eased
// position over the slide's time. Drawing the frames and the slide belongs to the screens.
#include "engine/core/Screen.h"

class CampaignSlide {
public:
    static constexpr double Seconds = 0.85;
    static constexpr float MaxHeight = 960.0f;
    static constexpr float MaxWidth = 1280.0f;

    struct Size {
        int Width { 1 };
        int Height { 1 };
        bool operator==(const Size&) const = default;
    };

    // The frame size for a window: scaled down to fit 1280 x 960 (never up), each side the
    // nearest whole number (ties to even) and at least 1, also for empty or tiny windows.
    static Size FrameSize(int screenWidth, int screenHeight);
    // The court's play area as a fraction of the window (x, y, width, height); an empty window
    // dimension counts as 1 pixel so the result stays finite.
    static engine::RectFloat CourtCrop(const engine::RectFloat& playArea, int screenWidth, int screenHeight);
    // The slide's position after `elapsed` real seconds: a smooth step from 0 to 1.
    static float Progress(double elapsed);
};
