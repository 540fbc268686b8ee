/*
 * Runs the mobile ads: consent and SDK start, loading, and showing interstitials and rewarded
 * videos. Configure stores the snapshot that supplies the ad units and switches, and starts the
 * SDK once units are known; after that each kind has one slot for a loaded ad. Showing moves the
 * ad into a separate slot, and its closing or failure reports to the caller and asks for the next
 * one. SDK callbacks can arrive after this object is gone, so they test a weak copy of alive
 * before touching any member.
 */
#include "online/NativeCommerce.h"

#include "engine/core/Time.h"

NativeCommerce::NativeCommerce(engine::AdsSdk& sdk, Platform platform)
    : sdk(sdk)
    , platform(platform)
    , alive(std::make_shared<NativeCommerce*>(this))
{
}

NativeCommerce::~NativeCommerce()
{
    // Released first, so a callback set off by the Destroy calls below already finds the object
    // gone.
    alive.reset();
    for (auto* ad : { &interstitial, &rewarded, &showingInterstitial, &showingRewarded })
        if (*ad) {
            (*ad)->Destroy();
            ad->reset();
        }
}

double NativeCommerce::Clock() const { return Now ? Now() : engine::Time::RealtimeSinceStartup(); }

bool NativeCommerce::ForcedAdsAllowed() const { return data && data->forcedAdsEnabled && !data->noForcedAds; }

std::string NativeCommerce::RewardUnit() const
{
    // An empty string means there is no unit, whether the snapshot, its integrations or the single
    // id is absent.
    if (!data || !data->integrations)
        return {};
    const auto& unit = platform.Android ? data->integrations->androidRewarded : data->integrations->iosRewarded;
    return unit.value_or("");
}

std::string NativeCommerce::InterstitialUnit() const
{
    if (!data || !data->integrations)
        return {};
    const auto& unit = platform.Android ? data->integrations->androidInterstitial : data->integrations->iosInterstitial;
    return unit.value_or("");
}

// Can be called with each new snapshot. Null clears it, which also turns off forced ads and
// empties both unit ids.
void NativeCommerce::Configure(const PlatformBootstrap* value)
{
    if (value)
        data = *value;
    else
        data.reset();
    if (!platform.Mobile)
        return;
    if (adsInitializing || adsInitialized)
        return;
    if (RewardUnit().empty() && InterstitialUnit().empty())
        return;
    adsInitializing = true;
    sdk.SetEventsOnMainThread(true);
    std::weak_ptr<NativeCommerce*> weak = alive;
    // The steps are nested since each needs the one before: consent info, consent form, SDK start,
    // first loads. A failure in the first two clears adsInitializing, so the next Configure can
    // start over.
    sdk.RequestConsentInfoUpdate([this, weak](const std::optional<std::string>& error) {
        if (weak.expired())
            return;
        if (error) {
            adsInitializing = false; // the next Configure asks again
            return;
        }
        sdk.LoadAndShowConsentFormIfRequired([this, weak](const std::optional<std::string>& formError) {
            if (weak.expired())
                return;
            // Without consent the SDK is not started at all.
            if (formError || !sdk.CanRequestAds()) {
                adsInitializing = false;
                return;
            }
            sdk.Initialize([this, weak] {
                if (weak.expired())
                    return;
                adsInitializing = false;
                adsInitialized = true;
                LoadInterstitial();
                LoadRewarded();
            });
        });
    });
}

void NativeCommerce::LoadInterstitial()
{
    if (!adsInitialized || !ForcedAdsAllowed() || interstitialLoading || InterstitialUnit().empty())
        return;
    if (interstitial) {
        interstitial->Destroy();
        interstitial.reset();
    }
    interstitialLoading = true;
    std::weak_ptr<NativeCommerce*> weak = alive;
    sdk.Load(engine::AdFormat::Interstitial, InterstitialUnit(),
        [this, weak](std::shared_ptr<engine::Ad> ad, const std::optional<std::string>&) {
            // With the owner gone nobody else would release the ad, so the callback destroys it
            // itself.
            if (weak.expired()) {
                if (ad)
                    ad->Destroy();
                return;
            }
            interstitialLoading = false;
            // The switches may have changed while it loaded ("no forced ads" bought meanwhile).
            if (ad && ForcedAdsAllowed()) {
                interstitial = std::move(ad);
                interstitialLoadedAt = Clock();
            } else if (ad) {
                ad->Destroy();
            }
        });
}

void NativeCommerce::LoadRewarded()
{
    if (!adsInitialized || RewardUnit().empty())
        return;
    if (rewarded) {
        rewarded->Destroy();
        rewarded.reset();
    }
    // The number replaces a loading flag: if load 4 starts while 3 is still out, the result of 3
    // is destroyed on arrival and only 4 fills the slot.
    const int load = ++rewardedLoad;
    std::weak_ptr<NativeCommerce*> weak = alive;
    sdk.Load(engine::AdFormat::Rewarded, RewardUnit(),
        [this, weak, load](std::shared_ptr<engine::Ad> ad, const std::optional<std::string>&) {
            if (weak.expired() || load != rewardedLoad) {
                if (ad)
                    ad->Destroy();
                return;
            }
            rewarded = std::move(ad); // a load error leaves none
        });
}

