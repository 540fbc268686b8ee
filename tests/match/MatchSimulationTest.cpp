/*
 * Drives MatchSimulation frame by frame and checks its rules for serves, paddle and wall bounces,
 * scoring, the machine paddle, energy, Burst, shield and equipped gear. Many tests call Start,
 * place the ball with SetTestBall just before the thing to be tested and run one short Tick, so
 * the expected numbers can be worked out by hand. SetTestBall also ends the serve at once, which
 * matters because abilities are refused while serving. Small helpers package these steps, and
 * Recorder logs raised events in order so that sequence, side and phase can be compared.
 */
#include "match/MatchSimulation.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <ostream>
#include <string>
#include <vector>

namespace {

// Comparison is member by member and exact, floats included, so replayed runs must match to the
// last bit. Fields that an event does not carry stay at zero or false.
struct Event {
    std::string what; // "collision", "impact", "scored"
    HitKind kind { HitKind::Paddle };
    glm::vec2 at { 0.0f, 0.0f };
    bool player { false };
    MatchPhase phase { MatchPhase::Ready };
    bool operator==(const Event&) const = default;
};

// Records every event a simulation raises, in order.
struct Recorder {
    // The handlers hold this and a reference to sim, so neither may move or be destroyed while
    // events can still come. The phase is read inside the handler, which shows whether the match
    // had already changed state when it raised the event.
    explicit Recorder(MatchSimulation& sim)
    {
        sim.BallCollision += [this, &sim](HitKind k) { log.push_back({ "collision", k, {}, false, sim.Phase() }); };
        sim.Impact += [this, &sim](HitKind k, glm::vec2 at, bool p) { log.push_back({ "impact", k, at, p, sim.Phase() }); };
        sim.Scored += [this, &sim](bool p) { log.push_back({ "scored", HitKind::Goal, {}, p, sim.Phase() }); };
    }
    // Matches on name and kind alone, leaving out position, side and phase. Scored events are
    // logged with kind Goal, so they have to be counted with that kind.
    int Count(const std::string& what, HitKind kind) const
    {
        int n = 0;
        for (auto& e : log)
            n += e.what == what && e.kind == kind;
        return n;
    }
    std::vector<Event> log;
};

// At 0.1 s per tick the 1.8 s serve takes 18 ticks; the limit stops a serve that would not end.
void RunServe(MatchSimulation& sim)
{
    for (int i = 0; i < 100 && sim.Phase() == MatchPhase::Serving; ++i)
        sim.Tick(0.1f);
}

// Sends the ball past the given goal line from just before it.
void ScorePoint(MatchSimulation& sim, bool player)
{
    // 7.2 x 0.01 moves the ball 0.072 to y 6.622, past the goal line. It starts behind the paddle,
    // whose contact line is at 5.04, so it cannot be returned.
    sim.SetTestBall({ 0.0f, player ? 6.55f : -6.55f }, { 0.0f, player ? 7.2f : -7.2f });
    sim.Tick(0.01f);
}

// A player return: the ball arrives straight down just above the paddle's contact line.
void PlayerReturn(MatchSimulation& sim, float xFromPaddle = 0.0f, float speed = 7.2f)
{
    // The contact line is at y -5.04, so the ball must fall more than 0.04 in 0.01 s: a speed of 4
    // or less would stop short of the paddle and test nothing.
    sim.SetTestBall({ sim.PlayerX() + xFromPaddle, -5.0f }, { 0.0f, -speed });
    sim.Tick(0.01f);
}

} // namespace

TEST(MatchSimulationTest, ConstructedMatchIsReady)
{
    MatchSimulation sim(1);
    EXPECT_EQ(sim.Phase(), MatchPhase::Ready);
    EXPECT_FLOAT_EQ(sim.Difficulty(), 0.5f);
    EXPECT_EQ(sim.PlayerScore(), 0);
    EXPECT_FLOAT_EQ(sim.Energy(), 0.0f);
    sim.Tick(0.1f); // nothing happens before a start
    EXPECT_EQ(sim.Phase(), MatchPhase::Ready);
    EXPECT_EQ(sim.Ball(), glm::vec2(0.0f, 0.0f));
}

// A frame is cut into steps of at most 0.004 s, so the count is dt / 0.004 rounded up, at least 1
// and at most 25. 1/60 s gives 4.17, so 5; 0.05 s gives 12.5, so 13.
struct SubstepCase {
    float dt;
    int substeps;
};

// Stays in the global namespace beside SubstepCase, where GoogleTest's lookup by argument type
// finds it.
void PrintTo(const SubstepCase& c, std::ostream* os) { *os << "dt " << c.dt; }

class SubstepTest : public testing::TestWithParam<SubstepCase> {};

TEST_P(SubstepTest, CountIsExact)
{
    EXPECT_EQ(MatchSimulation::SubstepsFor(GetParam().dt), GetParam().substeps) << GetParam().dt;
}

// 0.1, 0.004 and 0.008 are exact multiples on paper but not as floats, so plain rounding up could
// give one step too many. 0.0041 shows that the tolerance for this must stay small, and 0.25 is
// limited to the 25 steps of a 0.1 s frame.
INSTANTIATE_TEST_SUITE_P(Frames, SubstepTest,
    testing::Values(SubstepCase { 0.1f, 25 }, SubstepCase { 0.001f, 1 }, SubstepCase { 0.004f, 1 },
        SubstepCase { 0.008f, 2 }, SubstepCase { 0.0041f, 2 }, SubstepCase { 1.0f / 60.0f, 5 },
        SubstepCase { 0.05f, 13 }, SubstepCase { 0.0f, 1 }, SubstepCase { 0.25f, 25 }));

// 0.25 s counts as 0.1 s for the serve countdown, 1.8 to 1.7, and for the ball alike, which moves
// 1.0 x 0.1 and 2.0 x 0.1.
TEST(MatchSimulationTest, LongFrameAdvancesOnlyATenthOfASecond)
{
    MatchSimulation sim(3);
    sim.Start(0.5f);
    sim.Tick(0.25f);
    EXPECT_NEAR(sim.Countdown(), 1.7f, 1e-6f);

    sim.SetTestBall({ 0.0f, 0.0f }, { 1.0f, 2.0f });
    sim.Tick(0.25f);
    EXPECT_NEAR(sim.Ball().x, 0.1f, 1e-5f);
    EXPECT_NEAR(sim.Ball().y, 0.2f, 1e-5f);
}

