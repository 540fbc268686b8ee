#pragma once
// One piece of a campaign board: a brick, a Nexus device or a planet. A brick with no health left
// is destroyed and ignored everywhere.
#include "match/campaign/CampaignRect.h"
#include "match/campaign/PlanetOrbit.h"

#include <optional>

// A brick's starting health read as its toughness.
enum class BrickTier { Comum = 2, Reforcado = 3, Blindado = 4, Titanio = 5 };

struct CampaignBrick {
    int id { 0 }; // board index
    int health { 0 }; // hits left; 0 = destroyed
    int maxHealth { 0 };
    CampaignRect bounds;
    float flash { 0.0f }; // 1 on every hit, fading at 4 per second
    float ArmorFlash { 0.0f }; // 1 when armour refused a hit
    std::optional<PlanetOrbit> Orbit; // a moving planet

    BrickTier Tier() const { return static_cast<BrickTier>(maxHealth); }
    bool Alive() const { return health > 0; }
};
