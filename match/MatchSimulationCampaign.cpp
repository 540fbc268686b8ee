// The match's campaign members: starting and continuing a stage, clearing it, the reactor exit
// hand-off, the echo balls of the TrincaVexo power, and every call the match makes into the run.
#include "match/MatchSimulation.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>

namespace {

// Where the main ball is put back after touching the ceiling, in every stage without a boss. A
// reactor escape changes only the height that triggers the bounce.
constexpr float CeilingLine = 6.43f;
// The trigger height during a reactor escape. The ball may travel between 6.43 and 6.77 untouched,
// and above that it returns to CeilingLine, not to this line.
constexpr float ReactorCeiling = 6.77f;
constexpr float BossShieldLine = 6.05f;
// Used negated: the player's shield lies at y = -6.05, mirroring the boss shield.
constexpr float PlayerShieldLine = 6.05f;
constexpr float CopyPaddleLine = -5.09f;
constexpr float CopyWallLine = 4.28f;
constexpr float CopyCeiling = 6.48f;
constexpr float CopyReactorCeiling = 6.72f;
constexpr float MinCopySpeed = 7.2f;

// Turns round the part of v along n, which must have length 1: (3, -4) against (0, 1) gives (3,
// 4). A ball already leaving the surface would be sent back into it, so callers first check that
// the dot product is negative.
glm::vec2 Reflect(glm::vec2 v, glm::vec2 n) { return v - 2.0f * glm::dot(v, n) * n; }

} // namespace

// Starting, continuing and clearing ----------------------------------------------------------

void MatchSimulation::StartCampaign(
    int stage, const std::optional<CampaignRules>& rules, PreparationBonus bonus, const std::string& runId)
{
    auto run = runId.empty() ? std::make_unique<CampaignRun>(stage, rules, bonus)
                             : std::make_unique<CampaignRun>(stage, rules, bonus, runId);
    // The run is built before the match is touched, and its difficulty is read before the move
    // below empties the local pointer.
    Start(run->BossDifficulty());
    campaign = std::move(run);
    server = 0;
    BeginServe();
    // Marks the stage's first serve only. LaunchCampaignServe clears it, so serves after a lost
    // life or a continue do not grant the reserve shield again.
    initialCampaignServe = true;
    // Set last, so neither Start nor BeginServe can overwrite it. The two bonuses do not add up:
    // when the opening attack applies, energy is 100 and the reserve's 80 is not considered.
    if (campaign->OpeningAttackUsesEnergy() && HasBonus(bonus, PreparationBonus::OpeningAttack))
        energy = 100.0f;
    else if (campaign->HasBonus(PreparationBonus::EnergyReserve))
        energy = 80.0f;
}

bool MatchSimulation::ContinueCampaign(const std::string& verifiedGrant)
{
    // Without a campaign, or when the run refuses the grant, the match keeps its phase and ball as
    // they were.
    if (!campaign || !campaign->Continue(verifiedGrant))
        return false;
    server = 0;
    BeginServe();
    return true;
}

// Ends the stage as a win. It stops the ball and disarms pending shots before Scored, which
// therefore sees a finished match. Callers leave their step right after it, since there is no play
// left to simulate.
void MatchSimulation::CompleteCampaign()
{
    phase = MatchPhase::Finished;
    burstArmed = false;
    curveArmed = false;
    shieldTime = 0.0f;
    velocity = { 0.0f, 0.0f };
    Scored(true);
}

// True means the ball that was tested is no longer in play, because the stage ended or a new serve
// began. The caller must then stop its step instead of going on with old positions.
bool MatchSimulation::HandleReactorExit(glm::vec2 previous, glm::vec2 position, float radius)
{
    if (!campaign || !campaign->TryRecordReactorExit(previous, position, radius))
        return false;
    Impact(HitKind::Goal, position, true);
    if (campaign->Completed()) {
        CompleteCampaign();
    } else {
        // The next sector comes in quickly and keeps the energy earned so far.
        float kept = energy;
        server = 0;
        BeginServe();
        energy = kept;
        // Like the energy, the countdown is written after BeginServe so that the shorter
        // transition replaces whatever an ordinary serve sets.
        countdown = CampaignRun::ReactorTransitionSeconds;
    }
    return true;
}

// Serve and per-frame calls ------------------------------------------------------------------

