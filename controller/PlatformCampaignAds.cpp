/*
 * Puts the signed-in account's snapshot between the campaign and the ads component. The snapshot
 * is asked for afresh on every call, and without one no request reaches `commerce`.
 */
#include "controller/PlatformCampaignAds.h"

#include "online/NativeCommerce.h"

#include <utility>

PlatformCampaignAds::PlatformCampaignAds(NativeCommerce& commerce, Snapshot snapshot)
    : commerce(commerce)
    , snapshot(std::move(snapshot))
{
}

bool PlatformCampaignAds::RewardReady() const { return Data() && commerce.RewardReady(); }

void PlatformCampaignAds::ShowReward(const AdIntent& intent, std::function<void(bool earned)> completed)
{
    // Signed out there is no account the service could pay: the video is not shown.
    if (!Data()) {
        // The refusal is answered before ShowReward returns, so a caller must be ready for
        // `completed` to run inside its own call.
        if (completed)
            completed(false);
        return;
    }
    commerce.Reward(intent, std::move(completed));
}

void PlatformCampaignAds::ShowEndInterstitial()
{
    const PlatformBootstrap* data = Data();
    if (!data || !data->forcedAdsEnabled || data->noForcedAds)
        return;
    commerce.Interstitial({});
}

bool PlatformCampaignAds::VideosOffered() const
{
    const PlatformBootstrap* data = Data();
    return data && data->integrations && data->integrations->rewarded;
}
