#include "online/HudPlatformNotices.h"

#include "engine/ui/Text.h"
#include "interface/AccountScreen.h"
#include "interface/GameHud.h"
#include "interface/MatchHud.h"

HudPlatformNotices::HudPlatformNotices(GameHud& interfaceHud)
    : hud(interfaceHud)
{
}

void HudPlatformNotices::ShowAccountScreen(const PlatformBootstrap* data) { hud.Account().ShowAccountScreen(data); }

void HudPlatformNotices::ClosePlatformScreen() { hud.ClosePlatformScreen(); }

void HudPlatformNotices::PlatformMessage(const std::optional<std::string>& text)
{
    hud.Account().PlatformMessage(text);
    // A notice shown while the match result card is up and the online overlay closed also
    // becomes the card's reward line, where the player is looking.
    MatchHud& match = hud.Match();
    if (text && match.MatchResultVisible() && !hud.Account().PlatformScreenOpen() && match.MatchRewardLabel())
        match.MatchRewardLabel()->SetText(*text);
}

void HudPlatformNotices::SetPlatformSummary(const PlatformBootstrap* data) { hud.Account().SetPlatformSummary(data); }
