// The controller's side of the interface's callback fields: which handler each field gets at
// start-up, the settings actions of the settings and difficulty rows, and what Escape does on the
// menus, and the campaign's callbacks that touch the play state. Fields whose handlers come with
// later features (online client, campaign continues and reward videos, duels, audio cues,
// self-test) stay empty here, so their controls do nothing.
#include "controller/VexoGame.h"

#include "controller/CampaignFlow.h"
#include "controller/VexoLessons.h"
#include "engine/core/GameObject.h"
#include "engine/core/Preferences.h"
#include "engine/core/Screen.h"
#include "interface/ArenaCarousel.h"
#include "interface/EquipmentPickers.h"
#include "interface/GameHud.h"
#include "interface/MatchHud.h"
#include "interface/ModesScreen.h"
#include "interface/TutorialCard.h"
#include "match/MatchSimulation.h"
#include "presentation/ArenaPresentation.h"

void VexoGame::WireInterface()
{
    // The lesson card is the interface's tutorial card.
    lessons->Show = [this](const VexoLessons::Card& card) {
        hud->Tutorial().ShowTutorial(
            std::string(card.Title), std::string(card.Body),
            engine::Screen::IsMobile() || engine::Screen::SupportsTouch(), card.BeforePlay,
            [this] { lessons->Accept(); }, [this] { CloseTutorial(); }, card.AbilitiesEnabled, card.ExplosiveBall);
    };
    lessons->Hide = [this] { hud->Tutorial().HideTutorial(); };

    hud->OnPlay = [this] {
        if (smoke)
            StartMatch();
        else
            hud->ShowModes();
    };
    hud->OnPause = [this] { Pause(true); };
    hud->OnResume = [this] { Pause(false); };
    hud->OnMenu = [this] { MainMenu(); };
    hud->OnDifficulty = [this] { NextDifficulty(); };
    hud->OnSound = [this] { ToggleSound(); };
    hud->OnMusic = [this] { ToggleMusic(); };
    hud->OnEffects = [this] { ToggleReducedMotion(); };
    hud->OnArenas = [this] { hud->ShowArenaSelection(); };
    hud->OnPaddles = [this] { hud->ShowPaddleSelection(); };
    hud->OnSkin = [this] { hud->ShowBallSelection(); };
    hud->OnChooseArena = [this](int index) { campaign->State().SelectArena(index); };
    hud->OnChoosePaddle = [this](int index) { campaign->State().SelectPaddle(index); };
    hud->OnChooseBall = [this](int index) { campaign->State().SelectBall(index); };
    hud->CollectionOwned = [this](GearSlot slot, int index) { return campaign->State().CanEquip(slot, index); };
}

void VexoGame::WireInterfaceActions()
{
    // Closing an online screen first drops any pending duel (none can be pending before duels
    // exist), then runs whatever the online client put in the field.
    auto platformClose = hud->OnPlatformClose;
    hud->OnPlatformClose = [platformClose] {
        if (platformClose)
            platformClose();
    };
    hud->OnTraining = [this] {
        PlayWithLesson(
            VexoLesson::Training, [this] { StartTrainingMatch(); }, true, false);
    };
    hud->OnCampaignRetry = [this] { campaign->RetryStage(); };
    hud->OnCampaign
        = [this](int stage, PreparationBonus bonuses) { campaign->Launch().LaunchCampaign(stage, bonuses); };
    hud->OnHomeCampaign = [this](int stage) { campaign->Launch().PrepareHomeCampaign(stage); };
    hud->OnCampaignNext = [this] { campaign->AdvanceCampaign(); };
}

void VexoGame::WireCampaign()
{
    CampaignLocalState& state = campaign->State();
    state.MatchRunning = [this] { return playing; };
    state.LoadoutShown = [this](const Loadout& gear) {
        hud->ConfigureEquippedArena(gear.Arena);
        hud->ConfigurePaddle(gear.Paddle);
        hud->Configure(settings.difficulty, gear.Ball, settings.sound, settings.reduced, settings.music);
        // A running match keeps the court it started on.
        if (smoke || hud->IsPreMatchScreen()) {
            SetCourtArena(gear.Arena);
            SetEncounterEquipment(gear.Ball, gear.Paddle);
        }
    };

    CampaignLaunch& launch = campaign->Launch();
    launch.PlayWithLesson = [this](const CampaignLaunch::StageLesson& lesson, std::function<void()> play) {
        PlayWithLesson(lesson.Lesson, std::move(play), lesson.AbilitiesEnabled, lesson.ExplosiveBall);
    };
    launch.CourtCleared = [this] {
        // The self-test switch may change during a capture run; every stage set-up reads it.
        campaign->Launch().VerifySelectedGear = selfTest && selfTest->VerifySelectedGear();
        arena->ResetFeedback();
    };
    launch.EncounterEquipment = [this](int ball, int paddle) { SetEncounterEquipment(ball, paddle); };
    launch.CourtArena = [this](int index) { SetCourtArena(index); };
    launch.CourtReady = [this] {
        playing = false;
        paused = false;
        playerTarget = 0.0f;
        touchId = -1;
        hud->ShowGame();
    };
    launch.StageStarted = [this](const CampaignRun&) { playing = true; };
}

void VexoGame::CampaignEnded(const CampaignRun& run)
{
    // A first boss clear offers its set; the player's choice is what the next stage wears.
    if (const std::optional<Loadout> reward = campaign->StageEnded(run))
        OfferGearComparison(*reward);
}

void VexoGame::NextDifficulty()
{
    settings.difficulty = (settings.difficulty + 1) % 4;
    SaveSettings();
}

void VexoGame::ToggleSound()
{
    settings.sound = !settings.sound;
    if (!settings.sound && audio)
        audio->StopEffects();
    SaveSettings();
}

void VexoGame::ToggleMusic()
{
    settings.music = !settings.music;
    SaveSettings();
}

void VexoGame::ToggleReducedMotion()
{
    settings.reduced = !settings.reduced;
    SaveSettings();
}

void VexoGame::HandleEscape()
{
    if (smoke)
        return;
    if (hud && hud->Tutorial().TutorialOpen()) {
        CloseTutorial();
        return;
    }
    if (hud && hud->AllScreens().homeChatOverlay && hud->AllScreens().homeChatOverlay->ActiveSelf()) {
        hud->CloseHomeChat();
        return;
    }
    if (hud && hud->AllScreens().platformScreen && hud->AllScreens().platformScreen->ActiveSelf()) {
        GameHud::Raise(hud->OnPlatformClose);
        return;
    }
    if (hud
        && (hud->Carousel().ArenaSelectionOpen() || hud->Pickers().PaddleSelectionOpen()
            || hud->Pickers().BallSelectionOpen())) {
        hud->CloseEquipmentPicker();
        return;
    }
    if (playing) {
        Pause(!(hud && hud->Match().PauseOpen()));
        return;
    }
    MainMenu();
}
