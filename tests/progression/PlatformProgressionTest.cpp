// The progression member of the online client, composed on the real session against the
// loopback service through the real request helper and HTTP client on a headless frame loop:
// tabs and their loads, claims with their refresh and reload, busy exclusion, stale and
// other-account replies, and the nickname change with its kept key.
#include "online/PlatformProgression.h"
#include "FakeProgression.h"
#include "tests/support/PlatformClientFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <regex>
#include <string>
#include <vector>

namespace {

// Accepts only the lower-case 8-4-4-4-12 form with nothing around it. An empty string fails the
// match, so callers pass value_or("") and a missing key header shows up as a failed check instead
// of an exception.
bool IsGuid(const std::string& text)
{
    // Static, so the pattern is compiled once and shared by all calls.
    static const std::regex guid("^[0-9a-f]{8}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{12}$");
    return std::regex_match(text, guid);
}

ProgressReward Coins(int quantity) { return ProgressReward { "coins", "coins", quantity }; }

// Shared setup for the progression tests. It ends with the client started but nobody signed in, so
// a test can first seed missions, progress or coins for accountId and then call SignIn(token),
// whose loads pick up the seeded state.
class PlatformProgressionTest : public PlatformClientFixture {
protected:
    PlatformProgressionTest()
    {
        // The constructor body runs after the members declared below are initialised, so the fake
        // progression service and the recording views already exist when the client starts and is
        // connected to them.
        token = NewAccount("ana@vexo.test", "Ana");
        accountId = AccountId(token);
        Start();
        platform->ConnectProgression(views);
        progression = &platform->Progression();
        // Keeps the confirmed stages in order. Signing in can add entries of its own, so tests
        // that look for a later confirmation, or for none, clear the list first.
        progression->CampaignProgressConfirmed = [this](int stage) { confirmed.push_back(stage); };
    }

    // The session's one busy flag, set by a test as another operation would.
    bool& SharedBusy() const { return platform->Session().busy; }

    // Frames until no routine runs and no request is out; unlike Settle, a busy flag a test set
    // itself does not count.
    void Pump()
    {
        // Both conditions matter: a routine may be waiting on a request, and a finished request
        // may still have a routine to resume. A request held at the service stays in flight, so
        // Pump cannot settle until ReleaseHeld is called.
        EXPECT_TRUE(Until([this] { return app.Scene().Routines().Count() == 0 && http.InFlight() == 0; }))
            << "routines did not settle";
    }
    void Frames(int count)
    {
        // Runs exactly this many frames whether or not work is left, unlike Pump.
        for (int i = 0; i < count; ++i)
            Frame();
    }

    // Position of the first request to (method, path) at or after `from`; -1 when none.
    int IndexOf(const std::string& method, const std::string& path, int from = 0) const
    {
        // Works on a local copy of the log. Indexes count from the first request of the test, so a
        // log size noted earlier can be passed as `from` to skip everything sent before it.
        auto all = service.Requests();
        for (int i = from; i < static_cast<int>(all.size()); ++i)
            if (all[i].Method == method && all[i].Path == path)
                return i;
        // With a claim index of 0 or more, -1 also fails a "comes after" comparison, so a request
        // that was never sent cannot pass as one sent in the right order.
        return -1;
    }

    // Seeds a board with one completed daily mission, 5 of 5, under the fixed id "m1" that the
    // claim tests use. `pending` is the number the mission badge shows after sign-in: 2 gives a
    // badge of 2, and 0 leaves nothing to collect.
    void GiveMissions(const std::string& id, int pending)
    {
        VexoMission mission;
        mission.id = "m1";
        mission.period = "daily";
        mission.target = 5;
        mission.progress = 5;
        mission.pending = pending;
        mission.rewards = { Coins(30) };
        progress.SetMissions(id, MissionBoard { { mission } });
    }
    // A baseline the tests adjust before seeding it. The nickname price of 100 and the season "s1"
    // reappear in the request bodies the tests compare, so changing them here changes those
    // expectations too.
    PlayerProgress SampleProgress(int stage, int unclaimedMail)
    {
        PlayerProgress p;
        p.level = 4;
        p.stage = stage;
        p.layoutVersion = 3;
        p.nickname = "Ana";
        p.nicknamePrice = 100;
        p.season = "s1";
        p.passXp = 500;
        p.tiers = { PassTier { 100, 0, { Coins(25) }, {}, false, false } };
        // Ids are numbered from zero, so two mails are "mail-0" and "mail-1". Tests claim a mail
        // by that id and expect the mail badge to equal this count.
        for (int i = 0; i < unclaimedMail; ++i)
            p.mail.push_back(ProgressMail { "mail-" + std::to_string(i), "Oi", "Presente", { Coins(10) }, false });
        return p;
    }

