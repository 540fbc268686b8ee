/*
 * Checks the numbers, texts and colours behind the match controls by calling MatchControlsModel
 * directly with hand-made input. The layout cases start from a 1080 x 1920 fit in which the court
 * edge is the one free value, and the ability cases change a field or two of a shared base state.
 * The swipe cases pass the clock in as an argument, so they need no real time and each call must
 * carry the time it stands for. Expected values are literals or small sums, so a changed constant
 * in the model needs the same change here.
 */
#include "interface/MatchControlsModel.h"

#include <gtest/gtest.h>

namespace {

constexpr glm::vec4 Tint { 0.78f, 1.0f, 0.36f, 1.0f };
constexpr glm::vec4 Accent { 0.12f, 0.94f, 1.0f, 1.0f };

// A fit whose court edge lands at `edge` reference pixels (scale 1, court centred).
ResponsiveLayout::Fit FitWithCourtEdge(float edge)
{
    ResponsiveLayout::Fit fit;
    fit.Scale = 1.0f;
    // Half the court, 4.4 units, spans from the edge to the screen centre at 540. An edge of 150
    // gives 4.4 / 390 units per pixel. The edge must stay below 540, where the divisor reaches
    // zero.
    float unitsPerPixel = 4.4f / (540.0f - edge);
    fit.WorldUnitsPerPixel = { unitsPerPixel, unitsPerPixel };
    fit.SafeArea = { 0, 0, 1080, 1920 };
    fit.Content = { 0, 0, 1080, 1920 };
    // The play area starts 286 px up and is 1634 px high, so its centre lies at 286 + 817 = 1103,
    // the figure the goal line sum below relies on.
    fit.PlayArea = { 0, 286, 1080, 1634 };
    return fit;
}

} // namespace

TEST(MatchControlsModel, NarrowScreenRailAndClampedButtons)
{
    auto rail = MatchControlsModel::AbilityRail(FitWithCourtEdge(150.0f), "Nexus");
    EXPECT_NEAR(rail.CourtEdge, 150.0f, 1e-3f);
    // On this narrow edge the rail takes 139 px from x = 4, so it ends at 143, 7 px short of the
    // court.
    EXPECT_NEAR(rail.Frame.z, 139.0f, 1e-3f);
    EXPECT_NEAR(rail.Frame.x, 4.0f, 1e-3f);
    EXPECT_NEAR(rail.BurstButton.z, 138.0f, 1e-3f);
    for (auto button : { rail.BurstButton, rail.ShieldButton }) {
        EXPECT_GE(button.x, 5.0f - 1e-3f);
        // A 138 px button starting at x = 5 ends at 143, level with the rail's right end; the
        // range leaves 2 px of play for the clamping.
        EXPECT_LE(button.x, 7.0f + 1e-3f);
        EXPECT_FLOAT_EQ(button.w, 124.0f);
    }
    // The burst hit area ends 2 px above the middle of the wells, the shield's starts 2 px below.
    EXPECT_NEAR(rail.ShieldButton.y - (rail.BurstButton.y + 124.0f), 4.0f, 1e-3f);
}

TEST(MatchControlsModel, RailSitsAboveTheGoalLine)
{
    auto fit = FitWithCourtEdge(300.0f);
    auto rail = MatchControlsModel::AbilityRail(fit, "Nexus");
    // Goal line 6.6 units below the court centre (y 1103 from the bottom): 817 from the top.
    float goal = 1920.0f - (286.0f + 817.0f - 6.6f / fit.WorldUnitsPerPixel.y);
    EXPECT_NEAR(rail.Frame.y + rail.Frame.w, goal - 31.0f, 1e-2f);
    // The width does not keep growing with the edge: the 11 px margin seen at edge 150 would give
    // 289 here.
    EXPECT_NEAR(rail.Frame.z, 176.0f, 1e-3f);
    EXPECT_NEAR(rail.BurstIcon.z, 69.0f, 1e-3f);
}

TEST(MatchControlsModel, WellsTableAndDefault)
{
    EXPECT_EQ(MatchControlsModel::AbilityWells("PrismaBoreal"), glm::vec4(0.437f, 0.256f, 0.441f, 0.74f));
    // An id that is not in the table gets the default wells instead of an error.
    EXPECT_EQ(MatchControlsModel::AbilityWells("Unknown"), glm::vec4(0.5f, 0.28f, 0.5f, 0.73f));
}

