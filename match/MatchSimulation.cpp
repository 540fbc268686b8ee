/*
 * Runs a match frame by frame: serve, ball flight, machine paddle, scoring and abilities. Tick
 * counts the serve down and launches the ball; in play it updates the timers, then the machine,
 * then moves the ball in substeps. StepBall resolves contacts in a fixed order, and TryPaddle and
 * Goal change the state and raise the events. Abilities are paid for when armed and take effect
 * later, through flags and timers that the flight code reads. An attached campaign replaces the
 * serve, the goals and, except on boss stages, the machine paddle.
 */
#include "match/MatchSimulation.h"

#include "match/CampaignGear.h"

#include <algorithm>
#include <cmath>

namespace {

// Derived court lines.
constexpr float WallLine = MatchSimulation::HalfWidth - MatchSimulation::Radius; // 4.23
constexpr float WallReflect = 2.0f * WallLine; // 8.46
// The height of the ball's centre when its edge touches the paddle's face: 5.35 - 0.14 - 0.17.
constexpr float ContactLine = MatchSimulation::PaddleY - MatchSimulation::PaddleDepth - MatchSimulation::Radius; // 5.04
// Between the paddle contact at 5.04 and the goal at 6.6, so the shield meets only balls the
// paddle missed.
constexpr float ShieldLine = 6.05f;
constexpr float OpponentRange = 3.5f;
constexpr float BurstMaxSpeed = 17.5f;
constexpr float ReturnAngle = 1.02f;
// Below a quarter turn (about 1.57), so a bent ball always keeps some vertical speed and reaches a
// paddle line.
constexpr float MaxBendAngle = 1.08f;
constexpr float ServeSpeed = 7.2f;
constexpr float ServeCountdown = 1.8f;
constexpr float PlayerPaddleSpeed = 24.0f;

// Timers are decremented by the frame time each tick; float rounding would otherwise leave a
// residue of a few millionths of a second and make a timer expire one frame late (a 1.8 s
// countdown at 0.1 s frames must end on the 18th frame).
constexpr float TimerResidue = 1e-5f;

float CountDown(float value, float dt)
{
    value -= dt;
    return value <= TimerResidue ? 0.0f : value;
}

float MoveToward(float from, float to, float maxStep)
{
    float delta = to - from;
    if (std::fabs(delta) <= maxStep)
        return to;
    return from + (delta > 0.0f ? maxStep : -maxStep);
}

// Frame times from the platform can be garbage (a clock jump, a suspended process); such a
// frame advances nothing rather than poisoning every position with NaN.
float SaneFrame(float dt)
{
    if (!std::isfinite(dt) || dt <= 0.0f)
        return 0.0f;
    // Time beyond 0.1 s is dropped, not carried into the next frame.
    return std::min(dt, MatchSimulation::MaxFrame);
}

float Length(glm::vec2 v) { return std::sqrt(v.x * v.x + v.y * v.y); }

} // namespace

MatchSimulation::MatchSimulation(int seed)
    : random(static_cast<std::uint32_t>(seed))
{
    duelFrames.reserve(DuelFrameCapacity + 1);
}

int MatchSimulation::SubstepsFor(float dt)
{
    // ceil(dt / 0.004) computed so that whole multiples land on their count: 0.1f is a hair
    // above 0.1 and a plain float division gives 25.000002, i.e. 26 substeps.
    double exact = static_cast<double>(dt) / static_cast<double>(Substep);
    // A 0.017 s frame gives 4.25 and so 5 substeps. A zero frame still gives 1, which keeps Tick
    // from dividing by zero.
    int n = static_cast<int>(std::ceil(exact - 1e-3));
    return std::clamp(n, 1, MaxSubsteps);
}

// A float holds 24 bits exactly, so the largest result is 16777215/16777216 and never rounds up to
// 1.
float MatchSimulation::Random01()
{
    // 24 random bits as a float in [0, 1): the same sequence on every standard library.
    return static_cast<float>(random() >> 8) * (1.0f / 16777216.0f);
}