    // Built from the base fixture's service and accounts, so claims and nickname changes made here
    // can be compared with the wallets the tests read through `accounts`.
    fakeservice::FakeProgression progress { service, accounts };
    RecordingProgressionScreens views; // the progression's screens; `screens` are the account ones
    std::vector<int> confirmed;
    std::string token;
    std::string accountId;
    // Not owned: it points at the progression member inside `platform` and is set in the
    // constructor, after the client starts.
    PlatformProgression* progression { nullptr };
};

} // namespace

TEST_F(PlatformProgressionTest, ClaimIsSentThenRefreshedThenReloaded)
{
    // Seeded before sign-in, because the badge of 2 checked next comes from the sign-in's own
    // load, before any tab is opened.
    GiveMissions(accountId, 2);
    SignIn(token);
    EXPECT_EQ(views.missionBadge, 2);
    views.actions.OnProgression("missions");
    EXPECT_TRUE(views.Saw("missions:loading:reset"));
    Pump();
    EXPECT_EQ(views.calls.back(), "missions:board");
    // Marks the end of the log, so requests made by the sign-in and by opening the tab are not
    // mistaken for those the claim causes.
    const int start = static_cast<int>(service.Requests().size());

    views.actions.OnMissionClaim("m1");
    Pump();
    const int claim = IndexOf("POST", "/v1/vexo/missions/m1/claim", start);
    const int bootstrap = IndexOf("GET", "/v1/vexo/bootstrap", start);
    ASSERT_GE(claim, 0);
    EXPECT_GT(bootstrap, claim);
    // The refresh reloads badge and progress; then the view's own reload of the board comes last.
    EXPECT_GT(IndexOf("GET", "/v1/vexo/progress", bootstrap), bootstrap);
    // From the bootstrap on, the log must be bootstrap, progress, missions for the badge and
    // missions for the view. With the bootstrap at index b that makes a total size of b + 4, so
    // one extra or repeated request fails the size check.
    auto all = service.Requests();
    const auto boards = std::count_if(all.begin() + bootstrap, all.end(),
        [](const fakeservice::Request& r) { return r.Method == "GET" && r.Path == "/v1/vexo/missions"; });
    EXPECT_EQ(boards, 2); // the badge's and the view's
    EXPECT_EQ(all.size(), static_cast<std::size_t>(bootstrap + 4));
    EXPECT_TRUE(IsGuid(all[claim].Header("Idempotency-Key").value_or("")));

    EXPECT_EQ(views.messages, std::vector<std::string> { std::string(PlatformProgression::DeliveredText) });
    EXPECT_EQ(views.missionBadge, 0);
    ASSERT_TRUE(views.shownBoard);
    EXPECT_EQ(views.shownBoard->PendingRewards(), 0);
    // Compares the service's wallet with the client's copy instead of a fixed amount. They agree
    // only if the refresh after the claim brought the new balance back.
    EXPECT_EQ(accounts.ByToken(token)->Wallet.coins, Data()->wallet->coins);
    EXPECT_EQ(progress.Applied("missions/claim"), 1);
    EXPECT_FALSE(Busy());

    // Another claim is a request of its own with a key of its own.
    GiveMissions(accountId, 1);
    views.actions.OnMissionClaimAll();
    Pump();
    auto claims = RequestsTo("POST", "/v1/vexo/missions/claim-all");
    ASSERT_EQ(claims.size(), 1u);
    EXPECT_TRUE(IsGuid(claims[0].Header("Idempotency-Key").value_or("")));
    EXPECT_NE(claims[0].Header("Idempotency-Key"), all[claim].Header("Idempotency-Key"));
}

