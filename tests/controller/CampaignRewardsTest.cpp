// Stage rewards against the loopback service: registration and finish, a finish retried after
// a fault paying once, one finish per run at a time, the pending list across a restart and its
// expiry, unreadable lists kept aside, the reward video polled until paid or abandoned, busy
// flags released by stopped routines, and nothing settled, shown or doubled for another account.
#include "controller/CampaignRewards.h"

#include "CampaignRewardsFixture.h"
#include "match/campaign/CampaignRun.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace {

// One recorded SetStageCoins call. The zero defaults let Line { text } stand for a call that
// passed a text with no bonus and no multiplier.
struct Line {
    std::string Text;
    int Bonus { 0 };
    int Multiplier { 0 };
    bool operator==(const Line&) const = default;
    // GoogleTest finds this by argument-dependent lookup, so a failed comparison prints {"", 30,
    // x2} instead of raw bytes.
    friend void PrintTo(const Line& l, std::ostream* os)
    {
        *os << "{\"" << l.Text << "\", " << l.Bonus << ", x" << l.Multiplier << "}";
    }
};

// Layout version 3 matters beyond the stage itself: the test that sets the service's version to 2
// relies on the two differing.
CampaignRules Rules()
{
    CampaignRules rules;
    rules.layoutVersion = 3;
    rules.maxStages = 200;
    rules.bossEvery = 20;
    return rules;
}

class CampaignRewardsTest : public CampaignServiceFixture {
protected:
    // The balance is read before any run is played, so later checks can be written as startCoins
    // plus what the run should have paid.
    CampaignRewardsTest()
    {
        token = NewAccount("ana@example.com");
        SignIn(token);
        startCoins = WalletOf(token).coins;
        Make();
    }
    // The lambdas from Wire write into this fixture's vectors. Those are declared after rewards
    // and would be destroyed before it, so the object has to go here, once its routines are
    // stopped.
    ~CampaignRewardsTest() override
    {
        routines.StopEverything();
        rewards.reset();
    }

    // The controller's objects made anew over the same preferences file (a restart).
    void Make()
    {
        // Routines stop first, then the controller goes, and only then is the store it was built
        // on replaced. The recorded lines, wallets and run are left alone, so a test can compare
        // across the restart.
        routines.StopEverything();
        rewards.reset();
        store = std::make_unique<engine::Preferences>(file);
        rewards = Wire(std::make_unique<CampaignRewards>(*store, &api, &account, &ads, Starter(), false));
    }
    // Also used for a second controller in the same test, so the calls of both land in the same
    // vectors. The clock and the panel's visibility are read through the fixture at each call,
    // which lets a test change them midway.
    std::unique_ptr<CampaignRewards> Wire(std::unique_ptr<CampaignRewards> r)
    {
        r->UnixNow = [this] { return unixNow; };
        r->SetStageCoins = [this](const std::string& text, int bonus, int mult) {
            lines.push_back({ text, bonus, mult });
        };
        r->ShowStageRewardIcons = [this](int coins, int diamonds, int xp) { icons.push_back({ coins, diamonds, xp }); };
        r->VictoryVisible = [this] { return victoryVisible; };
        // -1 marks a call that came without a wallet, which a balance of zero could not be told
        // from.
        r->WalletChanged = [this](const std::optional<PlatformWallet>& w) { wallets.push_back(w ? w->coins : -1); };
        r->ProgressionChanged = [this] { ++progressionRefreshes; };
        return r;
    }

    // Registers a fresh run and clears it.
    void PlayAndClear(int stage = 12)
    {
        // The counter gives every run its own id, "run-1" then "run-2", so a second call is a new
        // run and not a repeated finish of the first.
        run = std::make_unique<CampaignRun>(stage, Rules(), PreparationBonus::None, "run-" + std::to_string(++runs));
        rewards->RegisterStageReward(*run);
        // Lets the registration complete before the finish is asked for. Tests that need the
        // finish caught midway spell these steps out instead of calling this helper.
        Pump();
        rewards->FinishStageReward(*run);
        Pump();
    }
    // Reads the saved list directly, not through the controller. The parameter hides the member of
    // the same name, so a list can be checked while another account is signed in.
    std::vector<std::string> PendingIds(const std::string& token)
    {
        std::vector<std::string> ids;
        for (auto& r : pendingcampaign::Load(*store, IdOf(token)).runs)
            ids.push_back(*r.id);
        return ids;
    }
    // Counts what the service paid, whatever the client believes. A run the service does not know
    // falls back to a default Run.
    int Payments() const
    {
        return run ? rewardsService.RunById(run->RunId()).value_or(fakeservice::FakeCampaignRewards::Run {}).Payments
                   : 0;
    }
    // The concrete path, for counting requests of this run; faults are injected on the ":id"
    // pattern and hit any run.
    std::string FinishPath() const { return "/v1/vexo/campaign/reward-runs/" + run->RunId() + "/finish"; }
    // The placeholder makes a test with no recorded call fail with a readable mismatch, where
    // back() on an empty vector would be undefined behaviour.
    Line LastLine() const { return lines.empty() ? Line { "<none>" } : lines.back(); }

