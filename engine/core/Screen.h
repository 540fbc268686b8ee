#pragma once
// The screen as the game sees it: size in pixels, the safe area, resolution and full screen.
// On the desktop the safe area is the whole window and there is no touch screen.
#include "engine/core/Window.h"

namespace engine {

struct RectFloat {
    float X { 0 }, Y { 0 }, Width { 0 }, Height { 0 };
    bool operator==(const RectFloat&) const = default;
};

class Screen {
public:
    static int Width();
    static int Height();
    static RectFloat SafeArea();
    static bool Fullscreen();
    static void SetResolution(int width, int height, bool fullscreen);
    static void ToggleFullscreen();
    static float Dpi() { return 96.0f; }
    static bool IsMobile() { return false; }
    static bool SupportsTouch() { return false; }

    // The window behind the façade; null when headless, where a fixed size stands in.
    static void Bind(Window* window);
    static void SetHeadlessSize(int width, int height);
    static Window* BoundWindow();
};

} // namespace engine
