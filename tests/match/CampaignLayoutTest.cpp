/*
 * Pins the stage arithmetic of three campaign numberings. Layout 1 has ten stages per world;
 * layout 2 has ten in the first world and thirty in each later one; layout 3, the current one, has
 * twenty per world and 200 in total. Other layout numbers are read as layout 1. The tables cover
 * which world a stage is in, where its boss stands, the run-up before the boss, and the conversion
 * of old stage numbers to the current layout.
 */
#include "match/CampaignLayout.h"

#include <gtest/gtest.h>

#include <ostream>

// Shared by all the suites below; what stage and expected mean depends on the function under test.
struct StageCase {
    int stage;
    int layout;
    int expected;
};

void PrintTo(const StageCase& c, std::ostream* os) { *os << "stage " << c.stage << " layout " << c.layout; }

class WorldTest : public testing::TestWithParam<StageCase> {};
TEST_P(WorldTest, Value) { EXPECT_EQ(CampaignLayout::World(GetParam().stage, GetParam().layout), GetParam().expected); }
// The boss stage still belongs to its own world, so in layout 3 stage 20 is world 0 and 21 is
// world 1. Zero and negative stages read as world 0.
INSTANTIATE_TEST_SUITE_P(Stages, WorldTest,
    testing::Values(StageCase { 20, 3, 0 }, StageCase { 21, 3, 1 }, StageCase { 0, 3, 0 }, StageCase { -5, 3, 0 },
        StageCase { 200, 3, 9 }, StageCase { 10, 1, 0 }, StageCase { 11, 1, 1 }, StageCase { 10, 2, 0 },
        StageCase { 11, 2, 1 }, StageCase { 40, 2, 1 }, StageCase { 41, 2, 2 }, StageCase { 21, 7, 2 }));

class BossStageTest : public testing::TestWithParam<StageCase> {};
TEST_P(BossStageTest, Value)
{
    // stage holds the world here.
    EXPECT_EQ(CampaignLayout::BossStage(GetParam().stage, GetParam().layout), GetParam().expected);
}
// Layout 2 gives 10 + 30 × world, so world 9 ends at 280, against 200 in layout 3 and 100 in
// layout 1.
INSTANTIATE_TEST_SUITE_P(Worlds, BossStageTest,
    testing::Values(StageCase { 9, 3, 200 }, StageCase { 0, 3, 20 }, StageCase { 0, 2, 10 }, StageCase { 1, 2, 40 },
        StageCase { 9, 2, 280 }, StageCase { 9, 1, 100 }, StageCase { 2, 0, 30 }));

TEST(CampaignLayoutTest, BossStages)
{
    EXPECT_TRUE(CampaignLayout::IsBoss(200, 3));
    EXPECT_TRUE(CampaignLayout::IsBoss(20, 3));
    EXPECT_FALSE(CampaignLayout::IsBoss(10, 3));
    EXPECT_TRUE(CampaignLayout::IsBoss(10, 1));
    EXPECT_TRUE(CampaignLayout::IsBoss(70, 2));
    EXPECT_FALSE(CampaignLayout::IsBoss(0, 3));
}

class PreludeStepTest : public testing::TestWithParam<StageCase> {};
TEST_P(PreludeStepTest, Value)
{
    EXPECT_EQ(CampaignLayout::PreludeStep(GetParam().stage, GetParam().layout), GetParam().expected);
}
// Steps count from 0 and -1 means outside the run-up. In layout 3 the first world has a single
// step, stage 19, while the next has seven, 33 to 39, before the boss at 40.
INSTANTIATE_TEST_SUITE_P(Stages, PreludeStepTest,
    testing::Values(StageCase { 19, 3, 0 }, StageCase { 18, 3, -1 }, StageCase { 33, 3, 0 }, StageCase { 39, 3, 6 },
        StageCase { 32, 3, -1 }, StageCase { 40, 3, -1 }, StageCase { 19, 1, 0 }, StageCase { 18, 1, -1 },
        StageCase { 39, 2, 6 }, StageCase { 33, 2, 0 }, StageCase { 9, 2, 0 }));

class ToCurrentStageTest : public testing::TestWithParam<StageCase> {};
TEST_P(ToCurrentStageTest, Value)
{
    EXPECT_EQ(CampaignLayout::ToCurrentStage(GetParam().stage, GetParam().layout), GetParam().expected);
}
// Bosses map to bosses and run-up stages to run-up stages: layout 1's 19 becomes 33, the first
// step before 40. Other stages keep their offset in the world, so 15 becomes 20 + 5 = 25. Layout
// 2's 32 stays at 32, the last stage before the run-up, although its offset of 22 would reach past
// the boss. Results are held between 0 and 200.
INSTANTIATE_TEST_SUITE_P(Stages, ToCurrentStageTest,
    testing::Values(StageCase { 9, 1, 19 }, StageCase { 10, 1, 20 }, StageCase { 19, 1, 33 }, StageCase { 20, 1, 40 },
        StageCase { 15, 1, 25 }, StageCase { 40, 2, 40 }, StageCase { 39, 2, 39 }, StageCase { 33, 2, 33 },
        StageCase { 32, 2, 32 }, StageCase { 11, 2, 21 }, StageCase { 12, 2, 22 }, StageCase { 250, 3, 200 },
        StageCase { -4, 2, 0 }, StageCase { 150, 1, 200 }, StageCase { 11, 1, 21 }, StageCase { 11, 0, 21 },
        StageCase { 5, 1, 5 }, StageCase { 300, 2, 200 }, StageCase { 0, 1, 0 }));

TEST(CampaignLayoutTest, LegacyHelperIsLayoutOne)
{
    // The range runs past both ends of layout 1's 100 stages, so the clamping is compared too.
    for (int stage = -2; stage <= 110; ++stage)
        EXPECT_EQ(CampaignLayout::FromLegacyStage(stage), CampaignLayout::ToCurrentStage(stage, 1)) << stage;
}
