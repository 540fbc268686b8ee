/*
 * Answers what the signed-in account owns and may use, and runs shop purchases and boost spending
 * as routines over the shared link. The snapshot reached through link.Data is the one store:
 * queries read it, and wallets and boost receipts are written into it in place under a version
 * check. An operation claims link.Busy, then starts a routine that posts one request, waits for it
 * and brings the snapshot up to date from a receipt or a refresh. ShopListing turns the same
 * snapshot into rows without changing it.
 */
#include "online/PlatformEconomy.h"

#include "engine/platform/Crypto.h"

#include <algorithm>
#include <array>
#include <utility>

namespace {

// Names are compared whole, prefix included: "paddle:Plasma" is free, while "arena:Plasma" is not
// in the list and has to be owned.
constexpr std::array<std::string_view, 9> FreeAssets { "RerivEzidu", "paddle:RerivEzidu", "arena:RerivEzidu",
    "QuietPlace", "paddle:QuietPlace", "arena:QuietPlace", "Plasma", "paddle:Plasma", "arena:Nexus" };

// An absent text has no prefix, not even an empty one. compare stops at the end of a shorter text,
// which then simply differs.
bool StartsWith(const protocol::Text& text, std::string_view prefix)
{
    return text && text->compare(0, prefix.size(), prefix) == 0;
}

bool Is(const protocol::Text& text, std::string_view value) { return text && *text == value; }

} // namespace

PlatformEconomy::PlatformEconomy(PlatformLink link, EconomyScreens& screens)
    : link(std::move(link))
    , screens(screens)
{
}

bool PlatformEconomy::IsFreeAsset(std::string_view asset)
{
    return std::find(FreeAssets.begin(), FreeAssets.end(), asset) != FreeAssets.end();
}

std::string PlatformEconomy::PriceText(const PlatformProduct& product)
{
    // A currency other than these two, or none, leaves the bare number.
    std::string text = std::to_string(product.coin_price);
    if (Is(product.currency, "coins"))
        text += " moedas";
    else if (Is(product.currency, "diamonds"))
        text += " diamantes";
    return text;
}

// Joins the product list to the inventory by id. An inventory id without a product in the snapshot
// therefore counts for nothing, while a product that is no longer enabled still counts as owned.
bool PlatformEconomy::Owns(const std::function<bool(const PlatformProduct&)>& which) const
{
    const PlatformBootstrap* data = Data();
    if (!Online() || !data)
        return false;
    for (const auto& product : data->products) {
        if (!product.id || !which(product))
            continue;
        if (std::find(data->inventory.begin(), data->inventory.end(), *product.id) != data->inventory.end())
            return true;
    }
    return false;
}

bool PlatformEconomy::HasCampaignPass() const
{
    return Owns([](const PlatformProduct& p) { return Is(p.kind, "campaign_pass"); });
}

bool PlatformEconomy::HasOwnedGear() const
{
    return Owns([](const PlatformProduct& p) {
        return (Is(p.kind, "ball") || Is(p.kind, "skin")) && !StartsWith(p.id, "test-cosmetic:");
    });
}

bool PlatformEconomy::OwnsCosmetic(std::string_view asset) const
{
    return Owns([asset](const PlatformProduct& p) { return Is(p.asset_id, asset); });
}

bool PlatformEconomy::CanUse(std::string_view asset) const
{
    // Offline there is no inventory to ask, so nothing is locked then.
    if (!Online() || IsFreeAsset(asset))
        return true;
    return OwnsCosmetic(asset);
}

int PlatformEconomy::PurchasedBonusCount(PreparationBonus bonus) const
{
    const PlatformBootstrap* data = Data();
    if (!data)
        return 0;
    for (const auto& entry : data->boostStock)
        if (entry.bonus == static_cast<int>(bonus))
            return entry.quantity;
    return 0;
}

void PlatformEconomy::SetWallet(const std::optional<PlatformWallet>& wallet)
{
    PlatformBootstrap* data = link.Data ? link.Data() : nullptr;
    if (!wallet || !data)
        return;
    // With version 7 held, a 6 is dropped and a 7 or 8 is taken. When no wallet is held, whatever
    // comes first is accepted.
    if (data->wallet && wallet->version < data->wallet->version)
        return; // an older wallet never replaces a newer one
    data->wallet = wallet;
    screens.SetPlatformSummary(data);
}

