// The weekly challenge tab.
#include "interface/WeeklyChallengeScreen.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"
#include "interface/HudCallbacks.h"
#include "interface/HudToolkit.h"
#include "interface/RankingScreens.h"

namespace {
using engine::TextAnchor;
} // namespace

WeeklyChallengeScreen::WeeklyChallengeScreen(ProgressionPanel& progressionPanel)
    : panel(progressionPanel)
{
}

// Builds into the panel's current body and overwrites play and content on each call, so pointers
// taken from Play() or Content() before the latest Show refer to the earlier widgets.
void WeeklyChallengeScreen::Show(const RankTable& table)
{
    HudToolkit& ui = panel.ui;
    HudCallbacks& on = panel.on;
    engine::GameObject& body = panel.Body();
    // The handler captures the panel's callback set by reference, so it raises whatever
    // OnWeeklyPlay holds at click time, and the panel has to outlive the button.
    play = &ui.CommandPrimaryButton(
        body, "JOGAR  ·  " + std::to_string(table.seconds) + "s", 605, 286, 396, 78,
        [&on] { HudToolkit::Raise(on.OnWeeklyPlay); }, 25);
    ui.Label(body, "+1 por rebatida  ·  +5 por ponto contra a máquina", 70, 384, 920, 48, 24, HudToolkit::Muted,
        TextAnchor::UpperLeft, true);
    const ProgressionPanel::List list = panel.RowList();
    content = list.Content;
    float y = 12.0f;
    for (const RankEntry& entry : table.entries) {
        rankrows::Row(ui, *content, entry, std::to_string(entry.score) + " PONTOS", y);
        y += rankrows::RowPitch;
    }
    if (table.entries.empty())
        ui.Label(*content, "Seja o primeiro a marcar nesta semana.", 22, 26, 885, 56, 27, HudToolkit::Muted,
            TextAnchor::UpperLeft, true);
    // Three entries leave y at 12 plus three pitches; the 15 added here is the margin under the
    // last row.
    ProgressionPanel::SetContentHeight(list, y + 15.0f);
}
