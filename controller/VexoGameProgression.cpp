// The progression member of the online client at start-up: its screens on the interface, the
// campaign stage it confirms and the paddle bonus of the equipped title for campaign courts.
#include "controller/VexoGame.h"

#include "controller/CampaignFlow.h"
#include "interface/GameHud.h"
#include "online/HudProgressionScreens.h"
#include "online/VexoPlatform.h"

void VexoGame::ConnectProgression()
{
    progressionScreens = std::make_unique<HudProgressionScreens>(*hud);
    progressionScreens->SignedIn = [this] { return platform && platform->Online(); };
    // The nickname editor and the player profile are the collection's screens.
    progressionScreens->ProfileChanged = [this](const PlayerProgress* progress) { hud->SetPlayerProfile(progress); };
    progressionScreens->NicknameStatus
        = [this](const std::string& message, bool busy) { hud->SetNicknameStatus(message, busy); };
    progressionScreens->NicknameClosed = [this] { hud->CloseNicknameEditor(); };
    platform->ConnectProgression(*progressionScreens);
    PlatformProgression& progression = platform->Progression();
    progression.CampaignProgressConfirmed = [this](int stage) {
        if (campaign)
            campaign->State().ApplyConfirmedCampaignProgress(stage);
    };
    if (campaign)
        campaign->Launch().PaddleTitlePercent = [this] {
            return platform && platform->HasProgression() ? platform->Progression().EquippedPaddlePercent() : 0;
        };
}
