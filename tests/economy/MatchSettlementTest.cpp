// The online match against the machine on the loopback service: the start with its kept key,
// the result on disk before its finish goes out, failed finishes retried after a restart with
// the same key and paid once, another account's result kept and settled for that account, a
// writer killed mid-write, the double reward by video and its poll, the end interstitial's
// window, and the texts of the result card.
#include "EconomyFixture.h"
#include "tests/support/AdUnits.h"

#include "engine/core/Files.h"
#include "match/BallCatalog.h"

#include <csignal>
#include <sys/wait.h>

namespace {

using Reward = RecordingEconomyScreens::Reward;

class MatchSettlementTest : public EconomyFixture {
protected:
    MatchSettlementTest()
    {
        fakeservice::FakeEconomy::Settings settings;
        settings.Integrations = vexotest::TestAdUnits();
        economy.Configure(settings);
        token = NewAccount("partida@vexo.test");
        Start();
    }
    MatchSettlement& Match() { return SettlementMember(); }

    // Opens an online match and plays it to the end with this score.
    void Play(int player, int opponent)
    {
        bool began = false;
        Match().Begin(1, 0, [&] { began = true; });
        Pump();
        ASSERT_TRUE(began) << "the match did not start";
        Match().Complete(player, opponent);
    }
    std::string MainFileText() const
    {
        return engine::Files::ReadText(folder / "pending-result.json").value_or("<missing>");
    }
    int Payments(const std::string& matchId) const { return economy.MatchById(matchId).value().Payments; }

    std::string token;
};

} // namespace

TEST_F(MatchSettlementTest, StartKeyIsKeptAcrossALostReplyAndOpensOneMatch)
{
    SignIn(token);
    service.Inject("POST", "/v1/vexo/matches", fakeservice::Fault::Lost(), 1);
    int began = 0;
    Match().Begin(2, 7, [&] { ++began; });
    Pump();
    EXPECT_EQ(began, 0);
    EXPECT_TRUE(screens.Saw("hub"));
    EXPECT_EQ(screens.messages.back(), VexoApi::UnavailableText);
    ASSERT_TRUE(Match().StartKey());
    const std::string key = *Match().StartKey();

    Match().Begin(2, 7, [&] { ++began; });
    Pump();
    EXPECT_EQ(began, 1);
    auto starts = RequestsTo("POST", "/v1/vexo/matches");
    ASSERT_EQ(starts.size(), 2u);
    for (const auto& start : starts) {
        EXPECT_EQ(start.Header("Idempotency-Key"), key);
        EXPECT_EQ(start.BodyJson()["ballId"], std::string(BallCatalog::Get(0).Id)); // ball 7 plays as ball 0
        EXPECT_EQ(start.BodyJson()["difficulty"], 2);
    }
    EXPECT_EQ(economy.Matches().size(), 1u);
    EXPECT_EQ(Match().MatchId(), economy.Matches()[0].Id);
    EXPECT_EQ(OpenMatch(), Match().MatchId());
    EXPECT_EQ(data->activeMatchId, Match().MatchId());
    EXPECT_FALSE(Match().StartKey());
    EXPECT_TRUE(screens.Saw("close"));
}

TEST_F(MatchSettlementTest, StaleOpenMatchIsAbandonedBeforeTheNextStarts)
{
    SignIn(token);
    Play(7, 2);
    Pump();
    // Whether the service confirms the abandon: a confirmed one is never sent again; one it
    // missed leaves the match open there, so the next start abandons it first.
    for (const bool missed : { false, true }) {
        SCOPED_TRACE(missed ? "abandon missed" : "abandon confirmed");
        Match().Begin(0, 0, [] {});
        Pump();
        const std::string left = Match().MatchId();
        ASSERT_FALSE(left.empty());
        if (missed)
            service.Inject(
                "POST", "/v1/vexo/matches/:id/abandon", fakeservice::Fault::WithStatus(503, "Fora do ar."), 1);
        Match().Abandon();
        EXPECT_TRUE(OpenMatch().empty());
        Pump();
        EXPECT_EQ(data->activeMatchId.has_value(), missed);
        Match().Begin(0, 0, [] {});
        Pump();
        EXPECT_EQ(RequestsTo("POST", "/v1/vexo/matches/" + left + "/abandon").size(), missed ? 2u : 1u);
        EXPECT_NE(Match().MatchId(), left);
        EXPECT_FALSE(Match().MatchId().empty());
        EXPECT_FALSE(busy);
        Match().Abandon();
        Pump();
    }
}