// The campaign is dropped before BeginServe, which would otherwise place the ball at its serve
// point. The paddle's percents are cleared too, so SetPaddleAttributes has to follow. The random
// sequence is not reseeded and runs on from the last match.
void MatchSimulation::Start(float newDifficulty)
{
    duelSnapshot.reset();
    duelFrames.clear();
    campaign.reset();
    shieldDurationPercent = 0;
    paddleWidthPercent = 0;
    remoteShield = 0.0f;
    initialCampaignServe = false;
    curveCooldown = 0.0f;
    shieldCooldown = 0.0f;
    playerScore = 0;
    opponentScore = 0;
    rally = 0;
    bestRally = 0;
    matchAbilitiesEnabled = true;
    playerX = 0.0f;
    opponentX = 0.0f;
    // NaN is tested apart because std::clamp would let it through.
    difficulty = std::isnan(newDifficulty) ? 0.0f : std::clamp(newDifficulty, 0.0f, 1.0f);
    // The top random bit: 0 serves up toward the machine, 1 down toward the player.
    server = static_cast<int>(random() >> 31);
    BeginServe();
}

// Resets what belongs to one rally. The two cooldowns are left alone, so they carry over a point,
// and they stand still while serving. An ability that was armed but not used is lost with its
// energy.
void MatchSimulation::BeginServe()
{
    ClearCopies();
    phase = MatchPhase::Serving;
    ball = campaign ? CampaignServePoint() : glm::vec2 { 0.0f, 0.0f };
    velocity = { 0.0f, 0.0f };
    countdown = ServeCountdown;
    rally = 0;
    // Saved energy does not outlast the point: 40 pays for one Burst but not for the shield at 60.
    energy = 40.0f;
    curveArmed = false;
    lastHitSpecial = false;
    burstArmed = false;
    specialTime = 0.0f;
    shieldTime = 0.0f;
    aiClock = 0.0f;
    curve = 0.0f;
    curveDistance = 0.0f;
    aiError = 0.0f;
    aiTarget = opponentX;
}

void MatchSimulation::Launch()
{
    if (campaign) {
        LaunchCampaignServe();
        return;
    }
    phase = MatchPhase::Playing;
    initialCampaignServe = false;
    // At most 0.55 sideways for 1 upward or downward, about 29 degrees from vertical. Dividing by
    // the length makes the speed 7.2 at any angle.
    glm::vec2 direction { -0.55f + 1.1f * Random01(), server == 0 ? 1.0f : -1.0f };
    velocity = direction / Length(direction) * ServeSpeed;
}

void MatchSimulation::SetTestBall(glm::vec2 position, glm::vec2 newVelocity)
{
    ball = position;
    velocity = newVelocity;
    phase = MatchPhase::Playing;
}

float MatchSimulation::PlayerHalfWidth() const
{
    // Percents are fractions of the base width: 12% is 0.12, not the 0 an integer division gives.
    int percent = paddleWidthPercent + (campaign ? campaignPaddleTitlePercent : 0);
    // The percents add up before they apply: 10 and 5 give 0.9 * 1.15 = 1.035, which the campaign
    // factor then scales.
    return PaddleHalf * (1.0f + static_cast<float>(percent) / 100.0f) * CampaignWidthFactor();
}

bool MatchSimulation::CurveActive() const { return phase == MatchPhase::Playing && std::fabs(curve) > 0.01f; }

void MatchSimulation::MovePlayer(float x, float dt)
{
    if (std::isnan(x))
        return;
    float limit = HalfWidth - PlayerHalfWidth();
    // An infinite x ends at the court's edge here; only NaN had to be turned away above.
    float target = std::clamp(x, -limit, limit);
    float step = std::isfinite(dt) && dt > 0.0f ? PlayerPaddleSpeed * dt : 0.0f;
    playerX = MoveToward(playerX, target, step);
}

