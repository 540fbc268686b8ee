#pragma once
// The ten campaign bosses, one ending each world, with their arena, ball, artwork, hazard,
// power name and laugh. Beating one for the first time earns its gear set.
#include "match/CampaignHazard.h"

#include <array>
#include <glm/vec4.hpp>
#include <string>
#include <string_view>

enum class BossLaugh { Organic = 0, Mechanical = 1 };

struct CampaignBoss {
    int Stage; // the boss's stage in the 10-per-world numbering; names it in gear requirements
    int Arena; // arena row, also its world index
    int Ball; // ball row
    std::string_view Name;
    std::string_view Artwork; // the sprite is the texture "Bosses/" + Artwork
    glm::vec4 Warning; // its hazards while they warn
    glm::vec4 Obstacle; // its hazards while active
    CampaignHazard Hazard;
    std::string_view PowerName; // shown on the HUD
    BossLaugh Laugh;

    std::string ArtworkPath() const { return "Bosses/" + std::string(Artwork); }
    bool operator==(const CampaignBoss& other) const { return Stage == other.Stage; }

    static const CampaignBoss NexusSentinel;
    static const CampaignBoss CosmicVortex;
    static const CampaignBoss ReactorTitan;
    static const CampaignBoss PixelPrime;
    static const CampaignBoss RootGuardian;
    static const CampaignBoss SolarSphinx;
    static const CampaignBoss RuinColossus;
    static const CampaignBoss AbyssalKraken;
    static const CampaignBoss RuneArchon;
    static const CampaignBoss Undefeated;

    // In world order.
    static const std::array<const CampaignBoss*, 10>& All();
    // The boss whose Stage equals stage, or null.
    static const CampaignBoss* ForStage(int stage);
};
