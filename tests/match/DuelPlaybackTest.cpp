/*
 * Feeds hand-made duel snapshots into MatchSimulation and checks what its playback shows: ball,
 * paddles, scores, phase and collision events. ApplyDuel stores a snapshot and copies the match
 * state at once, while PredictDuel advances a playback clock that starts 0.1 s behind the first
 * snapshot and blends the frames around it. That clock runs at 1.25 times real time when it lags
 * and at 0.8 times when it is close, so expected positions depend on the order and length of the
 * calls. A second group compares two successive snapshots for wall and shield hits.
 */
#include "match/MatchSimulation.h"

#include <gtest/gtest.h>

#include <limits>
#include <ostream>
#include <vector>

namespace {

// Horizontal velocity and the opponent's paddle follow x, while vy and the local paddle stay
// fixed, so a test can tell which values were blended: a quarter of the way from x 0 to x 2 must
// give x 0.5, vx 1.0 and opponent 0.5.
DuelMessage Snapshot(float time, float x, int playerScore = 0, int opponentScore = 0)
{
    DuelMessage m;
    m.type = "state";
    m.snapshotTime = time;
    m.x = x;
    m.y = 1.0f;
    m.vx = 2.0f * x;
    m.vy = 3.0f;
    m.playerX = 0.5f;
    m.opponentX = x;
    m.playerScore = playerScore;
    m.opponentScore = opponentScore;
    return m;
}

// The handlers capture this, so the object must stay at its address while sim can still raise
// events; a copy or move would leave them writing to the old one.
struct Collisions {
    explicit Collisions(MatchSimulation& sim)
    {
        sim.BallCollision += [this](HitKind k) { kinds.push_back(k); };
        sim.Impact += [this](HitKind, glm::vec2, bool) { ++impacts; };
    }
    std::vector<HitKind> kinds;
    int impacts { 0 };
};

} // namespace

TEST(DuelPlaybackTest, FirstSnapshotPlacesBallAndPaddlesAndCopiesState)
{
    MatchSimulation sim(1);
    DuelMessage m = Snapshot(5.0f, 1.5f, 2, 3);
    m.energy = 64.0f;
    m.curveCooldown = 1.5f;
    m.shieldCooldown = 2.5f;
    m.shield = 0.7f;
    m.opponentShield = 1.2f;
    m.armed = true;
    m.rally = 4;
    m.countdown = 0.8f;
    sim.ApplyDuel(m);

    EXPECT_EQ(sim.Ball(), glm::vec2(1.5f, 1.0f));
    EXPECT_EQ(sim.Velocity(), glm::vec2(0.0f, 0.0f)); // not taken at once
    EXPECT_FLOAT_EQ(sim.PlayerX(), 0.5f);
    EXPECT_FLOAT_EQ(sim.OpponentX(), 1.5f);
    EXPECT_FLOAT_EQ(sim.Energy(), 64.0f);
    EXPECT_FLOAT_EQ(sim.CurveCooldown(), 1.5f);
    EXPECT_FLOAT_EQ(sim.ShieldCooldown(), 2.5f);
    EXPECT_FLOAT_EQ(sim.ShieldTime(), 0.7f);
    EXPECT_FLOAT_EQ(sim.RemoteShield(), 1.2f);
    EXPECT_TRUE(sim.CurveArmed());
    EXPECT_EQ(sim.Rally(), 4);
    EXPECT_EQ(sim.BestRally(), 4);
    EXPECT_EQ(sim.PlayerScore(), 2);
    EXPECT_EQ(sim.OpponentScore(), 3);
    EXPECT_FLOAT_EQ(sim.Countdown(), 0.8f);
    // The phase follows the countdown: 0.8 s left means Serving, and the next snapshot, which
    // leaves it unset, switches to Playing.
    EXPECT_EQ(sim.Phase(), MatchPhase::Serving);

    DuelMessage next = Snapshot(5.05f, 1.6f, 2, 3);
    next.rally = 2;
    sim.ApplyDuel(next);
    EXPECT_EQ(sim.Phase(), MatchPhase::Playing);
    EXPECT_EQ(sim.Rally(), 2);
    // The rally is overwritten with the newer 2, while the best rally keeps the highest value
    // received.
    EXPECT_EQ(sim.BestRally(), 4);
    EXPECT_FLOAT_EQ(sim.Ball().x, 1.5f); // moves only through playback
}

