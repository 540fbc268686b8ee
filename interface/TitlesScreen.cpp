// The titles tab.
#include "interface/TitlesScreen.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "interface/HudToolkit.h"

namespace {
using engine::TextAnchor;
constexpr float RowPitch = 163.0f;
} // namespace

TitlesScreen::TitlesScreen(ProgressionPanel& progressionPanel)
    : panel(progressionPanel)
{
}

// Each call builds new widgets and points `owned`, `all` and `content` at them, so pointers read
// from the getters before a redraw are out of date after it.
void TitlesScreen::Show(const PlayerProgress& player, std::function<void()> redraw)
{
    HudToolkit& ui = panel.ui;
    ProgressionButtons& buttons = panel.buttons;
    engine::GameObject& body = panel.Body();
    owned = &ui.SurfaceButton(
        body, "OBTIDOS", 457, 292, 252, 62,
        [this, redraw] {
            // Set before `redraw`, because drawing the tab again reads the filter to choose the
            // rows and the highlighted button.
            showAllTitles = false;
            if (redraw)
                redraw();
        },
        23, !showAllTitles);
    all = &ui.SurfaceButton(
        body, "TODOS", 734, 292, 252, 62,
        [this, redraw] {
            showAllTitles = true;
            if (redraw)
                redraw();
        },
        23, showAllTitles);

    const ProgressionPanel::List list = panel.RowList();
    content = list.Content;
    float y = 12.0f;
    for (const ProgressTitle& title : player.titles) {
        if (!title.owned && !showAllTitles)
            continue;
        ui.Label(*content, title.name.value_or(""), 20, y, 890, 55, 29, HudToolkit::White, TextAnchor::UpperLeft, true)
            .SetSupportRichText(false);
        std::string bonus = "Passivo +" + std::to_string(title.passiveCoins) + "% moedas\nAtivo +"
            + std::to_string(title.activeCoins) + "% moedas";
        if (title.activePaddle >= 1)
            bonus += " · +" + std::to_string(title.activePaddle) + "% raquete na campanha";
        ui.Label(*content, bonus, 20, y + 58, 580, 98, 24, HudToolkit::Muted, TextAnchor::UpperLeft, true);
        // Equipped is tested first, so an equipped title offers its removal whatever `owned` says.
        const std::string caption = title.equipped ? "REMOVER" : title.owned ? "EQUIPAR" : "BLOQUEADO";
        const bool equipped = title.equipped;
        // Copied for the click handler, which may run after `player` is gone. `buttons` is held by
        // reference instead, so OnTitleEquip is looked up at the click and may be set after
        // drawing.
        const protocol::Text id = title.id;
        auto& button = ui.SurfaceButton(
            *content, caption, 630, y + 52, 290, 65,
            [&buttons, equipped, id] {
                if (!buttons.OnTitleEquip)
                    return;
                // None takes the equipped title off; an unequipped title without an id names
                // nothing to equip.
                if (equipped)
                    buttons.OnTitleEquip(std::nullopt);
                else if (id && !id->empty())
                    buttons.OnTitleEquip(id);
            },
            22, title.equipped);
        HudToolkit::SetAvailable(button, title.owned);
        y += RowPitch;
    }
    // Still at its start value means no row was drawn. The exact comparison works because `y`
    // changes only by adding RowPitch.
    if (y == 12.0f)
        ui.Label(*content, "Suba de nível para conquistar títulos.", 22, 26, 885, 56, 27, HudToolkit::Muted,
            TextAnchor::UpperLeft, true);
    // Two rows give 12 + 2 × 163 + 15 = 353.
    ProgressionPanel::SetContentHeight(list, y + 15.0f);
}
