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
#include "tests/support/CourtRenderFixture.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace {

class SpecialStageRenderTest : public vexotest::CourtRenderFixture { };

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
