#pragma once
// Tells whether the campaign run a visual last prepared for is still the one being drawn. A run
// is recognised by its address and its run id together, so a new attempt that happens to be
// allocated where the previous one lived still counts as new.
#include "match/campaign/CampaignRun.h"

#include <string>

class CampaignRunKey {
public:
    bool Matches(const CampaignRun* run) const
    {
        if (run != address)
            return false;
        return !run || run->RunId() == id;
    }
    void Set(const CampaignRun* run)
    {
        address = run;
        if (run)
            id = run->RunId();
        else
            id.clear();
    }
    const CampaignRun* Address() const { return address; }

private:
    const CampaignRun* address { nullptr };
    std::string id;
};
