#include "match/campaign/CampaignRun.h"

#include <gtest/gtest.h>

namespace {

CampaignRules CurrentRules()
{
    CampaignRules rules;
    rules.layoutVersion = 3;
    rules.maxStages = 200;
    rules.bossEvery = 20;
    return rules;
}

TEST(CampaignRunBoard, FirstStageHasTwelveBricksWithBothTiers)
{
    CampaignRun run(1, CurrentRules(), PreparationBonus::None, "run-a");
    ASSERT_EQ(run.Bricks().size(), 12u);
    EXPECT_EQ(run.Bricks()[0].health, 2);
    EXPECT_EQ(run.Bricks()[1].health, 3);
    for (const auto& b : run.Bricks())
        EXPECT_TRUE(b.Tier() == BrickTier::Comum || b.Tier() == BrickTier::Reforcado);
    EXPECT_EQ(run.Remaining(), 12);
}

} // namespace
