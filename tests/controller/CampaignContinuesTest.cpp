// Continues against the loopback service: a coin continue charged once across a retry, one
// request per press, the refusals (lives left, used up, completed, offline, unsupported stage),
// the video continue polled until granted or abandoned, and grants that do not fit the run.
#include "controller/CampaignContinues.h"

#include "controller/CampaignRewards.h"

#include "CampaignRewardsFixture.h"
#include "match/MatchSimulation.h"
#include "match/campaign/CampaignRun.h"

#include <optional>
#include <string>
#include <vector>

namespace {

// Every test begins after a defeat: signed in with 500 coins, on stage 12 of "run-1" with no life
// left, and with every callback recorded so that the tests can count effects.
class CampaignContinuesTest : public CampaignServiceFixture {
protected:
    CampaignContinuesTest()
    {
        token = NewAccount("ana@example.com");
        accounts.Update(IdOf(token), [](fakeservice::FakeAccounts::Account& a) { a.Wallet.coins = 500; });
        SignIn(token);
        continues.CampaignNotice = [this](const std::string& text) { notices.push_back(text); };
        // A change without a wallet is recorded as -1, which cannot be mistaken for a real
        // balance.
        continues.WalletChanged
            = [this](const std::optional<PlatformWallet>& w) { wallets.push_back(w ? w->coins : -1); };
        continues.Continued = [this] { ++revived; };
        Lose(12, "run-1");
    }

    // Starts a stage with one life and loses it.
    void Lose(int stage, const std::string& runId, int maxContinues = 1)
    {
        CampaignRules rules;
        rules.layoutVersion = 3;
        rules.maxStages = 200;
        rules.bossEvery = 20;
        rules.startingLives = 1;
        rules.maxContinues = maxContinues;
        // Starting again replaces the run the match holds, so a test can call Lose() a second time
        // to change the run id or the number of continues.
        match.StartCampaign(stage, rules, PreparationBonus::None, runId);
        LoseBall();
    }
    void LoseBall()
    {
        // Waits for the serve to end, for at most 100 ticks of 0.1, because the ball is placed by
        // hand afterwards.
        for (int i = 0; i < 100 && match.Phase() == MatchPhase::Serving; ++i)
            match.Tick(0.1f);
        // Puts the ball low on the field, moving straight down at 7.2. One tick of 0.01 takes it
        // from -6.55 to about -6.62, which is enough to lose the only life.
        match.SetTestBall({ 4.0f, -6.55f }, { 0.0f, -7.2f });
        match.Tick(0.01f);
        ASSERT_EQ(match.Campaign()->Lives(), 0);
    }
    // The placeholder keeps back() from being called on an empty list and reads clearly in a
    // failed comparison.
    std::string LastNotice() const { return notices.empty() ? "<none>" : notices.back(); }

