/*
 * Drives the ads SDK through consent, initialisation, loading and showing, with its outcomes
 * steered by the Settings switches. Requests only queue their answers, and each Deliver call plays
 * one frame that hands answers out, so a test makes a request, pumps frames, then looks at what
 * its callbacks recorded. Loading needs initialisation first, which is why the later tests call
 * Start before LoadAd. Most tests own a private instance, while the last one uses the shared
 * default and the engine's poll loop.
 */
#include "engine/platform/AdsSdk.h"

#include "engine/core/Pollers.h"

#include <gtest/gtest.h>

using engine::Ad;
using engine::AdFormat;
using engine::AdsSdk;

namespace {

// Delivers until nothing is queued (each delivery is one frame's poll).
int Frames(AdsSdk& sdk)
{
    // An idle SDK gives 0. The limit of 20 ends the loop even if callbacks keep queuing new work,
    // so such a bug shows up as a wrong result and not as a hang.
    int frames = 0;
    while (!sdk.Idle() && frames < 20) {
        sdk.Deliver();
        ++frames;
    }
    return frames;
}

std::shared_ptr<Ad> LoadAd(AdsSdk& sdk, AdFormat format, std::optional<std::string>* error = nullptr)
{
    // The callback writes to this local by reference, so the queue has to be drained before
    // returning. A failed load leaves it null, and the reason goes to `error` when the caller
    // passed one.
    std::shared_ptr<Ad> loaded;
    sdk.Load(format, "unit-1", [&](std::shared_ptr<Ad> ad, const std::optional<std::string>& e) {
        loaded = std::move(ad);
        if (error)
            *error = e;
    });
    Frames(sdk);
    return loaded;
}

void Start(AdsSdk& sdk)
{
    sdk.Initialize({});
    Frames(sdk);
}

} // namespace

TEST(AdsSdk, ConsentThenInitialiseAnswersLaterOnTheMainThread)
{
    AdsSdk sdk(false);
    std::vector<std::string> steps;
    // Each step is requested from inside the previous step's callback, because consent has to be
    // settled before CanRequestAds is asked and initialisation begins.
    sdk.SetEventsOnMainThread(true);
    sdk.RequestConsentInfoUpdate([&](const std::optional<std::string>& error) {
        steps.push_back(error ? "update failed" : "updated");
        sdk.LoadAndShowConsentFormIfRequired([&](const std::optional<std::string>& e) {
            steps.push_back(e ? "form failed" : "form done");
            if (sdk.CanRequestAds())
                sdk.Initialize([&] { steps.push_back("initialised"); });
        });
    });
    EXPECT_TRUE(steps.empty()); // nothing answers inside the call
    // One frame each for the update, the form and the initialisation: a request made during a
    // delivery waits for the next frame instead of being answered in the same one.
    EXPECT_EQ(Frames(sdk), 3);
    EXPECT_EQ(steps, (std::vector<std::string> { "updated", "form done", "initialised" }));
    EXPECT_TRUE(sdk.Initialized());
    EXPECT_EQ(sdk.History(), (std::vector<std::string> { "consent-update", "consent-form", "initialize" }));
}

struct ConsentCase {
    std::string name;
    engine::AdsSettings settings;
    bool updateFails, formFails, canRequest;
};

class AdsConsent : public testing::TestWithParam<ConsentCase> { };

TEST_P(AdsConsent, SettingsDecideEachStep)
{
    AdsSdk sdk(false);
    sdk.Settings = GetParam().settings;
    std::optional<std::string> updateError, formError;
    // Both error slots start empty, so has_value tells a reported failure apart from a plain
    // answer. The form is requested even after a failed update, to pin down what it answers then.
    sdk.RequestConsentInfoUpdate([&](const auto& e) { updateError = e; });
    Frames(sdk);
    sdk.LoadAndShowConsentFormIfRequired([&](const auto& e) { formError = e; });
    Frames(sdk);
    EXPECT_EQ(updateError.has_value(), GetParam().updateFails);
    EXPECT_EQ(formError.has_value(), GetParam().formFails);
    EXPECT_EQ(sdk.CanRequestAds(), GetParam().canRequest);
}

INSTANTIATE_TEST_SUITE_P(Table, AdsConsent,
    testing::Values(ConsentCase { "Granted", {}, false, false, true },
        ConsentCase { "UpdateFails", { .ConsentUpdateFails = true }, true, true, false },
        ConsentCase { "FormFails", { .ConsentUpdateFails = false, .ConsentRequired = true, .ConsentFormFails = true },
            false, true, false },
        ConsentCase { "Refused",
            { .ConsentUpdateFails = false, .ConsentRequired = true, .ConsentFormFails = false, .ConsentGiven = false },
            false, false, false }),
    [](const auto& info) { return info.param.name; });

