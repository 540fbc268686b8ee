// The ability effects: the Burst charge around the paddle, the shield barrier opening sideways,
// the bursts of a launch, a preparation and a shield strike from their fixed pool, and the
// shield discharge, all checked through object and line state.
#include "PresentationFixture.h"

#include "engine/render/LineRenderer.h"
#include "engine/render/Renderer.h"
#include "presentation/AbilityEffects.h"

#include <gtest/gtest.h>

namespace {

// Drives the effects in two ways: calls on the arena or the match start something, and DrawEffects
// then moves the effects on by an exact time step. The state read back after a draw therefore
// follows from the sum of the steps and can be worked out by hand.
class AbilityEffectsTest : public PresentationFixture {
protected:
    AbilityEffects& Effects() { return arena->Abilities(); }

    // A served match with the ball in play.
    void Serve()
    {
        // The loop stops at the first tick in play. Its cap of 600 ticks, 10 s of match time,
        // keeps a match that does not reach play from hanging the run. The fatal check leaves just
        // this helper, so the calling test goes on with its next line.
        match.Start(0.1f);
        for (int i = 0; i < 600 && match.Phase() != MatchPhase::Playing; ++i)
            match.Tick(1.0f / 60.0f);
        ASSERT_EQ(match.Phase(), MatchPhase::Playing);
    }
    // One paddle return: enough, with the starting 40, for the shield's 60.
    void ReturnOnce()
    {
        // The ball is set 0.75 above the paddle's height of -5.35 and falls at 8 units per second,
        // so it arrives after about 0.1 s. The loop ends as soon as the ball no longer falls. Its
        // cap is 60 ticks, or half a second.
        match.SetTestBall({ match.PlayerX(), -4.6f }, { 0.0f, -8.0f });
        for (int i = 0; i < 60 && match.Velocity().y < 0.0f; ++i)
            match.Tick(1.0f / 120.0f);
    }
    void DrawEffects(float dt, bool running = true, bool reduced = false)
    {
        // Draws the ability effects directly instead of through a whole arena frame, so that they
        // age by exactly dt. The position passed is the paddle's: its x comes from the match,
        // while height and depth are fixed.
        Effects().Draw(match, { match.PlayerX(), -5.35f, -0.05f }, running, reduced, dt);
    }
    static int ShownRays(const AbilityEffects::Burst& b)
    {
        int n = 0;
        // Every burst owns its full set of rays; a smaller burst just leaves some of them
        // inactive. Counting active objects gives the number in use.
        for (auto* ray : b.rays)
            n += ray->Object().ActiveSelf() ? 1 : 0;
        return n;
    }
};

} // namespace

TEST_F(AbilityEffectsTest, PoolIsBuiltOnceAndStartsHidden)
{
    AbilityEffects& fx = Effects();
    EXPECT_EQ(CountNamed("Ability feedback pool"), 1);
    EXPECT_EQ(CountNamed("Energy fin"), 4);
    EXPECT_EQ(CountNamed("Converging filament"), 12);
    EXPECT_EQ(CountNamed("Shield hexagon"), 14);
    EXPECT_EQ(CountNamed("Shield anchor"), 2);
    EXPECT_EQ(CountNamed("Barrier discharge wave"), 2);
    EXPECT_EQ(CountNamed("Energy streak"), 4 * 32);
    EXPECT_EQ(CountNamed("Hexagonal shockfront"), 8);
    EXPECT_EQ(CountNamed("Special impact 3"), 1);
    // Root, charge (root, 4 fins, 12 filaments, glow), barrier (root, spine, 14 cells, 2 anchors,
    // glow), 2 discharge waves, 4 bursts of (root, 32 rays, 2 fronts, glow).
    EXPECT_EQ(fx.ObjectCount(), 1 + 18 + 19 + 2 + 4 * 36);
    EXPECT_FALSE(fx.ChargeRoot()->ActiveSelf());
    EXPECT_FALSE(fx.BarrierRoot()->ActiveSelf());
    EXPECT_FALSE(fx.HasTransient());
    // The two materials are told apart by this one float, which is 1 on the radial material and 0
    // on the line material.
    EXPECT_EQ(fx.RadialMaterial()->GetFloat("_Radial"), 1.0f);
    EXPECT_EQ(fx.LineMaterial()->GetFloat("_Radial"), 0.0f);
    // The barrier sits across the player's goal line.
    EXPECT_FLOAT_EQ(fx.BarrierRoot()->Transform().LocalPosition().y, AbilityEffects::BarrierY);
    // The first hexagon's first corner lies its radius of 0.35 to the right of x = -3.9, which
    // puts it at -3.55.
    EXPECT_FLOAT_EQ(fx.Cells()[0]->GetPosition(0).x, -3.9f + 0.35f);
}

