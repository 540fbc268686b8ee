/*
 * Forwards size and full-screen requests to the bound window, or falls back to a stored size when
 * none is bound. The window is not owned, so it must be unbound with null before it is destroyed.
 */
#include "engine/core/Screen.h"

namespace engine {

namespace {
Window* bound = nullptr;
int headlessWidth = 540;
int headlessHeight = 960;
} // namespace

void Screen::Bind(Window* window) { bound = window; }
Window* Screen::BoundWindow() { return bound; }

void Screen::SetHeadlessSize(int width, int height)
{
    // A zero or negative dimension rejects the pair, keeping the previous size.
    if (width > 0 && height > 0) {
        headlessWidth = width;
        headlessHeight = height;
    }
}

int Screen::Width() { return bound ? bound->Width() : headlessWidth; }
int Screen::Height() { return bound ? bound->Height() : headlessHeight; }

RectFloat Screen::SafeArea() { return { 0.0f, 0.0f, float(Width()), float(Height()) }; }

bool Screen::Fullscreen() { return bound && bound->Fullscreen(); }

void Screen::SetResolution(int width, int height, bool fullscreen)
{
    if (bound)
        bound->SetResolution(width, height, fullscreen);
    else
        SetHeadlessSize(width, height);
}

void Screen::ToggleFullscreen()
{
    if (bound)
        bound->ToggleFullscreen();
}

} // namespace engine
