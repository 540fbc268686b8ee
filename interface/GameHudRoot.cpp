// The interface root: the canvas and reference node, the screens built once in a fixed order and
// wired to each other, the switches between them, the settings and the per-frame safe-area fit.
#include "interface/GameHud.h"

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Screen.h"
#include "engine/core/Time.h"
#include "engine/text/Font.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasRenderer.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "interface/AccountScreen.h"
#include "interface/ArenaCarousel.h"
#include "interface/CampaignFlowScreen.h"
#include "interface/DuelScreens.h"
#include "interface/CollectionScreen.h"
#include "interface/EquipmentPickers.h"
#include "interface/EquipmentRows.h"
#include "interface/GearComparison.h"
#include "interface/HomeChat.h"
#include "interface/HomeScreen.h"
#include "interface/LoadoutScreen.h"
#include "interface/MatchHud.h"
#include "interface/MatchPreparationScreen.h"
#include "interface/ModesScreen.h"
#include "interface/NicknameEditor.h"
#include "interface/ProgressionTabs.h"
#include "interface/SettingsScreen.h"
#include "interface/SocialHud.h"
#include "interface/ShopScreen.h"
#include "interface/TutorialCard.h"
#include "match/campaign/CampaignRun.h"

#include <algorithm>

namespace {

// Holds every screen object, passes taps between them through the hooks set in Wire, and decides
// which screen is up. The constructor creates the screen objects, Construct later builds their
// nodes under one centred reference node, and the Show methods switch between them by toggling
// active flags. Many switches go through ShowMenu, which clears the others, and then hide home to
// reveal their own screen. Settings and equipment enter through the Configure methods, are stored
// and are pushed on to the screens. Refresh runs the per-frame work, starting with the safe-area
// fit.
void SetShown(engine::GameObject* screen, bool shown) { HudToolkit::SetShown(screen, shown); }

} // namespace

// Members initialise in the order the class declares them, not in the order written here. Each
// screen that dereferences another needs that one already created, so equipment must be declared
// before modes, modes before home, and account and home before social and progression.
GameHud::GameHud()
    : equipment(std::make_unique<EquipmentRows>(toolkit, *this))
    , modes(std::make_unique<ModesScreen>(toolkit, *this, *equipment))
    , home(std::make_unique<HomeScreen>(toolkit, *this, modes->Standing()))
    , settings(std::make_unique<SettingsScreen>(toolkit, *this))
    , preparation(std::make_unique<MatchPreparationScreen>(toolkit, *this, *equipment))
    , tutorial(std::make_unique<TutorialCard>(toolkit))
    , pickers(std::make_unique<EquipmentPickers>(toolkit, *this, *equipment))
    , carousel(std::make_unique<ArenaCarousel>(toolkit, *this, *equipment, *this))
    , match(std::make_unique<MatchHud>(toolkit, *this))
    , openings(std::make_unique<Openings>(toolkit))
    , account(std::make_unique<AccountScreen>(toolkit, *this, *home))
    , flow(std::make_unique<CampaignFlowScreen>(toolkit, *this, *modes, *match))
    , collectionView(std::make_unique<CollectionScreen>(toolkit, *this, *home, *equipment, *pickers, *carousel))
    , nickname(std::make_unique<NicknameEditor>(toolkit, *this))
    , loadout(std::make_unique<LoadoutScreen>(toolkit, *this, *equipment, *pickers, *nickname))
    , comparison(std::make_unique<GearComparison>(toolkit, *this))
    , social(std::make_unique<SocialHud>(toolkit, *this, *account, *home))
    , progression(std::make_unique<ProgressionTabs>(toolkit, *this, *account, *home))
{
    // Wiring comes last because it assigns hooks on screens that the initialisers above create.
    Wire();
}

// Defined here, where the included headers make the screen types complete; unique_ptr needs a
// complete type to delete its object.
GameHud::~GameHud() = default;

