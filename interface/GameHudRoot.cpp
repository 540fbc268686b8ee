// The interface root: the canvas and reference node, the screens built once in a fixed order and
// the switches between them, the settings captions and the per-frame safe-area fit.
#include "interface/GameHud.h"

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Screen.h"
#include "engine/text/Font.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasRenderer.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

#include <algorithm>

GameHud::GameHud() = default;
GameHud::~GameHud() = default;

void GameHud::SetShown(engine::GameObject* screen, bool shown)
{
    if (screen && screen->ActiveSelf() != shown)
        screen->SetActive(shown);
}

void GameHud::BringToTop(engine::GameObject* screen)
{
    if (screen && screen->Parent())
        screen->SetSiblingIndex(screen->Parent()->Children().size() - 1);
}

void GameHud::Construct()
{
    if (safe)
        return;
    // 1. Font, canvas, reference node, pointer events.
    font = engine::Font::Load("InterfaceFont");
    if (!font)
        font = engine::Font::Builtin("LegacyRuntime.ttf");
    canvasObject = &Scene().CreateObject("Interface");
    canvasObject->AddComponent<engine::RectTransform>();
    canvas = &canvasObject->AddComponent<engine::Canvas>();
    canvas->SetRenderMode(engine::RenderMode::ScreenSpaceOverlay);
    canvasObject->AddComponent<engine::CanvasScaler>().SetScaleFactor(1.0f);
    safe = &Node("Responsive portrait content", *canvasObject);
    {
        auto* rect = safe->GetComponent<engine::RectTransform>();
        rect->SetAnchors({ 0.5f, 0.5f }, { 0.5f, 0.5f });
        rect->SetPivot({ 0.5f, 0.5f });
        rect->SetAnchoredPosition({ 0, 0 });
        rect->SetSizeDelta({ ResponsiveLayout::DesignWidth, ResponsiveLayout::DesignHeight });
    }
    if (!engine::EventSystem::Current())
        Scene().CreateObject("Input events").AddComponent<engine::EventSystem>();
    if (auto* app = engine::Application::Current(); app && !app->Headless())
        canvasRenderSubscription = engine::CanvasRenderer::Attach(*app);

    // 2. The match HUD with its ability buttons and power badge.
    ConstructMatchHud();

    // 3. The home screen and its chat.
    menu = &Overlay("Main menu", 0.94f);
    homeHeading = &Node("Home heading", *menu);
    Stretch(*homeHeading);
    homeActions = &Node("Home actions", *menu);
    Stretch(*homeActions);
    ConstructEnergyTunnel();
    ConstructTrajectoryIntro();
    ConstructHomeActions();
    homeChatOverlay = &Overlay("Chat global flutuante", 0.35f);

    // 4. Equipment pickers.
    ConstructEquipmentPickers();

    // 5. Pause and result cards.
    ConstructPauseAndResult();

    // 6. Online screens.
    platformScreen = &Overlay("Orvik account and shop", 1.0f);

    // 7. Utility screens.
    collection = &Overlay("Collection", 1.0f);
    loadoutScreen = &Overlay("Equipamento do jogador", 1.0f);
    nicknameEditor = &Overlay("Editar apelido", 0.83f);
    gearComparison = &Overlay("Comparar conjunto desbloqueado", 0.82f);
    ConstructZevozaUtility();

    // 8. Modes, stage picker, defeat card and the campaign flow.
    ConstructModes();
    campaignAdvance = &Overlay("Campaign victory prompt", 0.52f);
    campaignPrepare = &Overlay("Next phase preparation", 0.39f);
    campaignSlide = &Overlay("Campaign vertical scroll", 0.0f);

    // 9. The tutorial card.
    ConstructTutorial();

    // The studio opening last, so it covers every screen.
    ConstructStudioIntro();

    // Every screen starts hidden; ShowMenu brings up the home screen.
    Screens all = AllScreens();
    for (engine::GameObject* screen : { all.menu, all.homeChatOverlay, all.arenaSelection, all.paddleSelection,
             all.ballSelection, all.pause, all.result, all.platformScreen, all.collection, all.loadoutScreen,
             all.nicknameEditor, all.gearComparison, all.settings, all.matchPreparation, all.modes, all.stages,
             all.campaignResult, all.campaignAdvance, all.campaignPrepare, all.campaignSlide, all.tutorialPanel })
        SetShown(screen, false);

    // 10.
    ShowMenu();
    ApplySafeArea();
}

GameHud::Screens GameHud::AllScreens() const
{
    Screens s;
    s.menu = menu;
    s.homeChatOverlay = homeChatOverlay;
    s.arenaSelection = arenaSelection;
    s.paddleSelection = paddleSelection;
    s.ballSelection = ballSelection;
    s.pause = pause;
    s.result = result;
    s.platformScreen = platformScreen;
    s.collection = collection;
    s.loadoutScreen = loadoutScreen;
    s.nicknameEditor = nicknameEditor;
    s.gearComparison = gearComparison;
    s.settings = settings;
    s.matchPreparation = matchPreparation;
    s.modes = modes;
    s.stages = stages;
    s.campaignResult = campaignResult;
    s.campaignAdvance = campaignAdvance;
    s.campaignPrepare = campaignPrepare;
    s.campaignSlide = campaignSlide;
    s.tutorialPanel = tutorialPanel;
    return s;
}

