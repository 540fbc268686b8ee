#pragma once
// The account snapshot the service sends after sign-in: account, wallet, shop, inventory, boosts,
// gear rules, ad switches and settings, and the campaign rules.
#include "protocol/AccountRecords.h"
#include "protocol/CampaignRecords.h"
#include "protocol/EconomyRecords.h"
#include "protocol/RecordJson.h"

#include <optional>
#include <string>
#include <vector>

struct PlatformBootstrap {
    std::optional<PlatformAccount> account;
    std::optional<PlatformWallet> wallet;
    std::vector<PlatformProduct> products;
    std::vector<std::string> inventory; // ids of owned products
    std::vector<BoostOffer> boostOffers;
    std::vector<GearBonus> gear;
    std::vector<BoostStock> boostStock;
    // An interstitial may be shown only when forcedAdsEnabled is true and noForcedAds false.
    bool noForcedAds { false };
    bool forcedAdsEnabled { false };
    protocol::Text noForcedAdsUntil; // not read
    protocol::Text activeMatchId; // an online match the service still holds open
    std::optional<PlatformIntegrations> integrations;
    std::optional<CampaignConfiguration> config;
};
VEXO_RECORD(PlatformBootstrap, account, wallet, products, inventory, boostOffers, gear, boostStock, noForcedAds,
    forcedAdsEnabled, noForcedAdsUntil, activeMatchId, integrations, config)
