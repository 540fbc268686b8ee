/*
 * Checks the pickups, the strikes they arm and the boss hazards on a campaign run alone, passing
 * paddle and ball positions in by hand. Pickup tests advance time and offer a paddle position
 * after each tick, either far away to miss or right under the pickup to catch. Strike tests note
 * the health of the bricks, hit one from below and compare the whole board. Hazard tests raise a
 * hazard directly, wait out its 0.85 s warning, and then apply it to a chosen position and
 * velocity.
 */
#include "CampaignTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <ostream>

using namespace campaigntest;

namespace {

constexpr float Far = 100.0f; // a paddle position that never catches anything

// Ticks (collecting with the paddle far away) until a pickup shows; returns the seconds waited.
float WaitForPickup(CampaignRun& run, float limit = 60.0f)
{
    float waited = 0.0f;
    while (run.Pickup() == PhasePower::None && waited < limit) {
        run.Tick(0.1f);
        run.Collect(Far, 0.9f);
        waited += 0.1f;
    }
    return waited;
}

// Lets the current pickup fall past the paddle.
void MissPickup(CampaignRun& run)
{
    for (int i = 0; i < 200 && run.Pickup() != PhasePower::None; ++i) {
        run.Tick(0.1f);
        run.Collect(Far, 0.9f);
    }
}

// Moves the paddle under the current pickup until it is caught.
PhasePower CatchPickup(CampaignRun& run)
{
    for (int i = 0; i < 400; ++i) {
        run.Tick(0.02f);
        PhasePower p = run.Collect(run.PickupPosition().x, 0.9f);
        if (p != PhasePower::None)
            return p;
    }
    return PhasePower::None;
}

TEST(Pickups, FirstAppearsAfterFourSecondsThenFalls)
{
    CampaignRun run(1, CurrentRules(), PreparationBonus::None, "pickups");
    // Stops one tick short of four seconds to show that the pickup does not come early.
    TickFor(run, 3.9f);
    EXPECT_EQ(run.Pickup(), PhasePower::None);
    run.Tick(0.1f);
    ASSERT_EQ(run.Pickup(), PhasePower::TrincaVexo);
    EXPECT_EQ(run.PickupPosition(), glm::vec2(0.0f, 6.16f));
    EXPECT_FALSE(run.PickupReady());
    TickFor(run, 0.7f);
    EXPECT_FALSE(run.PickupReady());
    EXPECT_FLOAT_EQ(run.PickupPosition().y, 6.16f); // shown, not yet falling
    // The pause ends after 0.8 s, and the tick that ends it already moves the pickup by a full
    // step: 0.1 s * 3.9 = 0.39.
    run.Tick(0.1f);
    EXPECT_TRUE(run.PickupReady());
    EXPECT_NEAR(run.PickupPosition().y, 6.16f - 0.39f, 1e-4f); // 3.9 units per second
    run.Tick(0.1f);
    EXPECT_NEAR(run.PickupPosition().y, 6.16f - 0.78f, 1e-4f);
    EXPECT_EQ(run.Collect(Far, 0.9f), PhasePower::None);
}

struct TableCase {
    int stage;
    std::vector<PhasePower> powers;
    friend std::ostream& operator<<(std::ostream& os, const TableCase& c) { return os << "stage " << c.stage; }
};

class PickupTables : public testing::TestWithParam<TableCase> { };

TEST_P(PickupTables, CycleThroughTheStagesTableAndTheFiveLanes)
{
    const TableCase& c = GetParam();
    CampaignRun run(c.stage, CurrentRules(), PreparationBonus::None, "tables");
    // Five lanes and then the first again, so the sixth pickup proves that the cycle wraps.
    const float lanes[] = { 0.0f, -1.9f, 1.9f, -0.8f, 0.8f, 0.0f };
    for (int i = 0; i < 6; ++i) {
        float waited = WaitForPickup(run);
        // The first wait is left out because it uses the shorter opening delay. Later ones are 9
        // seconds, counted from the moment the previous pickup was gone.
        if (i > 0) {
            EXPECT_NEAR(waited, 9.0f, 0.15f) << "pickup " << i;
        }
        // The power list wraps on its own length, independent of the lanes. With three powers,
        // pickup 3 shows the first power again while it falls in the fourth lane.
        ASSERT_EQ(run.Pickup(), c.powers[static_cast<size_t>(i) % c.powers.size()]) << "pickup " << i;
        EXPECT_FLOAT_EQ(run.PickupPosition().x, lanes[i]) << "pickup " << i;
        MissPickup(run);
        EXPECT_EQ(run.Pickup(), PhasePower::None); // gone below the court
    }
}

INSTANTIATE_TEST_SUITE_P(Table, PickupTables,
    testing::Values(TableCase { 1,
                        { PhasePower::TrincaVexo, PhasePower::RaioDeColuna, PhasePower::RaqueteExpandida,
                            PhasePower::BolaRelampago } },
        TableCase { 33, // planets are a board too
            { PhasePower::TrincaVexo, PhasePower::RaioDeColuna, PhasePower::RaqueteExpandida,
                PhasePower::BolaRelampago } },
        TableCase { 53, { PhasePower::TrincaVexo, PhasePower::RaqueteExpandida, PhasePower::BolaRelampago } },
        TableCase { 73, { PhasePower::TrincaVexo, PhasePower::RaqueteExpandida, PhasePower::BolaRelampago } },
        TableCase { 20, { PhasePower::RaqueteExpandida, PhasePower::BolaRelampago } }));

TEST(Pickups, TheWidePaddleHoldsBackTheNextPickup)
{
    CampaignRun run(20, CurrentRules(), PreparationBonus::None, "wide");
    WaitForPickup(run);
    ASSERT_EQ(CatchPickup(run), PhasePower::RaqueteExpandida);
    EXPECT_FLOAT_EQ(run.WideTime(), 8.0f);
    EXPECT_EQ(run.LastPower(), PhasePower::RaqueteExpandida);
    EXPECT_FLOAT_EQ(run.FeedbackTime(), 1.6f);
    float waited = WaitForPickup(run);
    // The 9 second clock stands still while the paddle is wide, so the two times add up instead of
    // overlapping.
    EXPECT_NEAR(waited, 17.0f, 0.15f); // 8 s wide, then the 9 s clock
}

TEST(Pickups, CatchNeedsThePaddleUnderIt)
{
    CampaignRun run(1, CurrentRules(), PreparationBonus::None, "catch");
    WaitForPickup(run);
    // Let it fall to the paddle's height, then try beside it and under it.
    while (run.PickupPosition().y > -5.35f)
        run.Tick(0.01f);
    float x = run.PickupPosition().x;
    // A catch reaches a little past the paddle's edge: 0.45 beyond it fails and 0.43 succeeds. The
    // failed try must leave the pickup in place for the second one.
    EXPECT_EQ(run.Collect(x + 0.9f + 0.45f, 0.9f), PhasePower::None);
    EXPECT_EQ(run.Collect(x + 0.9f + 0.43f, 0.9f), PhasePower::TrincaVexo);
    EXPECT_EQ(run.Pickup(), PhasePower::None);
}

TEST(Pickups, ColumnStrikeIsNotCaughtWhileTheExplosiveBallIsArmed)
{
    CampaignRun run(1, CurrentRules(), PreparationBonus::None, "column");
    WaitForPickup(run);
    // Lets the first entry of the stage's table go by, since the column strike is the second.
    MissPickup(run);
    WaitForPickup(run);
    ASSERT_EQ(run.Pickup(), PhasePower::RaioDeColuna);
    run.ArmExplosiveBall();
    // The paddle is under the pickup the whole way down, so the refusal can only come from the
    // power that is already armed.
    EXPECT_EQ(CatchPickup(run), PhasePower::None);
    EXPECT_EQ(run.Pickup(), PhasePower::None); // fell through and is gone
    EXPECT_EQ(run.ArmedPower(), PhasePower::BolaExplosiva);
}

TEST(Pickups, ExplosiveBallCanBeArmedOnlyOnLiveThemedStages)
{
    CampaignRun themed(7, CurrentRules(), PreparationBonus::None, "arm");
    EXPECT_TRUE(themed.CanArmExplosiveBall());
    themed.ArmExplosiveBall();
    EXPECT_FALSE(themed.CanArmExplosiveBall()); // already armed
    CampaignRun boss(20, CurrentRules(), PreparationBonus::None, "arm");
    EXPECT_FALSE(boss.CanArmExplosiveBall());
    CampaignRun lost(7, CurrentRules(), PreparationBonus::None, "arm");
    // The call returns true when it takes the last life, which ends the loop.
    while (!lost.LoseLife()) { }
    EXPECT_FALSE(lost.CanArmExplosiveBall());
}

// Strikes -----------------------------------------------------------------------------------

int Grid(const CampaignBrick& a, const CampaignBrick& b)
{
    glm::vec2 d = a.bounds.Center() - b.bounds.Center();
    return static_cast<int>(std::nearbyint(std::fabs(d.x) / 1.3f) + std::nearbyint(std::fabs(d.y) / 0.67f));
}

// The bricks a strike from `target` should reach: up to three nearest by grid distance under
// 2.01, ties to the first in board order.
std::vector<int> ExpectedNeighbours(const CampaignRun& run, int target)
{
    std::vector<std::pair<int, int>> candidates;
    const auto& bricks = run.Bricks();
    for (size_t i = 0; i < bricks.size(); ++i) {
        if (static_cast<int>(i) == target || !bricks[i].Alive())
            continue;
        int g = Grid(bricks[i], bricks[static_cast<size_t>(target)]);
        // Distances are whole numbers, so this lets 1 and 2 in and keeps 3 out.
        if (g < 2.01f)
            candidates.emplace_back(g, static_cast<int>(i));
    }
    std::stable_sort(candidates.begin(), candidates.end());
    std::vector<int> out;
    for (size_t i = 0; i < candidates.size() && i < 3; ++i)
        out.push_back(candidates[i].second);
    return out;
}

TEST(Strikes, OpeningImpactDestroysTheFirstBrickAndUpToThreeNeighbours)
{
    // Find a board where the lowest brick has neighbours, so the strike has something to spread to.
    for (int attempt = 0; attempt < 20; ++attempt) {
        // The number in the run id changes from try to try, to get another board when the last one
        // had no neighbours.
        CampaignRun run(98, CurrentRules(), PreparationBonus::OpeningAttack, "impact-" + std::to_string(attempt));
        ASSERT_EQ(run.ArmedPower(), PhasePower::ImpactoRubro);
        int target = LowestBrick(run);
        std::vector<int> neighbours = ExpectedNeighbours(run, target);
        if (neighbours.empty())
            continue;
        std::vector<int> healthBefore;
        for (auto& b : run.Bricks())
            healthBefore.push_back(b.health);

        // An echo ball's hit does not release the strike.
        HitFromBelow(run, run.Bricks()[static_cast<size_t>(target)], false);
        EXPECT_EQ(run.ArmedPower(), PhasePower::ImpactoRubro);
        // The echo's hit still does its ordinary damage of 1; it only leaves the strike armed for
        // the main ball.
        EXPECT_EQ(run.Bricks()[static_cast<size_t>(target)].health, healthBefore[static_cast<size_t>(target)] - 1);

        HitFromBelow(run, run.Bricks()[static_cast<size_t>(target)], true);
        EXPECT_EQ(run.ArmedPower(), PhasePower::None);
        EXPECT_EQ(run.HitEffect(), PhasePower::ImpactoRubro);
        // The serial is 1 after two hits, so the plain hit did not count as a strike effect.
        EXPECT_EQ(run.HitEffectSerial(), 1);
        EXPECT_FLOAT_EQ(run.HitEffectTime(), 0.42f);
        EXPECT_EQ(run.HitEffectPosition(), run.Bricks()[static_cast<size_t>(target)].bounds.Center());
        for (size_t i = 0; i < run.Bricks().size(); ++i) {
            bool struck = static_cast<int>(i) == target
                || std::find(neighbours.begin(), neighbours.end(), static_cast<int>(i)) != neighbours.end();
            // The impact takes struck bricks to 0 whatever health they had, and bricks out of its
            // reach keep theirs.
            EXPECT_EQ(run.Bricks()[i].health, struck ? 0 : healthBefore[i]) << "brick " << i;
        }
        // Spent: losing a life now arms nothing.
        run.LoseLife();
        EXPECT_EQ(run.ArmedPower(), PhasePower::None);
        // One suitable board is enough. The failure below is reached only if none of the 20 tries
        // had neighbours.
        return;
    }
    FAIL() << "no board with neighbours found";
}

// The opening strike is owed until it has been used. Another power may replace it for a while, but
// losing a life brings it back.
TEST(Strikes, LosingALifeBeforeTheOpeningStrikeRearmsIt)
{
    CampaignRun run(7, CurrentRules(), PreparationBonus::OpeningAttack, "rearm");
    run.ArmExplosiveBall(); // something else took its place
    run.LoseLife();
    EXPECT_EQ(run.ArmedPower(), PhasePower::ImpactoRubro);
}

TEST(Strikes, ColumnStrikeHitsOnlyItsColumn)
{
    CampaignRun run(98, CurrentRules(), PreparationBonus::None, "column-strike");
    WaitForPickup(run);
    MissPickup(run);
    WaitForPickup(run);
    ASSERT_EQ(CatchPickup(run), PhasePower::RaioDeColuna);
    ASSERT_EQ(run.ArmedPower(), PhasePower::RaioDeColuna);
    int target = LowestBrick(run);
    float column = run.Bricks()[static_cast<size_t>(target)].bounds.Center().x;
    std::vector<int> before;
    for (auto& b : run.Bricks())
        before.push_back(b.health);
    HitFromBelow(run, run.Bricks()[static_cast<size_t>(target)]);
    int hitCount = 0;
    for (size_t i = 0; i < run.Bricks().size(); ++i) {
        // Bricks share a column when their centres agree in x within 0.01. Height plays no part,
        // so the strike reaches the column's whole length.
        bool same = std::fabs(run.Bricks()[i].bounds.Center().x - column) < 0.01f;
        EXPECT_EQ(run.Bricks()[i].health, before[i] - (same ? 1 : 0)) << "brick " << i;
        hitCount += same;
    }
    EXPECT_GE(hitCount, 1);
    EXPECT_EQ(run.HitEffect(), PhasePower::RaioDeColuna);
}

// Spreads to the same neighbours as the opening impact, but takes only one health from each brick
// instead of destroying it.
TEST(Strikes, ExplosiveBallTakesOneFromTheTargetAndItsNearestNeighbours)
{
    CampaignRun run(98, CurrentRules(), PreparationBonus::None, "explosive");
    run.ArmExplosiveBall();
    int target = LowestBrick(run);
    std::vector<int> neighbours = ExpectedNeighbours(run, target);
    std::vector<int> before;
    for (auto& b : run.Bricks())
        before.push_back(b.health);
    HitFromBelow(run, run.Bricks()[static_cast<size_t>(target)]);
    for (size_t i = 0; i < run.Bricks().size(); ++i) {
        bool struck = static_cast<int>(i) == target
            || std::find(neighbours.begin(), neighbours.end(), static_cast<int>(i)) != neighbours.end();
        EXPECT_EQ(run.Bricks()[i].health, before[i] - (struck ? 1 : 0)) << "brick " << i;
    }
    EXPECT_EQ(run.ArmedPower(), PhasePower::None);
}

// Boss hazards ------------------------------------------------------------------------------

struct ShapeCase {
    CampaignHazard hazard;
    int side;
    std::vector<glm::vec2> centers;
    glm::vec2 size;
    bool solid;
    std::vector<float> motion;
};

class HazardShapes : public testing::TestWithParam<ShapeCase> { };

TEST_P(HazardShapes, RaiseTheirObstaclesOnTheirSide)
{
    const ShapeCase& c = GetParam();
    CampaignRun run(20, CurrentRules(), PreparationBonus::None, "shapes");
    run.StartBossHazard(c.hazard, c.side);
    ASSERT_EQ(run.Obstacles().size(), c.centers.size());
    for (size_t i = 0; i < c.centers.size(); ++i) {
        const CampaignObstacle& o = run.Obstacles()[i];
        EXPECT_EQ(o.hazard, c.hazard);
        EXPECT_NEAR(o.bounds.Center().x, c.centers[i].x, 1e-5f);
        EXPECT_NEAR(o.bounds.Center().y, c.centers[i].y, 1e-5f);
        EXPECT_NEAR(o.bounds.width, c.size.x, 1e-5f);
        EXPECT_NEAR(o.bounds.height, c.size.y, 1e-5f);
        // At the start the current bounds equal the origin. Moving hazards are later measured
        // against this unchanged origin.
        EXPECT_EQ(o.origin, o.bounds);
        EXPECT_EQ(o.Solid(), c.solid);
        EXPECT_EQ(o.motion, c.motion[i]);
        EXPECT_FALSE(o.spent);
        EXPECT_EQ(o.age, 0.0f);
    }
}

// Single hazards stand on the side they are given, while portals, currents and sieges come in
// pairs that cover both halves. The paired currents have opposite motions, but both siege blocks
// share the motion given by the side.
INSTANTIATE_TEST_SUITE_P(Table, HazardShapes,
    testing::Values(ShapeCase { CampaignHazard::Containment, 1, { { 2.1f, 2.5f } }, { 2.15f, 0.42f }, true, { 0 } },
        ShapeCase { CampaignHazard::Vortex, -1, { { -1.35f, 0.65f } }, { 3.45f, 3.45f }, false, { -1 } },
        ShapeCase { CampaignHazard::Steam, 1, { { 2.55f, 0.1f } }, { 3.6f, 1.1f }, false, { 1 } },
        ShapeCase { CampaignHazard::Pixel, -1, { { -1.65f, 1.6f } }, { 1.45f, 1.45f }, true, { 0 } },
        ShapeCase { CampaignHazard::Root, 1, { { 3.18f, -0.7f } }, { 2.44f, 0.5f }, true, { 1 } },
        ShapeCase {
            CampaignHazard::Portal, -1, { { -2.12f, 0.55f }, { 2.12f, -0.55f } }, { 1.32f, 1.32f }, false, { 0, 0 } },
        ShapeCase { CampaignHazard::Shockwave, 1, { { 1.5f, 0.95f } }, { 4.8f, 4.8f }, false, { 1 } },
        ShapeCase {
            CampaignHazard::Current, 1, { { -1.9f, -0.15f }, { 1.9f, -0.15f } }, { 2.12f, 2.7f }, false, { 1, -1 } },
        ShapeCase { CampaignHazard::Inversion, -1, { { -0.48f, 1.28f } }, { 6.05f, 0.38f }, false, { -1 } },
        ShapeCase {
            CampaignHazard::Siege, -1, { { -2.4f, 2.1f }, { 2.4f, 2.1f } }, { 2.32f, 0.48f }, true, { -1, -1 } }));

TEST(HazardMotion, RootsGrowOutOfTheirWall)
{
    for (int side : { 1, -1 }) {
        CampaignRun run(20, CurrentRules(), PreparationBonus::None, "root");
        run.StartBossHazard(CampaignHazard::Root, side);
        TickFor(run, 0.9f, 0.05f); // 0.05 s into its active time
        const CampaignObstacle& root = run.Obstacles()[0];
        EXPECT_LT(root.bounds.width, 0.4f);
        // The edge at the wall must stay at 4.4 while the width grows, so a root gets longer only
        // toward the middle. Fully grown, its centre at 3.18 plus half of 2.44 gives the same 4.4.
        float wallEdge = side > 0 ? root.bounds.Right() : root.bounds.Left();
        EXPECT_NEAR(wallEdge, 4.4f * static_cast<float>(side), 1e-5f);
        TickFor(run, 0.7f, 0.05f);
        EXPECT_NEAR(root.bounds.width, 2.44f, 1e-5f);
        wallEdge = side > 0 ? root.bounds.Right() : root.bounds.Left();
        EXPECT_NEAR(wallEdge, 4.4f * static_cast<float>(side), 1e-5f);
    }
}

TEST(HazardMotion, SiegeSwaysSideways)
{
    CampaignRun run(20, CurrentRules(), PreparationBonus::None, "siege");
    run.StartBossHazard(CampaignHazard::Siege, 1);
    TickFor(run, 0.85f + 0.5f, 0.05f);
    const CampaignObstacle& left = run.Obstacles()[0];
    // Half a second into its active time the block is 0.74 * sin(1.15), about 0.675, from its
    // origin. The sway depends on the active time only and not on the 0.85 s of warning.
    EXPECT_NEAR(left.bounds.x, left.origin.x + 0.74f * std::sin(2.3f * 0.5f), 1e-4f);
    EXPECT_EQ(left.bounds.y, left.origin.y);
}

// The angle is measured from the vertical. Turning (0, 7) by 0.5 gives about (3.356, 6.143), and a
// falling ball stays falling. A turn of 3 rad is cut to 1.09 so that the ball never ends up flying
// almost level.
TEST(Deflect, KeepsSpeedAndVerticalDirectionAndClamps)
{
    glm::vec2 up = CampaignRun::Deflect({ 0.0f, 7.0f }, 0.5f);
    EXPECT_NEAR(up.x, 7.0f * std::sin(0.5f), 1e-5f);
    EXPECT_NEAR(up.y, 7.0f * std::cos(0.5f), 1e-5f);
    glm::vec2 down = CampaignRun::Deflect({ 0.0f, -7.0f }, 0.5f);
    EXPECT_NEAR(down.y, -7.0f * std::cos(0.5f), 1e-5f);
    glm::vec2 clamped = CampaignRun::Deflect({ 0.0f, 7.0f }, 3.0f);
    EXPECT_NEAR(std::atan2(clamped.x, clamped.y), 1.09f, 1e-5f);
}

struct FieldCase {
    const char* name;
    int stage;
    CampaignHazard hazard;
    int side;
    glm::vec2 position;
    float activeFor; // seconds after the warning (negative: still warning)
    float turnRate; // rad/s expected, 0 = untouched
};

class Fields : public testing::TestWithParam<FieldCase> { };

TEST_P(Fields, BendTheBallInsideThemWhileActive)
{
    const FieldCase& c = GetParam();
    CampaignRun run(c.stage, CurrentRules(), PreparationBonus::None, "fields");
    run.StartBossHazard(c.hazard, c.side);
    // A negative value stops inside the warning, when the field is visible but must not act yet.
    TickFor(run, 0.85f + c.activeFor, 0.05f);
    glm::vec2 v { 0.0f, 7.0f };
    glm::vec2 out = run.ApplyCurrent(c.position, v, 0.01f);
    if (c.turnRate == 0.0f) {
        EXPECT_EQ(out, v) << c.name;
    } else {
        // The ball starts straight up, so its angle afterwards is the turn itself: 1.7 rad/s over
        // 0.01 s gives 0.017 rad. The next check shows that only the direction changed, since 7² =
        // 49.
        EXPECT_NEAR(std::atan2(out.x, out.y), c.turnRate * 0.01f, 1e-4f) << c.name;
        EXPECT_NEAR(out.x * out.x + out.y * out.y, 49.0f, 1e-3f) << c.name;
    }
}

// The vortex weakens toward its rim: 1.0 from the centre with radius 1.725 leaves (1 - 0.58) *
// 1.65, about 0.69 rad/s. The corner row lies inside the square bounds but 2.33 from the centre,
// outside the circle, so nothing happens there.
INSTANTIATE_TEST_SUITE_P(Table, Fields,
    testing::Values(FieldCase { "steam", 20, CampaignHazard::Steam, 1, { 2.55f, 0.1f }, 0.1f, -2.6f },
        FieldCase { "steam warning", 20, CampaignHazard::Steam, 1, { 2.55f, 0.1f }, -0.2f, 0.0f },
        FieldCase { "outside the steam", 20, CampaignHazard::Steam, 1, { -2.55f, 0.1f }, 0.1f, 0.0f },
        FieldCase { "left current", 20, CampaignHazard::Current, 1, { -1.9f, -0.15f }, 0.1f, 1.7f },
        FieldCase { "right current", 20, CampaignHazard::Current, 1, { 1.9f, -0.15f }, 0.1f, -1.7f },
        FieldCase { "vortex", 20, CampaignHazard::Vortex, 1, { 1.35f, -0.35f }, 0.1f, (1.0f - 1.0f / 1.725f) * 1.65f },
        FieldCase { "vortex corner", 20, CampaignHazard::Vortex, 1, { 3.0f, 2.3f }, 0.1f, 0.0f },
        FieldCase { "prelude has no boss", 93, CampaignHazard::Steam, 1, { 2.55f, 0.1f }, 0.1f, 0.0f }),
    [](const auto& info) {
        std::string n = info.param.name;
        std::replace(n.begin(), n.end(), ' ', '_');
        return n;
    });

TEST(CrossingPowers, InversionMirrorsOnce)
{
    CampaignRun run(20, CurrentRules(), PreparationBonus::None, "inversion");
    run.StartBossHazard(CampaignHazard::Inversion, 1);
    TickFor(run, 0.9f, 0.05f);
    glm::vec2 position { 0.0f, 1.35f };
    glm::vec2 velocity { 2.0f, 7.0f };
    // The step from 1.2 to 1.35 crosses the seal's line. Position and velocity are changed in
    // place, so the second call starts from the mirrored velocity and must leave it alone.
    ASSERT_TRUE(run.ApplyCrossingPower({ 0.0f, 1.2f }, position, velocity, 0.17f));
    EXPECT_EQ(velocity, glm::vec2(-2.0f, 7.0f));
    EXPECT_TRUE(run.Obstacles()[0].spent);
    EXPECT_FALSE(run.ApplyCrossingPower({ 0.0f, 1.2f }, position, velocity, 0.17f));
    EXPECT_EQ(velocity, glm::vec2(-2.0f, 7.0f));
}

TEST(CrossingPowers, InversionOfAStraightBallTurnsIt)
{
    CampaignRun run(20, CurrentRules(), PreparationBonus::None, "inversion");
    run.StartBossHazard(CampaignHazard::Inversion, -1);
    TickFor(run, 0.9f, 0.05f);
    glm::vec2 position { 0.0f, 1.35f };
    glm::vec2 velocity { 0.1f, 7.0f };
    ASSERT_TRUE(run.ApplyCrossingPower({ 0.0f, 1.2f }, position, velocity, 0.17f));
    // Mirroring a sideways speed of 0.1 would hardly be noticed, so a nearly straight ball is
    // turned by 0.36 rad toward the hazard's side instead: from about 0.014 to -0.346.
    EXPECT_NEAR(std::atan2(velocity.x, velocity.y), std::atan2(0.1f, 7.0f) - 0.36f, 1e-5f);
}

TEST(CrossingPowers, ShockwaveKicksOnceWhileItsRingPasses)
{
    CampaignRun run(20, CurrentRules(), PreparationBonus::None, "shock");
    run.StartBossHazard(CampaignHazard::Shockwave, 1);
    TickFor(run, 0.85f + 0.575f, 0.025f); // ring radius 1.2
    // Two units from the centre while the ring is at 1.2. Missing this ball must not use up the
    // wave, as the next one still has to be kicked.
    glm::vec2 far { 1.5f + 2.0f, 0.95f };
    glm::vec2 v { 0.0f, 7.0f };
    EXPECT_FALSE(run.ApplyCrossingPower(far, far, v, 0.17f)); // the ring has not reached it
    glm::vec2 onRing { 1.5f + 1.2f, 0.95f };
    // Start and end are the same point: it is the ring that moves, so a ball standing still can be
    // hit too.
    ASSERT_TRUE(run.ApplyCrossingPower(onRing, onRing, v, 0.17f));
    EXPECT_NEAR(std::atan2(v.x, v.y), 0.62f, 1e-5f); // pushed toward its own side
    EXPECT_FALSE(run.ApplyCrossingPower(onRing, onRing, v, 0.17f));
}

TEST(CrossingPowers, PortalsTeleportThePairOnce)
{
    CampaignRun run(20, CurrentRules(), PreparationBonus::None, "portal");
    run.StartBossHazard(CampaignHazard::Portal, 1);
    TickFor(run, 0.9f, 0.05f);
    glm::vec2 position { 2.12f, 0.55f - 0.7f };
    glm::vec2 velocity { 0.0f, 7.0f };
    ASSERT_TRUE(run.ApplyCrossingPower({ 2.12f, 0.55f - 1.0f }, position, velocity, 0.17f));
    EXPECT_NEAR(position.x, -2.12f, 1e-5f);
    // The ball enters from below and leaves above the partner: half the portal, 0.66, then 0.17
    // and a gap of 0.1 put it at y = 0.38. That distance keeps it clear of the exit, and both
    // portals are spent so it cannot be sent back.
    EXPECT_NEAR(position.y, -0.55f + 0.66f + 0.17f + 0.1f, 1e-5f);
    EXPECT_EQ(velocity, glm::vec2(0.0f, 7.0f));
    EXPECT_TRUE(run.Obstacles()[0].spent);
    EXPECT_TRUE(run.Obstacles()[1].spent);
    position = { 2.12f, 0.55f - 0.7f };
    EXPECT_FALSE(run.ApplyCrossingPower({ 2.12f, 0.55f - 1.0f }, position, velocity, 0.17f));
}

TEST(CrossingPowers, PortalsNeedExactlyTheirPair)
{
    CampaignRun run(20, CurrentRules(), PreparationBonus::None, "portal");
    run.StartBossHazard(CampaignHazard::Portal, 1);
    // A third obstacle means that the portals no longer stand alone as a pair, so the teleport is
    // refused even though the path is the same as above.
    run.StartBossHazard(CampaignHazard::Containment, 1);
    TickFor(run, 0.9f, 0.05f);
    glm::vec2 position { 2.12f, 0.55f - 0.7f };
    glm::vec2 velocity { 0.0f, 7.0f };
    EXPECT_FALSE(run.ApplyCrossingPower({ 2.12f, 0.55f - 1.0f }, position, velocity, 0.17f));
}

// The hazard is raised and active, and the step would cross it. What is missing is the themed
// boss, and without one the crossing has no effect.
TEST(CrossingPowers, NothingWithoutAThemedBoss)
{
    CampaignRun run(93, CurrentRules(), PreparationBonus::None, "prelude");
    run.StartBossHazard(CampaignHazard::Inversion, 1);
    TickFor(run, 0.9f, 0.05f);
    glm::vec2 position { 0.0f, 1.35f };
    glm::vec2 velocity { 2.0f, 7.0f };
    EXPECT_FALSE(run.ApplyCrossingPower({ 0.0f, 1.2f }, position, velocity, 0.17f));
}

} // namespace
