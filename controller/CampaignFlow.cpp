/*
 * Joins the campaign's account, local state and stage launch to the interface, and carries a run
 * from its end to the next stage. Callbacks wired at construction pass state and launch changes on
 * to the HUD, while paid rewards and continues stay null until ConnectService makes them.
 * StageEnded records and settles a clear before the result is shown. AdvanceCampaign starts a
 * routine that draws the cleared court, sets up the next one, draws that and slides between the
 * two; the scroll id marks the routine as running, and its two textures are dropped when it
 * finishes or is cancelled.
 */
#include "controller/CampaignFlow.h"

#include "controller/CampaignAds.h"
#include "controller/CampaignContinues.h"
#include "controller/CampaignRewards.h"
#include "controller/CampaignSlide.h"
#include "engine/core/Application.h"
#include "engine/core/Component.h"
#include "engine/core/Screen.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "engine/render/Texture.h"
#include "interface/CampaignFlowScreen.h"
#include "interface/GameHud.h"
#include "interface/ModesScreen.h"
#include "match/MatchSimulation.h"
#include "match/campaign/CampaignRun.h"
#include "presentation/ArenaPresentation.h"
#include "presentation/ResponsiveLayout.h"

// Members are built in the order they are declared: state takes the address of account, and launch
// refers to both, so account, state and launch must keep that order in the class. The store handed
// to state is the parameter, as the member of that name is set later.
CampaignFlow::CampaignFlow(engine::Component& owner, engine::Preferences& store, VexoApi* api, MatchSimulation& match,
    GameHud& hud, ArenaPresentation& arena, bool selfTest)
    : owner(owner)
    , match(match)
    , hud(hud)
    , arena(arena)
    , selfTest(selfTest)
    , account(api, [&owner](engine::Routine r) { owner.StartRoutine(std::move(r)); })
    , state(store, &account, selfTest)
    , launch(state, match, &account, selfTest)
    , store(store)
{
    // Without an online service there is no account to sign in to: stages are played locally,
    // with the local bonus stock only.
    launch.SignedOutPlay = api == nullptr;
    Wire();
}

// Disposes of the textures directly, without ReleaseCampaignFrames, so the interface is not called
// at the end of life.
CampaignFlow::~CampaignFlow() { DisposeCampaignFrames(); }

void CampaignFlow::Wire()
{
    state.ProgressChanged = [this](int unlocked, int cleared, const CampaignRules& rules, int encounters) {
        hud.Modes().SetCampaignProgress(unlocked, cleared, rules, encounters);
    };
    state.BonusesChanged = [this](std::function<int(PreparationBonus)> stock, bool pass) {
        hud.Modes().ConfigureCampaignBonuses(std::move(stock), pass);
    };
    state.CosmeticNotice = [this](const std::string& text) { hud.ShowCosmeticNotice(text); };
    // The pickers say where an item only the shop sells can be had; the shop itself belongs to
    // the online client, which opens it as well once it exists.
    state.StoreExclusive
        = [this] { hud.ShowCosmeticNotice("Este visual está na loja. A prévia pode ser vista na seleção."); };

    launch.PreparationMessage = [this](const std::string& text) { hud.StagePreparationMessage(text); };
    launch.PreparationBusy = [this](bool busy) {
        // The card may have been closed while bought bonuses were being confirmed; there is
        // nothing to mark then.
        if (hud.CampaignFlow().CampaignPreparationOpen())
            hud.CampaignFlow().SetCampaignPreparationBusy(busy);
    };
    launch.ShowPreparation
        = [this](const CampaignRun& run, bool back) { hud.CampaignFlow().ShowCampaignPreparation(run, back); };
    launch.RewardShown = [this](PreparationBonus bonus, const std::string& setName) {
        hud.CampaignFlow().SetCampaignReward(bonus, setName);
    };
}

void CampaignFlow::StartUp()
{
    state.LoadCampaignProgress();
    state.RefreshCampaignCosmetics();
    owner.StartRoutine(state.LoadCampaignRules(nullptr));
}

std::optional<Loadout> CampaignFlow::StageEnded(const CampaignRun& run)
{
    std::optional<Loadout> gear;
    if (run.Completed()) {
        gear = launch.RecordCampaignClear(run);
        SettleClear(run);
    }
    hud.ShowCampaignResult(run, VideosOffered && VideosOffered());
    // Only a loss asks for the interstitial here, and only after the defeat card was requested;
    // self tests never show it.
    if (!run.Completed() && !selfTest && ads)
        ads->ShowEndInterstitial();
    return gear;
}

void CampaignFlow::ConnectService(VexoApi& api, CampaignAds* adsShown)
{
    // A second call changes nothing. Building the objects again would drop the continue key and
    // the list of used grants.
    if (rewards)
        return;
    ads = adsShown;
    account.Connect(&api);
    auto start = [this](engine::Routine r) { owner.StartRoutine(std::move(r)); };
    rewards = std::make_unique<CampaignRewards>(store, &api, &account, ads, start, selfTest);
    continues = std::make_unique<CampaignContinues>(&api, &account, ads, match, start);
    rewards->SetStageCoins = [this](const std::string& text, int bonus, int multiplier) {
        hud.CampaignFlow().SetStageCoins(text, bonus, multiplier);
    };
    rewards->ShowStageRewardIcons
        = [this](int coins, int diamonds, int xp) { hud.CampaignFlow().ShowStageRewardIcons(coins, diamonds, xp); };
    rewards->VictoryVisible = [this] { return hud.CampaignFlow().CampaignVictoryVisible(); };
    continues->CampaignNotice = [this](const std::string& text) { hud.Modes().CampaignNotice(text); };
}

