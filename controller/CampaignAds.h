#pragma once
// The ads the campaign's rewards and continues ask for: whether a rewarded video is ready, a
// rewarded video for one of the service's intents, and the interstitial after a settlement.
// The online client's ads component answers it in the game.
#include "protocol/MatchRecords.h"

#include <functional>

class CampaignAds {
public:
    virtual ~CampaignAds() = default;

    virtual bool RewardReady() const = 0;
    // Shows a rewarded video for the intent; completed(earned) exactly once.
    virtual void ShowReward(const AdIntent& intent, std::function<void(bool earned)> completed) = 0;
    // The interstitial due after a settlement, when the ads allow one now.
    virtual void ShowEndInterstitial() = 0;
};