void GameHud::CloseHomeChat() { SetShown(homeChatOverlay, false); }
void GameHud::ClosePlatformScreen() { SetShown(platformScreen, false); }

void GameHud::ShowMenu()
{
    CloseHomeChat();
    HideTutorial();
    HideModes();
    SetShown(ballSelection, false);
    SetShown(menu, true);
    SetShown(arenaSelection, false);
    SetShown(paddleSelection, false);
    ShowPause(false, false);
    SetShown(result, false);
    SetShown(playHud, false);
    ShowHomeNavigation(menu, int(HomeTab::Play));
}

void GameHud::ShowGame()
{
    HideTutorial();
    HideModes();
    ClosePlatformScreen();
    SetShown(arenaSelection, false);
    SetShown(paddleSelection, false);
    SetShown(ballSelection, false);
    SetShown(menu, false);
    ShowPause(false, false);
    SetShown(result, false);
    SetShown(playHud, true);
}

void GameHud::HideModes()
{
    // Utility screens first, then the menus, then the campaign flow; unbuilt ones are skipped.
    for (engine::GameObject* screen : { nicknameEditor, loadoutScreen, collection, settings, matchPreparation, modes,
             stages, campaignResult, gearComparison, campaignAdvance, campaignPrepare, campaignSlide })
        SetShown(screen, false);
}

bool GameHud::IsPreMatchScreen() const { return !playHud || !playHud->ActiveSelf(); }

void GameHud::Configure(int newDifficulty, int newSkin, bool newSound, bool reduced, bool newMusic)
{
    static constexpr std::array<const char*, 4> tiers { "INICIANTE", "MÉDIO", "EXPERT", "IA PROFISSIONAL" };
    difficulty = std::clamp(newDifficulty, 0, 3);
    skin = newSkin;
    sound = newSound;
    music = newMusic;
    reducedMotion = reduced;
    difficultyCaption = std::string("DIFICULDADE  /  ") + tiers[static_cast<size_t>(difficulty)];
    soundCaption = sound ? "EFEITOS SONOROS  /  LIGADOS" : "EFEITOS SONOROS  /  DESLIGADOS";
    musicCaption = music ? "MÚSICA  /  LIGADA" : "MÚSICA  /  DESLIGADA";
    motionCaption = reduced ? "MOVIMENTO  /  REDUZIDO" : "MOVIMENTO  /  COMPLETO";
    equipmentBall = skin;
    ApplySettingsCaptions();
    RefreshEquipmentPanels();
    ConfigureBallStates();
}

void GameHud::SetCaptureCamera(engine::Camera* camera)
{
    if (!canvas)
        return;
    if (camera) {
        canvas->SetRenderMode(engine::RenderMode::ScreenSpaceCamera);
        canvas->SetWorldCamera(camera);
        canvas->SetPlaneDistance(2.0f);
    } else {
        canvas->SetRenderMode(engine::RenderMode::ScreenSpaceOverlay);
        canvas->SetWorldCamera(nullptr);
    }
    engine::Canvas::ForceUpdateCanvases();
}

void GameHud::ApplySafeArea()
{
    if (!safe)
        return;
    const ResponsiveLayout::Fit fit = ResponsiveLayout::Current();
    if (fit.Content == lastHudContent && fit.Backdrop == lastHudBackdrop && fit.ExtraHeight == lastHudExtraHeight)
        return;
    lastHudContent = fit.Content;
    lastHudBackdrop = fit.Backdrop;
    lastHudExtraHeight = fit.ExtraHeight;

    const glm::vec2 screen(static_cast<float>(engine::Screen::Width()), static_cast<float>(engine::Screen::Height()));
    const glm::vec2 centre(fit.Content.X + fit.Content.Width / 2.0f, fit.Content.Y + fit.Content.Height / 2.0f);
    auto* rect = safe->GetComponent<engine::RectTransform>();
    rect->SetAnchoredPosition(centre - screen / 2.0f);
    rect->SetLocalScale({ fit.Scale, fit.Scale });

    LayoutEnergyWallpapers(fit);

    const float gap = MatchControlsModel::BottomGap(fit);
    if (homeHeading)
        homeHeading->GetComponent<engine::RectTransform>()->SetAnchoredPosition(
            { 0.0f, fit.ExtraHeight / fit.Scale * 0.2f });
    if (homeActions)
        homeActions->GetComponent<engine::RectTransform>()->SetAnchoredPosition(
            { 0.0f, -std::min(gap * 0.28f, 72.0f) });
    if (homeNavigation) {
        auto* nav = homeNavigation->GetComponent<engine::RectTransform>();
        nav->SetAnchoredPosition({ nav->AnchoredPosition().x, -(1780.0f + gap) });
    }
}

void GameHud::OnDestroy()
{
    StopStudioIntro();
    if (canvasRenderSubscription >= 0)
        if (auto* app = engine::Application::Current())
            engine::CanvasRenderer::Detach(*app, canvasRenderSubscription);
    canvasRenderSubscription = -1;
    deckMaterial.reset();
}
