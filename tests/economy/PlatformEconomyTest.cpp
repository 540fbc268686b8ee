// The economy member against the loopback service: the wallet version rule, ownership queries,
// purchases with their fresh keys, busy exclusion, refusals and lost replies, boosts bought and
// used, and the shop's rows.
#include "EconomyFixture.h"

#include "protocol/RecordJson.h"

#include <regex>

namespace {

// Leaves diamonds at zero, because the tests that use it tell wallets apart by coins and version
// alone.
PlatformWallet Wallet(std::int64_t coins, int version) { return PlatformWallet { coins, 0, version }; }

// Accepts only the lowercase 8-4-4-4-12 hex form. regex_match has to cover the whole text, so
// braces, capitals or trailing characters fail. The pattern is static so that it is compiled once.
bool IsGuid(const std::string& text)
{
    static const std::regex guid("^[0-9a-f]{8}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{12}$");
    return std::regex_match(text, guid);
}

PlatformProduct Product(std::string id, std::string kind, std::string currency, std::string asset, int price)
{
    PlatformProduct p;
    p.id = std::move(id);
    // Reads the id back from the product, since the parameter was moved from on the line above.
    p.name = "Produto " + *p.id;
    p.kind = std::move(kind);
    p.currency = std::move(currency);
    // A product without an asset keeps asset_id unset, as the coin pack and the campaign pass do
    // below.
    if (!asset.empty())
        p.asset_id = std::move(asset);
    p.coin_price = price;
    p.enabled = true;
    return p;
}

// Registers the account before the fixture starts but does not sign in, so every test begins
// signed out until it calls SignIn or api.Session. Balances expected further down start from 500
// coins and 10 diamonds.
class PlatformEconomyTest : public EconomyFixture {
protected:
    PlatformEconomyTest()
    {
        token = NewAccount("loja@vexo.test");
        Start();
    }
    PlatformEconomy& Economy() { return EconomyMember(); }
    std::string token;
};

} // namespace

// --- Wallet versions ------------------------------------------------------------------------------

struct WalletCase {
    const char* name;
    std::optional<int> held; // version held, none = no wallet held
    int incoming;
    // Also true for an equal version: only a strictly older wallet is turned away.
    bool adopted;
};
// GoogleTest finds this by argument-dependent lookup, so it must stay in the same namespace as
// WalletCase. Without it a failing case is printed as raw bytes.
void PrintTo(const WalletCase& c, std::ostream* os) { *os << c.name; }

class WalletVersion : public PlatformEconomyTest, public testing::WithParamInterface<WalletCase> { };

// The held wallet has 100 coins and the incoming one 900, so the coin count alone shows which of
// them survived. For "Older", version 4 arrives while 5 is held and 100 must remain; for "Newer",
// 6 replaces 5 and 900 is expected.
TEST_P(WalletVersion, OlderNeverReplacesNewer)
{
    const WalletCase& c = GetParam();
    api.Session("token");
    data = PlatformBootstrap {};
    if (c.held)
        data->wallet = Wallet(100, *c.held);
    Economy().SetWallet(Wallet(900, c.incoming));
    // Stops the test when a wallet should have been adopted but none is there; the next line would
    // only report that as a -1.
    ASSERT_TRUE(data->wallet || !c.adopted);
    EXPECT_EQ(data->wallet ? data->wallet->coins : -1, c.adopted ? 900 : (c.held ? 100 : -1));
    // The summary on screen may change only together with the held wallet, so a rejected wallet
    // must leave it at -1.
    EXPECT_EQ(screens.summaryCoins, c.adopted ? 900 : -1);
}

INSTANTIATE_TEST_SUITE_P(PlatformEconomy, WalletVersion,
    testing::Values(WalletCase { "Older", 5, 4, false }, WalletCase { "Equal", 5, 5, true },
        WalletCase { "Newer", 5, 6, true }, WalletCase { "NoneHeld", std::nullopt, 1, true }));

