/*
 * Reads the work area of the bound window, derives a 9:16 size from it and applies that unless the
 * window is fullscreen.
 */
#include "controller/DesktopWindowSizing.h"

#include "engine/core/Screen.h"

#include <algorithm>
#include <cmath>

DesktopWindowSizing::Size DesktopWindowSizing::PreferredSize(engine::RectInt workArea)
{
    // The width limit is converted to a height so that all three limits compare alike. A 1366 x
    // 768 area gives min(960, 688, 2286) = 688, hence a 387 x 688 window.
    double height = std::min({ 960.0, std::max(1.0, double(workArea.Height) - 80.0),
        std::max(1.0, double(workArea.Width) - 80.0) * 16.0 / 9.0 });
    // Round half to even, from the unrounded height for both sides.
    int h = std::max(1, int(std::nearbyint(height)));
    int w = std::max(1, int(std::nearbyint(height * 9.0 / 16.0)));
    return { w, h };
}

engine::RectInt DesktopWindowSizing::AvailableWorkArea()
{
    engine::Window* window = engine::Screen::BoundWindow();
    if (!window)
        return { 0, 0, engine::Screen::Width(), engine::Screen::Height() };
    engine::RectInt area = window->WorkArea();
    return { 0, 0, area.Width, area.Height };
}

engine::Routine DesktopWindowSizing::FitAtStartup()
{
    engine::Window* window = engine::Screen::BoundWindow();
    if (window && !window->Fullscreen()) {
        Size size = PreferredSize(AvailableWorkArea());
        window->SetResolution(size.Width, size.Height, false);
        // Centred after the resize, because the centred position depends on the new size.
        window->Center();
    }
    co_return;
}