void MatchSimulation::Tick(float frame)
{
    float dt = SaneFrame(frame);
    switch (phase) {
    case MatchPhase::Serving:
        if (campaign)
            TickCampaignServe(dt);
        countdown = CountDown(countdown, dt);
        if (countdown <= 0.0f)
            Launch(); // the ball does not move in the tick that launches it
        break;
    case MatchPhase::Playing: {
        shieldTime = CountDown(shieldTime, dt);
        curveCooldown = CountDown(curveCooldown, dt);
        shieldCooldown = CountDown(shieldCooldown, dt);
        specialTime = CountDown(specialTime, dt);
        if (campaign)
            campaign->Tick(dt);

        // Repeated after the campaign's tick, since the paddle's width can change while it stands
        // at a wall.
        float limit = HalfWidth - PlayerHalfWidth();
        playerX = std::clamp(playerX, -limit, limit);
        if (campaign)
            CollectCampaignPower();

        if (HasMachinePaddle())
            TickOpponent(dt);

        // At the Burst limit of 17.5 a 0.004 s substep moves the ball 0.07 units, well under its
        // radius of 0.17.
        int n = SubstepsFor(dt);
        float h = dt / static_cast<float>(n);
        // A point or a finish changes the phase and drops the rest of the frame.
        for (int i = 0; i < n && phase == MatchPhase::Playing; ++i) {
            if (campaign)
                AdvanceCampaignSubstep(h);
            StepBall(h);
            if (campaign && phase == MatchPhase::Playing)
                StepCopies(h);
        }
        break;
    }
    case MatchPhase::Ready:
    case MatchPhase::Finished:
        break;
    }
}

void MatchSimulation::TickOpponent(float dt)
{
    bool perfect = difficulty >= 0.99f;
    aiClock = CountDown(aiClock, dt);
    // The machine looks at the ball only at intervals, 0.28 s at difficulty 0 and 0.1925 s at 0.5,
    // and heads for its last target in between.
    if (aiClock <= 0.0f) {
        aiClock = perfect ? 0.04f : 0.28f - 0.175f * difficulty;
        if (velocity.y > 0.0f) {
            // Seconds until the ball reaches the paddle's height. The 0.1 floor avoids dividing by
            // a tiny speed, and a ball already past gives 0.
            float lead = velocity.y > 0.1f ? std::max(0.0f, (PaddleY - ball.y) / velocity.y) : 0.0f;
            // The straight flight folded between the walls: one period is two court widths.
            constexpr float Period = 2.0f * WallReflect; // 16.92
            float p = ball.x + velocity.x * lead + WallLine;
            // std::floor keeps negative positions in the period too. A flight ending at x = -6
            // gives p = -1.77, moved to 15.15, and the fold below returns -2.46, the point after
            // one bounce off the left wall.
            p = p - std::floor(p / Period) * Period;
            p = std::clamp(p, 0.0f, Period);
            float predicted = p <= WallReflect ? p - WallLine : (WallReflect + WallLine) - p;
            aiTarget = predicted + aiError;
        } else {
            // While the ball moves away the machine drifts to a quarter of its x, staying near the
            // centre.
            aiTarget = 0.25f * ball.x;
        }
    }
    aiTarget = std::clamp(aiTarget, -OpponentRange, OpponentRange);

    float speed = perfect ? 10.5f : 3.5f + 3.8f * difficulty;
    if (specialBall == 2 && specialTime > 0.0f)
        speed *= 0.65f; // the toxic ball slows the machine
    opponentX = MoveToward(opponentX, aiTarget, speed * dt);
}

// Drawn at each player return, so one error holds for the whole approach. The bound is 2.1 at
// difficulty 0 and 1.475 at 0.5; an error above 1.07, half the paddle plus the ball's radius, can
// make the machine miss.
void MatchSimulation::NewAimError()
{
    float bound = difficulty >= 0.99f ? 0.08f : 2.1f - 1.25f * difficulty;
    aiError = (2.0f * Random01() - 1.0f) * bound;
}

