/*
 * Answers the campaign's questions about ownership and bought bonuses from one of two sources: the
 * economy when the function given to UseEconomy returns one, otherwise the snapshot in `data`.
 * Spending splits the same way: the economy does it, or UseRoutine posts the request and hands the
 * receipt to ApplyBoostReceipt. The shared `alive` flag outlives this object, so a late reply can
 * tell that it must not touch members. On the snapshot path `busy` admits one use at a time and is
 * cleared before the caller is answered, so the callback may start the next use.
 */
#include "controller/ServiceCampaignAccount.h"

#include "engine/platform/Crypto.h"
#include "online/PlatformEconomy.h"
#include "protocol/VexoApi.h"

#include <algorithm>
#include <utility>

ServiceCampaignAccount::ServiceCampaignAccount(VexoApi* api, RoutineStarter start)
    : api(api)
    , start(std::move(start))
{
}

ServiceCampaignAccount::~ServiceCampaignAccount() { *alive = false; }

void ServiceCampaignAccount::SetData(std::optional<PlatformBootstrap> value) { data = std::move(value); }

void ServiceCampaignAccount::ApplyBoostReceipt(const BoostReceipt& receipt)
{
    if (!data || !data->wallet || !receipt.wallet)
        return;
    // An equal version is adopted: with 7 held, a receipt at 7 or 8 replaces both stock and
    // wallet, and one at 6 changes neither.
    if (receipt.wallet->version < data->wallet->version)
        return;
    data->boostStock = receipt.stock;
    data->wallet = receipt.wallet;
}

bool ServiceCampaignAccount::Online() const { return api && api->Authenticated() && data.has_value(); }

std::string ServiceCampaignAccount::AccountId() const
{
    if (!data || !data->account || !data->account->id)
        return {};
    return *data->account->id;
}

bool ServiceCampaignAccount::Owns(const PlatformProduct& product) const
{
    if (!data || !product.id)
        return false;
    return std::find(data->inventory.begin(), data->inventory.end(), *product.id) != data->inventory.end();
}

bool ServiceCampaignAccount::HasCampaignPass() const
{
    if (!Online())
        return false;
    if (PlatformEconomy* economy = Economy())
        return economy->HasCampaignPass();
    return std::any_of(data->products.begin(), data->products.end(),
        [this](const PlatformProduct& p) { return p.kind == "campaign_pass" && Owns(p); });
}

bool ServiceCampaignAccount::HasOwnedGear() const
{
    if (!Online())
        return false;
    if (PlatformEconomy* economy = Economy())
        return economy->HasOwnedGear();
    return std::any_of(data->products.begin(), data->products.end(), [this](const PlatformProduct& p) {
        bool gear = p.kind == "ball" || p.kind == "skin";
        // A product whose id starts with "test-cosmetic:" does not count as gear even when it is
        // owned. One without an id passes this test but is refused by Owns.
        bool test = p.id && p.id->starts_with("test-cosmetic:");
        return gear && !test && Owns(p);
    });
}

bool ServiceCampaignAccount::OwnsCosmetic(const std::string& asset) const
{
    if (!Online())
        return false;
    if (PlatformEconomy* economy = Economy())
        return economy->OwnsCosmetic(asset);
    return std::any_of(data->products.begin(), data->products.end(),
        [&](const PlatformProduct& p) { return p.asset_id == asset && Owns(p); });
}

int ServiceCampaignAccount::PurchasedBonusCount(PreparationBonus bonus) const
{
    // Online() is not asked here, unlike in the ownership questions: a held snapshot is enough. A
    // negative count reads as 0.
    if (PlatformEconomy* economy = Economy())
        return std::max(0, economy->PurchasedBonusCount(bonus));
    if (!data)
        return 0;
    for (const BoostStock& entry : data->boostStock)
        if (entry.bonus == static_cast<int>(bonus))
            return std::max(0, entry.quantity);
    return 0;
}

void ServiceCampaignAccount::UsePurchasedBonuses(const std::vector<int>& bonuses, std::function<void(bool)> done)
{
    if (!Online() || busy || !start) {
        if (done)
            done(false);
        return;
    }
    if (PlatformEconomy* economy = Economy()) {
        // The economy answers exactly once (also when its routine is stopped); an answer that
        // arrives after this account is gone is dropped with it.
        std::shared_ptr<bool> living = alive;
        economy->UsePurchasedBonuses(bonuses, [this, living, done = std::move(done)](bool confirmed) {
            if (!*living)
                return;
            // Runs for a refused use as well as a confirmed one.
            if (SnapshotChanged)
                SnapshotChanged();
            if (done)
                done(confirmed);
        });
        return;
    }
    // Set before the routine is handed over: if the starter ran it to its end at once, setting the
    // flag afterwards would leave it on for good.
    busy = true;
    start(UseRoutine(BoostUse { { bonuses.begin(), bonuses.end() } }, std::move(done)));
}

engine::Routine ServiceCampaignAccount::UseRoutine(BoostUse body, std::function<void(bool)> done)
{
    std::shared_ptr<bool> living = alive;
    // Stopped before the reply (its owner went away): still answer once, as refused.
    struct Pending {
        ServiceCampaignAccount* self;
        std::shared_ptr<bool> living;
        std::function<void(bool)> done;
        ~Pending()
        {
            if (done && *living) {
                self->busy = false;
                done(false);
            }
        }
    } pending { this, living, std::move(done) };
    std::optional<BoostReceipt> receipt;
    std::string failure;
    co_await api->Send<BoostReceipt>(
        "POST", "/v1/vexo/boosts/use", body, [&](BoostReceipt reply) { receipt = std::move(reply); },
        [&](std::string text) { failure = std::move(text); }, engine::Crypto::NewGuid());
    if (!*living)
        co_return;
    busy = false;
    // Emptying pending.done keeps its destructor, which also runs when the routine ends normally,
    // from answering a second time with false.
    std::function<void(bool)> answer = std::exchange(pending.done, nullptr);
    if (receipt)
        ApplyBoostReceipt(*receipt);
    else
        lastFailure = failure;
    // The answer says whether a receipt arrived, not whether it was adopted: one with an older
    // wallet leaves the stock alone and still answers true.
    if (answer)
        answer(receipt.has_value());
}
