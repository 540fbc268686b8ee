#pragma once
// The desktop window with its OpenGL 3.3 core context (SDL2 + libepoxy). With
// SDL_VIDEODRIVER=offscreen it runs with no display on Mesa's software renderer, which is how the
// tests and the self-test capture frames.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

struct SDL_Window;

namespace engine {

struct WindowOptions {
    std::string Title { "Vexo" };
    int Width { 540 };
    int Height { 960 };
    bool Fullscreen { false };
    bool Resizable { true };
    bool VSync { false };
};

struct RectInt {
    int X { 0 }, Y { 0 }, Width { 0 }, Height { 0 };
    bool operator==(const RectInt&) const = default;
};

class Window {
public:
    // Throws std::runtime_error with SDL's reason when no window or GL 3.3 context can be made.
    static std::unique_ptr<Window> Create(const WindowOptions& options);
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    // Drawable size in pixels.
    int Width() const;
    int Height() const;
    void SetResolution(int width, int height, bool fullscreen);
    bool Fullscreen() const { return fullscreen; }
    void SetFullscreen(bool value);
    void ToggleFullscreen() { SetFullscreen(!fullscreen); }
    // The usable area of the desktop the window is on (the whole display when SDL cannot tell).
    RectInt WorkArea() const;
    RectInt DisplayBounds() const;
    void SetPosition(int x, int y);
    void Center();

    void MakeCurrent();
    void Swap();
    // RGBA8 pixels of the default framebuffer, top row first.
    std::vector<std::uint8_t> ReadPixels() const;
    std::string Renderer() const; // GL_RENDERER, for logs

    SDL_Window* Native() const { return window; }

private:
    Window() = default;
    SDL_Window* window { nullptr };
    void* context { nullptr };
    bool fullscreen { false };
    int windowedWidth { 540 };
    int windowedHeight { 960 };
};

} // namespace engine
