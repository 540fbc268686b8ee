// The online client's session against the loopback service: the gate, the restore of a saved
// session, the bootstrap refresh, the automatic sync on the real-time clock, the manual sync,
// the logout and the end of a session by a 401.
#include "PlatformFixture.h"

#include "engine/core/Files.h"

#include <fstream>

using fakeservice::Fault;
using fakeservice::Reply;

TEST_F(PlatformFixture, StartWithoutStoredTokenOpensTheRequiredGateAndSendsNothing)
{
    // Nothing has been written to the store, so there is no token to restore and no reason to ask
    // the service anything.
    Construct().StartAccountGate();
    Frame();
    EXPECT_TRUE(platform->AccountRequired());
    EXPECT_TRUE(screens.required);
    EXPECT_EQ(screens.shown, "gate");
    EXPECT_FALSE(screens.formBusy);
    EXPECT_FALSE(platform->Session().busy);
    EXPECT_TRUE(service.Requests().empty());
    // The gate cannot be closed while an account is required.
    screens.actions.OnPlatformClose();
    EXPECT_EQ(screens.shown, "gate");
}

TEST_F(PlatformFixture, SavedSessionIsRestoredAtStartUp)
{
    std::string token = accounts.SignUp(Email, Password, "Jogadora");
    // The token is stored under the service's origin before the gate starts, as an earlier run
    // would have left it.
    VexoSessionStore::Write(service.Origin(), token);
    Construct().StartAccountGate();
    // The gate shows disabled while the quiet refresh runs.
    EXPECT_TRUE(screens.formBusy);
    EXPECT_EQ(screens.notice, "Conectando à orvik…");
    EXPECT_TRUE(platform->Session().busy);
    ASSERT_TRUE(Settle());
    EXPECT_TRUE(platform->Online());
    EXPECT_FALSE(platform->AccountRequired());
    EXPECT_EQ(screens.shown, "menu");
    EXPECT_FALSE(screens.required);
    EXPECT_FALSE(screens.formBusy);
    EXPECT_TRUE(screens.summaryShown);
    // One restored session gives one campaign retry, one inventory change and one bootstrap
    // request; a second of any would mean the refresh result was applied twice.
    EXPECT_EQ(campaignRetries, 1);
    EXPECT_EQ(inventoryChanged, 1);
    EXPECT_TRUE(platform->Session().openedHome);
    ASSERT_TRUE(platform->Data()->account);
    EXPECT_EQ(platform->Data()->account->email, Email);
    EXPECT_EQ(RequestsTo("/v1/vexo/bootstrap"), 1);
}

TEST_F(PlatformFixture, RevokedSavedTokenIsRemovedAndTheGateStaysOpenAndEnabled)
{
    std::string token = accounts.SignUp(Email, Password, "Jogadora");
    // The store still holds the token after the service has dropped it, so the refresh gets a 401.
    // The client must then forget the token in memory and in the store, and enable the form again.
    accounts.Revoke(token);
    VexoSessionStore::Write(service.Origin(), token);
    Construct().StartAccountGate();
    ASSERT_TRUE(Settle());
    EXPECT_FALSE(platform->Online());
    EXPECT_FALSE(platform->Api().Authenticated());
    EXPECT_TRUE(platform->AccountRequired());
    EXPECT_EQ(screens.shown, "gate");
    EXPECT_FALSE(screens.formBusy);
    EXPECT_EQ(Stored(), "");
    EXPECT_EQ(screens.Count("message:Sessão expirada. Entre novamente."), 0) << "a quiet refresh fails silently";
}

