// The fixture for tests of the whole game: a scratch data folder of its own (so settings and
// progress start empty and nothing leaks between tests), a reset clock and input, and the
// "VexoGame" object booted on a headless application or in a real offscreen window.
#pragma once

#include "controller/VexoGame.h"
#include "engine/core/Application.h"
#include "engine/core/Preferences.h"
#include "engine/core/Screen.h"
#include "engine/core/Time.h"
#include "engine/core/Window.h"
#include "engine/input/Input.h"
#include "engine/render/Graphics.h"
#include "engine/ui/CanvasRenderer.h"
#include "match/MatchSimulation.h"
#include "tests/support/SceneQueries.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <unistd.h>
#include <vector>

namespace vexotest {

class GameFixture : public ::testing::Test {
protected:
    // `tag` names the scratch data folder; the process id keeps parallel runs apart.
    explicit GameFixture(const std::string& tag)
        : data(std::filesystem::temp_directory_path() / (tag + "-" + std::to_string(::getpid())))
    {
    }

    void SetUp() override
    {
        std::filesystem::remove_all(data);
        std::filesystem::create_directories(data);
        setenv("VEXO_DATA_DIR", data.c_str(), 1);
        engine::Preferences::Default().Reload();
        engine::Time::Reset();
        engine::Input::Reset();
    }
    void TearDown() override
    {
        app.reset();
        game = nullptr;
        engine::Input::Reset();
        std::filesystem::remove_all(data);
        engine::Time::Reset();
    }

    // The game runs headless, on a screen of this size.
    void UseHeadless(int width, int height)
    {
        engine::Screen::SetHeadlessSize(width, height);
        options = engine::HeadlessOptions();
    }
    // The game runs in a fixed-size offscreen window, for tests that read the pixels back.
    void UseWindow(int width, int height)
    {
        options = {};
        options.Window.Width = width;
        options.Window.Height = height;
        options.Window.Resizable = false;
    }

    // A fresh application with the game object on it, before its first frame (any earlier
    // application is shut down first, as a restart would).
    VexoGame& CreateGame()
    {
        game = nullptr;
        app.reset();
        app = std::make_unique<engine::Application>(options);
        game = &app->Scene().CreateObject("VexoGame").AddComponent<VexoGame>();
        return *game;
    }
    // The game created and its first frame run.
    VexoGame& Boot()
    {
        CreateGame();
        Frames(1);
        return *game;
    }

    void Frames(int n)
    {
        for (int i = 0; i < n; ++i)
            app->RunFrame(1.0 / 60.0);
    }
    // Runs frames until `done` holds or `limit` frames have run; whether it holds.
    template <typename Done> bool FramesUntil(Done done, int limit)
    {
        for (int i = 0; i < limit && !done(); ++i)
            Frames(1);
        return done();
    }
    // The window's picture as the game draws it now: the court and, when asked, the interface
    // over it. RGBA, bottom row first, as GL reads it back.
    std::vector<std::uint8_t> ReadScreen(bool withInterface)
    {
        app->Window()->MakeCurrent();
        engine::Graphics::RenderScene(app->Scene());
        if (withInterface)
            engine::CanvasRenderer::DrawOverlays(app->Scene());
        return engine::Graphics::ReadPixels(nullptr, 0, 0, engine::Screen::Width(), engine::Screen::Height());
    }
    // Plays the running match to its end, sending the ball past the machine's paddle at top
    // speed until the player has won.
    void PlayToTheEnd()
    {
        for (int guard = 0; game->Playing() && guard < 20000; ++guard) {
            MatchSimulation& m = *game->Match();
            if (m.Phase() == MatchPhase::Playing && m.Velocity().y < MatchSimulation::MaxSpeed - 0.01f) {
                const float far = m.OpponentX() > 0.0f ? -4.2f : 4.2f;
                m.SetTestBall({ far, 5.0f }, { 0.0f, MatchSimulation::MaxSpeed });
            }
            Frames(1);
        }
    }

    std::filesystem::path data;
    engine::ApplicationOptions options { engine::HeadlessOptions() };
    std::unique_ptr<engine::Application> app;
    VexoGame* game { nullptr };
};

} // namespace vexotest