void CampaignFlow::SettleClear(const CampaignRun& run)
{
    // Without a registered start, or with one that belongs to another run, no confirmation text is
    // set and no finish is sent.
    if (!rewards || !rewards->StageRewardStart() || !rewards->StageRewardRun()
        || rewards->StageRewardRun()->RunId != run.RunId())
        return;
    hud.CampaignFlow().SetStageCoins(std::string(ConfirmingText), 0, 0);
    rewards->FinishStageReward(run);
}

// The stage comes from the launch, which remembers the one it last set up, so the ended run is not
// needed here.
void CampaignFlow::RetryStage()
{
    hud.Modes().ShowStages(state.UnlockedStage(), state.Rules(), false);
    hud.Modes().PrepareStage(launch.CampaignStage());
}

// ---- The slide to the next stage ----------------------------------------------------------------

void CampaignFlow::AdvanceCampaign()
{
    if (scroll)
        return;
    if (std::optional<int> next = CampaignLaunch::NextStage(match.Campaign())) {
        // The routine always waits for the end of the frame first, so it is held before it ends.
        scroll = owner.StartRoutine(ScrollToNextPhase(*next));
    }
}

// A missing frame only skips the animation: the next court is set up and FinishSlide runs in
// either case, so play goes on where nothing can be drawn.
engine::Routine CampaignFlow::ScrollToNextPhase(int stage)
{
    hud.ShowGame();
    // Gives ShowGame the rest of this frame to take effect before the cleared court is captured.
    co_await engine::EndOfFrame {};
    const bool reduced = ReducedMotion && ReducedMotion();
    if (!reduced)
        previousPhase = RenderCampaignCourt();
    // From here the match holds the next stage. It is set up without bonuses, as nothing has been
    // chosen or spent for it yet.
    launch.PrepareCampaignCourt(stage, PreparationBonus::None);
    if (previousPhase) {
        // The new court gets a frame of its own before it is captured.
        co_await engine::EndOfFrame {};
        nextPhase = RenderCampaignCourt();
        if (nextPhase) {
            hud.CampaignFlow().ShowCampaignSlide(previousPhase, nextPhase, CampaignCourtCrop());
            // Progress follows real time and not a count of frames, so a slow frame makes the
            // slide jump ahead instead of last longer.
            const double began = engine::Time::RealtimeSinceStartup();
            for (;;) {
                const double elapsed = engine::Time::RealtimeSinceStartup() - began;
                if (elapsed >= CampaignSlide::Seconds)
                    break;
                hud.CampaignFlow().UpdateCampaignSlide(CampaignSlide::Progress(elapsed));
                co_await engine::NextFrame {};
            }
        }
    }
    FinishSlide();
}

void CampaignFlow::FinishSlide()
{
    ReleaseCampaignFrames();
    if (const CampaignRun* run = match.Campaign())
        hud.CampaignFlow().ShowCampaignPreparation(*run, false);
    // With the id cleared, Sliding() is false and AdvanceCampaign accepts the next request.
    scroll = {};
}

// Stops the routine before releasing its frames, so it cannot go on using them. If the next court
// was already set up, it stays in the match; cancelling does not bring the cleared one back.
void CampaignFlow::CancelCampaignScroll()
{
    if (!scroll)
        return;
    owner.StopRoutine(scroll);
    scroll = {};
    ReleaseCampaignFrames();
}

std::shared_ptr<engine::RenderTexture> CampaignFlow::RenderCampaignCourt()
{
    engine::Application* app = engine::Application::Current();
    engine::Camera* camera = arena.GameCamera();
    // Callers take null as no slide.
    if (!app || app->Headless() || !camera)
        return nullptr;
    const CampaignSlide::Size size = CampaignSlide::FrameSize(engine::Screen::Width(), engine::Screen::Height());
    auto texture = std::make_shared<engine::RenderTexture>(size.Width, size.Height, 24, engine::TextureFormat::RGBA8);
    texture->SetName("Campaign phase frame");
    texture->Create();
    // The camera's own target is put back after this single render; otherwise the game would keep
    // drawing into the texture.
    std::shared_ptr<engine::RenderTexture> previous = camera->TargetTexture();
    camera->SetTargetTexture(texture);
    camera->Render();
    camera->SetTargetTexture(previous);
    return texture;
}

engine::RectFloat CampaignFlow::CampaignCourtCrop() const
{
    return CampaignSlide::CourtCrop(
        ResponsiveLayout::Current().PlayArea, engine::Screen::Width(), engine::Screen::Height());
}

// The interface ends the slide first, so it is not left showing textures that have been released.
void CampaignFlow::ReleaseCampaignFrames()
{
    hud.CampaignFlow().EndCampaignSlide();
    DisposeCampaignFrames();
}

// Skips empty slots, so it may be called with no slide running or twice in a row.
void CampaignFlow::DisposeCampaignFrames()
{
    for (auto* frame : { &previousPhase, &nextPhase }) {
        // Released explicitly because others may still hold the shared pointer, and a reset alone
        // would then keep the texture's memory in use.
        if (*frame)
            (*frame)->Release();
        frame->reset();
    }
}
