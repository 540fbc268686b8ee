/*
 * Owns the window and the scene and drives them frame by frame until a quit is requested. Run
 * alternates RunFrame, which measures the time step and calls the stages in a fixed order, with
 * Pace, which sleeps until the next deadline. The static Quit and ExcludeFromFrameTime reach the
 * running instance through `current`, and do nothing when there is none. Without a window, events,
 * clearing and swapping are skipped while the scene still advances.
 */
#include "engine/core/Application.h"

#include "engine/core/Log.h"
#include "engine/core/Pollers.h"
#include "engine/core/Screen.h"
#include "engine/core/Time.h"

#include <SDL.h>
#include <epoxy/gl.h>

#include <chrono>
#include <stdexcept>
#include <thread>

namespace engine {

namespace {
double Now()
{
    using namespace std::chrono;
    return duration<double>(steady_clock::now().time_since_epoch()).count();
}
} // namespace

Application::Application(const ApplicationOptions& options)
{
    if (current)
        throw std::logic_error("Only one Application may exist at a time");
    if (!options.Headless) {
        window = Window::Create(options.Window);
        Log::Info("OpenGL renderer: " + window->Renderer());
        PresentBackground();
    }
    Screen::Bind(window.get());
    scene = std::make_unique<engine::Scene>();
    // Set last, so a constructor that throws does not leave `current` pointing at a dead object.
    current = this;
}

Application::~Application()
{
    // The scene goes first: components may release GL objects while the context still exists.
    scene.reset();
    Screen::Bind(nullptr);
    window.reset();
    current = nullptr;
}

void Application::Quit(int code)
{
    if (!current)
        return;
    current->quitRequested = true;
    current->exitCode = code;
}

// Moving the frame's start forward shortens the next step: with a start at 10.0 and 0.5 excluded,
// a next frame at 10.6 sees 0.1 seconds.
void Application::ExcludeFromFrameTime(double seconds)
{
    if (current && current->lastFrameStart >= 0.0 && seconds > 0.0)
        current->lastFrameStart += seconds;
}

void Application::ClearScreen()
{
    window->MakeCurrent();
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, window->Width(), window->Height());
    glClearColor(ClearColor[0], ClearColor[1], ClearColor[2], ClearColor[3]);
    // glClear respects the depth mask, so depth would stay uncleared if drawing had left writes
    // off.
    glDepthMask(GL_TRUE);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
}

void Application::PresentBackground()
{
    // The player sees the window filled at once; the scene is built behind this frame.
    ClearScreen();
    window->Swap();
}

void Application::PumpEvents()
{
    if (!window)
        return;
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        if (e.type == SDL_QUIT)
            Quit(0);
        SdlEvent.Raise(e);
    }
}

void Application::RunFrame(std::optional<double> deltaSeconds)
{
    double start = Now();
    // The first frame has no earlier start to measure from, so it takes the target period, or zero
    // when no target is set.
    double delta;
    if (deltaSeconds)
        delta = *deltaSeconds;
    else if (lastFrameStart < 0.0)
        delta = Time::TargetFrameRate() > 0 ? 1.0 / Time::TargetFrameRate() : 0.0;
    else
        delta = start - lastFrameStart;
    lastFrameStart = start;
    Time::Advance(delta);

    BeginFrame.Raise();
    PumpEvents();
    Pollers::RunAll();
    scene->Update();
    scene->RunRoutines();
    scene->LateUpdate();
    if (window)
        ClearScreen();
    Render.Raise();
    scene->RunEndOfFrameRoutines();
    if (window)
        window->Swap();
    scene->FlushDestroyed();
}

void Application::Pace()
{
    int fps = Time::TargetFrameRate();
    if (fps <= 0)
        return;
    double period = 1.0 / fps;
    double now = Now();
    // Deadlines advance by whole periods, so one late wake-up shortens the next wait. At 50 fps
    // the period is 20 ms, and a lag above 80 ms restarts the schedule from now.
    if (frameDeadline <= 0.0 || now - frameDeadline > period * 4)
        frameDeadline = now; // first frame, or far behind: do not race to catch up
    frameDeadline += period;
    double wait = frameDeadline - Now();
    if (wait > 0)
        std::this_thread::sleep_for(std::chrono::duration<double>(wait));
}

int Application::Run()
{
    while (!quitRequested) {
        RunFrame();
        if (!quitRequested)
            Pace();
    }
    return exitCode;
}

} // namespace engine