TEST_F(AbilityEffectsTest, ShieldOpensSidewaysOrAtOnceWithReducedEffects)
{
    Serve();
    ReturnOnce();
    // This raises the shield in the match and spends the energy. The arena's own ActivateShield in
    // the loop starts the opening movement, so the barrier can open twice during one raised
    // shield.
    ASSERT_TRUE(match.ActivateShield());
    for (bool reduced : { false, true }) {
        SCOPED_TRACE(reduced);
        arena->ActivateShield(reduced);
        DrawEffects(1.0f / 60.0f, true, reduced);
        AbilityEffects& fx = Effects();
        ASSERT_TRUE(fx.BarrierRoot()->ActiveSelf());
        const float width = fx.BarrierRoot()->Transform().LocalScale().x;
        if (reduced) {
            // With reduced effects a single frame is enough for full width. The glow stays dark,
            // and the cells alone show the barrier.
            EXPECT_FLOAT_EQ(width, 1.0f);
            EXPECT_FLOAT_EQ(fx.BarrierGlow()->PropertyBlock().GetColor("_BaseColor").a, 0.0f);
            EXPECT_FLOAT_EQ(fx.Cells()[3]->StartColor().a, 0.4f);
        } else {
            // o = 0.1 after one frame: smoothstep 0.028, grown from 8 %.
            EXPECT_NEAR(width, 0.028f + 0.08f * 0.972f, 1e-4f);
            // Eight more frames bring the opening to 0.9. Smoothstep gives 0.972 there, and the
            // width is 0.972 + 0.08 * 0.028 = 0.974, still short of 1. The tenth frame completes
            // it.
            for (int i = 0; i < 8; ++i)
                DrawEffects(1.0f / 60.0f);
            EXPECT_LT(fx.BarrierRoot()->Transform().LocalScale().x, 1.0f);
            DrawEffects(1.0f / 60.0f);
            EXPECT_FLOAT_EQ(fx.BarrierRoot()->Transform().LocalScale().x, 1.0f);
            EXPECT_FLOAT_EQ(fx.BarrierGlow()->PropertyBlock().GetColor("_BaseColor").a, 0.23f);
        }
    }
    // Both passes count, the reduced one too.
    EXPECT_EQ(Effects().Stats.shieldActivations, 2);
    // The barrier follows the match: not shown outside play.
    DrawEffects(1.0f / 60.0f, false);
    EXPECT_FALSE(Effects().BarrierRoot()->ActiveSelf());
}

// No match is served here: a strike's burst and discharge take their place from the hit itself and
// do not need a raised shield.
TEST_F(AbilityEffectsTest, ShieldImpactWithAndWithoutReducedEffects)
{
    struct Case {
        bool reduced;
        int rays;
        bool fronts;
        bool discharge;
    };
    // The full case has to come last, because the check after the loop watches its discharge run
    // out.
    for (const Case& c : { Case { true, 5, false, false }, Case { false, 32, true, true } }) {
        SCOPED_TRACE(c.reduced);
        // Clearing the feedback frees the pool, so this strike is found in burst 0 in both passes.
        // It also sets the shake back to zero, which the shake check below relies on.
        arena->ResetFeedback();
        // Taken as a copy: the counters are kept across resets, so the strike has to be measured
        // as a difference from this moment.
        const auto before = arena->FeedbackStats();
        arena->Hit(HitKind::Shield, { 1.0f, -6.05f }, true, c.reduced, false);
        const auto& stats = arena->FeedbackStats();
        EXPECT_EQ(stats.shieldImpacts, before.shieldImpacts + 1);
        EXPECT_EQ(stats.reducedImpacts, before.reducedImpacts + (c.reduced ? 1 : 0));
        EXPECT_EQ(arena->ShakeStrength() > 0.0f, !c.reduced);

        const AbilityEffects::Burst& b = Effects().Bursts()[0];
        EXPECT_TRUE(b.root->ActiveSelf());
        EXPECT_EQ(b.kind, AbilityEffects::BurstKind::Shield);
        EXPECT_EQ(ShownRays(b), c.rays);
        // A reduced strike is shorter as well as plainer, with 0.18 s instead of 0.52 s.
        EXPECT_FLOAT_EQ(b.duration, c.reduced ? 0.18f : 0.52f);
        EXPECT_EQ(b.waves[0]->Object().ActiveSelf(), c.fronts);
        EXPECT_EQ(b.glow->Object().ActiveSelf(), c.fronts);
        EXPECT_EQ(b.root->Transform().LocalPosition(), glm::vec3(1.0f, -6.05f, -0.7f));

        DrawEffects(1.0f / 60.0f, true, c.reduced);
        EXPECT_EQ(Effects().ShockLines()[0]->Object().ActiveSelf(), c.discharge);
        EXPECT_EQ(Effects().ShockLines()[1]->Object().ActiveSelf(), c.discharge);
        EXPECT_TRUE(arena->HasTransientFeedback());
    }
    // The discharge runs out on its own after 0.36 s.
    for (int i = 0; i < 22; ++i)
        DrawEffects(1.0f / 60.0f);
    // One frame inside the loop and 22 after it make 23/60 = 0.383 s, just past the discharge's
    // end.
    EXPECT_FALSE(Effects().ShockLines()[0]->Object().ActiveSelf());
}

