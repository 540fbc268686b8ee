// The progression member of the online client against the loopback service, through the real
// request helper and HTTP client on a headless frame loop: tabs and their loads, claims with
// their refresh and reload, busy exclusion, stale and other-account replies, and the nickname
// change with its kept key.
#include "online/PlatformProgression.h"
#include "FakeAccounts.h"
#include "FakeProgression.h"
#include "FakeService.h"
#include "engine/core/Log.h"
#include "engine/core/RoutineScheduler.h"
#include "engine/core/Time.h"
#include "engine/net/HttpClient.h"
#include "protocol/VexoApi.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <regex>
#include <string>
#include <vector>

namespace {

bool IsGuid(const std::string& text)
{
    static const std::regex guid("^[0-9a-f]{8}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{12}$");
    return std::regex_match(text, guid);
}

class RecordingProgressionScreens final : public ProgressionScreens {
public:
    void Connect(ProgressionActions value) override { actions = std::move(value); }
    void ShowMissions(const MissionBoard* board, bool resetTab, const std::optional<std::string>& error) override
    {
        Note(std::string("missions:")
            + (board        ? "board"
                    : error ? "error:" + *error
                            : "loading")
            + (resetTab ? ":reset" : ""));
        if (board)
            shownBoard = *board;
    }
    void ShowProgression(const std::string& tab, const PlayerProgress* player, const RankTable* ranking, bool premium,
        const std::string& metric) override
    {
        Note("progression:" + tab + ":"
            + (player         ? "player"
                    : ranking ? "ranking"
                              : "loading")
            + ":" + metric + (premium ? ":premium" : ""));
        if (player)
            shownPlayer = *player;
        if (ranking)
            shownRanking = *ranking;
    }
    void ShowAccountScreen(const PlatformBootstrap* data) override { Note(data ? "hub" : "gate"); }
    void PlatformMessage(const std::optional<std::string>& text) override
    {
        messages.push_back(text.value_or(""));
        Note("message:" + text.value_or(""));
    }
    bool PlatformScreenOpen() const override { return open; }
    void SetMissionNotification(int pending) override { missionBadge = pending; }
    void SetMailNotification(int unclaimed) override { mailBadge = unclaimed; }
    void SetPlayerProfile(const PlayerProgress* progress) override
    {
        profile = progress ? progress->nickname.value_or("") : "<none>";
        Note("profile:" + profile);
    }
    void SetNicknameStatus(const std::string& message, bool busy) override
    {
        Note("nickname:" + message + (busy ? ":busy" : ""));
    }
    void CloseNicknameEditor() override { Note("nickname-closed"); }

    bool Saw(const std::string& call) const { return std::find(calls.begin(), calls.end(), call) != calls.end(); }
    int Count(const std::string& prefix) const
    {
        return static_cast<int>(
            std::count_if(calls.begin(), calls.end(), [&](const std::string& c) { return c.rfind(prefix, 0) == 0; }));
    }

    ProgressionActions actions;
    std::vector<std::string> calls;
    std::vector<std::string> messages;
    std::optional<MissionBoard> shownBoard;
    std::optional<PlayerProgress> shownPlayer;
    std::optional<RankTable> shownRanking;
    int missionBadge { -1 }; // -1: never set
    int mailBadge { -1 };
    std::string profile;
    bool open { true };

private:
    void Note(std::string call) { calls.push_back(std::move(call)); }
};

ProgressReward Coins(int quantity) { return ProgressReward { "coins", "coins", quantity }; }

class PlatformProgressionTest : public testing::Test {
protected:
    PlatformProgressionTest()
    {
        engine::Time::Reset();
        engine::Log::SetStderrEnabled(false);
        token = accounts.SignUp("ana@vexo.test", "senha longa", "Ana");
        accountId = *accounts.ByToken(token)->Record.id;
        progression = std::make_unique<PlatformProgression>(Link(), screens);
        progression->CampaignProgressConfirmed = [this](int stage) { confirmed.push_back(stage); };
        progression->SetWallet = [this](const std::optional<PlatformWallet>& wallet) {
            if (wallet && data)
                data->wallet = wallet;
        };
        progression->HasCampaignPass = [this] {
            return data
                && std::find(data->inventory.begin(), data->inventory.end(), "campaign-pass") != data->inventory.end();
        };
        progression->Connect();
    }
    ~PlatformProgressionTest() override
    {
        routines.StopEverything();
        engine::Log::SetStderrEnabled(true);
    }