TEST_F(PlatformEconomyTest, WalletWithoutSnapshotOrValueIsIgnored)
{
    // Without a snapshot there is nowhere to keep a wallet, and SetWallet must not create one just
    // to hold it.
    Economy().SetWallet(Wallet(900, 9));
    EXPECT_FALSE(data);
    data = PlatformBootstrap {};
    data->wallet = Wallet(100, 3);
    Economy().SetWallet(std::nullopt);
    EXPECT_EQ(data->wallet->coins, 100);
}

TEST_F(PlatformEconomyTest, BoostReceiptFollowsTheWalletVersion)
{
    data = PlatformBootstrap {};
    data->boostStock = { BoostStock { 1, 2 } };
    // Stock and wallet in a receipt are accepted or dropped as one. Version 3 here is compared
    // first with no wallet and then with a held version 4, and the stock must stay at 2 both
    // times.
    BoostReceipt receipt { { BoostStock { 1, 5 } }, Wallet(10, 3) };

    Economy().ApplyBoostReceipt(receipt); // no wallet held: never applied
    EXPECT_EQ(data->boostStock[0].quantity, 2);

    data->wallet = Wallet(100, 4);
    Economy().ApplyBoostReceipt(receipt); // older: neither stock nor wallet
    EXPECT_EQ(data->boostStock[0].quantity, 2);
    EXPECT_EQ(data->wallet->coins, 100);

    // An equal version is enough: 4 against the held 4 brings in both the stock of 5 and the 10
    // coins.
    receipt.wallet = Wallet(10, 4);
    Economy().ApplyBoostReceipt(receipt);
    EXPECT_EQ(data->boostStock[0].quantity, 5);
    EXPECT_EQ(data->wallet->coins, 10);
}

// --- Ownership ------------------------------------------------------------------------------------

TEST_F(PlatformEconomyTest, OwnershipQueriesReadTheInventory)
{
    EXPECT_TRUE(Economy().CanUse("ball:anything")); // signed out: everything usable
    EXPECT_FALSE(Economy().HasCampaignPass());
    api.Session("token");
    data = PlatformBootstrap {};
    // The inventory lists product ids while CanUse and OwnsCosmetic are asked for asset names, so
    // the catalogue has to link the two. The pass is found by its kind, and the arena is usable
    // without being bought even though it is listed at 1 coin.
    data->products = { Product("pass", "campaign_pass", "diamonds", "", 50),
        Product("neon", "ball", "coins", "neon", 300), Product("test-cosmetic:x", "ball", "coins", "x", 1),
        Product("arena-free", "arena", "coins", "arena:Nexus", 1) };
    // Bonus number 2 is WidePaddle, so three of those are in stock. ExtraLife has no entry, which
    // must read as 0.
    data->boostStock = { BoostStock { 2, 3 } };
    EXPECT_FALSE(Economy().CanUse("neon"));
    EXPECT_TRUE(Economy().CanUse("arena:Nexus"));
    EXPECT_FALSE(Economy().OwnsCosmetic("arena:Nexus")); // free, yet not owned
    // Owning only this product does not count as owning gear, although its kind is "ball" like
    // that of "neon".
    data->inventory = { "test-cosmetic:x" };
    EXPECT_FALSE(Economy().HasOwnedGear());
    data->inventory = { "pass", "neon" };
    EXPECT_TRUE(Economy().HasCampaignPass());
    EXPECT_TRUE(Economy().HasOwnedGear());
    EXPECT_TRUE(Economy().OwnsCosmetic("neon"));
    EXPECT_TRUE(Economy().CanUse("neon"));
    EXPECT_EQ(Economy().PurchasedBonusCount(PreparationBonus::WidePaddle), 3);
    EXPECT_EQ(Economy().PurchasedBonusCount(PreparationBonus::ExtraLife), 0);
    // The snapshot outlives the session. Bonus counts still come from it, while the pass also
    // needs a live session and therefore turns false with the inventory unchanged.
    api.Session(std::nullopt); // expired session: not online
    EXPECT_FALSE(Economy().HasCampaignPass());
    EXPECT_EQ(Economy().PurchasedBonusCount(PreparationBonus::WidePaddle), 3);
}