TEST_F(PlatformFixture, BootstrapWithoutIntegrationsOrConfigStillSignsIn)
{
    std::string token = accounts.SignUp(Email, Password, "Jogadora");
    // This route replaces the usual bootstrap but still checks the token. Its reply has just the
    // account and the wallet: integrations and config must stay unset, products must be empty, and
    // the 7 coins must reach the summary.
    service.Route("GET", "/v1/vexo/bootstrap", [this](const fakeservice::Request& request) {
        if (!accounts.Authorize(request))
            return fakeservice::FakeAccounts::Unauthorized();
        return Reply::Json(200,
            { { "account", { { "id", "acc-1" }, { "email", Email }, { "displayName", "Jogadora" } } },
                { "wallet", { { "coins", 7 }, { "diamonds", 1 } } } });
    });
    VexoSessionStore::Write(service.Origin(), token);
    Construct().StartAccountGate();
    ASSERT_TRUE(Settle());
    ASSERT_TRUE(platform->Online());
    EXPECT_FALSE(platform->Data()->integrations);
    EXPECT_FALSE(platform->Data()->config);
    EXPECT_TRUE(platform->Data()->products.empty());
    EXPECT_TRUE(screens.Saw("summary:7"));
    EXPECT_EQ(screens.shown, "menu");
}

TEST_F(PlatformFixture, AutomaticSyncRunsEveryFortyFiveRealSeconds)
{
    Construct().StartAccountGate();
    SignedIn();
    // The sign-in has already raised one campaign retry, which must not count as the automatic
    // sync's.
    campaignRetries = 0;
    // Just short of 45 s after the refresh: nothing yet.
    for (int i = 0; i < 44; ++i)
        Frame(1.0);
    EXPECT_EQ(RequestsTo("/v1/vexo/bootstrap"), 0);
    // This brings the time since the refresh from about 44 s to 45.5 s, past the due time. The
    // sync starts within this frame and its reply is still to come, so it is seen running.
    Frame(1.5);
    EXPECT_TRUE(platform->Session().AutomaticSyncRunning());
    ASSERT_TRUE(RunUntil([&] { return !platform->Session().AutomaticSyncRunning(); }));
    EXPECT_EQ(RequestsTo("/v1/vexo/bootstrap"), 1);
    EXPECT_EQ(campaignRetries, 1);
    // The next one is due 45 s after that one, not sooner.
    double due = platform->Session().NextAutomaticSync();
    // The second of slack covers the short frames that ran while the reply was on its way.
    EXPECT_GE(due, engine::Time::RealtimeSinceStartup() + 44.0);
    // Stops once another whole second would reach the due time. With 90 s due and the clock at
    // 45.6 s it ends at 89.6 s, so the 1.5 s frame after it crosses the mark.
    while (engine::Time::RealtimeSinceStartup() + 1.0 < due)
        Frame(1.0);
    EXPECT_FALSE(platform->Session().AutomaticSyncRunning());
    EXPECT_EQ(RequestsTo("/v1/vexo/bootstrap"), 1);
    Frame(1.5);
    EXPECT_TRUE(platform->Session().AutomaticSyncRunning());
    ASSERT_TRUE(RunUntil([&] { return !platform->Session().AutomaticSyncRunning(); }));
    EXPECT_EQ(RequestsTo("/v1/vexo/bootstrap"), 2);
    EXPECT_EQ(campaignRetries, 2);
}

TEST_F(PlatformFixture, RegainingFocusSyncsAtOnceUnlessBusyOrAlreadySyncing)
{
    Construct().StartAccountGate();
    SignedIn();
    // Held replies wait at the service until released, which keeps the first sync running while
    // the second is asked for.
    service.Inject("GET", "/v1/vexo/bootstrap", Fault::Hold());
    platform->RequestAutomaticSync();
    platform->RequestAutomaticSync(); // one is running: nothing more
    ASSERT_TRUE(RunUntil([&] { return service.HeldCount() == 1; }));
    EXPECT_EQ(RequestsTo("/v1/vexo/bootstrap"), 1);
    // This fault was injected without a count, so it is cleared before the release; otherwise a
    // later bootstrap would be held as well.
    service.ClearFaults();
    service.ReleaseHeld();
    ASSERT_TRUE(RunUntil([&] { return !platform->Session().AutomaticSyncRunning(); }));

    // The flag is set by hand to stand for a running operation. The request count below stays at
    // the 1 from the first sync.
    platform->Session().busy = true; // an account operation runs
    platform->RequestAutomaticSync();
    Frame();
    EXPECT_FALSE(platform->Session().AutomaticSyncRunning());
    EXPECT_EQ(RequestsTo("/v1/vexo/bootstrap"), 1);
}

