/*
 * Checks the Nexus stage directly on a campaign run, without a match around it. The tests follow
 * the stage's fixed order: two arms are destroyed from below, the core's armour then opens over a
 * short time, and one hit on the exposed core completes the stage. Refused hits are checked as
 * closely as accepted ones, because they must leave health and armed power untouched. The last
 * tests cover the two patrolling paddles, their timing, their lanes and their restart after a lost
 * life.
 */
#include "CampaignTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace campaigntest;

namespace {

// Returns a reference into the run's own brick list, so a caller that keeps it sees later damage.
// Ids 0 and 1 are the left and right arm.
const CampaignBrick& Device(const CampaignRun& run, int id) { return run.Bricks()[static_cast<size_t>(id)]; }

void DestroyArms(CampaignRun& run)
{
    for (int arm = 0; arm < 2; ++arm)
        while (Device(run, arm).Alive())
            HitFromBelow(run, Device(run, arm));
}

// A step that meets the core's shell from straight below.
StepResult HitCoreFromBelow(CampaignRun& run)
{
    // Moves from y = 4.0 to 4.25. The closed shell, 0.68 from the centre at 5.05, is met at 4.2.
    // The open core is met only at 4.34, so the same step later passes without contact.
    return Step(run, { 0.0f, 5.05f - 0.68f - 0.17f - 0.2f }, { 0.0f, 5.05f - 0.68f - 0.17f + 0.05f });
}

TEST(NexusStage, HoldsTwoArmsACoreAndTwoPatrolPaddles)
{
    CampaignRun run(19, CurrentRules(), PreparationBonus::None, "nexus");
    ASSERT_TRUE(run.IsNexusStage());
    ASSERT_EQ(run.Bricks().size(), 3u);
    for (int arm = 0; arm < 2; ++arm) {
        EXPECT_TRUE(run.IsNexusDevice(Device(run, arm)));
        EXPECT_EQ(Device(run, arm).health, 3);
        EXPECT_NEAR(Device(run, arm).bounds.Center().x, arm == 0 ? -2.85f : 2.85f, 1e-5f);
        EXPECT_NEAR(Device(run, arm).bounds.Center().y, 4.25f, 1e-5f);
        EXPECT_NEAR(Device(run, arm).bounds.width, 1.37f, 1e-5f);
        EXPECT_NEAR(Device(run, arm).bounds.height, 0.75f, 1e-5f);
    }
    ASSERT_NE(run.NexusCore(), nullptr);
    // Position first, then size: the core is centred on (0, 5.05) and reaches 0.54 to each side.
    EXPECT_EQ(run.NexusCore()->bounds, (CampaignRect { -0.54f, 4.51f, 1.08f, 1.08f }));
    EXPECT_EQ(run.NexusCore()->health, 1);
    EXPECT_EQ(run.NexusGeneratorCount(), 2);
    EXPECT_EQ(run.NexusGeneratorsRemaining(), 2);
    EXPECT_EQ(run.NexusObjective(), "ACERTE OS BRAÇOS POR BAIXO  /  2");
    ASSERT_EQ(run.Obstacles().size(), 2u);
    EXPECT_EQ(run.Obstacles()[0].hazard, CampaignHazard::NexusPaddle);
    // A negative age is time still to wait before the paddle's cycle begins. The different start
    // values keep the two paddles out of step.
    EXPECT_FLOAT_EQ(run.Obstacles()[0].age, -0.2f);
    EXPECT_FLOAT_EQ(run.Obstacles()[1].age, -1.03f);
    EXPECT_NEAR(run.Obstacles()[0].bounds.Center().y, -0.55f, 0.24f);
    EXPECT_NEAR(run.Obstacles()[1].bounds.Center().y, 1.78f, 0.24f);

    // Another stage has to answer the Nexus questions with empty values, so callers can ask
    // without checking the stage first.
    CampaignRun other(39, CurrentRules(), PreparationBonus::None, "nexus");
    EXPECT_FALSE(other.IsNexusStage());
    EXPECT_EQ(other.NexusCore(), nullptr);
    EXPECT_EQ(other.NexusGeneratorCount(), 0);
    EXPECT_EQ(other.NexusObjective(), "");
}

TEST(NexusStage, ArmsTakeDamageOnlyFromBelow)
{
    CampaignRun run(19, CurrentRules(), PreparationBonus::OpeningAttack, "nexus");
    ASSERT_EQ(run.ArmedPower(), PhasePower::ImpactoRubro);
    const CampaignBrick& arm = Device(run, 0);
    glm::vec2 c = arm.bounds.Center();

    // Onto the roof, right of centre, straight down: refused, tilted away from the centre.
    StepResult roof = Step(run, { c.x + 0.3f, 5.4f }, { c.x + 0.3f, 4.8f });
    ASSERT_TRUE(roof.hit);
    EXPECT_EQ(roof.kind, HitKind::Obstacle);
    // The roof's normal is tilted by 0.31 and still has length 1, as 0.31² + 0.950737² = 1. The
    // tilt keeps a ball that falls straight down from bouncing straight up again.
    EXPECT_NEAR(roof.normal.x, 0.31f, 1e-5f);
    EXPECT_NEAR(roof.normal.y, 0.950737f, 1e-5f);
    EXPECT_EQ(arm.health, 3);
    EXPECT_FLOAT_EQ(arm.ArmorFlash, 1.0f);
    EXPECT_EQ(run.ArmedPower(), PhasePower::ImpactoRubro); // the strike stays armed

    // Left of centre, tilted the other way.
    StepResult left = Step(run, { c.x - 0.3f, 5.4f }, { c.x - 0.3f, 4.8f });
    EXPECT_NEAR(left.normal.x, -0.31f, 1e-5f);

    // Into its side: refused too.
    StepResult side = Step(run, { c.x + 1.2f, c.y - 0.2f }, { c.x + 0.6f, c.y - 0.2f });
    ASSERT_TRUE(side.hit);
    EXPECT_EQ(side.kind, HitKind::Obstacle);
    EXPECT_EQ(arm.health, 3);

    // From below: the strike lands (2 on the Nexus) and never spreads to the other devices.
    StepResult below = HitFromBelow(run, arm);
    ASSERT_TRUE(below.hit);
    EXPECT_EQ(below.kind, HitKind::Brick);
    // The strike takes 2 of the 3 health here. The plain hit further down removes the last point,
    // and the objective then counts one arm.
    EXPECT_EQ(arm.health, 1);
    EXPECT_EQ(Device(run, 1).health, 3);
    EXPECT_EQ(run.NexusCore()->health, 1);
    HitFromBelow(run, arm);
    EXPECT_EQ(run.NexusObjective(), "ACERTE OS BRAÇOS POR BAIXO  /  1");
}

TEST(NexusStage, TheCoreOpensAfterBothArmsAndThenClearsTheStage)
{
    CampaignRun run(19, CurrentRules(), PreparationBonus::None, "nexus");
    DestroyArms(run);
    EXPECT_EQ(run.NexusGeneratorsRemaining(), 0);
    EXPECT_FALSE(run.Completed());
    EXPECT_EQ(run.NexusObjective(), "ABRINDO A BLINDAGEM");

    // After 0.3 of the 0.58 seconds the progress is about 0.517. A hit at this point only makes
    // the armour flash; the core keeps its one health.
    TickFor(run, 0.3f);
    EXPECT_NEAR(run.NexusOpeningProgress(), 0.3f / 0.58f, 1e-4f);
    StepResult early = HitCoreFromBelow(run);
    ASSERT_TRUE(early.hit);
    EXPECT_EQ(early.kind, HitKind::Obstacle);
    EXPECT_EQ(run.NexusCore()->health, 1);
    EXPECT_FLOAT_EQ(run.NexusCore()->ArmorFlash, 1.0f);

    // Brings the total to 0.6 s, just past the opening time.
    TickFor(run, 0.3f);
    EXPECT_TRUE(run.NexusCoreExposed());
    EXPECT_EQ(run.NexusObjective(), "ACERTE O NÚCLEO POR BAIXO");
    // The open core is smaller: the armour's shell no longer stops the ball.
    StepResult shell = HitCoreFromBelow(run);
    EXPECT_FALSE(shell.hit);
    // Goes from 4.14 to 4.39 and so reaches the core at 4.34, which the shell step above stopped
    // short of.
    StepResult core = Step(run, { 0.0f, 5.05f - 0.54f - 0.17f - 0.2f }, { 0.0f, 5.05f - 0.54f - 0.17f + 0.05f });
    ASSERT_TRUE(core.hit);
    EXPECT_EQ(core.kind, HitKind::Brick);
    EXPECT_TRUE(run.Completed());
    EXPECT_EQ(run.NexusObjective(), "NÚCLEO DESATIVADO");
}

TEST(NexusStage, PatrolPaddlesAreSolidInTheirWindowAndNeverRepeatALane)
{
    CampaignRun run(19, CurrentRules(), PreparationBonus::None, "nexus-lanes");
    int lastLane[2] = { -1, -1 };
    // Starts below any real age, so the first frame is not mistaken for a new placement.
    float lastAge[2] = { -9.0f, -9.0f };
    int moves = 0;
    for (int frame = 0; frame < 3000; ++frame) {
        run.Tick(0.02f);
        for (int p = 0; p < 2; ++p) {
            const CampaignObstacle& paddle = run.Obstacles()[static_cast<size_t>(p)];
            // Turns the position into a lane number: x = 0.61 gives 3.66 / 1.22 = 3. Rounding
            // would hide a paddle between two lanes, so the next check compares the position with
            // the exact lane.
            int lane = static_cast<int>(std::lround((paddle.bounds.Center().x + 3.05f) / 1.22f));
            EXPECT_NEAR(paddle.bounds.Center().x, -3.05f + 1.22f * static_cast<float>(lane), 1e-4f);
            // Age only grows while a paddle stays in place, so a smaller value means it was placed
            // again. The new age lies between -1.02 and -0.7, plus up to one tick of 0.02 s.
            if (paddle.age < lastAge[p]) { // placed again
                EXPECT_NE(lane, lastLane[p]);
                EXPECT_GE(paddle.age, -0.7f - 0.32f);
                EXPECT_LE(paddle.age, -0.7f + 0.02f);
                ++moves;
            }
            EXPECT_EQ(paddle.Active(run.Rules()), paddle.age >= 0.55f && paddle.age < 2.7f);
            lastLane[p] = lane;
            lastAge[p] = paddle.age;
        }
    }
    // The lane checks run only on a new placement, so the test must show that there were enough of
    // them.
    EXPECT_GT(moves, 20);
}

TEST(NexusStage, LostLifeRestartsThePaddlesWhileLivesRemain)
{
    CampaignRun run(19, CurrentRules(), PreparationBonus::None, "nexus");
    // Moves the ages well away from their start values, so finding -0.2 again proves a restart.
    TickFor(run, 2.0f);
    run.LoseLife();
    ASSERT_EQ(run.Obstacles().size(), 2u);
    EXPECT_FLOAT_EQ(run.Obstacles()[0].age, -0.2f);
    // The last life removes the paddles; continuing with a grant brings both back.
    run.LoseLife();
    run.LoseLife();
    EXPECT_TRUE(run.Obstacles().empty());
    ASSERT_TRUE(run.Continue("grant"));
    EXPECT_EQ(run.Obstacles().size(), 2u);
}

} // namespace
