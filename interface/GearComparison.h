#pragma once
// The gear comparison: the modal card offered after a first boss clear unlocked a new set. For
// each slot (ball, paddle, arena) the player picks the current or the new piece; the card then
// equips the new set, keeps the current one or confirms the mix, through the action it was shown
// with, and closes. A loadout with a piece the player may not wear (the ownership query refuses
// it) is not handed on: the card stays open and says which piece is locked, rather than closing
// as if the set were equipped. The card is rebuilt on every showing.
#include "match/GearSlot.h"
#include "match/Loadout.h"

#include <array>
#include <functional>
#include <string>

namespace engine {
class Button;
class GameObject;
class Text;
} // namespace engine

class HudToolkit;
struct HudCallbacks;

class GearComparison {
public:
    static constexpr std::array<GearSlot, 3> GearOrder { GearSlot::Ball, GearSlot::Paddle, GearSlot::Arena };
    static constexpr std::array<const char*, 3> GearLabels { "BOLA", "RAQUETE", "MESA" };

    GearComparison(HudToolkit& ui, const HudCallbacks& on);

    // The empty overlay, hidden.
    void Construct();
    engine::GameObject* Root() const { return gearComparison; }

    using Equip = std::function<void(const Loadout&)>;
    void ShowGearComparison(const Loadout& current, const Loadout& reward, Equip equip);
    void HideLoadoutComparison();
    bool GearComparisonOpen() const;

    // The loadout the rows choose now (each row starts on the new piece).
    Loadout Choice() const;
    // Marks the current (false) or new (true) piece of a slot's row.
    void Choose(GearSlot slot, bool reward);
    // Why `gear` cannot be worn, or empty when every piece may be.
    std::string Refusal(const Loadout& gear) const;
    engine::Text* Notice() const { return notice; }

private:
    engine::Button& GearOption(
        engine::GameObject& parent, GearSlot slot, int index, float x, float y, std::function<void()> choose);
    void Confirm(const Loadout& gear);

    HudToolkit& ui;
    const HudCallbacks& on;
    engine::Text* notice { nullptr };
    engine::GameObject* gearComparison { nullptr };
    engine::GameObject* gearComparisonBody { nullptr };
    Loadout current, reward;
    Equip equip;
    // Per row of GearOrder: the new piece chosen, and the two options (current, new).
    std::array<bool, 3> chosenReward { true, true, true };
    std::array<std::array<engine::Button*, 2>, 3> options {};
};