    PlatformLink Link()
    {
        PlatformLink link { api, busy };
        link.Online = [this] { return api.Authenticated() && data.has_value(); };
        link.Data = [this] { return data ? &*data : nullptr; };
        link.Generation = [this] { return generation; };
        link.Refresh = [this](bool quiet) { return Refresh(quiet); };
        link.Start = [this](engine::Routine r) { return routines.Start(nullptr, std::move(r)); };
        link.Now = [] { return engine::Time::RealtimeSinceStartup(); };
        return link;
    }

    // The session's bootstrap refresh, reduced to what the progression relies on: after each
    // success it reloads the progression details.
    engine::Routine Refresh(bool quiet)
    {
        const int at = generation;
        std::optional<PlatformBootstrap> reply;
        std::string failure;
        engine::Routine request = api.Send<PlatformBootstrap>(
            "GET", "/v1/vexo/bootstrap", NoBody {}, [&](PlatformBootstrap value) { reply = std::move(value); },
            [&](std::string text) { failure = std::move(text); });
        co_await std::move(request);
        if (at != generation)
            co_return;
        if (!reply) {
            if (!quiet)
                screens.PlatformMessage(failure);
            co_return;
        }
        data = std::move(reply);
        ++refreshes;
        progression->RefreshProgressionDetails();
    }

    void SignIn(const std::string& which)
    {
        ++generation;
        api.Session(which);
        data.reset();
        routines.Start(nullptr, Refresh(true));
        Pump();
        ASSERT_TRUE(data) << "sign-in refresh failed";
    }

    void Pump(int frames = 3000)
    {
        for (int i = 0; i < frames; ++i) {
            http.Poll(2);
            routines.RunFramePass();
            if (routines.Count() == 0)
                return;
            engine::Time::Advance(0.1);
        }
        FAIL() << "routines did not settle";
    }
    void Frames(int count)
    {
        for (int i = 0; i < count; ++i) {
            http.Poll(2);
            routines.RunFramePass();
            engine::Time::Advance(0.1);
        }
    }

    std::vector<fakeservice::Request> RequestsTo(const std::string& method, const std::string& path) const
    {
        std::vector<fakeservice::Request> found;
        for (auto& r : service.Requests())
            if (r.Method == method && r.Path == path)
                found.push_back(r);
        return found;
    }
    // Position of the first request to (method, path) at or after `from`; -1 when none.
    int IndexOf(const std::string& method, const std::string& path, int from = 0) const
    {
        auto all = service.Requests();
        for (int i = from; i < static_cast<int>(all.size()); ++i)
            if (all[i].Method == method && all[i].Path == path)
                return i;
        return -1;
    }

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
        for (int i = 0; i < unclaimedMail; ++i)
            p.mail.push_back(ProgressMail { "mail-" + std::to_string(i), "Oi", "Presente", { Coins(10) }, false });
        return p;
    }

    fakeservice::FakeService service;
    fakeservice::FakeAccounts accounts { service };
    fakeservice::FakeProgression progress { service, accounts };
    engine::HttpClient http { false };
    VexoApi api { service.Origin(), &http };
    engine::RoutineScheduler routines;
    RecordingProgressionScreens screens;
    std::optional<PlatformBootstrap> data;
    bool busy { false };
    int generation { 0 };
    int refreshes { 0 };
    std::vector<int> confirmed;
    std::string token;
    std::string accountId;
    std::unique_ptr<PlatformProgression> progression;
};

} // namespace

