#pragma once
// Wallet, shop and campaign-boost records of the online service.
#include "protocol/RecordJson.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

struct PlatformWallet {
    std::int64_t coins { 0 };
    std::int64_t diamonds { 0 };
    std::int32_t version { 0 }; // a later wallet replaces the held one only when not lower
};
VEXO_RECORD(PlatformWallet, coins, diamonds, version)

struct PlatformProduct {
    protocol::Text id; // the value held in the inventory once owned
    protocol::Text name;
    protocol::Text kind; // "ball", "campaign_pass", "coins", ...
    protocol::Text currency; // "coins" or "diamonds"
    protocol::Text asset_id; // a ball id, "arena:" + arena id or "paddle:" + paddle id
    protocol::Text power_id; // not read
    std::int32_t coin_price { 0 };
    std::int32_t duration_days { 0 }; // 0 = permanent
    bool enabled { false };
};
VEXO_RECORD(PlatformProduct, id, name, kind, currency, asset_id, power_id, coin_price, duration_days, enabled)

struct PlatformIntegrations {
    bool rewarded { false };
    protocol::Text androidInterstitial;
    protocol::Text iosInterstitial;
    protocol::Text androidRewarded;
    protocol::Text iosRewarded;
};
VEXO_RECORD(PlatformIntegrations, rewarded, androidInterstitial, iosInterstitial, androidRewarded, iosRewarded)

struct GearBonus {
    protocol::Text kind; // "ball" or "paddle"
    protocol::Text id; // catalog id
    std::int32_t curveReduction { 0 }; // percent
    std::int32_t shieldReduction { 0 }; // percent
    std::int32_t width { 0 }; // percent
    std::int32_t shieldDuration { 0 }; // percent
};
VEXO_RECORD(GearBonus, kind, id, curveReduction, shieldReduction, width, shieldDuration)

struct BoostOffer {
    std::int32_t bonus { 0 }; // PreparationBonus flag value
    std::int32_t price { 0 };
    protocol::Text name;
    protocol::Text currency;
};
VEXO_RECORD(BoostOffer, bonus, price, name, currency)

struct BoostStock {
    std::int32_t bonus { 0 };
    std::int32_t quantity { 0 };
};
VEXO_RECORD(BoostStock, bonus, quantity)

struct ShopBuyBody {
    protocol::Text productId;
    protocol::Text expectedCurrency;
    std::int32_t expectedPrice { 0 };
};
VEXO_RECORD(ShopBuyBody, productId, expectedCurrency, expectedPrice)

struct BoostBuy {
    std::int32_t bonus { 0 };
    std::int32_t expectedPrice { 0 };
};
VEXO_RECORD(BoostBuy, bonus, expectedPrice)

struct BoostUse {
    std::vector<std::int32_t> bonuses; // flag values
};
VEXO_RECORD(BoostUse, bonuses)

struct BoostReceipt {
    std::vector<BoostStock> stock;
    std::optional<PlatformWallet> wallet;
};
VEXO_RECORD(BoostReceipt, stock, wallet)
