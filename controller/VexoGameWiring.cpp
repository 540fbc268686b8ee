// The controller's side of the interface's callback fields: which handler each field gets at
// start-up, the settings actions of the settings and difficulty rows, and what Escape does on the
// menus. Fields whose handlers come with later features (online client, campaign launch and
// continues, duels, audio cues, self-test) stay empty here, so their controls do nothing.
#include "controller/VexoGame.h"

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
    hud->OnChooseArena = [this](int index) { SelectArena(index); };
    hud->OnChoosePaddle = [this](int index) { SelectPaddle(index); };
    hud->OnChooseBall = [this](int index) { SelectBall(index); };
    hud->CollectionOwned = [this](GearSlot slot, int index) { return CanEquip(slot, index); };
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
            VexoLesson::Training, [this] { StartMatch(); }, true, false);
    };
    hud->OnCampaignRetry = [this] {
        hud->Modes().ShowStages(UnlockedStage(), campaignRules, false);
        hud->Modes().PrepareStage(campaignStage);
    };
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
