/*
 * Answers from hazard kind and age whether an obstacle can be bounced off and whether it acts yet.
 */
#include "match/campaign/CampaignObstacle.h"

bool CampaignObstacle::Solid() const
{
    switch (hazard) {
    case CampaignHazard::Barrier:
    case CampaignHazard::Containment:
    case CampaignHazard::Pixel:
    case CampaignHazard::Root:
    case CampaignHazard::Siege:
    case CampaignHazard::Satellite:
    case CampaignHazard::NexusPaddle:
        return true;
    default:
        return false;
    }
}

bool CampaignObstacle::Active(const CampaignRules& rules) const
{
    switch (hazard) {
    case CampaignHazard::NexusPaddle:
        return age >= 0.55f && age < 2.7f;
    case CampaignHazard::Satellite:
        return age >= 0.65f;
    default:
        // With a warning of 1 s and a duration of 4 s it acts from age 1 up to, not including, 5.
        return age >= rules.obstacleWarning && age < rules.obstacleWarning + rules.obstacleDuration;
    }
}