// Ids are percent-escaped so that slashes, question marks, spaces and hashes stay inside one
// segment: "m 1#x" becomes "m%201%23x". Six ids go through two kinds of claim, but "..", "." and
// the empty id are dropped, which leaves six POSTs.
TEST_F(PlatformProgressionTest, ClaimIdsNameOnePathSegment)
{
    SignIn(token);
    views.actions.OnProgression("missions");
    Pump();
    const int start = static_cast<int>(service.Requests().size());
    // Dots are not changed by ordinary percent-escaping, and URL handling may resolve "." and ".."
    // as path steps, so those two cannot be made harmless by escaping and must not be sent.
    for (const char* id : { "../../auth/logout", "m1?all=1", "m 1#x", "..", ".", "" }) {
        views.actions.OnMissionClaim(id);
        Pump();
        views.actions.OnMailClaim(id);
        Pump();
    }
    auto all = service.Requests();
    std::vector<std::string> claimed;
    // Looks at POSTs only, so reloads that follow a claim do not disturb the list. Target is
    // compared because the escaped spelling is what matters here.
    for (auto r = all.begin() + start; r != all.end(); ++r)
        if (r->Method == "POST")
            claimed.push_back(r->Target);
    EXPECT_EQ(claimed,
        (std::vector<std::string> { "/v1/vexo/missions/..%2F..%2Fauth%2Flogout/claim",
            "/v1/vexo/mail/..%2F..%2Fauth%2Flogout/claim", "/v1/vexo/missions/m1%3Fall%3D1/claim",
            "/v1/vexo/mail/m1%3Fall%3D1/claim", "/v1/vexo/missions/m%201%23x/claim", "/v1/vexo/mail/m%201%23x/claim" }))
        << "a dot segment or an empty id is not sent";
}

// Owning a title gives no bonus by itself: the paddle percent stays 0 until the title is equipped,
// then becomes the title's 10. The message is also different from the one used for delivered
// rewards.
TEST_F(PlatformProgressionTest, TitleClaimSaysTheTitleWasUpdated)
{
    PlayerProgress p = SampleProgress(0, 0);
    ProgressTitle title;
    title.id = "lenda";
    title.owned = true;
    title.activePaddle = 10;
    p.titles = { title };
    progress.SetProgress(accountId, p);
    SignIn(token);
    EXPECT_EQ(progression->EquippedPaddlePercent(), 0);
    views.actions.OnProgression("titles");
    Pump();
    views.actions.OnTitleEquip(std::string("lenda"));
    Pump();
    EXPECT_EQ(
        RequestsTo("PUT", "/v1/vexo/titles/equipped").at(0).BodyJson(), nlohmann::json::parse(R"({"id":"lenda"})"));
    EXPECT_EQ(views.messages.back(), PlatformProgression::TitleUpdatedText);
    EXPECT_EQ(progression->EquippedPaddlePercent(), 10);
    EXPECT_EQ(views.Count("progression:titles:player:stage"), 2); // the first load and the reload
}

TEST_F(PlatformProgressionTest, ClaimWhileBusySendsNothing)
{
    GiveMissions(accountId, 3);
    SignIn(token);
    views.actions.OnProgression("missions");
    Pump();
    // Claims made while the flag is up are dropped, not queued. That is why the later count for m1
    // is exactly one, although the button is pressed three times over the whole test.
    SharedBusy() = true; // another account or economy operation
    views.actions.OnMissionClaim("m1");
    views.actions.OnPassClaim(PassClaimBody { "s1", "free", 0 });
    Pump();
    EXPECT_TRUE(RequestsTo("POST", "/v1/vexo/missions/m1/claim").empty());
    EXPECT_TRUE(RequestsTo("POST", "/v1/vexo/pass/claim").empty());
    EXPECT_TRUE(views.messages.empty());

    // Two presses in one frame: the second finds the first holding busy.
    SharedBusy() = false;
    views.actions.OnMissionClaim("m1");
    views.actions.OnMissionClaim("m1");
    // A different kind of claim is refused as well, since all of them share the session's one busy
    // flag. The mission claim pressed first still holds it in this frame.
    views.actions.OnMailClaimAll();
    Pump();
    EXPECT_EQ(RequestsTo("POST", "/v1/vexo/missions/m1/claim").size(), 1u);
    EXPECT_TRUE(RequestsTo("POST", "/v1/vexo/mail/claim-all").empty());
    EXPECT_FALSE(Busy());
}

// One way for a claim to fail, with the exact messages the player should see. A case sets either
// `fault`, a failure injected at the service, or `okFalse`, a normal 200 reply whose body says the
// claim did not succeed.
struct FailedClaimCase {
    const char* name;
    std::optional<fakeservice::Fault> fault;
    bool okFalse;
    std::vector<std::string> messages;
};
// GoogleTest finds this by argument-dependent lookup and prints the case name when a test fails.
// It must stay in the same namespace as FailedClaimCase, or the lookup will miss it.
void PrintTo(const FailedClaimCase& c, std::ostream* os) { *os << c.name; }

