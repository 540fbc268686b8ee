/*
 * Turns pointer and selection events into flags, derives one state from them and fades the target
 * graphic to that state's tint. Events, enabling and the per-frame Update all end in Refresh,
 * which compares the result with the last tint it sent. Button adds a click that is raised only
 * while the control is usable.
 */
#include "engine/ui/Selectable.h"

#include "engine/core/GameObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"

namespace engine {

bool Selectable::IsInteractable() const { return interactable && GroupsAllowInteraction(Object()); }

// The order of the tests is the priority. Pressed needs the pointer both down and inside, so
// sliding off a held button drops the pressed look and sliding back restores it.
SelectionState Selectable::CurrentState() const
{
    if (!IsInteractable())
        return SelectionState::Disabled;
    if (pointerDown && pointerInside)
        return SelectionState::Pressed;
    if (selected)
        return SelectionState::Selected;
    if (pointerInside)
        return SelectionState::Highlighted;
    return SelectionState::Normal;
}

bool Selectable::HandlesEvent(PointerEventType type) const
{
    switch (type) {
    case PointerEventType::Enter:
    case PointerEventType::Exit:
    case PointerEventType::Down:
    case PointerEventType::Up:
    case PointerEventType::Select:
    case PointerEventType::Deselect:
        return true;
    default:
        return false;
    }
}

void Selectable::OnPointerEvent(PointerEventType type, PointerEventData& data)
{
    switch (type) {
    case PointerEventType::Enter:
        // Tracked even while the control is not interactable, so the right state shows as soon as
        // it becomes usable.
        pointerInside = true;
        break;
    case PointerEventType::Exit:
        pointerInside = false;
        break;
    case PointerEventType::Down:
        if (data.Button != 0)
            return;
        // This asks for the selection; the selected flag itself changes on the Select event.
        if (IsInteractable() && navigation)
            if (EventSystem* system = EventSystem::Current())
                system->SetSelectedGameObject(&Object());
        pointerDown = true;
        break;
    case PointerEventType::Up:
        if (data.Button != 0)
            return;
        pointerDown = false;
        break;
    case PointerEventType::Select:
        selected = true;
        break;
    case PointerEventType::Deselect:
        selected = false;
        break;
    default:
        return;
    }
    Refresh(false);
}

void Selectable::OnEnable() { Refresh(true); }

void Selectable::OnDisable()
{
    // Cleared here so that a control enabled again later doesn't come back looking hovered or
    // pressed.
    pointerInside = pointerDown = false;
    if (EventSystem* system = EventSystem::Current(); system && system->CurrentSelectedGameObject() == &Object())
        system->SetSelectedGameObject(nullptr);
    selected = false;
    if (targetGraphic && transition == TransitionMode::ColorTint)
        targetGraphic->SetTintColor(colors.NormalColor * colors.ColorMultiplier);
    // A value no ordinary tint equals, so the Refresh in OnEnable sends its tint even if the state
    // is the same as before.
    shownTint = glm::vec4(-1);
}

// Canvas groups above can change whether the control is usable at any time.
void Selectable::Update() { Refresh(false); }

void Selectable::Refresh(bool instant)
{
    SelectionState state = CurrentState();
    if (transition != TransitionMode::ColorTint || !targetGraphic)
        return;
    glm::vec4 tint;
    switch (state) {
    case SelectionState::Normal: tint = colors.NormalColor; break;
    case SelectionState::Highlighted: tint = colors.HighlightedColor; break;
    case SelectionState::Pressed: tint = colors.PressedColor; break;
    case SelectionState::Selected: tint = colors.SelectedColor; break;
    case SelectionState::Disabled: tint = colors.DisabledColor; break;
    }
    tint *= colors.ColorMultiplier;
    // Update comes here every frame, so a fade is requested only on a change. Comparing the tint
    // as well as the state picks up new colours set while the state stays the same.
    if (state == shownState && tint == shownTint)
        return;
    shownState = state;
    shownTint = tint;
    targetGraphic->CrossFadeColor(tint, instant ? 0.0f : colors.FadeDuration, true, true);
}

bool Button::HandlesEvent(PointerEventType type) const
{
    return type == PointerEventType::Click || Selectable::HandlesEvent(type);
}

void Button::OnPointerEvent(PointerEventType type, PointerEventData& data)
{
    if (type != PointerEventType::Click) {
        Selectable::OnPointerEvent(type, data);
        return;
    }
    // A click on a disabled or non-interactable button is dropped without reaching OnClick.
    if (data.Button != 0 || !IsActiveAndEnabled() || !IsInteractable())
        return;
    OnClick.Raise();
}

} // namespace engine
