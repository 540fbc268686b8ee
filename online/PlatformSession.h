#pragma once
// The account side of the online client: the account gate, the restore of a saved session at
// start-up, the bootstrap refresh, the automatic sync every 45 s of real time, the manual sync,
// the logout, and the flags every member of the client shares to keep its operations apart.
//
// One account or economy operation runs at a time (`busy`). Waiting work remembers
// `loginGeneration` and drops whatever arrives after it moved (a logout, a newer sign-in, a
// closed gate); only the routine of the current generation releases `busy`, and it does so
// however it ends, a stopped routine included. Times are real seconds since start-up.
#include "engine/core/Routine.h"
#include "online/AccountScreens.h"
#include "protocol/BootstrapRecords.h"
#include "protocol/MatchRecords.h"
#include "protocol/VexoApi.h"

#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace engine {
class Component;
}

class PlatformSession {
public:
    static constexpr double AutomaticSyncInterval = 45.0; // real seconds
    static constexpr std::string_view OpenMatchText = "Finalize ou saia da partida antes de trocar de conta.";

    // `owner` runs the routines; `api` and `screens` must outlive this object (or Detach first).
    PlatformSession(engine::Component& owner, VexoApi& api, AccountScreens& screens);
    ~PlatformSession();
    PlatformSession(const PlatformSession&) = delete;
    PlatformSession& operator=(const PlatformSession&) = delete;

    // Signed in (the request helper holds a token) with an account snapshot. A snapshot kept
    // after the session expired is not online.
    bool Online() const { return api.Authenticated() && data.has_value(); }
    VexoApi& Api() const { return api; }
    const std::optional<PlatformBootstrap>& Data() const { return data; }
    // The held snapshot for the members that update it in place (wallet, stock); null when none.
    PlatformBootstrap* MutableData() { return data ? &*data : nullptr; }
    bool AccountRequired() const { return accountRequired; }
    bool AutomaticSyncRunning() const { return automaticSync; }
    double NextAutomaticSync() const { return nextAutomaticSync; }

    // The open online match; while set, logout is refused. Cleared when the session ends.
    const std::string& OpenMatchId() const { return matchId; }
    void SetOpenMatch(std::string id) { matchId = std::move(id); }

    // Raised after each successful refresh and after logout (reload progress and cosmetics).
    std::function<void()> InventoryChanged;
    // Raised when the gate is passed and after each automatic sync while online.
    std::function<void()> RetryCampaignSync;
    // Raised by the logout once the account is cleared.
    std::function<void()> LoggedOut;
    // Set by the match settlement, the one owner of the unconfirmed online-match result:
    // whether it holds one for the signed-in account, and the routine that retries confirming
    // it (an interstitial may follow until adDeadline, 0: none). While unset, a sync refreshes.
    std::function<bool()> HasPendingResult;
    std::function<engine::Routine(double adDeadline)> RetrySettlement;

    // Opens the account gate: required, no way back, in sign-in mode.
    void RequireAccount();
    // At start-up: opens the gate and, with a stored token, restores that session.
    void StartAccountGate();
    // Fetches the account snapshot; a quiet refresh fails without a message. `adopted`, when
    // given, tells whether this refresh's snapshot was taken (a stale snapshot kept from an
    // expired session makes `Online` no proof of that).
    engine::Routine Refresh(bool quiet, bool* adopted = nullptr);
    // Starts an automatic sync unless offline, busy or one is running.
    void RequestAutomaticSync();
    // The result card's retry: the pending result's settlement when one is held, else a loud
    // refresh.
    void Sync();
    // Signs out: refused while busy or with an open match; otherwise the local state is cleared
    // at once, whatever the service answers to the logout request.
    void Logout();
    // The account action: the hub when online, the gate otherwise.
    void OpenAccount();
    // Closing an online screen: refused while the gate is required; while signed out it also
    // abandons a sign-in in progress.
    void ClosePlatformScreen();
    // Once per frame: schedules the automatic sync.
    void Step();

    // The screens are going away: nothing is told to them any more.
    void Detach();
    AccountScreens& Screens() const { return *screens; }
    engine::Component& Owner() const { return owner; }

    // Moves to a new sign-in generation, dropping every reply still awaited by older ones.
    int AdvanceGeneration();

    // Shared by the members of the online client.
    bool busy { false }; // an account or economy operation runs
    int loginGeneration { 0 };
    bool browserLoginPending { false }; // a browser sign-in waits for its ticket
    bool openedHome { false }; // the last refresh left the gate for the home screen

    // Releases `busy` (and runs `also`) when it goes out of scope, if the generation it was made
    // for is still current. Put it in a routine's frame: it runs however the routine ends.
    class BusyRelease {
    public:
        BusyRelease(PlatformSession& session, int generation, std::function<void()> also = {})
            : session(session)
            , generation(generation)
            , also(std::move(also))
        {
        }
        ~BusyRelease();
        BusyRelease(const BusyRelease&) = delete;
        BusyRelease& operator=(const BusyRelease&) = delete;

    private:
        PlatformSession& session;
        int generation;
        std::function<void()> also;
    };

private:
    engine::Routine Restore();
    engine::Routine AutomaticSync();
    void Adopt(PlatformBootstrap reply);
    bool PendingResult() const { return HasPendingResult && HasPendingResult() && RetrySettlement; }
    void ClearAccount();
    void OnSessionExpired();

    engine::Component& owner;
    VexoApi& api;
    AccountScreens* screens;
    std::optional<PlatformBootstrap> data;
    bool accountRequired { false };
    bool automaticSync { false };
    double nextAutomaticSync { 0.0 };
    std::string matchId;
    int expirySubscription { 0 };
};
