// The player's local campaign progress as the menus show it: loaded from the preferences store
// for the signed-out player at start-up and pushed to the home card and the stage picker with
// the bonus stock. Saving, server confirmation and the service's rules come with the campaign
// flow and the online client.
#include "controller/VexoGame.h"

#include "engine/core/Preferences.h"
#include "interface/GameHud.h"
#include "interface/ModesScreen.h"

#include <algorithm>

namespace {

// Progress is kept per account; without the online client the player is always signed out.
constexpr const char* OfflineAccount = "offline";

} // namespace

void VexoGame::LoadCampaignProgress()
{
    engine::Preferences& store = engine::Preferences::Default();
    const std::string base = std::string("campaign.progress.") + OfflineAccount;
    const std::string key = base + ".layout3";
    if (key != progressKey) {
        progressKey = key;
        const int legacyUnlocked = store.GetInt("campaign.unlocked", 1);
        progress = CampaignProgress::Load(store.HasKey(key) ? key : base, legacyUnlocked, store);
    }
    hud->Modes().ConfigureCampaignBonuses([this](PreparationBonus bonus) { return progress.Count(bonus); }, false);
    RefreshCampaignProgressHud();
}

int VexoGame::UnlockedStage() const
{
    return std::clamp(progress.cleared + 1, 1, std::max(1, campaignRules.maxStages));
}

void VexoGame::RefreshCampaignProgressHud()
{
    hud->Modes().SetCampaignProgress(UnlockedStage(), progress.cleared, campaignRules, progress.encounteredBosses);
}
