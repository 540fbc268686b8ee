// The fixture for tests of the game's interface on its own, without the game around it: a scene
// holding the GameHud built for the reference 1080 x 1920 screen, with the clock and the input
// reset first.
#pragma once

#include "engine/core/Scene.h"
#include "engine/core/Screen.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "interface/GameHud.h"
#include "tests/support/SceneQueries.h"

#include <gtest/gtest.h>

namespace vexotest {

class HudFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        engine::Input::Reset();
        engine::Time::Reset();
        engine::Screen::SetHeadlessSize(1080, 1920);
        hud = &scene.CreateObject("Game").AddComponent<GameHud>();
        hud->Construct();
    }
    void TearDown() override { scene.Clear(); }

    engine::Scene scene;
    GameHud* hud { nullptr };
};

} // namespace vexotest