// --- Shop purchases -------------------------------------------------------------------------------

TEST_F(PlatformEconomyTest, PurchaseIsConfirmedAfterTheRefreshAndChargedOnce)
{
    SignIn(token);
    // The first call marks the member busy before any reply arrives, so the next two calls are
    // dropped rather than queued. The request counts after Pump prove it: one purchase and no
    // boost.
    Economy().Buy("ball-neon");
    Economy().Buy("ball-neon"); // busy: ignored
    Economy().BuyBoost(BoostOffer { 1, 10, "Vida extra", "coins" }); // busy: ignored
    Pump();
    auto buys = RequestsTo("POST", "/v1/vexo/shop/buy");
    ASSERT_EQ(buys.size(), 1u);
    EXPECT_TRUE(IsGuid(buys[0].Header("Idempotency-Key").value_or("")));
    // The currency and price come from the catalogue entry the player saw and travel with the
    // product id.
    EXPECT_EQ(buys[0].BodyJson(),
        nlohmann::json::parse(R"({"productId":"ball-neon","expectedCurrency":"coins","expectedPrice":300})"));
    EXPECT_TRUE(RequestsTo("POST", "/v1/vexo/boosts/buy").empty());
    EXPECT_EQ(screens.messages, std::vector<std::string> { std::string(PlatformEconomy::PurchasedText) });
    EXPECT_EQ(screens.shopInventory, std::vector<std::string> { "ball-neon" });
    // 500 coins minus 300 leaves 200, once on the service and once in the local snapshot, which
    // shows that the refresh has already happened.
    EXPECT_EQ(ServiceWallet(token).coins, 200);
    EXPECT_EQ(data->wallet->coins, 200);
    EXPECT_FALSE(busy);

    // Each purchase has a key of its own.
    Economy().Buy("coins-1000");
    Pump();
    buys = RequestsTo("POST", "/v1/vexo/shop/buy");
    // Only the second request and its key matter here. The coin pack costs 20 diamonds and the
    // account starts with 10, so this purchase does not depend on being granted.
    ASSERT_EQ(buys.size(), 2u);
    EXPECT_NE(buys[0].Header("Idempotency-Key"), buys[1].Header("Idempotency-Key"));
}

struct RefusalCase {
    const char* name;
    std::string product;
    // Without a fault the request meets the service's ordinary rules.
    std::optional<fakeservice::Fault> fault;
    // The exact list expected on screen; an empty one means that nothing may be shown.
    std::vector<std::string> messages;
};
void PrintTo(const RefusalCase& c, std::ostream* os) { *os << c.name; }

class PurchaseRefusal : public PlatformEconomyTest, public testing::WithParamInterface<RefusalCase> { };

TEST_P(PurchaseRefusal, IsNeverReportedAsConfirmed)
{
    const RefusalCase& c = GetParam();
    SignIn(token);
    if (c.fault)
        service.Inject("POST", "/v1/vexo/shop/buy", *c.fault);
    // Signing in may already have refreshed, so the count is compared with this value and not with
    // zero.
    const int before = refreshes;
    Economy().Buy(c.product);
    Pump();
    EXPECT_EQ(screens.messages, c.messages);
    EXPECT_EQ(refreshes, before);
    EXPECT_FALSE(busy);
    // The diamonds must still be the 10 the account began with, whichever way the purchase failed.
    EXPECT_EQ(ServiceWallet(token).diamonds, 10);
}

// The pass costs 50 diamonds against a balance of 10, so the service itself refuses it. A 503 with
// a JSON message shows that message, a page that is not JSON falls back to the general text, and a
// product missing from the catalogue ends silently.
INSTANTIATE_TEST_SUITE_P(PlatformEconomy, PurchaseRefusal,
    testing::Values(RefusalCase { "ServiceRefusal", "campaign-pass", std::nullopt, { "Saldo insuficiente." } },
        RefusalCase { "ErrorStatus", "coins-1000", fakeservice::Fault::WithStatus(503, "Loja em manutenção."),
            { "Loja em manutenção." } },
        RefusalCase { "HtmlPage", "coins-1000", fakeservice::Fault::Html(), { std::string(VexoApi::UnavailableText) } },
        RefusalCase { "UnknownProduct", "nothing-like-it", std::nullopt, {} }));