TEST(AdsSdk, LoadsNeedInitialisationAndCanBeMadeToFail)
{
    AdsSdk sdk(false);
    std::optional<std::string> error;
    // Without initialisation the load still answers, with a null ad and an error text, so a caller
    // is not left waiting.
    EXPECT_EQ(LoadAd(sdk, AdFormat::Rewarded, &error), nullptr);
    EXPECT_TRUE(error);
    Start(sdk);
    auto ad = LoadAd(sdk, AdFormat::Rewarded, &error);
    ASSERT_NE(ad, nullptr);
    EXPECT_FALSE(error);
    EXPECT_TRUE(ad->CanShow());
    EXPECT_EQ(ad->UnitId(), "unit-1");
    // Settings can change on a running SDK: the same instance that just loaded an ad now refuses
    // the next load.
    sdk.Settings.LoadsFail = true;
    EXPECT_EQ(LoadAd(sdk, AdFormat::Interstitial, &error), nullptr);
    EXPECT_TRUE(error);
}

struct ShowCase {
    std::string name;
    AdFormat format;
    bool showsFail, rewardEarned;
    std::vector<std::string> events;
};

class AdsShow : public testing::TestWithParam<ShowCase> { };

TEST_P(AdsShow, EventsArriveInTheSdkOrder)
{
    AdsSdk sdk(false);
    Start(sdk);
    auto ad = LoadAd(sdk, GetParam().format);
    ASSERT_NE(ad, nullptr);
    // Set after the load, so the ad itself is obtained normally and only the show is affected.
    sdk.Settings.ShowsFail = GetParam().showsFail;
    sdk.Settings.RewardEarned = GetParam().rewardEarned;
    std::vector<std::string> events;
    ad->OnOpened = [&] { events.push_back("opened"); };
    ad->OnEarnedReward = [&] { events.push_back("earned"); };
    ad->OnClosed = [&] { events.push_back("closed"); };
    ad->OnFailedToShow = [&](const std::string&) { events.push_back("failed"); };
    ad->SetServerSideVerification("user-7", "intent-9");
    ad->Show();
    // Show runs no handler itself; the events arrive with the frames pumped below.
    EXPECT_TRUE(events.empty());
    Frames(sdk);
    EXPECT_EQ(events, GetParam().events);
    EXPECT_EQ(ad->VerificationUserId(), "user-7");
    EXPECT_EQ(ad->VerificationCustomData(), "intent-9");
}

INSTANTIATE_TEST_SUITE_P(Table, AdsShow,
    testing::Values(ShowCase { "RewardedWatched", AdFormat::Rewarded, false, true, { "opened", "earned", "closed" } },
        ShowCase { "RewardedSkipped", AdFormat::Rewarded, false, false, { "opened", "closed" } },
        ShowCase { "Interstitial", AdFormat::Interstitial, false, true, { "opened", "closed" } },
        ShowCase { "ShowFails", AdFormat::Rewarded, true, true, { "failed" } }),
    [](const auto& info) { return info.param.name; });

TEST(AdsSdk, AnAdShowsOnceAndADestroyedAdStaysSilent)
{
    AdsSdk sdk(false);
    Start(sdk);
    auto ad = LoadAd(sdk, AdFormat::Interstitial);
    ASSERT_NE(ad, nullptr);
    int closed = 0, failed = 0;
    ad->OnClosed = [&] { ++closed; };
    ad->OnFailedToShow = [&](const std::string&) { ++failed; };
    ad->Show();
    Frames(sdk);
    EXPECT_FALSE(ad->CanShow());
    ad->Show(); // a second show is refused as the SDK would
    Frames(sdk);
    // The refused second show adds one failure and no second close, so each counter ends at 1.
    EXPECT_EQ(closed, 1);
    EXPECT_EQ(failed, 1);

    auto other = LoadAd(sdk, AdFormat::Interstitial);
    bool any = false;
    other->OnOpened = [&] { any = true; };
    other->Show();
    // Destroy comes after Show has queued its events and before a frame delivers them, so those
    // pending events must be dropped.
    other->Destroy();
    Frames(sdk);
    EXPECT_FALSE(any);

    // Released before its events arrive: nothing runs and nothing breaks.
    auto released = LoadAd(sdk, AdFormat::Rewarded);
    released->OnOpened = [&] { any = true; };
    released->Show();
    released.reset();
    Frames(sdk);
    EXPECT_FALSE(any);
}

TEST(AdsSdk, PrivacyFormAnswersAndTheDefaultIsPolled)
{
    AdsSdk& sdk = AdsSdk::Default();
    bool answered = false;
    // Becomes true only if the callback ran and carried no error.
    sdk.ShowPrivacyOptionsForm([&](const auto& error) { answered = !error; });
    // No Deliver call here: the default instance has to be reached through the engine's pollers.
    engine::Pollers::RunAll();
    EXPECT_TRUE(answered);
    // Only the last entry is compared, since the default instance is shared and may hold earlier
    // history.
    EXPECT_EQ(sdk.History().back(), "privacy-form");
}