TEST(DuelPlaybackTest, SnapshotsWithoutATimeAreGivenOne)
{
    for (float missing : { 0.0f, -3.0f, std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity() }) {
        MatchSimulation sim(1);
        sim.ApplyDuel(Snapshot(missing, 0.0f)); // the first: 0.001
        sim.ApplyDuel(Snapshot(missing, 1.0f)); // then 0.051
        DuelMessage third = Snapshot(0.051f, 9.0f);
        third.energy = 99.0f;
        sim.ApplyDuel(third); // not newer than the second: ignored
        // Energy is copied when a snapshot is accepted, so 99 here would show that the third one
        // got through.
        EXPECT_FLOAT_EQ(sim.Energy(), 0.0f) << missing;
        sim.ApplyDuel(Snapshot(0.06f, 2.0f));

        // Playback starts at 0.001 - 0.1; run it to the newest snapshot.
        sim.PredictDuel(1.0f);
        EXPECT_FLOAT_EQ(sim.Ball().x, 2.0f) << missing;
    }
}

TEST(DuelPlaybackTest, RepeatedOrOlderSnapshotsAreIgnored)
{
    MatchSimulation sim(1);
    sim.ApplyDuel(Snapshot(2.0f, 0.0f));
    DuelMessage same = Snapshot(2.0f, 3.0f);
    same.energy = 80.0f;
    sim.ApplyDuel(same);
    DuelMessage older = Snapshot(1.5f, 3.0f);
    older.energy = 70.0f;
    sim.ApplyDuel(older);
    EXPECT_FLOAT_EQ(sim.Energy(), 0.0f);
    // Long enough to reach the newest stored frame: had the repeated snapshot replaced the first
    // or been stored after it, the ball would read 3.
    sim.PredictDuel(1.0f);
    EXPECT_FLOAT_EQ(sim.Ball().x, 0.0f);
}

TEST(DuelPlaybackTest, PlaybackInterpolatesBetweenTheTwoOldestFrames)
{
    MatchSimulation sim(1);
    sim.ApplyDuel(Snapshot(1.0f, 0.0f)); // playback 0.9
    sim.ApplyDuel(Snapshot(1.2f, 2.0f));
    sim.PredictDuel(0.08f); // 0.3 behind the newest: 1.25 x real time, to 1.0
    EXPECT_FLOAT_EQ(sim.Ball().x, 0.0f);
    sim.PredictDuel(0.04f); // still 0.2 behind: to 1.05, a quarter of the way
    EXPECT_NEAR(sim.Ball().x, 0.5f, 1e-4f);
    EXPECT_NEAR(sim.Velocity().x, 1.0f, 1e-4f);
    EXPECT_NEAR(sim.OpponentX(), 0.5f, 1e-4f);
    EXPECT_FLOAT_EQ(sim.PlayerX(), 0.5f); // the local paddle is the player's own
}

// The last step runs between the frames at 1.2 and 1.25: 0.025 x 0.8 = 0.02 s is two fifths of
// that gap, so x is 2.0 + 0.4 x 0.5 = 2.2. At 1.25 times real time it would read about 2.31.
TEST(DuelPlaybackTest, PlaybackSlowsDownCloseToTheNewestSnapshot)
{
    MatchSimulation sim(1);
    sim.ApplyDuel(Snapshot(1.0f, 0.0f));
    sim.ApplyDuel(Snapshot(1.2f, 2.0f));
    sim.PredictDuel(1.0f); // capped at the newest: 1.2
    EXPECT_FLOAT_EQ(sim.Ball().x, 2.0f);
    sim.ApplyDuel(Snapshot(1.25f, 2.5f));
    sim.PredictDuel(0.025f); // 0.05 behind: 0.8 x real time, to 1.22
    EXPECT_NEAR(sim.Ball().x, 2.2f, 1e-3f);
}

