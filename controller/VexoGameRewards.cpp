// The campaign's paid side on the online client: the campaign's account follows the client's
// snapshot, a started stage registers its reward run, a cleared one is settled (and retried at
// every sign-in and automatic sync), the victory panel's video and the defeat card's continues
// reach the service, and the wallets its replies carry are adopted.
#include "controller/VexoGame.h"

#include "controller/CampaignContinues.h"
#include "controller/CampaignFlow.h"
#include "controller/CampaignRewards.h"
#include "controller/PlatformCampaignAds.h"
#include "engine/core/GameObject.h"
#include "interface/GameHud.h"
#include "interface/ModesScreen.h"
#include "match/CampaignLayout.h"
#include "online/HudAccountScreens.h"
#include "online/VexoPlatform.h"

#include <utility>

void VexoGame::WireCampaignRewards()
{
    if (!platform || !platform->Constructed() || !campaign)
        return;
    campaignAds = std::make_unique<PlatformCampaignAds>(platform->Commerce(),
        [this]() -> const PlatformBootstrap* { return platform->Online() ? &*platform->Data() : nullptr; });
    campaign->ConnectService(platform->Api(), campaignAds.get());
    campaign->VideosOffered = [this] { return campaignAds->VideosOffered(); };
    CampaignRewards& rewards = *campaign->Rewards();
    CampaignContinues& continues = *campaign->Continues();

    // The campaign's account first, so everything that reacts to a new snapshot sees it.
    auto inventoryChanged = std::move(platform->InventoryChanged);
    platform->InventoryChanged = [this, inventoryChanged] {
        SyncCampaignAccount();
        if (inventoryChanged)
            inventoryChanged();
    };
    auto retryCampaignSync = std::move(platform->RetryCampaignSync);
    platform->RetryCampaignSync = [this, retryCampaignSync] {
        SyncCampaignAccount();
        if (retryCampaignSync)
            retryCampaignSync();
        if (platform->Api().CampaignVersion != CampaignLayout::Current && !*campaignRulesFetching)
            StartRoutine(FetchCampaignRules(campaignRulesFetching));
        campaign->Rewards()->RetryCampaignSettlements();
    };

    auto wallet = [this](const std::optional<PlatformWallet>& value) { AdoptCampaignWallet(value); };
    rewards.WalletChanged = wallet;
    continues.WalletChanged = wallet;
    continues.StillOffered = [this] {
        engine::GameObject* card = hud->Modes().DefeatRoot();
        return card && card->ActiveInHierarchy();
    };
    continues.Continued = [this] {
        playing = true;
        paused = false;
        hud->ShowGame();
    };

    CampaignLaunch& launch = campaign->Launch();
    auto stageStarted = std::move(launch.StageStarted);
    launch.StageStarted = [this, stageStarted](const CampaignRun& run) {
        if (stageStarted)
            stageStarted(run);
        campaign->Rewards()->RegisterStageReward(run);
    };
    auto courtCleared = std::move(launch.CourtCleared);
    launch.CourtCleared = [this, courtCleared] {
        if (courtCleared)
            courtCleared();
        campaign->Continues()->ClearContinueKey();
    };

    hud->OnCampaignRewardVideo = [this] { campaign->Rewards()->WatchStageReward(); };
    hud->OnContinueCoins = [this] { campaign->Continues()->ContinueStage(false); };
    hud->OnContinueAd = [this] { campaign->Continues()->ContinueStage(true); };
}

engine::Routine VexoGame::FetchCampaignRules(std::shared_ptr<bool> fetching)
{
    *fetching = true;
    struct Done {
        std::shared_ptr<bool> fetching;
        ~Done() { *fetching = false; }
    } done { fetching };
    engine::Routine load = campaign->State().LoadCampaignRules(&platform->Api());
    co_await std::move(load);
}

void VexoGame::SyncCampaignAccount()
{
    if (platform && platform->Constructed() && campaign)
        campaign->Account().SetData(platform->Data());
}

void VexoGame::AdoptCampaignWallet(const std::optional<PlatformWallet>& wallet)
{
    if (!wallet || !platform || !platform->Constructed())
        return;
    // The economy's version rule: an older wallet never replaces a newer one (replies may arrive
    // out of order); an adopted one is shown on the wallet pills.
    platform->Economy().SetWallet(wallet);
    SyncCampaignAccount();
}
