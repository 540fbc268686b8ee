// The campaign's paid side through the real game and online client against the loopback
// service: a cleared stage's reward confirmed and shown on the victory panel's tiles, a finish
// whose reply was lost kept pending and paid once when the account comes back (a new sign-in or
// a restart), and the defeat card's coin continue charged once when its first reply was lost.
#include "FakeAccounts.h"
#include "FakeCampaign.h"
#include "FakeCampaignRewards.h"
#include "FakeService.h"
#include "FakeSignIn.h"
#include "controller/CampaignContinues.h"
#include "controller/CampaignRewards.h"
#include "controller/PendingCampaignResults.h"
#include "engine/core/Args.h"
#include "engine/core/Log.h"
#include "engine/net/HttpClient.h"
#include "engine/platform/SessionStore.h"
#include "engine/ui/Selectable.h"
#include "match/CampaignLayout.h"
#include "online/VexoPlatform.h"
#include "protocol/VexoApi.h"
#include "protocol/VexoSessionStore.h"
#include "tests/controller/OnlineCampaignFixture.h"
#include "tests/support/SceneQueries.h"

#include <array>
#include <memory>
#include <string>
#include <vector>

namespace {

using vexotest::FindUnder;
using vexotest::Shown;

constexpr const char* Email = "jogadora@vexo.test";
constexpr const char* Password = "senha longa e secreta";

using vexotest::ShowsText;

class CampaignPaymentsTest : public campaignroad::OnlineCampaignBase {
protected:
    CampaignPaymentsTest()
        : OnlineCampaignBase("vexo-campaign-payments", Email, Password, "Jogadora")
    {
    }

    // Stage 1 started from the stage picker's action, after its lesson; its reward run registered.
    void StartStage()
    {
        ASSERT_TRUE(Hud().OnCampaign);
        Hud().OnCampaign(1, PreparationBonus::None);
        AcceptLesson();
        ASSERT_TRUE(game->Playing());
        // Registration is answered on a later frame, so Done is awaited before Accepted is read.
        // The null check comes first because there may be no start object yet.
        ASSERT_TRUE(Until([&] { return Rewards().StageRewardStart() && Rewards().StageRewardStart()->Done; }));
        ASSERT_TRUE(Rewards().StageRewardStart()->Accepted);
    }
    std::string RunId() const { return game->Match()->Campaign()->RunId(); }
    std::string FinishPath() const { return "/v1/vexo/campaign/reward-runs/" + RunId() + "/finish"; }
    // A run the service doesn't know falls back to a default Run, so the lookup never dereferences
    // an empty result.
    int Payments(const std::string& run) const
    {
        return rewardsService.RunById(run).value_or(fakeservice::FakeCampaignRewards::Run {}).Payments;
    }
    // Matches the exact path that was sent, so a finish is counted through FinishPath() with its
    // real run id, while Inject is given the ":id" pattern.
    int Sent(const std::string& method, const std::string& path) const
    {
        int n = 0;
        for (const auto& r : service.Requests())
            n += r.Method == method && r.Path == path;
        return n;
    }
    // Reads the saved preferences for this account and not the game's memory, so it also shows
    // what outlives a sign-out or a restart.
    std::vector<std::string> Pending() const
    {
        std::vector<std::string> ids;
        for (const auto& r : pendingcampaign::Load(engine::Preferences::Default(), accountId).runs)
            ids.push_back(*r.id);
        return ids;
    }
    // The client's own copy of the balance. Tests compare it with ServiceCoins() to show that both
    // sides agree.
    std::int64_t ClientCoins() const { return Platform().Data()->wallet.value_or(PlatformWallet {}).coins; }
    std::array<int, 3> Tiles() { return Flow().StageRewardIcons().amounts; }
};

} // namespace