TEST(MatchControlsModel, MissingEnergyShowsTheShortfall)
{
    MatchControlsModel::AbilityState s;
    s.Energy = 39.0f;
    s.Phase = MatchPhase::Playing;
    s.Tint = Tint;
    s.Cost = 40;
    s.Duration = 5.0f;
    auto look = MatchControlsModel::Ability(s);
    // The escape takes exactly four hex digits, so this is the minus sign U+2212 followed by "1":
    // 40 needed, 39 there. A plain hyphen would not match.
    EXPECT_EQ(look.State, "\u22121");
    glm::vec4 dim { 0.19f, 0.24f, 0.31f, 1.0f };
    EXPECT_EQ(look.IconColor, MatchControlsModel::Lerp(dim, Tint, 0.13f + 0.28f));
    EXPECT_EQ(look.PlateColor, MatchControlsModel::Lerp({ 0.043f, 0.098f, 0.16f, 1.0f }, Tint, 0.06f));
    EXPECT_FLOAT_EQ(look.RingColor.a, 0.26f);
    EXPECT_FALSE(look.Glow);
}

TEST(MatchControlsModel, AbilityStates)
{
    MatchControlsModel::AbilityState base;
    base.Phase = MatchPhase::Playing;
    base.Tint = Tint;
    base.Cost = 60;
    // Energy covers the cost, yet Ready stays unset, so each state below comes from the field it
    // changes and not from a shortage.
    base.Energy = 80.0f;
    base.Duration = 9.0f;

    auto active = base;
    active.Active = true;
    auto look = MatchControlsModel::Ability(active);
    EXPECT_EQ(look.State, "ATIVO");
    EXPECT_EQ(look.StateColor, Tint);
    EXPECT_FLOAT_EQ(look.RingFill, 1.0f);

    auto cooling = base;
    cooling.Cooldown = 4.2f;
    look = MatchControlsModel::Ability(cooling);
    // Remaining seconds round up, 4.2 to 5, while the ring uses the exact value: 1 - 4.2 / 9 is
    // about 0.53.
    EXPECT_EQ(look.State, "5s");
    EXPECT_FLOAT_EQ(look.RingColor.a, 0.72f);
    EXPECT_NEAR(look.RingFill, 1.0f - 4.2f / 9.0f, 1e-6f);

    auto ready = base;
    ready.Ready = true;
    ready.Reduced = true;
    look = MatchControlsModel::Ability(ready);
    EXPECT_EQ(look.State, "");
    EXPECT_TRUE(look.Glow);
    EXPECT_FLOAT_EQ(look.GlowColor.a, 0.7f);
    EXPECT_EQ(look.IconColor, Tint);

    auto serving = base;
    serving.Phase = MatchPhase::Serving;
    look = MatchControlsModel::Ability(serving);
    EXPECT_EQ(look.State, "");
    EXPECT_FLOAT_EQ(look.RingFill, 0.0f);
    EXPECT_NEAR(look.IconColor.r, MatchControlsModel::Lerp({ 0.19f, 0.24f, 0.31f, 1 }, Tint, 0.12f).r, 1e-6f);
}

TEST(MatchControlsModel, CostMarksOnTheEnergyTrack)
{
    auto mark = MatchControlsModel::ThresholdMark(40);
    // One energy point is 4.26 px. Cost 40 falls at 170.4, and the 4 px wide mark starts 2 px
    // earlier to be centred on it.
    EXPECT_NEAR(mark.x, 40 * 4.26f - 2, 1e-4f);
    EXPECT_EQ(glm::vec3(mark.y, mark.z, mark.w), glm::vec3(-4, 4, 16));
    auto plate = MatchControlsModel::PricePlate(60);
    // The same centring for the 66 px plate: 60 x 4.26 = 255.6, less 33.
    EXPECT_NEAR(plate.x, 60 * 4.26f - 33, 1e-4f);
    EXPECT_EQ(glm::vec3(plate.y, plate.z, plate.w), glm::vec3(14, 66, 30));
}