void MatchSimulation::StepBall(float h)
{
    if (std::fabs(curve) > 0.01f) {
        // The bend grows over the first 4.2 units of flight; the speed never changes.
        float s = Length(velocity);
        curveDistance += s * h;
        float k = std::clamp(curveDistance / 4.2f, 0.0f, 1.0f);
        k = 3.0f * k * k - 2.0f * k * k * k;
        // The turn is per unit of distance, from 0.02 to 0.14 radians, so a faster ball follows
        // the same arc. Measuring from the vertical with the absolute y speed makes a positive
        // curve bend right whether the ball flies up or down; copysign then restores the
        // direction.
        float a = std::atan2(velocity.x, std::fabs(velocity.y)) + s * curve * (0.02f + 0.12f * k) * h;
        a = std::clamp(a, -MaxBendAngle, MaxBendAngle);
        velocity = { s * std::sin(a), std::copysign(s * std::cos(a), velocity.y) };
    }

    if (campaign)
        velocity = campaign->ApplyCurrent(ball, velocity, h);
    // Kept for the crossing tests below, which compare both ends of the substep.
    glm::vec2 previous = ball;
    ball += velocity * h;
    if (campaign && CampaignContact(previous))
        return;

    // The speed's sign is tested too, so a ball already heading back in is not turned outward
    // again.
    if ((ball.x < -WallLine && velocity.x < 0.0f) || (ball.x > WallLine && velocity.x > 0.0f)) {
        velocity.x = -velocity.x;
        // Mirrors the overshoot instead of cutting it off: 4.30 becomes 8.46 - 4.30 = 4.16.
        float reflected = WallReflect - std::fabs(ball.x);
        ball.x = ball.x < 0.0f ? -reflected : reflected;
        curve = -curve;
        ReportCollision(HitKind::Wall, ball, false);
    }

    // The ball must cross the line within this substep. After a miss it is behind the line, so the
    // paddle gets no second try at it.
    if (velocity.y < 0.0f && previous.y >= -ContactLine && ball.y <= -ContactLine)
        TryPaddle(previous, -ContactLine, playerX, true);
    else if (HasMachinePaddle() && velocity.y > 0.0f && previous.y <= ContactLine && ball.y >= ContactLine)
        TryPaddle(previous, ContactLine, opponentX, false);

    // A paddle save can complete a campaign stage, and then nothing further may happen to the
    // ball.
    if (phase == MatchPhase::Finished)
        return;
    if (campaign && CampaignCeiling(previous))
        return;

    // One save uses up the shield, whatever time it had left.
    if (shieldTime > 0.0f && velocity.y < 0.0f && previous.y >= -ShieldLine && ball.y < -ShieldLine) {
        shieldTime = 0.0f;
        ball.y = -ShieldLine;
        velocity.y = std::fabs(velocity.y);
        curve = 0.0f;
        ReportCollision(HitKind::Shield, { ball.x, -ShieldLine }, true);
    }

    if (campaign)
        CampaignBallOut();
    else if (ball.y < -GoalY)
        Goal(false);
    else if (ball.y > GoalY)
        Goal(true);
}