// NaN, infinite and negative times count as zero time in both Tick and MovePlayer. Once NaN got
// into a sum, the ball and countdown would stay NaN for the rest of the match, hence the good
// frame at the end.
class BadFrameTest : public testing::TestWithParam<float> {};

TEST_P(BadFrameTest, IsNoTime)
{
    MatchSimulation sim(3);
    sim.Start(0.5f);
    sim.Tick(GetParam());
    EXPECT_FLOAT_EQ(sim.Countdown(), 1.8f);

    sim.SetTestBall({ 1.0f, 1.0f }, { 2.0f, 3.0f });
    sim.MovePlayer(2.0f, GetParam());
    sim.Tick(GetParam());
    EXPECT_EQ(sim.Ball(), glm::vec2(1.0f, 1.0f));
    EXPECT_EQ(sim.Velocity(), glm::vec2(2.0f, 3.0f));
    EXPECT_FLOAT_EQ(sim.PlayerX(), 0.0f);

    sim.Tick(0.05f); // the match carries on normally afterwards
    EXPECT_NEAR(sim.Ball().x, 1.1f, 1e-5f);
}

INSTANTIATE_TEST_SUITE_P(Frames, BadFrameTest,
    testing::Values(std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity(),
        -std::numeric_limits<float>::infinity(), -0.05f));

// Subtracting 0.1 from 1.8 again and again can leave a tiny positive rest in float, which would
// delay the launch to a 19th frame; the simulation has to treat such a rest as finished.
TEST(MatchSimulationTest, ServeCountsDownThenLaunchesWithoutMoving)
{
    MatchSimulation sim(11);
    sim.Start(0.52f);
    EXPECT_EQ(sim.Phase(), MatchPhase::Serving);
    EXPECT_EQ(sim.Ball(), glm::vec2(0.0f, 0.0f));
    EXPECT_FLOAT_EQ(sim.Countdown(), 1.8f);
    EXPECT_FLOAT_EQ(sim.Energy(), 40.0f);

    // 1.8 s at 0.1 s frames ends on the 18th frame exactly.
    for (int i = 0; i < 17; ++i)
        sim.Tick(0.1f);
    EXPECT_EQ(sim.Phase(), MatchPhase::Serving);
    sim.Tick(0.1f);
    EXPECT_EQ(sim.Phase(), MatchPhase::Playing);
    EXPECT_EQ(sim.Ball(), glm::vec2(0.0f, 0.0f)); // not moved in the launching tick

    glm::vec2 v = sim.Velocity();
    EXPECT_NEAR(std::hypot(v.x, v.y), 7.2f, 1e-4f);
    // Sideways speed is at most 0.55 of the vertical speed, so a serve heads clearly toward a
    // goal. The exact direction depends on the seed, so the test checks the limit and not a value.
    EXPECT_LE(std::fabs(v.x / v.y), 0.55f + 1e-5f);
}

// Values outside 0 to 1 are pulled to the nearer end, so 3.0 plays as 1.0 and -1.0 as 0.0.
TEST(MatchSimulationTest, DifficultyIsClamped)
{
    MatchSimulation sim(1);
    sim.Start(3.0f);
    EXPECT_FLOAT_EQ(sim.Difficulty(), 1.0f);
    sim.Start(-1.0f);
    EXPECT_FLOAT_EQ(sim.Difficulty(), 0.0f);
}

TEST(MatchSimulationTest, ServeAlternatesAfterEveryPoint)
{
    MatchSimulation sim(5);
    sim.Start(0.5f);
    RunServe(sim);
    // The first direction depends on the seed, so it is read and not assumed; the sign must then
    // flip after each point. Two player points in a row show that the scorer has no influence, and
    // four points stay below the seven that end a match.
    float first = sim.Velocity().y;
    // Whoever scores, the other side serves next.
    bool scorers[] = { true, true, false, true };
    float expectedSign = first > 0.0f ? -1.0f : 1.0f;
    for (bool scorer : scorers) {
        ScorePoint(sim, scorer);
        ASSERT_EQ(sim.Phase(), MatchPhase::Serving);
        RunServe(sim);
        EXPECT_EQ(sim.Velocity().y > 0.0f ? 1.0f : -1.0f, expectedSign);
        expectedSign = -expectedSign;
    }
}

// The angle is measured from straight up, positive to the right, which is why the test calls atan2
// with x first. It is offset / 0.9 x 1.02 radians, held at 1.02: a hit at 0.45 gives 0.51, and at
// speed 7.5 that is vx 7.5 x sin 0.51 = 3.661 and vy 7.5 x cos 0.51 = 6.546.
struct ReturnCase {
    const char* name;
    float offset; // hit x relative to the paddle centre
    bool returned;
    float angle;
    glm::vec2 velocity;
};

void PrintTo(const ReturnCase& c, std::ostream* os) { *os << c.name; }

class PlayerReturnTest : public testing::TestWithParam<ReturnCase> {};