float MatchSimulation::CampaignWidthFactor() const
{
    if (!campaign)
        return 1.0f;
    // The collected power replaces the prepared bonus instead of multiplying it: with both, the
    // factor is 1.5, not 1.875.
    if (campaign->WideTime() > 0.0f)
        return 1.5f;
    return campaign->HasBonus(PreparationBonus::WidePaddle) ? 1.25f : 1.0f;
}

glm::vec2 MatchSimulation::CampaignServePoint() const
{
    return campaign && campaign->IsReactorEscape() ? glm::vec2 { 0.0f, -1.8f } : glm::vec2 { 0.0f, -2.35f };
}

void MatchSimulation::LaunchCampaignServe()
{
    phase = MatchPhase::Playing;
    // Needs a campaign, as do the other members below that use it without a check.
    if (initialCampaignServe && campaign->HasBonus(PreparationBonus::ShieldReserve))
        shieldTime = 5.0f;
    initialCampaignServe = false;
    // In a campaign the player always serves, straight down at the paddle.
    float speed = std::min(7.2f + 0.025f * static_cast<float>(campaign->Stage()), 11.0f);
    velocity = { 0.0f, -speed };
}

void MatchSimulation::TickCampaignServe(float dt)
{
    campaign->AdvancePixelGate(dt);
    if (campaign->IsReactorEscape()) {
        // The false tells the run that the ball is still waiting; AdvanceCampaignSubstep passes
        // true during play. The ball is set on its serve point again at each tick.
        campaign->AdvanceReactorEscape(dt, false);
        ball = CampaignServePoint();
    }
}

void MatchSimulation::CollectCampaignPower()
{
    PhasePower power = campaign->Collect(playerX, PlayerHalfWidth());
    if (power == PhasePower::None)
        return;
    if (power == PhasePower::BolaRelampago) {
        float speed = glm::length(velocity);
        // Keeps the direction and raises the speed to MaxSpeed. A ball at rest has no direction
        // and dividing by its length would give NaN, so it goes straight up.
        velocity = speed > 0.0f ? velocity / speed * MaxSpeed : glm::vec2 { 0.0f, MaxSpeed };
    } else if (power == PhasePower::TrincaVexo) {
        SpawnCopies();
    }
    Impact(HitKind::PowerCollected, campaign->PickupPosition(), true);
}

void MatchSimulation::AdvanceCampaignSubstep(float h)
{
    if (campaign->IsOrbitStage())
        campaign->AdvanceCosmos(h);
    campaign->AdvanceReactorEscape(h, true);
    campaign->AdvancePixelGate(h);
}

// The main ball's campaign steps -------------------------------------------------------------

bool MatchSimulation::CampaignContact(glm::vec2& previous)
{
    glm::vec2 corrected { 0.0f, 0.0f };
    glm::vec2 normal { 0.0f, 0.0f };
    HitKind kind = HitKind::Brick;
    bool toxic = specialBall == 2 && specialTime > 0.0f;
    // The true and -1 identify the main ball. StepCopies passes false and the copy's index, and
    // its balls are never toxic.
    if (campaign->Contact(previous, ball, Radius, toxic, corrected, normal, kind, true, -1)) {
        ball = corrected;
        // A pickup in the pixel circuit sends the ball down towards the paddle, whatever surface
        // normal was reported.
        if (kind == HitKind::Pickup && campaign->IsPixelCircuit())
            velocity = PixelReturnVelocity(velocity);
        else if (glm::dot(velocity, normal) < 0.0f)
            velocity = Reflect(velocity, normal);
        ReportCollision(kind, ball, true);
        if (campaign->Completed()) {
            CompleteCampaign();
            return true;
        }
    }
    if (campaign->ApplyCrossingPower(previous, ball, velocity, Radius)) {
        // The path now starts at the ball's present place, so a later check by the caller does not
        // sweep across the change made by the power.
        previous = ball;
        Impact(HitKind::BossPower, ball, false);
    }
    return false;
}

bool MatchSimulation::CampaignCeiling(glm::vec2 previous)
{
    // Tested before the ceiling, which would otherwise bounce back a ball that has just gone
    // through the exit.
    if (HandleReactorExit(previous, ball, Radius))
        return true;
    // Boss stages have no ceiling here: a ball that passes the shield line flies on to GoalY,
    // where CampaignBallOut counts the hit. One return uses up the shield.
    if (!campaign->IsBoss()) {
        float top = campaign->IsReactorEscape() ? ReactorCeiling : CeilingLine;
        if (ball.y > top && velocity.y > 0.0f) {
            ball.y = CeilingLine;
            velocity.y = -velocity.y;
            ReportCollision(HitKind::Wall, ball, false);
        }
    } else if (campaign->BossShield() > 0.0f && velocity.y > 0.0f && previous.y <= BossShieldLine
        && ball.y > BossShieldLine) {
        ball.y = BossShieldLine;
        velocity.y = -velocity.y;
        campaign->ConsumeBossShield();
        ReportCollision(HitKind::Shield, ball, false);
    }
    return false;
}

