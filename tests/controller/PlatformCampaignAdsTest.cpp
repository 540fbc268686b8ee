// The campaign's ads on the online client's ads component (a phone's, on the desktop ads
// stand-in): videos only for a signed-in account and only when one is loaded, the interstitial
// only where the account's forced ads are on and not bought off, and the defeat card's video
// offer following the account's rewarded-video switch.
#include "controller/PlatformCampaignAds.h"

#include "engine/platform/AdsSdk.h"
#include "online/NativeCommerce.h"
#include "tests/support/AdUnits.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

namespace {

PlatformBootstrap Snapshot(bool forcedAds, bool noForcedAds, bool rewarded)
{
    PlatformBootstrap data;
    data.forcedAdsEnabled = forcedAds;
    data.noForcedAds = noForcedAds;
    data.integrations = vexotest::TestAdUnits(rewarded);
    return data;
}

class PlatformCampaignAdsTest : public testing::Test {
protected:
    PlatformCampaignAdsTest()
    {
        commerce.Now = [this] { return now; };
    }
    // The account signs in: the ads component takes its snapshot and loads its ads.
    void SignIn(const PlatformBootstrap& value)
    {
        data = value;
        commerce.Configure(&*data);
        Deliver();
    }
    void Deliver()
    {
        for (int i = 0; i < 50 && !sdk.Idle(); ++i)
            sdk.Deliver();
    }
    int Count(const std::string& call) const
    {
        return static_cast<int>(std::count(sdk.History().begin(), sdk.History().end(), call));
    }

    engine::AdsSdk sdk { false };
    NativeCommerce commerce { sdk, NativeCommerce::Platform { true, true } };
    std::optional<PlatformBootstrap> data;
    PlatformCampaignAds ads { commerce, [this]() -> const PlatformBootstrap* { return data ? &*data : nullptr; } };
    double now { 100.0 };
};

} // namespace

TEST_F(PlatformCampaignAdsTest, AVideoIsShownOnlyToASignedInAccount)
{
    SignIn(Snapshot(true, false, true));
    ASSERT_TRUE(commerce.RewardReady());
    EXPECT_TRUE(ads.RewardReady());

    AdIntent intent;
    intent.id = "intent-1";
    intent.userId = "acc-1";
    std::vector<bool> completed;
    ads.ShowReward(intent, [&](bool earned) { completed.push_back(earned); });
    Deliver();
    EXPECT_EQ(completed, std::vector<bool> { true });

    // Signed out while a video is still loaded: nothing is shown, and the caller hears so.
    Deliver();
    data.reset();
    EXPECT_FALSE(ads.RewardReady());
    const int shows = Count("show rewarded rewarded-unit");
    completed.clear();
    ads.ShowReward(intent, [&](bool earned) { completed.push_back(earned); });
    Deliver();
    EXPECT_EQ(completed, std::vector<bool> { false });
    EXPECT_EQ(Count("show rewarded rewarded-unit"), shows);
}

TEST_F(PlatformCampaignAdsTest, TheInterstitialAndTheVideoOfferFollowTheAccount)
{
    struct Case {
        const char* name;
        bool signedIn, forcedAds, noForcedAds, rewarded;
        bool interstitial, offered;
    };
    const Case cases[] = {
        { "signed out", false, true, false, true, false, false },
        { "forced ads on", true, true, false, true, true, true },
        { "forced ads bought off", true, true, true, true, false, true },
        { "forced ads switched off", true, false, false, false, false, false },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SignIn(Snapshot(c.forcedAds, c.noForcedAds, c.rewarded));
        if (!c.signedIn) {
            data.reset(); // the ads component still holds the last snapshot
            ASSERT_TRUE(commerce.InterstitialHeld()) << "one could be shown";
        }
        now += NativeCommerce::InterstitialSpacing + 1.0;
        const int before = Count("show interstitial interstitial-unit");
        ads.ShowEndInterstitial();
        Deliver();
        EXPECT_EQ(Count("show interstitial interstitial-unit") - before, c.interstitial ? 1 : 0);
        EXPECT_EQ(ads.VideosOffered(), c.offered);
    }
}