TEST_F(AbilityEffectsTest, ChargeShowsFinsOnlyForTheFirstPaddleStyle)
{
    Serve();
    // The starting energy is enough to arm the curve, so no return is played first.
    ASSERT_TRUE(match.ArmCurve());
    // Style 0 comes first so that its fins are already showing when style 3 is equipped; the
    // second pass then proves that they are hidden again.
    for (int style : { 0, 3 }) {
        SCOPED_TRACE(style);
        arena->EquipPaddle(style);
        DrawEffects(1.0f / 60.0f);
        AbilityEffects& fx = Effects();
        ASSERT_TRUE(fx.ChargeRoot()->ActiveSelf());
        // The charge follows the paddle in x and y but keeps its own depth of -0.6, not the -0.05
        // that was passed in.
        EXPECT_EQ(fx.ChargeRoot()->Transform().LocalPosition(), glm::vec3(match.PlayerX(), -5.35f, -0.6f));
        for (auto* fin : fx.Wings())
            EXPECT_EQ(fin->Object().ActiveSelf(), style == 0);
        for (auto* streak : fx.ChargeStreaks())
            EXPECT_TRUE(streak->Object().ActiveSelf());
        EXPECT_GT(fx.ChargeGlow()->PropertyBlock().GetColor("_BaseColor").a, 0.0f);
    }
    // Reduced effects: three filaments and no glow.
    DrawEffects(1.0f / 60.0f, true, true);
    // Twelve filaments were active a frame ago, so the count also shows that the nine spare ones
    // were switched off.
    int shown = 0;
    for (auto* streak : Effects().ChargeStreaks())
        shown += streak->Object().ActiveSelf() ? 1 : 0;
    EXPECT_EQ(shown, 3);
    EXPECT_FLOAT_EQ(Effects().ChargeGlow()->PropertyBlock().GetColor("_BaseColor").a, 0.0f);
    // Not drawn for a still court.
    DrawEffects(1.0f / 60.0f, false);
    // The curve is still armed at this point; the running flag alone hides the charge.
    EXPECT_FALSE(Effects().ChargeRoot()->ActiveSelf());
}

TEST_F(AbilityEffectsTest, BurstsComeFromThePoolAndAFifthRestartsTheFirst)
{
    arena->Hit(HitKind::Paddle, { 0.0f, -5.2f }, true, false, true); // Burst launch
    arena->PrepareCurve({ 0.5f, -5.35f }, false);
    arena->Hit(HitKind::Shield, { -1.0f, -6.05f }, true, false, false);
    // Held by reference, so the checks further down read the bursts as they are then, not as they
    // were here.
    const auto& bursts = Effects().Bursts();
    EXPECT_EQ(bursts[0].kind, AbilityEffects::BurstKind::Curve);
    EXPECT_EQ(ShownRays(bursts[0]), 28);
    EXPECT_EQ(bursts[1].kind, AbilityEffects::BurstKind::Prepare);
    EXPECT_EQ(ShownRays(bursts[1]), 12);
    EXPECT_EQ(bursts[2].kind, AbilityEffects::BurstKind::Shield);
    EXPECT_FALSE(bursts[3].root->ActiveSelf());
    EXPECT_EQ(arena->FeedbackStats().curveLaunches, 1);
    EXPECT_EQ(arena->FeedbackStats().preparations, 1);

    // A step of 0.1 s is shorter than the preparation's 0.24 s, so the first three bursts are
    // still running and the next one has to take the last free place.
    DrawEffects(0.1f);
    arena->PrepareCurve({ 0.0f, -5.35f }, false);
    EXPECT_TRUE(bursts[3].root->ActiveSelf());
    const int objects = arena->FeedbackObjectCount();
    // All four places are busy now, so the first burst is taken over while it still runs. Its kind
    // and age start afresh, and of its 28 rays only the 5 of a reduced preparation stay active.
    arena->PrepareCurve({ 2.0f, -5.35f }, true);
    EXPECT_EQ(bursts[0].kind, AbilityEffects::BurstKind::Prepare);
    EXPECT_FLOAT_EQ(bursts[0].age, 0.0f);
    EXPECT_EQ(ShownRays(bursts[0]), 5);
    EXPECT_EQ(arena->FeedbackObjectCount(), objects);
}