TEST_P(PlayerReturnTest, AngleAndSpeedFollowTheOffset)
{
    const ReturnCase& c = GetParam();
    MatchSimulation sim(2);
    Recorder rec(sim);
    sim.Start(0.5f);
    PlayerReturn(sim, c.offset);
    // A miss leaves the ball falling and raises no paddle event, so the angle and velocity columns
    // are not used for these rows.
    if (!c.returned) {
        EXPECT_LT(sim.Velocity().y, 0.0f) << c.name;
        EXPECT_EQ(rec.Count("impact", HitKind::Paddle), 0) << c.name;
        EXPECT_EQ(sim.Rally(), 0);
        return;
    }
    glm::vec2 v = sim.Velocity();
    EXPECT_NEAR(std::atan2(v.x, v.y), c.angle, 1e-3f) << c.name;
    EXPECT_NEAR(v.x, c.velocity.x, 2e-3f) << c.name;
    EXPECT_NEAR(v.y, c.velocity.y, 2e-3f) << c.name;
    EXPECT_EQ(sim.Rally(), 1);
    EXPECT_EQ(sim.BestRally(), 1);
    EXPECT_FLOAT_EQ(sim.Energy(), 64.0f);
    // Stops the test before the log is indexed if the events did not come. The collision is raised
    // ahead of the impact, which adds the place and the side.
    ASSERT_GE(rec.log.size(), 2u);
    EXPECT_EQ(rec.log[0].what, "collision");
    EXPECT_EQ(rec.log[0].kind, HitKind::Paddle);
    EXPECT_EQ(rec.log[1].what, "impact");
    EXPECT_TRUE(rec.log[1].player);
    EXPECT_FLOAT_EQ(rec.log[1].at.y, -5.04f); // reported at the contact line
}

// The paddle reaches the ball up to its half width plus the ball's radius, 0.9 + 0.17 = 1.07. That
// puts 1.06 inside, with the same angle as the edge, and 1.08 outside. Spaces become underscores
// because test names do not allow them.
INSTANTIATE_TEST_SUITE_P(Offsets, PlayerReturnTest,
    testing::Values(ReturnCase { "centre", 0.0f, true, 0.0f, { 0.0f, 7.5f } },
        ReturnCase { "half right", 0.45f, true, 0.51f, { 3.661f, 6.546f } },
        ReturnCase { "half left", -0.45f, true, -0.51f, { -3.661f, 6.546f } },
        ReturnCase { "edge", 0.9f, true, 1.02f, { 6.391f, 3.925f } },
        ReturnCase { "past edge within radius", 1.06f, true, 1.02f, { 6.391f, 3.925f } },
        ReturnCase { "beyond radius", 1.08f, false, 0.0f, {} },
        ReturnCase { "far left miss", -2.0f, false, 0.0f, {} }),
    [](const auto& info) {
        std::string n = info.param.name;
        for (char& ch : n)
            if (ch == ' ')
                ch = '_';
        return n;
    });

// The mirror of a player return: 7.2 + 0.3 = 7.5, now downward. The impact carries player false,
// which is how listeners tell the two paddles apart.
TEST(MatchSimulationTest, MachineReturnsDownward)
{
    MatchSimulation sim(2);
    Recorder rec(sim);
    sim.Start(0.5f);
    sim.SetTestBall({ 0.0f, 5.0f }, { 0.0f, 7.2f });
    sim.Tick(0.01f);
    EXPECT_NEAR(sim.Velocity().y, -7.5f, 1e-4f);
    EXPECT_EQ(rec.Count("impact", HitKind::Paddle), 1);
    EXPECT_FALSE(rec.log[1].player);
    EXPECT_FLOAT_EQ(sim.Energy(), 40.0f); // machine returns earn nothing
}

// The outgoing speed is incoming + 0.3, at most 14, so a ball arriving at 17 is even slowed down.
// Burst multiplies the result by 1.4 under its own cap of 17.5: 7.5 x 1.4 = 10.5, while 14 x 1.4 =
// 19.6 is cut to 17.5.
struct SpeedCase {
    float incoming;
    bool burst;
    float outgoing;
};

void PrintTo(const SpeedCase& c, std::ostream* os) { *os << c.incoming << (c.burst ? " burst" : ""); }

class ReturnSpeedTest : public testing::TestWithParam<SpeedCase> {};

TEST_P(ReturnSpeedTest, GrowsByThreeTenthsUpToTheCap)
{
    MatchSimulation sim(2);
    sim.Start(0.5f);
    // Ends the serve, during which ArmBurst would be refused.
    sim.SetTestBall({ 0.0f, 0.0f }, { 0.0f, 1.0f });
    if (GetParam().burst) {
        ASSERT_TRUE(sim.ArmBurst());
    }
    PlayerReturn(sim, 0.0f, GetParam().incoming);
    glm::vec2 v = sim.Velocity();
    EXPECT_NEAR(std::hypot(v.x, v.y), GetParam().outgoing, 1e-3f);
    EXPECT_EQ(sim.LastHitSpecial(), GetParam().burst);
    // The return spends the armed Burst and starts 1.3 s of special time; a plain return leaves
    // that at zero.
    EXPECT_FLOAT_EQ(sim.SpecialTime(), GetParam().burst ? 1.3f : 0.0f);
    EXPECT_FALSE(sim.CurveArmed());
}

INSTANTIATE_TEST_SUITE_P(Speeds, ReturnSpeedTest,
    testing::Values(SpeedCase { 7.2f, false, 7.5f }, SpeedCase { 13.5f, false, 13.8f }, SpeedCase { 13.9f, false, 14.0f },
        SpeedCase { 17.0f, false, 14.0f }, SpeedCase { 7.2f, true, 10.5f }, SpeedCase { 13.9f, true, 17.5f }));

// The ball's centre may go as far as 4.23, the court's half width of 4.4 less the radius of 0.17.
// From 4.2 at speed 10 one step reaches 4.24, which is 0.01 too far, and that excess is folded
// back to 4.22.
struct WallCase {
    float x;
    float vx;
    float reflectedX;
};

void PrintTo(const WallCase& c, std::ostream* os) { *os << "x " << c.x << " vx " << c.vx; }

class WallTest : public testing::TestWithParam<WallCase> {};