TEST_F(CampaignPaymentsTest, AClearedStageIsConfirmedAndShownOnTheRewardTiles)
{
    SignedIn();
    const std::int64_t before = ServiceCoins();
    StartStage();
    const std::string run = RunId();

    // The finish is held: the panel says the reward is being confirmed and shows no amounts.
    service.Inject("POST", "/v1/vexo/campaign/reward-runs/:id/finish", fakeservice::Fault::Hold(), 1);
    // The hold has to be in place before this, because clearing the stage is what sends the
    // finish.
    ClearStage();
    ASSERT_TRUE(Flow().CampaignVictoryVisible());
    ASSERT_TRUE(Until([&] { return service.HeldCount() == 1; }));
    EXPECT_EQ(Flow().StageCoinsText(), std::string(CampaignFlow::ConfirmingText));
    EXPECT_EQ(Tiles(), (std::array<int, 3> { 0, 0, 0 }));
    EXPECT_EQ(Pending(), std::vector<std::string> { run }) << "kept until the service confirms it";

    service.ReleaseHeld();
    // Waits for any change and leaves the exact amounts to the next check, so a wrong reward fails
    // with its values printed and not as a timeout.
    ASSERT_TRUE(Until([&] { return Tiles() != std::array<int, 3> { 0, 0, 0 }; }));
    EXPECT_EQ(Tiles(), (std::array<int, 3> { 30, 1, 20 }));
    EXPECT_EQ(Flow().StageCoinsText(), "");
    EXPECT_FALSE(Flow().StageVideoShown()) << "no rewarded video is ever ready on the desktop";
    EXPECT_EQ(Payments(run), 1);
    EXPECT_EQ(ServiceCoins(), before + 30);
    EXPECT_EQ(ClientCoins(), ServiceCoins()) << "the settlement's wallet is adopted";
    EXPECT_TRUE(Pending().empty());
    EXPECT_FALSE(Rewards().Settling(run));
    // Counts the registration alone: the finish goes to a longer path and doesn't match.
    EXPECT_EQ(Sent("POST", "/v1/vexo/campaign/reward-runs"), 1);
}

// How the account comes back after a finish whose reply was lost.
enum class Return { SignInAgain, Restart };
// GoogleTest finds this by argument-dependent lookup, so it must stay in the same namespace as
// Return. Without it a failure would print the parameter as raw bytes.
void PrintTo(Return r, std::ostream* os) { *os << (r == Return::SignInAgain ? "sign in again" : "restart"); }

// Reuses the payment helpers and adds the parameter, so a TEST_P here runs once for each Return
// value. The base fixture's own tests are not repeated.
class CampaignPendingTest : public CampaignPaymentsTest, public testing::WithParamInterface<Return> { };

TEST_P(CampaignPendingTest, AFinishWhoseReplyWasLostIsPaidOnceWhenTheAccountComesBack)
{
    SignedIn();
    const std::int64_t before = ServiceCoins();
    StartStage();
    const std::string run = RunId();
    // Both strings are copied while the cleared match still exists. After Restart() the path could
    // no longer be built from game->Match().
    const std::string finish = FinishPath();

    // Carried out by the service, but the client never hears of it.
    service.Inject("POST", "/v1/vexo/campaign/reward-runs/:id/finish", fakeservice::Fault::Lost(), 1);
    ClearStage();
    // The request is counted once it reaches the service, which can be before the client gives up
    // on the reply. Settling(run) must turn false too before the panel's text is checked.
    ASSERT_TRUE(Until([&] { return Sent("POST", finish) == 1 && !Rewards().Settling(run); }));
    EXPECT_EQ(Flow().StageCoinsText(), std::string(CampaignRewards::SyncingText));
    EXPECT_EQ(Tiles(), (std::array<int, 3> { 0, 0, 0 }));
    // The two sides disagree here on purpose: the service has paid the run, while the client shows
    // zeros and still lists it as pending.
    EXPECT_EQ(Payments(run), 1);
    EXPECT_EQ(Pending(), std::vector<std::string> { run });

    if (GetParam() == Return::SignInAgain) {
        Platform().Session().Logout();
        ASSERT_TRUE(Settle());
        ASSERT_FALSE(Platform().Online());
        EXPECT_EQ(Pending(), std::vector<std::string> { run }) << "signing out keeps it";
        SignedIn();
    } else {
        Restart();
        SignedIn(); // the stored session comes back through the gate
    }
    // An empty list means the finish sent again has been answered. Only then are the totals below
    // final.
    ASSERT_TRUE(Until([&] { return Pending().empty(); }));
    ASSERT_TRUE(Settle());
    // One finish lost its reply and one was sent on return, both for the same run id. The run is
    // paid once, so the balance is before + 30 and not before + 60.
    EXPECT_EQ(Sent("POST", finish), 2);
    EXPECT_EQ(Payments(run), 1);
    EXPECT_EQ(ServiceCoins(), before + 30);
    EXPECT_EQ(ClientCoins(), ServiceCoins());
}

