#pragma once
// The campaign's ads answered by the online client's ads component: rewarded videos for the
// service's intents, and the interstitial after a settlement or a lost stage only for an account
// whose snapshot has forced ads switched on and not bought off. Whether the defeat card offers a
// video at all is the snapshot's rewarded-video switch.
//
//     PlatformCampaignAds ads(platform.Commerce(), [&] { return platform.Online() ? &*platform.Data() : nullptr; });
//     CampaignRewards rewards(store, &api, &account, &ads, starter, smoke);
#include "controller/CampaignAds.h"
#include "protocol/BootstrapRecords.h"

#include <functional>

class NativeCommerce;

class PlatformCampaignAds final : public CampaignAds {
public:
    // The signed-in account's snapshot, or null when signed out.
    using Snapshot = std::function<const PlatformBootstrap*()>;

    // `commerce` must outlive this object.
    PlatformCampaignAds(NativeCommerce& commerce, Snapshot snapshot);

    bool RewardReady() const override;
    void ShowReward(const AdIntent& intent, std::function<void(bool earned)> completed) override;
    void ShowEndInterstitial() override;

    // The signed-in account's snapshot offers rewarded videos.
    bool VideosOffered() const;

private:
    const PlatformBootstrap* Data() const { return snapshot ? snapshot() : nullptr; }

    NativeCommerce& commerce;
    Snapshot snapshot;
};
