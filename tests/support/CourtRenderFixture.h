#pragma once
// The campaign court drawn for real on the suite's offscreen window: an arena presentation and a
// match, a frame stepper, captures, and the "hide it and compare" check that finds a part on
// screen where the run places it.
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "engine/render/Graphics.h"
#include "engine/render/Renderer.h"
#include "match/MatchSimulation.h"
#include "match/campaign/CampaignRun.h"
#include "presentation/ArenaPresentation.h"

#include "tests/support/OffscreenWindow.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <vector>

namespace vexotest {

class CourtRenderFixture : public ::testing::Test {
protected:
    static constexpr int Width = 540;
    static constexpr int Height = 960;

    static CampaignRules CurrentRules()
    {
        CampaignRules rules;
        rules.layoutVersion = 3;
        rules.maxStages = 200;
        rules.bossEvery = 20;
        return rules;
    }

    static void SetUpTestSuite() { window = OpenBoundWindow(Width, Height); }
    static void TearDownTestSuite() { CloseBoundWindow(window); }
    void SetUp() override
    {
        window->MakeCurrent();
        engine::Time::Reset();
        arena = &scene.CreateObject("Arena presentation").AddComponent<ArenaPresentation>();
        arena->Construct();
    }
    void TearDown() override
    {
        scene.Clear();
        engine::Time::Reset();
    }

    void Frame()
    {
        engine::Time::Advance(1.0 / 60.0);
        scene.Update();
        arena->Draw(match, true, false, 0.0f, false);
        scene.LateUpdate();
    }
    void ServeUntilPlaying()
    {
        for (int i = 0; i < 100 && match.Phase() == MatchPhase::Serving; ++i)
            match.Tick(0.1f);
        ASSERT_EQ(match.Phase(), MatchPhase::Playing);
    }
    // The tests drive the run through its public methods; the match only hands out a const run.
    CampaignRun& Run() { return const_cast<CampaignRun&>(*match.Campaign()); }
    std::vector<std::uint8_t> Capture()
    {
        engine::Graphics::RenderScene(scene);
        return engine::Graphics::ReadPixels(nullptr, 0, 0, Width, Height);
    }
    glm::ivec2 OnScreen(glm::vec3 world) const
    {
        const glm::vec3 p = arena->GameCamera()->WorldToScreenPoint(world);
        return { int(p.x), int(p.y) };
    }
    // Summed colour difference of two frames over a square around a screen point.
    static long Difference(
        const std::vector<std::uint8_t>& a, const std::vector<std::uint8_t>& b, glm::ivec2 at, int radius)
    {
        long sum = 0;
        for (int y = at.y - radius; y <= at.y + radius; ++y)
            for (int x = at.x - radius; x <= at.x + radius; ++x) {
                if (x < 0 || y < 0 || x >= Width || y >= Height)
                    continue;
                const size_t i = (size_t(y) * size_t(Width) + size_t(x)) * 4;
                for (int c = 0; c < 3; ++c)
                    sum += std::abs(int(a[i + size_t(c)]) - int(b[i + size_t(c)]));
            }
        return sum;
    }
    std::vector<std::uint8_t> Without(engine::GameObject& object)
    {
        object.SetActive(false);
        auto shot = Capture();
        object.SetActive(true);
        return shot;
    }
    // The part changes the frame around its own centre and leaves the far point alone.
    void ExpectDrawnAt(engine::Renderer& face, const std::vector<std::uint8_t>& frame, glm::ivec2 far)
    {
        ASSERT_TRUE(face.Object().ActiveInHierarchy()) << face.Object().Name();
        const glm::ivec2 at = OnScreen(face.Object().Transform().Position());
        const auto without = Without(face.Object());
        EXPECT_GT(Difference(frame, without, at, 3), 49L * 3 * 10)
            << face.Object().Name() << " at " << at.x << ", " << at.y;
        EXPECT_LT(Difference(frame, without, far, 3), 49L * 3 * 2) << face.Object().Name();
    }

    static inline std::unique_ptr<engine::Window> window;
    engine::Scene scene;
    ArenaPresentation* arena { nullptr };
    MatchSimulation match { 11 };
};

} // namespace vexotest