// A changed score skips blending, which would slide the ball across the court from x 1 to x -3.
// Even the local paddle, which playback otherwise leaves alone, takes the snapshot's position.
TEST(DuelPlaybackTest, ScoreChangeSnapsThenInterpolatesAgain)
{
    MatchSimulation sim(1);
    sim.ApplyDuel(Snapshot(1.0f, 0.0f));
    sim.ApplyDuel(Snapshot(1.1f, 1.0f));
    sim.PredictDuel(0.15f);
    DuelMessage point = Snapshot(1.2f, -3.0f, 1, 0);
    point.playerX = -2.0f;
    sim.ApplyDuel(point);
    EXPECT_EQ(sim.Ball(), glm::vec2(-3.0f, 1.0f));
    EXPECT_FLOAT_EQ(sim.PlayerX(), -2.0f);
    EXPECT_FLOAT_EQ(sim.OpponentX(), -3.0f);
    EXPECT_EQ(sim.PlayerScore(), 1);

    // Repeats the 1-0 score, since a default 0-0 would count as another change and snap again. At
    // 1.225 playback is a quarter of the way from x -3 to x -2.
    sim.ApplyDuel(Snapshot(1.3f, -2.0f, 1, 0));
    sim.PredictDuel(0.1f); // playback restarted at 1.1: 0.2 behind runs at 1.25, to 1.225
    EXPECT_NEAR(sim.Ball().x, -2.75f, 1e-3f);
}

// Twelve frames are kept. The snapshots carry x 0 to 12, so dropping the first leaves x 1 as the
// oldest; a larger buffer would show x 0 here.
TEST(DuelPlaybackTest, ThirteenthSnapshotPushesOutTheOldest)
{
    MatchSimulation sim(1);
    for (int i = 0; i < 13; ++i)
        sim.ApplyDuel(Snapshot(1.0f + 0.1f * static_cast<float>(i), static_cast<float>(i)));
    sim.PredictDuel(0.0f); // playback 0.9, before every frame: shows the oldest kept
    EXPECT_FLOAT_EQ(sim.Ball().x, 1.0f);
}

TEST(DuelPlaybackTest, BadFrameTimeDoesNotMoveThePlayback)
{
    MatchSimulation sim(1);
    sim.ApplyDuel(Snapshot(1.0f, 0.0f));
    sim.ApplyDuel(Snapshot(1.2f, 2.0f));
    sim.PredictDuel(0.08f);
    sim.PredictDuel(std::numeric_limits<float>::quiet_NaN());
    sim.PredictDuel(-1.0f);
    sim.PredictDuel(0.04f);
    EXPECT_NEAR(sim.Ball().x, 0.5f, 1e-4f);
}

struct DerivedCase {
    const char* name;
    DuelMessage previous;
    DuelMessage next;
    std::vector<HitKind> expected;
};

// GoogleTest finds this by argument-dependent lookup, so it must sit in DerivedCase's own
// namespace, outside the unnamed ones; otherwise failures print the struct's raw bytes.
void PrintTo(const DerivedCase& c, std::ostream* os) { *os << c.name; }

namespace {

// Sets position and velocity separately, so a bounce shows as a sign change between two messages.
// Scores, rally, countdown and shields keep their defaults unless a case sets them.
DuelMessage Ball(float time, float x, float y, float vx, float vy)
{
    DuelMessage m = Snapshot(time, x);
    m.y = y;
    m.vx = vx;
    m.vy = vy;
    return m;
}

DerivedCase With(const char* name, DuelMessage p, DuelMessage m, std::vector<HitKind> expected) { return { name, p, m, expected }; }

std::vector<DerivedCase> DerivedCases()
{
    std::vector<DerivedCase> cases;
    // A hit is derived when vx turns round between the snapshots with the ball near the wall. This
    // row and the next two bracket the distance: 3.5 counts as near and 3.4 does not.
    cases.push_back(With("right wall", Ball(1, 3.8f, 0, 5, 3), Ball(1.05f, 3.6f, 0.2f, -5, 3), { HitKind::Wall }));
    cases.push_back(With("left wall", Ball(1, -3.4f, 0, -4, 3), Ball(1.05f, -3.5f, 0.2f, 4, 3), { HitKind::Wall }));
    cases.push_back(With("not near the wall", Ball(1, 3.2f, 0, 5, 3), Ball(1.05f, 3.4f, 0.2f, -5, 3), {}));
    // vx does change sign here, but a swing of 0.6 is too small to count as a bounce.
    cases.push_back(With("small change", Ball(1, 3.8f, 0, 0.3f, 3), Ball(1.05f, 3.8f, 0.2f, -0.3f, 3), {}));
    // The same turn at the wall as in the first case, now with another explanation: a changed
    // rally, a running countdown or a changed score is enough to suppress the wall hit.
    DuelMessage returned = Ball(1.05f, 3.6f, 0.2f, -5, 3);
    returned.rally = 1;
    cases.push_back(With("rally changed", Ball(1, 3.8f, 0, 5, 3), returned, {}));
    DuelMessage serving = Ball(1.05f, 3.6f, 0.2f, -5, 3);
    serving.countdown = 0.5f;
    cases.push_back(With("countdown", Ball(1, 3.8f, 0, 5, 3), serving, {}));
    DuelMessage scored = Ball(1.05f, 3.6f, 0.2f, -5, 3);
    scored.opponentScore = 1;
    cases.push_back(With("score changed", Ball(1, 3.8f, 0, 5, 3), scored, {}));

    // A shield hit needs three things together: vy turns round, the ball is near the shield line,
    // and the shield time drops to nothing. With 0.9 s left the shield was not spent, and at y 5.2
    // the ball is too far from the line.
    DuelMessage up = Ball(1, 0, -5.6f, 0, -6);
    up.shield = 1.0f;
    cases.push_back(With("own shield", up, Ball(1.05f, 0, -5.5f, 0, 6), { HitKind::Shield }));
    DuelMessage stillUp = Ball(1.05f, 0, -5.5f, 0, 6);
    stillUp.shield = 0.9f;
    cases.push_back(With("own shield still up", up, stillUp, {}));
    DuelMessage theirs = Ball(1, 0, 5.6f, 0, 6);
    theirs.opponentShield = 2.0f;
    cases.push_back(With("their shield", theirs, Ball(1.05f, 0, 5.5f, 0, -6), { HitKind::Shield }));
    cases.push_back(With("their shield above the line only", theirs, Ball(1.05f, 0, 5.2f, 0, -6), {}));
    return cases;
}

} // namespace