void MatchSimulation::CampaignBallOut()
{
    if (ball.y < -GoalY) {
        // Must come before PromoteCopy. After it the main ball is the former echo ball, and this
        // call would drop the packet that one carries.
        campaign->DropPixelPacket(PixelPrimaryBall);
        if (PromoteCopy())
            return; // an echo ball carries on as the main ball: no life lost
        Impact(HitKind::Goal, ball, false);
        // True means no life is left, and the stage ends as a loss.
        if (campaign->LoseLife()) {
            phase = MatchPhase::Finished;
            velocity = { 0.0f, 0.0f };
            Scored(false);
        } else {
            server = 0;
            BeginServe();
        }
    } else if (campaign->IsBoss() && ball.y > GoalY) {
        ++playerScore;
        Impact(HitKind::Goal, ball, true);
        if (campaign->HitBoss()) {
            CompleteCampaign();
        } else {
            server = 0;
            BeginServe();
        }
    }
}

void MatchSimulation::CampaignOpponentReturned(float hitX)
{
    // OpponentReturned stands first so that the run hears of every return, even against a themed
    // boss, where no curve follows.
    if (campaign->OpponentReturned() && !campaign->ThemedBoss()) {
        curve = hitX >= 0.0f ? 1.1f : -1.1f;
        Impact(HitKind::BossPower, ball, false);
    }
}

// Echo balls ---------------------------------------------------------------------------------

bool MatchSimulation::TryGetCopy(int index, glm::vec2& position) const
{
    if (!campaign || phase != MatchPhase::Playing || index < 0 || index >= CopyCount)
        return false;
    const PhaseBall& copy = copies[static_cast<size_t>(index)];
    if (!copy.active)
        return false;
    position = copy.position;
    return true;
}

void MatchSimulation::SpawnCopies()
{
    float speed = std::max(glm::length(velocity), MinCopySpeed);
    // The angle is measured from straight up, and fabs makes a falling ball count as a rising one.
    // With at most 0.65 + 0.47 = 1.12 radians of tilt, each copy starts upward. A main ball at (0,
    // -8) gives copies at about (-3.62, 7.13) and (3.62, 7.13). Copies still flying are
    // overwritten.
    float base = std::clamp(std::atan2(velocity.x, std::fabs(velocity.y)), -0.65f, 0.65f);
    for (int i = 0; i < CopyCount; ++i) {
        float theta = base + (i == 0 ? -0.47f : 0.47f);
        copies[static_cast<size_t>(i)] = { ball, speed * glm::vec2 { std::sin(theta), std::cos(theta) }, true };
    }
}

void MatchSimulation::ClearCopies()
{
    for (auto& copy : copies)
        copy.active = false;
}

bool MatchSimulation::PromoteCopy()
{
    for (int i = 0; i < CopyCount; ++i) {
        PhaseBall& copy = copies[static_cast<size_t>(i)];
        if (!copy.active)
            continue;
        ball = copy.position;
        velocity = copy.velocity;
        copy.active = false;
        // Packet carriers are numbered from 1 for echo balls, while Contact takes the plain index
        // from 0.
        campaign->PromotePixelCarrier(i + 1);
        // The bend belonged to the lost ball and must not act on the promoted one.
        curve = 0.0f;
        curveDistance = 0.0f;
        return true;
    }
    return false;
}

