#pragma once
// The online client: one object added at start-up that lives as long as the game. It owns the
// request helper and the account session, connects the account screens' actions, and runs the
// per-frame step (the automatic sync). Its concerns are members of their own: the session and
// its shared flags (PlatformSession), the sign-in flows (SignInFlows), the context every other
// member is handed (PlatformLink), the ads component (NativeCommerce) and the unconfirmed
// online-match results on disk (PendingResultStore).
//
//     auto& platform = object.AddComponent<VexoPlatform>();
//     auto choice = PlatformArguments::Origin(engine::Args::All());
//     platform.Construct(screens, choice.Origin);
//     platform.StartAccountGate();
#include "engine/core/Component.h"
#include "online/AccountScreens.h"
#include "online/EconomyScreens.h"
#include "online/MatchSettlement.h"
#include "online/NativeCommerce.h"
#include "online/PendingResultStore.h"
#include "online/PlatformEconomy.h"
#include "online/PlatformLink.h"
#include "online/PlatformProgression.h"
#include "online/PlatformSession.h"
#include "online/PlatformSocial.h"
#include "online/SignInFlows.h"
#include "protocol/VexoApi.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace engine {
class HttpClient;
}

class VexoPlatform : public engine::Component {
public:
    VexoPlatform();
    ~VexoPlatform() override;

    // Creates the request helper for the origin (std::invalid_argument "Origem de API inválida"
    // for a malformed one, before anything else changes), connects the screens' actions and
    // hides the wallet pills. `client` defaults to the process-wide HTTP client.
    void Construct(AccountScreens& screens, std::string_view origin, engine::HttpClient* client = nullptr);
    bool Constructed() const { return session != nullptr; }

    bool Online() const { return session && session->Online(); }
    VexoApi& Api() const { return *api; }
    const std::optional<PlatformBootstrap>& Data() const { return session->Data(); }
    bool AccountRequired() const { return session && session->AccountRequired(); }
    PlatformSession& Session() const { return *session; }
    SignInFlows& SignIn() const { return *signIn; }
    // What the economy, progression, social and campaign members share with the session.
    PlatformLink& Link() const { return *link; }
    NativeCommerce& Commerce() const { return *commerce; }
    PendingResultStore& PendingResults() const { return *pendingResults; }
    // The chats and the friends list, once ConnectSocial has composed them on their screens.
    PlatformSocial& Social() const { return *social; }
    bool SocialConnected() const { return social != nullptr; }
    // Composes the social member on its screens; kept across a second construction. The screens
    // must outlive this object.
    void ConnectSocial(SocialScreens& screens);
    // The wallet, ownership, shop and boosts; the online match against the machine and the
    // settlement of its result (the one owner of the pending result).
    PlatformEconomy& Economy() const { return *economy; }
    MatchSettlement& Settlement() const { return *settlement; }

    // Before Construct: the screens the economy and the match settlement speak to (without
    // them they speak to none), and the ads SDK with the platform it runs on (by default the
    // process-wide SDK, as a desktop).
    void UseEconomyScreens(EconomyScreens& screens);
    // The economy screens are going away: nothing is told to them any more.
    void DetachEconomyScreens();
    void UseAds(engine::AdsSdk& sdk, NativeCommerce::Platform where);
    // The account's progression (missions, mail, titles, pass, rankings, nickname); made by
    // ConnectProgression, and made again by a later Construct.
    PlatformProgression& Progression() const { return *progression; }
    bool HasProgression() const { return progression != nullptr; }
    // Binds the progression screens to a progression member on this client's session (before
    // Construct: at Construct); `screens` must outlive this object.
    void ConnectProgression(ProgressionScreens& screens);

    void RequireAccount() { session->RequireAccount(); }
    void StartAccountGate() { session->StartAccountGate(); }
    engine::Routine Refresh(bool quiet) { return session->Refresh(quiet); }
    void RequestAutomaticSync() { session->RequestAutomaticSync(); }
    void Sync() { session->Sync(); }

    // Set by the composition root: reload progress and cosmetics; retry unsettled campaign
    // rewards.
    std::function<void()> InventoryChanged;
    std::function<void()> RetryCampaignSync;
    // Whether the player is free for a duel, told to the social clock every frame (unset: free);
    // the clock is off while SocialClock is false (the smoke self-test).
    std::function<bool()> AvailableForDuel;
    bool SocialClock { true };

protected:
    void Update() override;
    void OnDestroy() override;

private:
    std::unique_ptr<VexoApi> api;
    std::unique_ptr<PlatformSession> session;
    std::unique_ptr<SignInFlows> signIn;
    std::unique_ptr<PlatformLink> link;
    std::unique_ptr<NativeCommerce> commerce;
    std::unique_ptr<PendingResultStore> pendingResults;
    // The view counter the social screens share: opening one drops replies for the one left.
    int progressionView { 0 };
    SocialScreens* socialScreens { nullptr };
    std::unique_ptr<PlatformSocial> social;
    class ScreensRelay;
    std::unique_ptr<ScreensRelay> economyScreens;
    std::unique_ptr<PlatformEconomy> economy;
    std::unique_ptr<MatchSettlement> settlement;
    std::unique_ptr<PlatformProgression> progression;
    ProgressionScreens* progressionScreens { nullptr };
};
