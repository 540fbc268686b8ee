// The ads member on the desktop ads stand-in: consent before any start-up, rewarded videos that
// complete exactly once however they end, failed loads, interstitial pacing and the "no forced
// ads" switch, and the platforms without ads.
#include "online/NativeCommerce.h"
#include "engine/platform/AdsSdk.h"
#include "tests/support/AdUnits.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace {

PlatformBootstrap Snapshot(bool forcedAds = true, bool noForcedAds = false)
{
    PlatformBootstrap data;
    data.forcedAdsEnabled = forcedAds;
    data.noForcedAds = noForcedAds;
    data.integrations = vexotest::TestAdUnits();
    return data;
}

class NativeCommerceTest : public testing::Test {
protected:
    NativeCommerceTest() { Make(true); }

    void Make(bool mobile)
    {
        commerce = std::make_unique<NativeCommerce>(ads, NativeCommerce::Platform { mobile, true });
        commerce->Now = [this] { return now; };
        commerce->Message = [this](const std::string& text) { messages.push_back(text); };
    }
    // A delivered callback can ask for the next step, such as a load after initialize, so one pass
    // is not enough. The limit of 50 ends the loop if the queue does not empty.
    void Deliver()
    {
        for (int i = 0; i < 50 && !ads.Idle(); ++i)
            ads.Deliver();
    }
    int Count(const std::string& call) const
    {
        return static_cast<int>(std::count(ads.History().begin(), ads.History().end(), call));
    }
    bool Saw(const std::string& call) const { return Count(call) > 0; }
    // ASSERT_TRUE leaves only this helper, not the test that called it, so after a failed start
    // the test's own checks still run.
    void Ready(const PlatformBootstrap& data = Snapshot())
    {
        commerce->Configure(&data);
        Deliver();
        ASSERT_TRUE(commerce->Initialized());
    }

    // Declared before commerce so that it is destroyed after it; commerce works on this object,
    // whose Settings the tests change between calls.
    engine::AdsSdk ads { false };
    std::unique_ptr<NativeCommerce> commerce;
    double now { 100.0 };
    std::vector<std::string> messages;
    // One entry per completed callback, so comparing the whole vector checks both the answer and
    // that it came once.
    std::vector<bool> rewards;
    // Counts completions, not ads shown: the callback also runs when no interstitial appears.
    int interstitials { 0 };
    std::function<void(bool)> OnReward()
    {
        return [this](bool earned) { rewards.push_back(earned); };
    }
    std::function<void()> OnInterstitial()
    {
        return [this] { ++interstitials; };
    }
};

} // namespace

TEST_F(NativeCommerceTest, NothingStartsOrLoadsWithoutConsent)
{
    ads.Settings.ConsentGiven = false;
    auto data = Snapshot();
    commerce->Configure(&data);
    Deliver();
    EXPECT_TRUE(Saw("consent-update"));
    EXPECT_TRUE(Saw("consent-form"));
    EXPECT_FALSE(Saw("initialize"));
    EXPECT_FALSE(Saw("load rewarded rewarded-unit"));
    EXPECT_FALSE(commerce->Initialized());
    EXPECT_FALSE(commerce->Initializing());

    // Requests made without consent must still be answered, with false for the video and a plain
    // call for the interstitial, or the code waiting on them would hang.
    commerce->Reward(AdIntent {}, OnReward());
    commerce->Interstitial(OnInterstitial());
    Deliver();
    EXPECT_EQ(rewards, std::vector<bool> { false });
    EXPECT_EQ(interstitials, 1);
    EXPECT_FALSE(Saw("show rewarded rewarded-unit"));

    // Asked again at the next snapshot; given this time, the SDK starts and loads.
    ads.Settings.ConsentGiven = true;
    commerce->Configure(&data);
    Deliver();
    EXPECT_EQ(Count("consent-form"), 2);
    EXPECT_TRUE(commerce->Initialized());
    EXPECT_TRUE(commerce->RewardReady());
    EXPECT_TRUE(commerce->InterstitialHeld());
    commerce->Configure(&data);
    Deliver();
    EXPECT_EQ(Count("initialize"), 1); // once per run
}