bool MatchSimulation::TryPaddle(glm::vec2 previous, float line, float paddle, bool player)
{
    float travel = ball.y - previous.y;
    // Finds where the path met the line: from y -5.02 to -5.06 the line at -5.04 gives t = 0.5, so
    // hitX lies midway. Without vertical travel t is 0, which avoids a division by zero.
    float t = travel != 0.0f ? std::clamp((line - previous.y) / travel, 0.0f, 1.0f) : 0.0f;
    float hitX = previous.x + (ball.x - previous.x) * t;
    float half = player ? PlayerHalfWidth() : PaddleHalf;
    // Touching with the ball's edge counts: the base paddle reaches 0.9 + 0.17 = 1.07 from its
    // centre. A miss leaves ball and velocity unchanged.
    if (std::fabs(hitX - paddle) > half + Radius)
        return false;

    ball = { hitX, line };
    // Clamped because an edge contact can lie past the paddle's end: 1.0 / 0.9 would be 1.11.
    float offset = std::clamp((hitX - paddle) / half, -1.0f, 1.0f);
    // The return depends on where the ball hits, not on how it came in: straight from the centre,
    // 1.02 radians (about 58 degrees) from the end.
    float angle = ReturnAngle * offset;
    curve = 0.0f;
    curveDistance = 0.0f;
    lastHitSpecial = false;

    // Each return adds 0.3 up to 14, so the reply to a faster Burst shot brings the ball back to
    // 14.
    float speed = std::min(Length(velocity) + 0.3f, MaxSpeed);
    glm::vec2 direction { std::sin(angle), player ? std::cos(angle) : -std::cos(angle) };
    velocity = direction * speed;

    if (player && curveArmed) {
        lastHitSpecial = true;
        // The Burst goes before the equipped ball's own effect. At speed 10 it gives 14; at 14 it
        // would give 19.6 and is held at 17.5.
        if (burstArmed) {
            velocity = direction * std::min(speed * 1.4f, BurstMaxSpeed);
            specialTime = 1.3f;
        } else if (specialBall == 1) {
            velocity = direction * std::min(speed * 1.3f, MaxSpeed);
            specialTime = 1.3f;
        } else if (specialBall == 2) {
            // The speed stays as it is; this timer is what slows the machine in TickOpponent.
            specialTime = 2.4f;
        } else if (offset > 0.15f) {
            curve = 1.0f;
        } else if (offset < -0.15f) {
            curve = -1.0f;
        } else {
            curve = hitX >= 0.0f ? -1.0f : 1.0f; // a centred hit bends toward the court centre
        }
        burstArmed = false;
        curveArmed = false;
    }

    if (player) {
        int gain = campaign && campaign->UsesThemedBlocks() ? BlockEnergyPerHit : EnergyPerHit;
        // From the 40 of a serve, one ordinary hit gives 64, enough for the shield.
        energy = std::min(100.0f, energy + static_cast<float>(gain));
        NewAimError();
    }

    if (!player && campaign)
        CampaignOpponentReturned(hitX);

    ++rally;
    bestRally = std::max(bestRally, rally);
    ReportCollision(HitKind::Paddle, ball, player);
    if (player && campaign && campaign->SavePixelPacket(PixelPrimaryBall))
        CompleteCampaign();
    return true;
}

void MatchSimulation::Goal(bool player)
{
    if (player)
        ++playerScore;
    else
        ++opponentScore;
    // Raised while the ball is still where it went out; BeginServe moves it.
    Impact(HitKind::Goal, ball, player);
    if (playerScore >= WinningScore || opponentScore >= WinningScore) {
        // No two-point margin: 7-6 ends the match, the ball rests where it stopped.
        phase = MatchPhase::Finished;
        curveArmed = false;
        shieldTime = 0.0f;
        velocity = { 0.0f, 0.0f };
    } else {
        server = 1 - server; // the serve alternates after every point, whoever scored
        BeginServe();
    }
    // Raised last, so listeners find the new score and the phase already set to Serving or
    // Finished.
    Scored(player);
}

void MatchSimulation::ReportCollision(HitKind kind, glm::vec2 at, bool player)
{
    BallCollision(kind);
    Impact(kind, at, player);
}

// Abilities ------------------------------------------------------------------------------------

// Inside the campaign the stage decides: boss stages play with the Burst and the shield,
// themed-block stages with the explosive ball and the shield, and the special objective stages
// with neither. Outside it, the match's own switch (the weekly challenge turns it off).
bool MatchSimulation::BurstEnabled() const { return campaign ? campaign->IsBoss() : matchAbilitiesEnabled; }

bool MatchSimulation::MatchAbilitiesEnabled() const
{
    if (!campaign)
        return matchAbilitiesEnabled;
    return campaign->IsBoss() || campaign->UsesThemedBlocks();
}

bool MatchSimulation::ExplosiveBallEnabled() const { return campaign && campaign->UsesThemedBlocks(); }

int MatchSimulation::PrimaryAbilityCost() const { return ExplosiveBallEnabled() ? ExplosiveBallCost : BurstCost; }

