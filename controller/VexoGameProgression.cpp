// The progression member of the online client at start-up: its screens on the interface, the
// campaign stage it confirms and the paddle bonus of the equipped title for campaign courts.
#include "controller/VexoGame.h"

#include "controller/CampaignFlow.h"
#include "online/HudProgressionScreens.h"
#include "online/VexoPlatform.h"

void VexoGame::ConnectProgression()
{
    progressionScreens = std::make_unique<HudProgressionScreens>(*hud);
    progressionScreens->SignedIn = [this] { return platform && platform->Online(); };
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
