/*
 * Gives the scripted checks their common moves: failing with an exception, reporting a step before
 * waiting or capturing, pressing a button by name and switching settings. The settings helpers
 * compare before they toggle, so the guards can call them at any time and change only what
 * differs.
 */
#include "selftest/CaptureSteps.h"

#include "controller/CampaignFlow.h"
#include "controller/VexoGame.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/ui/Selectable.h"
#include "interface/GameHud.h"

#include <stdexcept>

namespace CaptureSteps {

void Check(bool passed, const std::string& failure)
{
    if (!passed)
        throw std::runtime_error(failure);
}

void CheckState(bool passed, const std::string& failure)
{
    if (!passed)
        throw std::logic_error(failure);
}

// The switch is copied into a string, so the caller's view need not outlive the script; the game
// is only referenced and must.
Script::Script(VexoGame& gameValue, std::string_view captureSwitchValue)
    : game(gameValue)
    , captureSwitch(captureSwitchValue)
{
}

engine::RealSeconds Script::Wait(const std::string& step, double seconds) const
{
    // Reported as soon as Wait is called, but the time passes only when the caller awaits the
    // returned value.
    game.SelfTest().Step(captureSwitch, "after " + step);
    return engine::RealSeconds { seconds };
}

void Script::Shot(const std::string& file) const
{
    game.SelfTest().Step(captureSwitch, file);
    game.SelfTest().Capture(file);
}

void Script::Step(const std::string& step) const { game.SelfTest().Step(captureSwitch, step); }

void TapPreviewButton(VexoGame& game, const std::string& name)
{
    const engine::GameObject* anchor = game.Hud() ? game.Hud()->Safe() : nullptr;
    engine::GameObject* object = anchor ? anchor->Scene().Find(name) : nullptr;
    auto* button = object ? object->GetComponent<engine::Button>() : nullptr;
    CheckState(button && button->IsInteractable(), "Screen action unavailable: " + name);
    button->OnClick.Raise();
}

void SetReducedMotion(VexoGame& game, bool value)
{
    if (game.Settings().reduced != value)
        game.ToggleReducedMotion();
}

void SetSound(VexoGame& game, bool value)
{
    if (game.Settings().sound != value)
        game.ToggleSound();
}

void SetMusic(VexoGame& game, bool value)
{
    if (game.Settings().music != value)
        game.ToggleMusic();
}

void SetDifficulty(VexoGame& game, int tier)
{
    // Difficulty can only be stepped here. The limit of four ends the loop even when tier never
    // comes up, and no failure is raised then.
    for (int i = 0; i < 4 && game.Settings().difficulty != tier; ++i)
        game.NextDifficulty();
}

ArenaHold::ArenaHold(VexoGame& gameValue)
    : game(gameValue)
    , saved(gameValue.CurrentLoadout().Arena)
{
}

ArenaHold::~ArenaHold()
{
    // The arena is set in three places, the campaign state, the court and the interface, so that
    // they agree again.
    game.Campaign().State().SelectArena(saved);
    game.SetCourtArena(saved);
    game.Hud()->ConfigureArena(saved);
}

SettingsHold::SettingsHold(VexoGame& gameValue)
    : game(gameValue)
    , reduced(gameValue.Settings().reduced)
    , sound(gameValue.Settings().sound)
    , music(gameValue.Settings().music)
{
}

SettingsHold::~SettingsHold()
{
    SetReducedMotion(game, reduced);
    SetSound(game, sound);
    SetMusic(game, music);
}

} // namespace CaptureSteps
