#pragma once
// The calls every account and economy screen of the game's interface answers alike, made once:
// the account screen shows the hub or the gate, the root closes the overlay, a notice goes to
// the account screen (and to the match result card's reward line while that card is what the
// player sees), and the wallet pills follow the snapshot. HudAccountScreens and
// HudEconomyScreens take them from here.
#include "online/PlatformNotices.h"

class GameHud;

class HudPlatformNotices : public virtual PlatformNotices {
public:
    explicit HudPlatformNotices(GameHud& hud);

    void ShowAccountScreen(const PlatformBootstrap* data) override;
    void ClosePlatformScreen() override;
    // Also on the result card's reward line while that card shows and the overlay is closed.
    void PlatformMessage(const std::optional<std::string>& text) override;
    void SetPlatformSummary(const PlatformBootstrap* data) override;

protected:
    GameHud& hud;
};
