/*
 * Checks the orbit stages, where six planets are bricks that carry an orbit and two satellites are
 * obstacles crossing the court. AdvanceCosmos moves both, while ball contacts go through the same
 * Step helper as on other boards. Tests therefore place the ball from the current positions, since
 * a position read before an advance is out of date after it.
 */
#include "CampaignTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <glm/geometric.hpp>
#include <numbers>

using namespace campaigntest;

namespace {

struct PlanetCase {
    int stage;
    int d;
};

class Planets : public testing::TestWithParam<PlanetCase> { };

TEST_P(Planets, SixOnTheirSlotsWithHealthFromTheStep)
{
    const PlanetCase& c = GetParam();
    CampaignRun run(c.stage, CurrentRules(), PreparationBonus::None, "planets");
    ASSERT_TRUE(run.IsOrbitStage());
    ASSERT_EQ(run.Bricks().size(), 6u);
    // Slot centres in list order, which is not reading order: the two upper corners, the lower
    // middle, the upper middle, then the two lower corners.
    const glm::vec2 centers[6] = { { -2.62f, 4.85f }, { 2.62f, 4.85f }, { 0.0f, 2.95f }, { 0.0f, 4.85f },
        { -2.62f, 2.95f }, { 2.62f, 2.95f } };
    float d = static_cast<float>(c.d);
    for (int i = 0; i < 6; ++i) {
        const CampaignBrick& planet = run.Bricks()[static_cast<size_t>(i)];
        ASSERT_TRUE(planet.Orbit.has_value());
        const PlanetOrbit& orbit = *planet.Orbit;
        // The division is between integers, so 8 gives 3 + 2 = 5 while 9 and 11 both give 6.
        // Planet 0 has one more than the rest.
        EXPECT_EQ(planet.health, 3 + c.d / 3 + (i == 0 ? 1 : 0)) << i;
        EXPECT_NEAR(orbit.Center.x, centers[i].x, 1e-5f) << i;
        EXPECT_NEAR(orbit.Center.y, centers[i].y, 1e-5f) << i;
        // Planets 2 and 5 are the small ones, and all shrink as the step grows: at 8 the sizes are
        // 0.316 and 0.426.
        EXPECT_NEAR(orbit.Radius, (i % 3 == 2 ? 0.38f : 0.49f) - 0.008f * d, 1e-5f) << i;
        EXPECT_NEAR(orbit.Axes.x, 0.58f + 0.09f * static_cast<float>(i % 3), 1e-5f) << i;
        EXPECT_NEAR(orbit.Axes.y, 0.32f + 0.029f * d + (i % 2 ? 0.025f : 0.0f), 1e-5f) << i;
        float speed = 0.55f + 0.105f * d + 0.045f * static_cast<float>(i);
        // Neighbours in the list circle in opposite directions, and later ones are faster. At step
        // 8, planet 0 turns at 1.39 and planet 1 at -1.435.
        EXPECT_NEAR(orbit.AngularSpeed, i % 2 ? -speed : speed, 1e-5f) << i;
        // Nothing has moved yet, so both positions agree. The bounds follow the planet's current
        // position, not the centre of its orbit.
        EXPECT_EQ(orbit.PreviousPosition, orbit.Position);
        EXPECT_NEAR(planet.bounds.Center().x, orbit.Position.x, 1e-5f);
        EXPECT_NEAR(planet.bounds.width, 2.0f * orbit.Radius, 1e-5f);
    }
    // Planet 0 starts a quarter turn back: straight below its centre.
    const PlanetOrbit& first = *run.Bricks()[0].Orbit;
    EXPECT_NEAR(first.Position.x, first.Center.x, 1e-5f);
    EXPECT_NEAR(first.Position.y, first.Center.y - first.Axes.y, 1e-5f);
    EXPECT_TRUE(run.Obstacles().size() == 2u);
}

INSTANTIATE_TEST_SUITE_P(
    Table, Planets, testing::Values(PlanetCase { 33, 8 }, PlanetCase { 35, 9 }, PlanetCase { 39, 11 }));

TEST(Planets, MoveOnTheirOrbitAndStopWhenDestroyed)
{
    CampaignRun run(33, CurrentRules(), PreparationBonus::None, "orbit");
    const CampaignBrick& planet = run.Bricks()[2];
    glm::vec2 start = planet.Orbit->Position;
    run.AdvanceCosmos(0.5f);
    EXPECT_GT(glm::length(planet.Orbit->Position - start), 0.1f);
    EXPECT_EQ(planet.Orbit->PreviousPosition, start);
    EXPECT_NEAR(planet.bounds.Center().x, planet.Orbit->Position.x, 1e-5f);
    run.AdvanceCosmos(0.0f); // at rest for the hits below

    // Hit it from straight below until it breaks.
    int hits = 0;
    while (planet.Alive() && hits < 20) {
        glm::vec2 p = planet.Orbit->Position;
        // Height of the ball's centre when it just touches the planet from below. The step starts
        // 0.2 under it and ends 0.05 past it, so it must cross the contact point.
        float below = p.y - planet.Orbit->Radius - 0.17f;
        StepResult r = Step(run, { p.x, below - 0.2f }, { p.x, below + 0.05f });
        ASSERT_TRUE(r.hit);
        EXPECT_EQ(r.kind, HitKind::Brick);
        ++hits;
    }
    // Stage 33 has step 8, so a planet other than the first has 3 + 8 / 3 = 5 health, one per hit.
    EXPECT_EQ(hits, 5);
    // A destroyed planet keeps its last position and no longer blocks the ball, and with five
    // others alive the stage stays open.
    glm::vec2 rest = planet.Orbit->Position;
    run.AdvanceCosmos(0.5f);
    EXPECT_EQ(planet.Orbit->Position, rest);
    float below = rest.y - planet.Orbit->Radius - 0.17f;
    EXPECT_FALSE(Step(run, { rest.x, below - 0.2f }, { rest.x, below + 0.05f }).hit);
    EXPECT_FALSE(run.Completed());
}

TEST(Planets, DestroyingThemAllClearsTheStage)
{
    CampaignRun run(33, CurrentRules(), PreparationBonus::None, "orbit");
    for (size_t i = 0; i < 6; ++i) {
        const CampaignBrick& planet = run.Bricks()[i];
        int guard = 0;
        // No time advances in this loop, so the planets stand still. The guard ends the loop if
        // hits stop doing damage; the toughest planet needs six.
        while (planet.Alive() && guard++ < 20) {
            glm::vec2 p = planet.Orbit->Position;
            float below = p.y - planet.Orbit->Radius - 0.17f;
            Step(run, { p.x, below - 0.2f }, { p.x, below + 0.05f });
        }
    }
    EXPECT_TRUE(run.Completed());
}

TEST(Planets, RedImpactSpreadsByStraightDistance)
{
    CampaignRun run(33, CurrentRules(), PreparationBonus::OpeningAttack, "orbit");
    ASSERT_EQ(run.ArmedPower(), PhasePower::ImpactoRubro);
    const CampaignBrick& target = run.Bricks()[2];
    glm::vec2 p = target.Orbit->Position;
    float below = p.y - target.Orbit->Radius - 0.17f;
    ASSERT_TRUE(Step(run, { p.x, below - 0.2f }, { p.x, below + 0.05f }).hit);
    EXPECT_EQ(target.health, target.maxHealth - 2);
    int spread = 0;
    for (size_t i = 0; i < 6; ++i) {
        if (i == 2)
            continue;
        const CampaignBrick& other = run.Bricks()[i];
        // Distance is taken between the current centres. The slots beside and above the target lie
        // 2.62 and 1.9 away, but the corners about 3.24, so the 3.2 limit falls close to them and
        // the orbit offsets decide.
        float distance = glm::length(other.bounds.Center() - target.bounds.Center());
        if (other.health != other.maxHealth) {
            EXPECT_LT(distance, 3.2f);
            EXPECT_EQ(other.health, other.maxHealth - 2);
            ++spread;
        }
    }
    // At least one planet must be reached, or the checks inside the loop would pass without having
    // run.
    EXPECT_GE(spread, 1);
    EXPECT_LE(spread, 3);
}

TEST(Satellites, WaitThenCrossInLanesTheyNeverRepeat)
{
    CampaignRun run(33, CurrentRules(), PreparationBonus::None, "traffic");
    ASSERT_EQ(run.Obstacles().size(), 2u);
    const CampaignObstacle& first = run.Obstacles()[0];
    const CampaignObstacle& second = run.Obstacles()[1];
    EXPECT_EQ(first.hazard, CampaignHazard::Satellite);
    EXPECT_NEAR(first.bounds.width, 1.72f, 1e-5f);
    EXPECT_NEAR(first.bounds.height, 0.49f, 1e-5f);
    EXPECT_NEAR(std::fabs(first.bounds.Center().x), 5.26f, 1e-5f);
    EXPECT_EQ(first.age, 0.0f);
    // A negative age is time still to wait, so the second satellite starts its run 0.83 s after
    // the first.
    EXPECT_FLOAT_EQ(second.age, -0.83f);
    EXPECT_LT(first.motion * second.motion, 0.0f); // from opposite sides
    EXPECT_LT(first.bounds.Center().x * first.motion, 0.0f); // coming in from off the court

    run.AdvanceCosmos(0.6f);
    EXPECT_FALSE(first.Active(run.Rules()));
    EXPECT_NEAR(std::fabs(first.bounds.Center().x), 5.26f, 1e-5f); // still waiting
    // The age is now 0.75 s, and the satellite has moved for just 0.1 s of it, so travel begins at
    // 0.65 s.
    run.AdvanceCosmos(0.15f);
    EXPECT_TRUE(first.Active(run.Rules()));
    EXPECT_NEAR(first.bounds.Center().x, first.origin.Center().x + first.motion * 0.1f, 1e-4f);

    // Each satellite has three lanes of its own, 0.36 apart: -0.93, -0.57 and -0.21 for the first,
    // 0.9, 1.26 and 1.62 for the second. The two groups never overlap.
    const float bases[2] = { -0.93f, 0.9f };
    int lanes[2] = { -1, -1 };
    // Lower than any real age, so the first pass through the loop is not mistaken for a new
    // placement.
    float ages[2] = { -9.0f, -9.0f };
    int crossings = 0;
    // 20000 steps of 0.004 s make 80 s of traffic, enough for many crossings.
    for (int step = 0; step < 20000; ++step) {
        run.AdvanceCosmos(0.004f);
        for (int s = 0; s < 2; ++s) {
            const CampaignObstacle& sat = run.Obstacles()[static_cast<size_t>(s)];
            int lane = static_cast<int>(std::lround((sat.bounds.Center().y - bases[s]) / 0.36f));
            ASSERT_GE(lane, 0);
            ASSERT_LE(lane, 2);
            EXPECT_NEAR(sat.bounds.Center().y, bases[s] + 0.36f * static_cast<float>(lane), 1e-4f);
            // Age otherwise only grows, so a drop marks a fresh placement. The new lane must
            // differ from the last one, and the new wait lies between 0.4 and 1.05 s.
            if (sat.age < ages[s]) { // placed again
                EXPECT_NE(lane, lanes[s]);
                EXPECT_LE(sat.age, -0.4f + 1e-4f);
                EXPECT_GE(sat.age, -1.05f - 1e-4f);
                ++crossings;
            }
            ages[s] = sat.age;
            lanes[s] = lane;
        }
    }
    EXPECT_GT(crossings, 10);
}

TEST(Satellites, AMovingSatelliteHitsAStillBall)
{
    CampaignRun run(33, CurrentRules(), PreparationBonus::None, "traffic");
    run.AdvanceCosmos(1.5f);
    const CampaignObstacle& sat = run.Obstacles()[0];
    ASSERT_TRUE(sat.Active(run.Rules()));
    float direction = sat.motion > 0.0f ? 1.0f : -1.0f;
    float leading = direction > 0.0f ? sat.bounds.Right() : sat.bounds.Left();
    // Puts the ball 0.005 clear of the leading edge, less than the next advance covers, so the
    // satellite runs into it.
    glm::vec2 ball { leading + direction * (0.17f + 0.005f), sat.bounds.Center().y };
    run.AdvanceCosmos(0.004f); // moves about 0.014 toward the ball
    // The ball's step has no length, and a plain sweep of such a step finds nothing, so the hit
    // has to come from the satellite's own movement. The normal points the way it travels.
    StepResult r = Step(run, ball, ball);
    ASSERT_TRUE(r.hit);
    EXPECT_EQ(r.kind, HitKind::Obstacle);
    EXPECT_EQ(r.normal, glm::vec2(direction, 0.0f));
}

TEST(Satellites, TrafficRestartsAfterALostLife)
{
    CampaignRun run(33, CurrentRules(), PreparationBonus::None, "traffic");
    run.AdvanceCosmos(3.0f);
    run.LoseLife();
    // Both satellites are placed anew with the same ages as at the start of the run, so the court
    // is not left empty as it is on barrier stages.
    ASSERT_EQ(run.Obstacles().size(), 2u);
    EXPECT_EQ(run.Obstacles()[0].age, 0.0f);
    EXPECT_FLOAT_EQ(run.Obstacles()[1].age, -0.83f);
    run.Tick(5.0f); // the orbit stage's obstacles are moved by the match, not by the run's tick
    EXPECT_EQ(run.Obstacles().size(), 2u);
}

} // namespace