// A reply can arrive with status 200 and still say no. It must count as not bought: no
// confirmation, no refresh, and busy released so the player can try again.
TEST_F(PlatformEconomyTest, OkFalseReplyEndsWithoutAMessage)
{
    SignIn(token);
    service.Canned("POST", "/v1/vexo/shop/buy", fakeservice::Reply::Json(200, { { "ok", false } }));
    const int before = refreshes;
    Economy().Buy("ball-neon");
    Pump();
    EXPECT_TRUE(screens.messages.empty());
    EXPECT_EQ(refreshes, before);
    EXPECT_FALSE(busy);
}

TEST_F(PlatformEconomyTest, LostReplyIsChargedOnceAcrossARetryAndARepeatedPress)
{
    SignIn(token);
    // The fault applies to one request only, so the repeats below reach the service normally.
    service.Inject("POST", "/v1/vexo/shop/buy", fakeservice::Fault::Lost(), 1);
    Economy().Buy("ball-neon");
    Pump();
    EXPECT_EQ(screens.messages, std::vector<std::string> { std::string(VexoApi::UnavailableText) });
    EXPECT_EQ(ServiceWallet(token).coins, 200); // the service did carry it out

    // The network repeats the same request: the same answer, no second charge.
    auto lost = RequestsTo("POST", "/v1/vexo/shop/buy").at(0);
    std::optional<PlatformOk> replay;
    // Sends the recorded body with the recorded key, bypassing the economy member, because a new
    // Buy would make a key of its own and count as a different purchase.
    routines.Start(nullptr,
        api.Send<PlatformOk>(
            "POST", "/v1/vexo/shop/buy", protocol::Decode<ShopBuyBody>(lost.Body).value(),
            [&](PlatformOk ok) { replay = ok; }, {}, lost.Header("Idempotency-Key")));
    Pump();
    ASSERT_TRUE(replay);
    EXPECT_TRUE(replay->ok);
    EXPECT_EQ(ServiceWallet(token).coins, 200);
    // Two requests have been answered so far but the purchase was carried out once.
    EXPECT_EQ(economy.Applied("shop/buy"), 1);

    // The player presses again: the item is already the account's, nothing is charged.
    Economy().Buy("ball-neon");
    Pump();
    // The lost reply left the local snapshot without the item, so the press still goes out and the
    // refusal comes from the service.
    EXPECT_EQ(screens.messages.back(), "Você já possui este item.");
    EXPECT_EQ(ServiceWallet(token).coins, 200);
    // Only a refresh brings the item into the local inventory; the refused press did not.
    routines.Start(nullptr, Refresh(true));
    Pump();
    EXPECT_TRUE(Economy().OwnsCosmetic("neon"));
}

TEST_F(PlatformEconomyTest, OfflineShopAndLockedCosmetic)
{
    Economy().ShowShop();
    EXPECT_TRUE(screens.Saw("shop-sign-in"));
    Economy().Buy("ball-neon");
    Pump();
    // Has to be checked before SignIn, which makes requests of its own. Signed out, neither
    // opening the shop nor pressing buy may reach the service.
    EXPECT_TRUE(service.Requests().empty());
    SignIn(token);
    Economy().Locked();
    EXPECT_TRUE(screens.Saw("shop"));
    EXPECT_EQ(screens.messages.back(), PlatformEconomy::LockedText);
    // The shop screen is handed a price formatter along with its data. It is checked first because
    // calling an empty std::function throws.
    ASSERT_TRUE(screens.shopPrice);
    EXPECT_EQ(screens.shopPrice(Product("a", "ball", "coins", "a", 300)), "300 moedas");
    EXPECT_EQ(screens.shopPrice(Product("b", "coins", "diamonds", "", 20)), "20 diamantes");
}

