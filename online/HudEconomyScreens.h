#pragma once
// The economy and match-settlement screens of the game's interface as the online client sees
// them: the shop (its rows laid out by ShopListing from the snapshot), the match result card's
// reward line, buttons and tiles, the stage preparation's message line, and the account calls
// it shares with HudAccountScreens.
#include "online/EconomyScreens.h"

#include <functional>

class GameHud;

class HudEconomyScreens final : public EconomyScreens {
public:
    explicit HudEconomyScreens(GameHud& hud);

    void ShowAccountScreen(const PlatformBootstrap* data) override;
    void ClosePlatformScreen() override;
    // Also on the result card's reward line while that card shows and the overlay is closed.
    void PlatformMessage(const std::optional<std::string>& text) override;
    void SetPlatformSummary(const PlatformBootstrap* data) override;
    void ShowShopScreen(const PlatformBootstrap& data, PriceText price) override;
    void ShowShopSignIn() override;
    void RefreshShopAfterPurchase() override;
    void StagePreparationMessage(const std::string& text) override;
    void SetMatchReward(const std::string& text, bool doubleOffer, bool retry, int multiplier) override;
    void ShowMatchRewardIcons(int coins, int diamonds, int xp) override;
    bool MatchResultVisible() const override;

    // A notice shown while the match result card is up and the online overlay closed also
    // becomes the card's reward line, where the player is looking.
    static void EchoOnResultCard(GameHud& hud, const std::optional<std::string>& text);

    // The snapshot the client holds now (a boost purchase changes it in place); while unset, the
    // shop redraws from the copy it was opened with.
    std::function<const PlatformBootstrap*()> Snapshot;

private:
    GameHud& hud;
    std::optional<PlatformBootstrap> shown;
    PriceText price;
};
