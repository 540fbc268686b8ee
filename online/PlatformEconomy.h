#pragma once
// The account's economy as the client sees it: the wallet with its version rule, ownership and
// entitlement queries, shop purchases, campaign boosts bought in advance and their use before a
// stage. Prices are the service's: the client shows them and sends them back as the expected
// price, and the service decides. Every purchase and boost request carries a fresh idempotency
// key, so a request the network repeats is counted once; the client itself never retries.
//
//     PlatformEconomy economy(link, screens);
//     actions.OnShop = [&] { economy.ShowShop(); };
//     actions.OnPlatformBuy = [&](const std::string& id) { economy.Buy(id); };
#include "match/PreparationBonus.h"
#include "online/EconomyScreens.h"
#include "online/PlatformLink.h"
#include "protocol/BootstrapRecords.h"

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class PlatformEconomy {
public:
    static constexpr std::string_view PurchasedText = "Compra confirmada. O item está disponível na seleção.";
    static constexpr std::string_view BoostBoughtText = "Bônus disponível para usar na seleção de fases.";
    static constexpr std::string_view LockedText = "Este visual está na loja. A prévia pode ser vista na seleção.";
    static constexpr int BoostStockLimit = 9; // a bonus with this many in stock cannot be bought

    // `screens` and what `link` refers to must outlive this object.
    PlatformEconomy(PlatformLink link, EconomyScreens& screens);

    // Cosmetic assets every account may use.
    static bool IsFreeAsset(std::string_view asset);
    // "300 moedas", "50 diamantes".
    static std::string PriceText(const PlatformProduct& product);

    // All false while not online, except CanUse and PurchasedBonusCount.
    bool HasCampaignPass() const;
    bool HasOwnedGear() const;
    bool OwnsCosmetic(std::string_view asset) const;
    bool CanUse(std::string_view asset) const;
    int PurchasedBonusCount(PreparationBonus bonus) const;

    // Adopts a wallet unless the held one is newer (equal versions replace).
    void SetWallet(const std::optional<PlatformWallet>& wallet);
    // Adopts a boost receipt's stock and wallet unless its wallet is older than the held one;
    // never while no wallet is held.
    void ApplyBoostReceipt(const BoostReceipt& receipt);

    // Equipping a cosmetic the account does not own: the shop with a notice.
    void Locked();
    void ShowShop();
    // Buys a product of the snapshot by id; ignored offline, while busy or for an unknown id.
    void Buy(const std::string& productId);
    // Buys one bonus of an offer; ignored offline or while busy.
    void BuyBoost(const BoostOffer& offer);
    // Spends bought bonuses (flag values) before a stage; done(confirmed) is called exactly
    // once, at once when offline or busy.
    void UsePurchasedBonuses(std::vector<int> bonuses, std::function<void(bool)> done);

private:
    engine::Routine BuyRoutine(PlatformProduct product);
    engine::Routine BuyBoostRoutine(BoostOffer offer);
    engine::Routine UseRoutine(std::vector<int> bonuses, std::function<void(bool)> done);
    bool Online() const { return link.Online && link.Online(); }
    const PlatformBootstrap* Data() const { return link.Data ? link.Data() : nullptr; }
    bool Owns(const std::function<bool(const PlatformProduct&)>& which) const;

    PlatformLink link;
    EconomyScreens& screens;
};

// The rows of the shop as the screen draws them: per currency (coins, then diamonds) a
// section with the boost offers and then the enabled products, in the order received; a
// currency with neither is left out.
struct ShopRow {
    enum class Kind { Offer, Product };
    Kind What { Kind::Product };
    std::optional<BoostOffer> Offer; // for an offer row
    std::optional<PlatformProduct> Product; // for a product row
    std::string Title;
    std::string Detail;
    std::string Cost; // the button's caption
    bool Available { false }; // the button can be pressed
};

struct ShopSection {
    std::string Currency; // "coins" or "diamonds"
    std::string Title; // "MOEDAS" or "DIAMANTES"
    std::vector<ShopRow> Rows;
};

struct ShopListing {
    static std::vector<ShopSection> Build(const PlatformBootstrap& data, const EconomyScreens::PriceText& price);
    // "Bola", "Arena", "Raquete", "Válido por 30 dias", "Passe de campanha", "Pacote de moedas",
    // otherwise "Compra pelo aparelho".
    static std::string ProductDetail(const PlatformProduct& product);
};
