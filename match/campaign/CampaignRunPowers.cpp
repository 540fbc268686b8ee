// Phase powers, pickups, strikes and boss hazards of a campaign run.
#include "match/campaign/CampaignRun.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>

namespace {

// Tolerance for the rounding left over when a clock is counted down in small steps.
constexpr float Residue = 1e-5f;
constexpr float PickupStartY = 6.16f;
constexpr float PickupFallSpeed = 3.9f;
// Lane and power are both picked by the same counter. Five lanes against four standard powers give
// 20 pickups before a pairing repeats.
constexpr std::array<float, 5> PickupLanes { 0.0f, -1.9f, 1.9f, -0.8f, 0.8f };
constexpr std::array<PhasePower, 4> StandardPickups { PhasePower::TrincaVexo, PhasePower::RaioDeColuna,
    PhasePower::RaqueteExpandida, PhasePower::BolaRelampago };
constexpr std::array<PhasePower, 3> OpenArenaPickups { PhasePower::TrincaVexo, PhasePower::RaqueteExpandida,
    PhasePower::BolaRelampago };
constexpr std::array<PhasePower, 2> BossPickups { PhasePower::RaqueteExpandida, PhasePower::BolaRelampago };

float FallTo0(float value, float by) { return std::max(0.0f, value - by); }

float Smoothstep(float x)
{
    x = std::clamp(x, 0.0f, 1.0f);
    return x * x * (3.0f - 2.0f * x);
}

// Distance in whole grid cells, columns plus rows, with a cell of 1.3 by 0.67. Offsets of 2.6 and
// 0.67 give 2 + 1 = 3.
int GridDistance(glm::vec2 a, glm::vec2 b)
{
    // nearbyint rounds half to even in the default rounding mode.
    return static_cast<int>(std::nearbyint(std::fabs(a.x - b.x) / 1.3f) + std::nearbyint(std::fabs(a.y - b.y) / 0.67f));
}

} // namespace

// The table and the count in the class must change together.
static_assert(StandardPickups.size() == CampaignRun::StandardPickupCount);

// Pickups ------------------------------------------------------------------------------------

void CampaignRun::TickPowers(float dt)
{
    // These timers run before the early returns, so an effect keeps expiring while a pickup is on
    // the court.
    wideTime = FallTo0(wideTime, dt);
    feedbackTime = FallTo0(feedbackTime, dt);
    hitEffectTime = FallTo0(hitEffectTime, dt);

    if (pickup != PhasePower::None) {
        pickupAge += dt;
        // The pickup hangs still for its show time and then falls. From 6.16 it takes about 2.95
        // seconds to reach the catching height of -5.35.
        if (pickupAge >= PickupShowSeconds)
            pickupPosition.y -= PickupFallSpeed * dt;
        // One pickup at a time: the clock stands still until Collect removes this one, whether
        // caught or missed.
        return;
    }
    // The clock also pauses while a power is armed or the paddle is wide.
    if (armedPower != PhasePower::None || wideTime > 0.0f)
        return;
    pickupClock -= dt;
    if (pickupClock > Residue)
        return;

    PhasePower power;
    // The open arenas, and boards without bricks, leave out the column strike.
    if (isReactorEscape || isPixelCircuit)
        power = OpenArenaPickups[static_cast<size_t>(pickupCounter) % OpenArenaPickups.size()];
    else if (bricks.empty())
        power = BossPickups[static_cast<size_t>(pickupCounter) % BossPickups.size()];
    else
        power = StandardPickups[static_cast<size_t>(pickupCounter) % StandardPickups.size()];
    pickup = power;
    pickupPosition = { PickupLanes[static_cast<size_t>(pickupCounter) % PickupLanes.size()], PickupStartY };
    pickupAge = 0.0f;
    ++pickupCounter;
    pickupClock = 9.0f;
}

