// The Cosmos stage: six planets on elliptic orbits to destroy, and two satellites crossing the
// court in lanes.
#include "match/campaign/CampaignRun.h"

#include <cmath>
#include <numbers>

namespace {

// Base heights of the two bands. PlaceSatellite adds whole lane spacings to these, so each value
// is lane 0 of its band.
constexpr std::array<float, 2> SatelliteBandY { -0.93f, 0.9f };
constexpr float SatelliteHeight = 0.49f;
constexpr float SatelliteStartX = 5.26f;

} // namespace

void CampaignRun::CreatePlanets()
{
    int step = std::max(preludeStep, 0);
    // Difficulty rises by one for every two prelude steps, since the division drops the remainder;
    // a negative step counts as zero. It flattens the orbits less, shrinks the planets and speeds
    // them up.
    int d = CosmosDifficulty + step / 2;
    float df = static_cast<float>(d);
    bricks.reserve(PlanetSlots.size());
    for (int i = 0; i < static_cast<int>(PlanetSlots.size()); ++i) {
        int slot = PlanetSlots[static_cast<size_t>(i)];
        // Slots 0 to 2 form the upper row and higher ones the lower. Slot 5, for example, gives
        // column 5 % 3 - 1 = 1, so its centre is (2.62, 2.95).
        glm::vec2 center { static_cast<float>(slot % 3 - 1) * 2.62f, slot < 3 ? 4.85f : 2.95f };
        glm::vec2 axes { 0.58f + 0.09f * static_cast<float>(i % 3),
            0.32f + 0.029f * df + (i % 2 == 1 ? 0.025f : 0.0f) };
        float radius = (i % 3 == 2 ? 0.38f : 0.49f) - 0.008f * df;
        // The sign alternates, so planets with odd numbers run their orbit the opposite way.
        float speed = (0.55f + 0.105f * df + 0.045f * static_cast<float>(i)) * (i % 2 == 0 ? 1.0f : -1.0f);
        float start = 2.05f * static_cast<float>(i) - std::numbers::pi_v<float> * 0.5f;

        CampaignBrick planet;
        planet.id = i;
        // The integer division adds one health per three difficulty levels: d = 2 gives 3 and d =
        // 3 gives 4, with one more for planet 0.
        planet.health = 3 + d / 3 + (i == 0 ? 1 : 0);
        planet.maxHealth = planet.health;
        planet.Orbit.emplace(center, axes, radius, speed, start);
        // The orbit must exist first, because the box is centred on its starting position.
        planet.bounds
            = CampaignRect::Centered(planet.Orbit->Position.x, planet.Orbit->Position.y, 2.0f * radius, 2.0f * radius);
        bricks.push_back(planet);
    }
}

void CampaignRun::StartCosmosTraffic()
{
    float direction = trafficRandom() % 2 == 0 ? -1.0f : 1.0f;
    for (int band = 0; band < 2; ++band) {
        CampaignObstacle satellite;
        satellite.hazard = CampaignHazard::Satellite;
        // The second satellite travels against the first and starts 0.83 seconds younger, so the
        // two do not enter together.
        PlaceSatellite(satellite, band, band == 0 ? direction : -direction, band == 0 ? 0.0f : -0.83f);
        obstacles.push_back(satellite);
    }
}

void CampaignRun::PlaceSatellite(CampaignObstacle& satellite, int band, float direction, float age)
{
    // A reference into the run's own lane memory, so the assignment below is what the next
    // placement in this band sees. A negative value means no lane has been used yet.
    int& last = satelliteLane[static_cast<size_t>(band)];
    int lane;
    if (last >= 0) {
        // Draws from the two other lanes and skips over the old one: with last = 1, a draw of 0
        // stays 0 and a draw of 1 becomes 2.
        lane = RandomBelow(trafficRandom, 2);
        if (lane >= last)
            ++lane; // never back on the lane it just used
    } else {
        lane = RandomBelow(trafficRandom, 3);
    }
    last = lane;
    float y = SatelliteBandY[static_cast<size_t>(band)] + SatelliteLaneSpacing * static_cast<float>(lane);
    // Starts on the side opposite to its travel, so a positive direction enters from negative x.
    satellite.bounds = CampaignRect::Centered(-SatelliteStartX * direction, y, SatelliteWidth, SatelliteHeight);
    satellite.origin = satellite.bounds;
    // Starting both centres at the same point keeps the jump to a new lane from counting as
    // movement.
    satellite.previousCenter = satellite.bounds.Center();
    satellite.motion = (3.4f + 0.75f * Random01(trafficRandom)) * direction;
    satellite.age = age;
    satellite.spent = false;
}

void CampaignRun::AdvanceCosmos(float dt)
{
    if (!isOrbitStage)
        return;
    for (auto& planet : bricks) {
        if (!planet.Alive() || !planet.Orbit)
            continue; // a destroyed planet stops where it was
        planet.Orbit->Advance(dt);
        planet.bounds.x = planet.Orbit->Position.x - planet.bounds.width * 0.5f;
        planet.bounds.y = planet.Orbit->Position.y - planet.bounds.height * 0.5f;
    }
    int band = 0;
    for (auto& satellite : obstacles) {
        if (satellite.hazard != CampaignHazard::Satellite)
            continue;
        satellite.age += dt;
        satellite.previousCenter = satellite.bounds.Center();
        // Position is worked out from origin and age rather than accumulated, so the satellite
        // waits at its start until the warning has passed.
        float x = satellite.origin.Center().x + satellite.motion * std::max(satellite.age - SatelliteWarning, 0.0f);
        if (std::fabs(x) > SatelliteWidth * 0.5f + 4.41f) {
            float direction = trafficRandom() % 2 == 0 ? -1.0f : 1.0f;
            // The negative age lengthens the wait before the next crossing: a draw of 0.5 gives
            // -0.725, or 0.725 extra seconds.
            PlaceSatellite(satellite, band, direction, -(0.4f + 0.65f * Random01(trafficRandom)));
        } else {
            satellite.bounds.x = x - satellite.bounds.width * 0.5f;
        }
        // The band follows list order, as raised by StartCosmosTraffic; the cap keeps the index
        // inside the two-entry tables.
        band = std::min(band + 1, 1);
    }
}