class FailedClaim : public PlatformProgressionTest, public testing::WithParamInterface<FailedClaimCase> { };

TEST_P(FailedClaim, NeverSaysDelivered)
{
    const FailedClaimCase& c = GetParam();
    GiveMissions(accountId, 1);
    SignIn(token);
    views.actions.OnProgression("missions");
    Pump();
    if (c.fault)
        service.Inject("POST", "/v1/vexo/missions/:id/claim", *c.fault);
    if (c.okFalse)
        service.Canned("POST", "/v1/vexo/missions/:id/claim", fakeservice::Reply::Json(200, { { "ok", false } }));
    // Taken after the sign-in and the tab's first load have settled, so any later rise can only
    // come from the claim.
    const int before = refreshes;
    const int shown = views.Count("missions:");
    views.actions.OnMissionClaim("m1");
    Pump();
    EXPECT_EQ(views.messages, c.messages);
    EXPECT_EQ(refreshes, before); // nothing refreshed
    EXPECT_EQ(views.Count("missions:"), shown); // nor reloaded
    EXPECT_FALSE(Busy());
}

// An ok-false reply stays silent. A 503 shows the service's own sentence, while an HTML page or
// unreadable JSON has no usable sentence and falls back to the API's fixed texts.
INSTANTIATE_TEST_SUITE_P(PlatformProgression, FailedClaim,
    testing::Values(FailedClaimCase { "OkFalse", std::nullopt, true, {} },
        FailedClaimCase { "Status", fakeservice::Fault::WithStatus(503, "Manutenção."), false, { "Manutenção." } },
        FailedClaimCase { "Html", fakeservice::Fault::Html(), false, { std::string(VexoApi::UnavailableText) } },
        FailedClaimCase {
            "Malformed", fakeservice::Fault::Malformed(), false, { std::string(VexoApi::InvalidReplyText) } }));

// No fault is injected here: the mission has nothing pending, so the fake service itself refuses
// the claim and its sentence must reach the player unchanged.
TEST_F(PlatformProgressionTest, RefusedClaimShowsTheServiceText)
{
    GiveMissions(accountId, 0);
    SignIn(token);
    views.actions.OnProgression("missions");
    Pump();
    views.actions.OnMissionClaim("m1");
    Pump();
    EXPECT_EQ(views.messages, std::vector<std::string> { "Nenhuma recompensa para coletar." });
}

TEST_F(PlatformProgressionTest, StaleProgressAfterClosingTheViewIsDropped)
{
    // Stage 40 and two mails would leave visible traces if the late reply were applied, which
    // gives the empty checks at the end their meaning.
    progress.SetProgress(accountId, SampleProgress(40, 2));
    SignIn(token);
    Pump();
    // Forget what the sign-in's background reload applied, to see the view's own load.
    confirmed.clear();
    // -1 is not a count the badge can receive, so finding it unchanged proves no update came.
    // Resetting to 0 could not be told apart from a real empty badge.
    views.mailBadge = -1;
    views.profile.clear();

    service.Inject("GET", "/v1/vexo/progress", fakeservice::Fault::Hold(), 1);
    views.actions.OnProgression("mail");
    EXPECT_EQ(views.calls.back(), "progression:mail:loading:stage");
    // Waits until the service really holds the request. Closing earlier could mean that the load
    // never went out, and the test would pass without a stale reply.
    ASSERT_TRUE(Until([this] { return service.HeldCount() == 1; }));
    views.open = false; // the overlay closes
    // Must run before ReleaseHeld, so that the reply arrives for a view that has already moved on.
    progression->AdvanceView();
    service.ReleaseHeld();
    Pump();
    EXPECT_EQ(views.Count("progression:mail:player"), 0);
    EXPECT_EQ(views.mailBadge, -1);
    EXPECT_EQ(views.profile, "");
    EXPECT_TRUE(confirmed.empty());
    EXPECT_TRUE(views.messages.empty());
}

