// The campaign on the online client's economy, through the real game and client against the
// loopback service: rows only the shop sells open the shop unless the account owns them, bought
// bonuses are spent through the economy (and a refused use spends nothing), a stage's payment
// follows the wallet's version rule and reloads the progression, and an open online match is
// abandoned exactly once, by leaving it for the menu or for a campaign stage.
#include "FakeAccounts.h"
#include "FakeCampaign.h"
#include "FakeCampaignRewards.h"
#include "FakeEconomy.h"
#include "FakeProgression.h"
#include "FakeService.h"
#include "FakeSignIn.h"
#include "controller/CampaignRewards.h"
#include "engine/core/Args.h"
#include "engine/core/Log.h"
#include "engine/net/HttpClient.h"
#include "engine/platform/SessionStore.h"
#include "interface/AccountScreen.h"
#include "interface/ArenaCarousel.h"
#include "interface/ShopScreen.h"
#include "match/ArenaCatalog.h"
#include "match/CampaignGear.h"
#include "online/PlatformEconomy.h"
#include "online/VexoPlatform.h"
#include "protocol/VexoSessionStore.h"
#include "tests/controller/OnlineCampaignFixture.h"

#include <array>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr const char* Email = "vitrine@vexo.test";
constexpr const char* Password = "senha longa e secreta";

// A slot and an index together name one row of the gear catalogue.
struct SoldRow {
    GearSlot Slot;
    int Index;
};
// Rows no boss rewards: only the shop sells them.
constexpr std::array<SoldRow, 3> SoldRows { { { GearSlot::Arena, 10 }, { GearSlot::Paddle, 10 },
    { GearSlot::Ball, 14 } } };

class CampaignEconomyTest : public campaignroad::OnlineCampaignBase {
protected:
    CampaignEconomyTest()
        : OnlineCampaignBase("vexo-campaign-economy", Email, Password, "Vitrine")
    {
    }

    // Signed in, with what the launch tells the preparation recorded in order.
    void SignedInRecording()
    {
        SignedIn();
        // An ASSERT inside SignedIn() returns from that function alone. Without this check a
        // failed sign-in would go on to use a game that may not be ready.
        if (HasFatalFailure())
            return;
        // The handler the game had installed is moved out and called after recording, so the
        // message still reaches the place it was meant for.
        auto said = std::move(game->Campaign().Launch().PreparationMessage);
        game->Campaign().Launch().PreparationMessage = [this, said](const std::string& text) {
            messages.push_back(text);
            if (said)
                said(text);
        };
    }
    // Stage 1 from the stage picker's action, after its lesson.
    void LaunchStage(PreparationBonus bonuses)
    {
        // Calling an empty std::function would throw, so a missing handler is reported here as a
        // plain failure.
        ASSERT_TRUE(Hud().OnCampaign);
        Hud().OnCampaign(1, bonuses);
        AcceptLesson();
        ASSERT_TRUE(Settle());
    }
    // Returns copies in the order of the log and matches method and path exactly, so a path that
    // holds a match or run id counts requests for that one alone.
    std::vector<fakeservice::Request> Sent(const std::string& method, const std::string& path) const
    {
        std::vector<fakeservice::Request> found;
        for (const auto& r : service.Requests())
            if (r.Method == method && r.Path == path)
                found.push_back(r);
        return found;
    }
    std::string AbandonPath(const std::string& match) const { return "/v1/vexo/matches/" + match + "/abandon"; }
    // What the client believes it holds, read from its own snapshot. The fake's Stock() gives the
    // service's side, and the two can differ on purpose. A bonus without an entry counts as 0.
    int ClientStock(PreparationBonus bonus) const
    {
        for (const BoostStock& entry : Platform().Data()->boostStock)
            if (entry.bonus == int(bonus))
                return entry.quantity;
        return 0;
    }
    PlatformWallet ClientWallet() const { return Platform().Data()->wallet.value_or(PlatformWallet {}); }
    std::string Notice() const { return Hud().Account().OverlayNotice()->Value(); }
    // The platform screen being visible is not enough, because the account cards use it too. The
    // shop must also have drawn something.
    bool ShopShown() const { return vexotest::Shown(Screens().platformScreen) && !Hud().Shop().Drawn().empty(); }

    // Declared before the economy, which is constructed with it.
    fakeservice::FakeCampaign campaignService { service, accounts };
    fakeservice::FakeEconomy economy { service, accounts, campaignService };
    fakeservice::FakeProgression progression { service, accounts };
    std::vector<std::string> messages;
};

class ShopRowsTest : public CampaignEconomyTest, public testing::WithParamInterface<bool> { };

} // namespace

