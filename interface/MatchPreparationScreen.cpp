// The match preparation screen before a training match or a duel.
#include "interface/MatchPreparationScreen.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "interface/EquipmentRows.h"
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

// Builds one overlay that serves both training and duels, and switches its texts, difficulty row
// and start action by a single online flag. Construct must run before Show, which writes to the
// widgets without null checks. The flag has to be set before Show, because changing it later
// alters the start button's action at once but not the captions.
MatchPreparationScreen::MatchPreparationScreen(HudToolkit& toolkit, HudCallbacks& callbacks, EquipmentRows& rows)
    : ui(toolkit)
    , on(callbacks)
    , equipment(rows)
{
}

void MatchPreparationScreen::Construct()
{
    matchPreparation = &ui.Overlay("Match preparation", 1);
    prepareBack = &ui.CommandHeader(*matchPreparation, "Prepare sua partida", [this] { HudToolkit::Raise(Back); });
    prepareMode
        = &ui.Label(*matchPreparation, "", 54, 386, 972, 73, 29, HudToolkit::White, TextAnchor::UpperLeft, false);
    equipment.BuildEquipmentPanel(*matchPreparation, 518, [this] { HudToolkit::Raise(Restore); });
    auto& difficultyRow = ui.CommandButton(
        *matchPreparation, "DIFICULDADE", 54, 972, 972, 114, [this] { HudToolkit::Raise(on.OnDifficulty); }, 29);
    prepareDifficultyRow = &difficultyRow.Object();
    prepareDifficulty = CaptionOf(difficultyRow);
    // The mode is read when the button is pressed, so one button serves both modes and needs no
    // rebuild.
    auto& play = ui.CommandPrimaryButton(
        *matchPreparation, "JOGAR", 54, 1638, 972, 128,
        [this] { HudToolkit::Raise(prepareOnline ? on.OnDuel : on.OnTraining); }, 35);
    prepareAction = CaptionOf(play);

    matchPreparation->SetActive(false);
}

void MatchPreparationScreen::SetDifficulty(int difficulty)
{
    static constexpr const char* Tiers[] = { "INICIANTE", "MÉDIO", "EXPERT", "IA PROFISSIONAL" };
    // The tier goes straight into the label and is not stored, so a call before Construct has no
    // lasting effect. Out-of-range values are clamped: 7 shows the last tier and -1 the first.
    if (prepareDifficulty)
        prepareDifficulty->SetText(std::string("DIFICULDADE  /  ") + Tiers[std::clamp(difficulty, 0, 3)]);
}

void MatchPreparationScreen::Show()
{
    equipment.RefreshEquipmentPanels();
    prepareMode->SetText(prepareOnline ? "ONLINE  /  DUELO COM OUTRO JOGADOR" : "TREINO  /  CONTRA A MÁQUINA");
    prepareDifficultyRow->SetActive(!prepareOnline);
    prepareAction->SetText(prepareOnline ? "BUSCAR PARTIDA   →" : "INICIAR TREINO   →");
    matchPreparation->SetActive(true);
}