// Closing the view does not cancel a claim already sent. The message and the view's reload are
// skipped, but the wallet and badge refresh still runs, since those belong to the account and not
// to the open tab.
TEST_F(PlatformProgressionTest, ClaimFinishesQuietlyWhenTheViewCloses)
{
    progress.SetProgress(accountId, SampleProgress(0, 1));
    SignIn(token);
    views.actions.OnProgression("mail");
    Pump();
    EXPECT_EQ(views.mailBadge, 1);
    service.Inject("POST", "/v1/vexo/mail/:id/claim", fakeservice::Fault::Hold(), 1);
    views.actions.OnMailClaim("mail-0");
    // Held at the service before the view closes, however slowly the request gets there.
    ASSERT_TRUE(Until([this] { return service.HeldCount() == 1; }));
    views.open = false;
    progression->AdvanceView();
    service.ReleaseHeld();
    Pump();
    const int shown = views.Count("progression:mail:player");
    EXPECT_EQ(shown, 1); // only the first load; no reload
    EXPECT_TRUE(views.messages.empty());
    EXPECT_EQ(views.mailBadge, 0); // the quiet refresh still updated the badge
    EXPECT_EQ(Data()->wallet->coins, accounts.ByToken(token)->Wallet.coins);
    EXPECT_FALSE(Busy());
}

TEST_F(PlatformProgressionTest, OtherAccountsProgressIsNeverApplied)
{
    progress.SetProgress(accountId, SampleProgress(40, 2));
    GiveMissions(accountId, 4);
    SignIn(token);
    confirmed.clear();
    views.mailBadge = -1;
    views.missionBadge = -1;
    views.profile.clear();

    service.Inject("GET", "/v1/vexo/progress", fakeservice::Fault::Hold(), 1);
    service.Inject("GET", "/v1/vexo/missions", fakeservice::Fault::Hold(), 1);
    // Starts the progress and missions loads together, hence the wait for two held requests before
    // the account changes.
    progression->RefreshProgressionDetails();
    ASSERT_TRUE(Until([this] { return service.HeldCount() == 2; }));

    // Another account signs in while the first one's replies are still on their way.
    const std::string other = accounts.SignUp("bia@vexo.test", "senha longa", "Bia");
    // The generation moves on before the held replies are released. This is what marks them as
    // belonging to the earlier sign-in.
    platform->Session().AdvanceGeneration();
    platform->Api().Session(other);
    service.ReleaseHeld();
    Frames(30);
    EXPECT_TRUE(confirmed.empty());
    EXPECT_EQ(views.mailBadge, -1);
    EXPECT_EQ(views.missionBadge, -1);
    EXPECT_EQ(views.profile, "");
    ASSERT_TRUE(progression->Progression());
    EXPECT_EQ(progression->Progression()->stage, 40); // still the first account's own apply
}

// A stage saved under an older layout is converted before it is confirmed: stage 10 with layout
// version 1 must be reported as 20, not 10.
TEST_F(PlatformProgressionTest, ProgressConfirmsTheStageInTheCurrentNumbering)
{
    PlayerProgress p = SampleProgress(10, 3);
    p.layoutVersion = 1; // the first boss of the old numbering
    progress.SetProgress(accountId, p);
    SignIn(token);
    Pump();
    ASSERT_FALSE(confirmed.empty());
    EXPECT_EQ(confirmed.back(), 20);
    EXPECT_EQ(views.mailBadge, 3);
    EXPECT_EQ(views.profile, "Ana");

    // Forgetting clears the stored progress and also pushes the empty state to the screens: both
    // badges go to 0 and the profile is withdrawn.
    progression->Forget();
    EXPECT_FALSE(progression->Progression());
    EXPECT_EQ(views.mailBadge, 0);
    EXPECT_EQ(views.missionBadge, 0);
    EXPECT_EQ(views.profile, "<none>");
}