TEST_P(ShopRowsTest, ARowOnlyTheShopSellsIsEquippedOnlyWhenOwned)
{
    const bool owned = GetParam();
    fakeservice::FakeAccounts::Settings sale;
    for (const SoldRow& row : SoldRows) {
        PlatformProduct product;
        // The asset id is what ties a product to its catalogue row. The product id just adds a
        // prefix to it.
        product.id = "shop-" + CampaignGear::Asset(row.Slot, row.Index);
        product.name = CampaignGear::Name(row.Slot, row.Index);
        product.kind = row.Slot == GearSlot::Ball ? "ball" : "skin";
        product.currency = "coins";
        product.asset_id = CampaignGear::Asset(row.Slot, row.Index);
        product.coin_price = 900;
        product.enabled = true;
        sale.ExtraProducts.push_back(product);
    }
    // The products and the inventory are set before the sign-in, so the first snapshot already
    // holds them.
    accounts.Configure(sale);
    if (owned)
        accounts.Update(accountId, [&](fakeservice::FakeAccounts::Account& account) {
            // The inventory lists product ids, not asset ids, so ownership of a row is found by
            // way of its product.
            for (const PlatformProduct& product : sale.ExtraProducts)
                account.Inventory.push_back(*product.id);
        });
    SignedInRecording();
    game->MainMenu();
    const Loadout before = game->CurrentLoadout();

    for (const SoldRow& row : SoldRows)
        EXPECT_EQ(Hud().CollectionOwned(row.Slot, row.Index), owned) << CampaignGear::Asset(row.Slot, row.Index);

    // The arena from its carousel: a refused one keeps the carousel open on it.
    Hud().ShowArenaSelection();
    // The move is a relative step, so the ASSERT below makes sure that the preview landed on the
    // wanted row before it is confirmed.
    Hud().Carousel().MoveArenaCarousel(SoldRows[0].Index - ArenaCatalog::Count);
    // Gives the carousel 60 frames to finish moving.
    Frames(60);
    ASSERT_EQ(Hud().Carousel().ArenaPreviewIndex(), SoldRows[0].Index);
    Hud().Carousel().ConfirmArenaCarousel();
    Frames(2);
    EXPECT_EQ(Hud().Carousel().ArenaSelectionOpen(), !owned);
    EXPECT_EQ(game->CurrentLoadout().Arena, owned ? SoldRows[0].Index : before.Arena);
    EXPECT_EQ(ShopShown(), !owned);
    if (!owned) {
        EXPECT_EQ(Notice(), std::string(PlatformEconomy::LockedText));
    }

    Hud().OnChoosePaddle(SoldRows[1].Index);
    Hud().OnChooseBall(SoldRows[2].Index);
    // Owned rows all end up equipped, in the order arena, paddle, ball. A refused row must leave
    // the earlier loadout exactly as it was.
    const Loadout expected = owned ? Loadout { SoldRows[0].Index, SoldRows[1].Index, SoldRows[2].Index } : before;
    EXPECT_EQ(game->CurrentLoadout(), expected);
    EXPECT_EQ(ShopShown(), !owned);
    EXPECT_EQ(Hud().CampaignFlow().StageCoinsText(), "") << "nothing of the campaign panel is touched";
}

INSTANTIATE_TEST_SUITE_P(
    Ownership, ShopRowsTest, testing::Values(false, true), [](const testing::TestParamInfo<bool>& info) {
        return info.param ? std::string("Owned") : std::string("NotOwned");
    });

TEST_F(CampaignEconomyTest, BoughtBonusesAreSpentThroughTheEconomyBeforeTheStageStarts)
{
    // Set on the service before the sign-in, so the client learns of both bonuses with its first
    // snapshot.
    campaignService.SetStock(accountId, int(PreparationBonus::ExtraLife), 2);
    SignedInRecording();
    ASSERT_EQ(game->Progress().Count(PreparationBonus::ExtraLife), 0) << "no local stock: the bought one is used";
    ASSERT_EQ(ClientStock(PreparationBonus::ExtraLife), 2);

    LaunchStage(PreparationBonus::ExtraLife);
    ASSERT_TRUE(game->Playing());
    const auto uses = Sent("POST", "/v1/vexo/boosts/use");
    // One bonus chosen, one use sent: the count goes from 2 to 1 on the service and in each place
    // the client reads it from.
    ASSERT_EQ(uses.size(), 1u);
    // The key lets the service recognise a repeated use and not spend a second bonus.
    EXPECT_TRUE(uses[0].Header("Idempotency-Key").has_value());
    EXPECT_EQ(campaignService.Stock(accountId, int(PreparationBonus::ExtraLife)), 1);
    // The receipt is adopted on the client's own snapshot, which every screen reads.
    EXPECT_EQ(ClientStock(PreparationBonus::ExtraLife), 1);
    EXPECT_EQ(Platform().Economy().PurchasedBonusCount(PreparationBonus::ExtraLife), 1);
    EXPECT_EQ(game->Campaign().State().BonusStock(PreparationBonus::ExtraLife), 1);
    EXPECT_TRUE(messages.empty());
    EXPECT_FALSE(Platform().Session().busy);
}