bool MatchSimulation::BurstReady() const
{
    return BurstEnabled() && phase == MatchPhase::Playing && !curveArmed && energy >= static_cast<float>(BurstCost)
        && curveCooldown <= 0.0f;
}

bool MatchSimulation::PrimaryAbilityReady() const
{
    // Past this test a campaign is attached, so the lines below may use the pointer.
    if (!ExplosiveBallEnabled())
        return BurstReady();
    return phase == MatchPhase::Playing && energy >= static_cast<float>(ExplosiveBallCost) && curveCooldown <= 0.0f
        && campaign->CanArmExplosiveBall();
}

bool MatchSimulation::PrimaryAbilityArmed() const
{
    if (ExplosiveBallEnabled())
        return campaign->ArmedPower() == PhasePower::BolaExplosiva;
    return curveArmed;
}

// The first reason that applies is the one reported: with 30 energy and a running cooldown the
// answer is CoolingDown, not MissingEnergy.
ShieldAvailability MatchSimulation::ShieldState() const
{
    if (!MatchAbilitiesEnabled())
        return ShieldAvailability::Waiting;
    if (shieldTime > 0.0f)
        return ShieldAvailability::Active;
    if (phase != MatchPhase::Playing)
        return ShieldAvailability::Waiting;
    if (shieldCooldown > 0.0f)
        return ShieldAvailability::CoolingDown;
    if (energy < static_cast<float>(ShieldCost))
        return ShieldAvailability::MissingEnergy;
    return ShieldAvailability::Ready;
}

float MatchSimulation::BurstCooldownDuration() const
{
    float base = HasQuickCooldown() ? 3.5f : 5.0f;
    // A 20 percent cut turns 5.0 s into 4.0 s, or 3.5 s into 2.8 s with the quick cooldown.
    return base * (1.0f - static_cast<float>(ballCurveReduction) / 100.0f);
}

float MatchSimulation::ShieldCooldownDuration() const
{
    float base = HasQuickCooldown() ? 6.3f : 9.0f;
    return base * (1.0f - static_cast<float>(ballShieldReduction) / 100.0f);
}

bool MatchSimulation::ArmCurve()
{
    if (!BurstReady())
        return false;
    energy -= static_cast<float>(BurstCost);
    curveCooldown = BurstCooldownDuration();
    curveArmed = true;
    return true;
}

// Builds on ArmCurve because TryPaddle looks at burstArmed only when curveArmed is set.
bool MatchSimulation::ArmBurst()
{
    if (!ArmCurve())
        return false;
    burstArmed = true;
    return true;
}

bool MatchSimulation::ArmExplosiveBall()
{
    // Both tests are needed: without themed blocks PrimaryAbilityReady answers for the Burst
    // instead.
    if (!ExplosiveBallEnabled() || !PrimaryAbilityReady())
        return false;
    energy -= static_cast<float>(ExplosiveBallCost);
    curveCooldown = BurstCooldownDuration();
    campaign->ArmExplosiveBall();
    return true;
}

bool MatchSimulation::ActivateShield()
{
    if (ShieldState() != ShieldAvailability::Ready)
        return false;
    energy -= static_cast<float>(ShieldCost);
    shieldCooldown = ShieldCooldownDuration();
    // A 20 percent bonus makes 3.6 s. The cooldown starts at the same moment, so part of it passes
    // while the shield is up.
    shieldTime = 3.0f * (1.0f + static_cast<float>(shieldDurationPercent) / 100.0f);
    return true;
}

void MatchSimulation::SetSpecialBall(int index)
{
    ballCurveReduction = CampaignGear::CurveReduction(index);
    ballShieldReduction = CampaignGear::ShieldReduction(index);
    // The cooldown cuts are looked up for any index, but only 1 and 2 have a special effect; the
    // others fall back to 0, the plain curve.
    specialBall = index == 1 || index == 2 ? index : 0;
}

void MatchSimulation::SetPaddleAttributes(int index)
{
    paddleWidthPercent = CampaignGear::PaddleWidth(index);
    shieldDurationPercent = CampaignGear::ShieldDuration(index);
}
