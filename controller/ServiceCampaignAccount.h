#pragma once
// The campaign's view of a signed-in account, answered from the account snapshot the service
// sent (PlatformBootstrap) and spending bought bonuses through the request helper. The online
// client keeps the snapshot current with SetData; a boost receipt replaces the held stock only
// when its wallet is not older than the held one.
//
//     ServiceCampaignAccount account(&api, [this](engine::Routine r) { StartRoutine(std::move(r)); });
//     account.SetData(bootstrap);
#include "controller/CampaignAccount.h"
#include "engine/core/Routine.h"
#include "protocol/BootstrapRecords.h"
#include "protocol/EconomyRecords.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class PlatformEconomy;
class VexoApi;

class ServiceCampaignAccount : public CampaignAccount {
public:
    using RoutineStarter = std::function<void(engine::Routine)>;

    // `api` may be null (no service configured): the account is then never online. `start`
    // runs the routines of service calls on the frame loop.
    ServiceCampaignAccount(VexoApi* api, RoutineStarter start);
    ~ServiceCampaignAccount() override;

    // The online client's request helper, when it is made after this account (a null one
    // leaves the account signed out for good).
    void Connect(VexoApi* value) { api = value; }
    // The online client's economy, once the client exists (`economy` answers null while it has
    // none): ownership, entitlements and bought stock are then its answers on the client's own
    // snapshot, and bought bonuses are spent through it, so one wallet and stock rule and one
    // busy flag hold for the whole game. SnapshotChanged runs after it adopted a boost receipt
    // or refreshed the snapshot, before the use is answered.
    void UseEconomy(std::function<PlatformEconomy*()> economy) { economyMember = std::move(economy); }
    std::function<void()> SnapshotChanged;
    // The account snapshot after sign-in or a refresh; none after logout.
    void SetData(std::optional<PlatformBootstrap> data);
    const std::optional<PlatformBootstrap>& Data() const { return data; }
    // Adopts a boost receipt: ignored without a held wallet or a wallet in the receipt, and when
    // the receipt's wallet is older than the held one.
    void ApplyBoostReceipt(const BoostReceipt& receipt);

    bool Online() const override;
    std::string AccountId() const override;
    bool HasCampaignPass() const override;
    bool HasOwnedGear() const override;
    bool OwnsCosmetic(const std::string& asset) const override;
    int PurchasedBonusCount(PreparationBonus bonus) const override;
    // Refused at once (done(false)) when not online or while another use is running. A failure
    // keeps the service's text in LastFailure.
    void UsePurchasedBonuses(const std::vector<int>& bonuses, std::function<void(bool)> done) override;

    bool Busy() const { return busy; }
    const std::string& LastFailure() const { return lastFailure; }

private:
    bool Owns(const PlatformProduct& product) const;
    PlatformEconomy* Economy() const { return economyMember ? economyMember() : nullptr; }
    engine::Routine UseRoutine(BoostUse body, std::function<void(bool)> done);

    VexoApi* api;
    RoutineStarter start;
    std::function<PlatformEconomy*()> economyMember;
    std::optional<PlatformBootstrap> data;
    bool busy { false };
    std::string lastFailure;
    // Replies arriving after this object is gone find the flag cleared and do nothing.
    std::shared_ptr<bool> alive { std::make_shared<bool>(true) };
};