TEST_P(WallTest, ReflectsTheOvershoot)
{
    MatchSimulation sim(2);
    Recorder rec(sim);
    sim.Start(0.5f);
    sim.SetTestBall({ GetParam().x, 0.0f }, { GetParam().vx, 1.0f });
    sim.Tick(0.004f); // one substep
    // Guards the table: a row whose ball does not pass the limit in this one step would test no
    // bounce.
    float overshoot = std::fabs(GetParam().x + GetParam().vx * 0.004f) - 4.23f;
    ASSERT_GT(overshoot, 0.0f);
    EXPECT_NEAR(sim.Ball().x, GetParam().reflectedX, 1e-4f);
    EXPECT_FLOAT_EQ(sim.Velocity().x, -GetParam().vx);
    ASSERT_EQ(rec.log.size(), 2u);
    EXPECT_EQ(rec.log[0], (Event { "collision", HitKind::Wall, {}, false, MatchPhase::Playing }));
    EXPECT_EQ(rec.log[1].kind, HitKind::Wall);
    EXPECT_FALSE(rec.log[1].player);
    // The impact position is taken after the fold, so listeners get a point inside the court.
    EXPECT_EQ(rec.log[1].at, sim.Ball());
}

INSTANTIATE_TEST_SUITE_P(Sides, WallTest,
    testing::Values(WallCase { 4.2f, 10.0f, 4.22f }, WallCase { -4.2f, -10.0f, -4.22f }, WallCase { 4.22f, 5.0f, 4.22f }));

TEST(MatchSimulationTest, BallMovingAwayFromWallIsNotBounced)
{
    MatchSimulation sim(2);
    Recorder rec(sim);
    sim.Start(0.5f);
    // 4.3 lies beyond the limit of 4.23, but the ball is already heading back in. Judging by
    // position alone would turn it outward again and trap it at the wall.
    sim.SetTestBall({ 4.3f, 0.0f }, { -1.0f, 1.0f });
    sim.Tick(0.004f);
    EXPECT_LT(sim.Velocity().x, 0.0f);
    EXPECT_EQ(rec.Count("impact", HitKind::Wall), 0);
}

// Three returns would bring 40 + 3 x 24 = 112, held at 100. A point sets energy back to 40, so
// saved energy is lost, and it clears the rally but not the best rally.
TEST(MatchSimulationTest, PointResetsServeAndEnergy)
{
    MatchSimulation sim(9);
    Recorder rec(sim);
    sim.Start(0.5f);
    sim.SetTestBall({ 0.0f, 0.0f }, { 0.0f, 1.0f });
    PlayerReturn(sim);
    PlayerReturn(sim);
    PlayerReturn(sim);
    EXPECT_FLOAT_EQ(sim.Energy(), 100.0f); // capped
    EXPECT_EQ(sim.BestRally(), 3);

    ScorePoint(sim, true);
    EXPECT_EQ(sim.PlayerScore(), 1);
    EXPECT_EQ(sim.Phase(), MatchPhase::Serving);
    EXPECT_FLOAT_EQ(sim.Energy(), 40.0f);
    EXPECT_EQ(sim.Rally(), 0);
    EXPECT_EQ(sim.BestRally(), 3);
    EXPECT_EQ(sim.Ball(), glm::vec2(0.0f, 0.0f));
    EXPECT_FLOAT_EQ(sim.Countdown(), 1.8f);
    ASSERT_GE(rec.log.size(), 2u);
    // The goal's impact comes second to last, just before scored. Scored is raised after the phase
    // has changed, so a handler reads Serving here and Finished on the winning point.
    const Event& goal = rec.log[rec.log.size() - 2];
    EXPECT_EQ(goal.what, "impact");
    EXPECT_EQ(goal.kind, HitKind::Goal);
    EXPECT_TRUE(goal.player);
    EXPECT_EQ(rec.log.back(), (Event { "scored", HitKind::Goal, {}, true, MatchPhase::Serving }));
    EXPECT_EQ(rec.Count("collision", HitKind::Goal), 0);

    ScorePoint(sim, false);
    EXPECT_EQ(sim.OpponentScore(), 1);
    EXPECT_FALSE(rec.log.back().player);
}

// ScorePoint can be called straight after a point because SetTestBall skips the serve. Twelve
// points reach 6-6, and the thirteenth ends the match at 7-6.
TEST(MatchSimulationTest, SevenEndsTheMatchWithoutTwoPointMargin)
{
    MatchSimulation sim(4);
    Recorder rec(sim);
    sim.Start(0.5f);
    for (int i = 0; i < 6; ++i) {
        ScorePoint(sim, true);
        ScorePoint(sim, false);
    }
    EXPECT_EQ(sim.PlayerScore(), 6);
    EXPECT_EQ(sim.OpponentScore(), 6);
    EXPECT_EQ(sim.Phase(), MatchPhase::Serving); // 6-6 goes on

    ScorePoint(sim, true);
    EXPECT_EQ(sim.PlayerScore(), 7);
    EXPECT_EQ(sim.Phase(), MatchPhase::Finished);
    EXPECT_EQ(sim.Velocity(), glm::vec2(0.0f, 0.0f));
    EXPECT_GT(sim.Ball().y, 6.6f); // the ball rests where it stopped
    EXPECT_EQ(rec.log.back(), (Event { "scored", HitKind::Goal, {}, true, MatchPhase::Finished }));
    EXPECT_EQ(rec.Count("scored", HitKind::Goal), 13);

    // A finished match ignores further ticks: no new events, and the ball keeps the place where it
    // crossed the line instead of returning to the serve spot.
    size_t before = rec.log.size();
    glm::vec2 rest = sim.Ball();
    sim.Tick(0.1f);
    EXPECT_EQ(rec.log.size(), before);
    EXPECT_EQ(sim.Ball(), rest);

    sim.Start(0.5f); // a new start discards the finished match
    EXPECT_EQ(sim.PlayerScore(), 0);
    EXPECT_EQ(sim.BestRally(), 0);
    EXPECT_EQ(sim.Phase(), MatchPhase::Serving);
}

