// The economy as the player meets it in the whole game against the loopback service: the shop
// opened from the home screen's LOJA tab (its rows, a purchase confirmed after the refresh, a
// lost reply pressed again and charged once, a refusal that is never shown as confirmed, the
// boost bought in place) and kept as a picture; the sign-in invitation while signed out; the
// result card's reward line after a training match and after an online match whose finish
// fails, retried after a restart of the game and paid once.
#include "FakeAccounts.h"
#include "FakeCampaign.h"
#include "FakeEconomy.h"
#include "FakeService.h"
#include "FakeSignIn.h"
#include "controller/VexoGame.h"
#include "engine/core/Args.h"
#include "engine/core/Files.h"
#include "engine/core/Log.h"
#include "engine/core/Screen.h"
#include "engine/core/Window.h"
#include "engine/net/HttpClient.h"
#include "engine/platform/SessionStore.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "interface/AccountScreen.h"
#include "interface/CampaignFlowScreen.h"
#include "interface/GameHud.h"
#include "interface/MatchHud.h"
#include "interface/ShopScreen.h"
#include "interface/TutorialCard.h"
#include "online/MatchSettlement.h"
#include "online/PlatformArguments.h"
#include "online/PlatformEconomy.h"
#include "online/VexoPlatform.h"
#include "protocol/VexoApi.h"
#include "protocol/VexoSessionStore.h"
#include "tests/support/Artifacts.h"
#include "tests/support/GameFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

namespace {

using vexotest::FindUnder;
using vexotest::Shown;

constexpr const char* Email = "loja@vexo.test";
constexpr const char* Password = "senha longa e secreta";

class EconomyScreensTest : public vexotest::GameFixture {
protected:
    EconomyScreensTest()
        : GameFixture("vexo-economy-screens")
    {
    }
    void SetUp() override
    {
        GameFixture::SetUp();
        engine::Log::SetStderrEnabled(false);
        store = std::make_unique<engine::SessionStore>(data / "test-session-store.json");
        VexoSessionStore::UseStore(store.get());
    }
    void TearDown() override
    {
        GameFixture::TearDown();
        VexoSessionStore::UseStore(nullptr);
        engine::Args::Set(std::vector<std::string> {});
        engine::Log::SetStderrEnabled(true);
    }

    // The game started against the loopback service (the account gate opens at start-up).
    VexoGame& BootOnline()
    {
        engine::Args::Set({ "vexo", std::string(PlatformArguments::Flag), service.Origin() });
        VexoGame& booted = Boot();
        booted.Hud()->Opening().StopStudioIntro();
        return booted;
    }
    GameHud& Hud() const { return *game->Hud(); }
    VexoPlatform& Platform() const { return *game->Platform(); }
    GameHud::Screens Screens() const { return Hud().AllScreens(); }

    // Frames until the condition holds; while a request is in flight the clock stands still, so
    // a slow machine does not bring the automatic sync any sooner.
    bool Until(const std::function<bool()>& done, double seconds = 1.0 / 60, int limit = 4000)
    {
        for (int i = 0; i < limit && !done(); ++i) {
            engine::HttpClient::Default().Poll(2);
            app->RunFrame(engine::HttpClient::Default().InFlight() > 0 ? 0.0 : seconds);
        }
        return done();
    }
    bool Settle()
    {
        return Until([this] { return !Platform().Session().busy && engine::HttpClient::Default().InFlight() == 0; });
    }
    void SignIn()
    {
        Platform().SignIn().StartPasswordSignIn(Email, Password, std::nullopt);
        ASSERT_TRUE(Until([this] { return Platform().Online() && !Platform().Session().busy; }));
    }
    void Press(engine::GameObject* target, const std::string& what)
    {
        ASSERT_NE(target, nullptr) << what;
        ASSERT_TRUE(target->ActiveInHierarchy()) << what;
        engine::EventSystem::SendClick(*target);
        app->RunFrame(1.0 / 60.0);
    }
    void Click(engine::GameObject* root, const char* name) { Press(FindUnder(root, name), name); }

    const ShopScreen::DrawnRow* Row(const std::string& title) const
    {
        for (const auto& row : Hud().Shop().Drawn())
            if (row.Title == title)
                return &row;
        return nullptr;
    }
    std::string Caption(const ShopScreen::DrawnRow* row) const
    {
        auto* text = row && row->Buy ? row->Buy->Object().GetComponentInChildren<engine::Text>() : nullptr;
        return text ? text->Value() : "<none>";
    }
    void Buy(const std::string& title)
    {
        const ShopScreen::DrawnRow* row = Row(title);
        ASSERT_NE(row, nullptr) << title;
        Press(&row->Buy->Object(), title);
        ASSERT_TRUE(Settle());
    }
    std::string Notice() const { return Hud().Account().OverlayNotice()->Value(); }
    std::string RewardLine() const { return Hud().Match().MatchRewardLabel()->Value(); }
    std::string AccountId() const { return *accounts.ByEmail(Email)->Record.id; }

