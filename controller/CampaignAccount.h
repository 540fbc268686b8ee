#pragma once
// What the campaign asks of the signed-in account: the id its local state is kept under, the
// entitlements that decide what may be equipped or prepared, and the spending of bonuses bought
// in advance. The online client answers it; a null account, or one that is not online, is a
// signed-out player.
#include "match/PreparationBonus.h"

#include <functional>
#include <string>
#include <vector>

class CampaignAccount {
public:
    virtual ~CampaignAccount() = default;

    // Signed in with an account snapshot held.
    virtual bool Online() const = 0;
    // The snapshot's account id (empty when unknown); read only while Online.
    virtual std::string AccountId() const = 0;
    virtual bool HasCampaignPass() const = 0;
    // The account bought a ball or paddle of its own (boss rewards are then not equipped for it).
    virtual bool HasOwnedGear() const = 0;
    // A product carrying this asset id ("arena:Nexus", "paddle:Plasma", a ball id) is owned.
    virtual bool OwnsCosmetic(const std::string& asset) const = 0;
    // How many of the bonus the account bought and still holds (also answered signed out).
    virtual int PurchasedBonusCount(PreparationBonus bonus) const = 0;
    // Consumes one bought unit of each bonus (flag values) with the service. `done` is called
    // exactly once: true only after the service confirmed the use.
    virtual void UsePurchasedBonuses(const std::vector<int>& bonuses, std::function<void(bool)> done) = 0;
};