// 24 x 0.1 = 2.4 for the first call; the second has 0.6 left and stops there without overshooting.
// The centre stays within 4.4 - 0.9 = 3.5 on both sides, and a NaN target leaves the paddle where
// it is.
TEST(MatchSimulationTest, PlayerPaddleMovesAtMostTwentyFourPerSecondWithinTheCourt)
{
    MatchSimulation sim(1);
    sim.Start(0.5f);
    sim.MovePlayer(3.0f, 0.1f); // also during the serve countdown
    EXPECT_FLOAT_EQ(sim.PlayerX(), 2.4f);
    sim.MovePlayer(3.0f, 0.1f);
    EXPECT_FLOAT_EQ(sim.PlayerX(), 3.0f); // lands exactly on the target
    sim.MovePlayer(10.0f, 1.0f);
    EXPECT_FLOAT_EQ(sim.PlayerX(), 3.5f); // 4.4 - 0.9
    sim.MovePlayer(-10.0f, 1.0f);
    EXPECT_FLOAT_EQ(sim.PlayerX(), -3.5f);
    sim.MovePlayer(std::numeric_limits<float>::quiet_NaN(), 1.0f);
    EXPECT_FLOAT_EQ(sim.PlayerX(), -3.5f);
}

// The first three rows lie on straight lines: speed 3.5 + 3.8 x difficulty and interval 0.28 -
// 0.175 x difficulty, so 0.52 gives 5.476 and 0.189. Difficulty 1.0 departs from both: the lines
// would give 7.3 and 0.105 where the table has 10.5 and 0.04.
struct TierCase {
    float difficulty;
    float reaim;
    float speed;
};

void PrintTo(const TierCase& c, std::ostream* os) { *os << "tier " << c.difficulty; }

class MachineTierTest : public testing::TestWithParam<TierCase> {};

TEST_P(MachineTierTest, PaddleSpeed)
{
    MatchSimulation sim(1);
    sim.Start(GetParam().difficulty);
    // Ball drifting upward slowly at the right wall: the target is clamped to 3.5.
    sim.SetTestBall({ 4.0f, 0.0f }, { 0.0f, 0.05f });
    sim.Tick(0.1f);
    // Even the fastest tier covers just 1.05 in 0.1 s, well short of the target at 3.5, so the
    // distance shows pure speed and is not cut by arrival.
    EXPECT_NEAR(sim.OpponentX(), GetParam().speed * 0.1f, 1e-4f);
}

// The paddle acts on its last aim until the interval is over, so moving the ball to the left goes
// unnoticed for that long. No tier covers more than about 1.04 in one interval, so the paddle
// cannot reach its target near 3 and stop before it turns.
TEST_P(MachineTierTest, ReaimInterval)
{
    MatchSimulation sim(1);
    sim.Start(GetParam().difficulty);
    sim.SetTestBall({ 3.0f, 0.0f }, { 0.0f, 0.05f });
    sim.Tick(0.001f); // aims at once (the clock is 0 after the serve)
    sim.SetTestBall({ -3.0f, 0.0f }, { 0.0f, 0.05f });
    // The paddle keeps heading right until the next re-aim turns it around.
    int ticks = 0;
    float last = sim.OpponentX();
    // Limits the search to 1 s; a paddle that does not turn by then fails the check below.
    while (ticks < 1000) {
        sim.Tick(0.001f);
        ++ticks;
        if (sim.OpponentX() < last)
            break;
        last = sim.OpponentX();
    }
    // The turn shows up at whole ticks of 0.001 s, hence a tolerance of one and a half ticks.
    EXPECT_NEAR(ticks * 0.001f, GetParam().reaim, 0.0015f);
}

INSTANTIATE_TEST_SUITE_P(Tiers, MachineTierTest,
    testing::Values(TierCase { 0.10f, 0.2625f, 3.88f }, TierCase { 0.52f, 0.189f, 5.476f }, TierCase { 0.86f, 0.1295f, 6.768f },
        TierCase { 1.00f, 0.04f, 10.5f }));

// Without the fold, the prediction of 5.35 would be held at the paddle's limit of 3.5, outside the
// tolerance. At 10.5 per second the paddle needs about 0.3 s to reach 3.11, so it has arrived
// within the 0.5 s run.
TEST(MatchSimulationTest, MachineFollowsFoldedPrediction)
{
    MatchSimulation sim(1);
    sim.Start(1.0f); // aim error is 0 until the first player return
    // From (0, 0) at 45 degrees the ball meets the top line at x 5.35, folded by the right wall
    // to 8.46 - 5.35 = 3.11.
    sim.SetTestBall({ 0.0f, 0.0f }, { 7.0f, 7.0f });
    for (int i = 0; i < 125; ++i) // 0.5 s: before the ball reaches the top
        sim.Tick(0.004f);
    EXPECT_NEAR(sim.OpponentX(), 3.11f, 0.05f);
}

// The state is the first condition that holds in a fixed order, so some rows satisfy several at
// once: abilities off beats a raised shield, and a raised shield beats the cooldown that started
// with it.
struct ShieldCase {
    const char* name;
    bool abilities;
    bool serving;
    bool shieldUp;
    bool coolingDown;
    int returns; // player returns before the check (energy 40 + 24 each)
    ShieldAvailability state;
};

void PrintTo(const ShieldCase& c, std::ostream* os) { *os << c.name; }

class ShieldStateTest : public testing::TestWithParam<ShieldCase> {};

TEST_P(ShieldStateTest, FirstThatHolds)
{
    const ShieldCase& c = GetParam();
    MatchSimulation sim(1);
    sim.Start(0.5f);
    sim.SetTestBall({ 0.0f, 0.0f }, { 0.0f, 1.0f });
    for (int i = 0; i < c.returns; ++i)
        PlayerReturn(sim);
    if (c.shieldUp || c.coolingDown) {
        ASSERT_TRUE(sim.ActivateShield());
        if (c.coolingDown) {
            // Let the shield lapse (3 s) while the cooldown (9 s) runs on.
            sim.SetTestBall({ 0.0f, 0.0f }, { 0.0f, 0.01f });
            for (int i = 0; i < 31; ++i)
                sim.Tick(0.1f);
            // Rebuilds energy from 4 to 4 + 3 x 24 = 76, above the price of 60, so the cooldown is
            // what blocks the shield.
            PlayerReturn(sim);
            PlayerReturn(sim);
            PlayerReturn(sim);
        }
    }
    // The point sets energy back to 40, under the shield's 60, so Waiting has to come ahead of
    // MissingEnergy as well.
    if (c.serving) {
        for (int i = 0; i < 3; ++i)
            PlayerReturn(sim);
        ScorePoint(sim, true);
    }
    // Set last, since ActivateShield above would be refused with abilities off.
    sim.SetOnlineAbilities(c.abilities);
    EXPECT_EQ(sim.ShieldState(), c.state) << c.name;
}