TEST_F(PlatformFixture, ManualSyncShowsTheRefreshFailure)
{
    Construct().StartAccountGate();
    SignedIn();
    // The last argument limits the fault to one request.
    service.Inject("GET", "/v1/vexo/bootstrap", Fault::WithStatus(503, "Manutenção programada."), 1);
    // With no pending result the reward retry acts as a manual sync. Unlike the quiet refresh at
    // start-up, it shows the service's text when it fails.
    screens.actions.OnRewardRetry();
    ASSERT_TRUE(RunUntil([&] { return screens.Saw("message:Manutenção programada."); }));
    EXPECT_TRUE(platform->Online()) << "a failed refresh keeps the account";
}

TEST_F(PlatformFixture, LogoutClearsTheSessionAndReopensTheGate)
{
    Construct().StartAccountGate();
    SignedIn();
    // Copied now because logging out empties the store at once, and the token is needed to check
    // the request sent afterwards.
    std::string token = Stored();
    ASSERT_FALSE(token.empty());
    inventoryChanged = 0;
    screens.actions.OnPlatformLogout();
    // No frame has run since the action, so the session, store, gate and counters must be reset
    // without waiting for the service.
    EXPECT_FALSE(platform->Online());
    EXPECT_FALSE(platform->Data());
    EXPECT_EQ(Stored(), "");
    EXPECT_TRUE(platform->AccountRequired());
    EXPECT_EQ(screens.shown, "gate");
    EXPECT_TRUE(screens.Saw("summary:none"));
    EXPECT_TRUE(screens.Saw("missions:0"));
    EXPECT_TRUE(screens.Saw("mail:0"));
    EXPECT_EQ(inventoryChanged, 1);
    // The service hears of it with the ended session's token.
    ASSERT_TRUE(RunUntil([&] { return RequestsTo("/v1/auth/logout") == 1 && client.InFlight() == 0; }));
    // The client has already dropped its token by the time this request is seen, so the logout
    // must carry its own copy.
    EXPECT_EQ(service.LastRequest()->BearerToken(), token);
    EXPECT_FALSE(accounts.ByToken(token));
}

TEST_F(PlatformFixture, LogoutFinishesLocallyWhenTheServiceFailsAndLeavesThePendingResult)
{
    auto pendingFile = engine::Files::DataFolder() / "pending-result.json";
    std::ofstream(pendingFile) << R"({"accountId":"acc-1","matchId":"m-1"})";
    Construct().StartAccountGate();
    SignedIn();
    // The first round answers with an error and the second drops the connection. Signing in again
    // at the end of a round gives the next one a session to end.
    for (auto fault : { Fault::WithStatus(500, "Erro interno."), Fault::Dropped() }) {
        service.Inject("POST", "/v1/auth/logout", fault, 1);
        screens.actions.OnPlatformLogout();
        EXPECT_FALSE(platform->Online());
        EXPECT_EQ(Stored(), "");
        ASSERT_TRUE(RunUntil([&] { return client.InFlight() == 0; }));
        EXPECT_EQ(screens.shown, "gate");
        EXPECT_NE(screens.notice, "Erro interno.") << "the logout outcome is not shown";
        PasswordSignIn(Email, Password);
        ASSERT_TRUE(Settle());
        ASSERT_TRUE(platform->Online());
    }
    EXPECT_TRUE(std::filesystem::exists(pendingFile));
}