// A key is tied to both the text and the expected price. The lost reply hides a change that did
// happen, so the service now asks 200 where the first request offered 100, and the second press
// must not reuse the first key.
TEST_F(PlatformProgressionTest, NicknameRetryAfterAPriceChangeIsANewRequest)
{
    accounts.Update(accountId, [](fakeservice::FakeAccounts::Account& a) { a.Wallet.coins = 1000; });
    SignIn(token);
    Pump();
    ASSERT_TRUE(progression->Progression());

    // The service carries the change out, but the reply is lost.
    service.Inject("PUT", "/v1/vexo/profile/nickname", fakeservice::Fault::Lost(), 1);
    views.actions.OnChangeNickname("Aninha");
    // Checked before any frame runs: the busy flag is taken during the press itself, which leaves
    // no gap for a second press.
    EXPECT_TRUE(Busy());
    Pump();
    EXPECT_TRUE(views.Saw("nickname:Salvando…:busy"));
    EXPECT_FALSE(views.Saw("nickname-closed"));
    // After a lost reply the client cannot know whether the change was made, so it keeps the key,
    // text and price of that attempt for comparison with the next one.
    ASSERT_TRUE(progression->NicknameRequestKey());
    const std::string key = *progression->NicknameRequestKey();
    EXPECT_TRUE(IsGuid(key));
    EXPECT_EQ(progression->NicknameRequestText(), "Aninha");
    EXPECT_EQ(progression->NicknameRequestPrice(), 100);
    EXPECT_FALSE(Busy());
    // The failure re-read the progress, so the editor learns the new price.
    EXPECT_EQ(progression->Progression()->nicknamePrice, 200);

    // The same text at the new price is another change: a new key, at the price now shown.
    views.actions.OnChangeNickname("Aninha");
    Pump();
    auto puts = RequestsTo("PUT", "/v1/vexo/profile/nickname");
    ASSERT_EQ(puts.size(), 2u);
    EXPECT_EQ(puts[0].Header("Idempotency-Key"), key);
    EXPECT_NE(puts[1].Header("Idempotency-Key"), key);
    EXPECT_EQ(puts[1].BodyJson(), nlohmann::json::parse(R"({"nickname":"Aninha","expectedPrice":200})"));
}

TEST_F(PlatformProgressionTest, NicknameKeyIsReusedAtTheSameTextAndPrice)
{
    accounts.Update(accountId, [](fakeservice::FakeAccounts::Account& a) { a.Wallet.coins = 1000; });
    SignIn(token);
    Pump();

    // Unlike a lost reply, this failure leaves the change undone, so the price is still 100 and
    // the retry matches the kept request.
    service.Inject("PUT", "/v1/vexo/profile/nickname", fakeservice::Fault::WithStatus(503, "Instável."), 1);
    views.actions.OnChangeNickname("Aninha");
    Pump();
    EXPECT_TRUE(views.Saw("nickname:Instável."));
    const auto key = progression->NicknameRequestKey();
    ASSERT_TRUE(key);

    // Retry: same text, same price, same key; the service carries it out once.
    views.actions.OnChangeNickname("Aninha");
    Pump();
    auto puts = RequestsTo("PUT", "/v1/vexo/profile/nickname");
    ASSERT_EQ(puts.size(), 2u);
    EXPECT_EQ(puts[0].Header("Idempotency-Key"), key);
    EXPECT_EQ(puts[1].Header("Idempotency-Key"), key);
    EXPECT_EQ(puts[1].BodyJson(), nlohmann::json::parse(R"({"nickname":"Aninha","expectedPrice":100})"));
    // Two requests were sent but only one change was applied and paid for: 1000 coins less 100
    // leaves 900, and the price for the next change rises to 200.
    EXPECT_EQ(progress.Applied("nickname"), 1);
    EXPECT_TRUE(views.Saw("nickname-closed"));
    EXPECT_EQ(views.profile, "Aninha");
    EXPECT_EQ(progression->Progression()->nicknamePrice, 200);
    EXPECT_EQ(Data()->wallet->coins, 900);
    EXPECT_FALSE(progression->NicknameRequestKey()); // forgotten after the reply

    // The next change gets a key of its own.
    views.actions.OnChangeNickname("Ana Clara");
    Pump();
    puts = RequestsTo("PUT", "/v1/vexo/profile/nickname");
    ASSERT_EQ(puts.size(), 3u);
    EXPECT_TRUE(IsGuid(puts[2].Header("Idempotency-Key").value_or("")));
    EXPECT_NE(puts[2].Header("Idempotency-Key"), key);

    // A failed change, then a different text: a new key again.
    service.Inject("PUT", "/v1/vexo/profile/nickname", fakeservice::Fault::WithStatus(503, "Instável."), 1);
    views.actions.OnChangeNickname("Ana B");
    Pump();
    const auto failedKey = progression->NicknameRequestKey();
    views.actions.OnChangeNickname("Ana C");
    Pump();
    puts = RequestsTo("PUT", "/v1/vexo/profile/nickname");
    // The five requests in order are two for "Aninha", one for "Ana Clara", the failed "Ana B" and
    // then "Ana C". Indexes 3 and 4 are therefore the pair whose keys must differ.
    ASSERT_EQ(puts.size(), 5u);
    EXPECT_EQ(puts[3].Header("Idempotency-Key"), failedKey);
    EXPECT_NE(puts[4].Header("Idempotency-Key"), failedKey);
}