// Runs before Construct, so no screen has built its nodes yet. The lambdas capture only this and
// look up members when called, which lets them use roots that Construct fills in later.
void GameHud::Wire()
{
    home->OpenModes = [this] { ShowModes(); };
    // Unlocked stage and rules are read at the tap, so progress made since wiring is picked up.
    home->OpenStages = [this] { modes->ShowStages(modes->UnlockedStage(), modes->Standing().RulesOrDefault(), true); };
    home->PlatformTabOpened = [this](HomeScreen::HomeTab tab) {
        // platformScreen stays unset until Construct has built the account screen, hence the null
        // test. A tab reported while that screen is inactive leaves the navigation alone.
        if (platformScreen && platformScreen->ActiveSelf())
            home->ShowHomeNavigation(platformScreen, int(tab));
    };
    modes->OpenModes = [this] { ShowModes(); };
    modes->OpenTraining = [this] { ShowMatchPreparation(false); };
    modes->Restore = [this] { RestoreStagePreparation(); };
    modes->ProgressChanged = [this] { home->RefreshHomeCampaign(); };
    settings->ReplayOpening = [this] { openings->ReplayOpening(false); };
    account->OpenSettings = [this] { ShowSettings(); };
    preparation->Back = [this] { ShowModes(); };
    preparation->Restore = [this] { RestoreMatchPreparation(); };
    equipment->OpeningPicker = [this] { ShowCosmeticNotice(""); };
    // Both pickers close through one method, so the stored return action is honoured whichever of
    // them was open.
    pickers->Close = [this] { CloseEquipmentPicker(); };
    carousel->Close = [this] { CloseEquipmentPicker(); };
    carousel->ClearNotice = [this] { ShowCosmeticNotice(""); };
    flow->HideLoadoutComparison = [this] { comparison->HideLoadoutComparison(); };
    home->OpenLoadout = [this] { ShowLoadout(); };
    home->OpenCollection = [this] { ShowCollection(); };
    // ShowMenu clears the other screens but also turns home on, so home is switched off again
    // before the collection appears.
    collectionView->LeaveOtherScreens = [this] {
        ShowMenu();
        home->Root()->SetActive(false);
    };
    loadout->ShowAgain = [this] { ShowLoadout(); };
    account->BodyCleared = [this] { social->PlatformBodyCleared(); };
}