TEST_F(PlatformFixture, PendingResultIsAdoptedOnlyByItsOwnAccountAndSurvivesLogout)
{
    accounts.SignUp("outra@vexo.test", Password, "Outra");
    Construct().StartAccountGate();
    SignedIn();
    // The account id in the file decides who may adopt the result, so the file is written with the
    // id of the account now signed in.
    std::string accountId = *platform->Data()->account->id;
    auto pendingFile = engine::Files::DataFolder() / "pending-result.json";
    const std::string written = R"({"accountId":")" + accountId
        + R"(","matchId":"m-7","key":"k-7","result":{"playerScore":3,"opponentScore":1}})";
    // The stream is a temporary and closes at the end of this statement, so the whole text is on
    // disk before the sync reads it.
    std::ofstream(pendingFile) << written;
    platform->Sync();
    ASSERT_TRUE(RunUntil([&] { return platform->Settlement().Pending().has_value(); }));
    EXPECT_EQ(platform->Settlement().Pending()->matchId, "m-7");

    screens.actions.OnPlatformLogout();
    // Logging out forgets the result in memory while the file stays, which is what lets the same
    // account find it again later.
    EXPECT_FALSE(platform->Settlement().Pending());
    ASSERT_TRUE(Settle());
    EXPECT_EQ(engine::Files::ReadText(pendingFile), written) << "logout never touches the file";

    // Another account leaves it alone.
    PasswordSignIn("outra@vexo.test", Password);
    ASSERT_TRUE(Settle());
    ASSERT_TRUE(platform->Online());
    // The id in the file is the first account's, so this sign-in neither adopts the result nor
    // rewrites the file.
    EXPECT_FALSE(platform->Settlement().Pending());
    EXPECT_EQ(engine::Files::ReadText(pendingFile), written);
    screens.actions.OnPlatformLogout();
    ASSERT_TRUE(Settle());

    // The same account takes it back.
    PasswordSignIn(Email, Password);
    ASSERT_TRUE(Settle());
    // No manual sync is needed here: signing in reads the file and adopts the result by itself.
    ASSERT_TRUE(platform->Settlement().Pending());
    EXPECT_EQ(platform->Settlement().Pending()->key, "k-7");

    // A file that is not a result is ignored, and kept.
    screens.actions.OnPlatformLogout();
    ASSERT_TRUE(Settle());
    std::ofstream(pendingFile, std::ios::trunc) << "{ not json";
    PasswordSignIn(Email, Password);
    ASSERT_TRUE(Settle());
    ASSERT_TRUE(platform->Online());
    EXPECT_FALSE(platform->Settlement().Pending());
    // Unreadable content must not stop the sign-in, and it is kept character for character.
    EXPECT_EQ(engine::Files::ReadText(pendingFile), "{ not json");
}

TEST_F(PlatformFixture, SyncWithAPendingResultRetriesItsSettlement)
{
    Construct().StartAccountGate();
    SignedIn();
    const std::string accountId = *platform->Data()->account->id;
    std::ofstream(engine::Files::DataFolder() / "pending-result.json") << R"({"accountId":")" + accountId
            + R"(","matchId":"m-9","key":"k-9","result":{"playerScore":7,"opponentScore":2}})";
    // This first sync only takes the result from the file into memory. The requests and the
    // campaign counter are then cleared, so what follows counts the two retries alone.
    platform->Sync();
    ASSERT_TRUE(Settle());
    ASSERT_TRUE(platform->Settlement().Pending());
    service.ClearRequests();
    campaignRetries = 0;

    // The result card's retry and the automatic sync both send the result, not a refresh.
    screens.actions.OnRewardRetry();
    ASSERT_TRUE(Settle());
    platform->RequestAutomaticSync();
    ASSERT_TRUE(Settle());
    int finishes = 0;
    // The match id of the result goes into the path and its key into the header. Both attempts
    // carry the same key, "k-9", so the service can tell a repeat from a new result.
    for (const auto& r : service.Requests())
        if (r.Path == "/v1/vexo/matches/m-9/finish") {
            ++finishes;
            EXPECT_EQ(r.Header("Idempotency-Key"), "k-9");
        }
    // The second attempt depends on the first having failed and left the result pending.
    EXPECT_EQ(finishes, 2);
    EXPECT_EQ(RequestsTo("/v1/vexo/bootstrap"), 0);
    EXPECT_EQ(campaignRetries, 1) << "the automatic one still retries the campaign rewards";
    EXPECT_TRUE(platform->Settlement().Pending()) << "a failed finish keeps the result";
}