INSTANTIATE_TEST_SUITE_P(States, ShieldStateTest,
    testing::Values(ShieldCase { "no abilities while up", false, false, true, false, 1, ShieldAvailability::Waiting },
        ShieldCase { "up", true, false, true, false, 1, ShieldAvailability::Active },
        ShieldCase { "serving with full energy", true, true, false, false, 3, ShieldAvailability::Waiting },
        ShieldCase { "cooling down with energy", true, false, false, true, 1, ShieldAvailability::CoolingDown },
        ShieldCase { "missing energy", true, false, false, false, 0, ShieldAvailability::MissingEnergy },
        ShieldCase { "ready", true, false, false, false, 1, ShieldAvailability::Ready }));

// The shield costs 60 and lasts 3 s, but the first ball it stops ends it at once. Its 9 s cooldown
// runs from the activation and not from that hit.
TEST(MatchSimulationTest, ShieldSavesOneBallThenIsGone)
{
    MatchSimulation sim(1);
    Recorder rec(sim);
    sim.Start(0.5f);
    sim.SetTestBall({ 0.0f, 0.0f }, { 0.0f, 1.0f });
    PlayerReturn(sim);
    ASSERT_TRUE(sim.ActivateShield());
    EXPECT_FLOAT_EQ(sim.Energy(), 4.0f);
    EXPECT_FLOAT_EQ(sim.ShieldTime(), 3.0f);
    EXPECT_FLOAT_EQ(sim.ShieldCooldown(), 9.0f);
    EXPECT_FALSE(sim.ActivateShield());

    rec.log.clear();
    // Past the paddle already, falling toward the shield line.
    sim.SetTestBall({ 2.0f, -5.9f }, { 0.0f, -7.2f });
    sim.Tick(0.04f);
    EXPECT_FLOAT_EQ(sim.ShieldTime(), 0.0f);
    EXPECT_GT(sim.Velocity().y, 0.0f);
    EXPECT_FLOAT_EQ(sim.Velocity().x, 0.0f); // straight up
    ASSERT_GE(rec.log.size(), 2u);
    EXPECT_EQ(rec.log[0], (Event { "collision", HitKind::Shield, {}, false, MatchPhase::Playing }));
    EXPECT_EQ(rec.log[1], (Event { "impact", HitKind::Shield, { 2.0f, -6.05f }, true, MatchPhase::Playing }));

    // The next ball that falls is a point for the machine.
    sim.SetTestBall({ 2.0f, -5.9f }, { 0.0f, -7.2f });
    sim.Tick(0.1f);
    EXPECT_EQ(sim.OpponentScore(), 1);
}

// Burst costs 40, exactly what a match starts with, so it can be armed as soon as the first serve
// is over. The same energy during the serve is not enough, as the phase is checked too.
TEST(MatchSimulationTest, BurstNeedsFortyEnergyAndLeavesTheRest)
{
    MatchSimulation sim(1);
    sim.Start(0.5f);
    EXPECT_FALSE(sim.ArmBurst()); // not during the serve
    sim.SetTestBall({ 0.0f, 0.0f }, { 0.0f, 1.0f });
    EXPECT_TRUE(sim.BurstReady());
    EXPECT_TRUE(sim.ArmBurst());
    EXPECT_FLOAT_EQ(sim.Energy(), 0.0f);
    EXPECT_FLOAT_EQ(sim.CurveCooldown(), 5.0f);
    EXPECT_TRUE(sim.CurveArmed());
    EXPECT_TRUE(sim.PrimaryAbilityArmed());
    EXPECT_FALSE(sim.ArmBurst()); // already armed

    // 40 + 24 - 60 + 24 = 28 energy, cooldown over: still not enough.
    MatchSimulation low(1);
    // No Burst is used in this second match, so its cooldown is zero and low energy is the reason
    // for the refusal.
    low.Start(0.5f);
    low.SetTestBall({ 0.0f, 0.0f }, { 0.0f, 1.0f });
    PlayerReturn(low);
    ASSERT_TRUE(low.ActivateShield());
    PlayerReturn(low);
    EXPECT_FLOAT_EQ(low.Energy(), 28.0f);
    EXPECT_FALSE(low.BurstReady());
    EXPECT_FALSE(low.ArmBurst());
    EXPECT_FLOAT_EQ(low.Energy(), 28.0f);
}

TEST(MatchSimulationTest, CooldownEndsOnTheExactFrame)
{
    MatchSimulation sim(1);
    sim.Start(0.5f);
    // So slow that the ball moves 0.005 in five seconds: no return, bounce or point can interfere
    // with the cooldown.
    sim.SetTestBall({ 0.0f, 0.0f }, { 0.0f, 0.001f });
    ASSERT_TRUE(sim.ArmBurst());
    for (int i = 0; i < 49; ++i)
        sim.Tick(0.1f);
    EXPECT_GT(sim.CurveCooldown(), 0.0f);
    sim.Tick(0.1f);
    EXPECT_FLOAT_EQ(sim.CurveCooldown(), 0.0f); // 5 s at 0.1 s frames: the 50th frame
}

// 64 energy after the return would pay for either ability, so the switch is what refuses them. It
// has to be set after Start, which turns abilities on again.
TEST(MatchSimulationTest, AbilitiesOffMeansNoBurstNorShield)
{
    MatchSimulation sim(1);
    sim.Start(0.5f);
    sim.SetOnlineAbilities(false);
    sim.SetTestBall({ 0.0f, 0.0f }, { 0.0f, 1.0f });
    PlayerReturn(sim);
    EXPECT_FALSE(sim.BurstEnabled());
    EXPECT_FALSE(sim.MatchAbilitiesEnabled());
    EXPECT_FALSE(sim.ArmBurst());
    EXPECT_FALSE(sim.ActivateShield());
    sim.Start(0.5f); // every start allows them again
    EXPECT_TRUE(sim.MatchAbilitiesEnabled());
}