TEST_F(PlatformProgressionTest, ClaimIsSentThenRefreshedThenReloaded)
{
    GiveMissions(accountId, 2);
    SignIn(token);
    EXPECT_EQ(screens.missionBadge, 2);
    screens.actions.OnProgression("missions");
    EXPECT_TRUE(screens.Saw("missions:loading:reset"));
    Pump();
    EXPECT_EQ(screens.calls.back(), "missions:board");
    const int start = static_cast<int>(service.Requests().size());

    screens.actions.OnMissionClaim("m1");
    Pump();
    const int claim = IndexOf("POST", "/v1/vexo/missions/m1/claim", start);
    const int bootstrap = IndexOf("GET", "/v1/vexo/bootstrap", start);
    ASSERT_GE(claim, 0);
    EXPECT_GT(bootstrap, claim);
    // The refresh reloads badge and progress; then the view's own reload of the board comes last.
    EXPECT_GT(IndexOf("GET", "/v1/vexo/progress", bootstrap), bootstrap);
    auto all = service.Requests();
    const auto boards = std::count_if(all.begin() + bootstrap, all.end(),
        [](const fakeservice::Request& r) { return r.Method == "GET" && r.Path == "/v1/vexo/missions"; });
    EXPECT_EQ(boards, 2); // the badge's and the view's
    EXPECT_EQ(all.size(), static_cast<std::size_t>(bootstrap + 4));
    EXPECT_TRUE(IsGuid(all[claim].Header("Idempotency-Key").value_or("")));

    EXPECT_EQ(screens.messages, std::vector<std::string> { std::string(PlatformProgression::DeliveredText) });
    EXPECT_EQ(screens.missionBadge, 0);
    ASSERT_TRUE(screens.shownBoard);
    EXPECT_EQ(screens.shownBoard->PendingRewards(), 0);
    EXPECT_EQ(accounts.ByToken(token)->Wallet.coins, data->wallet->coins);
    EXPECT_EQ(progress.Applied("missions/claim"), 1);
    EXPECT_FALSE(busy);

    // Another claim is a request of its own with a key of its own.
    GiveMissions(accountId, 1);
    screens.actions.OnMissionClaimAll();
    Pump();
    auto claims = RequestsTo("POST", "/v1/vexo/missions/claim-all");
    ASSERT_EQ(claims.size(), 1u);
    EXPECT_TRUE(IsGuid(claims[0].Header("Idempotency-Key").value_or("")));
    EXPECT_NE(claims[0].Header("Idempotency-Key"), all[claim].Header("Idempotency-Key"));
}

TEST_F(PlatformProgressionTest, ClaimIdsNameOnePathSegment)
{
    SignIn(token);
    screens.actions.OnProgression("missions");
    Pump();
    const int start = static_cast<int>(service.Requests().size());
    for (const char* id : { "../../auth/logout", "m1?all=1", "m 1#x", "..", ".", "" }) {
        screens.actions.OnMissionClaim(id);
        Pump();
        screens.actions.OnMailClaim(id);
        Pump();
    }
    auto all = service.Requests();
    std::vector<std::string> claimed;
    for (auto r = all.begin() + start; r != all.end(); ++r)
        if (r->Method == "POST")
            claimed.push_back(r->Target);
    EXPECT_EQ(claimed,
        (std::vector<std::string> { "/v1/vexo/missions/..%2F..%2Fauth%2Flogout/claim",
            "/v1/vexo/mail/..%2F..%2Fauth%2Flogout/claim", "/v1/vexo/missions/m1%3Fall%3D1/claim",
            "/v1/vexo/mail/m1%3Fall%3D1/claim", "/v1/vexo/missions/m%201%23x/claim", "/v1/vexo/mail/m%201%23x/claim" }))
        << "a dot segment or an empty id is not sent";
}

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
    screens.actions.OnProgression("titles");
    Pump();
    screens.actions.OnTitleEquip(std::string("lenda"));
    Pump();
    EXPECT_EQ(
        RequestsTo("PUT", "/v1/vexo/titles/equipped").at(0).BodyJson(), nlohmann::json::parse(R"({"id":"lenda"})"));
    EXPECT_EQ(screens.messages.back(), PlatformProgression::TitleUpdatedText);
    EXPECT_EQ(progression->EquippedPaddlePercent(), 10);
    EXPECT_EQ(screens.Count("progression:titles:player:stage"), 2); // the first load and the reload
}

TEST_F(PlatformProgressionTest, ClaimWhileBusySendsNothing)
{
    GiveMissions(accountId, 3);
    SignIn(token);
    screens.actions.OnProgression("missions");
    Pump();
    busy = true; // another account or economy operation
    screens.actions.OnMissionClaim("m1");
    screens.actions.OnPassClaim(PassClaimBody { "s1", "free", 0 });
    Pump();
    EXPECT_TRUE(RequestsTo("POST", "/v1/vexo/missions/m1/claim").empty());
    EXPECT_TRUE(RequestsTo("POST", "/v1/vexo/pass/claim").empty());
    EXPECT_TRUE(screens.messages.empty());

    // Two presses in one frame: the second finds the first holding busy.
    busy = false;
    screens.actions.OnMissionClaim("m1");
    screens.actions.OnMissionClaim("m1");
    screens.actions.OnMailClaimAll();
    Pump();
    EXPECT_EQ(RequestsTo("POST", "/v1/vexo/missions/m1/claim").size(), 1u);
    EXPECT_TRUE(RequestsTo("POST", "/v1/vexo/mail/claim-all").empty());
    EXPECT_FALSE(busy);
}