void GameHud::Construct()
{
    // The reference node doubles as the "already built" mark: a second call returns here instead
    // of building a second canvas and second screens.
    if (safe)
        return;
    // 1. Font, canvas, reference node, pointer events.
    font = engine::Font::Load("InterfaceFont");
    // If the named font can't be loaded, the built-in one takes its place before the toolkit
    // receives it.
    if (!font)
        font = engine::Font::Builtin("LegacyRuntime.ttf");
    canvasObject = &Scene().CreateObject("Interface");
    canvasObject->AddComponent<engine::RectTransform>();
    canvas = &canvasObject->AddComponent<engine::Canvas>();
    canvas->SetRenderMode(engine::RenderMode::ScreenSpaceOverlay);
    canvasObject->AddComponent<engine::CanvasScaler>().SetScaleFactor(1.0f);
    safe = &HudToolkit::Node("Responsive portrait content", *canvasObject);
    {
        auto* rect = safe->GetComponent<engine::RectTransform>();
        // With both anchors on the same point, the size delta is the node's real size, so the
        // content keeps the design width and height whatever the window. ApplySafeArea then only
        // has to move and scale this one node.
        rect->SetAnchors({ 0.5f, 0.5f }, { 0.5f, 0.5f });
        rect->SetPivot({ 0.5f, 0.5f });
        rect->SetAnchoredPosition({ 0, 0 });
        rect->SetSizeDelta({ ResponsiveLayout::DesignWidth, ResponsiveLayout::DesignHeight });
    }
    // The toolkit is bound before the first Construct call below, since the screens were all
    // handed this same toolkit and it now gets its root, font and wallpaper callback.
    toolkit.Bind(*safe, font, [this](engine::GameObject& screen) { openings->AddEnergyWallpaper(screen); });
    // An event system that is already current is reused; a second one is not added.
    if (!engine::EventSystem::Current())
        Scene().CreateObject("Input events").AddComponent<engine::EventSystem>();
    // Without an application, or in headless mode, nothing is attached, and OnDestroy detaches
    // only a subscription number of zero or more.
    if (auto* app = engine::Application::Current(); app && !app->Headless())
        canvasRenderSubscription = engine::CanvasRenderer::Attach(*app);

    // 2. The match HUD with its ability buttons and power badge.
    match->Construct();

    // 3. The home screen (its wallpaper and logo first, under its actions) and its chat.
    home->Construct();
    // Needs the root and heading that home->Construct has just made, so it can't move above that
    // call.
    openings->ConstructTunnelAndLogo(*canvasObject, *home->Root(), *home->Heading());
    home->ConstructActions();
    social->ConstructHomeChat();
    homeChatOverlay = social->Home().Overlay();

    // 4. Equipment pickers.
    carousel->Construct();
    pickers->Construct();
    // Collected once both pickers have built their texts, so ShowCosmeticNotice can write the same
    // message to whichever picker the player sees.
    cosmeticNotices = { carousel->Notice() };
    cosmeticNotices.insert(cosmeticNotices.end(), pickers->Notices().begin(), pickers->Notices().end());

    // 5. Pause and result cards.
    match->ConstructCards();

    // 6. Online screens.
    account->Construct();
    platformScreen = account->Root();
    // Created here and not in the constructor, after home and account, which it is given, have
    // built their nodes.
    shop = std::make_unique<ShopScreen>(toolkit, *this, *home, *account);
    match->ConstructRewardLine();

    // 7. Utility screens.
    collectionView->Construct();
    collection = collectionView->Root();
    // The chip comes from home and is set before the loadout builds, so home must be constructed
    // first.
    loadout->SetHomeLevelChip(home->PlayerLevelChip());
    loadout->Construct();
    loadoutScreen = loadout->Root();
    nickname->Construct();
    nicknameEditor = nickname->Root();
    comparison->Construct();
    gearComparison = comparison->Root();
    // The loadout starts with no profile until SetPlayerProfile passes one in.
    loadout->SetPlayerProfile(nullptr);
    settings->Construct();
    preparation->Construct();
    // Configure stores these values and passes them on too, but here the freshly built rows get
    // the stored state without waiting for the next Configure.
    settings->ApplySettingsCaptions(sound, music, reducedMotion);
    preparation->SetDifficulty(difficulty);

    // 8. Modes, stage picker, defeat card and the campaign flow.
    modes->Construct();
    flow->Construct();
    campaignAdvance = flow->AdvanceRoot();
    campaignPrepare = flow->PrepareRoot();
    campaignSlide = flow->SlideRoot();
    // The icons belong to the flow but sit on the match's result card, so they wait until both
    // have been constructed, and are left out when there is no card.
    if (engine::GameObject* card = match->ResultCard())
        flow->ConstructMatchRewardIcons(*card);
    // Resets the icons to zero amounts whenever the match reports its result card shown, so the
    // figures of an earlier match don't linger.
    match->ResultShown = [this] { flow->ShowMatchRewardIcons(0, 0, 0); };

    // 9. The tutorial card.
    tutorial->Construct();

    // The studio opening last, so it covers every screen.
    openings->ConstructStudioIntro();

    // Every screen starts hidden; ShowMenu brings up the home screen.
    Screens all = AllScreens();
    for (engine::GameObject* screen : { all.menu, all.homeChatOverlay, all.arenaSelection, all.paddleSelection,
             all.ballSelection, all.pause, all.result, all.platformScreen, all.collection, all.loadoutScreen,
             all.nicknameEditor, all.gearComparison, all.settings, all.matchPreparation, all.modes, all.stages,
             all.campaignResult, all.campaignAdvance, all.campaignPrepare, all.campaignSlide, all.tutorialPanel })
        SetShown(screen, false);

    // 10.
    ShowMenu();
    // Done after the screens exist because a changed fit is also laid out by home, the openings
    // and the home chat.
    ApplySafeArea();
}

