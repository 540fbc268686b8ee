// The Nexus stage: two generator arms and an armoured core that can only be damaged from below,
// with two patrol paddles crossing the court beneath them.
#include "match/campaign/CampaignRun.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>

namespace {

// Centre and starting health of one generator arm.
struct Generator {
    float x;
    float y;
    int health;
};
constexpr std::array<Generator, 2> NexusGenerators { { { -2.85f, 4.25f, 3 }, { 2.85f, 4.25f, 3 } } };
constexpr std::array<float, 2> PaddleBandY { -0.55f, 1.78f };

// Lane centres lie 1.22 apart, so lane 2 is at -0.61. TickNexusSystem inverts this formula to
// recover a lane, so both must use the same numbers.
float LaneCenterX(int lane) { return -3.05f + 1.22f * static_cast<float>(lane); }

} // namespace

// Builds the two arms, then the core, then the paddles. The arms use their table index as id, and
// NexusCoreId must differ from those, because counting and hit tests tell the core from the arms
// by id alone.
void CampaignRun::CreateNexusSystem()
{
    bricks.reserve(3);
    for (size_t i = 0; i < NexusGenerators.size(); ++i) {
        CampaignBrick arm;
        arm.id = static_cast<int>(i);
        arm.health = NexusGenerators[i].health;
        arm.maxHealth = arm.health;
        arm.bounds = CampaignRect::Centered(NexusGenerators[i].x, NexusGenerators[i].y, 1.37f, 0.75f);
        bricks.push_back(arm);
    }
    CampaignBrick core;
    core.id = NexusCoreId;
    core.health = 1;
    core.maxHealth = 1;
    // This box is given by its lower left corner, unlike the centred ones above; its centre is (0,
    // 5.05).
    core.bounds = { -0.54f, 4.51f, 1.08f, 1.08f };
    bricks.push_back(core);
    StartNexusPaddles();
}

void CampaignRun::StartNexusPaddles()
{
    // The 0.83 second difference keeps the paddles out of step with each other.
    const float ages[2] = { -0.2f, -1.03f };
    for (int band = 0; band < 2; ++band) {
        CampaignObstacle paddle;
        paddle.hazard = CampaignHazard::NexusPaddle;
        paddle.age = ages[band];
        PlaceNexusPaddle(paddle, band, -1);
        obstacles.push_back(paddle);
    }
}

// Moves a paddle to a new lane with a small random height offset around its band. It leaves the
// age alone, so callers set that themselves. A previousLane outside the valid range leaves every
// lane open.
void CampaignRun::PlaceNexusPaddle(CampaignObstacle& paddle, int band, int previousLane)
{
    int lane;
    if (previousLane >= 0 && previousLane < NexusPaddleLanes) {
        lane = RandomBelow(nexusRandom, NexusPaddleLanes - 1);
        if (lane >= previousLane)
            ++lane; // never the lane it just left
    } else {
        lane = RandomBelow(nexusRandom, NexusPaddleLanes);
    }
    // A draw of 0.25 lowers the paddle by 0.12 from its band height.
    float y = PaddleBandY[static_cast<size_t>(band)] + (Random01(nexusRandom) - 0.5f) * 0.48f;
    paddle.bounds = CampaignRect::Centered(LaneCenterX(lane), y, 1.66f, 0.32f);
    paddle.origin = paddle.bounds;
    paddle.previousCenter = paddle.bounds.Center();
}

void CampaignRun::TickNexusSystem(float dt)
{
    // A full flash of 1 fades in 0.2 seconds.
    for (auto& device : bricks)
        device.ArmorFlash = std::max(0.0f, device.ArmorFlash - 5.0f * dt);
    // The armour starts to open only once both arms are gone, and progress stops at 1.
    if (NexusGeneratorsRemaining() == 0)
        nexusOpeningProgress = std::min(1.0f, nexusOpeningProgress + dt / NexusOpeningSeconds);
    for (size_t i = 0; i < obstacles.size(); ++i) {
        CampaignObstacle& paddle = obstacles[i];
        if (paddle.hazard != CampaignHazard::NexusPaddle)
            continue;
        paddle.age += dt;
        // The small tolerance keeps rounding in the summed steps from delaying the move by a whole
        // step.
        if (paddle.age >= NexusPaddleWarning + NexusPaddleDuration - 1e-5f) {
            // Finds the lane from the paddle's centre: at -0.61 this is 2.44 / 1.22 = 2. Rounding
            // absorbs float error that a plain cast could turn into the lane below.
            int lane = static_cast<int>(std::nearbyint((paddle.bounds.Center().x + 3.05f) / 1.22f));
            // The band comes from the list position, so the paddles must stay in the order in
            // which they were raised.
            PlaceNexusPaddle(paddle, static_cast<int>(std::min<size_t>(i, 1)), lane);
            paddle.age = -0.7f - 0.32f * Random01(nexusRandom);
        }
    }
}