struct FailedClaimCase {
    const char* name;
    std::optional<fakeservice::Fault> fault;
    bool okFalse;
    std::vector<std::string> messages;
};
void PrintTo(const FailedClaimCase& c, std::ostream* os) { *os << c.name; }

class FailedClaim : public PlatformProgressionTest, public testing::WithParamInterface<FailedClaimCase> { };

TEST_P(FailedClaim, NeverSaysDelivered)
{
    const FailedClaimCase& c = GetParam();
    GiveMissions(accountId, 1);
    SignIn(token);
    screens.actions.OnProgression("missions");
    Pump();
    if (c.fault)
        service.Inject("POST", "/v1/vexo/missions/:id/claim", *c.fault);
    if (c.okFalse)
        service.Canned("POST", "/v1/vexo/missions/:id/claim", fakeservice::Reply::Json(200, { { "ok", false } }));
    const int before = refreshes;
    const int shown = screens.Count("missions:");
    screens.actions.OnMissionClaim("m1");
    Pump();
    EXPECT_EQ(screens.messages, c.messages);
    EXPECT_EQ(refreshes, before); // nothing refreshed
    EXPECT_EQ(screens.Count("missions:"), shown); // nor reloaded
    EXPECT_FALSE(busy);
}

INSTANTIATE_TEST_SUITE_P(PlatformProgression, FailedClaim,
    testing::Values(FailedClaimCase { "OkFalse", std::nullopt, true, {} },
        FailedClaimCase { "Status", fakeservice::Fault::WithStatus(503, "Manutenção."), false, { "Manutenção." } },
        FailedClaimCase { "Html", fakeservice::Fault::Html(), false, { std::string(VexoApi::UnavailableText) } },
        FailedClaimCase {
            "Malformed", fakeservice::Fault::Malformed(), false, { std::string(VexoApi::InvalidReplyText) } }));

TEST_F(PlatformProgressionTest, RefusedClaimShowsTheServiceText)
{
    GiveMissions(accountId, 0);
    SignIn(token);
    screens.actions.OnProgression("missions");
    Pump();
    screens.actions.OnMissionClaim("m1");
    Pump();
    EXPECT_EQ(screens.messages, std::vector<std::string> { "Nenhuma recompensa para coletar." });
}

TEST_F(PlatformProgressionTest, StaleProgressAfterClosingTheViewIsDropped)
{
    progress.SetProgress(accountId, SampleProgress(40, 2));
    SignIn(token);
    Pump();
    // Forget what the sign-in's background reload applied, to see the view's own load.
    confirmed.clear();
    screens.mailBadge = -1;
    screens.profile.clear();

    service.Inject("GET", "/v1/vexo/progress", fakeservice::Fault::Hold(), 1);
    screens.actions.OnProgression("mail");
    EXPECT_EQ(screens.calls.back(), "progression:mail:loading:stage");
    Frames(10);
    ASSERT_EQ(service.HeldCount(), 1);
    screens.open = false; // the overlay closes
    progression->AdvanceView();
    service.ReleaseHeld();
    Pump();
    EXPECT_EQ(screens.Count("progression:mail:player"), 0);
    EXPECT_EQ(screens.mailBadge, -1);
    EXPECT_EQ(screens.profile, "");
    EXPECT_TRUE(confirmed.empty());
    EXPECT_TRUE(screens.messages.empty());
}

TEST_F(PlatformProgressionTest, ClaimFinishesQuietlyWhenTheViewCloses)
{
    progress.SetProgress(accountId, SampleProgress(0, 1));
    SignIn(token);
    screens.actions.OnProgression("mail");
    Pump();
    EXPECT_EQ(screens.mailBadge, 1);
    service.Inject("POST", "/v1/vexo/mail/:id/claim", fakeservice::Fault::Hold(), 1);
    screens.actions.OnMailClaim("mail-0");
    Frames(10);
    screens.open = false;
    progression->AdvanceView();
    service.ReleaseHeld();
    Pump();
    const int shown = screens.Count("progression:mail:player");
    EXPECT_EQ(shown, 1); // only the first load; no reload
    EXPECT_TRUE(screens.messages.empty());
    EXPECT_EQ(screens.mailBadge, 0); // the quiet refresh still updated the badge
    EXPECT_EQ(data->wallet->coins, accounts.ByToken(token)->Wallet.coins);
    EXPECT_FALSE(busy);
}

