// Every record of the service: a new record survives a round trip, "{}" reads as a new record,
// and the constructor values and edge cases of the records hold.
#include "protocol/AccountRecords.h"
#include "protocol/BootstrapRecords.h"
#include "protocol/CampaignRecords.h"
#include "protocol/DuelRecords.h"
#include "protocol/EconomyRecords.h"
#include "protocol/MatchRecords.h"
#include "protocol/ProgressionRecords.h"
#include "protocol/SocialRecords.h"

#include <gtest/gtest.h>

using protocol::Decode;
using protocol::Encode;

template <typename R> class EveryRecord : public testing::Test {
};

using AllRecords = testing::Types<PlatformAccount, PlatformAuth, AuthStartBody, AuthTicket, AuthPollBody, PasswordLogin,
    PasswordRegistration, GoogleRequest, GoogleChallenge, GoogleProof, TicketAuthorization, DevSession, PlatformOk,
    PlatformFailure, PlatformBootstrap, PlatformWallet, PlatformProduct, PlatformIntegrations, GearBonus, BoostOffer,
    BoostStock, ShopBuyBody, BoostBuy, BoostUse, BoostReceipt, MatchStartBody, PlatformMatch, MatchFinishBody,
    PlatformSettlement, RewardBody, AdIntent, PendingSettlement, VexoFriend, VexoChatMessage, VexoInvite, FriendList,
    InviteState, ChatLog, ChatSettings, ChatEntry, ChatPreference, ChatBlock, ChatReport, ChatConsent, FriendSearch,
    DuelInvitation, InviteReply, CampaignRules, CampaignConfiguration, ContinueAdBody, ContinueBody, ContinueGrant,
    StageStart, StageSettlement, PlayerProgress, PassTier, ProgressReward, PassClaimBody, ProgressMail, ProgressTitle,
    TitleBody, RedeemBody, VexoMission, MissionBoard, RankEntry, RankTable, NicknameRequest, NicknameReply,
    DuelTicketBody, DuelTicket, DuelHello, DuelInput, DuelMessage>;
TYPED_TEST_SUITE(EveryRecord, AllRecords);

TYPED_TEST(EveryRecord, NewRecordRoundTripsAndEmptyObjectReadsAsNew)
{
    TypeParam fresh {};
    auto text = Encode(fresh);
    auto back = Decode<TypeParam>(text);
    ASSERT_TRUE(back) << text;
    EXPECT_EQ(Encode(*back), text);
    auto empty = Decode<TypeParam>("{}");
    ASSERT_TRUE(empty);
    EXPECT_EQ(Encode(*empty), text);
}

TEST(Records, ConstructorValuesAreWritten)
{
    EXPECT_EQ(Encode(GoogleRequest {}), R"({"provider":"google"})");
    EXPECT_EQ(Encode(DevSession {}), R"({"role":"player"})");
    EXPECT_EQ(Encode(GoogleProof {}), R"({"provider":"google","challengeId":null,"idToken":null})");
    EXPECT_EQ(Encode(DuelInput {}), R"({"type":"input","x":0.0,"special":false,"shield":false})");
    EXPECT_EQ(Encode(PlatformOk {}), R"({"ok":false})");
}

TEST(Records, BootstrapWithoutIntegrationsOrConfigLeavesThemAbsent)
{
    auto bootstrap = Decode<PlatformBootstrap>(R"({"account":{"id":"acc-1"},"wallet":{"coins":10},"inventory":[]})");
    ASSERT_TRUE(bootstrap);
    EXPECT_FALSE(bootstrap->integrations);
    EXPECT_FALSE(bootstrap->config);
    ASSERT_TRUE(bootstrap->account);
    EXPECT_EQ(bootstrap->account->id, "acc-1");
    EXPECT_TRUE(bootstrap->products.empty());
}