TEST_F(CampaignEconomyTest, ARefusedBonusUseRefreshesTheStockAndStartsNothing)
{
    campaignService.SetStock(accountId, int(PreparationBonus::WidePaddle), 1);
    SignedInRecording();
    ASSERT_EQ(ClientStock(PreparationBonus::WidePaddle), 1);
    // Spent on another device: the client still believes it holds one.
    campaignService.SetStock(accountId, int(PreparationBonus::WidePaddle), 0);
    // The sign-in has already loaded the snapshot, so the refresh is measured against this count.
    const size_t refreshes = Sent("GET", "/v1/vexo/bootstrap").size();

    LaunchStage(PreparationBonus::WidePaddle);
    EXPECT_FALSE(game->Playing());
    EXPECT_EQ(Sent("POST", "/v1/vexo/boosts/use").size(), 1u);
    EXPECT_EQ(Sent("GET", "/v1/vexo/bootstrap").size(), refreshes + 1) << "a quiet refresh after the refusal";
    EXPECT_EQ(ClientStock(PreparationBonus::WidePaddle), 0);
    EXPECT_EQ(game->Campaign().State().BonusStock(PreparationBonus::WidePaddle), 0);
    EXPECT_EQ(messages, std::vector<std::string> { std::string(CampaignLaunch::UnusableText) });
    EXPECT_FALSE(Platform().Session().busy);
    // Both the session and the launch have to be free again, or the player could not start the
    // stage another way.
    EXPECT_FALSE(game->Campaign().Launch().LaunchBusy());
}

// Whether the client already holds a wallet newer than the one a stage's payment carries.
class StagePaymentTest : public CampaignEconomyTest, public testing::WithParamInterface<bool> { };

TEST_P(StagePaymentTest, AStagePaymentFollowsTheWalletVersionAndReloadsTheProgression)
{
    const bool newerHeld = GetParam();
    SignedInRecording();
    LaunchStage(PreparationBonus::None);
    ASSERT_TRUE(game->Playing());
    // The service pays just for a run it has accepted, so the stage may be cleared only once its
    // reward start is done.
    ASSERT_TRUE(Until([&] { return Rewards().StageRewardStart() && Rewards().StageRewardStart()->Done; }));
    ASSERT_TRUE(Rewards().StageRewardStart()->Accepted);
    // Copied while the campaign run is still there. The finish request is looked up by this id.
    const std::string run = game->Match()->Campaign()->RunId();
    const std::int64_t before = ServiceCoins();
    // Gives the client's wallet a version far above the service's, so the wallet that comes with
    // the payment counts as older.
    if (newerHeld)
        Platform().Session().MutableData()->wallet->version = 1'000'000;
    // Taken after the version was raised, so it is the exact state that must survive in that case.
    const PlatformWallet held = ClientWallet();
    // Drops the requests of the sign-in and the launch, so the counts at the end cover the payment
    // alone.
    service.ClearRequests();

    ClearStage();
    // The amounts leave zero when the payment reaches the panel. Settle() then waits for the
    // reloads it sets off.
    ASSERT_TRUE(Until([&] { return Flow().StageRewardIcons().amounts != std::array<int, 3> { 0, 0, 0 }; }));
    ASSERT_TRUE(Settle());
    // The service credits 30 coins in both cases. The wallet version decides just what the client
    // shows.
    ASSERT_EQ(ServiceCoins(), before + 30);
    if (newerHeld) {
        EXPECT_EQ(ClientWallet().coins, held.coins) << "an older wallet never replaces a newer one";
        EXPECT_EQ(ClientWallet().version, held.version);
    } else {
        EXPECT_EQ(ClientWallet().coins, ServiceCoins());
        EXPECT_GT(ClientWallet().version, held.version);
    }
    EXPECT_EQ(game->Campaign().Account().Data()->wallet->coins, ClientWallet().coins)
        << "the campaign's account reads the same wallet";

    // The payment reloads the progress and missions, without a refresh of the whole snapshot.
    EXPECT_EQ(Sent("POST", "/v1/vexo/campaign/reward-runs/" + run + "/finish").size(), 1u);
    EXPECT_EQ(Sent("GET", "/v1/vexo/progress").size(), 1u);
    EXPECT_EQ(Sent("GET", "/v1/vexo/missions").size(), 1u);
    EXPECT_TRUE(Sent("GET", "/v1/vexo/bootstrap").empty());
}