TEST_F(PlatformFixture, LogoutIsRefusedWhileBusyOrWithAnOpenMatch)
{
    Construct().StartAccountGate();
    SignedIn();
    platform->Session().busy = true;
    screens.actions.OnPlatformLogout();
    EXPECT_TRUE(platform->Online());
    // Released before the next step, so that the open match alone is the reason for the second
    // refusal.
    platform->Session().busy = false;

    platform->Session().SetOpenMatch("match-7");
    screens.actions.OnPlatformLogout();
    EXPECT_TRUE(platform->Online());
    EXPECT_EQ(screens.notice, "Finalize ou saia da partida antes de trocar de conta.");
    // A frame gives a wrongly started logout the chance to send its request before the count is
    // taken.
    Frame();
    EXPECT_EQ(RequestsTo("/v1/auth/logout"), 0);
}

TEST_F(PlatformFixture, RefreshReplyArrivingAfterLogoutChangesNothing)
{
    Construct().StartAccountGate();
    SignedIn();
    inventoryChanged = 0;
    service.Inject("GET", "/v1/vexo/bootstrap", Fault::Hold(), 1);
    platform->Sync();
    // The logout must come after the refresh has reached the service; raised earlier, it would not
    // test a late reply.
    ASSERT_TRUE(RunUntil([&] { return service.HeldCount() == 1; }));
    screens.actions.OnPlatformLogout();
    // Cleared after the logout has drawn the gate, so a call recorded from here on can only come
    // from the late reply.
    screens.calls.clear();
    int changedAtLogout = inventoryChanged;
    service.ReleaseHeld();
    ASSERT_TRUE(RunUntil([&] { return client.InFlight() == 0; }));
    // One more frame lets a routine woken by the reply run before the checks.
    Frame();
    EXPECT_FALSE(platform->Data());
    EXPECT_TRUE(platform->AccountRequired());
    EXPECT_EQ(inventoryChanged, changedAtLogout);
    // The streamed text is evaluated only when the check fails, so the first element is not read
    // from an empty list.
    EXPECT_TRUE(screens.calls.empty()) << screens.calls.front();
}

TEST_F(PlatformFixture, AnUnauthorizedReplyEndsTheSessionAndTheAccountActionShowsTheGate)
{
    Construct().StartAccountGate();
    SignedIn();
    std::string token = Stored();
    // An open match refuses a logout. Setting one here shows that the end of the session clears
    // it, which the logout at the end of this test relies on.
    platform->Session().SetOpenMatch("match-9");
    accounts.Revoke(token);
    platform->Sync();
    ASSERT_TRUE(RunUntil([&] { return !platform->Api().Authenticated() && client.InFlight() == 0; }));
    EXPECT_FALSE(platform->Online());
    EXPECT_TRUE(platform->Data()) << "the snapshot stays, but is not online";
    EXPECT_EQ(Stored(), "");
    EXPECT_EQ(screens.notice, "Sessão expirada. Entre novamente.");
    EXPECT_EQ(platform->Session().OpenMatchId(), "") << "the ended session's match cannot refuse the next logout";
    // The old snapshot is still there, so the choice between hub and gate must rest on being
    // online and not on having data.
    screens.actions.OnAccount();
    EXPECT_EQ(screens.shown, "gate");

    // Signing in again and out again works.
    PasswordSignIn(Email, Password);
    ASSERT_TRUE(Settle());
    ASSERT_TRUE(platform->Online());
    screens.actions.OnPlatformLogout();
    EXPECT_FALSE(platform->Online());
    EXPECT_TRUE(platform->AccountRequired());
}

TEST_F(PlatformFixture, AccountActionShowsTheHubWhenOnline)
{
    Construct().StartAccountGate();
    SignedIn();
    screens.actions.OnAccount();
    EXPECT_EQ(screens.shown, "hub");
    EXPECT_TRUE(screens.Saw(std::string("hub:") + Email));
    // No account is required once signed in, so closing works here, unlike at the required gate.
    screens.actions.OnPlatformClose();
    EXPECT_EQ(screens.shown, "closed");
}