TEST_F(PlatformProgressionTest, OtherAccountsProgressIsNeverApplied)
{
    progress.SetProgress(accountId, SampleProgress(40, 2));
    GiveMissions(accountId, 4);
    SignIn(token);
    confirmed.clear();
    screens.mailBadge = -1;
    screens.missionBadge = -1;
    screens.profile.clear();

    service.Inject("GET", "/v1/vexo/progress", fakeservice::Fault::Hold(), 1);
    service.Inject("GET", "/v1/vexo/missions", fakeservice::Fault::Hold(), 1);
    progression->RefreshProgressionDetails();
    Frames(10);
    ASSERT_EQ(service.HeldCount(), 2);

    // Another account signs in while the first one's replies are still on their way.
    const std::string other = accounts.SignUp("bia@vexo.test", "senha longa", "Bia");
    ++generation;
    api.Session(other);
    service.ReleaseHeld();
    Frames(30);
    EXPECT_TRUE(confirmed.empty());
    EXPECT_EQ(screens.mailBadge, -1);
    EXPECT_EQ(screens.missionBadge, -1);
    EXPECT_EQ(screens.profile, "");
    ASSERT_TRUE(progression->Progression());
    EXPECT_EQ(progression->Progression()->stage, 40); // still the first account's own apply
}

TEST_F(PlatformProgressionTest, ProgressConfirmsTheStageInTheCurrentNumbering)
{
    PlayerProgress p = SampleProgress(10, 3);
    p.layoutVersion = 1; // the first boss of the old numbering
    progress.SetProgress(accountId, p);
    SignIn(token);
    Pump();
    ASSERT_FALSE(confirmed.empty());
    EXPECT_EQ(confirmed.back(), 20);
    EXPECT_EQ(screens.mailBadge, 3);
    EXPECT_EQ(screens.profile, "Ana");

    progression->Forget();
    EXPECT_FALSE(progression->Progression());
    EXPECT_EQ(screens.mailBadge, 0);
    EXPECT_EQ(screens.missionBadge, 0);
    EXPECT_EQ(screens.profile, "<none>");
}

TEST_F(PlatformProgressionTest, NicknameRetryAfterAPriceChangeIsANewRequest)
{
    accounts.Update(accountId, [](fakeservice::FakeAccounts::Account& a) { a.Wallet.coins = 1000; });
    SignIn(token);
    Pump();
    ASSERT_TRUE(progression->Progression());

    // The service carries the change out, but the reply is lost.
    service.Inject("PUT", "/v1/vexo/profile/nickname", fakeservice::Fault::Lost(), 1);
    screens.actions.OnChangeNickname("Aninha");
    EXPECT_TRUE(busy);
    Pump();
    EXPECT_TRUE(screens.Saw("nickname:Salvando…:busy"));
    EXPECT_FALSE(screens.Saw("nickname-closed"));
    ASSERT_TRUE(progression->NicknameRequestKey());
    const std::string key = *progression->NicknameRequestKey();
    EXPECT_TRUE(IsGuid(key));
    EXPECT_EQ(progression->NicknameRequestText(), "Aninha");
    EXPECT_EQ(progression->NicknameRequestPrice(), 100);
    EXPECT_FALSE(busy);
    // The failure re-read the progress, so the editor learns the new price.
    EXPECT_EQ(progression->Progression()->nicknamePrice, 200);

    // The same text at the new price is another change: a new key, at the price now shown.
    screens.actions.OnChangeNickname("Aninha");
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

    service.Inject("PUT", "/v1/vexo/profile/nickname", fakeservice::Fault::WithStatus(503, "Instável."), 1);
    screens.actions.OnChangeNickname("Aninha");
    Pump();
    EXPECT_TRUE(screens.Saw("nickname:Instável."));
    const auto key = progression->NicknameRequestKey();
    ASSERT_TRUE(key);

    // Retry: same text, same price, same key; the service carries it out once.
    screens.actions.OnChangeNickname("Aninha");
    Pump();
    auto puts = RequestsTo("PUT", "/v1/vexo/profile/nickname");
    ASSERT_EQ(puts.size(), 2u);
    EXPECT_EQ(puts[0].Header("Idempotency-Key"), key);
    EXPECT_EQ(puts[1].Header("Idempotency-Key"), key);
    EXPECT_EQ(puts[1].BodyJson(), nlohmann::json::parse(R"({"nickname":"Aninha","expectedPrice":100})"));
    EXPECT_EQ(progress.Applied("nickname"), 1);
    EXPECT_TRUE(screens.Saw("nickname-closed"));
    EXPECT_EQ(screens.profile, "Aninha");
    EXPECT_EQ(progression->Progression()->nicknamePrice, 200);
    EXPECT_EQ(data->wallet->coins, 900);
    EXPECT_FALSE(progression->NicknameRequestKey()); // forgotten after the reply

    // The next change gets a key of its own.
    screens.actions.OnChangeNickname("Ana Clara");
    Pump();
    puts = RequestsTo("PUT", "/v1/vexo/profile/nickname");
    ASSERT_EQ(puts.size(), 3u);
    EXPECT_TRUE(IsGuid(puts[2].Header("Idempotency-Key").value_or("")));
    EXPECT_NE(puts[2].Header("Idempotency-Key"), key);

    // A failed change, then a different text: a new key again.
    service.Inject("PUT", "/v1/vexo/profile/nickname", fakeservice::Fault::WithStatus(503, "Instável."), 1);
    screens.actions.OnChangeNickname("Ana B");
    Pump();
    const auto failedKey = progression->NicknameRequestKey();
    screens.actions.OnChangeNickname("Ana C");
    Pump();
    puts = RequestsTo("PUT", "/v1/vexo/profile/nickname");
    ASSERT_EQ(puts.size(), 5u);
    EXPECT_EQ(puts[3].Header("Idempotency-Key"), failedKey);
    EXPECT_NE(puts[4].Header("Idempotency-Key"), failedKey);
}