TEST_F(NativeCommerceTest, FailedConsentStepsAreRetriedAndUnitlessSnapshotsAskNothing)
{
    // A default snapshot names no ad units, so not even the consent update is sent.
    PlatformBootstrap unitless;
    commerce->Configure(&unitless);
    Deliver();
    EXPECT_TRUE(ads.History().empty());

    ads.Settings.ConsentUpdateFails = true;
    auto data = Snapshot();
    commerce->Configure(&data);
    Deliver();
    EXPECT_FALSE(Saw("consent-form"));
    ads.Settings.ConsentUpdateFails = false;
    ads.Settings.ConsentFormFails = true;
    commerce->Configure(&data);
    Deliver();
    EXPECT_FALSE(Saw("initialize"));
    ads.Settings.ConsentFormFails = false;
    commerce->Configure(&data);
    Deliver();
    // Each configure restarts from the update: the first stops there, the second stops at the form
    // and the third gets through. The unitless snapshot adds none.
    EXPECT_EQ(Count("consent-update"), 3);
    EXPECT_TRUE(commerce->Initialized());
}

TEST_F(NativeCommerceTest, DesktopHasNoVideosAndPointsPrivacyToTheMobileApp)
{
    Make(false);
    auto data = Snapshot();
    commerce->Configure(&data);
    Deliver();
    EXPECT_TRUE(ads.History().empty());
    EXPECT_FALSE(commerce->RewardReady());
    commerce->Reward(AdIntent {}, OnReward());
    commerce->Interstitial(OnInterstitial());
    commerce->Privacy();
    EXPECT_EQ(rewards, std::vector<bool> { false });
    EXPECT_EQ(interstitials, 1);
    EXPECT_EQ(messages, std::vector<std::string> { std::string(NativeCommerce::PrivacyDesktopText) });
    EXPECT_FALSE(Saw("privacy-form"));

    Make(true);
    commerce->Privacy();
    Deliver();
    EXPECT_TRUE(Saw("privacy-form"));
}

struct VideoCase {
    const char* name;
    bool loadsFail;
    bool showsFail;
    bool earned;
    bool expected;
};
void PrintTo(const VideoCase& c, std::ostream* os) { *os << c.name; }

class RewardedVideo : public NativeCommerceTest, public testing::WithParamInterface<VideoCase> { };

TEST_P(RewardedVideo, CompletesExactlyOnceAndReloads)
{
    const VideoCase& c = GetParam();
    ads.Settings.LoadsFail = c.loadsFail;
    ads.Settings.ShowsFail = c.showsFail;
    ads.Settings.RewardEarned = c.earned;
    Ready();
    EXPECT_EQ(commerce->RewardReady(), !c.loadsFail);
    // Ready has already asked for a video, so the check below counts from here. The extra load
    // comes after a show, to replace the used video, and also when nothing was loaded, as a new
    // attempt.
    const int loads = Count("load rewarded rewarded-unit");
    AdIntent intent { "intent-1", "user-1", 40 };
    commerce->Reward(intent, OnReward());
    Deliver();
    EXPECT_EQ(rewards, std::vector<bool> { c.expected });
    EXPECT_EQ(Count("load rewarded rewarded-unit"), loads + 1);
    EXPECT_EQ(Count("show rewarded rewarded-unit"), c.loadsFail ? 0 : 1);
    EXPECT_EQ(commerce->RewardReady(), !c.loadsFail);
}

INSTANTIATE_TEST_SUITE_P(NativeCommerce, RewardedVideo,
    testing::Values(VideoCase { "Watched", false, false, true, true },
        VideoCase { "ClosedWithoutReward", false, false, false, false },
        VideoCase { "FailedToShow", false, true, true, false }, VideoCase { "FailedLoad", true, false, true, false }));

TEST_F(NativeCommerceTest, SecondVideoRequestDoesNotSwallowTheOneShowing)
{
    Ready();
    std::vector<bool> first, second;
    commerce->Reward(AdIntent { "a", "u", 0 }, [&](bool e) { first.push_back(e); });
    // The first request has taken the only loaded video, so this one is answered false at once,
    // before any delivery, and must leave the first one's callback in place.
    commerce->Reward(AdIntent { "b", "u", 0 }, [&](bool e) { second.push_back(e); });
    EXPECT_EQ(second, std::vector<bool> { false }); // nothing was ready for it
    Deliver();
    EXPECT_EQ(first, std::vector<bool> { true });
    EXPECT_EQ(second, std::vector<bool> { false });
}

