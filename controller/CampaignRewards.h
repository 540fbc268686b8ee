#pragma once
// The coins, diamonds and experience of a cleared campaign stage, paid by the service: every
// stage attempt is registered as a reward run when it starts; a clear asks the service to finish
// the run and shows the settlement on the victory panel, with a rewarded video that pays a
// bonus. A finish the service did not confirm stays in the account's pending list (see
// PendingCampaignResults.h) for two hours and is retried on every sync. Each step re-checks
// that the account that played is still the one signed in: nothing is settled, shown or
// doubled for another.
//
//     CampaignRewards rewards(Preferences::Default(), &api, &account, &ads, starter, smoke);
//     rewards.SetStageCoins = [&](auto& text, int bonus, int multiplier) { hud->SetStageCoins(...); };
//     rewards.RegisterStageReward(run);        // stage started
//     rewards.FinishStageReward(run);          // stage cleared
//     rewards.RetryCampaignSettlements();      // platform synced or signed in
#include "controller/PendingCampaignResults.h"
#include "engine/core/Routine.h"
#include "protocol/CampaignRecords.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>

namespace engine {
class Preferences;
}
class VexoApi;
class CampaignAccount;
class CampaignAds;
class CampaignRun;

// The service pays stages above 8 only in the current campaign layout.
bool ServerSupportsStage(int stage, const VexoApi* api);

class CampaignRewards {
public:
    using RoutineStarter = std::function<void(engine::Routine)>;

    static constexpr std::string_view StageRewardsPath = "/v1/vexo/campaign/reward-runs";
    static constexpr std::int64_t PendingLifetime = 2 * 60 * 60; // Unix seconds a finish is kept
    static constexpr double InterstitialWindow = 3.5; // real seconds after the clear
    static constexpr int VideoPolls = 15;
    static constexpr double PollSpacing = 2.0; // real seconds

    static constexpr std::string_view UnavailableText = "Recompensas indisponíveis nesta tentativa.";
    static constexpr std::string_view SyncingText = "Sincronizando recompensa em segundo plano…";
    static constexpr std::string_view OpeningVideoText = "Abrindo vídeo…";
    static constexpr std::string_view AwaitingVideoText = "Aguardando confirmação do vídeo…";
    static constexpr std::string_view PendingVideoText = "Confirmação pendente. Confira o saldo da conta.";

    struct StageRegistration {
        std::string Account; // the account id at registration
        bool Done { false }; // the registration request has ended
        bool Accepted { false }; // the service accepted the run
    };
    // The stage attempt whose reward is registered or settled (a copy: the match may drop it).
    struct RewardRun {
        std::string RunId;
        int Stage { 0 };
    };

    // `api`, `account` and `ads` may be null (no service, signed out, no ads). `start` runs the
    // routines on the frame loop. In self-test mode no stage is registered.
    CampaignRewards(engine::Preferences& store, VexoApi* api, CampaignAccount* account, CampaignAds* ads,
        RoutineStarter start, bool selfTest);
    ~CampaignRewards();
    CampaignRewards(const CampaignRewards&) = delete;
    CampaignRewards& operator=(const CampaignRewards&) = delete;

    // Real seconds since start-up (the engine's real clock by default) and Unix seconds (the
    // system clock by default).
    std::function<double()> Now;
    std::function<std::int64_t()> UnixNow;

    // What the victory panel shows: a notice line (with the video offer's bonus and multiplier,
    // 0 for none), and the amounts paid.
    std::function<void(const std::string& text, int bonus, int multiplier)> SetStageCoins;
    std::function<void(int coins, int diamonds, int xp)> ShowStageRewardIcons;
    std::function<bool()> VictoryVisible;
    // The wallet the service reported after a payment, and the progression to refresh.
    std::function<void(const std::optional<PlatformWallet>& wallet)> WalletChanged;
    std::function<void()> ProgressionChanged;

    // A stage started: it becomes the panel's run and is registered with the service.
    void RegisterStageReward(const CampaignRun& run);
    // The stage was cleared: starts the finish of the registered run (nothing for another run).
    void FinishStageReward(const CampaignRun& run);
    // Starts a pass over the signed-in account's pending finishes, unless one runs.
    void RetryCampaignSettlements();
    // Starts the rewarded video of the panel's settlement, when it offers one and none runs.
    void WatchStageReward();
    // Shows the notice, or the settlement (or an empty line without one).
    void UpdateStageReward(const std::optional<std::string>& notice);

    static std::string PendingCampaignKey(std::string_view account) { return pendingcampaign::Key(account); }
    PendingCampaignResults LoadPendingCampaign(const std::string& account);
    bool SavePendingCampaign(const std::string& account, const PendingCampaignResults& results);
    bool CurrentStageAccount(const StageRegistration& registration) const;

    // The routines, for callers that run them nested.
    engine::Routine FinishPendingCampaign(std::string account, std::string id, double adDeadline);
    engine::Routine RetryRoutine(std::string account);

    const std::optional<RewardRun>& StageRewardRun() const { return stageRewardRun; }
    const StageRegistration* StageRewardStart() const { return stageRewardStart.get(); }
    const std::optional<StageSettlement>& Settlement() const { return stageSettlement; }
    bool VideoBusy() const { return stageVideoBusy; }
    bool Retrying() const { return campaignRetrying; }
    bool Settling(const std::string& id) const { return settlingStages.count(id) > 0; }

private:
    bool Online() const;
    std::string SignedInAccount() const;
    bool IsCurrentRun(const std::string& id) const { return stageRewardRun && stageRewardRun->RunId == id; }
    void Start(engine::Routine routine);
    void Show(const std::string& text, int bonus, int multiplier);
    engine::Routine StartStageReward(RewardRun run, std::shared_ptr<StageRegistration> registration);
    engine::Routine FinishRoutine(RewardRun run, std::shared_ptr<StageRegistration> registration);
    engine::Routine WatchRoutine(RewardRun run, std::shared_ptr<StageRegistration> registration, int offered);

    engine::Preferences& store;
    VexoApi* api;
    CampaignAccount* account;
    CampaignAds* ads;
    RoutineStarter start;
    bool selfTest;

    std::optional<RewardRun> stageRewardRun;
    std::shared_ptr<StageRegistration> stageRewardStart;
    std::optional<StageSettlement> stageSettlement;
    bool stageVideoBusy { false };
    bool campaignRetrying { false };
    std::set<std::string> settlingStages;
    // Routines that outlive this object find the flag cleared and touch nothing.
    std::shared_ptr<bool> alive { std::make_shared<bool>(true) };
};
