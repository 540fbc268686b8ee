#pragma once
// The portrait window on a desktop: the size that fits the display's usable area, and fitting the
// window to it once at start-up.
#include "engine/core/Routine.h"
#include "engine/core/Window.h"

class DesktopWindowSizing {
public:
    struct Size {
        int Width { 0 };
        int Height { 0 };
        bool operator==(const Size&) const = default;
    };

    // At most 960 high, 80 pixels clear of the work area's edges, 9:16.
    static Size PreferredSize(engine::RectInt workArea);
    // The usable area of the display the window is on, at the origin; the whole screen when
    // there is no window.
    static engine::RectInt AvailableWorkArea();
    // Sizes and centres the window in the work area. Ends at once.
    static engine::Routine FitAtStartup();
};