    void PlayTraining()
    {
        Hud().OnTraining();
        if (Hud().Tutorial().TutorialOpen())
            Click(Screens().tutorialPanel, "Jogar   ›");
        ASSERT_TRUE(game->Playing());
        PlayToTheEnd();
        ASSERT_TRUE(Hud().Match().MatchResultVisible());
    }

    fakeservice::FakeService service;
    fakeservice::FakeAccounts accounts { service };
    fakeservice::FakeSignIn signIn { service, accounts };
    fakeservice::FakeCampaign campaign { service, accounts };
    fakeservice::FakeEconomy economy { service, accounts, campaign };
    std::unique_ptr<engine::SessionStore> store;
};

class EconomyShopRenderTest : public EconomyScreensTest {
protected:
    void SetUp() override
    {
        EconomyScreensTest::SetUp();
        UseWindow(540, 960);
    }
};

TEST_F(EconomyShopRenderTest, ShopFromTheHomeTabBuysOnceAndNeverConfirmsARefusal)
{
    fakeservice::FakeEconomy::Settings settings;
    settings.BoostOffers
        = { BoostOffer { 1, 120, "Vida extra", "coins" }, BoostOffer { 2, 90, "Raquete larga", "coins" } };
    economy.Configure(settings);
    accounts.SignUp(Email, Password, "Jogadora");
    accounts.Update(AccountId(), [](fakeservice::FakeAccounts::Account& a) { a.Wallet.diamonds = 100; });
    campaign.SetStock(AccountId(), 2, 9);
    BootOnline();
    app->Window()->SetResolution(540, 960, false);
    Frames(1);
    SignIn();

    Click(FindUnder(Screens().menu, "Main navigation"), "LOJA");
    ASSERT_TRUE(Hud().Shop().Open());
    EXPECT_EQ(Hud().Shop().SectionTitles(), (std::vector<std::string> { "MOEDAS", "DIAMANTES" }));
    struct Shown {
        std::string title, cost;
        bool available;
        bool operator==(const Shown&) const = default;
    };
    auto rows = [this] {
        std::vector<Shown> out;
        for (const auto& row : Hud().Shop().Drawn())
            out.push_back({ row.Title, Caption(&row), row.Buy->Interactable() });
        return out;
    };
    EXPECT_EQ(rows(),
        (std::vector<Shown> { { "Vida extra", "120 moedas", true }, { "Raquete larga", "ESTOQUE CHEIO", false },
            { "Bola Neon", "300 moedas", true }, { "Passe da Campanha", "50 diamantes", true },
            { "1.000 moedas", "20 diamantes", true } }));
    EXPECT_EQ(Row("Raquete larga")->Detail->Value(), "Bônus de fase  ·  9 no estoque");
    EXPECT_EQ(Hud().Account().ScreenBalances()[0]->Value(), "500");

    // A purchase is confirmed after the refresh; the shop is drawn again with it owned.
    Buy("Passe da Campanha");
    EXPECT_EQ(Notice(), PlatformEconomy::PurchasedText);
    ASSERT_TRUE(Hud().Shop().Open());
    EXPECT_EQ(Caption(Row("Passe da Campanha")), "ADQUIRIDO");
    EXPECT_FALSE(Row("Passe da Campanha")->Buy->Interactable());
    EXPECT_EQ(Hud().Account().ScreenBalances()[1]->Value(), "50");
    Frames(2);
    const auto frame = ReadScreen(true);
    ASSERT_EQ(frame.size(), size_t(engine::Screen::Width()) * size_t(engine::Screen::Height()) * 4);
    vexotest::WriteArtifactPng(frame, engine::Screen::Width(), engine::Screen::Height(), "shop-540x960.png");
    std::set<std::uint32_t> colours;
    for (size_t i = 0; i + 3 < frame.size(); i += 4 * 97)
        colours.insert(std::uint32_t(frame[i]) << 16 | std::uint32_t(frame[i + 1]) << 8 | frame[i + 2]);
    EXPECT_GT(colours.size(), 20u) << "the shop is drawn";

    // A boost is bought in place: the stock line and the coins follow at once.
    Buy("Vida extra");
    EXPECT_EQ(Notice(), PlatformEconomy::BoostBoughtText);
    EXPECT_EQ(Row("Vida extra")->Detail->Value(), "Bônus de fase  ·  1 no estoque");
    EXPECT_EQ(Hud().Account().ScreenBalances()[0]->Value(), "380");

    // The reply is lost after the service charged; pressing again charges nothing more.
    service.Inject("POST", "/v1/vexo/shop/buy", fakeservice::Fault::Lost(), 1);
    Buy("Bola Neon");
    EXPECT_EQ(Notice(), VexoApi::UnavailableText);
    Buy("Bola Neon");
    EXPECT_EQ(Notice(), "Você já possui este item.");
    EXPECT_EQ(accounts.ByEmail(Email)->Wallet.coins, 80);
    EXPECT_EQ(economy.Applied("shop/buy"), 2); // the pass and the ball, each once

    // A reply that is not ok ends without a word, never as confirmed.
    service.Canned("POST", "/v1/vexo/shop/buy", fakeservice::Reply::Json(200, { { "ok", false } }));
    Buy("1.000 moedas");
    EXPECT_NE(Notice(), PlatformEconomy::PurchasedText);
    EXPECT_EQ(Notice(), "Você já possui este item.");
}

TEST_F(EconomyScreensTest, SignedOutShopInvitesToSignInAndTrainingPaysNothing)
{
    Boot(); // no service named: offline, no gate
    game->Hud()->Opening().StopStudioIntro();
    Hud().OnShop();
    EXPECT_TRUE(Hud().Shop().SignInShown());
    EXPECT_FALSE(Hud().Shop().Open());
    Click(Screens().platformScreen, "ENTRAR NA CONTA ORVIK   →");
    EXPECT_EQ(Hud().Account().Drawn(), "gate");
    Hud().OnPlatformClose();

    PlayTraining();
    EXPECT_EQ(RewardLine(), MatchSettlement::OfflineText);
    EXPECT_FALSE(Shown(Hud().Match().DoubleRewardButton()));
    EXPECT_FALSE(Shown(Hud().Match().RetryRewardButton()));
    EXPECT_FALSE(std::filesystem::exists(engine::Files::DataFolder() / "pending-result.json"));
}

TEST_F(EconomyScreensTest, FailedFinishIsShownRetriedAfterARestartAndPaidOnce)
{
    accounts.SignUp(Email, Password, "Jogadora");
    BootOnline();
    SignIn();

    // Leaving an online match abandons it on the service.
    game->StartOnlineMatch();
    ASSERT_TRUE(Until([this] { return game->Playing(); }));
    const std::string left = Platform().Settlement().MatchId();
    ASSERT_FALSE(left.empty());
    game->MainMenu();
    ASSERT_TRUE(Settle());
    EXPECT_TRUE(economy.MatchById(left)->Abandoned);

    service.Inject("POST", "/v1/vexo/matches/:id/finish", fakeservice::Fault::WithStatus(503, "Fora do ar."));
    game->StartOnlineMatch();
    ASSERT_TRUE(Until([this] { return game->Playing(); }));
    const std::string id = Platform().Settlement().MatchId();
    EXPECT_NE(id, left);
    PlayToTheEnd();
    ASSERT_TRUE(Settle());
    EXPECT_EQ(RewardLine(), "Fora do ar."); // the service's text, over the line's own
    EXPECT_TRUE(Shown(Hud().Match().RetryRewardButton()));
    EXPECT_FALSE(Shown(Hud().Match().DoubleRewardButton()));
    Click(Screens().result, "TENTAR CONFIRMAR NOVAMENTE");
    ASSERT_TRUE(Settle());
    EXPECT_TRUE(Shown(Hud().Match().RetryRewardButton()));
    ASSERT_TRUE(std::filesystem::exists(engine::Files::DataFolder() / "pending-result.json"));

    // The game restarts with the stored session; the next automatic sync sends the result.
    service.ClearFaults();
    BootOnline();
    ASSERT_TRUE(Until([this] { return Platform().Online() && !Platform().Session().busy; }));
    ASSERT_TRUE(Platform().Settlement().Pending());
    // Frames with a request in flight (the chat preview's polls among them) stand still, so
    // the limit counts more frames than the sync's 45 seconds.
    ASSERT_TRUE(Until([this] { return !Platform().Settlement().Pending(); }, 1.0, 600));
    ASSERT_TRUE(Settle());

    int finishes = 0;
    std::set<std::string> keys;
    for (const auto& r : service.Requests())
        if (r.Method == "POST" && r.Path == "/v1/vexo/matches/" + id + "/finish") {
            ++finishes;
            keys.insert(r.Header("Idempotency-Key").value_or(""));
        }
    EXPECT_EQ(finishes, 3);
    EXPECT_EQ(keys.size(), 1u);
    // The match left for the menu was abandoned once: the next start knew it was confirmed.
    const auto sent = service.Requests();
    EXPECT_EQ(
        std::count_if(sent.begin(), sent.end(),
            [&](const auto& r) { return r.Method == "POST" && r.Path == "/v1/vexo/matches/" + left + "/abandon"; }),
        1);
    EXPECT_EQ(economy.MatchById(id)->Payments, 1);
    EXPECT_EQ(accounts.ByEmail(Email)->Wallet.coins, 550);
    EXPECT_EQ(Platform().Data()->wallet->coins, 550);
    EXPECT_FALSE(std::filesystem::exists(engine::Files::DataFolder() / "pending-result.json"));
    // The settlement is what the result card holds now: an empty line, the paid tiles.
    EXPECT_EQ(RewardLine(), "");
    EXPECT_FALSE(Shown(Hud().Match().RetryRewardButton()));
    EXPECT_EQ(Hud().CampaignFlow().MatchRewardIcons().amounts, (std::array<int, 3> { 50, 0, 25 }));
}

} // namespace