// --- Boosts ---------------------------------------------------------------------------------------

TEST_F(PlatformEconomyTest, BoostPurchaseUpdatesStockAndWalletInPlace)
{
    fakeservice::FakeEconomy::Settings settings;
    settings.BoostOffers = { BoostOffer { 1, 120, "Vida extra", "coins" } };
    // Must come before SignIn: the offer used below is read from the snapshot that signing in
    // loads.
    economy.Configure(settings);
    SignIn(token);
    Economy().BuyBoost(data->boostOffers.at(0));
    // Busy is set inside the call itself, before any reply is pumped, which is what shuts out a
    // second press.
    EXPECT_TRUE(busy);
    Pump();
    EXPECT_FALSE(busy);
    auto buys = RequestsTo("POST", "/v1/vexo/boosts/buy");
    ASSERT_EQ(buys.size(), 1u);
    EXPECT_TRUE(IsGuid(buys[0].Header("Idempotency-Key").value_or("")));
    EXPECT_EQ(buys[0].BodyJson(), nlohmann::json::parse(R"({"bonus":1,"expectedPrice":120})"));
    // The new stock and the 380 coins (500 minus 120) are visible locally as soon as the purchase
    // ends, and the open shop is asked to redraw.
    EXPECT_EQ(Economy().PurchasedBonusCount(PreparationBonus::ExtraLife), 1);
    EXPECT_EQ(data->wallet->coins, 380);
    EXPECT_TRUE(screens.Saw("shop-refresh"));
    EXPECT_EQ(screens.messages.back(), PlatformEconomy::BoostBoughtText);
}

TEST_F(PlatformEconomyTest, UsingBoughtBonusesAnswersOnce)
{
    std::vector<bool> answers;
    // Collects each answer, so a callback that is skipped or called twice shows up as a wrong
    // length.
    auto done = [&](bool ok) { answers.push_back(ok); };
    Economy().UsePurchasedBonuses({ 1 }, done); // offline
    EXPECT_EQ(answers, std::vector<bool> { false });

    SignIn(token);
    // Busy is set by hand to stand for another operation in progress. The answer must be false at
    // once, without a Pump, just as it is when offline.
    busy = true;
    Economy().UsePurchasedBonuses({ 1 }, done);
    EXPECT_EQ(answers, (std::vector<bool> { false, false }));
    busy = false;

    // Unlike a refused shop purchase, a refused use triggers one refresh.
    const int before = refreshes;
    Economy().UsePurchasedBonuses({ 1 }, done); // none bought: refused
    Pump();
    EXPECT_EQ(answers, (std::vector<bool> { false, false, false }));
    EXPECT_EQ(refreshes, before + 1);
    EXPECT_TRUE(screens.Saw("stage:Você não tem esse bônus."));

    // The stock is changed on the service only, so the local snapshot does not know about it. The
    // use must still go through, which means the service decides and not the local count.
    campaign.SetStock(AccountId(token), 1, 2);
    Economy().UsePurchasedBonuses({ 1 }, done);
    Pump();
    EXPECT_EQ(answers.back(), true);
    EXPECT_EQ(answers.size(), 4u);
    EXPECT_EQ(campaign.Stock(AccountId(token), 1), 1);
    EXPECT_FALSE(busy);

    // The same request repeated by the network spends nothing more.
    auto used = RequestsTo("POST", "/v1/vexo/boosts/use").back();
    std::optional<BoostReceipt> replay;
    // Same key and same body as the request already answered. Handled as a new use, it would take
    // the stock from 1 to 0.
    routines.Start(nullptr,
        api.Send<BoostReceipt>(
            "POST", "/v1/vexo/boosts/use", BoostUse { { 1 } }, [&](BoostReceipt r) { replay = std::move(r); }, {},
            used.Header("Idempotency-Key")));
    Pump();
    ASSERT_TRUE(replay);
    EXPECT_EQ(campaign.Stock(AccountId(token), 1), 1);
}

