// The gear comparison card: two columns of pieces, one row per slot, and the three ways to leave.
#include "interface/GearComparison.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/ui/Image.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "interface/HudCallbacks.h"
#include "interface/HudToolkit.h"
#include "match/CampaignGear.h"
#include "match/CampaignLayout.h"
#include "presentation/ArenaPresentation.h"

#include <fmt/format.h>

#include <string>

namespace {

using engine::TextAnchor;

// Builds a fresh card over one lasting overlay for each showing, keeps copies of both loadouts and
// of the equip action, and lets the row buttons flip one flag per slot. Choose records a flag and
// recolours its pair of buttons; Choice turns the flags back into a loadout. The three exit
// buttons go through Confirm, which asks Refusal first and runs the action only when no piece is
// refused. Construct has to come before the first showing, because without the overlay a showing
// returns at once.
const char* SlotName(GearSlot slot)
{
    switch (slot) {
    case GearSlot::Arena:
        return "Arena";
    case GearSlot::Paddle:
        return "Paddle";
    default:
        return "Ball";
    }
}

// Turns a slot into its index in GearOrder, which also indexes chosenReward and options: Ball is
// 0, Paddle 1, Arena 2. A slot that is not in the list falls back to row 0.
int RowOf(GearSlot slot)
{
    for (size_t i = 0; i < GearComparison::GearOrder.size(); ++i)
        if (GearComparison::GearOrder[i] == slot)
            return int(i);
    return 0;
}

void Mark(engine::Button* button, bool chosen)
{
    // The options are null until a card has been built, so Choose may run before the first
    // showing: the flag is stored and no button is coloured.
    if (!button)
        return;
    if (auto* image = dynamic_cast<engine::UiImage*>(button->TargetGraphic()))
        image->SetColor(chosen ? HudToolkit::SurfaceAction : HudToolkit::SurfaceSecondary);
}

} // namespace

GearComparison::GearComparison(HudToolkit& toolkit, const HudCallbacks& callbacks)
    : ui(toolkit)
    , on(callbacks)
{
}

void GearComparison::Construct()
{
    gearComparison = &ui.Overlay("Comparar conjunto desbloqueado", 0.82f);
    gearComparison->SetActive(false);
}

bool GearComparison::GearComparisonOpen() const { return gearComparison && gearComparison->ActiveSelf(); }

void GearComparison::HideLoadoutComparison() { HudToolkit::SetShown(gearComparison, false); }

void GearComparison::ShowGearComparison(const Loadout& currentGear, const Loadout& rewardGear, Equip action)
{
    if (!gearComparison)
        return;
    // The old card is hidden and detached before Destroy, so it has left the overlay by the time
    // its replacement is built there, whenever the object itself is freed.
    if (gearComparisonBody) {
        gearComparisonBody->SetActive(false);
        gearComparisonBody->SetParent(nullptr, false);
        gearComparison->Scene().Destroy(gearComparisonBody);
        gearComparisonBody = nullptr;
    }
    // The button callbacks run long after this call returns, so they read these member copies
    // instead of the caller's references.
    current = currentGear;
    reward = rewardGear;
    equip = std::move(action);
    chosenReward = { true, true, true };
    // These pointed at buttons of the card just destroyed; the loop below fills them again.
    options = {};

    engine::GameObject& card
        = ui.RoundedSurface(*gearComparison, "Novo conjunto", 54, 348, 972, 1224, HudToolkit::SurfaceDark).Object();
    gearComparisonBody = &card;
    ui.Label(card, "NOVO CONJUNTO", 48, 38, 876, 90, 53, HudToolkit::White, TextAnchor::MiddleCenter, false);
    ui.Label(card, "Equipar o novo conjunto para a próxima fase?", 48, 128, 876, 55, 31, HudToolkit::Muted,
        TextAnchor::MiddleCenter, false);
    ui.Label(card, "ATUAL", 49, 205, 425, 48, 28, HudToolkit::Muted, TextAnchor::MiddleCenter, false);
    ui.Label(card, "DESBLOQUEADO", 498, 205, 425, 48, 28, ArenaPresentation::Cyan, TextAnchor::MiddleCenter, false);
    for (size_t i = 0; i < GearOrder.size(); ++i) {
        const GearSlot slot = GearOrder[i];
        // Rows are 220 apart, at 307, 527 and 747. An option is 148 high, so the last row ends at
        // 895, above the first exit button at 922.
        const float y = 307.0f + 220.0f * float(i);
        ui.Label(card, GearLabels[i], 48, y - 41, 876, 37, 25, HudToolkit::White, TextAnchor::UpperLeft, false);
        options[i][0] = &GearOption(card, slot, current.Get(slot), 49, y, [this, slot] { Choose(slot, false); });
        options[i][1] = &GearOption(card, slot, reward.Get(slot), 498, y, [this, slot] { Choose(slot, true); });
        // The starting colours must agree with chosenReward, which was reset to the new piece in
        // each row.
        Mark(options[i][0], false);
        Mark(options[i][1], true);
    }
    ui.SurfaceButton(
        card, "EQUIPAR NOVO CONJUNTO", 49, 922, 874, 105, [this] { Confirm(reward); }, 37, true);
    ui.SurfaceButton(
        card, "MANTER ATUAL", 49, 1044, 425, 111, [this] { Confirm(current); }, 30, false);
    ui.SurfaceButton(
          card, "CONFIRMAR ESCOLHAS", 498, 1044, 425, 111, [this] { Confirm(Choice()); }, 29, false)
        .Object()
        .SetName("Confirmar escolhas do conjunto");
    notice = &ui.Label(card, "", 48, 1163, 876, 48, 25, HudToolkit::White, TextAnchor::MiddleCenter, false);
    gearComparison->SetActive(true);
    HudToolkit::BringToTop(gearComparison);
}