INSTANTIATE_TEST_SUITE_P(Returns, CampaignPendingTest, testing::Values(Return::SignInAgain, Return::Restart),
    [](const testing::TestParamInfo<Return>& info) {
        // GoogleTest allows no spaces in a parameter name, so these differ from the PrintTo texts.
        return info.param == Return::SignInAgain ? std::string("SignInAgain") : std::string("Restart");
    });

TEST_F(CampaignPaymentsTest, ADefeatCardCoinContinueIsChargedOnceAcrossARetry)
{
    // Set before signing in, so that the account the client loads already holds the 500 coins.
    accounts.Update(accountId, [](fakeservice::FakeAccounts::Account& a) { a.Wallet.coins = 500; });
    SignedIn();
    StartStage();
    LoseStage();
    engine::GameObject* defeat = Hud().Modes().DefeatRoot();
    ASSERT_TRUE(Shown(defeat));

    service.Inject("POST", "/v1/vexo/campaign/continue", fakeservice::Fault::Lost(), 1);
    Click(defeat, "+1 CHANCE");
    ASSERT_TRUE(Settle());
    EXPECT_FALSE(game->Playing());
    EXPECT_TRUE(ShowsText(defeat, std::string(VexoApi::UnavailableText)));
    EXPECT_EQ(rewardsService.Charges(), 1); // carried out, reply lost

    Click(defeat, "+1 CHANCE");
    ASSERT_TRUE(Settle());
    // The second click does send a new request, yet Charges() stays at 1: the service takes it as
    // the same purchase.
    EXPECT_EQ(Sent("POST", "/v1/vexo/campaign/continue"), 2);
    EXPECT_EQ(rewardsService.Charges(), 1);
    // One continue costs 120 here: 500 - 120 = 380. A second charge would leave 260.
    EXPECT_EQ(ServiceCoins(), 380);
    EXPECT_EQ(ClientCoins(), 380);
    EXPECT_TRUE(game->Playing()) << "the player serves again";
    EXPECT_FALSE(game->Paused());
    EXPECT_FALSE(Shown(defeat));
    // The continue gives back a single life, and the counter below rises by one although two
    // requests were sent.
    EXPECT_EQ(game->Match()->Campaign()->Lives(), 1);
    EXPECT_EQ(game->Match()->Campaign()->Continues(), 1);
}

TEST_F(CampaignPaymentsTest, AContinueGrantedAfterThePlayerWentBackToTheMenuRevivesNothing)
{
    accounts.Update(accountId, [](fakeservice::FakeAccounts::Account& a) { a.Wallet.coins = 500; });
    SignedIn();
    StartStage();
    LoseStage();
    engine::GameObject* defeat = Hud().Modes().DefeatRoot();
    ASSERT_TRUE(Shown(defeat));

    service.Inject("POST", "/v1/vexo/campaign/continue", fakeservice::Fault::Hold(), 1);
    Click(defeat, "+1 CHANCE");
    ASSERT_TRUE(Until([&] { return service.HeldCount() == 1; }));
    // The player leaves while the reply is still held, so the grant arrives when the defeat card
    // is no longer in use.
    Click(defeat, "VOLTAR AO INÍCIO");
    ASSERT_TRUE(Shown(Screens().menu));
    service.ReleaseHeld();
    // Gives the late reply time to be handled. Without this wait the checks below could pass just
    // because nothing had arrived yet.
    ASSERT_TRUE(Settle());
    // The purchase stands on the service. What the client drops is the revival, so Lives() stays 0
    // where the retry test above ends with 1.
    EXPECT_EQ(rewardsService.Charges(), 1);
    EXPECT_FALSE(game->Playing());
    EXPECT_TRUE(Shown(Screens().menu)) << "the player stays on the menu";
    EXPECT_EQ(game->Match()->Campaign()->Lives(), 0);
    EXPECT_FALSE(Continues().Busy());
}