TEST(MatchControlsModel, VisorsAndPips)
{
    auto both = MatchControlsModel::VisorLayout(true, true, 50.0f, 5, 7, Accent);
    EXPECT_FLOAT_EQ(both.LifeX, 113.0f);
    EXPECT_FLOAT_EQ(both.EnergyX, 487.0f);
    // 19 is half the difference between the 106 px height here and the 68 px of the layout with
    // lives alone.
    EXPECT_FLOAT_EQ(both.LifeY, 19.0f);
    EXPECT_FLOAT_EQ(both.Height, 106.0f);
    EXPECT_EQ(both.Pips, 7);
    EXPECT_FLOAT_EQ(both.EnergyFill, 213.0f);
    // Pips count from zero, so 6 is the last of seven and its right end closes the row.
    auto last = MatchControlsModel::PipRect(both, 6);
    EXPECT_NEAR(last.x + last.z, 113.0f + 27.0f + 304.0f, 1e-3f);

    // The row stops at 11 pips even when 15 are asked for.
    EXPECT_EQ(MatchControlsModel::VisorLayout(true, false, 0, 5, 15, Accent).Pips, 11);
    auto lifeOnly = MatchControlsModel::VisorLayout(true, false, 0, 3, 2, Accent);
    EXPECT_FLOAT_EQ(lifeOnly.LifeX, 361.0f);
    EXPECT_FLOAT_EQ(lifeOnly.LifeY, 0.0f);
    EXPECT_FLOAT_EQ(lifeOnly.Height, 68.0f);
    EXPECT_EQ(MatchControlsModel::PipColor(lifeOnly, 1, 2), lifeOnly.LifeColor);
    EXPECT_EQ(MatchControlsModel::PipColor(lifeOnly, 2, 2), glm::vec4(0.22f, 0.12f, 0.18f, 0.9f));
    auto energyOnly = MatchControlsModel::VisorLayout(false, true, 100.0f, 0, 0, Accent);
    EXPECT_FALSE(energyOnly.Life);
    EXPECT_FLOAT_EQ(energyOnly.EnergyX, 300.0f);
    EXPECT_FLOAT_EQ(energyOnly.EnergyFill, 426.0f);
}

TEST(MatchControlsModel, VerticalBudgetFollowsTheSafeArea)
{
    auto fit = FitWithCourtEdge(200.0f);
    EXPECT_FLOAT_EQ(MatchControlsModel::SwipeTop(fit), 1720.0f);
    // 1720 less the 106 px height and a 12 px gap. Without the energy visor the height is 68,
    // which gives 1640.
    EXPECT_FLOAT_EQ(MatchControlsModel::VisorTop(fit, true), 1602.0f);
    EXPECT_FLOAT_EQ(MatchControlsModel::VisorTop(fit, false), 1640.0f);
    fit.Content.Y = 100.0f; // the frame sits 100 px above the safe area's bottom
    EXPECT_FLOAT_EQ(MatchControlsModel::SwipeTop(fit), 1820.0f);
}

TEST(MatchControlsModel, SwipeRestartsOnlyOnANewDirection)
{
    MatchControlsModel::Swipe swipe;
    swipe.Show(0.5f, 1.0f); // under a pixel: ignored
    EXPECT_EQ(swipe.Direction, 0);
    swipe.Show(12.0f, 1.0f);
    EXPECT_EQ(swipe.Direction, 1);
    EXPECT_FLOAT_EQ(swipe.Started, 1.0f);
    swipe.Show(8.0f, 1.5f); // same way inside the light: same animation
    EXPECT_FLOAT_EQ(swipe.Started, 1.0f);
    // Each accepted swipe lights the side for 0.95 s from its own time: 1.5 + 0.95. The first one
    // lasted until 1.95, so this one still falls inside it.
    EXPECT_FLOAT_EQ(swipe.Until, 2.45f);
    swipe.Show(-3.0f, 1.6f); // the other way: restarts
    EXPECT_EQ(swipe.Direction, -1);
    EXPECT_FLOAT_EQ(swipe.Started, 1.6f);
    swipe.Show(-3.0f, 3.0f); // the light ran out: restarts
    EXPECT_FLOAT_EQ(swipe.Started, 3.0f);
}

TEST(MatchControlsModel, ChevronsLightTheSwipeSide)
{
    MatchControlsModel::Swipe swipe;
    swipe.Show(-5.0f, 10.0f);
    auto left = MatchControlsModel::Chevron(swipe, 0, 0, 10.0f, Accent, false);
    auto right = MatchControlsModel::Chevron(swipe, 1, 0, 10.0f, Accent, false);
    // Side 1 is the right; a swipe to the left leaves it at the dim level.
    EXPECT_FLOAT_EQ(right.Stroke.a, 0.22f);
    EXPECT_FLOAT_EQ(right.Halo.a, 0.09f);
    EXPECT_GT(left.Stroke.a, 0.38f);
    auto reduced = MatchControlsModel::Chevron(swipe, 0, 5, 10.0f, Accent, true);
    // Reduced motion gives a fixed level, 0.38 + 0.2135 = 0.5935.
    EXPECT_FLOAT_EQ(reduced.Stroke.a, 0.38f + 0.61f * 0.35f);
    // Idle: both sides breathe.
    MatchControlsModel::Swipe idle;
    EXPECT_GT(MatchControlsModel::Chevron(idle, 1, 0, 0.15f, Accent, false).Stroke.a, 0.38f);
    EXPECT_FLOAT_EQ(MatchControlsModel::ChevronX(0, 0), 456.0f);
    EXPECT_FLOAT_EQ(MatchControlsModel::ChevronX(1, 11), 488.0f + 38.0f * 11 + 32.0f);
}