// Returns a snapshot of plain pointers without ownership. Some roots come from members cached
// during Construct and others are asked of their screen, so a snapshot taken before Construct is
// incomplete.
GameHud::Screens GameHud::AllScreens() const
{
    Screens s;
    s.menu = home->Root();
    s.homeChatOverlay = homeChatOverlay;
    s.arenaSelection = carousel->Root();
    s.paddleSelection = pickers->PaddleRoot();
    s.ballSelection = pickers->BallRoot();
    s.pause = match->PauseScreen();
    s.result = match->ResultScreen();
    s.platformScreen = platformScreen;
    s.collection = collection;
    s.loadoutScreen = loadoutScreen;
    s.nicknameEditor = nicknameEditor;
    s.gearComparison = gearComparison;
    s.settings = settings->Root();
    s.matchPreparation = preparation->Root();
    s.modes = modes->ModesRoot();
    s.stages = modes->StagesRoot();
    s.campaignResult = modes->DefeatRoot();
    s.campaignAdvance = campaignAdvance;
    s.campaignPrepare = campaignPrepare;
    s.campaignSlide = campaignSlide;
    s.tutorialPanel = tutorial->Root();
    return s;
}

void GameHud::CloseHomeChat() { social->CloseHomeChat(); }
void GameHud::ClosePlatformScreen() { account->ClosePlatformScreen(); }

// The common starting point of the other switches: it closes chat, tutorial, pickers, pause,
// result and match, then shows home with the Play tab. ShowModes, ShowSettings and others call it
// first and hide home afterwards, so a newly added screen must be hidden here or in HideModes, or
// it may stay visible behind them.
void GameHud::ShowMenu()
{
    CloseHomeChat();
    tutorial->HideTutorial();
    HideModes();
    SetShown(pickers->BallRoot(), false);
    SetShown(home->Root(), true);
    SetShown(carousel->Root(), false);
    SetShown(pickers->PaddleRoot(), false);
    match->ShowPause(false, false);
    SetShown(match->ResultScreen(), false);
    SetShown(match->Root(), false);
    home->ShowHomeNavigation(home->Root(), int(HomeScreen::HomeTab::Play));
}

// Activating the match root at the end is also what turns IsPreMatchScreen false.
void GameHud::ShowGame()
{
    tutorial->HideTutorial();
    HideModes();
    ClosePlatformScreen();
    SetShown(carousel->Root(), false);
    SetShown(pickers->PaddleRoot(), false);
    SetShown(pickers->BallRoot(), false);
    SetShown(home->Root(), false);
    match->ShowPause(false, false);
    SetShown(match->ResultScreen(), false);
    SetShown(match->Root(), true);
}

// Covers more than the modes menu: the nickname editor, loadout, collection, settings,
// preparation, gear comparison and campaign screens go too. ShowMenu, ShowGame and the arena and
// paddle pickers rely on this wide reach.
void GameHud::HideModes()
{
    // Utility screens first, then the menus, then the campaign flow; unbuilt ones are skipped.
    for (engine::GameObject* screen :
        { nicknameEditor, loadoutScreen, collection, settings->Root(), preparation->Root(), modes->ModesRoot(),
            modes->StagesRoot(), modes->DefeatRoot(), gearComparison, campaignAdvance, campaignPrepare, campaignSlide })
        SetShown(screen, false);
    // The slide also lets go of the court frames it showed.
    if (flow && flow->SlideRoot())
        flow->EndCampaignSlide();
}

// Narrower than HideModes: it hides four utility screens and brings nothing up in their place, so
// the caller decides what shows next.
void GameHud::HideZevozaUtility()
{
    for (auto* screen : { loadoutScreen, collection, settings->Root(), preparation->Root() })
        if (screen)
            screen->SetActive(false);
    // The editor is closed through its own method instead of by switching its root off, so it can
    // end its editing state.
    nickname->CloseNicknameEditor();
}