TEST_F(MatchSettlementTest, OfflineMatchPaysNothingAndWritesNoFile)
{
    Match().Complete(7, 0); // signed out
    SignIn(token);
    Match().Complete(7, 0); // online, but no online match was opened
    EXPECT_EQ(screens.rewards,
        (std::vector<Reward> { { std::string(MatchSettlement::OfflineText), false, false, 2 },
            { std::string(MatchSettlement::OfflineText), false, false, 2 } }));
    EXPECT_FALSE(std::filesystem::exists(folder / "pending-result.json"));
    int began = 0;
    Match().Offline([&] { ++began; });
    EXPECT_EQ(began, 1);
}

TEST_F(MatchSettlementTest, ResultIsOnDiskBeforeTheFinishGoesOut)
{
    SignIn(token);
    service.Inject("POST", "/v1/vexo/matches/:id/finish", fakeservice::Fault::Hold(), 1);
    Play(7, 4);
    Frames(20);
    ASSERT_EQ(service.HeldCount(), 1);
    auto finish = RequestsTo("POST", "/v1/vexo/matches/" + economy.Matches()[0].Id + "/finish");
    ASSERT_EQ(finish.size(), 1u);
    ASSERT_TRUE(Match().Pending());
    const std::string key = *Match().Pending()->key;
    EXPECT_EQ(finish[0].Header("Idempotency-Key"), key);
    EXPECT_EQ(MainFileText(),
        R"({"accountId":")" + AccountId(token) + R"(","matchId":")" + economy.Matches()[0].Id + R"(","key":")" + key
            + R"(","result":{"playerScore":7,"opponentScore":4}})");
    EXPECT_EQ(screens.LastReward(), (Reward { std::string(MatchSettlement::ConfirmingText), false, false, 2 }));
    EXPECT_TRUE(OpenMatch().empty());

    service.ReleaseHeld();
    Pump();
    EXPECT_FALSE(Match().Pending());
    EXPECT_FALSE(std::filesystem::exists(folder / "pending-result.json"));
    ASSERT_TRUE(Match().Settlement());
    EXPECT_EQ(screens.LastReward(), (Reward { "", true, false, 2 })); // a video is ready
    EXPECT_EQ(screens.icons.back(), (std::vector<int> { 50, 0, 25 }));
    EXPECT_EQ(ServiceWallet(token).coins, 550);
    EXPECT_EQ(data->wallet->coins, 550);
}

TEST_F(MatchSettlementTest, FailedFinishRetriedAfterARestartSendsTheSameKeyAndPaysOnce)
{
    SignIn(token);
    service.Inject("POST", "/v1/vexo/matches/:id/finish", fakeservice::Fault::WithStatus(503, "Tente já já."), 2);
    Play(3, 7);
    Pump();
    EXPECT_EQ(screens.LastReward(), (Reward { std::string(MatchSettlement::RetryText), false, true, 2 }));
    EXPECT_EQ(screens.messages.back(), "Tente já já.");
    Match().Sync(); // the retry button
    Pump();
    EXPECT_EQ(screens.LastReward().Text, MatchSettlement::RetryText);
    const std::string onDisk = MainFileText();

    // The game restarts: new members over the same data folder, the same account signs in.
    Start();
    EXPECT_FALSE(Match().Pending());
    SignIn(token);
    ASSERT_TRUE(Match().Pending());
    EXPECT_EQ(MainFileText(), onDisk);
    Match().Begin(1, 0, [] { ADD_FAILURE() << "a pending result must block a new match"; });
    EXPECT_EQ(screens.messages.back(), MatchSettlement::PendingBlocksText);
    routines.Start(nullptr, Match().RetrySettlement(0)); // the automatic sync
    Pump();

    const std::string id = economy.Matches()[0].Id;
    auto finishes = RequestsTo("POST", "/v1/vexo/matches/" + id + "/finish");
    ASSERT_EQ(finishes.size(), 3u);
    for (const auto& f : finishes) {
        EXPECT_EQ(f.Header("Idempotency-Key"), finishes[0].Header("Idempotency-Key"));
        EXPECT_EQ(f.Body, R"({"playerScore":3,"opponentScore":7})");
    }
    EXPECT_FALSE(std::filesystem::exists(folder / "pending-result.json"));
    EXPECT_EQ(Payments(id), 1);
    EXPECT_EQ(ServiceWallet(token).coins, 510);
    Match().Sync(); // nothing pending any more: polls the settlement, pays nothing
    Pump();
    EXPECT_EQ(Payments(id), 1);
}

TEST_F(MatchSettlementTest, LostFinishReplyIsRetriedWithItsKeyAndPaidOnce)
{
    SignIn(token);
    service.Inject("POST", "/v1/vexo/matches/:id/finish", fakeservice::Fault::Lost(), 1);
    Play(7, 0);
    Pump();
    const std::string id = economy.Matches()[0].Id;
    EXPECT_EQ(Payments(id), 1); // carried out, the answer lost
    ASSERT_TRUE(Match().Pending());
    Match().Sync();
    Pump();
    EXPECT_FALSE(Match().Pending());
    ASSERT_TRUE(Match().Settlement());
    EXPECT_EQ(Match().Settlement()->coins, 50);
    EXPECT_EQ(Payments(id), 1);
    EXPECT_EQ(ServiceWallet(token).coins, 550);
}