// Nobody signs in here. Five tabs do nothing at all at this level, while the pass and the
// challenge open the gate first and then show their reason on it. No request may leave in either
// case.
TEST_F(PlatformProgressionTest, OfflineTabsOpenTheGateOnlyForPassAndChallenge)
{
    for (const char* tab : { "missions", "mail", "titles", "redeem", "rankings" })
        progression->OpenProgression(tab);
    EXPECT_TRUE(views.calls.empty());
    views.actions.OnProgression("pass");
    views.actions.OnProgression("challenge");
    EXPECT_EQ(views.calls,
        (std::vector<std::string> { "gate", "message:" + std::string(PlatformProgression::PassGateText), "gate",
            "message:" + std::string(PlatformProgression::ChallengeGateText) }));
    EXPECT_TRUE(service.Requests().empty());
}

TEST_F(PlatformProgressionTest, OnlyTheLastRankingMetricIsShown)
{
    RankEntry entry;
    entry.rank = 1;
    entry.name = "<b>Bia</b>";
    progress.SetRanking("wins", RankTable { 5, 0, { entry } });
    SignIn(token);
    views.actions.OnProgression("rankings");
    Pump();
    EXPECT_EQ(views.calls.back(), "progression:rankings:ranking:stage");
    service.Inject("GET", "/v1/vexo/rankings/level", fakeservice::Fault::Hold(), 1);
    views.actions.OnRankMetric("level");
    ASSERT_TRUE(Until([this] { return service.HeldCount() == 1; }));
    views.actions.OnRankMetric("wins");
    // Pump cannot be used here, because the held level request would keep it waiting. The loop
    // runs one frame at a time and gives up after 300, so a missing table fails the next check
    // instead of hanging.
    for (int i = 0; i < 300 && views.calls.back() != "progression:rankings:ranking:wins"; ++i)
        Frames(1); // the wins table arrives first
    ASSERT_EQ(views.calls.back(), "progression:rankings:ranking:wins");
    service.ReleaseHeld();
    Pump();
    EXPECT_EQ(views.calls.back(), "progression:rankings:ranking:wins");
    EXPECT_EQ(views.Count("progression:rankings:ranking:level"), 0);
    ASSERT_TRUE(views.shownRanking);
    // The rank is padded to two digits, and the angle brackets in the name become full-width
    // characters, so a player's name cannot act as markup in the interface text.
    EXPECT_EQ(ProgressionRules::RankLine(views.shownRanking->entries.at(0)), "01    ＜b＞Bia＜/b＞");
}

TEST_F(PlatformProgressionTest, PremiumPassClaimPaysAndRedraws)
{
    PlayerProgress p = SampleProgress(0, 0);
    // The free and premium rewards are separate lists in the tier. Only the premium one holds
    // diamonds, so the claim below pays out in diamonds and marks premiumClaimed.
    p.tiers = { PassTier { 100, 0, { Coins(25) }, { ProgressReward { "diamonds", "diamonds", 4 } }, false, false } };
    progress.SetProgress(accountId, p);
    accounts.Update(accountId, [](fakeservice::FakeAccounts::Account& a) { a.Inventory.push_back("campaign-pass"); });
    SignIn(token);
    views.actions.OnProgression("pass");
    // The premium mark is already there while the tab is loading, before its progress reply
    // arrives, so it comes from the inventory item given before sign-in.
    EXPECT_EQ(views.calls.back(), "progression:pass:loading:stage:premium");
    Pump();
    views.actions.OnPassClaim(PassClaimBody { "s1", "premium", 0 });
    Pump();
    EXPECT_EQ(RequestsTo("POST", "/v1/vexo/pass/claim").at(0).BodyJson(),
        nlohmann::json::parse(R"({"season":"s1","track":"premium","index":0})"));
    EXPECT_EQ(views.messages, std::vector<std::string> { std::string(PlatformProgression::DeliveredText) });
    ASSERT_TRUE(views.shownPlayer);
    EXPECT_TRUE(views.shownPlayer->tiers.at(0).premiumClaimed);
    EXPECT_EQ(Data()->wallet->diamonds, accounts.ByToken(token)->Wallet.diamonds);
}