TEST_F(AbilityEffectsTest, PreparationRaysCloseInAndHideWhenTheirTimeIsUp)
{
    arena->PrepareCurve({ 0.0f, -5.35f }, false);
    const AbilityEffects::Burst& b = Effects().Bursts()[0];
    DrawEffects(0.12f); // halfway through 0.24 s
    // Half of the time is left, so ray 0 starts at 0.5 * 0.62 = 0.31 from the centre and ends 0.08
    // further out, at 0.39. The distance shrinks with the time left, which draws the rays inwards.
    const float a = 0.62f;
    EXPECT_NEAR(b.rays[0]->GetPosition(0).x, 0.5f * a, 1e-5f);
    EXPECT_NEAR(b.rays[0]->GetPosition(1).x, 0.5f * a + 0.5f * 0.16f, 1e-5f);
    // Ray 0 is white and ray 1 carries the curve's colour, both brighter than 1. Alpha is the
    // share of time left and is not multiplied with the colour, so the expected tint is put
    // together from r, g and b.
    EXPECT_EQ(b.rays[0]->StartColor(), glm::vec4(2.2f, 2.2f, 2.2f, 0.5f));
    const glm::vec4 tinted = ArenaPresentation::CurveColor * 2.7f;
    EXPECT_EQ(b.rays[1]->StartColor(), glm::vec4(tinted.r, tinted.g, tinted.b, 0.5f));
    EXPECT_NEAR(b.rays[0]->StartWidth(), 0.025f + 0.085f * 0.5f, 1e-6f);
    EXPECT_FLOAT_EQ(b.glow->PropertyBlock().GetColor("_BaseColor").a, 0.25f * 0.35f);
    EXPECT_TRUE(b.root->ActiveSelf());
    // The two steps add up to exactly 0.24 s: a burst whose age reaches its duration is already
    // over.
    DrawEffects(0.12f);
    EXPECT_FALSE(b.root->ActiveSelf());
    EXPECT_FALSE(Effects().HasTransient());
}

TEST_F(AbilityEffectsTest, ResetHidesEverythingAndKeepsCounters)
{
    Serve();
    // Several returns bank enough energy for the shield and the curve together.
    for (int i = 0; i < 3; ++i)
        ReturnOnce();
    ASSERT_TRUE(match.ActivateShield());
    ASSERT_TRUE(match.ArmCurve());
    // One shield activation, one shield strike and one curve launch: the three counters read at
    // the end must each show exactly 1.
    arena->ActivateShield(false);
    arena->Hit(HitKind::Shield, { 0.0f, -6.05f }, true, false, false);
    arena->Hit(HitKind::Paddle, { 0.0f, -5.2f }, true, false, true);
    Frame();
    const int objects = arena->FeedbackObjectCount();
    ASSERT_TRUE(arena->HasTransientFeedback());
    // The reset is a matter of the presentation and does not tell the match to drop its abilities.
    // The checks follow without another frame, since a new draw could show the charge and the
    // barrier again.
    arena->ResetFeedback();
    AbilityEffects& fx = Effects();
    EXPECT_FALSE(fx.ChargeRoot()->ActiveSelf());
    EXPECT_FALSE(fx.BarrierRoot()->ActiveSelf());
    EXPECT_FALSE(fx.ShockLines()[0]->Object().ActiveSelf());
    for (const auto& b : fx.Bursts())
        EXPECT_FALSE(b.root->ActiveSelf());
    EXPECT_FALSE(fx.HasTransient());
    EXPECT_EQ(fx.BarrierOpening(), 0.0f);
    EXPECT_EQ(arena->FeedbackObjectCount(), objects);
    EXPECT_EQ(arena->FeedbackStats().shieldImpacts, 1);
    EXPECT_EQ(arena->FeedbackStats().curveLaunches, 1);
    EXPECT_EQ(arena->FeedbackStats().shieldActivations, 1);
}