// Moves each echo ball and tests it against blocks, walls, exit, ceiling, paddle, shield and goal
// line, in that order. When the stage ends or a new serve begins it returns at once, leaving the
// remaining copies unstepped.
void MatchSimulation::StepCopies(float dt)
{
    for (int i = 0; i < CopyCount; ++i) {
        PhaseBall& copy = copies[static_cast<size_t>(i)];
        if (!copy.active)
            continue;
        copy.velocity = campaign->ApplyCurrent(copy.position, copy.velocity, dt);
        glm::vec2 previous = copy.position;
        copy.position += copy.velocity * dt;

        glm::vec2 corrected { 0.0f, 0.0f };
        glm::vec2 normal { 0.0f, 0.0f };
        HitKind kind = HitKind::Brick;
        if (campaign->Contact(previous, copy.position, CopyRadius, false, corrected, normal, kind, false, i)) {
            copy.position = corrected;
            if (kind == HitKind::Pickup && campaign->IsPixelCircuit())
                copy.velocity = PixelReturnVelocity(copy.velocity);
            else if (glm::dot(copy.velocity, normal) < 0.0f)
                copy.velocity = Reflect(copy.velocity, normal); // never back into what it hit
            ReportCollision(kind, copy.position, false);
            if (campaign->Completed()) {
                CompleteCampaign();
                return;
            }
        }

        // Side walls bounce an echo ball only while it moves outward, like the main ball.
        if ((copy.position.x > CopyWallLine && copy.velocity.x > 0.0f)
            || (copy.position.x < -CopyWallLine && copy.velocity.x < 0.0f)) {
            // Folds the overshoot back inside: x = 4.30 becomes 8.56 - 4.30 = 4.26.
            float mirrored = 2.0f * CopyWallLine - std::fabs(copy.position.x);
            copy.position.x = copy.position.x < 0.0f ? -mirrored : mirrored;
            copy.velocity.x = -copy.velocity.x;
            BallCollision(HitKind::Wall);
        }

        if (HandleReactorExit(previous, copy.position, CopyRadius))
            return;

        float ceiling = campaign->IsReactorEscape() ? CopyReactorCeiling : CopyCeiling;
        if (copy.position.y > ceiling) {
            copy.position.y = CopyCeiling;
            copy.velocity.y = -std::fabs(copy.velocity.y);
            BallCollision(HitKind::Wall);
        }

        if (copy.velocity.y < 0.0f && previous.y >= CopyPaddleLine && copy.position.y <= CopyPaddleLine) {
            float travel = copy.position.y - previous.y;
            // Finds where the path met the paddle line, so a fast ball is judged there and not at
            // its end point. From y = -5.00 to -5.12, t is 0.09 / 0.12 = 0.75. The zero check
            // avoids dividing by no travel.
            float t = travel != 0.0f ? std::clamp((CopyPaddleLine - previous.y) / travel, 0.0f, 1.0f) : 0.0f;
            float x = previous.x + (copy.position.x - previous.x) * t;
            float half = PlayerHalfWidth();
            if (std::fabs(x - playerX) <= half + CopyRadius) {
                copy.position = { x, CopyPaddleLine };
                // The hit point alone sets the direction, and the speed is kept: the centre
                // returns straight up, the edge at 1.02 radians. A ball caught by its rim beyond
                // the edge is clamped to that angle.
                float offset = std::clamp((x - playerX) / half, -1.0f, 1.0f);
                float angle = 1.02f * offset;
                copy.velocity = glm::length(copy.velocity) * glm::vec2 { std::sin(angle), std::cos(angle) };
                if (campaign->UsesThemedBlocks())
                    energy = std::min(100.0f, energy + static_cast<float>(BlockEnergyPerHit));
                ReportCollision(HitKind::Paddle, copy.position, true);
                if (campaign->SavePixelPacket(i + 1)) {
                    CompleteCampaign();
                    return;
                }
            }
        }

        // The same shield guards the main ball, so a save here spends it for both.
        if (shieldTime > 0.0f && copy.velocity.y < 0.0f && previous.y >= -PlayerShieldLine
            && copy.position.y < -PlayerShieldLine) {
            shieldTime = 0.0f;
            copy.position.y = -PlayerShieldLine;
            copy.velocity.y = std::fabs(copy.velocity.y);
            ReportCollision(HitKind::Shield, copy.position, true);
        }

        if (copy.position.y < -GoalY) {
            // A lost echo ball costs no life; only the main ball leaving does, in CampaignBallOut.
            copy.active = false;
            campaign->DropPixelPacket(i + 1);
        }
    }
}

glm::vec2 MatchSimulation::PixelReturnVelocity(glm::vec2 incoming)
{
    float s = glm::length(incoming);
    // Keeps the speed but makes at least 58% of it point down, so the ball cannot drift almost
    // sideways. Speed 10 arriving as (-9.6, 2.8) leaves as about (-8.15, -5.8). The max under the
    // root stops rounding from producing a negative number.
    float vy = -std::max(std::fabs(incoming.y), 0.58f * s);
    float vx = std::sqrt(std::max(s * s - vy * vy, 0.0f));
    return { incoming.x < 0.0f ? -vx : vx, vy };
}
