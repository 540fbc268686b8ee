#pragma once
// The economy and match-settlement screens of the game's interface as the online client sees
// them: the shop (its rows laid out by ShopListing from the snapshot), the match result card's
// reward line, buttons and tiles, the stage preparation's message line, and the account calls
// it shares with HudAccountScreens (HudPlatformNotices).
#include "online/EconomyScreens.h"
#include "online/HudPlatformNotices.h"

#include <functional>

class GameHud;

class HudEconomyScreens final : public EconomyScreens, public HudPlatformNotices {
public:
    explicit HudEconomyScreens(GameHud& hud);

    void ShowShopScreen(const PlatformBootstrap& data, PriceText price) override;
    void ShowShopSignIn() override;
    void RefreshShopAfterPurchase() override;
    void StagePreparationMessage(const std::string& text) override;
    void SetMatchReward(const std::string& text, bool doubleOffer, bool retry, int multiplier) override;
    void ShowMatchRewardIcons(int coins, int diamonds, int xp) override;
    bool MatchResultVisible() const override;

    // The snapshot the client holds now (a boost purchase changes it in place); while unset, the
    // shop redraws from the copy it was opened with.
    std::function<const PlatformBootstrap*()> Snapshot;

private:
    std::optional<PlatformBootstrap> shown;
    PriceText price;
};
