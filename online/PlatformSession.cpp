#include "online/PlatformSession.h"

#include "engine/core/Component.h"
#include "engine/core/Files.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "match/CampaignGear.h"
#include "protocol/RecordJson.h"
#include "protocol/VexoSessionStore.h"

#include <exception>

namespace {

// Where the client's words go once the real screens are gone (shutdown).
class NoScreens final : public AccountScreens {
public:
    void Connect(AccountActions) override { }
    void ShowAccountScreen(const PlatformBootstrap*) override { }
    void ClosePlatformScreen() override { }
    void PlatformMessage(const std::optional<std::string>&) override { }
    void RequireAccount(bool) override { }
    void SetPasswordFormBusy(bool) override { }
    void SetPlatformSummary(const PlatformBootstrap*) override { }
    void ShowMenu() override { }
    void RefreshGearAttributes() override { }
    void SetMissionNotification(int) override { }
    void SetMailNotification(int) override { }
};

NoScreens noScreens;

double Now() { return engine::Time::RealtimeSinceStartup(); }

void Raise(const std::function<void()>& action)
{
    if (action)
        action();
}

} // namespace

PlatformSession::PlatformSession(engine::Component& owner, VexoApi& api, AccountScreens& screens)
    : owner(owner)
    , api(api)
    , screens(&screens)
{
    expirySubscription = api.SessionExpired.Subscribe([this] { OnSessionExpired(); });
}

PlatformSession::~PlatformSession() { api.SessionExpired.Unsubscribe(expirySubscription); }

PlatformSession::BusyRelease::~BusyRelease()
{
    if (session.loginGeneration != generation)
        return;
    session.busy = false;
    if (also)
        also();
}

void PlatformSession::Detach() { screens = &noScreens; }

int PlatformSession::AdvanceGeneration()
{
    browserLoginPending = false;
    return ++loginGeneration;
}

void PlatformSession::OnSessionExpired()
{
    // The token is gone from the request helper already; forget it between runs too. A match
    // that was open belongs to the ended session: it can no longer be finished from here, and
    // must not keep refusing the next logout.
    VexoSessionStore::Write(api.Origin(), std::nullopt);
    matchId.clear();
}

void PlatformSession::RequireAccount()
{
    accountRequired = true;
    screens->RequireAccount(true);
    screens->ShowAccountScreen(nullptr);
}

void PlatformSession::StartAccountGate()
{
    RequireAccount();
    auto stored = VexoSessionStore::Read(api.Origin());
    if (stored && !stored->empty())
        api.Session(*stored);
    if (api.Authenticated())
        owner.StartRoutine(Restore());
}

engine::Routine PlatformSession::Restore()
{
    int generation = loginGeneration;
    busy = true;
    screens->SetPasswordFormBusy(true);
    BusyRelease release(*this, generation, [this] { screens->SetPasswordFormBusy(false); });
    bool adopted = false;
    engine::Routine refresh = Refresh(true, &adopted);
    co_await std::move(refresh);
    // A saved token whose snapshot did not come is not used in memory; it stays stored unless
    // the service refused it (a 401 removed it), so the next start-up tries it again.
    if (generation == loginGeneration && !adopted)
        api.Session(std::nullopt);
}

engine::Routine PlatformSession::Refresh(bool quiet, bool* adopted)
{
    if (adopted)
        *adopted = false;
    int generation = loginGeneration;
    std::optional<PlatformBootstrap> reply;
    std::string failure;
    // Made into a named routine before it is awaited: GCC 12 destroys a braced temporary of a
    // co_await expression twice.
    NoBody none;
    engine::Routine request = api.Send<PlatformBootstrap>(
        "GET", "/v1/vexo/bootstrap", none, [&](PlatformBootstrap value) { reply = std::move(value); },
        [&](std::string text) { failure = std::move(text); });
    co_await std::move(request);
    if (generation != loginGeneration)
        co_return;
    if (!reply) {
        if (!quiet)
            screens->PlatformMessage(failure);
        co_return;
    }
    if (adopted)
        *adopted = true;
    Adopt(std::move(*reply));
}

void PlatformSession::Adopt(PlatformBootstrap reply)
{
    nextAutomaticSync = Now() + AutomaticSyncInterval;
    CampaignGear::Configure(&reply.gear);
    screens->RefreshGearAttributes();
    data = std::move(reply);
    screens->SetPlatformSummary(&*data);
    Raise(InventoryChanged);
    if (accountRequired) {
        accountRequired = false;
        openedHome = true;
        screens->RequireAccount(false);
        screens->ClosePlatformScreen();
        screens->ShowMenu();
        Raise(RetryCampaignSync);
    }
}

void PlatformSession::Step()
{
    if (Online() && Now() >= nextAutomaticSync)
        RequestAutomaticSync();
}

void PlatformSession::RequestAutomaticSync()
{
    if (!Online() || busy || automaticSync)
        return;
    owner.StartRoutine(AutomaticSync());
}

engine::Routine PlatformSession::AutomaticSync()
{
    automaticSync = true;
    nextAutomaticSync = Now() + AutomaticSyncInterval;
    struct End {
        bool& running;
        ~End() { running = false; }
    } end { automaticSync };
    // No interstitial can follow an automatic retry.
    engine::Routine work = PendingResult() ? RetrySettlement(0.0) : Refresh(true);
    co_await std::move(work);
    if (Online())
        Raise(RetryCampaignSync);
}

void PlatformSession::Sync()
{
    if (PendingResult())
        owner.StartRoutine(RetrySettlement(0.0));
    else
        owner.StartRoutine(Refresh(false));
}

void PlatformSession::Logout()
{
    if (busy)
        return;
    if (!matchId.empty()) {
        screens->PlatformMessage(std::string(OpenMatchText));
        return;
    }
    // The request goes out now with the token it revokes; its answer is not waited for, so
    // nothing the service does (or fails to do) can hold the local logout back.
    if (api.Authenticated()) {
        PlatformOk body;
        owner.StartRoutine(api.Send<PlatformOk>("POST", "/v1/auth/logout", body, {}, {}));
    }
    ClearAccount();
}

void PlatformSession::ClearAccount()
{
    screens->SetMissionNotification(0);
    api.Session(std::nullopt);
    VexoSessionStore::Write(api.Origin(), std::nullopt);
    data.reset();
    CampaignGear::Configure(nullptr);
    screens->RefreshGearAttributes();
    screens->SetMailNotification(0);
    AdvanceGeneration();
    screens->SetPlatformSummary(nullptr);
    Raise(LoggedOut);
    Raise(InventoryChanged);
    RequireAccount();
}

void PlatformSession::OpenAccount() { screens->ShowAccountScreen(Online() ? &*data : nullptr); }

void PlatformSession::ClosePlatformScreen()
{
    if (accountRequired)
        return;
    if (!Online()) {
        // Abandons a sign-in in progress: its late replies are dropped, and a token it was
        // handed before its refresh ended is let go by the sign-in itself.
        busy = false;
        AdvanceGeneration();
        screens->SetPasswordFormBusy(false);
    }
    screens->ClosePlatformScreen();
}
