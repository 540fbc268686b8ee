#include "controller/VexoGame.h"

#include "controller/DesktopWindowSizing.h"
#include "engine/core/Application.h"
#include "engine/core/Preferences.h"
#include "engine/core/Screen.h"
#include "engine/core/Time.h"
#include "match/ArenaCatalog.h"
#include "match/BallCatalog.h"
#include "match/PaddleCatalog.h"

#include <SDL.h>

void VexoGame::Awake()
{
    engine::Time::SetTargetFrameRate(60);
    settings = VexoSettings::Read(
        engine::Preferences::Default(), BallCatalog::Count, ArenaCatalog::Count, PaddleCatalog::Count);
    if (auto* app = engine::Application::Current()) {
        sdlSubscription = app->SdlEvent.Subscribe([this](const SDL_Event& e) {
            if (e.type == SDL_KEYDOWN && e.key.repeat == 0 && e.key.keysym.scancode == SDL_SCANCODE_F11)
                toggleWindowRequested = true;
        });
    }
}

void VexoGame::Start()
{
    if (!smoke)
        StartRoutine(DesktopWindowSizing::FitAtStartup());
}

void VexoGame::Update()
{
    unscaledElapsed += engine::Time::UnscaledDeltaTime();
    if (toggleWindowRequested && !engine::Screen::IsMobile())
        ToggleWindowMode();
    toggleWindowRequested = false;
}

void VexoGame::ToggleWindowMode()
{
    engine::Window* window = engine::Screen::BoundWindow();
    if (!window)
        return;
    if (window->Fullscreen()) {
        window->SetFullscreen(false);
        auto size = DesktopWindowSizing::PreferredSize(DesktopWindowSizing::AvailableWorkArea());
        window->SetResolution(size.Width, size.Height, false);
        window->Center();
    } else {
        window->SetFullscreen(true);
    }
}

void VexoGame::OnDestroy()
{
    if (auto* app = engine::Application::Current())
        app->SdlEvent.Unsubscribe(sdlSubscription);
}
