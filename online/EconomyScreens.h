#pragma once
// What the economy, match-settlement and ads members of the online client tell the screens: the
// account hub or gate, notices, the wallet pills, the shop, the stage preparation's message line
// and the match result card's reward line. The interface implements it (the account calls are
// the PlatformNotices it shares with AccountScreens, so one screens object serves both). The client never
// reaches into a screen's nodes.
#include "online/PlatformNotices.h"
#include "protocol/BootstrapRecords.h"

#include <functional>
#include <optional>
#include <string>

class EconomyScreens : public virtual PlatformNotices {
public:
    // A product's price as the shop shows it ("300 moedas").
    using PriceText = std::function<std::string(const PlatformProduct&)>;

    virtual ~EconomyScreens() = default;

    // The shop of the snapshot, drawn from the top (ShopListing lays out its rows).
    virtual void ShowShopScreen(const PlatformBootstrap& data, PriceText price) = 0;
    // The shop's sign-in invitation.
    virtual void ShowShopSignIn() = 0;
    // Redraws an open shop at its current scroll position.
    virtual void RefreshShopAfterPurchase() = 0;
    // The stage preparation's message line.
    virtual void StagePreparationMessage(const std::string& text) = 0;

    // The match result card's reward line, its double-reward offer (captioned with the
    // multiplier) and its retry button.
    virtual void SetMatchReward(const std::string& text, bool doubleOffer, bool retry, int multiplier) = 0;
    virtual void ShowMatchRewardIcons(int coins, int diamonds, int xp) = 0;
    virtual bool MatchResultVisible() const = 0;
};