// A match root that is not built yet counts as pre-match, so this can be asked before Construct.
bool GameHud::IsPreMatchScreen() const { return !match->Root() || !match->Root()->ActiveSelf(); }

void GameHud::ShowModes()
{
    ShowMenu();
    // Has to follow ShowMenu, which has just turned home on. Without this line home would remain
    // active together with the modes menu.
    home->Root()->SetActive(false);
    modes->ShowModesMenu();
    home->ShowHomeNavigation(modes->ModesRoot(), int(HomeScreen::HomeTab::Modes));
}

void GameHud::RestoreStagePreparation()
{
    ShowMenu();
    home->Root()->SetActive(false);
    // Passes no stage or rules, unlike the OpenStages hook, which supplies both when the picker is
    // opened from home.
    modes->ShowStagePicker();
}

void GameHud::ShowSettings()
{
    ShowMenu();
    home->Root()->SetActive(false);
    settings->Show();
}

void GameHud::ShowMatchPreparation(bool online)
{
    // The mode is stored on the preparation screen before it opens. Coming back from an equipment
    // picker calls RestoreMatchPreparation alone, which keeps the training or online choice made
    // here.
    preparation->SetOnline(online);
    RestoreMatchPreparation();
}

void GameHud::RestoreMatchPreparation()
{
    ShowMenu();
    home->Root()->SetActive(false);
    preparation->Show();
}

// Hides the rest by hand instead of calling ShowMenu, so home is not switched on and its
// navigation is not reset to Play.
void GameHud::ShowArenaSelection()
{
    HideModes();
    SetShown(pickers->BallRoot(), false);
    SetShown(home->Root(), false);
    SetShown(pickers->PaddleRoot(), false);
    match->ShowPause(false, false);
    SetShown(match->ResultScreen(), false);
    SetShown(match->Root(), false);
    SetShown(carousel->Root(), true);
    carousel->ResetArenaCarousel(std::nullopt);
}

void GameHud::ShowPaddleSelection()
{
    HideModes();
    SetShown(pickers->BallRoot(), false);
    SetShown(home->Root(), false);
    SetShown(carousel->Root(), false);
    SetShown(pickers->PaddleRoot(), true);
    match->ShowPause(false, false);
    SetShown(match->ResultScreen(), false);
    SetShown(match->Root(), false);
    // Runs one animation step at once with the stored motion setting, so the picker doesn't wait
    // for the next Refresh.
    pickers->AnimateEquipmentPickers(reducedMotion);
}

void GameHud::ShowBallSelection()
{
    ShowMenu();
    SetShown(home->Root(), false);
    SetShown(pickers->BallRoot(), true);
}

// Returns to wherever the picker was opened from. If the preparation screen left a return action,
// that runs; with none stored, the menu event is raised instead.
void GameHud::CloseEquipmentPicker()
{
    // The carousel is stopped while it still counts as open, because the return action below may
    // hide it.
    if (carousel->ArenaSelectionOpen())
        carousel->StopArenaCarousel();
    if (auto back = equipment->TakeEquipmentReturn())
        back();
    else
        Raise(OnMenu);
}

// The modes screen receives each finished run; a completed one also gets the victory view, so both
// calls happen in that case.
void GameHud::ShowCampaignResult(const CampaignRun& run, bool canAds)
{
    if (auto* result = match->ResultScreen())
        result->SetActive(false);
    modes->ShowCampaignResult(run, canAds);
    if (run.Completed())
        flow->ShowCampaignVictory(run);
}

// Two places can show this text, so it goes to the campaign preparation while that is open and to
// the stage picker otherwise.
void GameHud::StagePreparationMessage(const std::string& message)
{
    if (flow->CampaignPreparationOpen())
        flow->PreparationMessage(message);
    else
        modes->StagePreparationMessage(message);
}

// An empty message clears the notices, which the OpeningPicker and ClearNotice hooks use to drop
// an old one.
void GameHud::ShowCosmeticNotice(const std::string& message)
{
    for (engine::Text* notice : cosmeticNotices)
        if (notice)
            notice->SetText(message);
}