// Resolves the falling pickup against the paddle and returns the power just gained, or None. It
// also clears missed pickups, so it has to run regularly for new ones to appear.
PhasePower CampaignRun::Collect(float playerX, float paddleHalf)
{
    if (pickup == PhasePower::None || pickupAge < PickupShowSeconds)
        return PhasePower::None;
    if (pickupPosition.y < -6.6f) {
        pickup = PhasePower::None; // missed: gone
        return PhasePower::None;
    }
    // The catch needs a pickup height between -5.93 and -4.77 and allows 0.44 beyond each end of
    // the paddle.
    bool caught
        = std::fabs(pickupPosition.y + 5.35f) <= 0.58f && std::fabs(pickupPosition.x - playerX) <= paddleHalf + 0.44f;
    // A column strike does not replace an armed explosive ball; the pickup stays in play and keeps
    // falling.
    if (!caught || (pickup == PhasePower::RaioDeColuna && armedPower == PhasePower::BolaExplosiva))
        return PhasePower::None;
    PhasePower power = pickup;
    pickup = PhasePower::None;
    lastPower = power;
    feedbackTime = 1.6f;
    // Only these two change lasting state here. The others are reported through the return value
    // for the caller to act on.
    if (power == PhasePower::RaioDeColuna)
        armedPower = power;
    else if (power == PhasePower::RaqueteExpandida)
        wideTime = 8.0f;
    return power;
}

// Requires that nothing is armed, so arming the explosive ball cannot overwrite a waiting power.
bool CampaignRun::CanArmExplosiveBall() const
{
    return usesThemedBlocks && !completed && lives > 0 && armedPower == PhasePower::None;
}

// Brick damage and strikes -------------------------------------------------------------------

void CampaignRun::DamageBrick(int target, int damage, bool primary)
{
    // Target must be a valid index, and the list must not grow while this reference is in use.
    CampaignBrick& struck = bricks[static_cast<size_t>(target)];
    auto hurt = [](CampaignBrick& brick, int amount) {
        brick.health = std::max(0, brick.health - amount);
        brick.flash = 1.0f;
    };

    // Handled before the powers, so a core hit does not use up an armed one.
    if (isNexusStage && struck.id == NexusCoreId) {
        hurt(struck, damage);
        completed = true; // any damage to the core shuts the Nexus down
        return;
    }

    // Secondary hits do ordinary damage and leave the armed power for the next primary hit.
    if (!primary || armedPower == PhasePower::None) {
        hurt(struck, damage);
    } else {
        PhasePower power = armedPower;
        hitEffect = power;
        ++hitEffectSerial;
        hitEffectTime = 0.42f;
        hitEffectPosition = struck.bounds.Center();
        // Cleared before the strike, so one hit spends the power whichever case follows.
        armedPower = PhasePower::None;
        openingStrikePending = false;
        // These boards do not follow the brick grid, so strikes measure straight distance and use
        // their own reach.
        bool roundBoard = isOrbitStage || isNexusStage;
        switch (power) {
        case PhasePower::ImpactoRubro:
            if (!roundBoard) {
                // On a grid this destroys the struck brick and up to three near ones. On round
                // boards each loses two health instead.
                hurt(struck, struck.health);
                StrikeNeighbours(target, 3, -1, false, 2.01f);
            } else {
                hurt(struck, 2);
                StrikeNeighbours(target, 3, 2, true, 3.2f);
            }
            break;
        case PhasePower::BolaExplosiva:
            hurt(struck, 1);
            StrikeNeighbours(target, 3, 1, roundBoard, roundBoard ? 3.2f : 2.01f);
            break;
        case PhasePower::RaioDeColuna: {
            float x = struck.bounds.Center().x;
            // Grid columns line up almost exactly, while orbiting planets drift sideways and need
            // the wider tolerance.
            float tolerance = roundBoard ? 0.62f : 0.01f;
            for (size_t i = 0; i < bricks.size(); ++i) {
                CampaignBrick& brick = bricks[i];
                // The struck brick itself is always eligible while alive; other Nexus devices are
                // left out.
                bool other = static_cast<int>(i) != target;
                if (!brick.Alive() || (other && IsNexusDevice(brick)))
                    continue;
                if (std::fabs(brick.bounds.Center().x - x) <= tolerance)
                    hurt(brick, 1);
            }
            break;
        }
        default:
            // The power is still spent, but the hit does its ordinary damage.
            hurt(struck, damage);
            break;
        }
    }
    // On the Nexus the living core keeps this false even after both arms are destroyed.
    completed = std::none_of(bricks.begin(), bricks.end(), [](const CampaignBrick& b) { return b.Alive(); });
}

