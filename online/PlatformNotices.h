#pragma once
// What the account, economy, match-settlement and ads members of the online client all tell the
// screens in the same words: the account hub or gate, the overlay's closing, the status notices
// and the wallet pills. AccountScreens and EconomyScreens share it as a virtual base, so one
// object that serves both implements each of these calls once (HudPlatformNotices does so on
// the game's interface).
#include "protocol/BootstrapRecords.h"

#include <optional>
#include <string>

class PlatformNotices {
public:
    virtual ~PlatformNotices() = default;

    // Null shows the account gate in sign-in mode; an account snapshot shows the account hub.
    virtual void ShowAccountScreen(const PlatformBootstrap* data) = 0;
    // Hides the online overlay.
    virtual void ClosePlatformScreen() = 0;
    // A status text in the current card's notice (or the overlay's, and the result card's
    // reward line after a match); none clears the notice.
    virtual void PlatformMessage(const std::optional<std::string>& text) = 0;
    // Home and screen wallet pills and the shop products of the reward tiles; null clears.
    virtual void SetPlatformSummary(const PlatformBootstrap* data) = 0;
};