// --- Shop rows ------------------------------------------------------------------------------------

TEST_F(PlatformEconomyTest, ShopRowsFollowStockOwnershipAndKinds)
{
    PlatformBootstrap shop;
    // With 1000 coins and 5 diamonds, the boost at 6 diamonds is out of reach and one at 900 coins
    // is not.
    shop.wallet = PlatformWallet { 1000, 5, 1 };
    auto timed = Product("vip", "vip", "diamonds", "", 4);
    timed.duration_days = 30;
    auto disabled = Product("old", "ball", "coins", "old", 1);
    disabled.enabled = false;
    // Kind "x" is unknown, so the arena and paddle labels must come from the asset prefix. Kind
    // "gift" has no such prefix and gets the general label.
    shop.products = { Product("neon", "ball", "coins", "neon", 300), Product("arena", "x", "coins", "arena:Sol", 5000),
        Product("pad", "x", "coins", "paddle:Raio", 2), disabled, timed,
        Product("pass", "campaign_pass", "diamonds", "", 50), Product("pack", "coins", "diamonds", "", 20),
        Product("odd", "gift", "diamonds", "", 1) };
    shop.inventory = { "neon" };
    shop.boostOffers = { BoostOffer { 1, 120, "Vida extra", "coins" }, BoostOffer { 2, 900, "Raquete larga", "coins" },
        BoostOffer { 4, 6, "Ataque", "diamonds" } };
    // Nine of bonus 1 counts as full stock and blocks buying more. Bonus 2 has no entry and must
    // show 0.
    shop.boostStock = { BoostStock { 1, 9 }, BoostStock { 4, 2 } };

    auto sections = ShopListing::Build(shop, &PlatformEconomy::PriceText);
    ASSERT_EQ(sections.size(), 2u);
    struct Row {
        std::string title, detail, cost;
        bool available;
        // Lets whole lists of rows be compared in one expectation, order included.
        bool operator==(const Row&) const = default;
    };
    auto rows = [](const ShopSection& s) {
        std::vector<Row> out;
        for (const auto& r : s.Rows)
            out.push_back({ r.Title, r.Detail, r.Cost, r.Available });
        return out;
    };
    EXPECT_EQ(sections[0].Title, "MOEDAS");
    // Boosts come before products, and products keep catalogue order. The disabled one is missing
    // altogether. The arena stays available at 5000 coins against a wallet of 1000: the balance
    // blocks boosts, not products.
    EXPECT_EQ(rows(sections[0]),
        (std::vector<Row> { { "Vida extra", "Bônus de fase  ·  9 no estoque", "ESTOQUE CHEIO", false },
            { "Raquete larga", "Bônus de fase  ·  0 no estoque", "900 moedas", true },
            { "Produto neon", "Bola", "ADQUIRIDO", false }, { "Produto arena", "Arena", "5000 moedas", true },
            { "Produto pad", "Raquete", "2 moedas", true } }));
    EXPECT_EQ(sections[1].Title, "DIAMANTES");
    EXPECT_EQ(rows(sections[1]),
        (std::vector<Row> { { "Ataque", "Bônus de fase  ·  2 no estoque", "6 diamantes", false },
            { "Produto vip", "Válido por 30 dias", "4 diamantes", true },
            { "Produto pass", "Passe de campanha", "50 diamantes", true },
            { "Produto pack", "Pacote de moedas", "20 diamantes", true },
            { "Produto odd", "Compra pelo aparelho", "1 diamantes", true } }));

    // With nothing left to sell for diamonds, that section must disappear instead of remaining as
    // an empty heading.
    shop.products = { Product("neon", "ball", "coins", "neon", 300) };
    shop.boostOffers.clear();
    sections = ShopListing::Build(shop, &PlatformEconomy::PriceText);
    ASSERT_EQ(sections.size(), 1u);
    EXPECT_EQ(sections[0].Currency, "coins");
    EXPECT_TRUE(ShopListing::Build(PlatformBootstrap {}, &PlatformEconomy::PriceText).empty());
}
