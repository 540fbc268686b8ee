/*
 * Drives a whole match through its public calls and checks what a campaign stage does to phase,
 * score, energy, lives and reported events. A typical test starts a campaign, ticks until the
 * serve ends, plants the ball just before the contact it wants, and runs one short tick so that
 * little else can happen. Events are gathered by a listener hooked to the match, so reports can be
 * checked as well as state. The last part plays scripted stages twice and compares the complete
 * outcomes. The order matters: listeners are attached before the campaign starts, and the campaign
 * is started before its run is read.
 */
#include "CampaignTestSupport.h"

#include "match/MatchSimulation.h"

#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <vector>

using namespace campaigntest;

namespace {

// One reported signal in a form that can be compared. Data a signal does not carry is filled with
// fixed values, for instance a zero position for a collision, so the defaulted equality depends
// only on what was really reported. Positions are compared exactly, which the determinism tests
// rely on.
struct Event {
    char what; // 'c' collision, 'i' impact, 's' scored
    HitKind kind;
    glm::vec2 at;
    bool player;
    bool operator==(const Event&) const = default;
};

// Subscribes to the match's three signals and keeps them in order of arrival. The handlers capture
// this object's address, so it must not be copied or moved and has to outlive the last tick that
// can raise an event.
struct Recorder {
    explicit Recorder(MatchSimulation& sim)
    {
        sim.BallCollision += [this](HitKind k) { log.push_back({ 'c', k, {}, false }); };
        sim.Impact += [this](HitKind k, glm::vec2 at, bool p) { log.push_back({ 'i', k, at, p }); };
        sim.Scored += [this](bool p) { log.push_back({ 's', HitKind::Goal, {}, p }); };
    }
    // Counts by signal and kind. For 's' the kind is ignored, because that signal carries only the
    // winning side. The condition is a bool, so each match adds 1 and everything else adds 0.
    int Count(char what, HitKind kind) const
    {
        int n = 0;
        for (auto& e : log)
            n += e.what == what && (what == 's' || e.kind == kind);
        return n;
    }
    int Scored(bool player) const
    {
        int n = 0;
        for (auto& e : log)
            n += e.what == 's' && e.player == player;
        return n;
    }
    std::vector<Event> log;
};

// Ticks through the serve countdown, for 10 seconds at most. It does nothing when the match is not
// serving, so loops may call it at the top of every round. It reports no failure itself; callers
// check the phase where it matters.
void RunServe(MatchSimulation& sim)
{
    for (int i = 0; i < 100 && sim.Phase() == MatchPhase::Serving; ++i)
        sim.Tick(0.1f);
}

// Sends the ball down at x = 4, well to the side of a centred paddle. In 0.01 s at speed 7.2 it
// falls 0.072, from -6.55 to about -6.622, which the match counts as lost.
void LoseBall(MatchSimulation& sim)
{
    sim.SetTestBall({ 4.0f, -6.55f }, { 0.0f, -7.2f });
    sim.Tick(0.01f);
}

// Drops the ball onto the middle of the paddle, wherever the paddle is now, so the return does not
// depend on earlier movement. The short tick leaves time for that one contact only.
void PlayerReturn(MatchSimulation& sim)
{
    sim.SetTestBall({ sim.PlayerX(), -5.0f }, { 0.0f, -7.2f });
    sim.Tick(0.01f);
}

// Holds the ball still out of the way and moves the paddle under the falling pickup until a
// power is collected; returns the ball's velocity at the catch.
bool CatchNextPower(MatchSimulation& sim, Recorder& rec, glm::vec2 hold)
{
    // The count is taken first so that a second call in the same test waits for a new catch and is
    // not satisfied by the earlier one.
    int before = rec.Count('i', HitKind::PowerCollected);
    // 3000 ticks of 0.01 s give 30 seconds. That covers the longest wait used here: after a wide
    // paddle, 8 s of effect plus 9 s of pickup clock plus the fall.
    for (int i = 0; i < 3000; ++i) {
        // Put back before every tick, so the ball cannot drift into a brick or get lost while
        // waiting, and its velocity at the moment of the catch is exactly the one the caller
        // chose.
        sim.SetTestBall({ -4.0f, 0.0f }, hold);
        const CampaignRun* run = sim.Campaign();
        sim.MovePlayer(run->Pickup() != PhasePower::None ? run->PickupPosition().x : 0.0f, 0.01f);
        sim.Tick(0.01f);
        if (rec.Count('i', HitKind::PowerCollected) > before)
            return true;
    }
    return false;
}

// One row of expected start values. The serve speeds follow 7.2 + 0.025 * stage with a ceiling of
// 11: stage 20 gives 7.2 + 0.5 = 7.7, while stage 199 would give 12.175 and is held at 11.
struct StartCase {
    int stage;
    PreparationBonus bonus;
    glm::vec2 servePoint;
    float energy;
    float serveSpeed;
    float shield;
    friend std::ostream& operator<<(std::ostream& os, const StartCase& c) { return os << "stage " << c.stage; }
};

class CampaignStart : public testing::TestWithParam<StartCase> { };

TEST_P(CampaignStart, ServesStraightDownFromTheStagesServePoint)
{
    const StartCase& c = GetParam();
    MatchSimulation sim(5);
    sim.StartCampaign(c.stage, CurrentRules(), c.bonus);
    // An assertion and not an expectation, because the run is dereferenced below.
    ASSERT_NE(sim.Campaign(), nullptr);
    EXPECT_EQ(sim.Phase(), MatchPhase::Serving);
    EXPECT_EQ(sim.Ball(), c.servePoint);
    EXPECT_EQ(sim.Energy(), c.energy);
    EXPECT_FLOAT_EQ(sim.Difficulty(), sim.Campaign()->BossDifficulty());
    RunServe(sim);
    EXPECT_EQ(sim.Phase(), MatchPhase::Playing);
    EXPECT_EQ(sim.Velocity().x, 0.0f);
    EXPECT_NEAR(sim.Velocity().y, -c.serveSpeed, 1e-5f);
    // Read right after the serve ends. The full 5 seconds are still there because the shield's
    // time does not run down during the countdown.
    EXPECT_EQ(sim.ShieldTime(), c.shield);
}

// The rows pair each bonus with a stage where it counts: 40 energy is the plain start, the opening
// attack fills it to 100 and the energy reserve raises it to 80. The stage 7 row shows a reserve
// without effect, and stage 53 has a higher serve point than the others.
INSTANTIATE_TEST_SUITE_P(Table, CampaignStart,
    testing::Values(StartCase { 1, PreparationBonus::None, { 0.0f, -2.35f }, 40.0f, 7.225f, 0.0f },
        StartCase { 53, PreparationBonus::None, { 0.0f, -1.8f }, 40.0f, 7.2f + 0.025f * 53.0f, 0.0f },
        StartCase { 199, PreparationBonus::None, { 0.0f, -2.35f }, 40.0f, 11.0f, 0.0f },
        StartCase { 20, PreparationBonus::OpeningAttack, { 0.0f, -2.35f }, 100.0f, 7.7f, 0.0f },
        StartCase { 73, PreparationBonus::OpeningAttack, { 0.0f, -2.35f }, 100.0f, 7.2f + 0.025f * 73.0f, 0.0f },
        StartCase { 20, PreparationBonus::EnergyReserve, { 0.0f, -2.35f }, 80.0f, 7.7f, 0.0f },
        StartCase { 7, PreparationBonus::EnergyReserve, { 0.0f, -2.35f }, 40.0f, 7.375f, 0.0f }, // not kept here
        StartCase { 20, PreparationBonus::ShieldReserve, { 0.0f, -2.35f }, 40.0f, 7.7f, 5.0f }));

TEST(CampaignStart, ShieldReserveCoversOnlyTheFirstServe)
{
    MatchSimulation sim(5);
    sim.StartCampaign(20, CurrentRules(), PreparationBonus::ShieldReserve);
    RunServe(sim);
    EXPECT_EQ(sim.ShieldTime(), 5.0f);
    // Beside the paddle and heading down, so only the shield can turn it back. One save uses up
    // the whole remaining time, from 5 to 0, and the next ball costs a life as usual.
    sim.SetTestBall({ 4.0f, -6.0f }, { 0.0f, -7.2f });
    sim.Tick(0.01f); // the shield saves it
    EXPECT_EQ(sim.ShieldTime(), 0.0f);
    EXPECT_GT(sim.Velocity().y, 0.0f);
    LoseBall(sim);
    EXPECT_EQ(sim.Campaign()->Lives(), 2);
    RunServe(sim);
    EXPECT_EQ(sim.ShieldTime(), 0.0f);
}

// An ordinary start discards the campaign entirely: the run pointer becomes null and the ball goes
// back to the centre instead of the stage's serve point.
TEST(CampaignStart, ANewMatchDropsTheRun)
{
    MatchSimulation sim(5);
    sim.StartCampaign(1, CurrentRules(), PreparationBonus::None);
    sim.Start(0.5f);
    EXPECT_EQ(sim.Campaign(), nullptr);
    EXPECT_EQ(sim.Ball(), glm::vec2(0.0f, 0.0f));
}

TEST(CampaignLives, EachLostBallCostsALifeAndTheLastEndsTheStageOnce)
{
    MatchSimulation sim(5);
    Recorder rec(sim);
    sim.StartCampaign(1, CurrentRules(), PreparationBonus::None);
    RunServe(sim);
    LoseBall(sim);
    EXPECT_EQ(sim.Campaign()->Lives(), 2);
    EXPECT_EQ(sim.Phase(), MatchPhase::Serving);
    EXPECT_EQ(rec.Count('i', HitKind::Goal), 1);
    // The last event is the goal impact itself. Its flag is false because the point went against
    // the player.
    EXPECT_FALSE(rec.log.back().player);
    // Two more losses without waiting for a serve: placing the test ball is enough to put it in
    // play. Lives go 2, 1, 0 and the stage ends.
    LoseBall(sim);
    LoseBall(sim);
    EXPECT_EQ(sim.Phase(), MatchPhase::Finished);
    EXPECT_EQ(sim.Velocity(), glm::vec2(0.0f, 0.0f));
    EXPECT_EQ(rec.Scored(false), 1);
    EXPECT_EQ(rec.log.back().what, 's');
    // Two more seconds on a finished match, to show that the end is reported once and not again on
    // each tick.
    for (int i = 0; i < 20; ++i)
        sim.Tick(0.1f);
    EXPECT_EQ(rec.Scored(false), 1);
    EXPECT_EQ(rec.Scored(true), 0);
}

TEST(CampaignLives, ContinueServesAgainOncePerGrant)
{
    MatchSimulation sim(5);
    sim.StartCampaign(1, CurrentRules(), PreparationBonus::None);
    RunServe(sim);
    // A refused continue must not use up the grant: the same id is accepted below once the lives
    // are gone.
    EXPECT_FALSE(sim.ContinueCampaign("grant-1")); // lives left
    for (int i = 0; i < 3; ++i)
        LoseBall(sim);
    ASSERT_EQ(sim.Phase(), MatchPhase::Finished);
    ASSERT_TRUE(sim.ContinueCampaign("grant-1"));
    EXPECT_EQ(sim.Phase(), MatchPhase::Serving);
    EXPECT_EQ(sim.Campaign()->Lives(), 1);
    RunServe(sim);
    LoseBall(sim);
    // The stage has ended again, so the refusal here comes from the id being spent, not from the
    // phase.
    EXPECT_FALSE(sim.ContinueCampaign("grant-1"));
    // Without a campaign there is nothing to continue, and the call must answer false instead of
    // touching a missing run.
    MatchSimulation plain(5);
    plain.Start(0.5f);
    EXPECT_FALSE(plain.ContinueCampaign("grant-1"));
}

TEST(CampaignBoss, BallsPastTheBossHitItAndTheLastHitClearsOnce)
{
    MatchSimulation sim(5);
    Recorder rec(sim);
    sim.StartCampaign(20, CurrentRules(), PreparationBonus::None);
    // Each hit but the last leads to a new serve, which is why the serve is run inside the loop.
    // The boss starts with 3 health, so hits 1, 2 and 3 leave 2, 1 and 0 while the player's score
    // counts up.
    for (int hit = 1; hit <= 3; ++hit) {
        RunServe(sim);
        sim.SetTestBall({ 0.0f, 6.55f }, { 0.0f, 7.2f });
        sim.Tick(0.01f);
        EXPECT_EQ(sim.PlayerScore(), hit);
        EXPECT_EQ(sim.Campaign()->BossHealth(), 3 - hit);
    }
    EXPECT_EQ(sim.Phase(), MatchPhase::Finished);
    EXPECT_TRUE(sim.Campaign()->Completed());
    EXPECT_EQ(rec.Scored(true), 1);
    EXPECT_EQ(rec.Count('i', HitKind::Goal), 3);
    sim.Tick(0.1f);
    EXPECT_EQ(rec.Scored(true), 1);
}

TEST(CampaignBoss, TheShieldLineBouncesOneBall)
{
    MatchSimulation sim(5);
    Recorder rec(sim);
    sim.StartCampaign(20, CurrentRules(), PreparationBonus::None);
    RunServe(sim);
    for (int i = 0; i < 4; ++i) { // every 4th machine return at rank 0
        // Aimed at the machine's current position so that it is sure to return the ball; the
        // shield is raised by counting returns, so a miss would leave it down.
        sim.SetTestBall({ sim.OpponentX(), 5.0f }, { 0.0f, 7.2f });
        sim.Tick(0.01f);
    }
    ASSERT_GT(sim.Campaign()->BossShield(), 0.0f);
    // In this tick the ball would travel from 6.0 to 6.072. The shield line at 6.05 stops it
    // there, sends it back down and is used up, so no point is scored.
    sim.SetTestBall({ 0.0f, 6.0f }, { 0.0f, 7.2f });
    sim.Tick(0.01f);
    EXPECT_EQ(sim.Ball().y, 6.05f);
    EXPECT_LT(sim.Velocity().y, 0.0f);
    EXPECT_EQ(sim.Campaign()->BossShield(), 0.0f);
    EXPECT_EQ(rec.Count('i', HitKind::Shield), 1);
    EXPECT_EQ(sim.PlayerScore(), 0);
}

TEST(CampaignCourt, PlainStagesHaveACeilingAndNoMachine)
{
    MatchSimulation sim(5);
    Recorder rec(sim);
    sim.StartCampaign(1, CurrentRules(), PreparationBonus::None);
    RunServe(sim);
    // Moving 0.0288 would take the ball from 6.42 to about 6.449. The ceiling holds it at 6.43 and
    // reverses it, where on a boss stage the ball could go on to score.
    sim.SetTestBall({ 4.05f, 6.42f }, { 0.0f, 7.2f });
    sim.Tick(0.004f);
    EXPECT_FLOAT_EQ(sim.Ball().y, 6.43f);
    EXPECT_LT(sim.Velocity().y, 0.0f);
    EXPECT_EQ(rec.Count('i', HitKind::Wall), 1);
    EXPECT_EQ(sim.PlayerScore(), 0);
    // Another 1.5 seconds of play, during which the opponent has to stay at its starting place.
    for (int i = 0; i < 30; ++i)
        sim.Tick(0.05f);
    EXPECT_EQ(sim.OpponentX(), 0.0f);
}

// Both matches start with 40 energy, so the expected totals mean 10 for a return on stage 1 and 24
// on the boss stage.
TEST(CampaignCourt, ReturnsOnThemedStagesEarnLessEnergy)
{
    MatchSimulation themed(5);
    themed.StartCampaign(1, CurrentRules(), PreparationBonus::None);
    RunServe(themed);
    PlayerReturn(themed);
    EXPECT_EQ(themed.Energy(), 50.0f);
    MatchSimulation boss(5);
    boss.StartCampaign(20, CurrentRules(), PreparationBonus::None);
    RunServe(boss);
    PlayerReturn(boss);
    EXPECT_EQ(boss.Energy(), 64.0f);
}

// The factors multiply: 0.9 * 1.1 for the title gives 0.99, and * 1.25 for the bonus gives 1.2375.
// The title is set before the ordinary match to prove that it is stored but has no effect there.
TEST(CampaignCourt, PaddleWidthCountsTheBonusAndTheTitle)
{
    MatchSimulation sim(5);
    sim.SetCampaignPaddleTitlePercent(10);
    sim.Start(0.5f);
    EXPECT_FLOAT_EQ(sim.PlayerHalfWidth(), 0.9f); // the title counts only in the campaign
    sim.StartCampaign(1, CurrentRules(), PreparationBonus::WidePaddle);
    EXPECT_FLOAT_EQ(sim.PlayerHalfWidth(), 0.9f * 1.1f * 1.25f);
}

TEST(CampaignCourt, ABrickContactIsReportedAndBounces)
{
    MatchSimulation sim(5);
    Recorder rec(sim);
    sim.StartCampaign(1, CurrentRules(), PreparationBonus::None, "contact");
    RunServe(sim);
    int target = LowestBrick(*sim.Campaign());
    // Held by reference, so it shows the health after the tick; the old health is therefore copied
    // into its own variable first.
    const CampaignBrick& brick = sim.Campaign()->Bricks()[static_cast<size_t>(target)];
    int health = brick.health;
    glm::vec2 c = brick.bounds.Center();
    // Starts 0.25 under the brick and rises 0.144 in the tick, which brings it within contact
    // distance without passing through.
    sim.SetTestBall({ c.x, brick.bounds.Bottom() - 0.25f }, { 0.0f, 7.2f });
    sim.Tick(0.02f);
    EXPECT_EQ(brick.health, health - 1);
    EXPECT_LT(sim.Velocity().y, 0.0f);
    EXPECT_EQ(rec.Count('c', HitKind::Brick), 1);
    EXPECT_EQ(rec.Count('i', HitKind::Brick), 1);
}

// Echo balls --------------------------------------------------------------------------------

struct EchoCase {
    const char* name;
    glm::vec2 hold; // the main ball's velocity when the power is caught
    float base; // the echoes' base angle
};

class EchoBalls : public testing::TestWithParam<EchoCase> { };

TEST_P(EchoBalls, SpawnBothSidesOfTheBallsDirection)
{
    const EchoCase& c = GetParam();
    MatchSimulation sim(5);
    Recorder rec(sim);
    sim.StartCampaign(1, CurrentRules(), PreparationBonus::None, "echo");
    RunServe(sim);
    ASSERT_TRUE(CatchNextPower(sim, rec, c.hold));
    ASSERT_EQ(sim.Campaign()->LastPower(), PhasePower::TrincaVexo);
    glm::vec2 at = rec.log.back().at;
    EXPECT_EQ(at, sim.Campaign()->PickupPosition());
    // Echoes fly at the held ball's speed but not below 7.2. Both rows hold the ball nearly still,
    // so 7.2 applies and each echo covers 0.072 in the tick of the catch.
    float speed = std::max(std::sqrt(c.hold.x * c.hold.x + c.hold.y * c.hold.y), 7.2f);
    for (int i = 0; i < 2; ++i) {
        glm::vec2 p;
        ASSERT_TRUE(sim.TryGetCopy(i, p));
        // The first echo leaves 0.47 rad to the left of the base angle and the second 0.47 to the
        // right. With base 0 the first one is expected at about (-4.033, 0.064).
        float theta = c.base + (i == 0 ? -0.47f : 0.47f);
        // Spawned at the ball and moved for the tick in which it was caught.
        glm::vec2 expected = glm::vec2 { -4.0f, 0.0f } + speed * glm::vec2 { std::sin(theta), std::cos(theta) } * 0.01f;
        EXPECT_NEAR(p.x, expected.x, 2e-4f) << c.name;
        EXPECT_NEAR(p.y, expected.y, 2e-4f) << c.name;
    }
    glm::vec2 none;
    EXPECT_FALSE(sim.TryGetCopy(2, none));
}

// The second row holds the ball at about 1.5 rad from vertical, yet the expected base is 0.65: the
// base angle is limited so that the echoes keep moving upward. Spaces in the names become
// underscores because test names may not contain spaces.
INSTANTIATE_TEST_SUITE_P(Table, EchoBalls,
    testing::Values(EchoCase { "slow straight up", { 0.0f, 0.001f }, 0.0f },
        EchoCase { "steeply sideways", { 0.7f, 0.05f }, 0.65f }),
    [](const auto& info) {
        std::string n = info.param.name;
        std::replace(n.begin(), n.end(), ' ', '_');
        return n;
    });

TEST(EchoBalls, LosingTheMainBallWhileAnEchoFliesCostsNoLife)
{
    MatchSimulation sim(5);
    Recorder rec(sim);
    sim.StartCampaign(1, CurrentRules(), PreparationBonus::None, "echo");
    RunServe(sim);
    ASSERT_TRUE(CatchNextPower(sim, rec, { 0.0f, 0.001f }));
    glm::vec2 echo;
    ASSERT_TRUE(sim.TryGetCopy(0, echo));
    LoseBall(sim);
    EXPECT_EQ(sim.Campaign()->Lives(), 3);
    EXPECT_EQ(sim.Phase(), MatchPhase::Playing);
    EXPECT_EQ(rec.Count('i', HitKind::Goal), 0);
    // The tolerance covers the distance an echo can fly during the tick of the loss, 0.072 at
    // speed 7.2.
    EXPECT_NEAR(sim.Ball().x, echo.x, 0.1f); // the echo took over
    // The slot of the echo that took over is emptied, but the other echo keeps index 1; the slots
    // are not shifted down.
    EXPECT_FALSE(sim.TryGetCopy(0, echo));
    EXPECT_TRUE(sim.TryGetCopy(1, echo));
    // A serve clears the echo balls.
    LoseBall(sim);
    // The loss above was covered by the remaining echo. Now no other ball is left, so this one
    // costs the life, from 3 to 2.
    LoseBall(sim);
    EXPECT_EQ(sim.Campaign()->Lives(), 2);
    EXPECT_FALSE(sim.TryGetCopy(1, echo));
}

TEST(CampaignPowers, TheWidePaddleAndTheLightningBall)
{
    MatchSimulation sim(5);
    Recorder rec(sim);
    sim.StartCampaign(20, CurrentRules(), PreparationBonus::None); // boss table: wide paddle, then lightning
    RunServe(sim);
    ASSERT_TRUE(CatchNextPower(sim, rec, { 0.0f, 0.001f }));
    EXPECT_EQ(sim.Campaign()->LastPower(), PhasePower::RaqueteExpandida);
    EXPECT_FLOAT_EQ(sim.PlayerHalfWidth(), 0.9f * 1.5f);
    // Held at (0.3, 0.4), a speed of 0.5 with x / y = 0.75. After the catch the speed must be 14
    // while the ratio stays the same, which separates a change of speed from a change of
    // direction.
    ASSERT_TRUE(CatchNextPower(sim, rec, { 0.3f, 0.4f }));
    EXPECT_EQ(sim.Campaign()->LastPower(), PhasePower::BolaRelampago);
    EXPECT_FLOAT_EQ(sim.PlayerHalfWidth(), 0.9f); // the wide time ran out before the next pickup
    glm::vec2 v = sim.Velocity();
    EXPECT_NEAR(std::sqrt(v.x * v.x + v.y * v.y), 14.0f, 1e-3f);
    EXPECT_NEAR(v.x / v.y, 0.75f, 1e-3f); // same direction
    EXPECT_EQ(rec.Count('c', HitKind::PowerCollected), 0); // no haptic report for a pickup
}

TEST(CampaignPowers, ABossInversionMirrorsTheBallAndIsReported)
{
    MatchSimulation sim(5);
    Recorder rec(sim);
    sim.StartCampaign(180, CurrentRules(), PreparationBonus::None); // the rune archon
    RunServe(sim);
    // Keep the ball parked until the first hazard stands active.
    for (int i = 0; i < 600
         && (sim.Campaign()->Obstacles().empty() || !sim.Campaign()->Obstacles()[0].Active(sim.Campaign()->Rules()));
         ++i) {
        // Repositioned before each tick so that the ball is neither lost nor sent into a hazard
        // while the boss prepares its first one. The loop gives up after 600 ticks of 0.05 s, 30
        // seconds.
        sim.SetTestBall({ -4.0f, -3.0f }, { 0.0f, 0.001f });
        sim.Tick(0.05f);
    }
    ASSERT_FALSE(sim.Campaign()->Obstacles().empty());
    const CampaignObstacle& seal = sim.Campaign()->Obstacles()[0];
    ASSERT_EQ(seal.hazard, CampaignHazard::Inversion);
    glm::vec2 c = seal.bounds.Center();
    // The ball rises 0.028 from 0.02 under the seal's centre line, so it crosses the line within
    // this single tick. The sideways speed of 2 must change sign.
    sim.SetTestBall({ c.x, c.y - 0.02f }, { 2.0f, 7.0f });
    sim.Tick(0.004f);
    EXPECT_LT(sim.Velocity().x, 0.0f);
    EXPECT_EQ(rec.Count('i', HitKind::BossPower), 1);
    EXPECT_EQ(rec.Count('c', HitKind::BossPower), 0);
}

struct ReturnCase {
    glm::vec2 incoming;
    glm::vec2 expected;
};

// The returned velocity points down, and its vertical part is at least 0.58 of the speed. For (4,
// 0.5) the speed is sqrt(16.25), about 4.031, so y becomes about -2.338 and x shrinks to 3.284 to
// keep the speed. (3, 4) is already steep enough and is simply flipped. Zero input must give zero,
// not a division by zero.
class PixelReturn : public testing::TestWithParam<ReturnCase> { };

TEST_P(PixelReturn, KeepsTheSpeedAndHeadsForThePlayer)
{
    const ReturnCase& c = GetParam();
    glm::vec2 v = MatchSimulation::PixelReturnVelocity(c.incoming);
    EXPECT_NEAR(v.x, c.expected.x, 1e-3f);
    EXPECT_NEAR(v.y, c.expected.y, 1e-3f);
}

INSTANTIATE_TEST_SUITE_P(Table, PixelReturn,
    testing::Values(ReturnCase { { 0.0f, 7.2f }, { 0.0f, -7.2f } }, ReturnCase { { 3.0f, 4.0f }, { 3.0f, -4.0f } },
        ReturnCase { { -3.0f, 4.0f }, { -3.0f, -4.0f } },
        ReturnCase { { 4.0f, 0.5f }, { 3.2837f, -0.58f * std::sqrt(16.25f) } },
        ReturnCase { { 0.0f, 0.0f }, { 0.0f, 0.0f } }));

// Special stages through the match ----------------------------------------------------------

TEST(CampaignReactor, AnExitServesAgainQuicklyWithTheEnergyKept)
{
    MatchSimulation sim(5);
    Recorder rec(sim);
    sim.StartCampaign(53, CurrentRules(), PreparationBonus::None);
    RunServe(sim);
    // Raises the energy from 40 to 64, so that keeping it can be told apart from resetting it to
    // the starting value.
    PlayerReturn(sim);
    ASSERT_EQ(sim.Energy(), 64.0f);
    for (int exit = 1; exit <= 3; ++exit) {
        RunServe(sim);
        // At x = 0 the ball meets the gap and leaves the court. The first two exits lead to a
        // short serve of 0.9 s from the stage's own serve point; the third ends the stage instead.
        sim.SetTestBall({ 0.0f, 6.7f }, { 0.0f, 7.2f });
        sim.Tick(0.02f);
        EXPECT_EQ(sim.Campaign()->ReactorExits(), exit);
        EXPECT_EQ(rec.Count('i', HitKind::Goal), exit);
        if (exit < 3) {
            EXPECT_EQ(sim.Phase(), MatchPhase::Serving);
            EXPECT_FLOAT_EQ(sim.Countdown(), 0.9f);
            EXPECT_EQ(sim.Energy(), 64.0f);
            EXPECT_EQ(sim.Ball(), glm::vec2(0.0f, -1.8f));
        }
    }
    EXPECT_EQ(sim.Phase(), MatchPhase::Finished);
    EXPECT_EQ(rec.Scored(true), 1);
}

TEST(CampaignReactor, BesideTheGapTheBallBouncesOffTheCeiling)
{
    MatchSimulation sim(5);
    Recorder rec(sim);
    sim.StartCampaign(53, CurrentRules(), PreparationBonus::None);
    RunServe(sim);
    // One unit beside the centre there is no opening. The ball would reach 6.516, so the ceiling
    // turns it back and no exit is counted.
    sim.SetTestBall({ 1.0f, 6.3f }, { 0.0f, 7.2f });
    sim.Tick(0.03f);
    EXPECT_LT(sim.Velocity().y, 0.0f);
    EXPECT_EQ(sim.Campaign()->ReactorExits(), 0);
    EXPECT_EQ(rec.Count('i', HitKind::Wall), 1);
}

TEST(CampaignPixel, CaughtPacketsComeBackAndTheSeventhSaveClears)
{
    MatchSimulation sim(5);
    Recorder rec(sim);
    sim.StartCampaign(73, CurrentRules(), PreparationBonus::None);
    RunServe(sim);
    for (int n = 1; n <= 7; ++n) {
        // Asked for again in each round, since the packet need not be where the last one was
        // caught.
        CampaignRect packet = sim.Campaign()->PixelPacketBounds();
        sim.SetTestBall({ packet.Center().x, packet.Bottom() - 0.17f - 0.03f }, { 0.0f, 7.2f });
        sim.Tick(0.008f);
        // Carrier 0 is the main ball and -1 means that nobody carries the packet. Without a
        // carrier the return below could not save anything, so the test stops here.
        ASSERT_EQ(sim.Campaign()->PixelCarrier(), 0) << "packet " << n;
        EXPECT_LT(sim.Velocity().y, 0.0f);
        EXPECT_NEAR(std::sqrt(sim.Velocity().x * sim.Velocity().x + sim.Velocity().y * sim.Velocity().y), 7.2f, 1e-3f);
        // Catching is only half of a save: the packet counts once the ball carrying it reaches the
        // paddle.
        PlayerReturn(sim);
        EXPECT_EQ(sim.Campaign()->PixelPacketsSaved(), n);
    }
    EXPECT_EQ(rec.Count('i', HitKind::Pickup), 7);
    EXPECT_EQ(sim.Phase(), MatchPhase::Finished);
    EXPECT_EQ(rec.Scored(true), 1);
}

TEST(CampaignPixel, LosingTheCarrierReturnsThePacket)
{
    MatchSimulation sim(5);
    sim.StartCampaign(73, CurrentRules(), PreparationBonus::None);
    RunServe(sim);
    CampaignRect packet = sim.Campaign()->PixelPacketBounds();
    sim.SetTestBall({ packet.Center().x, packet.Bottom() - 0.17f - 0.03f }, { 0.0f, 7.2f });
    sim.Tick(0.008f);
    ASSERT_EQ(sim.Campaign()->PixelCarrier(), 0);
    // The carrier is lost, not returned. The packet has to become available again, otherwise the
    // stage could not be finished.
    LoseBall(sim);
    EXPECT_EQ(sim.Campaign()->PixelCarrier(), -1);
    EXPECT_TRUE(sim.Campaign()->PixelPacketAvailable());
}

TEST(CampaignNexus, HittingTheOpenCoreClearsTheStage)
{
    MatchSimulation sim(5);
    Recorder rec(sim);
    sim.StartCampaign(19, CurrentRules(), PreparationBonus::None);
    RunServe(sim);
    // Bricks 0 and 1 are the two arms. The reference follows the live health, so the inner loop
    // ends with the hit that destroys the arm.
    for (int arm = 0; arm < 2; ++arm) {
        const CampaignBrick& device = sim.Campaign()->Bricks()[static_cast<size_t>(arm)];
        while (device.Alive()) {
            glm::vec2 c = device.bounds.Center();
            sim.SetTestBall({ c.x, device.bounds.Bottom() - 0.25f }, { 0.0f, 7.2f });
            sim.Tick(0.02f);
        }
    }
    // Ten ticks of 0.1 s make a full second, more than the 0.58 s the armour takes to open.
    for (int i = 0; i < 10; ++i) { // let the armour open, ball parked in a corner
        sim.SetTestBall({ -4.0f, -3.0f }, { 0.0f, 0.01f });
        sim.Tick(0.1f);
    }
    ASSERT_TRUE(sim.Campaign()->NexusCoreExposed());
    // Starts at 4.29 and rises 0.144 to 4.434, meeting the open core from below on the way.
    sim.SetTestBall({ 0.0f, 5.05f - 0.54f - 0.17f - 0.05f }, { 0.0f, 7.2f });
    sim.Tick(0.02f);
    EXPECT_TRUE(sim.Campaign()->Completed());
    EXPECT_EQ(sim.Phase(), MatchPhase::Finished);
    EXPECT_EQ(rec.Scored(true), 1);
}

// Determinism -------------------------------------------------------------------------------

struct Outcome {
    std::vector<Event> events;
    glm::vec2 ball;
    int lives;
    int remaining;
    MatchPhase phase;
    std::vector<int> health;
};

// Plays one stage with a fixed seed, run id and input, stopping early when it finishes. The input
// depends only on the frame number and the ball's position, so any difference between two calls
// must come from the simulation.
Outcome Play(int stage, int seconds)
{
    MatchSimulation sim(11);
    Recorder rec(sim);
    sim.StartCampaign(stage, CurrentRules(), PreparationBonus::OpeningAttack, "determinism");
    for (int frame = 0; frame < seconds * 60; ++frame) {
        // Scripted input: follow the ball with a sway, and arm what the stage allows now and then.
        float sway = 0.6f * std::sin(static_cast<float>(frame) * 0.05f);
        sim.MovePlayer(sim.Ball().x + sway, 1.0f / 60.0f);
        // Frames 150, 450, 750 and so on; the shield below is tried at 200, 600, 1000. The
        // different periods mix the two requests over the run, whether or not the match accepts
        // them.
        if (frame % 300 == 150)
            sim.ArmBurst();
        if (frame % 400 == 200)
            sim.ActivateShield();
        sim.Tick(1.0f / 60.0f);
        if (sim.Phase() == MatchPhase::Finished)
            break;
    }
    Outcome out { rec.log, sim.Ball(), sim.Campaign()->Lives(), sim.Campaign()->Remaining(), sim.Phase(), {} };
    for (auto& b : sim.Campaign()->Bricks())
        out.health.push_back(b.health);
    // Whatever happened, the end of the stage was reported at most once.
    int scored = rec.Scored(true) + rec.Scored(false);
    EXPECT_LE(scored, 1);
    // Ties the report to the phase in both directions: a finished stage was reported, and an
    // unfinished one was not.
    EXPECT_EQ(scored == 1, sim.Phase() == MatchPhase::Finished);
    return out;
}

class Determinism : public testing::TestWithParam<int> { };

TEST_P(Determinism, SameRunIdAndInputGiveTheSameStage)
{
    Outcome a = Play(GetParam(), 90);
    Outcome b = Play(GetParam(), 90);
    // Two empty logs would also be equal, so the run must first prove that something happened.
    EXPECT_GT(a.events.size(), 10u);
    EXPECT_EQ(a.events, b.events);
    // Exact comparison on purpose: the same steps must give the same floats, not merely close
    // ones.
    EXPECT_EQ(a.ball, b.ball);
    EXPECT_EQ(a.lives, b.lives);
    EXPECT_EQ(a.remaining, b.remaining);
    EXPECT_EQ(a.phase, b.phase);
    EXPECT_EQ(a.health, b.health);
}

// A brick stage, the Nexus, a boss, Cosmos, reactor, pixel circuit and a prelude with hazards.
INSTANTIATE_TEST_SUITE_P(StageKinds, Determinism, testing::Values(1, 19, 20, 33, 53, 73, 115, 200));

} // namespace
