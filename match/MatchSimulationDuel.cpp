// Duel playback: snapshots from the server are buffered and replayed smoothly a little behind
// the newest one, and the bounces the player would have felt are derived from them.
#include "match/MatchSimulation.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr float PlaybackDelay = 0.1f;
constexpr float MissingTimeStep = 0.05f; // a snapshot without a time follows the previous one
constexpr float FirstTime = 0.001f;

float Lerp(float a, float b, float t) { return a + (b - a) * t; }

} // namespace

void MatchSimulation::ApplyDuel(DuelMessage m)
{
    // A time that is missing, zero or garbage is given one, so it can neither be dropped as a
    // repeat forever nor turn the playback clock into NaN.
    if (!(std::isfinite(m.snapshotTime) && m.snapshotTime > 0.0f))
        m.snapshotTime = duelSnapshot ? duelSnapshot->snapshotTime + MissingTimeStep : FirstTime;
    if (duelSnapshot && m.snapshotTime <= duelSnapshot->snapshotTime)
        return;

    std::optional<DuelMessage> previous = std::move(duelSnapshot);
    duelSnapshot = m;
    campaign.reset(); // a duel replaces any campaign stage

    bool scoreChanged
        = previous && (previous->playerScore != m.playerScore || previous->opponentScore != m.opponentScore);
    if (!previous || scoreChanged) {
        // A new point (or the first snapshot): jump there instead of sliding across the court.
        duelFrames.clear();
        duelPlayback = m.snapshotTime - PlaybackDelay;
        ball = { m.x, m.y };
        playerX = m.playerX;
        opponentX = m.opponentX;
    }

    duelFrames.push_back(m);
    if (static_cast<int>(duelFrames.size()) > DuelFrameCapacity)
        duelFrames.erase(duelFrames.begin());

    energy = m.energy;
    curveCooldown = m.curveCooldown;
    shieldCooldown = m.shieldCooldown;
    shieldTime = m.shield;
    curveArmed = m.armed;
    remoteShield = m.opponentShield;
    rally = m.rally;
    bestRally = std::max(bestRally, m.rally);
    playerScore = m.playerScore;
    opponentScore = m.opponentScore;
    countdown = m.countdown;
    phase = m.countdown > 0.0f ? MatchPhase::Serving : MatchPhase::Playing;

    if (previous && !scoreChanged && previous->countdown <= 0.0f && m.countdown <= 0.0f)
        DeriveDuelCollisions(*previous, m);
}

void MatchSimulation::DeriveDuelCollisions(const DuelMessage& p, const DuelMessage& m)
{
    constexpr float NearWall = 3.33f;
    if (m.rally == p.rally) {
        float side = p.x >= 0.0f ? 1.0f : -1.0f;
        if (side * p.x >= NearWall && side * m.x >= NearWall && side * p.vx > 0.0f && side * m.vx < 0.0f
            && std::fabs(p.vx - m.vx) > 0.75f)
            BallCollision(HitKind::Wall);
    }
    bool ownShield = p.shield > 0.0f && m.shield <= 0.0f && p.y < -PaddleY && m.y < -PaddleY && p.vy < 0.0f && m.vy > 0.0f;
    bool theirShield = p.opponentShield > 0.0f && m.opponentShield <= 0.0f && p.y > PaddleY && m.y > PaddleY
        && p.vy > 0.0f && m.vy < 0.0f;
    if (ownShield || theirShield)
        BallCollision(HitKind::Shield);
}

void MatchSimulation::PredictDuel(float dt)
{
    if (duelFrames.empty())
        return;
    if (!std::isfinite(dt) || dt < 0.0f)
        dt = 0.0f;

    float newest = duelFrames.back().snapshotTime;
    // Run faster when lagging more than the delay behind the newest snapshot, slower when closer.
    float rate = std::clamp((newest - duelPlayback - PlaybackDelay) * 4.0f + 1.0f, 0.8f, 1.25f);
    duelPlayback = std::min(newest, duelPlayback + rate * dt);

    while (duelFrames.size() >= 3 && duelFrames[1].snapshotTime <= duelPlayback)
        duelFrames.erase(duelFrames.begin());

    const DuelMessage& a = duelFrames[0];
    const DuelMessage& b = duelFrames.size() > 1 ? duelFrames[1] : a;
    float t = a.snapshotTime == b.snapshotTime
        ? 0.0f
        : std::clamp((duelPlayback - a.snapshotTime) / (b.snapshotTime - a.snapshotTime), 0.0f, 1.0f);

    ball = { Lerp(a.x, b.x, t), Lerp(a.y, b.y, t) };
    velocity = { Lerp(a.vx, b.vx, t), Lerp(a.vy, b.vy, t) };
    opponentX = Lerp(a.opponentX, b.opponentX, t);
    // The player's own paddle follows the player's input, not the snapshots.
}

void MatchSimulation::EndDuel(bool won)
{
    phase = MatchPhase::Finished;
    if (won)
        playerScore = WinningScore;
    else
        opponentScore = WinningScore;
    velocity = { 0.0f, 0.0f };
}
