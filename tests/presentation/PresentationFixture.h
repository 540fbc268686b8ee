#pragma once
// A constructed arena presentation in a scene of its own, on a 1080 x 1920 headless screen, with
// the frame clock driven by the test.
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Screen.h"
#include "engine/core/Time.h"
#include "match/MatchSimulation.h"
#include "presentation/ArenaPresentation.h"

#include <gtest/gtest.h>

#include <string>

class PresentationFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        engine::Screen::SetHeadlessSize(1080, 1920);
        engine::Time::Reset();
        arena = &scene.CreateObject("Arena presentation").AddComponent<ArenaPresentation>();
        arena->Construct();
    }
    void TearDown() override
    {
        scene.Clear();
        engine::Screen::SetHeadlessSize(540, 960);
        engine::Time::Reset();
    }

    // One frame of `dt` seconds drawn from `match`.
    void Frame(float dt = 1.0f / 60.0f, bool running = true, bool reduced = false, bool paused = false)
    {
        engine::Time::Advance(dt);
        scene.Update();
        arena->Draw(match, running, reduced, 0.0f, paused);
        scene.LateUpdate(); // trails record their points here
    }

    int CountNamed(const std::string& name) const
    {
        int n = 0;
        for (const auto& object : scene.Objects())
            n += object->Name() == name ? 1 : 0;
        return n;
    }

    engine::Scene scene;
    ArenaPresentation* arena { nullptr };
    MatchSimulation match { 7 };
};
