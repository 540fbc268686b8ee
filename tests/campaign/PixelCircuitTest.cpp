/*
 * Drives the pixel circuit rules of CampaignRun through their cycle: a ball catches the waiting
 * packet, carries it, and a save either places the next packet or clears the stage. Balls appear
 * under two numberings: Step takes a copy index with -1 for the main ball, while the carrier is
 * that index plus one, so 0 is the main ball and -1 means nobody carries. Motion comes from
 * AdvancePixelGate alone, so a test that never calls it sees the gap centred on x = 0 and the
 * packet at the start of its swing.
 */
#include "CampaignTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <glm/geometric.hpp>
#include <numbers>

using namespace campaigntest;

namespace {

// A step from below into the waiting packet, by the main ball (copy -1) or an echo ball.
StepResult CatchPacket(CampaignRun& run, int copyIndex = -1)
{
    // The bounds are read at call time, so the aim follows a packet that has swung or changed
    // lane. With the first packet centred at 4.42 and 1.08 high, its bottom is 3.88; less the 0.17
    // ball radius, contact is at 3.71 and the ball centre moves from 3.51 to 3.76.
    CampaignRect packet = run.PixelPacketBounds();
    glm::vec2 c = packet.Center();
    float bottom = packet.Bottom() - 0.17f;
    return Step(run, { c.x, bottom - 0.2f }, { c.x, bottom + 0.05f }, copyIndex < 0, false, copyIndex);
}

TEST(PixelCircuit, StartsWithTheGateAndTheFirstPacket)
{
    CampaignRun run(73, CurrentRules(), PreparationBonus::None, "pixel");
    ASSERT_TRUE(run.IsPixelCircuit());
    EXPECT_TRUE(run.Bricks().empty());
    EXPECT_TRUE(run.Obstacles().empty());
    EXPECT_EQ(run.PixelPacketGoal(), 7);
    EXPECT_EQ(run.PixelPacketsSaved(), 0);
    EXPECT_EQ(run.PixelProgress(), 0.0f);
    EXPECT_TRUE(run.PixelPacketAvailable());
    EXPECT_FALSE(run.PixelPacketInTransit());
    EXPECT_EQ(run.PixelCarrier(), -1);
    EXPECT_FLOAT_EQ(run.PixelGate().Height, -0.38f);
    EXPECT_FLOAT_EQ(run.PixelGate().HalfOpening, 1.075f);
    CampaignRect left = run.PixelGate().Left();
    // Each wall runs from the field edge at 4.4 to the opening and reaches 0.16 above and below
    // the gate height: -0.38 - 0.16 = -0.54 and -0.38 + 0.16 = -0.22.
    EXPECT_NEAR(left.Left(), -4.4f, 1e-6f);
    EXPECT_NEAR(left.Right(), -1.075f, 1e-6f);
    EXPECT_NEAR(left.Bottom(), -0.54f, 1e-6f);
    EXPECT_NEAR(left.Top(), -0.22f, 1e-6f);
    EXPECT_NEAR(run.PixelGate().Right().Left(), 1.075f, 1e-6f);
    EXPECT_NEAR(run.PixelGate().Right().Right(), 4.4f, 1e-6f);
    // s = 39, no packet saved: the middle lane at the lowest height.
    EXPECT_NEAR(run.PixelPacketBounds().Center().x, 0.0f, 1e-5f);
    EXPECT_NEAR(run.PixelPacketBounds().Center().y, 4.42f, 1e-5f);
    EXPECT_NEAR(run.PixelPacketBounds().width, 1.62f, 1e-5f);
    EXPECT_NEAR(run.PixelPacketBounds().height, 1.08f, 1e-5f);

    CampaignRun other(72, CurrentRules(), PreparationBonus::None, "pixel");
    EXPECT_FALSE(other.IsPixelCircuit());
    EXPECT_FALSE(other.PixelPacketAvailable());
}

TEST(PixelCircuit, TheGateSlidesAndTheWaitingPacketSwings)
{
    CampaignRun run(73, CurrentRules(), PreparationBonus::None, "pixel");
    for (int i = 0; i < 520; ++i) // a quarter of the 8.32 s period
        run.AdvancePixelGate(0.004f);
    EXPECT_NEAR(run.PixelGate().GapX, 2.36f, 1e-3f);
    // The gap is still moving right on the last step before its peak, so the previous position
    // must be the smaller one.
    EXPECT_LT(run.PixelGate().PreviousGapX, run.PixelGate().GapX);
    // Stage 73 (c = 4): the middle lane swings by 1.24 sin(1.7 t).
    float a = 1.7f * 2.08f;
    // With a = 3.536 the sine is about -0.384, which puts the packet near x = -0.48 while the gate
    // is at its far right; the two move independently. The height comes to about 4.486.
    EXPECT_NEAR(run.PixelPacketBounds().Center().x, 1.24f * std::sin(a), 1e-3f);
    EXPECT_NEAR(run.PixelPacketBounds().Center().y, 4.42f + 0.15f * std::sin(0.76f * a), 1e-3f);
}

// One straight vertical pass at the gate; normal is compared only when hit is true.
struct GateCase {
    const char* name;
    float x;
    bool up;
    bool carrying;
    bool hit;
    glm::vec2 normal;
};

class Gate : public testing::TestWithParam<GateCase> { };

TEST_P(Gate, PassesThroughTheGapAndBouncesOffTheWalls)
{
    const GateCase& c = GetParam();
    CampaignRun run(73, CurrentRules(), PreparationBonus::None, "gate");
    // The catch happens high above the gate and only sets the carrier; the pass below is a
    // separate step with its own start point.
    if (c.carrying) {
        ASSERT_TRUE(CatchPacket(run).hit);
    }
    // With the ball radius added, the walls are met at -0.54 - 0.17 = -0.71 from below and at
    // -0.22 + 0.17 = -0.05 from above, so both paths cross the contact height.
    glm::vec2 from { c.x, c.up ? -1.0f : 0.3f };
    glm::vec2 to { c.x, c.up ? -0.4f : -0.3f };
    StepResult r = Step(run, from, to);
    EXPECT_EQ(r.hit, c.hit) << c.name;
    if (c.hit) {
        EXPECT_EQ(r.kind, HitKind::Obstacle);
        EXPECT_NEAR(r.normal.x, c.normal.x, 1e-5f) << c.name;
        EXPECT_NEAR(r.normal.y, c.normal.y, 1e-5f) << c.name;
    }
}

// Scales the vector (0.16, 1) to length one. The factor is about 0.987, so a carrier's bounce has
// a sideways part of about 0.158, pointing towards the gap: negative at x = 1.5 and positive at x
// = -2.
const float Nudge = 1.0f / std::sqrt(1.0f + 0.16f * 0.16f);

INSTANTIATE_TEST_SUITE_P(Table, Gate,
    testing::Values(GateCase { "centred up", 0.0f, true, false, false, {} },
        GateCase { "just inside the gap", 1.075f - 0.17f, true, false, false, {} },
        GateCase { "beyond the edge up", 1.075f + 0.2f, true, false, true, { 0.0f, -1.0f } },
        GateCase { "beyond the edge down", -1.075f - 0.2f, false, false, true, { 0.0f, 1.0f } },
        GateCase { "carrier nudged to the gap", 1.5f, false, true, true, { -0.16f * Nudge, Nudge } },
        GateCase { "carrier on the left nudged", -2.0f, false, true, true, { 0.16f * Nudge, Nudge } }),
    [](const auto& info) {
        // GoogleTest accepts only letters, digits and underscores in parameter names, so the
        // spaces must go. The names must also stay unique within the table.
        std::string n = info.param.name;
        std::replace(n.begin(), n.end(), ' ', '_');
        return n;
    });

TEST(PixelCircuit, ABallCatchesThePacketAndTheSeventhSaveClears)
{
    CampaignRun run(73, CurrentRules(), PreparationBonus::None, "packets");
    for (int n = 1; n <= 7; ++n) {
        StepResult r = CatchPacket(run);
        ASSERT_TRUE(r.hit) << "packet " << n;
        EXPECT_EQ(r.kind, HitKind::Pickup);
        EXPECT_EQ(run.PixelCarrier(), 0);
        EXPECT_TRUE(run.PixelPacketInTransit());
        EXPECT_FALSE(run.PixelPacketAvailable());
        EXPECT_FALSE(CatchPacket(run, 0).hit); // nobody else catches it meanwhile
        // SavePixelPacket also returns false for a save that does not clear the stage, so the
        // refusal is really proved by the count below: it would be n + 1 if ball 1 had saved the
        // packet too.
        EXPECT_FALSE(run.SavePixelPacket(1)); // another ball cannot save it
        bool cleared = run.SavePixelPacket(0);
        EXPECT_EQ(cleared, n == 7);
        EXPECT_EQ(run.PixelPacketsSaved(), n);
        EXPECT_NEAR(run.PixelProgress(), static_cast<float>(n) / 7.0f, 1e-6f);
        EXPECT_EQ(run.PixelCarrier(), -1);
    }
    EXPECT_TRUE(run.Completed());
    EXPECT_FALSE(run.PixelPacketAvailable());
    EXPECT_FALSE(CatchPacket(run).hit);
}

TEST(PixelCircuit, EachSavePlacesThePacketOnTheNextLane)
{
    CampaignRun run(73, CurrentRules(), PreparationBonus::None, "packets");
    // The catch must come first, because only the current carrier can save.
    ASSERT_TRUE(CatchPacket(run).hit);
    run.SavePixelPacket(0);
    // n = 1: lane (39 + 1 - 29) mod 3 = 2, height index 40 mod 3 = 1.
    EXPECT_NEAR(run.PixelPacketBounds().Center().x, 2.2f, 1e-5f);
    EXPECT_NEAR(run.PixelPacketBounds().Center().y, 4.70f, 1e-5f);
}

TEST(PixelCircuit, LosingTheCarrierReturnsThePacket)
{
    CampaignRun run(73, CurrentRules(), PreparationBonus::None, "drop");
    // Runs 1.2 s, so the packet has swung to about 1.24 sin(2.04) = 1.11 before it is caught.
    // Without this the return to x = 0 would prove nothing.
    for (int i = 0; i < 300; ++i)
        run.AdvancePixelGate(0.004f);
    glm::vec2 swung = run.PixelPacketBounds().Center();
    ASSERT_TRUE(CatchPacket(run, 1).hit); // echo ball 1 carries it
    EXPECT_EQ(run.PixelCarrier(), 2);
    run.DropPixelPacket(0); // the main ball was lost: not the carrier
    EXPECT_EQ(run.PixelCarrier(), 2);
    // Promotion renumbers the carrier from 2 to 0, so the drop of ball 0 that was ignored above
    // now releases the packet.
    run.PromotePixelCarrier(2); // the echo ball became the main ball
    EXPECT_EQ(run.PixelCarrier(), 0);
    EXPECT_TRUE(run.PixelPacketInTransit());
    run.DropPixelPacket(0);
    EXPECT_EQ(run.PixelCarrier(), -1);
    EXPECT_TRUE(run.PixelPacketAvailable());
    // Back at the top with its age reset: the swing starts over.
    EXPECT_NEAR(run.PixelPacketBounds().Center().x, 0.0f, 1e-5f);
    EXPECT_NE(swung.x, 0.0f);
}

TEST(PixelCircuit, ALostLifeLosesACarriedPacket)
{
    CampaignRun run(73, CurrentRules(), PreparationBonus::None, "life");
    ASSERT_TRUE(CatchPacket(run).hit);
    run.LoseLife();
    EXPECT_EQ(run.PixelCarrier(), -1);
    EXPECT_TRUE(run.PixelPacketAvailable());
    EXPECT_EQ(run.PixelPacketsSaved(), 0);
}

TEST(PixelCircuit, AMovingPacketCatchesABallItRunsInto)
{
    CampaignRun run(79, CurrentRules(), PreparationBonus::None, "moving");
    for (int i = 0; i < 100; ++i)
        run.AdvancePixelGate(0.004f);
    CampaignRect packet = run.PixelPacketBounds();
    glm::vec2 inside = packet.Center();
    // The ball starts at the packet's centre and hardly moves, so it crosses no edge on the way
    // in. The overlap still counts as a catch, and with no face entered the normal stays zero.
    StepResult r = Step(run, inside, inside + glm::vec2 { 0.0f, 0.01f });
    ASSERT_TRUE(r.hit);
    EXPECT_EQ(r.kind, HitKind::Pickup);
    EXPECT_EQ(r.normal, glm::vec2(0.0f, 0.0f));
}

} // namespace
