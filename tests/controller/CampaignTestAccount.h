#pragma once
// A signed-in (or signed-out) account with fixed entitlements, for the campaign's local rules.
// The spending of bought bonuses is answered by hand (Answer), so a test decides when and how
// the confirmation arrives; the tests of the service path use ServiceCampaignAccount instead.
#include "controller/CampaignAccount.h"

#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

struct CampaignTestAccount : CampaignAccount {
    bool online { true };
    std::string id { "acc-1" };
    bool pass { false };
    bool ownedGear { false };
    std::set<std::string> assets;
    std::map<PreparationBonus, int> bought;

    std::vector<std::vector<int>> uses; // every UsePurchasedBonuses call
    std::function<void(bool)> pending;

    bool Online() const override { return online; }
    std::string AccountId() const override { return id; }
    bool HasCampaignPass() const override { return online && pass; }
    bool HasOwnedGear() const override { return online && ownedGear; }
    bool OwnsCosmetic(const std::string& asset) const override { return online && assets.count(asset) > 0; }
    int PurchasedBonusCount(PreparationBonus bonus) const override
    {
        auto found = bought.find(bonus);
        return found == bought.end() ? 0 : found->second;
    }
    void UsePurchasedBonuses(const std::vector<int>& bonuses, std::function<void(bool)> done) override
    {
        uses.push_back(bonuses);
        pending = std::move(done);
    }
    void Answer(bool confirmed)
    {
        auto done = std::move(pending);
        pending = nullptr;
        done(confirmed);
    }
};