TEST_F(PlatformProgressionTest, OfflineTabsOpenTheGateOnlyForPassAndChallenge)
{
    for (const char* tab : { "missions", "mail", "titles", "redeem", "rankings" })
        progression->OpenProgression(tab);
    EXPECT_TRUE(screens.calls.empty());
    screens.actions.OnProgression("pass");
    screens.actions.OnProgression("challenge");
    EXPECT_EQ(screens.calls,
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
    screens.actions.OnProgression("rankings");
    Pump();
    EXPECT_EQ(screens.calls.back(), "progression:rankings:ranking:stage");
    service.Inject("GET", "/v1/vexo/rankings/level", fakeservice::Fault::Hold(), 1);
    screens.actions.OnRankMetric("level");
    Frames(5);
    screens.actions.OnRankMetric("wins");
    for (int i = 0; i < 300 && screens.calls.back() != "progression:rankings:ranking:wins"; ++i)
        Frames(1); // the wins table arrives first
    ASSERT_EQ(screens.calls.back(), "progression:rankings:ranking:wins");
    service.ReleaseHeld();
    Pump();
    EXPECT_EQ(screens.calls.back(), "progression:rankings:ranking:wins");
    EXPECT_EQ(screens.Count("progression:rankings:ranking:level"), 0);
    ASSERT_TRUE(screens.shownRanking);
    EXPECT_EQ(ProgressionRules::RankLine(screens.shownRanking->entries.at(0)), "01    ＜b＞Bia＜/b＞");
}

TEST_F(PlatformProgressionTest, PremiumPassClaimPaysAndRedraws)
{
    PlayerProgress p = SampleProgress(0, 0);
    p.tiers = { PassTier { 100, 0, { Coins(25) }, { ProgressReward { "diamonds", "diamonds", 4 } }, false, false } };
    progress.SetProgress(accountId, p);
    accounts.Update(accountId, [](fakeservice::FakeAccounts::Account& a) { a.Inventory.push_back("campaign-pass"); });
    SignIn(token);
    screens.actions.OnProgression("pass");
    EXPECT_EQ(screens.calls.back(), "progression:pass:loading:stage:premium");
    Pump();
    screens.actions.OnPassClaim(PassClaimBody { "s1", "premium", 0 });
    Pump();
    EXPECT_EQ(RequestsTo("POST", "/v1/vexo/pass/claim").at(0).BodyJson(),
        nlohmann::json::parse(R"({"season":"s1","track":"premium","index":0})"));
    EXPECT_EQ(screens.messages, std::vector<std::string> { std::string(PlatformProgression::DeliveredText) });
    ASSERT_TRUE(screens.shownPlayer);
    EXPECT_TRUE(screens.shownPlayer->tiers.at(0).premiumClaimed);
    EXPECT_EQ(data->wallet->diamonds, accounts.ByToken(token)->Wallet.diamonds);
}
