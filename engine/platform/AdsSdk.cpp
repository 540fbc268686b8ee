/*
 * Imitates an ads SDK without contacting an ad network: Settings decides how consent, loading and
 * showing turn out. Each request notes itself in history and hands a step to Later, and Deliver
 * runs the waiting steps, called by a poller when the constructor registered one. Callbacks
 * therefore run from a delivery and not inside the request. Load creates an Ad tied to this SDK,
 * and its Show sends events by the same route.
 */
#include "engine/platform/AdsSdk.h"

#include "engine/core/Pollers.h"

namespace engine {

namespace {
const char* Name(AdFormat format) { return format == AdFormat::Rewarded ? "rewarded" : "interstitial"; }
} // namespace

AdsSdk& AdsSdk::Default()
{
    static AdsSdk sdk(true);
    return sdk;
}

AdsSdk::AdsSdk(bool registerPoller)
{
    if (registerPoller)
        pollerId = Pollers::Add([this] { Deliver(); });
}

AdsSdk::~AdsSdk()
{
    // The poller's lambda holds this, so it must be gone before the object is.
    if (pollerId)
        Pollers::Remove(pollerId);
}

void AdsSdk::RequestConsentInfoUpdate(Completion done)
{
    history.push_back("consent-update");
    // The failure setting is fixed at the call, while the consent settings are read when the step
    // runs.
    bool fails = Settings.ConsentUpdateFails;
    Later([this, fails, done = std::move(done)] {
        if (!fails) {
            consentInfoUpdated = true;
            // Consent from an earlier run stays valid until the form says otherwise.
            if (!Settings.ConsentRequired)
                canRequestAds = Settings.ConsentGiven;
        }
        if (done)
            done(fails ? std::optional<std::string>("Consent information unavailable") : std::nullopt);
    });
}

void AdsSdk::LoadAndShowConsentFormIfRequired(Completion done)
{
    history.push_back("consent-form");
    Later([this, done = std::move(done)] {
        std::optional<std::string> error;
        if (!consentInfoUpdated)
            error = "Consent information was not updated";
        else if (Settings.ConsentRequired && Settings.ConsentFormFails)
            error = "The consent form could not be shown";
        else
            canRequestAds = Settings.ConsentGiven;
        if (done)
            done(error);
    });
}

void AdsSdk::ShowPrivacyOptionsForm(Completion done)
{
    history.push_back("privacy-form");
    Later([this, done = std::move(done)] {
        canRequestAds = Settings.ConsentGiven;
        if (done)
            done(std::nullopt);
    });
}

void AdsSdk::Initialize(std::function<void()> done)
{
    history.push_back("initialize");
    Later([this, done = std::move(done)] {
        initialized = true;
        if (done)
            done();
    });
}

void AdsSdk::Load(AdFormat format, std::string unitId, LoadCompletion done)
{
    history.push_back(std::string("load ") + Name(format) + " " + unitId);
    Later([this, format, unitId = std::move(unitId), done = std::move(done)] {
        std::optional<std::string> error;
        // Checked when the step runs, so an Initialize still waiting at the call may have finished
        // by then. The first failing test gives the error, and done receives either an ad or an
        // error.
        if (!initialized)
            error = "The ads SDK is not initialised";
        else if (unitId.empty())
            error = "No ad unit id";
        else if (Settings.LoadsFail)
            error = "No fill";
        std::shared_ptr<Ad> ad;
        if (!error)
            ad = std::shared_ptr<Ad>(new Ad(*this, format, unitId));
        if (done)
            done(ad, error);
    });
}

int AdsSdk::Deliver()
{
    // Steps queued while delivering wait for the next delivery, as SDK
    // callbacks arrive on later frames.
    std::deque<std::function<void()>> due;
    // A successful rewarded show takes two deliveries: the first runs OnOpened and queues the
    // rest, the second runs OnEarnedReward and OnClosed. Each returns 1 if nothing else waits.
    due.swap(queue);
    int ran = 0;
    for (auto& step : due) {
        step();
        ++ran;
    }
    return ran;
}

void Ad::SetServerSideVerification(std::string user, std::string custom)
{
    userId = std::move(user);
    customData = std::move(custom);
}

void Ad::Show()
{
    sdk.history.push_back(std::string("show ") + Name(format) + " " + unitId);
    // Events hold the ad weakly: a destroyed or released ad sends nothing.
    std::weak_ptr<Ad> weak = weak_from_this();
    // Captured in place of the ad's own member, so the step can reach the SDK without going
    // through the ad.
    AdsSdk& owner = sdk;
    if (!CanShow() || sdk.Settings.ShowsFail) {
        std::string why = CanShow() ? "The ad failed to show" : "The ad cannot be shown";
        owner.Later([weak, why] {
            auto ad = weak.lock();
            if (ad && !ad->destroyed && ad->OnFailedToShow)
                ad->OnFailedToShow(why);
        });
        return;
    }
    shown = true;
    bool earns = format == AdFormat::Rewarded && sdk.Settings.RewardEarned;
    owner.Later([weak, earns, &owner] {
        auto ad = weak.lock();
        if (!ad || ad->destroyed)
            return;
        if (ad->OnOpened)
            ad->OnOpened();
        owner.Later([weak, earns] {
            auto ad = weak.lock();
            if (!ad || ad->destroyed)
                return;
            if (earns && ad->OnEarnedReward)
                ad->OnEarnedReward();
            // Read again because the reward handler may have destroyed the ad.
            if (!ad->destroyed && ad->OnClosed)
                ad->OnClosed();
        });
    });
}

// Clearing the handlers also releases whatever they captured; steps already queued see destroyed
// and stop.
void Ad::Destroy()
{
    destroyed = true;
    OnOpened = nullptr;
    OnClosed = nullptr;
    OnFailedToShow = nullptr;
    OnEarnedReward = nullptr;
}

} // namespace engine
