// The Nexus, reactor-escape and pixel-circuit machines drawn for real (offscreen GL on Mesa's software
// renderer), each part found on screen where the run says by hiding it and comparing the two
// frames. The frames are written as "artifacts/nexus-system.png", "artifacts/reactor-escape.png" and
// "artifacts/pixel-circuit.png".
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "engine/render/Graphics.h"
#include "engine/render/Renderer.h"
#include "match/MatchSimulation.h"
#include "presentation/ArenaPresentation.h"
#include "presentation/CampaignPresentation.h"

#include "tests/support/Artifacts.h"
#include "tests/support/OffscreenWindow.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace {

constexpr int Width = 540;
constexpr int Height = 960;

CampaignRules CurrentRules()
{
    CampaignRules rules;
    rules.layoutVersion = 3;
    rules.maxStages = 200;
    rules.bossEvery = 20;
    return rules;
}

class SpecialStageRenderTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { window = vexotest::OpenBoundWindow(Width, Height); }
    static void TearDownTestSuite() { vexotest::CloseBoundWindow(window); }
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

TEST_F(SpecialStageRenderTest, NexusSystemShowsItsGeneratorsAndCoreArmour)
{
    match.StartCampaign(19, CurrentRules(), PreparationBonus::None, "render-nexus");
    ASSERT_TRUE(Run().IsNexusStage());
    Frame();
    const auto frame = Capture();
    vexotest::WriteArtifactPng(frame, Width, Height, "nexus-system.png");

    const NexusSystemVisual& nexus = arena->CampaignVisual().NexusSystem();
    const glm::ivec2 court = OnScreen({ 0.0f, -4.0f, 0.25f });
    ExpectDrawnAt(*nexus.Generator(0), frame, court);
    ExpectDrawnAt(*nexus.Generator(1), frame, court);
    ExpectDrawnAt(*nexus.Plate(0), frame, court);
    ExpectDrawnAt(*nexus.Plate(1), frame, court);
}

TEST_F(SpecialStageRenderTest, ReactorEscapeShowsItsExitAndShutter)
{
    match.StartCampaign(53, CurrentRules(), PreparationBonus::None, "render-reactor");
    ASSERT_TRUE(Run().IsReactorEscape());
    // The second sector, so the shutter rides its rail below the exit.
    ASSERT_TRUE(Run().TryRecordReactorExit({ 0.0f, 6.7f }, { 0.0f, 6.8f }, 0.17f));
    Frame();
    const auto frame = Capture();
    vexotest::WriteArtifactPng(frame, Width, Height, "reactor-escape.png");

    const ReactorEscapeVisual& reactor = arena->CampaignVisual().ReactorEscape();
    const glm::ivec2 court = OnScreen({ 0.0f, -3.0f, 0.25f }); // open court, far from every part
    ExpectDrawnAt(*reactor.Exit(), frame, court);
    ExpectDrawnAt(*reactor.Shutter(), frame, court);
}

TEST_F(SpecialStageRenderTest, PixelCircuitShowsItsGateAndPacket)
{
    match.StartCampaign(73, CurrentRules(), PreparationBonus::None, "render-pixel");
    ASSERT_TRUE(Run().IsPixelCircuit());
    ServeUntilPlaying();
    Frame();
    const auto frame = Capture();
    vexotest::WriteArtifactPng(frame, Width, Height, "pixel-circuit.png");

    const PixelCircuitVisual& pixel = arena->CampaignVisual().PixelCircuit();
    const glm::ivec2 court = OnScreen({ 0.0f, -4.0f, 0.25f });
    ExpectDrawnAt(*pixel.PacketFace(), frame, court);
    // The rails' centres can sit under the ball; check a point of each rail near its wall.
    const float y = Run().PixelGate().Height;
    for (engine::MeshRenderer* rail : { pixel.LeftRail(), pixel.RightRail() }) {
        const float x = rail == pixel.LeftRail() ? -3.9f : 3.9f;
        const glm::ivec2 at = OnScreen({ x, y, 0.19f });
        const auto without = Without(rail->Object());
        EXPECT_GT(Difference(frame, without, at, 3), 49L * 3 * 10) << rail->Object().Name();
        EXPECT_LT(Difference(frame, without, court, 3), 49L * 3 * 2) << rail->Object().Name();
    }
}

} // namespace
