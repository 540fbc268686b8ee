#pragma once
// The ads component of the online client: the user's consent, the ads SDK's start-up, one
// interstitial and one rewarded video kept loaded, rewarded videos for the service's reward
// intents (the intent's ids go with the ad as server-side verification data, so the service pays
// when the ad network confirms the view), interstitial pacing, and the privacy-options form.
// Unit ids and the interstitial switches come from the account snapshot of the last Configure.
//
// Ads run only where the platform shows them (`Mobile`); elsewhere no video is ever ready and
// interstitials end at once. Nothing asks the SDK for an ad before consent allows it, and every
// completion handed in is called exactly once, whatever events the SDK sends or fails to send.
//
//     NativeCommerce commerce(engine::AdsSdk::Default(), { .Mobile = onPhone, .Android = onAndroid });
//     commerce.Configure(&data);
//     commerce.Reward(intent, [](bool earned) { ... });
#include "engine/platform/AdsSdk.h"
#include "protocol/BootstrapRecords.h"
#include "protocol/MatchRecords.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

class NativeCommerce {
public:
    static constexpr double InterstitialSpacing = 30.0; // real seconds, from one opening to the next
    static constexpr double InterstitialLifetime = 3600.0; // a loaded one older than this is replaced
    static constexpr std::string_view PrivacyDesktopText
        = "Opções de privacidade de anúncios disponíveis no aplicativo móvel.";

    struct Platform {
        bool Mobile { false }; // ads are shown here
        bool Android { false }; // picks the Android unit ids, else the iOS ones
    };

    // `sdk` must outlive this object.
    NativeCommerce(engine::AdsSdk& sdk, Platform platform);
    ~NativeCommerce(); // destroys the held ads; late SDK callbacks find nothing to do
    NativeCommerce(const NativeCommerce&) = delete;
    NativeCommerce& operator=(const NativeCommerce&) = delete;

    // Real seconds since start-up; the engine's real clock by default.
    std::function<double()> Now;
    // Whether the application has focus (interstitials only then); true by default.
    std::function<bool()> Focused;
    // A notice for the player (the privacy text on platforms without ads).
    std::function<void(const std::string&)> Message;

    // A new account snapshot (every successful refresh; null at logout): asks for consent and
    // starts the SDK once, then keeps the ads loaded.
    void Configure(const PlatformBootstrap* value);
    bool RewardReady() const;
    // Shows a rewarded video for the intent; completed(earned) exactly once.
    void Reward(const AdIntent& intent, std::function<void(bool)> completed);
    // Shows an interstitial when allowed; completed() exactly once, at once when none is shown.
    void Interstitial(std::function<void()> completed);
    // The privacy-options form, or the mobile-only notice.
    void Privacy();

    bool Initializing() const { return adsInitializing; }
    bool Initialized() const { return adsInitialized; }
    bool InterstitialHeld() const { return interstitial != nullptr; }
    bool InterstitialShowing() const { return interstitialShowing; }
    double NextInterstitial() const { return nextInterstitial; }

private:
    void LoadInterstitial();
    void LoadRewarded();
    bool ForcedAdsAllowed() const;
    std::string RewardUnit() const;
    std::string InterstitialUnit() const;
    double Clock() const;

    engine::AdsSdk& sdk;
    Platform platform;
    std::optional<PlatformBootstrap> data;
    bool adsInitializing { false };
    bool adsInitialized { false };
    std::shared_ptr<engine::Ad> interstitial;
    std::shared_ptr<engine::Ad> rewarded;
    std::shared_ptr<engine::Ad> showingInterstitial;
    std::shared_ptr<engine::Ad> showingRewarded;
    bool interstitialLoading { false };
    bool interstitialShowing { false };
    double interstitialLoadedAt { 0.0 };
    double nextInterstitial { 0.0 };
    int rewardedLoad { 0 }; // number of the latest rewarded load; older callbacks are dropped
    // SDK callbacks hold this weakly: after destruction they do nothing.
    std::shared_ptr<NativeCommerce*> alive;
};
