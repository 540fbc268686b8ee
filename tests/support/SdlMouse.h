// Mouse events pushed into SDL's own queue, so a test walks the whole input path: SDL, the
// application's event pump, the input layer and the event system.
#pragma once

#include <SDL.h>

namespace vexotest {

// `type` is SDL_MOUSEMOTION, SDL_MOUSEBUTTONDOWN or SDL_MOUSEBUTTONUP (left button); (x, y) are
// window pixels with y downward.
inline void PushMouse(Uint32 type, SDL_Window* window, int x, int y)
{
    SDL_Event e {};
    e.type = type;
    if (type == SDL_MOUSEMOTION) {
        e.motion.windowID = SDL_GetWindowID(window);
        e.motion.x = x;
        e.motion.y = y;
    } else {
        e.button.windowID = SDL_GetWindowID(window);
        e.button.button = SDL_BUTTON_LEFT;
        e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
        e.button.x = x;
        e.button.y = y;
    }
    SDL_PushEvent(&e);
}

} // namespace vexotest
