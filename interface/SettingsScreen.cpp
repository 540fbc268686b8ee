// The settings screen: the three switches, the opening replay and the version line.
#include "interface/SettingsScreen.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "interface/GameHudWidgets.h"
#include "interface/HudCallbacks.h"
#include "interface/HudToolkit.h"
#include "presentation/ArenaPresentation.h"

#include <algorithm>
#include <string>

namespace {

using engine::TextAnchor;

using hudwidgets::CaptionOf;

} // namespace

#ifndef VEXO_VERSION
// A build may define its own value, which must be a string literal because ApplicationVersion
// returns it as a C string.
#define VEXO_VERSION "0.0"
#endif

SettingsScreen::SettingsScreen(HudToolkit& toolkit, HudCallbacks& callbacks)
    : ui(toolkit)
    , on(callbacks)
{
}

const char* SettingsScreen::ApplicationVersion() { return VEXO_VERSION; }

// Must run before Show, which uses settings without a null check. The buttons only raise callbacks
// and keep no switch state here; the new state comes back through ApplySettingsCaptions.
void SettingsScreen::Construct()
{
    settings = &ui.Overlay("Settings", 1);
    // The callbacks are read through on at the moment of the press, so they may be bound after the
    // screen is built.
    ui.CommandHeader(*settings, "Configurações", [this] { HudToolkit::Raise(on.OnMenu); });
    auto& soundRow = ui.CommandButton(
        *settings, "EFEITOS SONOROS", 54, 500, 972, 122, [this] { HudToolkit::Raise(on.OnSound); }, 32);
    auto& musicRow = ui.CommandButton(
        *settings, "MÚSICA", 54, 658, 972, 122, [this] { HudToolkit::Raise(on.OnMusic); }, 32);
    auto& motionRow = ui.CommandButton(
        *settings, "MOVIMENTO", 54, 816, 972, 122, [this] { HudToolkit::Raise(on.OnEffects); }, 32);
    ui.CommandButton(
        *settings, "REVER ABERTURA", 54, 974, 972, 122,
        [this] {
            // Order matters to listeners: the menu request is raised before the replay starts.
            HudToolkit::Raise(on.OnMenu);
            HudToolkit::Raise(ReplayOpening);
        },
        32);
    // The caption texts are kept so that ApplySettingsCaptions can rewrite them without rebuilding
    // the rows.
    soundText = CaptionOf(soundRow);
    musicText = CaptionOf(musicRow);
    effectsText = CaptionOf(motionRow);
    ui.Label(*settings, std::string("VEXO SKARN  ") + ApplicationVersion(), 145, 1695, 790, 44, 23, HudToolkit::Muted,
        TextAnchor::MiddleCenter, false);
    // Built hidden; Show makes it visible.
    settings->SetActive(false);
}

// The null checks make a call before Construct do nothing. The values are not stored, so such a
// call has to be repeated afterwards, or the rows keep their bare captions. The motion flag is
// inverted against the other two: true means reduced.
void SettingsScreen::ApplySettingsCaptions(bool sound, bool music, bool reducedMotion)
{
    if (soundText)
        soundText->SetText(sound ? "EFEITOS SONOROS  /  LIGADOS" : "EFEITOS SONOROS  /  DESLIGADOS");
    if (musicText)
        musicText->SetText(music ? "MÚSICA  /  LIGADA" : "MÚSICA  /  DESLIGADA");
    if (effectsText)
        effectsText->SetText(reducedMotion ? "MOVIMENTO  /  REDUZIDO" : "MOVIMENTO  /  COMPLETO");
}

void SettingsScreen::Show() { settings->SetActive(true); }
