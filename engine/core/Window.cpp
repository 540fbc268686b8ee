/*
 * Wraps one SDL window and its OpenGL context, from creation to teardown. Create sets the GL
 * attributes, makes the window and then the context, and undoes the earlier steps if one fails.
 * The object remembers its windowed size apart from the full-screen state, so leaving full screen
 * can restore it. Drawing goes to the back buffer, which ReadPixels reads and Swap presents.
 */
#include "engine/core/Window.h"

#include "engine/core/Log.h"

#include <SDL.h>
#include <epoxy/gl.h>

#include <stdexcept>
#include <string>

namespace engine {

namespace {
std::runtime_error SdlFailure(const char* what)
{
    return std::runtime_error(std::string(what) + ": " + SDL_GetError());
}
} // namespace

std::unique_ptr<Window> Window::Create(const WindowOptions& options)
{
    // SDL counts these initialisations, so each successful one needs exactly one matching
    // SDL_QuitSubSystem, here on failure or in the destructor.
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0)
        throw SdlFailure("SDL video could not start");
    // SDL reads these attributes when the window and context are created, so they must be set
    // before both.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);

    Uint32 flags = SDL_WINDOW_OPENGL;
    if (options.Resizable)
        flags |= SDL_WINDOW_RESIZABLE;
    // This mode keeps the desktop's resolution, so the drawable size can differ from the requested
    // width and height.
    if (options.Fullscreen)
        flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;

    std::unique_ptr<Window> w(new Window());
    w->window = SDL_CreateWindow(options.Title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
        options.Width, options.Height, flags);
    if (!w->window) {
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        throw SdlFailure("The window could not be created");
    }
    w->context = SDL_GL_CreateContext(w->window);
    if (!w->context) {
        SDL_DestroyWindow(w->window);
        // Nulled so the destructor, which runs when the exception leaves, does not destroy the
        // window and quit the subsystem a second time.
        w->window = nullptr;
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        throw SdlFailure("No OpenGL 3.3 core context");
    }
    SDL_GL_MakeCurrent(w->window, w->context);
    SDL_GL_SetSwapInterval(options.VSync ? 1 : 0);
    w->fullscreen = options.Fullscreen;
    w->windowedWidth = options.Width;
    w->windowedHeight = options.Height;
    return w;
}

Window::~Window()
{
    // The context goes before the window it was made for.
    if (context)
        SDL_GL_DeleteContext(context);
    if (window) {
        SDL_DestroyWindow(window);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }
}

int Window::Width() const
{
    int w = 0, h = 0;
    // Pixels, which can outnumber the window's own units on a high-DPI display.
    SDL_GL_GetDrawableSize(window, &w, &h);
    return w;
}

int Window::Height() const
{
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(window, &w, &h);
    return h;
}

void Window::SetResolution(int width, int height, bool full)
{
    if (width <= 0 || height <= 0)
        return;
    // Stored before the mode switch, because SetFullscreen(false) applies these values. If the
    // window stays full screen, the size takes effect only on leaving it.
    windowedWidth = width;
    windowedHeight = height;
    if (full != fullscreen)
        SetFullscreen(full);
    // Reads the field again rather than the argument, since the switch may have failed.
    if (!fullscreen)
        SDL_SetWindowSize(window, width, height);
}

void Window::SetFullscreen(bool value)
{
    if (value == fullscreen)
        return;
    if (SDL_SetWindowFullscreen(window, value ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0) {
        Log::Warning(std::string("Full screen could not be switched: ") + SDL_GetError());
        return;
    }
    // Updated only after SDL succeeds, so the flag keeps matching the real state.
    fullscreen = value;
    if (!value)
        SDL_SetWindowSize(window, windowedWidth, windowedHeight);
}

RectInt Window::DisplayBounds() const
{
    SDL_Rect r {};
    int index = SDL_GetWindowDisplayIndex(window);
    // SDL returns a negative index on error; the window's own size at the origin then stands in.
    if (index < 0 || SDL_GetDisplayBounds(index, &r) != 0)
        return { 0, 0, Width(), Height() };
    return { r.x, r.y, r.w, r.h };
}

RectInt Window::WorkArea() const
{
    SDL_Rect r {};
    int index = SDL_GetWindowDisplayIndex(window);
    if (index < 0 || SDL_GetDisplayUsableBounds(index, &r) != 0 || r.w <= 0 || r.h <= 0)
        return DisplayBounds();
    return { r.x, r.y, r.w, r.h };
}

void Window::SetPosition(int x, int y) { SDL_SetWindowPosition(window, x, y); }

void Window::Center()
{
    RectInt area = WorkArea();
    int w = 0, h = 0;
    // Window units, not drawable pixels, because positions use them too. A 540 wide window in a
    // 1920 wide area starting at 0 lands at x = 690.
    SDL_GetWindowSize(window, &w, &h);
    SetPosition(area.X + (area.Width - w) / 2, area.Y + (area.Height - h) / 2);
}

void Window::MakeCurrent() { SDL_GL_MakeCurrent(window, context); }

void Window::Swap()
{
    // The frame is handed to the driver here rather than left to the swap: a swap on a surface
    // with nothing to show (the offscreen driver's) submits nothing, and the software rasterizer
    // then keeps binning frame after frame into one scene, holding every vertex buffer and texture
    // version those frames used until the scene fills up (tens of megabytes).
    glFlush();
    SDL_GL_SwapWindow(window);
}

std::vector<std::uint8_t> Window::ReadPixels() const
{
    int w = Width(), h = Height();
    std::vector<std::uint8_t> pixels(size_t(w) * size_t(h) * 4);
    if (pixels.empty())
        return pixels;
    // Call before Swap: the back buffer's content is undefined after it. The read framebuffer,
    // read buffer and pack alignment stay as set here.
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    glReadBuffer(GL_BACK);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, w, h, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    // GL rows start at the bottom.
    size_t stride = size_t(w) * 4;
    std::vector<std::uint8_t> row(stride);
    // Swaps rows from the outside in. With 5 rows, 0 trades with 4 and 1 with 3, and the middle
    // one stays.
    for (int y = 0; y < h / 2; ++y) {
        std::uint8_t* a = pixels.data() + size_t(y) * stride;
        std::uint8_t* b = pixels.data() + size_t(h - 1 - y) * stride;
        std::copy(a, a + stride, row.data());
        std::copy(b, b + stride, a);
        std::copy(row.data(), row.data() + stride, b);
    }
    return pixels;
}

std::string Window::Renderer() const
{
    // Null when no context is current.
    const GLubyte* r = glGetString(GL_RENDERER);
    return r ? reinterpret_cast<const char*>(r) : "unknown";
}

} // namespace engine
