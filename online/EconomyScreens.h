#pragma once
// What the economy, match-settlement and ads members of the online client tell the screens: the
// account hub or gate, notices, the wallet pills, the shop, the stage preparation's message line
// and the match result card's reward line. The interface implements it (the signatures of the
// account calls match AccountScreens', so one screens object serves both). The client never
// reaches into a screen's nodes.
#include "protocol/BootstrapRecords.h"

#include <functional>
#include <optional>
#include <string>

class EconomyScreens {
public:
    // A product's price as the shop shows it ("300 moedas").
    using PriceText = std::function<std::string(const PlatformProduct&)>;

    virtual ~EconomyScreens() = default;

    // Null shows the account gate in sign-in mode; an account snapshot shows the account hub.
    virtual void ShowAccountScreen(const PlatformBootstrap* data) = 0;
    virtual void ClosePlatformScreen() = 0;
    // A status text in the current card's notice; none clears it.
    virtual void PlatformMessage(const std::optional<std::string>& text) = 0;
    // Home and screen wallet pills; null clears.
    virtual void SetPlatformSummary(const PlatformBootstrap* data) = 0;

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