// Strikes up to count living bricks, nearest first, measured from the target each time rather than
// from the last one struck. A negative damage destroys outright. Count may be at most 3, because
// the list also holds the target.
void CampaignRun::StrikeNeighbours(int target, int count, int damage, bool straight, float limit)
{
    // At most four bricks are struck in all; a fixed list keeps the strike free of allocation.
    std::array<int, 4> struck { target, -1, -1, -1 };
    glm::vec2 center = bricks[static_cast<size_t>(target)].bounds.Center();
    for (int k = 0; k < count; ++k) {
        int nearest = -1;
        float nearestDistance = 0.0f;
        for (size_t i = 0; i < bricks.size(); ++i) {
            const CampaignBrick& brick = bricks[i];
            // The struck list matters for bricks that survive a hit, which would otherwise be
            // chosen again.
            if (!brick.Alive() || IsNexusDevice(brick)
                || std::find(struck.begin(), struck.end(), static_cast<int>(i)) != struck.end())
                continue;
            glm::vec2 other = brick.bounds.Center();
            // The limit is exclusive, so 2.01 admits grid distances up to 2. With 3.2 on the orbit
            // board, neighbouring orbit centres 2.62 or 1.9 apart are in reach, but diagonal ones
            // at about 3.24 are not.
            float distance = straight ? glm::length(other - center) : static_cast<float>(GridDistance(other, center));
            if (distance >= limit)
                continue;
            if (nearest < 0 || distance < nearestDistance) { // ties keep the first in board order
                nearest = static_cast<int>(i);
                nearestDistance = distance;
            }
        }
        if (nearest < 0)
            return;
        struck[static_cast<size_t>(k + 1)] = nearest;
        CampaignBrick& brick = bricks[static_cast<size_t>(nearest)];
        brick.health = damage < 0 ? 0 : std::max(0, brick.health - damage);
        brick.flash = 1.0f;
    }
}

// Boss hazards -------------------------------------------------------------------------------

void CampaignRun::StartBossHazard(CampaignHazard hazard, int sideSign)
{
    // Zero counts as the positive side.
    float side = sideSign < 0 ? -1.0f : 1.0f;
    using R = CampaignRect;
    switch (hazard) {
    case CampaignHazard::Containment:
        AddObstacle(hazard, R::Centered(2.1f * side, 2.5f, 2.15f, 0.42f), 0.0f);
        break;
    case CampaignHazard::Vortex:
        AddObstacle(hazard, R::Centered(1.35f * side, 0.65f, 3.45f, 3.45f), side);
        break;
    case CampaignHazard::Steam:
        AddObstacle(hazard, R::Centered(2.55f * side, 0.1f, 3.6f, 1.1f), side);
        break;
    case CampaignHazard::Pixel:
        AddObstacle(hazard, R::Centered(1.65f * side, 1.6f, 1.45f, 1.45f), 0.0f);
        break;
    case CampaignHazard::Root:
        // The outer edge is at 3.18 + 1.22 = 4.4, the wall position from which UpdateHazard grows
        // the root.
        AddObstacle(hazard, R::Centered(3.18f * side, -0.7f, 2.44f, 0.5f), side);
        break;
    case CampaignHazard::Portal:
        // The pair mirrors through the court's centre. ApplyCrossingPower expects exactly two
        // obstacles in the list, so nothing else may share it with the portals.
        AddObstacle(hazard, R::Centered(2.12f * side, 0.55f, 1.32f, 1.32f), 0.0f);
        AddObstacle(hazard, R::Centered(-2.12f * side, -0.55f, 1.32f, 1.32f), 0.0f);
        break;
    case CampaignHazard::Shockwave:
        AddObstacle(hazard, R::Centered(1.5f * side, 0.95f, 4.8f, 4.8f), side);
        break;
    case CampaignHazard::Current:
        // Both streams are raised whatever the side, with opposite signs.
        AddObstacle(hazard, R::Centered(-1.9f, -0.15f, 2.12f, 2.7f), 1.0f);
        AddObstacle(hazard, R::Centered(1.9f, -0.15f, 2.12f, 2.7f), -1.0f);
        break;
    case CampaignHazard::Inversion:
        AddObstacle(hazard, R::Centered(0.48f * side, 1.28f, 6.05f, 0.38f), side);
        break;
    case CampaignHazard::Siege:
        AddObstacle(hazard, R::Centered(-2.4f, 2.1f, 2.32f, 0.48f), side);
        AddObstacle(hazard, R::Centered(2.4f, 2.1f, 2.32f, 0.48f), side);
        break;
    default:
        break; // barriers, satellites and patrol paddles are raised by their own stages
    }
}

