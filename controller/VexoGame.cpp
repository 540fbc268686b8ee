#include "controller/VexoGame.h"

#include "controller/CampaignFlow.h"
#include "controller/CollisionHaptics.h"
#include "controller/DesktopWindowSizing.h"
#include "controller/DuelClient.h"
#include "controller/PlatformCampaignAds.h"
#include "engine/core/Application.h"
#include "engine/core/Args.h"
#include "engine/core/Log.h"
#include "engine/core/Preferences.h"
#include "engine/core/Screen.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/platform/Haptics.h"
#include "engine/render/Graphics.h"
#include "interface/ArenaCarousel.h"
#include "interface/GameHud.h"
#include "interface/MatchHud.h"
#include "interface/Openings.h"
#include "match/ArenaCatalog.h"
#include "match/BallCatalog.h"
#include "match/CampaignLayout.h"
#include "match/MatchSimulation.h"
#include "match/PaddleCatalog.h"
#include "online/HudAccountScreens.h"
#include "online/HudSocialScreens.h"
#include "online/HudEconomyScreens.h"
#include "online/HudProgressionScreens.h"
#include "online/VexoPlatform.h"
#include "presentation/ArenaPresentation.h"

#include <SDL.h>

#include <algorithm>

VexoGame::VexoGame()
    : arenaPreviewMatch(std::make_unique<MatchSimulation>(842))
{
}

VexoGame::~VexoGame() = default;

const CampaignProgress& VexoGame::Progress() const { return campaign->State().Progress(); }
int VexoGame::UnlockedStage() const { return campaign->State().UnlockedStage(); }
Loadout VexoGame::CurrentLoadout() const { return campaign->State().CurrentLoadout(); }

void VexoGame::Awake()
{
    // Known before anything is built, so that a self-test whose start-up fails still ends as a
    // failed self-test, and so that nothing it does is saved.
    const bool selfTestRequested = SelfTestHooks::Requested(engine::Args::All());
    if (selfTestRequested)
        selfTestPreferences = std::make_unique<SelfTestHooks::PreferencesHold>();
    try {
        StartUp();
    } catch (const std::exception& e) {
        // Without its court or interface the game cannot run: say why and end with an error
        // instead of running on half-built parts.
        startUpFailed = true;
        engine::Log::Error(std::string("Start-up failed: ") + e.what());
        engine::Application::Quit(selfTestRequested ? 2 : 1);
    }
}

void VexoGame::StartUp()
{
    engine::Time::SetTargetFrameRate(60);
    settings = VexoSettings::Read(
        engine::Preferences::Default(), BallCatalog::Count, ArenaCatalog::Count, PaddleCatalog::Count);
    if (auto* app = engine::Application::Current()) {
        sdlSubscription = app->SdlEvent.Subscribe([this](const SDL_Event& e) {
            if (e.type == SDL_KEYDOWN && e.key.repeat == 0 && e.key.keysym.scancode == SDL_SCANCODE_F11)
                toggleWindowRequested = true;
            if (e.type == SDL_KEYDOWN && e.key.repeat == 0 && e.key.keysym.scancode == SDL_SCANCODE_ESCAPE)
                escapeRequested = true;
            // The platform sends no haptic pulse to a window without the focus.
            if (e.type == SDL_WINDOWEVENT && e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED)
                engine::Haptics::SetWindowFocused(true);
            if (e.type == SDL_WINDOWEVENT && e.window.event == SDL_WINDOWEVENT_FOCUS_LOST)
                engine::Haptics::SetWindowFocused(false);
            if (e.type == SDL_WINDOWEVENT && e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED)
                focusGained = true;
            if ((e.type == SDL_WINDOWEVENT && e.window.event == SDL_WINDOWEVENT_FOCUS_LOST)
                || e.type == SDL_APP_WILLENTERBACKGROUND)
                focusLost = true;
        });
        if (!app->Headless()) {
            // Ahead of the render pass, once every screen switch of the frame is done: the court
            // is drawn only when no opaque screen covers it.
            courtSubscription = app->Render.Subscribe([this] {
                if (arena && hud && hud->Constructed())
                    arena->SetCourtShown(!hud->CoversCourt());
            });
            renderSubscription = engine::Graphics::Attach(*app);
        }
    }

    match = std::make_unique<MatchSimulation>(int(SDL_GetTicks()));
    match->Impact.Subscribe([this](HitKind kind, glm::vec2 at, bool player) { OnImpact(kind, at, player); });
    match->Scored.Subscribe([this](bool playerScored) { OnScored(playerScored); });
    match->BallCollision.Subscribe([](HitKind kind) { CollisionHaptics::Play(kind); });

    arena = &Object().AddComponent<ArenaPresentation>();
    arena->Construct();
    audio = std::make_unique<GameAudio>(Scene(), settings, *match);

    hud = &Object().AddComponent<GameHud>();
    hud->Construct();
    hud->Opening().TrajectoryCue.Subscribe([this](GameHud::LogoCue cue) { audio->PlayTrajectoryCue(cue); });
    // Capture runs are known before anything campaign-related is read: they never save progress.
    // The same reading of the command line as the self-test's own, so both agree on a stray switch.
    const bool capture = SelfTestHooks::Requested(engine::Args::All());
    // Signed out at first; the campaign follows the online client's account once it is made.
    campaign
        = std::make_unique<CampaignFlow>(*this, engine::Preferences::Default(), nullptr, *match, *hud, *arena, capture);
    campaign->ReducedMotion = [this] { return settings.reduced; };
    const Loadout gear = campaign->State().CurrentLoadout();
    arena->SetSkin(gear.Ball);
    arena->ApplyArena(gear.Arena);
    arena->EquipPaddle(gear.Paddle);
    hud->Configure(settings.difficulty, gear.Ball, settings.sound, settings.reduced, settings.music);
    hud->ConfigureArena(gear.Arena);
    hud->ConfigurePaddle(gear.Paddle);
    WireInput();
    WireInterface();
    ConstructPlatform();
    WireInterfaceActions();
    WireCampaign();
    ConstructDuel();
    WireCampaignRewards();
    WireCampaignEconomy();
    campaign->StartUp();
    selfTest = std::make_unique<SelfTestHooks>(
        *arena, *hud, [this](const std::string& captureSwitch) { StartCaptureRoutine(captureSwitch); });
    selfTest->ExamineCaptureSwitches(engine::Args::All());
    smoke = selfTest->Active();
    // The self-test drives the screens itself; the chat is not polled meanwhile.
    if (platform)
        platform->SocialClock = !smoke;
}