    std::string token;
    std::unique_ptr<engine::Preferences> store;
    std::unique_ptr<CampaignRewards> rewards;
    std::unique_ptr<CampaignRun> run;
    int runs { 0 };
    std::int64_t startCoins { 0 };
    // A fixed clock, so expiry checks do not depend on when the tests are run.
    std::int64_t unixNow { 1'800'000'000 };
    std::vector<Line> lines;
    std::vector<std::vector<int>> icons;
    std::vector<std::int64_t> wallets;
    int progressionRefreshes { 0 };
    bool victoryVisible { true };
};

TEST_F(CampaignRewardsTest, AClearIsPaidAndShownWithItsVideoOffer)
{
    PlayAndClear();
    EXPECT_EQ(Payments(), 1);
    // 30 coins earned, with a multiplier of 2 on offer for the video. An empty text means there is
    // no status message in place of the amounts.
    EXPECT_EQ(LastLine(), (Line { "", 30, 2 }));
    EXPECT_EQ(icons.back(), (std::vector<int> { 30, 1, 20 }));
    EXPECT_EQ(wallets.back(), WalletOf(token).coins);
    EXPECT_EQ(progressionRefreshes, 1);
    EXPECT_TRUE(PendingIds(token).empty());
    EXPECT_EQ(ads.interstitials, 0);
    EXPECT_FALSE(rewards->Settling(run->RunId()));
}

TEST_F(CampaignRewardsTest, AStageTheServiceDoesNotPayNeverSettles)
{
    // The run carries layout version 3, so it no longer matches. The empty request list below
    // shows that neither the registration nor the finish was sent.
    api.CampaignVersion = 2;
    PlayAndClear(12);
    EXPECT_EQ(LastLine(), (Line { std::string(CampaignRewards::UnavailableText) }));
    EXPECT_TRUE(service.Requests().empty());
}

TEST_F(CampaignRewardsTest, AForcedAdShowsOnlyWithinItsWindowAndWithThePanelUp)
{
    rewardsService.Configure({ .ForcedAd = true });
    PlayAndClear();
    EXPECT_EQ(ads.interstitials, 1);
    // The service still asks for the ad, but with the panel gone the count must stay at 1.
    victoryVisible = false;
    PlayAndClear();
    EXPECT_EQ(ads.interstitials, 1);
    victoryVisible = true;
    // The reply arrives after the window.
    service.Inject("POST", "/v1/vexo/campaign/reward-runs/:id/finish", fakeservice::Fault::Hold(), 1);
    run = std::make_unique<CampaignRun>(12, Rules(), PreparationBonus::None, "run-late");
    rewards->RegisterStageReward(*run);
    Pump();
    rewards->FinishStageReward(*run);
    // The finish has to be waiting at the service before the clock moves, so that the four seconds
    // fall between the request and its reply. The reward is still paid; only the ad is skipped.
    ASSERT_TRUE(Until([&] { return service.HeldCount() == 1; }));
    engine::Time::Advance(4.0);
    service.ReleaseHeld();
    Pump();
    EXPECT_EQ(Payments(), 1);
    EXPECT_EQ(ads.interstitials, 1);
}

struct FinishFault {
    const char* name;
    fakeservice::Fault fault;
    int paidByTheFault; // the lost reply was carried out
};
// Makes the parameter show up by its name in test output.
void PrintTo(const FinishFault& f, std::ostream* os) { *os << f.name; }

class CampaignFinishFault : public CampaignRewardsTest, public testing::WithParamInterface<FinishFault> { };

TEST_P(CampaignFinishFault, AFailedFinishStaysPendingAndARetryPaysOnce)
{
    // The last argument limits the fault to one request, so the retry further down reaches the
    // working service.
    service.Inject("POST", "/v1/vexo/campaign/reward-runs/:id/finish", GetParam().fault, 1);
    PlayAndClear();
    // With LostReply the service has already paid and only the answer is missing, so this is 1
    // before the retry and must still be 1 after it. The other two faults go from 0 to 1.
    EXPECT_EQ(Payments(), GetParam().paidByTheFault);
    EXPECT_EQ(LastLine(), (Line { std::string(CampaignRewards::SyncingText) }));
    EXPECT_EQ(PendingIds(token), std::vector<std::string> { run->RunId() });
    EXPECT_TRUE(wallets.empty());

    rewards->RetryCampaignSettlements();
    Pump();
    EXPECT_EQ(Payments(), 1);
    EXPECT_TRUE(PendingIds(token).empty());
    EXPECT_EQ(LastLine(), (Line { "", 30, 2 }));
    EXPECT_EQ(WalletOf(token).coins, startCoins + 30);
    EXPECT_FALSE(rewards->Retrying());

    // The list is empty by now, so this sync sends nothing: the count stays at two, the failed
    // finish and its retry.
    rewards->RetryCampaignSettlements();
    Pump();
    EXPECT_EQ(Count("POST", FinishPath()), 2);
    EXPECT_EQ(Payments(), 1);
}

INSTANTIATE_TEST_SUITE_P(CampaignRewards, CampaignFinishFault,
    testing::Values(FinishFault { "LostReply", fakeservice::Fault::Lost(), 1 },
        FinishFault { "ServiceError", fakeservice::Fault::WithStatus(503, "fora do ar"), 0 },
        FinishFault { "MalformedReply", fakeservice::Fault::Malformed(), 0 }));

TEST_F(CampaignRewardsTest, PendingRewardsSurviveARestart)
{
    // Without a count the fault stays until ClearFaults, so the run is still unpaid when the
    // controller is rebuilt.
    service.Inject("POST", "/v1/vexo/campaign/reward-runs/:id/finish", fakeservice::Fault::WithStatus(503, ""));
    PlayAndClear();
    ASSERT_EQ(PendingIds(token), std::vector<std::string> { run->RunId() });
    const std::string id = run->RunId();

    // The new controller never saw this run; the entry in the preferences file is all it has to
    // settle from.
    Make();
    service.ClearFaults();
    rewards->RetryCampaignSettlements();
    Pump();
    EXPECT_EQ(rewardsService.RunById(id)->Payments, 1);
    EXPECT_TRUE(PendingIds(token).empty());
    // Not the panel's run after the restart: only the wallet learns of it.
    EXPECT_FALSE(rewards->Settlement());
    EXPECT_EQ(wallets.back(), startCoins + 30);
}

TEST_F(CampaignRewardsTest, TwoFinishesOfOneRunPayOnce)
{
    service.Inject("POST", "/v1/vexo/campaign/reward-runs/:id/finish", fakeservice::Fault::Hold(), 1);
    run = std::make_unique<CampaignRun>(12, Rules(), PreparationBonus::None, "run-both");
    rewards->RegisterStageReward(*run);
    Pump();
    rewards->FinishStageReward(*run);
    // From here to ReleaseHeld the first finish is in flight, which is the state that the next
    // calls have to meet.
    ASSERT_TRUE(Until([&] { return service.HeldCount() == 1; }));
    // A sync meets the live finish: it does not send a second one.
    rewards->RetryCampaignSettlements();
    rewards->FinishStageReward(*run);
    // A second copy of the game on the same account does send one.
    auto other = Wire(std::make_unique<CampaignRewards>(*store, &api, &account, &ads, Starter(), false));
    // It shares the store and so finds "run-both" in the pending list, but knows nothing of the
    // first controller's live finish. Only one request is held, so this one is answered at once
    // and the held one later finds the run paid.
    other->RetryCampaignSettlements();
    ASSERT_TRUE(Until([&] { return Count("POST", FinishPath()) == 2; }));
    service.ReleaseHeld();
    Pump();
    EXPECT_EQ(Count("POST", FinishPath()), 2);
    EXPECT_EQ(Payments(), 1);
    EXPECT_EQ(WalletOf(token).coins, startCoins + 30);
    EXPECT_TRUE(PendingIds(token).empty());
    EXPECT_EQ(LastLine(), (Line { "", 30, 2 }));
}

TEST_F(CampaignRewardsTest, AnExpiredPendingRewardIsDroppedWithoutARequest)
{
    PendingCampaignResults stored;
    // The limit is exclusive: an entry expiring exactly now is already too old, while one with ten
    // seconds left is still tried.
    stored.runs = { { "run-old", unixNow }, { "run-fresh", unixNow + 10 } };
    pendingcampaign::Save(*store, IdOf(token), stored);
    // The failing finish keeps "run-fresh" in the list, so "run-old" can only have left it through
    // its expiry.
    service.Inject("POST", "/v1/vexo/campaign/reward-runs/:id/finish", fakeservice::Fault::WithStatus(503, ""));
    rewards->RetryCampaignSettlements();
    Pump();
    EXPECT_EQ(Count("POST", "/v1/vexo/campaign/reward-runs/run-old/finish"), 0);
    EXPECT_EQ(Count("POST", "/v1/vexo/campaign/reward-runs/run-fresh/finish"), 1);
    EXPECT_EQ(PendingIds(token), std::vector<std::string> { "run-fresh" });
}

TEST_F(CampaignRewardsTest, AnUnreadablePendingListIsKeptAsideBeforeItIsTreatedAsEmpty)
{
    const std::string key = CampaignRewards::PendingCampaignKey(IdOf(token));
    EXPECT_EQ(key, "vexo.pending-campaign." + IdOf(token));
    struct Case {
        const char* text;
        // The ids expected to be read from the text despite its damage.
        std::vector<std::string> taken;
    };
    // In order: text cut short, an array in place of an object, an expiry that is no number, an id
    // with path characters beside a good one, and a duplicate beside an entry without an id. Good
    // neighbours of a bad entry are kept. An expiry of 9 is long past, yet "run-2" is loaded:
    // loading does not judge expiry, settling does.
    const Case cases[] = {
        { "{\"runs\":[{\"id\":\"run-1\",\"expires\":", {} },
        { "[1,2]", {} },
        { "{\"runs\":[{\"id\":\"run-1\",\"expires\":\"soon\"}]}", {} },
        { "{\"runs\":[{\"id\":\"../../v1/vexo/shop/buy?x=\",\"expires\":1},{\"id\":\"run-2\",\"expires\":9}]}",
            { "run-2" } },
        { "{\"runs\":[{\"id\":\"run-2\",\"expires\":9},{\"id\":\"run-2\",\"expires\":9},{\"expires\":3}]}",
            { "run-2" } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        store->DeleteAll();
        store->SetString(key, c.text);
        // The first name is already taken, so the new copy must go under ".unreadable.2" and leave
        // the older one as it was.
        store->SetString(key + ".unreadable", "an older one");
        auto loaded = rewards->LoadPendingCampaign(IdOf(token));
        std::vector<std::string> ids;
        for (auto& r : loaded.runs)
            ids.push_back(*r.id);
        EXPECT_EQ(ids, c.taken);
        store->Reload(); // what reached the file
        EXPECT_EQ(store->GetString(key + ".unreadable"), "an older one");
        EXPECT_EQ(store->GetString(key + ".unreadable.2"), c.text);
        // Read again: taken whole now, nothing more set aside.
        EXPECT_EQ(rewards->LoadPendingCampaign(IdOf(token)).runs.size(), c.taken.size());
        EXPECT_FALSE(store->HasKey(key + ".unreadable.3"));
    }
    EXPECT_TRUE(service.Requests().empty());
}

TEST_F(CampaignRewardsTest, AnotherAccountNeverSettlesSeesOrDoublesTheReward)
{
    const std::string other = NewAccount("bia@example.com");
    service.Inject("POST", "/v1/vexo/campaign/reward-runs/:id/finish", fakeservice::Fault::Hold(), 1);
    run = std::make_unique<CampaignRun>(12, Rules(), PreparationBonus::None, "run-ana");
    rewards->RegisterStageReward(*run);
    Pump();
    rewards->FinishStageReward(*run);
    ASSERT_TRUE(Until([&] { return service.HeldCount() == 1; }));
    // The account changes while the finish is in flight, so the reply arrives with someone else
    // signed in.
    SignOut();
    SignIn(other);
    service.ReleaseHeld();
    Pump();
    // Paid on the service to the one who played, but nothing here for the other account.
    EXPECT_EQ(Payments(), 1);
    EXPECT_TRUE(lines.empty());
    EXPECT_TRUE(wallets.empty());
    // The reply is not applied, so the entry waits in its owner's list until that account signs in
    // again.
    EXPECT_EQ(PendingIds(token), std::vector<std::string> { "run-ana" });
    rewards->RetryCampaignSettlements();
    rewards->WatchStageReward();
    rewards->UpdateStageReward(std::nullopt);
    Pump();
    EXPECT_EQ(Count("POST", "/v1/vexo/campaign/reward-runs/run-ana/finish"), 1);
    EXPECT_TRUE(icons.empty());
    // No line had been recorded before the three calls above, so this blank one comes from them:
    // no amount and no offer.
    EXPECT_EQ(LastLine(), (Line { "" }));

    SignOut();
    SignIn(token);
    // The service paid during the held request. This finish brings the settlement back without a
    // second payment, hence 30 coins and not 60.
    rewards->RetryCampaignSettlements();
    Pump();
    EXPECT_TRUE(PendingIds(token).empty());
    EXPECT_EQ(LastLine(), (Line { "", 30, 2 }));
    EXPECT_EQ(WalletOf(token).coins, startCoins + 30);
    // Both accounts are new, so the first one's starting balance also serves as the second one's
    // untouched balance.
    EXPECT_EQ(WalletOf(other).coins, startCoins);

    // A settlement held for one account is not doubled once another signs in.
    SignOut();
    SignIn(other);
    rewards->WatchStageReward();
    Pump();
    EXPECT_TRUE(ads.shown.empty());
    EXPECT_EQ(Count("POST", "/v1/vexo/campaign/reward-runs/run-ana/ad-intent"), 0);
}

TEST_F(CampaignRewardsTest, TheVideoIsPolledUntilPaid)
{
    PlayAndClear();
    rewards->WatchStageReward();
    ASSERT_TRUE(Until([&] { return !ads.shown.empty(); }));
    EXPECT_EQ(lines.back(), (Line { std::string(CampaignRewards::OpeningVideoText) }));
    rewards->WatchStageReward(); // one flow at a time
    ads.Complete(true);
    const std::string path = "/v1/vexo/campaign/reward-runs/" + run->RunId();
    // Watching the video to its end is not enough: after three polls without a confirmation from
    // the service the text is still the waiting one.
    ASSERT_TRUE(Until([&] { return Count("GET", path) == 3; }));
    EXPECT_EQ(LastLine(), (Line { std::string(CampaignRewards::AwaitingVideoText) }));
    rewardsService.ConfirmStageView(*ads.shown.back().id);
    Pump();
    EXPECT_EQ(Count("POST", path + "/ad-intent"), 1);
    EXPECT_EQ(rewardsService.RunById(run->RunId())->BonusPayments, 1);
    // Once the bonus is paid, bonus and multiplier drop to zero, which takes the offer away.
    EXPECT_EQ(LastLine(), (Line { "", 0, 0 }));
    // Only the coins double, 30 + 30 = 60; the diamond and the 20 xp stay as they were.
    EXPECT_EQ(icons.back(), (std::vector<int> { 60, 1, 20 }));
    EXPECT_EQ(wallets.back(), startCoins + 60);
    EXPECT_FALSE(rewards->VideoBusy());
    rewards->WatchStageReward(); // paid: no more offer
    Pump();
    EXPECT_EQ(ads.shown.size(), 1u);
}

TEST_F(CampaignRewardsTest, AnUnconfirmedVideoIsAbandonedAtItsCap)
{
    PlayAndClear();
    rewards->WatchStageReward();
    ASSERT_TRUE(Until([&] { return !ads.shown.empty(); }));
    ads.Complete(true);
    const double started = engine::Time::RealtimeSinceStartup();
    Pump(3000, 0.25);
    const std::string path = "/v1/vexo/campaign/reward-runs/" + run->RunId();
    // An exact count: fewer polls would mean giving up early, more would mean that the cap does
    // not hold.
    EXPECT_EQ(Count("GET", path), CampaignRewards::VideoPolls);
    EXPECT_GE(engine::Time::RealtimeSinceStartup() - started, 28.0);
    EXPECT_EQ(LastLine(), (Line { std::string(CampaignRewards::PendingVideoText) }));
    EXPECT_FALSE(rewards->VideoBusy());
}

TEST_F(CampaignRewardsTest, ACancelledVideoRestoresTheOfferWithoutPolling)
{
    PlayAndClear();
    rewards->WatchStageReward();
    ASSERT_TRUE(Until([&] { return !ads.shown.empty(); }));
    ads.Complete(false);
    Pump();
    EXPECT_EQ(LastLine(), (Line { "", 30, 2 }));
    // No view was completed, so there is nothing to ask the service about.
    EXPECT_EQ(Count("GET", "/v1/vexo/campaign/reward-runs/" + run->RunId()), 0);
}

TEST_F(CampaignRewardsTest, ABonusAboveTheOfferIsNoConfirmation)
{
    PlayAndClear();
    // Replaces only the poll's answer; registration, finish and ad intent still go to the regular
    // fake service.
    service.Route("GET", "/v1/vexo/campaign/reward-runs/:id", [](const fakeservice::Request&) {
        StageSettlement inflated;
        inflated.credits = 30;
        inflated.bonusPaid = 100000;
        inflated.adPaid = true;
        // 100030 is 30 plus 100000, so the reply agrees with itself and claims to be paid. What
        // rules it out is that doubling a reward of 30 can add no more than 30.
        inflated.wallet = PlatformWallet { 100030, 0, 99 };
        return fakeservice::Reply::Json(200, protocol::ToJson(inflated));
    });
    rewards->WatchStageReward();
    ASSERT_TRUE(Until([&] { return !ads.shown.empty(); }));
    ads.Complete(true);
    Pump(3000, 0.5);
    EXPECT_EQ(LastLine(), (Line { std::string(CampaignRewards::PendingVideoText) }));
    EXPECT_EQ(icons.back(), (std::vector<int> { 30, 1, 20 }));
    EXPECT_EQ(wallets.back(), startCoins + 30);
}

TEST_F(CampaignRewardsTest, StoppedRoutinesGiveTheirFlagsBack)
{
    PlayAndClear();
    rewards->WatchStageReward();
    ASSERT_TRUE(Until([&] { return !ads.shown.empty(); }));
    ads.Complete(true);
    ASSERT_TRUE(Until([&] { return Count("GET", "/v1/vexo/campaign/reward-runs/" + run->RunId()) == 2; }));
    ASSERT_TRUE(rewards->VideoBusy());

    service.Inject("POST", "/v1/vexo/campaign/reward-runs/:id/finish", fakeservice::Fault::Hold());
    PendingCampaignResults stored;
    stored.runs = { { "run-held", unixNow + 100 } };
    // Puts a second run in the list, so that a sync and a video are both under way when the
    // routines are stopped.
    pendingcampaign::Save(*store, IdOf(token), stored);
    rewards->RetryCampaignSettlements();
    ASSERT_TRUE(Until([&] { return service.HeldCount() == 1; }));
    ASSERT_TRUE(rewards->Retrying());
    ASSERT_TRUE(rewards->Settling("run-held"));

    routines.StopEverything();
    // A stopped routine never reaches its last lines, so the flags must be released when it is
    // torn down. A flag left set would block the next video or sync, as only one runs at a time.
    EXPECT_FALSE(rewards->VideoBusy());
    EXPECT_FALSE(rewards->Retrying());
    EXPECT_FALSE(rewards->Settling("run-held"));
    service.ReleaseHeld();
    // Objects gone with routines still running: nothing is touched.
    service.Inject("POST", "/v1/vexo/campaign/reward-runs/:id/finish", fakeservice::Fault::Hold());
    // "run-held" was never answered and is still listed, so it is sent again, which also shows
    // that the released flags let a new sync start.
    rewards->RetryCampaignSettlements();
    ASSERT_TRUE(Until([&] { return service.HeldCount() == 1; }));
    // The controller goes while its finish is still waiting. The reply is released and pumped only
    // afterwards, when a routine that still used the object would touch freed memory.
    rewards.reset();
    service.ClearFaults();
    service.ReleaseHeld();
    Pump();
}

} // namespace