// Makes one piece button with an empty caption of its own; the piece's name and attribute are
// separate labels on top. The object name joins slot and index, for example "Paddle 4".
engine::Button& GearComparison::GearOption(
    engine::GameObject& parent, GearSlot slot, int index, float x, float y, std::function<void()> choose)
{
    auto& button = ui.SurfaceButton(parent, "", x, y, 425, 148, std::move(choose), 24, false);
    button.Object().SetName(std::string(SlotName(slot)) + " " + std::to_string(index));
    ui.Label(button.Object(), CampaignGear::Name(slot, index), 14, 12, 397, 56, 28, HudToolkit::White,
        TextAnchor::MiddleCenter, false);
    ui.Label(button.Object(), CampaignGear::Attribute(slot, index), 16, 69, 393, 64, 24, HudToolkit::Muted,
        TextAnchor::MiddleCenter, false);
    return button;
}

void GearComparison::Choose(GearSlot slot, bool newPiece)
{
    const auto row = size_t(RowOf(slot));
    chosenReward[row] = newPiece;
    Mark(options[row][0], !newPiece);
    Mark(options[row][1], newPiece);
}

// Mixes the two loadouts by row: with flags true, false, true it takes the new ball, the current
// paddle and the new arena.
Loadout GearComparison::Choice() const
{
    Loadout gear;
    for (size_t i = 0; i < GearOrder.size(); ++i)
        gear.Set(GearOrder[i], (chosenReward[i] ? reward : current).Get(GearOrder[i]));
    return gear;
}

std::string GearComparison::Refusal(const Loadout& gear) const
{
    for (GearSlot slot : GearOrder) {
        const int index = gear.Get(slot);
        // With no ownership query set, no piece is refused. The first locked piece in GearOrder
        // decides the message, so two locked pieces give one reason.
        if (!on.CollectionOwned || on.CollectionOwned(slot, index))
            continue;
        // The pickers' own reasons, so a locked piece reads the same wherever it is refused.
        if (const int boss = CampaignGear::RequiredBoss(slot, index); boss > 0)
            return fmt::format("Derrote o chefe da fase {0} para liberar este item.",
                CampaignLayout::ToCurrentStage(boss, CampaignLayout::Legacy));
        if (index == 13)
            return "Resgate este item no Passe Premium.";
        return "Este item ainda não foi liberado.";
    }
    return {};
}

void GearComparison::Confirm(const Loadout& gear)
{
    // A refusal returns before the action and the hide, so the card stays open with its choices
    // and the player can pick again.
    if (const std::string refused = Refusal(gear); !refused.empty()) {
        if (notice)
            notice->SetText(refused);
        return;
    }
    // Copies: the action may show another comparison, which replaces both.
    const Loadout chosen = gear;
    // Calling a copy keeps the running function alive even if the action assigns a new one to
    // equip.
    const Equip action = equip;
    if (action)
        action(chosen);
    HideLoadoutComparison();
}
