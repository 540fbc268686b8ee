// The economy through the actions the composed online client connects to its screens: the shop,
// purchases, boosts, privacy, the result card's double reward and retry, the logout; and the
// rewarded video refused without consent, failing to load, or closed before its reward.
#include "tests/support/PlatformClientFixture.h"

#include "engine/core/Files.h"
#include "online/MatchSettlement.h"
#include "tests/support/AdUnits.h"

#include <algorithm>

namespace {

using Reward = RecordingClientScreens::Reward;

class EconomyClientTest : public PlatformClientFixture {
protected:
    EconomyClientTest()
    {
        fakeservice::FakeEconomy::Settings settings;
        settings.Integrations = vexotest::TestAdUnits();
        settings.BoostOffers = { BoostOffer { 1, 120, "Vida extra", "coins" } };
        economy.Configure(settings);
        token = NewAccount("cliente@vexo.test");
    }
    // An online match played to this score; its settlement shown.
    void Play(int player, int opponent)
    {
        bool began = false;
        platform->Settlement().Begin(1, 0, [&] { began = true; });
        ASSERT_TRUE(Settle());
        ASSERT_TRUE(began);
        platform->Settlement().Complete(player, opponent);
        ASSERT_TRUE(Settle());
        ASSERT_TRUE(platform->Settlement().Settlement());
    }
    int AdCalls(const std::string& call) const
    {
        return int(std::count(ads.History().begin(), ads.History().end(), call));
    }

    std::string token;
};

TEST_F(EconomyClientTest, ConnectedActionsReachTheEconomyAndTheSettlement)
{
    Start();
    screens.actions.OnShop();
    EXPECT_TRUE(screens.Saw("shop-sign-in"));
    SignIn(token);
    screens.actions.OnShop();
    EXPECT_TRUE(screens.Saw("shop"));

    screens.actions.OnPlatformBuyBoost(Data()->boostOffers.at(0));
    ASSERT_TRUE(Settle());
    EXPECT_EQ(platform->Economy().PurchasedBonusCount(PreparationBonus::ExtraLife), 1);
    screens.actions.OnPlatformBuy("ball-neon");
    ASSERT_TRUE(Settle());
    EXPECT_EQ(screens.messages.back(), PlatformEconomy::PurchasedText);
    EXPECT_EQ(ServiceWallet(token).coins, 80);

    screens.actions.OnPlatformPrivacy();
    ASSERT_TRUE(Settle());
    EXPECT_EQ(AdCalls("privacy-form"), 1);

    // A failed finish: the retry action sends it again; the logout forgets it, the file stays.
    service.Inject("POST", "/v1/vexo/matches/:id/finish", fakeservice::Fault::WithStatus(503, "Fora do ar."));
    bool began = false;
    platform->Settlement().Begin(0, 0, [&] { began = true; });
    ASSERT_TRUE(Settle());
    ASSERT_TRUE(began);
    EXPECT_EQ(platform->Session().OpenMatchId(), platform->Settlement().MatchId()) << "logout is refused meanwhile";
    platform->Settlement().Complete(7, 1);
    ASSERT_TRUE(Settle());
    EXPECT_EQ(screens.LastReward(), (Reward { std::string(MatchSettlement::RetryText), false, true, 2 }));
    screens.actions.OnRewardRetry();
    ASSERT_TRUE(Settle());
    const std::string id = economy.Matches().back().Id;
    EXPECT_EQ(RequestsTo("POST", "/v1/vexo/matches/" + id + "/finish").size(), 2u);
    SignOut();
    EXPECT_FALSE(platform->Settlement().Pending());
    EXPECT_TRUE(std::filesystem::exists(folder / "pending-result.json"));
}

struct VideoCase {
    const char* name;
    engine::AdsSettings ads;
    bool offered; // the double offer appears with the settlement
};
void PrintTo(const VideoCase& c, std::ostream* os) { *os << c.name; }

engine::AdsSettings With(void (*change)(engine::AdsSettings&))
{
    engine::AdsSettings settings;
    change(settings);
    return settings;
}

class DoubleRewardVideo : public EconomyClientTest, public testing::WithParamInterface<VideoCase> { };

TEST_P(DoubleRewardVideo, PaysNothingUnlessWatched)
{
    const VideoCase& c = GetParam();
    ads.Settings = c.ads;
    Start();
    SignIn(token);
    Play(7, 0);
    EXPECT_EQ(screens.LastReward(), (Reward { "", c.offered, false, 2 }));
    const std::int64_t paid = ServiceWallet(token).coins;

    screens.actions.OnRewardDouble();
    ASSERT_TRUE(Settle());
    if (!c.offered) {
        // No video may be shown: nothing is asked of the service or of the ad network.
        EXPECT_EQ(
            screens.LastReward(), (Reward { std::string(MatchSettlement::VideoUnavailableText), true, false, 2 }));
        EXPECT_TRUE(RequestsTo("POST", "/v1/vexo/ads/intents").empty());
        EXPECT_EQ(AdCalls("show rewarded rewarded-unit"), 0);
    } else {
        // Closed before the reward: the line comes back, no bonus is waited for.
        EXPECT_EQ(RequestsTo("POST", "/v1/vexo/ads/intents").size(), 1u);
        EXPECT_EQ(AdCalls("show rewarded rewarded-unit"), 1);
        EXPECT_FALSE(screens.LastReward().Double) << "the next video is not loaded yet";
        EXPECT_EQ(screens.LastReward().Text, "");
        EXPECT_TRUE(RequestsTo("GET", "/v1/vexo/matches/" + economy.Matches()[0].Id + "/reward").empty());
    }
    EXPECT_EQ(ServiceWallet(token).coins, paid);
    EXPECT_FALSE(Busy());
}

INSTANTIATE_TEST_SUITE_P(EconomyClient, DoubleRewardVideo,
    testing::Values(VideoCase { "ConsentRefused", With([](engine::AdsSettings& s) { s.ConsentGiven = false; }), false },
        VideoCase { "ConsentUnavailable", With([](engine::AdsSettings& s) { s.ConsentUpdateFails = true; }), false },
        VideoCase { "LoadFails", With([](engine::AdsSettings& s) { s.LoadsFail = true; }), false },
        VideoCase { "ClosedWithoutReward", With([](engine::AdsSettings& s) { s.RewardEarned = false; }), true }),
    [](const testing::TestParamInfo<VideoCase>& info) { return std::string(info.param.name); });

} // namespace