TEST_F(MatchSettlementTest, AnotherAccountsPendingResultSurvivesAndIsSettledForIt)
{
    const std::string other = NewAccount("outra@vexo.test");
    SignIn(token);
    service.Inject("POST", "/v1/vexo/matches/:id/finish", fakeservice::Fault::WithStatus(500, "Falhou."));
    Play(7, 1);
    Pump();
    const std::string first = economy.Matches()[0].Id;
    SignOut();

    SignIn(other);
    EXPECT_FALSE(Match().Pending()); // not this account's
    service.ClearFaults();
    Play(2, 7);
    Pump();
    ASSERT_TRUE(Match().Settlement());
    EXPECT_EQ(ServiceWallet(other).coins, 510);
    EXPECT_FALSE(std::filesystem::exists(folder / "pending-result.json"));
    ASSERT_TRUE(std::filesystem::exists(folder / PendingResultStore::AccountFileName(AccountId(token))));
    SignOut();

    SignIn(token);
    ASSERT_TRUE(Match().Pending());
    EXPECT_EQ(Match().Pending()->matchId, first);
    routines.Start(nullptr, Match().RetrySettlement(0));
    Pump();
    EXPECT_FALSE(Match().Pending());
    EXPECT_EQ(Payments(first), 1);
    EXPECT_EQ(ServiceWallet(token).coins, 550);
    EXPECT_EQ(ServiceWallet(other).coins, 510);
    EXPECT_TRUE(std::filesystem::is_empty(folder));
}

TEST_F(MatchSettlementTest, GameKilledWhileWritingTheResultStillSettlesItOnce)
{
    SignIn(token);
    service.Inject("POST", "/v1/vexo/matches/:id/finish", fakeservice::Fault::WithStatus(503, "Fora do ar."));
    Play(7, 5);
    Pump();
    const PendingSettlement written = *Match().Pending();
    PendingSettlement rewritten = written;
    rewritten.key = "second-write-key";

    // A game process writing the result over and over is killed in the middle of it.
    int ends[2];
    ASSERT_EQ(::pipe(ends), 0);
    pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        ::close(ends[0]);
        PendingResultStore writer(folder);
        for (int n = 0;; ++n) {
            writer.Write(n % 2 ? written : rewritten);
            char c = 'w';
            if (::write(ends[1], &c, 1) != 1)
                ::_exit(0);
        }
    }
    ::close(ends[1]);
    for (int seen = 0; seen < 3;) {
        char c;
        const auto got = ::read(ends[0], &c, 1);
        ASSERT_GE(got, 1) << "the writer stopped on its own";
        ++seen;
    }
    ::kill(child, SIGKILL);
    int status = 0;
    ::waitpid(child, &status, 0);
    ::close(ends[0]);
    const std::string text = MainFileText();
    EXPECT_TRUE(text == PendingResultStore::Encode(written) || text == PendingResultStore::Encode(rewritten)) << text;

    service.ClearFaults();
    Start();
    SignIn(token);
    ASSERT_TRUE(Match().Pending());
    routines.Start(nullptr, Match().RetrySettlement(0));
    Pump();
    EXPECT_FALSE(Match().Pending());
    EXPECT_FALSE(std::filesystem::exists(folder / "pending-result.json"));
    EXPECT_EQ(Payments(written.matchId.value()), 1);
    EXPECT_EQ(ServiceWallet(token).coins, 550);
}

TEST_F(MatchSettlementTest, WatchedVideoDoublesTheRewardOnceConfirmed)
{
    SignIn(token);
    Play(7, 0);
    Pump();
    ASSERT_TRUE(screens.LastReward().Double);
    Match().DoubleReward();
    EXPECT_TRUE(busy);
    Match().DoubleReward(); // busy: ignored
    ASSERT_TRUE(Until([this] { return !busy; }));
    EXPECT_EQ(RequestsTo("POST", "/v1/vexo/ads/intents").size(), 1u);
    EXPECT_EQ(screens.LastReward(), (Reward { std::string(MatchSettlement::AwaitingAdText), false, false, 2 }));
    Frames(30); // two polls, not confirmed yet
    EXPECT_EQ(screens.LastReward().Text, MatchSettlement::AwaitingAdText);
    economy.ConfirmAdView("intent-1");
    Pump();
    EXPECT_EQ(screens.LastReward(), (Reward { std::string(MatchSettlement::BonusText), false, false, 2 }));
    EXPECT_EQ(screens.icons.back(), (std::vector<int> { 90, 0, 25 }));
    EXPECT_EQ(data->wallet->coins, 590);
}