void PlatformEconomy::ApplyBoostReceipt(const BoostReceipt& receipt)
{
    PlatformBootstrap* data = link.Data ? link.Data() : nullptr;
    if (!receipt.wallet || !data || !data->wallet)
        return;
    // Tested before the stock is touched, so stock and wallet change together or not at all.
    // SetWallet repeats the test, which then passes, and redraws the summary with the new stock
    // already in place.
    if (receipt.wallet->version < data->wallet->version)
        return;
    data->boostStock = receipt.stock;
    SetWallet(receipt.wallet);
}

void PlatformEconomy::Locked()
{
    ShowShop();
    screens.PlatformMessage(std::string(LockedText));
}

void PlatformEconomy::ShowShop()
{
    const PlatformBootstrap* data = Data();
    if (!Online() || !data) {
        screens.ShowShopSignIn();
        return;
    }
    screens.ShowShopScreen(*data, &PlatformEconomy::PriceText);
}

void PlatformEconomy::Buy(const std::string& productId)
{
    const PlatformBootstrap* data = Data();
    if (!Online() || link.Busy || !data)
        return;
    auto product = std::find_if(data->products.begin(), data->products.end(),
        [&](const PlatformProduct& p) { return p.id && *p.id == productId; });
    if (product == data->products.end())
        return;
    // Taken before the routine's first wait, so a second press in the same frame is ignored.
    link.Busy = true;
    link.Start(BuyRoutine(*product));
}

// The product is taken by value: it lives in the routine's frame and stays valid if the refresh
// replaces the snapshot it was found in.
engine::Routine PlatformEconomy::BuyRoutine(PlatformProduct product)
{
    BusyHold hold(link);
    ShopBuyBody body { product.id, product.currency, product.coin_price };
    std::optional<PlatformOk> reply;
    std::string failure;
    // The callbacks write to locals of this frame, which outlive the request because the frame is
    // suspended, not left, while it waits.
    engine::Routine request = link.Api.Send<PlatformOk>(
        "POST", "/v1/vexo/shop/buy", body, [&](PlatformOk value) { reply = value; },
        [&](std::string text) { failure = std::move(text); }, engine::Crypto::NewGuid());
    co_await std::move(request);
    // The sign-in changed during the wait, so the answer belongs to an earlier session and is
    // dropped without a message.
    if (!hold.Current())
        co_return;
    if (!reply) {
        screens.PlatformMessage(failure);
        co_return;
    }
    // A refusal the service words as ok false is not a purchase.
    if (!reply->ok)
        co_return;
    // The reply carries no inventory or wallet. The refresh fetches them, so the shop reopened
    // below can show the item as owned; the busy flag stays held until then.
    engine::Routine refresh = link.Refresh(false);
    co_await std::move(refresh);
    if (!hold.Current())
        co_return;
    ShowShop();
    screens.PlatformMessage(std::string(PurchasedText));
}

void PlatformEconomy::BuyBoost(const BoostOffer& offer)
{
    if (!Online() || link.Busy)
        return;
    link.Busy = true;
    link.Start(BuyBoostRoutine(offer));
}

engine::Routine PlatformEconomy::BuyBoostRoutine(BoostOffer offer)
{
    BusyHold hold(link);
    BoostBuy body { offer.bonus, offer.price };
    std::optional<BoostReceipt> receipt;
    std::string failure;
    engine::Routine request = link.Api.Send<BoostReceipt>(
        "POST", "/v1/vexo/boosts/buy", body, [&](BoostReceipt value) { receipt = std::move(value); },
        [&](std::string text) { failure = std::move(text); }, engine::Crypto::NewGuid());
    co_await std::move(request);
    if (!hold.Current())
        co_return;
    // The receipt already holds stock and wallet, so no refresh follows. The flag is given back
    // before the screens are called, so a purchase begun from there is not ignored as busy.
    hold.Release();
    if (!receipt) {
        screens.PlatformMessage(failure);
        co_return;
    }
    ApplyBoostReceipt(*receipt);
    screens.RefreshShopAfterPurchase();
    screens.PlatformMessage(std::string(BoostBoughtText));
}

void PlatformEconomy::UsePurchasedBonuses(std::vector<int> bonuses, std::function<void(bool)> done)
{
    if (!Online() || link.Busy) {
        if (done)
            done(false);
        return;
    }
    link.Busy = true;
    link.Start(UseRoutine(std::move(bonuses), std::move(done)));
}