INSTANTIATE_TEST_SUITE_P(
    Wallets, StagePaymentTest, testing::Values(false, true), [](const testing::TestParamInfo<bool>& info) {
        return info.param ? std::string("NewerWalletHeld") : std::string("OlderWalletHeld");
    });

TEST_F(CampaignEconomyTest, StartingAStageAbandonsTheOpenOnlineMatchOnce)
{
    SignedInRecording();
    game->StartOnlineMatch();
    ASSERT_TRUE(Until([&] { return game->Playing(); }));
    // Copied, because the settlement forgets the id once the match is abandoned.
    const std::string open = Platform().Settlement().MatchId();
    ASSERT_FALSE(open.empty());

    LaunchStage(PreparationBonus::None);
    ASSERT_TRUE(game->Playing());
    // A campaign run on the match tells the new stage from the online match, which was also
    // playing.
    ASSERT_NE(game->Match()->Campaign(), nullptr);
    EXPECT_TRUE(economy.MatchById(open)->Abandoned);
    // The client keeps the open match in three places, the settlement, the session and the
    // snapshot. One left behind could get the match abandoned again.
    EXPECT_TRUE(Platform().Settlement().MatchId().empty());
    EXPECT_TRUE(Platform().Session().OpenMatchId().empty());
    EXPECT_FALSE(Platform().Data()->activeMatchId.has_value());

    // Neither leaving the stage nor the next online match sends it again.
    game->MainMenu();
    ASSERT_TRUE(Settle());
    game->StartOnlineMatch();
    // Playing by itself could be seen before the new match has its id, so the wait asks for both.
    ASSERT_TRUE(Until([&] { return game->Playing() && !Platform().Settlement().MatchId().empty(); }));
    ASSERT_TRUE(Settle());
    EXPECT_NE(Platform().Settlement().MatchId(), open);
    // The path holds the first match's id, so an abandon sent for any other match does not count
    // here.
    EXPECT_EQ(Sent("POST", AbandonPath(open)).size(), 1u);
}

// Whether the service answers the abandon of the match left for the menu.
class LeftMatchTest : public CampaignEconomyTest, public testing::WithParamInterface<bool> { };

TEST_P(LeftMatchTest, AMatchLeftForTheMenuIsAbandonedOnceUnlessTheServiceMissedIt)
{
    const bool abandonFails = GetParam();
    SignedInRecording();
    game->StartOnlineMatch();
    ASSERT_TRUE(Until([&] { return game->Playing(); }));
    const std::string left = Platform().Settlement().MatchId();
    ASSERT_FALSE(left.empty());
    // The 503 applies once, to the first abandon of whichever match. The next attempt gets
    // through.
    if (abandonFails)
        service.Inject("POST", "/v1/vexo/matches/:id/abandon", fakeservice::Fault::WithStatus(503, "Fora do ar."), 1);

    game->MainMenu();
    ASSERT_TRUE(Settle());
    // One request even when it was refused: the client does not repeat it while the player stays
    // in the menu.
    EXPECT_EQ(Sent("POST", AbandonPath(left)).size(), 1u);
    EXPECT_EQ(economy.MatchById(left)->Abandoned, !abandonFails);
    // The snapshot keeps the match only while the service has not confirmed its abandon.
    EXPECT_EQ(Platform().Data()->activeMatchId.has_value(), abandonFails);

    // Starting the next online match is what sends the missed abandon again, because the snapshot
    // still names the old match.
    game->StartOnlineMatch();
    ASSERT_TRUE(Until([&] { return game->Playing() && !Platform().Settlement().MatchId().empty(); }));
    ASSERT_TRUE(Settle());
    EXPECT_NE(Platform().Settlement().MatchId(), left);
    EXPECT_TRUE(economy.MatchById(left)->Abandoned);
    // Two requests when the first was refused, and still one when it was confirmed, so a closed
    // match is not reported twice.
    EXPECT_EQ(Sent("POST", AbandonPath(left)).size(), abandonFails ? 2u : 1u);
}

INSTANTIATE_TEST_SUITE_P(
    Abandons, LeftMatchTest, testing::Values(false, true), [](const testing::TestParamInfo<bool>& info) {
        return info.param ? std::string("FirstAbandonFails") : std::string("AbandonConfirmed");
    });