// Adds the campaign service to the same fake service and accounts. As a member of the derived
// class it is built after those two and destroyed before them, which its references need.
class CampaignServiceRulesTest : public CampaignPaymentsTest {
protected:
    fakeservice::FakeCampaign campaignService { service, accounts };
};

TEST_F(CampaignServiceRulesTest, SigningInAdoptsTheServiceRulesOnceSoItsLaterStagesArePaid)
{
    SignedIn();
    ASSERT_TRUE(Until([&] { return Platform().Api().CampaignVersion == CampaignLayout::Current; }));
    ASSERT_TRUE(Settle());
    // Compared with the fake's own sample, so the test keeps holding if the sample's lives change.
    EXPECT_EQ(game->Campaign().State().Rules().startingLives,
        fakeservice::FakeCampaign::SampleRules(CampaignLayout::Current).startingLives);
    EXPECT_EQ(Sent("GET", "/v1/vexo/rules"), 1);
    EXPECT_TRUE(ServerSupportsStage(12, &Platform().Api()));

    Platform().Session().Logout();
    ASSERT_TRUE(Settle());
    SignedIn();
    // Requests have not been cleared since the first sign-in, so a total of 1 means the second one
    // added none.
    EXPECT_EQ(Sent("GET", "/v1/vexo/rules"), 1) << "adopted rules are not asked for again";
}

TEST_F(CampaignPaymentsTest, TheDefeatCardOffersAVideoContinueOnlyWhereTheAccountHasVideos)
{
    // Both cases share one test and one service. The route below captures the flag by value
    // because its handler is called after the lambda is created, on later frames.
    for (bool rewarded : { false, true }) {
        SCOPED_TRACE(rewarded ? "videos on" : "videos off");
        // The account snapshot with the ad settings of this case.
        service.Route("GET", "/v1/vexo/bootstrap", [this, rewarded](const fakeservice::Request& request) {
            auto account = accounts.Authorize(request);
            if (!account)
                return fakeservice::FakeAccounts::Unauthorized();
            PlatformBootstrap data = accounts.Bootstrap(*account);
            // Only the integrations are replaced in the normal snapshot. The unit ids are the same
            // in both passes, so the flag alone decides whether the button can be used.
            data.integrations = PlatformIntegrations { rewarded, {}, {}, "rewarded-unit", "rewarded-unit" };
            return fakeservice::Reply::Json(200, protocol::ToJson(data));
        });
        // A game left from the previous pass holds that pass's snapshot and its lost stage, so it
        // is restarted and signs in under the new route.
        if (game)
            Restart();
        SignedIn();
        StartStage();
        LoseStage();
        engine::GameObject* defeat = Hud().Modes().DefeatRoot();
        ASSERT_TRUE(Shown(defeat));
        engine::GameObject* video = FindUnder(defeat, "VÍDEO  /  +1 CHANCE");
        // The button is on the card in both passes; what differs is whether it is interactable.
        ASSERT_NE(video, nullptr);
        EXPECT_EQ(video->GetComponent<engine::Button>()->Interactable(), rewarded);
        if (!rewarded)
            continue;

        // No video is ever loaded on the desktop: the card says so and nothing is asked for.
        service.ClearRequests();
        Click(defeat, "VÍDEO  /  +1 CHANCE");
        ASSERT_TRUE(Settle());
        EXPECT_TRUE(ShowsText(defeat, std::string(CampaignContinues::NoVideoText)));
        EXPECT_EQ(Sent("POST", "/v1/vexo/campaign/ad-intent"), 0);
        EXPECT_FALSE(game->Playing());
    }
}