namespace {

VexoGame::CaptureRoutineFactory& CaptureRoutines()
{
    static VexoGame::CaptureRoutineFactory factory;
    return factory;
}

} // namespace

void VexoGame::SetCaptureRoutines(CaptureRoutineFactory factory) { CaptureRoutines() = std::move(factory); }

void VexoGame::StartCaptureRoutine(const std::string& captureSwitch)
{
    // The routine may ask for self-test mode as soon as it is made.
    smoke = true;
    if (platform)
        platform->SocialClock = false;
    engine::Routine routine;
    if (const auto& factory = CaptureRoutines())
        routine = factory(*this, captureSwitch);
    if (!routine.Valid()) {
        engine::Log::Error("No self-test routine is available for " + captureSwitch);
        return;
    }
    StartRoutine(std::move(routine));
}

void VexoGame::Start()
{
    if (startUpFailed)
        return;
    if (!smoke) {
        if (platformGate)
            platform->StartAccountGate();
        hud->Opening().ReplayOpening(true);
        StartRoutine(DesktopWindowSizing::FitAtStartup());
    }
}

void VexoGame::Update()
{
    if (startUpFailed)
        return;
    unscaledElapsed += engine::Time::UnscaledDeltaTime();
    if (smoke)
        selfTest->CheckTimeout(SelfTestHooks::WallClock());
    if (toggleWindowRequested && !engine::Screen::IsMobile())
        ToggleWindowMode();
    toggleWindowRequested = false;
    if (focusLost)
        OnFocusLost();
    focusLost = false;
    if (focusGained && platform && platform->Constructed())
        platform->RequestAutomaticSync();
    focusGained = false;
    if (escapeRequested)
        HandleEscape();
    escapeRequested = false;
    const bool platformOpen = hud->AllScreens().platformScreen && hud->AllScreens().platformScreen->ActiveSelf();
    if (hud->Carousel().ArenaSelectionOpen() && !platformOpen) {
        if (engine::Input::GetKeyDown(engine::Key::LeftArrow))
            hud->Carousel().MoveArenaCarousel(-1);
        if (engine::Input::GetKeyDown(engine::Key::RightArrow))
            hud->Carousel().MoveArenaCarousel(1);
    }
    VitrineKeys(platformOpen);

    // The socket's queued events first, then the duel's own step; the server owns a duel's
    // match, so the simulation is not ticked during one.
    if (duelClient)
        duelClient->DispatchMessages();
    const float dt = std::min(engine::Time::DeltaTime(), MatchSimulation::MaxFrame);
    if (duelClient)
        duelClient->Update(dt);
    if (playing && !paused && !DuelPlaying()) {
        if (smoke)
            playerTarget = match->Ball().x;
        else
            ReadInput();
        match->MovePlayer(playerTarget, dt);
        match->Tick(dt);
        if (smoke && match->CurveActive())
            selfTest->CountCurveFrame();
    }

    DrawCourtOrPreview();
    hud->Refresh(*match, paused, settings.reduced);
    audio->Update({ playing, paused, hud });
}