// ArmCurve arms the equipped ball's special, here the plasma bend, where ArmBurst arms the speed
// boost. The paddle stands at 2.5 so that the ball meets the right wall on its way up. The angle
// from the vertical must stay within 1.08 radians, slightly more than the 1.02 that a return can
// give.
TEST(MatchSimulationTest, BentBallStaysWithinLimitAndWallReversesTheBend)
{
    MatchSimulation sim(1);
    sim.Start(0.5f);
    sim.MovePlayer(2.5f, 1.0f);
    sim.SetTestBall({ 0.0f, 0.0f }, { 0.0f, 1.0f });
    ASSERT_TRUE(sim.ArmCurve());
    PlayerReturn(sim, 0.3f); // plasma ball, hit right of centre: bends right
    ASSERT_TRUE(sim.CurveActive());
    EXPECT_TRUE(sim.LastHitSpecial());

    float lastVx = sim.Velocity().x;
    bool bounced = false;
    bool bentAwayAfterBounce = true;
    for (int i = 0; i < 400 && sim.Phase() == MatchPhase::Playing; ++i) {
        sim.Tick(0.004f);
        glm::vec2 v = sim.Velocity();
        EXPECT_LE(std::fabs(std::atan2(v.x, std::fabs(v.y))), 1.08f + 1e-4f);
        // The frame of the bounce is not compared with the one before, because vx jumps from
        // positive to negative there.
        if (!bounced && v.x < 0.0f) {
            bounced = true;
        } else if (bounced && v.y > 0.0f) {
            // After the bounce the bend is reversed: the ball keeps curving left.
            bentAwayAfterBounce = bentAwayAfterBounce && v.x <= lastVx + 1e-5f;
        } else if (!bounced) {
            EXPECT_GE(v.x, lastVx - 1e-5f);
        }
        lastVx = v.x;
        // Leaves before the machine's contact line at 5.04, where a return would replace the
        // velocity.
        if (sim.Ball().y > 5.0f)
            break;
    }
    EXPECT_TRUE(bounced);
    EXPECT_TRUE(bentAwayAfterBounce);
}

// A central hit has no side to bend to, so the paddle's place decides: at x 2 the ball curves
// left, at x -2 right. The return starts straight up, so 0.2 s of bend shows clearly in vx.
TEST(MatchSimulationTest, CentredPlasmaReturnBendsTowardTheCentre)
{
    for (float paddle : { 2.0f, -2.0f }) {
        MatchSimulation sim(1);
        sim.Start(0.5f);
        sim.MovePlayer(paddle, 1.0f);
        sim.SetTestBall({ 0.0f, 0.0f }, { 0.0f, 1.0f });
        ASSERT_TRUE(sim.ArmCurve());
        PlayerReturn(sim, 0.0f);
        float vx0 = sim.Velocity().x;
        for (int i = 0; i < 20; ++i)
            sim.Tick(0.01f);
        if (paddle > 0.0f) {
            EXPECT_LT(sim.Velocity().x, vx0) << paddle;
        } else {
            EXPECT_GT(sim.Velocity().x, vx0) << paddle;
        }
    }
}

namespace {

// Plays up to 90 s at 60 frames per second and stops early when the match ends. The inputs follow
// from the frame number and the ball, so runs differ by their seed alone. Abilities are tried at
// set frames and may be refused, hence the ignored results.
std::vector<Event> ScriptedRun(int seed)
{
    MatchSimulation sim(seed);
    Recorder rec(sim);
    sim.Start(0.86f);
    const float dt = 1.0f / 60.0f;
    for (int frame = 0; frame < 60 * 90 && sim.Phase() != MatchPhase::Finished; ++frame) {
        // Follow the ball a little off-centre so returns come back at varied angles.
        float offset = 0.4f * std::sin(static_cast<float>(frame) * 0.05f);
        // The offset stays within 0.4, less than the paddle's half width of 0.9, so a paddle that
        // keeps up can still return the ball.
        sim.MovePlayer(sim.Ball().x + offset, dt);
        if (frame % 240 == 100)
            sim.ArmBurst();
        if (frame % 400 == 200)
            sim.ActivateShield();
        sim.Tick(dt);
    }
    // Adds the score and the end phase as one more event, so two runs that log alike but end
    // differently still compare unequal.
    rec.log.push_back({ "final", HitKind::Goal, { float(sim.PlayerScore()), float(sim.OpponentScore()) }, false, sim.Phase() });
    return rec.log;
}

} // namespace

TEST(MatchSimulationTest, SameSeedAndInputGiveTheSameMatch)
{
    std::vector<Event> a = ScriptedRun(77);
    std::vector<Event> b = ScriptedRun(77);
    // Two empty logs would be equal too; more than 20 events show that play took place. The run
    // with another seed must differ, which shows that the seed has an effect.
    ASSERT_GT(a.size(), 20u);
    EXPECT_EQ(a, b);
    EXPECT_NE(a, ScriptedRun(78));
}

// The ordinary return gives 7.2 + 0.3 = 7.5, and the fire ball multiplies that by 1.3 to 9.75.
TEST(MatchSimulationTest, FireBallArmedReturnIsFasterUpToTheCap)
{
    MatchSimulation sim(1);
    sim.Start(0.5f);
    sim.SetSpecialBall(1);
    EXPECT_EQ(sim.SpecialBall(), 1);
    sim.SetTestBall({ 0.0f, 0.0f }, { 0.0f, 1.0f });
    ASSERT_TRUE(sim.ArmCurve());
    PlayerReturn(sim, 0.0f, 7.2f);
    EXPECT_NEAR(sim.Velocity().y, 7.5f * 1.3f, 1e-3f);
    EXPECT_FLOAT_EQ(sim.SpecialTime(), 1.3f);
    EXPECT_FALSE(sim.CurveActive()); // only the plasma ball bends

}