engine::Routine PlatformEconomy::UseRoutine(std::vector<int> bonuses, std::function<void(bool)> done)
{
    // done is owed exactly once, also when the routine is stopped before the answer.
    struct Answer {
        std::function<void(bool)> done;
        // The callback is emptied before it is called, so a second call, or the destructor after a
        // normal answer, finds nothing to run.
        void operator()(bool value)
        {
            if (auto call = std::exchange(done, nullptr))
                call(value);
        }
        ~Answer() { (*this)(false); }
    } answer { std::move(done) };
    // Declared after the answer and so destroyed before it: when the routine is stopped, the hold
    // lets go of the flag before done(false) runs.
    BusyHold hold(link);
    BoostUse body { std::move(bonuses) };
    std::optional<BoostReceipt> receipt;
    std::string failure;
    engine::Routine request = link.Api.Send<BoostReceipt>(
        "POST", "/v1/vexo/boosts/use", body, [&](BoostReceipt value) { receipt = std::move(value); },
        [&](std::string text) { failure = std::move(text); }, engine::Crypto::NewGuid());
    co_await std::move(request);
    hold.Release();
    if (receipt) {
        ApplyBoostReceipt(*receipt);
        answer(true);
        co_return;
    }
    // A failed request does not tell whether the service counted the bonuses, so the snapshot is
    // fetched again, quietly, before the caller hears false and can read the stock.
    engine::Routine refresh = link.Refresh(true);
    co_await std::move(refresh);
    screens.StagePreparationMessage(failure);
    answer(false);
}

std::string ShopListing::ProductDetail(const PlatformProduct& product)
{
    if (Is(product.kind, "ball"))
        return "Bola";
    if (StartsWith(product.asset_id, "arena:"))
        return "Arena";
    if (StartsWith(product.asset_id, "paddle:"))
        return "Raquete";
    // The first match wins, so the order matters: a campaign pass with duration_days 30 reads
    // "Válido por 30 dias", and only one without a duration reaches "Passe de campanha".
    if (product.duration_days >= 1)
        return "Válido por " + std::to_string(product.duration_days) + " dias";
    if (Is(product.kind, "campaign_pass"))
        return "Passe de campanha";
    if (Is(product.kind, "coins"))
        return "Pacote de moedas";
    return "Compra pelo aparelho";
}

std::vector<ShopSection> ShopListing::Build(const PlatformBootstrap& data, const EconomyScreens::PriceText& price)
{
    std::vector<ShopSection> sections;
    // Without a wallet both balances are 0, so an offer with a price above 0 is listed but cannot
    // be pressed.
    const std::int64_t coins = data.wallet ? data.wallet->coins : 0;
    const std::int64_t diamonds = data.wallet ? data.wallet->diamonds : 0;
    for (std::string_view currency : { std::string_view("coins"), std::string_view("diamonds") }) {
        const bool coinSection = currency == "coins";
        ShopSection section { std::string(currency), coinSection ? "MOEDAS" : "DIAMANTES", {} };
        const std::int64_t balance = coinSection ? coins : diamonds;
        for (const auto& offer : data.boostOffers) {
            if (!Is(offer.currency, currency))
                continue;
            int stock = 0;
            for (const auto& entry : data.boostStock)
                if (entry.bonus == offer.bonus) {
                    stock = entry.quantity;
                    break;
                }
            ShopRow row;
            row.What = ShopRow::Kind::Offer;
            row.Offer = offer;
            row.Title = offer.name.value_or("");
            row.Detail = "Bônus de fase  ·  " + std::to_string(stock) + " no estoque";
            // For example, at price 200 with 3 in stock and 150 coins the button shows "200
            // moedas" but is disabled; with 9 in stock it shows "ESTOQUE CHEIO" whatever the
            // balance.
            if (stock < PlatformEconomy::BoostStockLimit) {
                row.Cost = std::to_string(offer.price) + " " + (coinSection ? "moedas" : "diamantes");
                row.Available = balance >= offer.price;
            } else {
                row.Cost = "ESTOQUE CHEIO";
                row.Available = false;
            }
            section.Rows.push_back(std::move(row));
        }
        for (const auto& product : data.products) {
            // A product in a third currency, or with none, matches neither pass and gets no row.
            if (!product.enabled || !Is(product.currency, currency))
                continue;
            const bool owned = product.id
                && std::find(data.inventory.begin(), data.inventory.end(), *product.id) != data.inventory.end();
            ShopRow row;
            row.What = ShopRow::Kind::Product;
            row.Product = product;
            row.Title = product.name.value_or("");
            row.Detail = ProductDetail(product);
            row.Cost = owned ? "ADQUIRIDO" : (price ? price(product) : PlatformEconomy::PriceText(product));
            // Unlike an offer, a product is not compared with the balance: its button works until
            // it is owned, and the service settles whether the account can pay.
            row.Available = !owned;
            section.Rows.push_back(std::move(row));
        }
        if (!section.Rows.empty())
            sections.push_back(std::move(section));
    }
    return sections;
}