TEST(Records, FilledBootstrapRoundTrips)
{
    PlatformBootstrap bootstrap;
    bootstrap.account = PlatformAccount { "acc-9", "p@x.com", "Pilota" };
    bootstrap.wallet = PlatformWallet { 5000000000LL, 42, 7 };
    PlatformProduct pass;
    pass.id = "campaign-pass";
    pass.kind = "campaign_pass";
    pass.currency = "diamonds";
    pass.coin_price = 300;
    pass.duration_days = 30;
    pass.enabled = true;
    bootstrap.products = { pass };
    bootstrap.inventory = { "campaign-pass", "ball-neon" };
    bootstrap.boostOffers = { BoostOffer { 1, 60, "Vida extra", "coins" } };
    bootstrap.gear = { GearBonus { "ball", "neon", 10, 5, 0, 0 } };
    bootstrap.boostStock = { BoostStock { 2, 3 } };
    bootstrap.forcedAdsEnabled = true;
    bootstrap.integrations = PlatformIntegrations { true, "ca-int", {}, "ca-rew", {} };
    CampaignRules rules;
    rules.layoutVersion = 3;
    rules.maxStages = 200;
    rules.obstacleInterval = 6.5f;
    rules.paidCosmetics = { "arena:nebula" };
    bootstrap.config = CampaignConfiguration { rules, 12 };

    auto text = Encode(bootstrap);
    auto back = Decode<PlatformBootstrap>(text);
    ASSERT_TRUE(back);
    EXPECT_EQ(Encode(*back), text);
    EXPECT_EQ(back->wallet->coins, 5000000000LL);
    EXPECT_EQ(back->config->campaign->layoutVersion, 3);
    EXPECT_FLOAT_EQ(back->config->campaign->obstacleInterval, 6.5f);
    EXPECT_EQ(back->products[0].kind, "campaign_pass");
}

TEST(Records, MissionBoardPendingRewards)
{
    EXPECT_EQ(MissionBoard {}.PendingRewards(), 0);
    auto board = Decode<MissionBoard>(R"({"items":[{"id":"a","pending":2},{"id":"b","pending":3},{"id":"c"}]})");
    ASSERT_TRUE(board);
    EXPECT_EQ(board->PendingRewards(), 5);
    auto huge = Decode<MissionBoard>(R"({"items":[{"pending":2147483647},{"pending":2147483647}]})");
    ASSERT_TRUE(huge);
    EXPECT_EQ(huge->PendingRewards(), 2147483647);
}

TEST(Records, ProgressKeepsItsLayoutAndNestedLists)
{
    auto progress = Decode<PlayerProgress>(
        R"({"layoutVersion":1,"stage":10,"tiers":[{"index":0,"free":[{"kind":"coins","quantity":50}]}],)"
        R"("titles":[{"id":"t","expiresAt":"","equipped":true}]})");
    ASSERT_TRUE(progress);
    EXPECT_EQ(progress->layoutVersion, 1);
    EXPECT_EQ(progress->stage, 10);
    ASSERT_EQ(progress->tiers.size(), 1u);
    ASSERT_EQ(progress->tiers[0].free.size(), 1u);
    EXPECT_EQ(progress->tiers[0].free[0].quantity, 50);
    EXPECT_TRUE(progress->tiers[0].premium.empty());
    EXPECT_EQ(progress->titles[0].expiresAt, "");
    EXPECT_TRUE(progress->mail.empty());
}

TEST(Records, AbsentTextAndRecordFieldsAreWrittenAsNull)
{
    EXPECT_EQ(Encode(TitleBody {}), R"({"id":null})");
    EXPECT_EQ(Encode(InviteState {}), R"({"invite":null})");
    PendingSettlement pending;
    pending.accountId = "acc";
    pending.matchId = "m";
    pending.key = "k";
    pending.result = MatchFinishBody { 7, 3 };
    EXPECT_EQ(
        Encode(pending), R"({"accountId":"acc","matchId":"m","key":"k","result":{"playerScore":7,"opponentScore":3}})");
}
