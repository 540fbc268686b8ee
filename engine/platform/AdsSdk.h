#pragma once
// The ads SDK with user consent, as the game uses it: consent information and
// form, SDK start-up, interstitial and rewarded ads (load, show, destroy, the
// full-screen events, the earned reward, server-side verification data) and
// the privacy-options form. The desktop has no ad network, so this stand-in
// answers every operation the way the SDK would, always later and on the main
// thread (delivered by the frame's pollers), and its settings can make each
// step fail, so every path of the game's ad code can be run.
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace engine {

struct AdsSettings {
    bool ConsentUpdateFails { false }; // the consent information update errs
    bool ConsentRequired { true }; // the consent form has to be shown
    bool ConsentFormFails { false }; // the consent form errs
    bool ConsentGiven { true }; // after the form, ads may be requested
    bool LoadsFail { false }; // every load ends with a load error
    bool ShowsFail { false }; // every show ends with "failed to show"
    bool RewardEarned { true }; // a rewarded video is watched to the end
};

enum class AdFormat { Interstitial, Rewarded };

class AdsSdk;

// One loaded full-screen ad.
class Ad : public std::enable_shared_from_this<Ad> {
public:
    AdFormat Format() const { return format; }
    const std::string& UnitId() const { return unitId; }

    // Loaded, not yet shown and not destroyed.
    bool CanShow() const { return !shown && !destroyed; }

    // Sent with the reward confirmation of a rewarded ad.
    void SetServerSideVerification(std::string userId, std::string customData);
    const std::string& VerificationUserId() const { return userId; }
    const std::string& VerificationCustomData() const { return customData; }

    // Opens the ad: OnOpened, then for a rewarded ad OnEarnedReward, then
    // OnClosed; or only OnFailedToShow. Each arrives on a later delivery.
    void Show();
    // Releases the ad; none of its events runs afterwards.
    void Destroy();
    bool Destroyed() const { return destroyed; }

    std::function<void()> OnOpened;
    std::function<void()> OnClosed;
    std::function<void(const std::string& error)> OnFailedToShow;
    std::function<void()> OnEarnedReward;

private:
    friend class AdsSdk;
    Ad(AdsSdk& sdk, AdFormat format, std::string unitId)
        : sdk(sdk)
        , format(format)
        , unitId(std::move(unitId))
    {
    }
    AdsSdk& sdk;
    AdFormat format;
    std::string unitId;
    std::string userId;
    std::string customData;
    bool shown { false };
    bool destroyed { false };
};

class AdsSdk {
public:
    using Completion = std::function<void(const std::optional<std::string>& error)>;
    using LoadCompletion = std::function<void(std::shared_ptr<Ad> ad, const std::optional<std::string>& error)>;

    // The process-wide stand-in, delivered by engine::Pollers.
    static AdsSdk& Default();

    explicit AdsSdk(bool registerPoller = true);
    ~AdsSdk();
    AdsSdk(const AdsSdk&) = delete;
    AdsSdk& operator=(const AdsSdk&) = delete;

    AdsSettings Settings;

    // Consent: update the information with default request parameters, then
    // load and show the form when it is required.
    void RequestConsentInfoUpdate(Completion done);
    void LoadAndShowConsentFormIfRequired(Completion done);
    bool CanRequestAds() const { return canRequestAds; }
    void ShowPrivacyOptionsForm(Completion done);

    // Ad events on the main thread: always so here; kept for the call's sake.
    void SetEventsOnMainThread(bool value) { eventsOnMainThread = value; }
    bool EventsOnMainThread() const { return eventsOnMainThread; }

    void Initialize(std::function<void()> done);
    bool Initialized() const { return initialized; }

    // Loads an ad for the unit id with a default request: the ad, or none and
    // the load error.
    void Load(AdFormat format, std::string unitId, LoadCompletion done);

    // Runs the callbacks that are due; returns how many ran.
    int Deliver();
    bool Idle() const { return queue.empty(); }

    // Every operation called, in order ("consent-update", "consent-form",
    // "initialize", "load interstitial <unit>", "show rewarded <unit>",
    // "privacy-form", ...).
    const std::vector<std::string>& History() const { return history; }

private:
    friend class Ad;
    void Later(std::function<void()> step) { queue.push_back(std::move(step)); }

    std::deque<std::function<void()>> queue;
    std::vector<std::string> history;
    bool consentInfoUpdated { false };
    bool canRequestAds { false };
    bool initialized { false };
    bool eventsOnMainThread { false };
    int pollerId { 0 };
};

} // namespace engine