// Takes the whole set of settings at once, stores it for screens opened later and pushes it to
// those that already exist.
void GameHud::Configure(int newDifficulty, int newSkin, bool newSound, bool reduced, bool newMusic)
{
    static constexpr std::array<const char*, 4> tiers { "INICIANTE", "MÉDIO", "EXPERT", "IA PROFISSIONAL" };
    // Keeps the index inside the four tiers read below: 7 becomes 3, "IA PROFISSIONAL", and -1
    // becomes 0, "INICIANTE".
    difficulty = std::clamp(newDifficulty, 0, 3);
    skin = newSkin;
    sound = newSound;
    music = newMusic;
    reducedMotion = reduced;
    difficultyCaption = std::string("DIFICULDADE  /  ") + tiers[static_cast<size_t>(difficulty)];
    soundCaption = sound ? "EFEITOS SONOROS  /  LIGADOS" : "EFEITOS SONOROS  /  DESLIGADOS";
    musicCaption = music ? "MÚSICA  /  LIGADA" : "MÚSICA  /  DESLIGADA";
    motionCaption = reduced ? "MOVIMENTO  /  REDUZIDO" : "MOVIMENTO  /  COMPLETO";
    settings->ApplySettingsCaptions(sound, music, reducedMotion);
    preparation->SetDifficulty(difficulty);
    equipment->SetEquippedBall(skin);
    carousel->SetReducedMotion(reducedMotion);
    openings->SetReducedMotion(reducedMotion);
    pickers->Configure(skin, reducedMotion);
    home->RefreshAnimatedPreviews(reducedMotion);
    // Comes after SetEquippedBall, so the rows are redrawn with the new ball.
    loadout->RefreshLoadoutRows();
}

// Changes both the equipped arena and the court of the match; ConfigureEquippedArena alone leaves
// the court as it is.
void GameHud::ConfigureArena(int index)
{
    ConfigureEquippedArena(index);
    match->ConfigureCourt(index);
}

void GameHud::ConfigureEquippedArena(int index)
{
    equipment->SetEquippedArena(index);
    loadout->RefreshLoadoutRows();
    // A closed carousel is skipped, as ShowArenaSelection resets it on opening.
    if (carousel->ArenaSelectionOpen())
        carousel->RefreshArenaCarousel();
}

void GameHud::ConfigurePaddle(int index)
{
    // The new paddle is stored first because the picker states and loadout rows are refreshed from
    // it.
    equipment->SetEquippedPaddle(index);
    pickers->ConfigurePaddleStates();
    loadout->RefreshLoadoutRows();
}

void GameHud::Refresh(const MatchSimulation& s, bool paused, bool reduced)
{
    ApplySafeArea();
    // The trajectory opening advances only in frames where the studio opening reports false, so
    // the two don't run together.
    if (!openings->UpdateStudioIntro(reduced))
        openings->UpdateTrajectoryIntro(reduced, engine::Time::UnscaledDeltaTime());
    pickers->AnimateEquipmentPickers(reduced);
    home->RefreshAnimatedPreviews(reduced);
    collectionView->RefreshAnimatedPreviews(reduced);
    loadout->RefreshAnimatedPreviews(reduced);
    // Unscaled time keeps the reward icons moving when game time is slowed or stopped.
    interfaceClock += engine::Time::UnscaledDeltaTime();
    flow->AnimateRewardIcons(interfaceClock, reduced);
    // Tells the match HUD whether the campaign preparation or slide is up; before they are built,
    // both count as closed.
    match->Refresh(s, paused, reduced, campaignPrepare && campaignPrepare->ActiveSelf(),
        campaignSlide && campaignSlide->ActiveSelf());
}

void GameHud::ShowCollection() { collectionView->ShowCollection(); }

void GameHud::ShowLoadout()
{
    ShowMenu();
    home->Root()->SetActive(false);
    loadout->Show();
}