void VexoGame::StartMatch()
{
    CancelDuel();
    const Loadout gear = CurrentLoadout();
    SetCourtArena(gear.Arena);
    SetEncounterEquipment(gear.Ball, gear.Paddle);
    arena->ResetFeedback();
    match->Start(Tiers[size_t(std::clamp(settings.difficulty, 0, 3))]);
    playerTarget = 0.0f;
    touchId = -1;
    // Self-test runs play with the plain ball and paddle so their checks do not depend on gear.
    match->SetSpecialBall(smoke ? 0 : gear.Ball);
    match->SetPaddleAttributes(smoke ? 0 : gear.Paddle);
    playing = true;
    paused = false;
    hud->ShowGame();
}

void VexoGame::MainMenu()
{
    CancelDuel();
    LeaveOnlineMatch();
    campaign->CancelCampaignScroll();
    playing = false;
    paused = false;
    touchId = -1;
    arena->ResetFeedback();
    const Loadout gear = CurrentLoadout();
    SetCourtArena(gear.Arena);
    SetEncounterEquipment(gear.Ball, gear.Paddle);
    hud->ClosePlatformScreen();
    hud->ShowMenu();
}

void VexoGame::Pause(bool value)
{
    if (!playing)
        return;
    if (DuelPlaying()) {
        // The server owns the match: the card shows, play and inputs go on.
        paused = false;
        touchId = -1;
        duelClient->Pause(value);
        return;
    }
    paused = value;
    touchId = -1;
    hud->Match().ShowPause(value, false);
}

void VexoGame::SetCourtArena(int index)
{
    arena->ApplyArena(index);
    hud->Match().ConfigureCourt(index);
}

void VexoGame::SetEncounterEquipment(int ball, int paddle)
{
    arena->SetSkin(ball);
    arena->EquipPaddle(paddle);
}

void VexoGame::SaveSettings()
{
    settings.SaveSwitches(engine::Preferences::Default());
    hud->Configure(settings.difficulty, CurrentLoadout().Ball, settings.sound, settings.reduced, settings.music);
}

void VexoGame::OnImpact(HitKind kind, glm::vec2 at, bool player)
{
    const bool curveLaunch = kind == HitKind::Paddle && player && match->LastHitSpecial();
    arena->Hit(kind, at, player, settings.reduced, curveLaunch);
    audio->PlayImpact(kind, curveLaunch);
    if (kind == HitKind::Paddle && selfTest)
        selfTest->CountHit();
}

void VexoGame::OnScored(bool)
{
    if (selfTest)
        selfTest->CountGoal();
    if (match->Phase() != MatchPhase::Finished)
        return;
    playing = false;
    if (const CampaignRun* run = match->Campaign())
        CampaignEnded(*run);
    else {
        hud->Match().ShowResult(*match);
        MatchAgainstMachineEnded();
    }
}

void VexoGame::OnFocusLost()
{
    // A match left running in the background would be lost unseen; a duel runs on the server
    // whatever the window does.
    if (!smoke && !DuelPlaying())
        Pause(true);
}

void VexoGame::ToggleWindowMode()
{
    engine::Window* window = engine::Screen::BoundWindow();
    if (!window)
        return;
    if (window->Fullscreen()) {
        window->SetFullscreen(false);
        auto size = DesktopWindowSizing::PreferredSize(DesktopWindowSizing::AvailableWorkArea());
        window->SetResolution(size.Width, size.Height, false);
        window->Center();
    } else {
        window->SetFullscreen(true);
    }
}

void VexoGame::OnDestroy()
{
    // Closes any duel socket normally and drops its pending callbacks, which speak to screens
    // going with this object.
    duelClient.reset();
    // The account screens go with this object; the online client must not speak to them after.
    if (platform && platform->Constructed())
        platform->Session().Detach();
    if (platform)
        platform->DetachEconomyScreens();
    if (selfTest)
        selfTest->StopWatchingLog();
    if (campaign)
        campaign->DisposeCampaignFrames();
    engine::Input::Detach();
    if (auto* app = engine::Application::Current()) {
        app->SdlEvent.Unsubscribe(sdlSubscription);
        if (renderSubscription >= 0)
            engine::Graphics::Detach(*app, renderSubscription);
        if (courtSubscription >= 0)
            app->Render.Unsubscribe(courtSubscription);
    }
}