// Moves or grows an active hazard, with time counted from the end of its warning. Hazards other
// than Siege and Root keep their bounds.
void CampaignRun::UpdateHazard(CampaignObstacle& obstacle) const
{
    if (!obstacle.Active(rules))
        return;
    float t = obstacle.age - rules.obstacleWarning;
    obstacle.previousCenter = obstacle.bounds.Center();
    if (obstacle.hazard == CampaignHazard::Siege) {
        // The offset is taken from the origin and is zero at activation, so the slide starts
        // without a jump and stays within 0.74.
        obstacle.bounds.x = obstacle.origin.x + 0.74f * obstacle.motion * std::sin(2.3f * t);
    } else if (obstacle.hazard == CampaignHazard::Root) {
        // Grows out of the side wall it belongs to; its outer edge stays on the wall.
        float p = Smoothstep(t / 0.7f);
        // Half way through, at 0.35 seconds, p is 0.5 and a full width of 2.44 gives 1.395. The x
        // below then keeps the outer edge at 4.4 or -4.4, which relies on motion being 1 or -1.
        float width = 0.35f + (obstacle.origin.width - 0.35f) * p;
        obstacle.bounds.width = width;
        obstacle.bounds.x = (4.4f - width * 0.5f) * obstacle.motion - width * 0.5f;
        obstacle.bounds.y = obstacle.origin.y;
        obstacle.bounds.height = obstacle.origin.height;
    }
}

// Turns a velocity without changing its speed or its up or down sense. A positive turn leads
// toward higher x in both senses.
glm::vec2 CampaignRun::Deflect(glm::vec2 velocity, float turn)
{
    float speed = glm::length(velocity);
    // The angle is measured from the vertical. The clamp leaves at least about 46% of the speed
    // vertical, so the ball cannot end up travelling level.
    float angle = std::clamp(std::atan2(velocity.x, std::fabs(velocity.y)) + turn, -1.09f, 1.09f);
    float y = std::cos(angle) * speed;
    return { speed * std::sin(angle), velocity.y < 0.0f ? -y : y };
}

// Bends the ball's path while it is inside an active field. The first field that applies decides,
// so overlapping ones do not add up.
glm::vec2 CampaignRun::ApplyCurrent(glm::vec2 position, glm::vec2 velocity, float dt) const
{
    if (!themedBoss || glm::dot(velocity, velocity) < 0.001f)
        return velocity;
    for (const CampaignObstacle& obstacle : obstacles) {
        if (!obstacle.Active(rules) || !obstacle.bounds.Contains(position))
            continue;
        float rate;
        if (obstacle.hazard == CampaignHazard::Vortex) {
            glm::vec2 d = obstacle.bounds.Center() - position;
            // Strength runs from 1 at the centre to 0 at the rim.
            float s = 1.0f - glm::length(d) / (obstacle.bounds.width * 0.5f);
            if (s <= 0.0f)
                continue; // inside the box but outside the vortex's circle
            // The first part turns toward the centre's x, the second swirls by the sign of motion.
            // Half a unit left of a 3.45 wide vortex, at equal height, s is about 0.71 and the
            // rate about 0.85 radians per second.
            rate = s * (2.4f * d.x + 1.65f * obstacle.motion * d.y);
        } else if (obstacle.hazard == CampaignHazard::Steam) {
            rate = -2.6f * obstacle.motion;
        } else if (obstacle.hazard == CampaignHazard::Current) {
            rate = 1.7f * obstacle.motion;
        } else {
            continue;
        }
        return Deflect(velocity, rate * dt);
    }
    return velocity;
}

