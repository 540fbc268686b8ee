#pragma once
// A live hazard on a campaign court: a plain wave barrier, a boss hazard, a Cosmos satellite or a
// Nexus patrol paddle. Before it becomes active it is only a warning: drawn, never touched.
#include "match/CampaignHazard.h"
#include "match/campaign/CampaignRect.h"
#include "protocol/CampaignRecords.h"

#include <glm/vec2.hpp>

struct CampaignObstacle {
    CampaignRect bounds; // where it is now
    CampaignRect origin; // where it started
    float age { 0.0f }; // seconds since it appeared (negative while it waits to enter)
    CampaignHazard hazard { CampaignHazard::Barrier };
    bool spent { false }; // a one-shot hazard has acted
    float motion { 0.0f }; // direction or phase of its motion
    glm::vec2 previousCenter { 0.0f, 0.0f }; // centre at the previous step

    // Hazards with a surface the ball bounces off; the others act on the ball in passing.
    bool Solid() const;
    bool Active(const CampaignRules& rules) const;
};