class DuelDerivedCollisionTest : public testing::TestWithParam<DerivedCase> {};

TEST_P(DuelDerivedCollisionTest, FromTwoSnapshots)
{
    MatchSimulation sim(1);
    // Subscribes before the first snapshot so that an event raised by it would be caught.
    Collisions seen(sim);
    sim.ApplyDuel(GetParam().previous);
    EXPECT_TRUE(seen.kinds.empty()); // nothing from a first snapshot
    sim.ApplyDuel(GetParam().next);
    EXPECT_EQ(seen.kinds, GetParam().expected) << GetParam().name;
    // Derived hits raise BallCollision alone; Impact stays silent.
    EXPECT_EQ(seen.impacts, 0);
}

// Test names take letters, digits and underscores, so the index is used in place of the case names
// with spaces; a failure still prints the readable one.
INSTANTIATE_TEST_SUITE_P(Cases, DuelDerivedCollisionTest, testing::ValuesIn(DerivedCases()),
    [](const auto& info) { return "case" + std::to_string(info.index); });

TEST(DuelPlaybackTest, EndSetsTheWinnerToSeven)
{
    MatchSimulation sim(1);
    sim.ApplyDuel(Snapshot(1.0f, 0.0f, 3, 5));
    sim.ApplyDuel(Snapshot(1.1f, 1.0f, 3, 5));
    // Playback gives the ball a velocity (vy is 3.0 in both frames), so the zero checked below
    // comes from EndDuel.
    sim.PredictDuel(0.2f);
    // The flag says whether the local player won. The winner's score becomes 7 whatever it was,
    // here 3, and the loser's stays as it is.
    sim.EndDuel(true);
    EXPECT_EQ(sim.Phase(), MatchPhase::Finished);
    EXPECT_EQ(sim.PlayerScore(), 7);
    EXPECT_EQ(sim.OpponentScore(), 5);
    EXPECT_EQ(sim.Velocity(), glm::vec2(0.0f, 0.0f));

    MatchSimulation lost(1);
    lost.ApplyDuel(Snapshot(1.0f, 0.0f, 6, 2));
    lost.EndDuel(false);
    EXPECT_EQ(lost.PlayerScore(), 6);
    EXPECT_EQ(lost.OpponentScore(), 7);
}

TEST(DuelPlaybackTest, StartForgetsTheDuel)
{
    MatchSimulation sim(1);
    sim.ApplyDuel(Snapshot(1.0f, 2.0f));
    sim.ApplyDuel(Snapshot(1.1f, 3.0f));
    sim.Start(0.5f);
    sim.PredictDuel(0.5f); // no frames: nothing happens
    EXPECT_EQ(sim.Ball(), glm::vec2(0.0f, 0.0f));
    EXPECT_FLOAT_EQ(sim.RemoteShield(), 0.0f);
    // A new duel starts from its own first snapshot, whatever the old times were.
    sim.ApplyDuel(Snapshot(0.5f, -1.0f));
    EXPECT_FLOAT_EQ(sim.Ball().x, -1.0f);
}