// 12.3 x 1.3 = 15.99 is cut to 14, the cap of an ordinary return and not the 17.5 that Burst
// allows.
TEST(MatchSimulationTest, FireBallArmedReturnStopsAtFourteen)
{
    MatchSimulation sim(1);
    sim.Start(0.5f);
    sim.SetSpecialBall(1);
    sim.SetTestBall({ 0.0f, 0.0f }, { 0.0f, 1.0f });
    ASSERT_TRUE(sim.ArmCurve());
    PlayerReturn(sim, 0.0f, 12.0f);
    EXPECT_NEAR(sim.Velocity().y, 14.0f, 1e-3f);
}

TEST(MatchSimulationTest, ToxicBallSlowsTheMachine)
{
    auto opponentStep = [](bool armed) {
        MatchSimulation sim(1);
        sim.Start(1.0f); // the top tier: re-aims every 0.04 s with almost no error
        sim.SetSpecialBall(2);
        sim.SetTestBall({ 0.0f, 0.0f }, { 0.0f, 1.0f });
        if (armed) {
            EXPECT_TRUE(sim.ArmCurve());
        }
        PlayerReturn(sim, 0.0f);
        EXPECT_FLOAT_EQ(sim.SpecialTime(), armed ? 2.4f : 0.0f);
        EXPECT_NEAR(sim.Velocity().y, 7.5f, 1e-3f); // speed unchanged
        // Ball drifting up by the right wall: the machine heads for x 3.5.
        sim.SetTestBall({ 4.0f, 0.0f }, { 0.0f, 0.05f });
        // Longer than the 0.04 s re-aim interval, so the paddle has turned to the new ball before
        // the distance is measured.
        sim.Tick(0.05f);
        float start = sim.OpponentX();
        sim.Tick(0.1f);
        return sim.OpponentX() - start;
    };
    EXPECT_NEAR(opponentStep(false), 1.05f, 1e-4f);
    EXPECT_NEAR(opponentStep(true), 1.05f * 0.65f, 1e-4f);
}

// Other indices, negative ones included, fall back to 0 for the armed effect. An index's influence
// on cooldowns is separate from this: the gear table below gets shorter cooldowns from balls 10
// and 11.
TEST(MatchSimulationTest, SpecialBallsBeyondTheFirstThreeActAsPlasma)
{
    MatchSimulation sim(1);
    for (int index : { 0, 3, 12, 15, -1, 40 }) {
        sim.SetSpecialBall(index);
        EXPECT_EQ(sim.SpecialBall(), 0) << index;
    }
    sim.SetSpecialBall(2);
    EXPECT_EQ(sim.SpecialBall(), 2);
}

struct GearCase {
    const char* name;
    int ball;
    int paddle;
    float burstCooldown;
    float shieldCooldown;
    float shieldTime;
    float halfWidth;
};

void PrintTo(const GearCase& c, std::ostream* os) { *os << c.name; }

class EquippedGearTest : public testing::TestWithParam<GearCase> {};

TEST_P(EquippedGearTest, ShapesCooldownsShieldAndWidth)
{
    const GearCase& c = GetParam();
    MatchSimulation sim(1);
    sim.Start(0.5f);
    sim.SetSpecialBall(c.ball);
    sim.SetPaddleAttributes(c.paddle);
    EXPECT_NEAR(sim.BurstCooldownDuration(), c.burstCooldown, 1e-5f);
    EXPECT_NEAR(sim.ShieldCooldownDuration(), c.shieldCooldown, 1e-5f);
    EXPECT_NEAR(sim.PlayerHalfWidth(), c.halfWidth, 1e-5f);
    // A wider paddle has less room: with a half width of 1.08 the centre stops at 4.4 - 1.08 =
    // 3.32.
    sim.MovePlayer(10.0f, 1.0f);
    EXPECT_NEAR(sim.PlayerX(), 4.4f - c.halfWidth, 1e-5f);

    sim.SetTestBall({ 0.0f, 0.0f }, { 0.0f, 1.0f });
    // Raises the energy to 64, enough for the shield's 60.
    PlayerReturn(sim);
    ASSERT_TRUE(sim.ActivateShield());
    EXPECT_NEAR(sim.ShieldTime(), c.shieldTime, 1e-5f);
    EXPECT_NEAR(sim.ShieldCooldown(), c.shieldCooldown, 1e-5f);

    sim.Start(0.5f); // a start drops the paddle attributes but keeps the ball's
    EXPECT_FLOAT_EQ(sim.PlayerHalfWidth(), 0.9f);
    EXPECT_NEAR(sim.BurstCooldownDuration(), c.burstCooldown, 1e-5f);
}

INSTANTIATE_TEST_SUITE_P(Gear, EquippedGearTest,
    testing::Values(GearCase { "plain", 0, 0, 5.0f, 9.0f, 3.0f, 0.9f },
        GearCase { "aurora ball and eclipse paddle", 10, 11, 4.5f, 9.0f, 3.54f, 0.9f },
        GearCase { "eclipse ball", 11, 0, 5.0f, 7.92f, 3.0f, 0.9f },
        GearCase { "nebular set", 13, 13, 5.0f * 0.89f, 9.0f * 0.96f, 3.0f * 1.09f, 0.9f * 1.06f },
        GearCase { "boss paddle adds width", 0, 9, 5.0f, 9.0f, 3.0f, 0.9f * 1.2f }),
    [](const auto& info) { return "case" + std::to_string(info.index); });

// The angle scales with the wider half width and keeps the same limit: 1.2 / 1.08 x 1.02 would be
// about 1.13, so it is held at 1.02.
TEST(MatchSimulationTest, WiderPaddleReachesFartherBalls)
{
    MatchSimulation sim(1);
    sim.Start(0.5f);
    sim.SetPaddleAttributes(9); // +20% width: half 1.08
    sim.SetTestBall({ 0.0f, 0.0f }, { 0.0f, 1.0f });
    PlayerReturn(sim, 1.2f); // beyond 0.9 + 0.17, within 1.08 + 0.17
    EXPECT_GT(sim.Velocity().y, 0.0f);
    EXPECT_NEAR(std::atan2(sim.Velocity().x, sim.Velocity().y), 1.02f, 1e-3f);
}
