#pragma once
// The interface's copy of the campaign progress: what the home card shows as the next stage and
// what the stage picker offers. The modes screen keeps it up to date; the home card reads it.
#include "protocol/CampaignRecords.h"

#include <algorithm>
#include <optional>

struct CampaignStanding {
    int unlockedStage { 1 };
    int clearedStage { 0 };
    int maximumStage { 100 };
    std::optional<CampaignRules> campaignRules;
    int encounteredBosses { 0 };

    CampaignRules RulesOrDefault() const { return campaignRules ? *campaignRules : CampaignRules {}; }
    // The next stage to play: clamp(cleared + 1, 1, the rules' maximum, 100 without rules).
    int HomeCampaignStage() const
    {
        const int max = campaignRules ? campaignRules->maxStages : 100;
        return std::clamp(clearedStage + 1, 1, std::max(1, max));
    }
};