TEST_F(NativeCommerceTest, InterstitialsArePacedAndStaleOnesReplaced)
{
    Ready();
    commerce->Interstitial(OnInterstitial());
    EXPECT_TRUE(commerce->InterstitialShowing());
    EXPECT_EQ(interstitials, 0);
    Deliver();
    EXPECT_EQ(interstitials, 1);
    EXPECT_EQ(commerce->NextInterstitial(), now + NativeCommerce::InterstitialSpacing);
    EXPECT_TRUE(commerce->InterstitialHeld()); // the next one loaded

    now += 10;
    commerce->Interstitial(OnInterstitial());
    EXPECT_EQ(interstitials, 2); // at once, nothing shown
    EXPECT_EQ(Count("show interstitial interstitial-unit"), 1);

    // 10 + 21 puts this request 31 after the first show, so the test holds only while the spacing
    // is above 10 and at most 31.
    now += 21;
    commerce->Interstitial(OnInterstitial());
    Deliver();
    EXPECT_EQ(interstitials, 3);
    EXPECT_EQ(Count("show interstitial interstitial-unit"), 2);

    // A loaded one older than an hour is replaced instead of shown.
    now += NativeCommerce::InterstitialLifetime + 60;
    const int loads = Count("load interstitial interstitial-unit");
    commerce->Interstitial(OnInterstitial());
    EXPECT_EQ(interstitials, 4);
    Deliver();
    EXPECT_EQ(Count("show interstitial interstitial-unit"), 2);
    EXPECT_EQ(Count("load interstitial interstitial-unit"), loads + 1);

    // A failed show does not move the pacing.
    ads.Settings.ShowsFail = true;
    // The last show was at 131, so this time has long passed and the spacing does not hold the ad
    // back. The failed show must still run the callback.
    const double next = commerce->NextInterstitial();
    commerce->Interstitial(OnInterstitial());
    Deliver();
    EXPECT_EQ(interstitials, 5);
    EXPECT_EQ(commerce->NextInterstitial(), next);
}

TEST_F(NativeCommerceTest, NoForcedAdsMeansNoInterstitialAtAll)
{
    Ready();
    ASSERT_TRUE(commerce->InterstitialHeld());
    // Forced ads stay enabled here and only noForcedAds is added, so the switch has to win over
    // the other flag.
    auto bought = Snapshot(true, true);
    commerce->Configure(&bought);
    const int loads = Count("load interstitial interstitial-unit");
    commerce->Interstitial(OnInterstitial());
    Deliver();
    EXPECT_EQ(interstitials, 1);
    EXPECT_EQ(Count("show interstitial interstitial-unit"), 0);
    EXPECT_EQ(Count("load interstitial interstitial-unit"), loads);

    // One still loading when the switch arrives is dropped on arrival.
    Make(true);
    ads.Settings = engine::AdsSettings {};
    auto data = Snapshot();
    // A baseline is needed because the history still holds the loads of the earlier commerce
    // member.
    const int before = Count("load interstitial interstitial-unit");
    commerce->Configure(&data);
    // Delivers step by step and stops as soon as the load has been requested, before its result
    // arrives. The fixture's Deliver would finish the load and miss that moment.
    for (int i = 0; i < 50 && Count("load interstitial interstitial-unit") == before; ++i)
        ads.Deliver();
    commerce->Configure(&bought);
    Deliver();
    EXPECT_FALSE(commerce->InterstitialHeld());
    EXPECT_TRUE(commerce->RewardReady());
}

TEST_F(NativeCommerceTest, CallbacksAfterDestructionDoNothing)
{
    Ready();
    commerce->Reward(AdIntent { "a", "u", 0 }, OnReward());
    commerce->Interstitial(OnInterstitial());
    commerce.reset();
    Deliver();
    EXPECT_TRUE(rewards.empty());
    EXPECT_EQ(interstitials, 0);
}
