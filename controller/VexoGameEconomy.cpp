// The campaign on the online client's economy and progression: what the campaign may equip and
// prepare is the economy's answer on the client's own snapshot, bought bonuses are spent through
// it, a shop-only item the account does not own opens the shop, a campaign payment reloads the
// progression, and starting a stage leaves an open online match.
#include "controller/VexoGame.h"

#include "controller/CampaignFlow.h"
#include "controller/CampaignRewards.h"
#include "online/VexoPlatform.h"

#include <utility>

void VexoGame::WireCampaignEconomy()
{
    if (!platform || !platform->Constructed() || !campaign)
        return;
    ServiceCampaignAccount& account = campaign->Account();
    // The economy is asked for at every use: a second construction of the client makes a new one.
    account.UseEconomy(
        [this]() -> PlatformEconomy* { return platform && platform->Constructed() ? &platform->Economy() : nullptr; });
    account.SnapshotChanged = [this] { SyncCampaignAccount(); };

    // The pickers' line still says why; the shop opens over them with the same notice.
    CampaignLocalState& state = campaign->State();
    auto storeExclusive = std::move(state.StoreExclusive);
    state.StoreExclusive = [this, storeExclusive] {
        if (storeExclusive)
            storeExclusive();
        platform->Economy().Locked();
    };

    if (CampaignRewards* rewards = campaign->Rewards()) {
        auto progressionChanged = std::move(rewards->ProgressionChanged);
        rewards->ProgressionChanged = [this, progressionChanged] {
            if (progressionChanged)
                progressionChanged();
            if (platform->HasProgression())
                platform->Progression().RefreshProgressionDetails();
        };
    }

    CampaignLaunch& launch = campaign->Launch();
    auto leaving = std::move(launch.LeavingOtherPlay);
    launch.LeavingOtherPlay = [this, leaving] {
        if (leaving)
            leaving();
        LeaveOnlineMatch();
    };
}