// Zero is also the answer outside the Nexus stage, so it does not by itself prove that the arms
// were destroyed.
int CampaignRun::NexusGeneratorsRemaining() const
{
    if (!isNexusStage)
        return 0;
    return static_cast<int>(std::count_if(
        bricks.begin(), bricks.end(), [](const CampaignBrick& b) { return b.id != NexusCoreId && b.Alive(); }));
}

std::string CampaignRun::NexusObjective() const
{
    if (!isNexusStage)
        return {};
    if (completed)
        return "NÚCLEO DESATIVADO";
    int arms = NexusGeneratorsRemaining();
    // With the arms gone there is still a phase in which the armour is opening, and the core is
    // not yet the target.
    if (arms == 0)
        return NexusCoreExposed() ? "ACERTE O NÚCLEO POR BAIXO" : "ABRINDO A BLINDAGEM";
    return "ACERTE OS BRAÇOS POR BAIXO  /  " + std::to_string(arms);
}

// The roof is a strip across the top that overhangs the device by 0.07 on each side. For an arm
// with its top at 4.625 it spans heights 4.41 to 4.70, so a falling ball meets it before the body.
CampaignRect CampaignRun::NexusRoofBounds(const CampaignBrick& device)
{
    const CampaignRect& b = device.bounds;
    float centerY = b.Top() - 0.07f;
    return CampaignRect::Centered(b.Center().x, centerY, b.width + 0.14f, 0.29f);
}

// Tests the moving ball against body and roof and reports the earlier contact. On a miss, time and
// normal keep their old values; hitRoof is reset in every case.
bool CampaignRun::SweepNexusDevice(const CampaignBrick& target, glm::vec2 from, glm::vec2 to, float radius, float& time,
    glm::vec2& normal, bool& hitRoof) const
{
    hitRoof = false;
    float bodyTime = 0.0f;
    glm::vec2 bodyNormal { 0.0f, 0.0f };
    bool body;
    if (target.id == NexusCoreId) {
        // The core is round, and its radius depends on whether the armour has opened. The ball's
        // radius is added so that its centre can be swept as a point.
        float shell = NexusCoreExposed() ? NexusCoreRadius : NexusArmorRadius;
        body = SweepCircle(from, to, target.bounds.Center(), shell + radius, bodyTime, bodyNormal);
    } else {
        body = Sweep(from, to, target.bounds, radius, bodyTime, bodyNormal);
    }
    float roofTime = 0.0f;
    glm::vec2 roofNormal { 0.0f, 0.0f };
    bool roof = Sweep(from, to, NexusRoofBounds(target), radius, roofTime, roofNormal);

    // A tie goes to the roof, because the body wins only when it is strictly earlier.
    if (body && (!roof || roofTime > bodyTime)) {
        time = bodyTime;
        normal = bodyNormal;
        return true;
    }
    if (!roof)
        return false;

    hitRoof = true;
    time = roofTime;
    normal = roofNormal;
    if (normal.y > 0.5f) {
        // Coming down onto the roof: tilt the bounce away from the device's centre (or along
        // the travel) so the ball does not bounce on the roof for ever.
        glm::vec2 travel = to - from;
        float length = glm::length(travel);
        glm::vec2 d = length > 0.0f ? travel / length : glm::vec2 { 0.0f, -1.0f };
        float hitX = from.x + travel.x * roofTime;
        // A nearly vertical ball has no useful sideways direction, so the side of the centre it
        // landed on decides the tilt.
        float s = std::fabs(d.x) > 0.05f ? d.x : hitX - target.bounds.Center().x;
        glm::vec2 tilted { s >= 0.0f ? 0.31f : -0.31f, 0.950737f };
        // The vertical part of the bounce off the tilted normal. Straight down gives about 0.81
        // and the tilt is used; a shallow travel of (0.95, -0.312) gives about -0.31, still
        // downward, so the flat normal stays.
        float reflectedY = d.y - 2.0f * glm::dot(d, tilted) * 0.950737f;
        if (reflectedY > 0.08f)
            normal = tilted;
    }
    return true;
}