// Applies at most one effect per call and returns true when it did. Each effect marks its hazard
// spent, so it works once. Only the portal changes position.
bool CampaignRun::ApplyCrossingPower(glm::vec2 previous, glm::vec2& position, glm::vec2& velocity, float radius)
{
    if (!themedBoss)
        return false;
    for (CampaignObstacle& obstacle : obstacles) {
        if (obstacle.spent || obstacle.Solid() || !obstacle.Active(rules))
            continue;
        glm::vec2 center = obstacle.bounds.Center();
        switch (obstacle.hazard) {
        case CampaignHazard::Inversion: {
            float a = previous.y - center.y;
            float b = position.y - center.y;
            // Both ends on the same side means no crossing; a height exactly on the line counts as
            // above.
            if ((a < 0.0f) == (b < 0.0f) || a == b)
                continue;
            // Fraction of the step at the line: from 0.3 above to 0.1 below gives 0.3 / 0.4 =
            // 0.75.
            float t = a / (a - b);
            float x = previous.x + (position.x - previous.x) * t;
            if (x < obstacle.bounds.Left() || x > obstacle.bounds.Right())
                continue;
            // Mirroring a nearly vertical path would hardly change it, so that case gets a fixed
            // turn instead.
            if (std::fabs(velocity.x) > 0.12f)
                velocity.x = -velocity.x;
            else
                velocity = Deflect(velocity, 0.36f * obstacle.motion);
            obstacle.spent = true;
            return true;
        }
        case CampaignHazard::Shockwave: {
            float t = obstacle.age - rules.obstacleWarning;
            if (t > 1.33f)
                continue;
            // The ring reaches the edge of its box after 1.15 seconds and stays there until the
            // cut-off at 1.33. A 4.8 wide wave has a radius of 1.2 at 0.575 seconds.
            float ring = std::clamp(t / 1.15f, 0.0f, 1.0f) * (obstacle.bounds.width * 0.5f);
            glm::vec2 d = position - center;
            if (std::fabs(glm::length(d) - ring) > radius + 0.17f)
                continue;
            // Pushes away from the centre, or against motion when the ball is almost directly
            // above or below it.
            float toward = std::fabs(d.x) < 0.15f ? -obstacle.motion : (d.x < 0.0f ? -1.0f : 1.0f);
            velocity = Deflect(velocity, 0.62f * toward);
            obstacle.spent = true;
            return true;
        }
        case CampaignHazard::Portal: {
            if (obstacles.size() != 2)
                continue; // a portal without its partner leads nowhere
            float t = 0.0f;
            glm::vec2 n { 0.0f, 0.0f };
            // Sweeping the whole step catches a fast ball that would pass through the circle
            // between two positions.
            if (!SweepCircle(previous, position, center, obstacle.bounds.width * 0.5f + radius, t, n))
                continue;
            CampaignObstacle& other = &obstacle == &obstacles[0] ? obstacles[1] : obstacles[0];
            // Both ends are spent together, so the ball cannot be sent straight back.
            obstacles[0].spent = true;
            obstacles[1].spent = true;
            float speed = glm::length(velocity);
            glm::vec2 direction = speed > 0.0f ? velocity / speed : glm::vec2 { 0.0f, 1.0f };
            // Leaves the exit along the travel direction, 0.1 clear of touching its circle, with
            // velocity unchanged. A ball at rest is placed above it.
            position = other.bounds.Center() + direction * (other.bounds.width * 0.5f + radius + 0.1f);
            return true;
        }
        default:
            break;
        }
    }
    return false;
}
