// The "COMO JOGAR" tutorial card of the lessons.
#include "interface/TutorialCard.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "interface/GameHudWidgets.h"
#include "interface/HudToolkit.h"
#include "presentation/ArenaPresentation.h"

#include <algorithm>
#include <string>

namespace {

using engine::TextAnchor;

using hudwidgets::CaptionOf;

} // namespace

TutorialCard::TutorialCard(HudToolkit& toolkit)
    : ui(toolkit)
{
}

// Must run before ShowTutorial, which uses the labels and buttons without checking them.
// HideTutorial and TutorialOpen do check the panel. The texts left empty here are filled at each
// showing.
void TutorialCard::Construct()
{
    tutorialPanel = &ui.Overlay("Tutorial de partida", 0.81f);
    auto& panel = ui.RoundedSurface(*tutorialPanel, "Tutorial panel", 65, 420, 950, 1070, HudToolkit::SurfaceDark);
    engine::GameObject& p = panel.Object();
    ui.Label(p, "COMO JOGAR", 55, 45, 840, 57, 28, ArenaPresentation::Cyan, TextAnchor::UpperLeft, true);
    tutorialTitle = &ui.Label(p, "", 55, 112, 840, 95, 60, HudToolkit::White, TextAnchor::UpperLeft, true);
    tutorialObjective = &ui.Label(p, "", 55, 236, 840, 190, 35, HudToolkit::White, TextAnchor::UpperLeft, true);
    tutorialControls
        = &ui.Label(p, "", 55, 480, 840, 315, 32, HudToolkit::SurfaceMutedText, TextAnchor::UpperLeft, true);
    auto& accept = ui.CommandPrimaryButton(
        p, "Jogar   ›", 55, 828, 840, 103,
        [this] {
            // The action usually closes the card, which forgets it; run a copy.
            const auto accept = tutorialAccept;
            HudToolkit::Raise(accept);
        },
        34);
    // Kept because the caption given above is only a start value: ShowTutorial replaces it each
    // time.
    tutorialAction = CaptionOf(accept);
    tutorialBack = &ui.SurfaceButton(
        p, "VOLTAR", 55, 950, 840, 77,
        [this] {
            // Copied for the same reason as the accept action: HideTutorial clears tutorialCancel,
            // which would destroy the function while it is still running.
            const auto cancel = tutorialCancel;
            HudToolkit::Raise(cancel);
        },
        27, false);
    // Leaves the card hidden and without actions until the first ShowTutorial.
    HideTutorial();
}

void TutorialCard::ShowTutorial(const std::string& title, const std::string& objective, bool touch, bool beforePlay,
    std::function<void()> accept, std::function<void()> cancel, bool abilitiesEnabled, bool explosiveBall)
{
    tutorialTitle->SetText(title);
    tutorialObjective->SetText(objective);
    std::string controls = touch ? "MOVER\nDeslize o dedo para guiar a raquete."
                                 : "MOVER\nUse as setas ou arraste a raquete com o mouse.";
    // Without abilities the text ends after the movement part. With them, `touch` picks the
    // wording and `explosiveBall` the ability named beside the Escudo, so touch without the
    // explosive ball reads "usar o Burst ou o Escudo".
    if (abilitiesEnabled) {
        const std::string name = explosiveBall ? "a Bola Explosiva" : "o Burst";
        controls += touch ? "\n\nHABILIDADES\nToque no ícone iluminado para usar " + name + " ou o Escudo."
                          : "\n\nHABILIDADES\nShift prepara " + name
                + ". Espaço ativa o Escudo. O ícone brilha quando você pode usar a habilidade.";
    }
    tutorialControls->SetText(controls);
    // Before play the card offers two ways out, accept and cancel. Otherwise the back button is
    // hidden and the main button, now reading "VOLTAR À PAUSA", raises `accept`, so the caller
    // passes the return to the pause there.
    tutorialAction->SetText(beforePlay ? "JOGAR" : "VOLTAR À PAUSA");
    tutorialBack->Object().SetActive(beforePlay);
    // Replaces the actions of an earlier showing. This also works when called from inside one of
    // them, since the buttons run copies.
    tutorialAccept = std::move(accept);
    tutorialCancel = std::move(cancel);
    tutorialPanel->SetActive(true);
    // Raised on each showing, so that overlays brought forward since the last one do not cover the
    // card.
    HudToolkit::BringToTop(tutorialPanel);
}

void TutorialCard::HideTutorial()
{
    if (tutorialPanel)
        tutorialPanel->SetActive(false);
    // Dropping the actions frees whatever they captured and keeps a closed card from raising an
    // old one.
    tutorialAccept = nullptr;
    tutorialCancel = nullptr;
}

bool TutorialCard::TutorialOpen() const { return tutorialPanel && tutorialPanel->ActiveSelf(); }
