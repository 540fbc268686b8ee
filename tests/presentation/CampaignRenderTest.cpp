// The campaign board drawn for real (offscreen GL on Mesa's software renderer): a brick stage and
// a themed boss stage, each found on screen where the run says by hiding it and comparing the
// two frames. The frames are written as "artifacts/campaign-bricks.png" and
// "artifacts/campaign-boss.png".
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Screen.h"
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

class CampaignRenderTest : public vexotest::CourtRenderFixture { };

TEST_F(CampaignRenderTest, BrickStageShowsItsBricksWhereTheBoardSays)
{
    match.StartCampaign(1, CurrentRules(), PreparationBonus::None, "render-bricks");
    Frame();
    const CampaignRun& run = *match.Campaign();
    ASSERT_FALSE(run.Bricks().empty());
    const auto frame = Capture();
    vexotest::WriteArtifactPng(frame, Width, Height, "campaign-bricks.png");

    CampaignPresentation& board = arena->CampaignVisual();
    // The lowest brick: nothing else of the board is drawn over it.
    size_t lowest = 0;
    for (size_t i = 1; i < run.Bricks().size(); ++i)
        if (run.Bricks()[i].bounds.y < run.Bricks()[lowest].bounds.y)
            lowest = i;
    const CampaignBrick& brick = run.Bricks()[lowest];
    const glm::vec2 c = brick.bounds.Center();
    const glm::ivec2 onBrick = OnScreen({ c.x, c.y + 0.18f * brick.bounds.height, 0.25f });
    const glm::ivec2 court = OnScreen({ 0.0f, -2.5f, 0.25f }); // the open court below the board

    const auto noBrick = Without(*board.Tiles()[lowest].root);
    EXPECT_GT(Difference(frame, noBrick, onBrick, 3), 49L * 3 * 20) << "brick at " << onBrick.x << ", " << onBrick.y;
    EXPECT_LT(Difference(frame, noBrick, court, 3), 49L * 3 * 2);

    const auto noBoard = Without(*board.Root());
    EXPECT_GT(Difference(frame, noBoard, onBrick, 3), 49L * 3 * 20);
    EXPECT_LT(Difference(frame, noBoard, court, 3), 49L * 3 * 2);
}

TEST_F(CampaignRenderTest, BossStageShowsTheThemedBossAboveTheCourt)
{
    match.StartCampaign(20, CurrentRules(), PreparationBonus::None, "render-boss");
    Frame();
    const CampaignRun& run = *match.Campaign();
    ASSERT_NE(run.ThemedBoss(), nullptr);
    const auto frame = Capture();
    vexotest::WriteArtifactPng(frame, Width, Height, "campaign-boss.png");

    engine::GameObject& boss = arena->CampaignVisual().ThemedBossVisual()->Object();
    ASSERT_TRUE(boss.ActiveInHierarchy());
    // The sprite stands on its pivot near its feet: its body is above the machine's place.
    const glm::ivec2 body = OnScreen({ match.OpponentX(), 5.35f + 0.55f, -0.05f });
    const glm::ivec2 court = OnScreen({ 0.0f, 0.0f, 0.0f });
    const auto noBoss = Without(boss);
    EXPECT_GT(Difference(frame, noBoss, body, 4), 81L * 3 * 10) << "boss at " << body.x << ", " << body.y;
    EXPECT_LT(Difference(frame, noBoss, court, 4), 81L * 3 * 2);
}

} // namespace