    std::string token;
    // Declared before the continues, which are constructed with this match and so need it built
    // first and destroyed last.
    MatchSimulation match { 5 };
    CampaignContinues continues { &api, &account, &ads, match, Starter() };
    std::vector<std::string> notices;
    std::vector<std::int64_t> wallets;
    int revived { 0 };
};

TEST_F(CampaignContinuesTest, ACoinContinueIsChargedOnceAcrossARetry)
{
    // The service carries the first request out but its reply is lost, so the client cannot know
    // whether it has paid.
    service.Inject("POST", "/v1/vexo/campaign/continue", fakeservice::Fault::Lost(), 1);
    continues.ContinueStage(false);
    Pump();
    EXPECT_EQ(revived, 0);
    EXPECT_EQ(LastNotice(), std::string(VexoApi::UnavailableText));
    ASSERT_TRUE(continues.ContinueKey());
    // Copied, because the continues drop their key once a grant is accepted, and the comparison
    // below comes after that.
    const std::string key = *continues.ContinueKey();
    EXPECT_EQ(rewardsService.Charges(), 1); // carried out, reply lost

    // The second press must repeat the kept key. With a new one the service would see another
    // purchase and charge again.
    continues.ContinueStage(false);
    Pump();
    auto sent = service.Requests();
    ASSERT_EQ(Count("POST", "/v1/vexo/campaign/continue"), 2);
    for (auto& r : sent)
        EXPECT_EQ(r.Header("Idempotency-Key"), key);
    EXPECT_EQ(rewardsService.Charges(), 1);
    // 500 - 120 = 380: one price is taken although two requests arrived.
    EXPECT_EQ(WalletOf(token).coins, 380);
    EXPECT_EQ(revived, 1);
    EXPECT_EQ(match.Campaign()->Lives(), 1);
    // One entry, since the lost reply brought no wallet to report.
    EXPECT_EQ(wallets, std::vector<std::int64_t> { 380 });
    // The key is given up on success, so a later continue is a purchase of its own.
    EXPECT_FALSE(continues.ContinueKey());
    EXPECT_FALSE(continues.Busy());
    auto body = protocol::Decode<ContinueBody>(sent.back().Body);
    ASSERT_TRUE(body);
    EXPECT_EQ(body->runId, "run-1");
    EXPECT_EQ(body->stage, 12);
    EXPECT_EQ(body->expectedPrice, 120);
}

TEST_F(CampaignContinuesTest, PressingTwiceSendsOneRequest)
{
    continues.ContinueStage(false);
    // Nothing is pumped between the presses, so the first request is still open and both the coin
    // press and the video press must be ignored.
    continues.ContinueStage(false);
    continues.ContinueStage(true);
    Pump();
    EXPECT_EQ(service.Requests().size(), 1u);
    EXPECT_EQ(revived, 1);
}

TEST_F(CampaignContinuesTest, AContinueIsRefusedOnceUsedUpOrAfterCompletion)
{
    continues.ContinueStage(false);
    Pump();
    ASSERT_EQ(revived, 1);
    continues.ContinueStage(false); // lives left
    // The revived run has one life, so losing this ball brings it back to zero and leaves the
    // used-up continue as the reason for the refusal.
    LoseBall();
    continues.ContinueStage(false); // the one continue is used
    continues.ContinueStage(true);
    Pump();
    EXPECT_EQ(Count("POST", "/v1/vexo/campaign/continue"), 1);
    EXPECT_EQ(Count("POST", "/v1/vexo/campaign/ad-intent"), 0);
    EXPECT_EQ(rewardsService.Charges(), 1);

    // A run whose reward was settled is over on the service: no continue is sold for it.
    Lose(12, "run-2");
    engine::Preferences store(file);
    CampaignRewards rewards(store, &api, &account, &ads, Starter(), false);
    // The run has to be registered with the service before its reward can be finished, so each
    // step is pumped to its end.
    rewards.RegisterStageReward(*match.Campaign());
    Pump();
    rewards.FinishStageReward(*match.Campaign());
    Pump();
    ASSERT_TRUE(rewardsService.RunById("run-2")->Settlement);
    continues.ContinueStage(false);
    Pump();
    EXPECT_EQ(LastNotice(), "A fase já terminou.");
    EXPECT_EQ(rewardsService.Charges(), 1);
    EXPECT_EQ(revived, 1);
    EXPECT_FALSE(continues.Busy());
}

TEST_F(CampaignContinuesTest, OfflineOrUnsupportedStagesGetTheirNotice)
{
    // Version 2 is turned down before any request is made. Version 3, set again further down, gets
    // past this check.
    api.CampaignVersion = 2;
    continues.ContinueStage(false);
    EXPECT_EQ(LastNotice(), std::string(CampaignContinues::UnsupportedText));
    SignOut();
    continues.ContinueStage(true);
    EXPECT_EQ(LastNotice(), std::string(CampaignContinues::OfflineText));
    SignIn(token);
    api.CampaignVersion = 3;
    // Without a video ready, the continue stops before it asks the service for an ad intent, so
    // the log stays empty.
    ads.ready = false;
    continues.ContinueStage(true);
    Pump();
    EXPECT_EQ(LastNotice(), std::string(CampaignContinues::NoVideoText));
    EXPECT_TRUE(service.Requests().empty());
    EXPECT_FALSE(continues.Busy());
}

TEST_F(CampaignContinuesTest, AVideoGrantIsPolledUntilReady)
{
    continues.ContinueStage(true);
    // The video appears only after the service has answered the ad intent, so the test waits for
    // it to be shown.
    ASSERT_TRUE(Until([&] { return !ads.shown.empty(); }));
    ads.Complete(true);
    const std::string path = "/v1/vexo/campaign/grants/" + *ads.shown.back().id;
    // Four polls go by without a grant. The view is confirmed only then, so the fifth is the one
    // that revives, and polling must stop there.
    ASSERT_TRUE(Until([&] { return Count("GET", path) == 4; }));
    EXPECT_EQ(LastNotice(), std::string(CampaignContinues::AwaitingText));
    EXPECT_EQ(revived, 0);
    rewardsService.ConfirmContinueView(*ads.shown.back().id);
    Pump();
    EXPECT_EQ(revived, 1);
    EXPECT_EQ(Count("GET", path), 5);
    EXPECT_EQ(rewardsService.Continues("run-1"), 1);
    // A continue paid with a video leaves the 500 coins alone.
    EXPECT_EQ(WalletOf(token).coins, 500);
    EXPECT_FALSE(continues.Busy());
}

TEST_F(CampaignContinuesTest, AnUnconfirmedVideoGrantIsAbandonedAtItsCap)
{
    continues.ContinueStage(true);
    ASSERT_TRUE(Until([&] { return !ads.shown.empty(); }));
    ads.Complete(true);
    // Many more steps than usual and a larger one, so that every wait between the polls runs out
    // and the cap is what ends them.
    Pump(3000, 0.25);
    EXPECT_EQ(Count("GET", "/v1/vexo/campaign/grants/" + *ads.shown.back().id), CampaignContinues::GrantPolls);
    EXPECT_EQ(revived, 0);
    EXPECT_EQ(LastNotice(), std::string(CampaignContinues::AwaitingText));
    // Giving up must also clear the busy flag, or no further continue could be tried.
    EXPECT_FALSE(continues.Busy());
}

TEST_F(CampaignContinuesTest, AVideoClosedEarlyAsksForNoGrant)
{
    continues.ContinueStage(true);
    ASSERT_TRUE(Until([&] { return !ads.shown.empty(); }));
    ads.Complete(false);
    Pump();
    // The one request is the ad intent. An unfinished video leads to no poll for a grant.
    EXPECT_EQ(service.Requests().size(), 1u);
    EXPECT_EQ(revived, 0);
    EXPECT_FALSE(continues.Busy());
}

// One grant as the service would send it. The fixture's run is "run-1" at stage 12, and each row
// below departs from a valid grant in one respect.
struct GrantCase {
    const char* name;
    const char* grantId;
    const char* runId;
    int stage;
};
// googletest finds this overload through the type's namespace and prints the case's name in place
// of its raw bytes.
void PrintTo(const GrantCase& c, std::ostream* os) { *os << c.name; }

class CampaignContinueGrant : public CampaignContinuesTest, public testing::WithParamInterface<GrantCase> { };

TEST_P(CampaignContinueGrant, AGrantThatDoesNotFitTheRunChangesNothing)
{
    const GrantCase c = GetParam();
    // Takes the place of the fake's own handler. The case is captured by value, since the handler
    // runs later, when the request arrives. The grant also brings a wallet, so a wrongly accepted
    // one would show in the recorded wallets.
    service.Route("POST", "/v1/vexo/campaign/continue", [c](const fakeservice::Request&) {
        ContinueGrant grant { std::string(c.grantId), std::string(c.runId), c.stage, PlatformWallet { 1, 0, 50 } };
        return fakeservice::Reply::Json(200, protocol::ToJson(grant));
    });
    continues.ContinueStage(false);
    Pump();
    EXPECT_EQ(revived, 0);
    EXPECT_EQ(match.Campaign()->Lives(), 0);
    EXPECT_TRUE(wallets.empty());
}

// In the last row the run and the stage are right and just the length of the id is wrong.
INSTANTIATE_TEST_SUITE_P(CampaignContinues, CampaignContinueGrant,
    testing::Values(GrantCase { "EmptyId", "", "run-1", 12 }, GrantCase { "OtherRun", "g-1", "run-9", 12 },
        GrantCase { "OtherStage", "g-1", "run-1", 13 },
        GrantCase { "OversizedId",
            "ggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggg"
            "gggggggggggggggggggggggggggggggggggggggggg",
            "run-1", 12 }));

TEST_F(CampaignContinuesTest, AReusedGrantIsRefused)
{
    // Allows two continues, so the repeated grant id, and not the limit, is what stops the second
    // one.
    Lose(12, "run-1", 2);
    service.Route("POST", "/v1/vexo/campaign/continue", [](const fakeservice::Request&) {
        return fakeservice::Reply::Json(200, protocol::ToJson(ContinueGrant { "g-same", "run-1", 12, std::nullopt }));
    });
    continues.ContinueStage(false);
    Pump();
    ASSERT_EQ(revived, 1);
    LoseBall();
    continues.ContinueStage(false);
    Pump();
    EXPECT_EQ(revived, 1);
    EXPECT_EQ(match.Campaign()->Lives(), 0);
}

TEST_F(CampaignContinuesTest, AReplyForARunTheMatchNoLongerHoldsIsIgnored)
{
    service.Inject("POST", "/v1/vexo/campaign/continue", fakeservice::Fault::Hold(), 1);
    continues.ContinueStage(false);
    // The request must have reached the service before the run is replaced, or there would be no
    // late reply to test.
    ASSERT_TRUE(Until([&] { return service.HeldCount() == 1; }));
    Lose(12, "run-2"); // back to the menu and into a new attempt
    service.ReleaseHeld();
    Pump();
    EXPECT_EQ(revived, 0);
    EXPECT_EQ(match.Campaign()->Lives(), 0);
    // The new run gets a key of its own.
    continues.ContinueStage(false);
    Pump();
    EXPECT_EQ(revived, 1);
    auto sent = service.Requests();
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_NE(sent[0].Header("Idempotency-Key"), sent[1].Header("Idempotency-Key"));
}

TEST_F(CampaignContinuesTest, AStoppedRequestGivesTheBusyFlagBack)
{
    service.Inject("POST", "/v1/vexo/campaign/continue", fakeservice::Fault::Hold(), 1);
    continues.ContinueStage(false);
    ASSERT_TRUE(Until([&] { return service.HeldCount() == 1; }));
    ASSERT_TRUE(continues.Busy());
    // The routine is stopped in the middle of its wait and never reaches the lines after the
    // reply, so the flag has to be released when the routine is torn down.
    routines.StopEverything();
    EXPECT_FALSE(continues.Busy());
    // Lets the held reply go so that the service is not left with a waiting request. Nobody is
    // listening for it any more.
    service.ReleaseHeld();
}

} // namespace
