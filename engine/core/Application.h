#pragma once
// The frame loop. One frame:
//   1. BeginFrame (input clears its per-frame state), SDL events pumped into SdlEvent
//   2. Pollers::RunAll (network replies, messages from worker threads)
//   3. Update of every live component
//   4. routines waiting for the next frame, for time or for a condition
//   5. LateUpdate
//   6. Render: the default framebuffer is cleared and the renderer draws (skipped headless)
//   7. routines waiting for the end of the frame (a frame can be read back here)
//   8. buffers swapped, destroyed objects removed, the frame paced to Time::TargetFrameRate
// A window shows its background colour as soon as it is made, before any component exists.
// Quit(code) ends Run after the current frame with that exit code; closing the window quits with 0.
#include "engine/core/Event.h"
#include "engine/core/Scene.h"
#include "engine/core/Window.h"

#include <memory>
#include <optional>

union SDL_Event;

namespace engine {

struct ApplicationOptions {
    bool Headless { false }; // no window, no GL: logic-only runs and tests
    WindowOptions Window;
};

inline ApplicationOptions HeadlessOptions()
{
    ApplicationOptions options;
    options.Headless = true;
    return options;
}

class Application {
public:
    explicit Application(const ApplicationOptions& options = {});
    ~Application();
    Application(const Application&) = delete;
    Application& operator=(const Application&) = delete;

    static Application* Current() { return current; }
    static void Quit(int exitCode = 0);
    // Leaves `seconds` of work done inside this frame (a screenshot read back from the GPU) out
    // of the next frame's step, so that stopping to photograph the game does not move it on.
    static void ExcludeFromFrameTime(double seconds);

    engine::Scene& Scene() { return *scene; }
    engine::Window* Window() { return window.get(); }
    bool Headless() const { return !window; }

    // Runs frames until Quit; returns the exit code.
    int Run();
    // Runs one frame; `deltaSeconds` overrides the measured frame time (tests).
    void RunFrame(std::optional<double> deltaSeconds = std::nullopt);
    bool QuitRequested() const { return quitRequested; }
    int ExitCode() const { return exitCode; }

    Event<> BeginFrame;
    Event<const SDL_Event&> SdlEvent;
    Event<> Render;
    float ClearColor[4] { 0.02f, 0.02f, 0.05f, 1.0f };

private:
    void ClearScreen();
    void PresentBackground();
    void PumpEvents();
    void Pace();
    static inline Application* current { nullptr };
    std::unique_ptr<engine::Window> window;
    std::unique_ptr<engine::Scene> scene;
    bool quitRequested { false };
    int exitCode { 0 };
    double lastFrameStart { -1.0 };
    double frameDeadline { 0.0 };
};

} // namespace engine