bool GameHud::CollectionVitrineOpen() const { return collectionView->CollectionVitrineOpen(); }
bool GameHud::CollectionDetailsOpen() const { return collectionView->CollectionDetailsOpen(); }
int GameHud::CollectionVitrineArena() const { return collectionView->CollectionVitrineArena(); }
void GameHud::MoveCollectionVitrine(int direction) { collectionView->MoveCollectionVitrine(direction); }

void GameHud::SetCollectionArenaTexture(std::shared_ptr<engine::Texture> texture)
{
    collectionView->SetCollectionArenaTexture(std::move(texture));
}

void GameHud::ShowCollectionDetailForCheck(int index)
{
    // The set first, so the previews are made once, for it.
    collectionView->ShowVitrineSet(std::max(0, index));
    collectionView->RestoreCollectionVitrine();
}

void GameHud::SetPlayerProfile(const PlayerProgress* value) { loadout->SetPlayerProfile(value); }
void GameHud::SetNicknameStatus(const std::string& message, bool busy) { nickname->SetNicknameStatus(message, busy); }
void GameHud::CloseNicknameEditor() { nickname->CloseNicknameEditor(); }
bool GameHud::NicknameEditorOpen() const { return nickname->NicknameEditorOpen(); }

void GameHud::ShowGearComparison(
    const Loadout& current, const Loadout& reward, std::function<void(const Loadout&)> equip)
{
    comparison->ShowGearComparison(current, reward, std::move(equip));
}

void GameHud::HideLoadoutComparison() { comparison->HideLoadoutComparison(); }

// Overlay mode draws straight to the screen, so the canvas is moved in front of the given camera
// to appear in its picture. A null camera restores the overlay, so callers must pass null once
// they are done.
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
    // Applies the mode change now, so a capture taken right after this call doesn't see the old
    // layout.
    engine::Canvas::ForceUpdateCanvases();
}

// Fits the design-sized node into the usable part of the window. It is called every frame, so the
// costly layout runs only when the content area, backdrop or extra height has changed.
void GameHud::ApplySafeArea()
{
    if (!safe)
        return;
    const ResponsiveLayout::Fit fit = ResponsiveLayout::Current();
    // The account card follows the on-screen keyboard, which moves without the fit changing.
    account->LayoutAccountViewport(fit);
    if (fit.Content == lastHudContent && fit.Backdrop == lastHudBackdrop && fit.ExtraHeight == lastHudExtraHeight)
        return;
    lastHudContent = fit.Content;
    lastHudBackdrop = fit.Backdrop;
    lastHudExtraHeight = fit.ExtraHeight;

    const glm::vec2 screen(static_cast<float>(engine::Screen::Width()), static_cast<float>(engine::Screen::Height()));
    const glm::vec2 centre(fit.Content.X + fit.Content.Width / 2.0f, fit.Content.Y + fit.Content.Height / 2.0f);
    auto* rect = safe->GetComponent<engine::RectTransform>();
    // Anchors are at the window's centre, so the offset is content centre minus window centre. For
    // a 1080 by 2400 window with content at 0, 0 sized 1080 by 2300, that is (540, 1150) minus
    // (540, 1200), or (0, -50).
    rect->SetAnchoredPosition(centre - screen / 2.0f);
    // One factor for both axes keeps the proportions of the design.
    rect->SetLocalScale({ fit.Scale, fit.Scale });

    // A content width of zero means no usable fit has arrived yet, and the openings are told so.
    openings->SetFitKnown(lastHudContent.Width > 0.0f);
    openings->LayoutEnergyWallpapers(fit);
    home->Layout(fit);
    social->LayoutHomeChat(fit);
}

void GameHud::OnDestroy()
{
    openings->StopStudioIntro();
    // Detaching needs both a live subscription and an application that still exists at shutdown;
    // resetting to -1 afterwards makes a second call skip this step.
    if (canvasRenderSubscription >= 0)
        if (auto* app = engine::Application::Current())
            engine::CanvasRenderer::Detach(*app, canvasRenderSubscription);
    canvasRenderSubscription = -1;
    match->Release();
}
