#pragma once
// Controls that react to the pointer: a target graphic tinted by state (normal, highlighted,
// pressed, selected, disabled), fading between tints on unscaled time. A control is usable only
// when it is interactable and every canvas group above it allows interaction.
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/ui/EventSystem.h"

#include <glm/glm.hpp>

namespace engine {

class Graphic;

struct ColorBlock {
    glm::vec4 NormalColor { 1, 1, 1, 1 };
    glm::vec4 HighlightedColor { 0.9608f, 0.9608f, 0.9608f, 1 };
    glm::vec4 PressedColor { 0.7843f, 0.7843f, 0.7843f, 1 };
    glm::vec4 SelectedColor { 0.9608f, 0.9608f, 0.9608f, 1 };
    glm::vec4 DisabledColor { 0.7843f, 0.7843f, 0.7843f, 0.502f };
    float ColorMultiplier { 1 };
    float FadeDuration { 0.1f };
    bool operator==(const ColorBlock&) const = default;
};

enum class SelectionState { Normal, Highlighted, Pressed, Selected, Disabled };

class Selectable : public Component, public EventHandler {
public:
    enum class TransitionMode { None, ColorTint };

    bool Interactable() const { return interactable; }
    void SetInteractable(bool value) { interactable = value; }
    // Interactable and allowed by the canvas groups above.
    bool IsInteractable() const;
    TransitionMode Transition() const { return transition; }
    void SetTransition(TransitionMode value) { transition = value; }
    const ColorBlock& Colors() const { return colors; }
    void SetColors(const ColorBlock& value) { colors = value; }
    Graphic* TargetGraphic() const { return targetGraphic; }
    void SetTargetGraphic(Graphic* graphic) { targetGraphic = graphic; }
    // Keyboard and pad navigation; off, a press does not select (focus) the control.
    bool Navigation() const { return navigation; }
    void SetNavigation(bool value) { navigation = value; }

    SelectionState CurrentState() const;

    bool HandlesEvent(PointerEventType type) const override;
    void OnPointerEvent(PointerEventType type, PointerEventData& data) override;

protected:
    Selectable() = default;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    void Refresh(bool instant);
    bool pointerInside { false };
    bool pointerDown { false };
    bool selected { false };

private:
    bool interactable { true };
    TransitionMode transition { TransitionMode::ColorTint };
    ColorBlock colors;
    Graphic* targetGraphic { nullptr };
    bool navigation { true };
    SelectionState shownState { SelectionState::Normal };
    glm::vec4 shownTint { -1 };
};

class Button : public Selectable {
public:
    Button() = default;
    Event<> OnClick;

    bool HandlesEvent(PointerEventType type) const override;
    void OnPointerEvent(PointerEventType type, PointerEventData& data) override;
};

} // namespace engine
