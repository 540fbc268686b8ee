#pragma once
// The campaign as the controller runs it: the account the campaign asks about, the local state
// (progress, rules, loadout), the stage launch, and the road between two stages: a cleared stage
// recorded and followed by the victory panel, a lost one by the defeat card, and "next stage"
// sliding the cleared court down while the next one comes in from above. The slide renders both
// courts off-screen into textures this object owns; they are released when the slide ends or is
// cancelled and at the end of life.
//
// The controller builds it after the match and the interface, routes the interface's campaign
// fields here and fills the callbacks that touch its own play state (see VexoGame).
#include "controller/CampaignLaunch.h"
#include "controller/CampaignLocalState.h"
#include "controller/ServiceCampaignAccount.h"
#include "engine/core/Routine.h"
#include "engine/core/Screen.h"

#include <functional>
#include <memory>
#include <optional>
#include <string_view>

namespace engine {
class Component;
class Preferences;
class RenderTexture;
} // namespace engine

class ArenaPresentation;
class CampaignAds;
class CampaignContinues;
class CampaignRewards;
class CampaignRun;
class GameHud;
class MatchSimulation;
class VexoApi;

class CampaignFlow {
public:
    // `api` may be null (no online service): the account is then always signed out and stages
    // are played locally. `owner` runs the flow's routines.
    CampaignFlow(engine::Component& owner, engine::Preferences& store, VexoApi* api, MatchSimulation& match,
        GameHud& hud, ArenaPresentation& arena, bool selfTest);
    ~CampaignFlow();
    CampaignFlow(const CampaignFlow&) = delete;
    CampaignFlow& operator=(const CampaignFlow&) = delete;

    ServiceCampaignAccount& Account() { return account; }
    CampaignLocalState& State() { return state; }
    CampaignLaunch& Launch() { return launch; }

    // Reduced motion: "next stage" sets the court up at once, without the slide.
    std::function<bool()> ReducedMotion;

    // ---- Paid rewards and continues ----
    // The online client's request helper and ads, once the client exists (it is made after the
    // campaign): from then on a signed-in player's cleared stages are paid by the service and
    // lost ones offer continues. Signed out, stages are still played locally and pay nothing.
    // Connected once; `ads` may be null and must outlive this object.
    void ConnectService(VexoApi& api, CampaignAds* ads);
    // Null until connected.
    CampaignRewards* Rewards() const { return rewards.get(); }
    CampaignContinues* Continues() const { return continues.get(); }
    // Whether the defeat card offers a video continue (the account's ad settings).
    std::function<bool()> VideosOffered;
    static constexpr std::string_view ConfirmingText = "Confirmando recompensas…";

    // Start-up: progress, the saved loadout checked against ownership, then the rules.
    void StartUp();

    // A stage's match ended: a clear is recorded and shows the victory panel, a loss the
    // defeat card. Returns the boss gear a first boss clear earned.
    std::optional<Loadout> StageEnded(const CampaignRun& run);
    // The defeat card's retry: the stage picker on the lost stage.
    void RetryStage();

    // "Próxima fase": ignored while a slide runs or when the run has no next stage.
    void AdvanceCampaign();
    bool Sliding() const { return bool(scroll); }
    void CancelCampaignScroll();
    // The court alone in a texture sized for the window, or none where that cannot be drawn.
    std::shared_ptr<engine::RenderTexture> RenderCampaignCourt();
    engine::RectFloat CampaignCourtCrop() const;
    void ReleaseCampaignFrames();
    void DisposeCampaignFrames();
    // The last slide's frames, while it runs (read by tests and captures).
    const std::shared_ptr<engine::RenderTexture>& PreviousPhase() const { return previousPhase; }
    const std::shared_ptr<engine::RenderTexture>& NextPhase() const { return nextPhase; }

private:
    void Wire();
    engine::Routine ScrollToNextPhase(int stage);
    void FinishSlide();

    engine::Component& owner;
    MatchSimulation& match;
    GameHud& hud;
    ArenaPresentation& arena;
    bool selfTest;
    ServiceCampaignAccount account;
    CampaignLocalState state;
    CampaignLaunch launch;
    engine::RoutineId scroll;
    std::shared_ptr<engine::RenderTexture> previousPhase, nextPhase;

    // A cleared stage whose reward run was registered: the panel says it is being confirmed and
    // the finish starts.
    void SettleClear(const CampaignRun& run);
    engine::Preferences& store;
    CampaignAds* ads { nullptr };
    // Made after the account they ask about, so they go before it.
    std::unique_ptr<CampaignRewards> rewards;
    std::unique_ptr<CampaignContinues> continues;
};
