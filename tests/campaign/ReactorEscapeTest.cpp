/*
 * Checks the reactor escape stage, where a ball must leave through a gap in the ceiling three
 * times. Each exit opens the next sector: the first brings the shutter, the second the pistons,
 * and the third completes the stage. One clock drives the moving parts; it runs only while the
 * flag given to AdvanceReactorEscape is true, and an exit or a lost life sets it back to zero. The
 * tests record exits directly through TryRecordReactorExit, so sectors can be reached without
 * steering a ball past the obstacles.
 */
#include "CampaignTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace campaigntest;

namespace {

// The path goes up through the exit line at the centre of the gap. It succeeds in any of the three
// sectors, since recording an exit does not test for contact with the shutter or pistons.
bool ExitStraightUp(CampaignRun& run) { return run.TryRecordReactorExit({ 0.0f, 6.7f }, { 0.0f, 6.8f }, 0.17f); }

TEST(ReactorEscape, LaterStagesRunTheirClockFaster)
{
    CampaignRun first(53, CurrentRules(), PreparationBonus::None, "reactor");
    CampaignRun last(59, CurrentRules(), PreparationBonus::None, "reactor");
    ASSERT_TRUE(first.IsReactorEscape());
    ASSERT_TRUE(last.IsReactorEscape());
    // 250 steps of 0.004 s make one second, so each clock reads its stage's rate directly: 1.0 for
    // stage 53 and 1.15 for stage 59.
    for (int i = 0; i < 250; ++i) {
        first.AdvanceReactorEscape(0.004f, true);
        last.AdvanceReactorEscape(0.004f, true);
    }
    EXPECT_NEAR(first.ReactorClock(), 1.0f, 1e-4f);
    EXPECT_NEAR(last.ReactorClock(), 1.15f, 1e-4f);
    first.AdvanceReactorEscape(0.5f, false); // serving: the parts wait
    EXPECT_NEAR(first.ReactorClock(), 1.0f, 1e-4f);
}

TEST(ReactorEscape, ThreeExitsThroughTheGapClearTheStage)
{
    CampaignRun run(53, CurrentRules(), PreparationBonus::None, "reactor");
    EXPECT_EQ(run.Remaining(), 3);
    EXPECT_FALSE(run.ReactorHasShutter());
    EXPECT_FALSE(run.ReactorHasPistons());
    // Moves the clock off zero so that its reset by the exit can be seen.
    run.AdvanceReactorEscape(0.5f, true);

    ASSERT_TRUE(ExitStraightUp(run));
    EXPECT_EQ(run.ReactorExits(), 1);
    EXPECT_FLOAT_EQ(run.ReactorExitFlash(), 0.9f);
    EXPECT_EQ(run.ReactorClock(), 0.0f);
    EXPECT_TRUE(run.ReactorHasShutter());
    EXPECT_EQ(run.Remaining(), 2);
    // The flash fades in real time even with the flag false, when the clock stands still: 0.9 -
    // 0.4 = 0.5.
    run.AdvanceReactorEscape(0.4f, false);
    EXPECT_NEAR(run.ReactorExitFlash(), 0.5f, 1e-5f);

    ASSERT_TRUE(ExitStraightUp(run));
    EXPECT_TRUE(run.ReactorHasPistons());
    EXPECT_FALSE(run.Completed());
    ASSERT_TRUE(ExitStraightUp(run));
    EXPECT_TRUE(run.Completed());
    EXPECT_EQ(run.Remaining(), 0);
    EXPECT_FALSE(ExitStraightUp(run)); // no fourth sector
    EXPECT_EQ(run.ReactorExits(), 3);
}

struct ExitCase {
    const char* name;
    glm::vec2 from;
    glm::vec2 to;
    bool exits;
};

class ReactorExits : public testing::TestWithParam<ExitCase> { };

TEST_P(ReactorExits, NeedTheWholeBallInsideTheGap)
{
    const ExitCase& c = GetParam();
    CampaignRun run(53, CurrentRules(), PreparationBonus::None, "reactor");
    EXPECT_EQ(run.TryRecordReactorExit(c.from, c.to, 0.17f), c.exits) << c.name;
}

// At x = 0.97 the ball's outer edge is at 1.14 and still fits; at x = 1.0 it is at 1.17 and does
// not. The rows also place the exit line between 6.76 and 6.8, and the line counts only when
// crossed upwards.
INSTANTIATE_TEST_SUITE_P(Table, ReactorExits,
    testing::Values(ExitCase { "straight up the middle", { 0, 6.7f }, { 0, 6.8f }, true },
        ExitCase { "at the edge of the gap", { 0.97f, 6.7f }, { 0.97f, 6.8f }, true },
        ExitCase { "too far out", { 1.0f, 6.7f }, { 1.0f, 6.8f }, false },
        ExitCase { "crossing slanted", { -0.5f, 6.74f }, { -0.4f, 6.84f }, true },
        ExitCase { "coming back down", { 0, 6.8f }, { 0, 6.7f }, false },
        ExitCase { "below the line", { 0, 6.5f }, { 0, 6.76f }, false }),
    [](const auto& info) {
        std::string n = info.param.name;
        std::replace(n.begin(), n.end(), ' ', '_');
        return n;
    });

TEST(ReactorEscape, TheCeilingStopsABallBesideTheGap)
{
    CampaignRun run(53, CurrentRules(), PreparationBonus::None, "reactor");
    glm::vec2 point;
    glm::vec2 normal;
    HitKind kind;
    ASSERT_TRUE(run.ContactReactor({ 1.0f, 6.2f }, { 1.0f, 6.5f }, 0.17f, point, normal, kind));
    EXPECT_EQ(kind, HitKind::Wall);
    EXPECT_EQ(normal, glm::vec2(0.0f, -1.0f));
    // The returned point is the ball's centre at contact, not the spot touched. A ball of radius
    // 0.17 stopped at 6.43 puts the ceiling at 6.6, and the extra 0.003 holds the ball just clear
    // of it.
    EXPECT_NEAR(point.y, 6.43f - 0.003f, 1e-5f);
    EXPECT_FALSE(run.ContactReactor({ 0.0f, 6.2f }, { 0.0f, 6.5f }, 0.17f, point, normal, kind));
    // Contact hands over to the reactor's own routine.
    StepResult r = Step(run, { -1.2f, 6.2f }, { -1.2f, 6.5f });
    EXPECT_TRUE(r.hit);
    EXPECT_EQ(r.kind, HitKind::Wall);
}

// One moment in a piston's cycle. The width is compared only for visible rows, so hidden ones
// leave it at 0.
struct PistonCase {
    int index;
    float clock;
    bool visible;
    bool solid;
    float width;
};

class Pistons : public testing::TestWithParam<PistonCase> { };

TEST_P(Pistons, ExtendOnTheirCycle)
{
    const PistonCase& c = GetParam();
    CampaignRect bounds;
    // Starts as true so that the hidden and warning rows pass only if the call itself writes
    // false.
    bool solid = true;
    EXPECT_EQ(CampaignRun::ReactorPistonAt(c.index, c.clock, bounds, solid), c.visible);
    EXPECT_EQ(solid, c.solid);
    if (c.visible) {
        EXPECT_NEAR(bounds.width, c.width, 1e-4f);
        EXPECT_NEAR(bounds.height, 0.49f, 1e-5f);
        // Piston 0 grows from the left wall and piston 1 from the right, so the edge at the wall
        // stays fixed while the width changes.
        if (c.index == 0) {
            EXPECT_NEAR(bounds.Left(), -4.4f, 1e-5f);
            EXPECT_NEAR(bounds.Bottom(), 3.155f, 1e-5f);
        } else {
            EXPECT_NEAR(bounds.Right(), 4.4f, 1e-5f);
            EXPECT_NEAR(bounds.Bottom(), 1.315f, 1e-5f);
        }
    }
}

// The cycle lasts 3.04 s and piston 1 runs half a cycle, 1.52 s, behind piston 0. Width goes from
// 0.65 to 0.65 + 4.4 = 5.05. The row at 2.0 s is a third of the way through a smooth retreat: 3/9
// - 2/27 = 0.259 is gone, leaving 0.65 + 4.4 * 0.741, about 3.91.
INSTANTIATE_TEST_SUITE_P(Table, Pistons,
    testing::Values(PistonCase { 0, 0.3f, true, false, 0.65f }, // warning: harmless
        PistonCase { 0, 0.63f, true, true, 0.65f }, // solid from 0.63 s
        PistonCase { 0, 1.2f, true, true, 5.05f }, // fully out
        PistonCase { 0, 2.0f, true, true, 0.65f + 4.4f * (1.0f - (3.0f * 0.3333333f * 0.3333333f - 2.0f * 0.037037f)) },
        PistonCase { 0, 2.5f, false, false, 0 }, // retracted
        PistonCase { 0, 3.04f + 0.3f, true, false, 0.65f }, // next cycle's warning
        PistonCase { 1, 1.0f, false, false, 0 }, // waits until 1.52 s
        PistonCase { 1, 1.52f + 0.3f, true, false, 0.65f }, //
        PistonCase { 1, 1.52f + 1.2f, true, true, 5.05f }));

TEST(ReactorEscape, PistonsShowOnlyInTheThirdSector)
{
    CampaignRun run(53, CurrentRules(), PreparationBonus::None, "reactor");
    CampaignRect bounds;
    bool solid = false;
    EXPECT_FALSE(run.TryGetReactorPiston(0, bounds, solid));
    ExitStraightUp(run);
    ExitStraightUp(run);
    // The second exit set the clock to zero, so it now reads 1.2: piston 0 is fully out, while
    // piston 1 still waits for 1.52. Index 2 names no piston and is refused.
    run.AdvanceReactorEscape(1.2f, true);
    EXPECT_TRUE(run.TryGetReactorPiston(0, bounds, solid));
    EXPECT_TRUE(solid);
    EXPECT_FALSE(run.TryGetReactorPiston(1, bounds, solid));
    EXPECT_FALSE(run.TryGetReactorPiston(2, bounds, solid));
}

TEST(ReactorEscape, TheShutterPushesARestingBallAside)
{
    CampaignRun run(53, CurrentRules(), PreparationBonus::None, "shutter");
    ExitStraightUp(run);
    ASSERT_TRUE(run.ReactorHasShutter());
    EXPECT_EQ(run.ReactorShutterBounds(), (CampaignRect { -1.335f, 4.58f, 2.67f, 0.48f }));
    // Leaves 0.02 between the ball and the shutter's right edge, less than the 0.043 the shutter
    // then travels, so it ends up overlapping a ball that has not moved.
    glm::vec2 ball { 1.335f + 0.17f + 0.02f, 4.82f };
    run.AdvanceReactorEscape(0.01f, true); // the shutter moves right by about 0.043
    glm::vec2 point;
    glm::vec2 normal;
    HitKind kind;
    // Start and end are the same point, so the hit can come only from the shutter's motion. The
    // ball is set down beside the shutter's new edge, pushed the way the shutter moves.
    ASSERT_TRUE(run.ContactReactor(ball, ball, 0.17f, point, normal, kind));
    EXPECT_EQ(kind, HitKind::Obstacle);
    EXPECT_EQ(normal, glm::vec2(1.0f, 0.0f));
    EXPECT_NEAR(point.x, run.ReactorShutterBounds().Right() + 0.17f + 0.003f, 1e-5f);
}

TEST(ReactorEscape, SweepReactorPartIgnoresAStartInside)
{
    float t = 0.0f;
    glm::vec2 n {};
    CampaignRect part { 0.0f, 0.0f, 1.0f, 1.0f };
    // Passing the same rectangle twice keeps the part still. A ball already inside gets no hit on
    // its way out.
    EXPECT_FALSE(CampaignRun::SweepReactorPart({ 0.5f, 0.5f }, { 0.5f, 2.0f }, part, part, 0.1f, t, n));
    ASSERT_TRUE(CampaignRun::SweepReactorPart({ 0.5f, -1.0f }, { 0.5f, 0.0f }, part, part, 0.1f, t, n));
    // The radius lowers the bottom face from 0 to -0.1, and the ball covers 0.9 of its one-unit
    // path before reaching it.
    EXPECT_NEAR(t, 0.9f, 1e-5f);
    EXPECT_EQ(n, glm::vec2(0.0f, -1.0f));
}

TEST(ReactorEscape, ALostLifeResetsTheClockButKeepsTheExits)
{
    CampaignRun run(53, CurrentRules(), PreparationBonus::None, "reactor");
    ExitStraightUp(run);
    // Brings the clock to 0.5 and the flash down to 0.4, so both are non-zero when the life is
    // lost.
    run.AdvanceReactorEscape(0.5f, true);
    run.LoseLife();
    EXPECT_EQ(run.ReactorClock(), 0.0f);
    EXPECT_EQ(run.ReactorExitFlash(), 0.0f);
    EXPECT_EQ(run.ReactorExits(), 1);
}

} // namespace