bool NativeCommerce::RewardReady() const { return platform.Mobile && rewarded && rewarded->CanShow(); }

void NativeCommerce::Reward(const AdIntent& intent, std::function<void(bool)> completed)
{
    // With no ad ready the caller gets false at once, and a load is requested for the next try.
    if (!RewardReady()) {
        if (completed)
            completed(false);
        LoadRewarded();
        return;
    }
    // The ad leaves the slot while it shows, so a reload started meanwhile cannot destroy it and
    // swallow the events its caller waits for.
    auto ad = std::move(rewarded);
    rewarded.reset();
    if (showingRewarded)
        showingRewarded->Destroy();
    showingRewarded = ad;
    ad->SetServerSideVerification(intent.userId.value_or(""), intent.id.value_or(""));

    // The finish runs from the ad's own event handlers, which destroying the ad clears: it works
    // only on the shared state it copies first.
    struct Show {
        NativeCommerce* owner { nullptr };
        std::weak_ptr<NativeCommerce*> alive;
        // Weak, because the ad's handlers hold this object; a strong pointer back would keep both
        // alive in a cycle.
        std::weak_ptr<engine::Ad> ad;
        bool earned { false };
        bool done { false };
        std::function<void(bool)> completed;

        static void Finish(std::shared_ptr<Show> show)
        {
            if (show->done)
                return;
            show->done = true;
            if (show->alive.expired())
                return;
            NativeCommerce& self = *show->owner;
            // The slot is emptied only if it still holds this ad; a later Reward may have put
            // another there.
            if (auto shown = show->ad.lock(); shown && shown == self.showingRewarded) {
                self.showingRewarded.reset();
                shown->Destroy();
            }
            if (show->completed)
                show->completed(show->earned);
            self.LoadRewarded();
        }
    };
    auto show = std::make_shared<Show>();
    show->owner = this;
    show->alive = alive;
    show->ad = ad;
    show->completed = std::move(completed);
    // Earning only sets the mark; the caller hears of it when the ad closes, so a video closed
    // before the reward reports false.
    ad->OnEarnedReward = [show] { show->earned = true; };
    ad->OnClosed = [show] { Show::Finish(show); };
    ad->OnFailedToShow = [show](const std::string&) { Show::Finish(show); };
    ad->Show();
}

// completed runs at once if no ad can be shown, otherwise when the ad closes or fails, so a caller
// can continue its flow from there.
void NativeCommerce::Interstitial(std::function<void()> completed)
{
    const double now = Clock();
    auto done = [&completed] {
        if (completed)
            completed();
    };
    if (!platform.Mobile || (Focused && !Focused()) || interstitialShowing || now < nextInterstitial
        || !ForcedAdsAllowed() || !sdk.CanRequestAds()) {
        done();
        return;
    }
    // An ad that has reached InterstitialLifetime since loading is not shown; LoadInterstitial
    // destroys and replaces it.
    if (!interstitial || !interstitial->CanShow() || now - interstitialLoadedAt >= InterstitialLifetime) {
        done();
        LoadInterstitial();
        return;
    }
    auto ad = std::move(interstitial);
    interstitial.reset();
    showingInterstitial = ad;
    interstitialShowing = true;
    struct Show {
        NativeCommerce* owner { nullptr };
        std::weak_ptr<NativeCommerce*> alive;
        bool done { false };
        std::function<void()> completed;

        static void Finish(std::shared_ptr<Show> show)
        {
            if (show->done || show->alive.expired() || !show->owner->interstitialShowing)
                return;
            show->done = true;
            NativeCommerce& self = *show->owner;
            // Cleared before completed and the reload run, and a second closing event ends at the
            // test above.
            self.interstitialShowing = false;
            if (auto shown = std::move(self.showingInterstitial)) {
                self.showingInterstitial.reset();
                shown->Destroy();
            }
            if (show->completed)
                show->completed();
            self.LoadInterstitial();
        }
    };
    auto show = std::make_shared<Show>();
    show->owner = this;
    show->alive = alive;
    show->completed = std::move(completed);
    std::weak_ptr<NativeCommerce*> weak = alive;
    // The spacing counts from the opening, so an ad that fails to show does not use it up.
    ad->OnOpened = [this, weak] {
        if (!weak.expired())
            nextInterstitial = Clock() + InterstitialSpacing;
    };
    ad->OnClosed = [show] { Show::Finish(show); };
    ad->OnFailedToShow = [show](const std::string&) { Show::Finish(show); };
    ad->Show();
}

void NativeCommerce::Privacy()
{
    // Off mobile no form is shown, only a text for the Message handler, if one is set.
    if (platform.Mobile) {
        sdk.ShowPrivacyOptionsForm({});
        return;
    }
    if (Message)
        Message(std::string(PrivacyDesktopText));
}