TEST_F(MatchSettlementTest, VideoClosedWithoutRewardOrUnavailableOrUnconfirmed)
{
    SignIn(token);
    Play(7, 0);
    Pump();
    ads.Settings.RewardEarned = false;
    Match().DoubleReward();
    Pump();
    EXPECT_FALSE(busy);
    // The line comes back; the offer with it once the next video has loaded.
    EXPECT_EQ(screens.LastReward(), (Reward { "", false, false, 2 }));
    Match().UpdateReward();
    EXPECT_EQ(screens.LastReward(), (Reward { "", true, false, 2 }));

    ads.Settings.LoadsFail = true;
    ads.Settings.RewardEarned = true;
    Match().DoubleReward(); // takes the reloaded video; the next load fails
    ASSERT_TRUE(Until([this] { return !busy; }));
    EXPECT_EQ(screens.LastReward().Text, MatchSettlement::AwaitingAdText);
    Pump(); // fifteen polls and no confirmation
    EXPECT_EQ(screens.LastReward(), (Reward { std::string(MatchSettlement::AdUnconfirmedText), false, true, 2 }));
    EXPECT_EQ(RequestsTo("GET", "/v1/vexo/matches/" + economy.Matches()[0].Id + "/reward").size(), 15u);

    Match().DoubleReward(); // no video ready now
    EXPECT_EQ(screens.LastReward(), (Reward { std::string(MatchSettlement::VideoUnavailableText), true, false, 2 }));
    EXPECT_EQ(RequestsTo("POST", "/v1/vexo/ads/intents").size(), 2u);
}

TEST_F(MatchSettlementTest, ForcedAdFollowsOnlyWithinTheWindowAfterTheMatch)
{
    fakeservice::FakeEconomy::Settings settings;
    PlatformIntegrations units;
    units.androidInterstitial = "interstitial-unit";
    settings.Integrations = units;
    settings.ForcedAd = true;
    economy.Configure(settings);
    auto shows = [this] {
        return std::count(ads.History().begin(), ads.History().end(), "show interstitial interstitial-unit");
    };
    for (double delay : { 3.0, 4.0 }) {
        SignIn(token);
        service.Inject("POST", "/v1/vexo/matches/:id/finish", fakeservice::Fault::Hold(), 1);
        const auto before = shows();
        Play(7, 0);
        // The finish must be held before it is released; waiting for it leaves the clock alone.
        ASSERT_TRUE(Until([this] { return service.HeldCount() == 1; }, 3000, 0.0));
        Frames(static_cast<int>(delay * 10));
        service.ReleaseHeld();
        // The reply arrives without the clock moving on, so the delay is exactly the one set.
        ASSERT_TRUE(Until([this] { return Match().Settlement().has_value(); }, 5000, 0.0));
        Pump();
        EXPECT_EQ(shows() - before, delay < MatchSettlement::InterstitialWindow ? 1 : 0) << delay;
        Frames(400); // past the interstitial spacing
    }
}

TEST_F(MatchSettlementTest, SettlementWalletFollowsTheVersionRule)
{
    SignIn(token);
    service.Inject("POST", "/v1/vexo/matches/:id/finish", fakeservice::Fault::Hold(), 1);
    Play(7, 0);
    // On a loaded machine the finish may reach the service only after a few frames; releasing
    // before it is held would leave it held for good.
    ASSERT_TRUE(Until([this] { return service.HeldCount() == 1; }, 3000, 0.0));
    data->wallet = PlatformWallet { 9999, 0, 1000 }; // a purchase landed meanwhile
    service.ReleaseHeld();
    ASSERT_TRUE(Until([this] { return Match().Settlement().has_value(); }));
    EXPECT_EQ(data->wallet->coins, 9999);
    Pump();
}

TEST_F(MatchSettlementTest, DuelRewardIsShownOrItsFailureText)
{
    SignIn(token);
    routines.Start(nullptr, Match().DuelCompleted("duel-unknown"));
    Pump();
    EXPECT_EQ(screens.LastReward(), (Reward { "Recompensa não encontrada.", false, false, 2 }));
    EXPECT_FALSE(busy);

    Play(7, 6);
    Pump();
    const std::string id = economy.Matches()[0].Id;
    screens.rewards.clear();
    routines.Start(nullptr, Match().DuelCompleted(id));
    Pump();
    EXPECT_EQ(screens.LastReward(), (Reward { "", true, false, 2 }));
    EXPECT_EQ(screens.icons.back(), (std::vector<int> { 50, 0, 25 }));
    EXPECT_EQ(Payments(id), 1);
}
