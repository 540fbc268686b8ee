#pragma once
// A scrolling view: the content node moves inside the viewport (the node itself unless another
// is set) when dragged or scrolled with the wheel, with inertia after a drag. Clamped movement
// never shows space beyond the content's edges; elastic movement lets it stretch and spring
// back. Scroll bars follow the view and move it when dragged. The content is expected to be a
// child of the viewport.
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"

#include <glm/glm.hpp>

namespace engine {

class Scrollbar;

class ScrollRect : public Component, public EventHandler {
public:
    enum class MovementType { Unrestricted, Elastic, Clamped };

    RectTransform* Content() const { return content; }
    void SetContent(RectTransform* value) { content = value; }
    RectTransform* Viewport() const { return viewport; }
    void SetViewport(RectTransform* value) { viewport = value; }
    bool Horizontal() const { return horizontal; }
    void SetHorizontal(bool value) { horizontal = value; }
    bool Vertical() const { return vertical; }
    void SetVertical(bool value) { vertical = value; }
    MovementType Movement() const { return movement; }
    void SetMovementType(MovementType value) { movement = value; }
    float Elasticity() const { return elasticity; }
    void SetElasticity(float value) { elasticity = value; }
    bool Inertia() const { return inertia; }
    void SetInertia(bool value) { inertia = value; }
    float DecelerationRate() const { return decelerationRate; }
    void SetDecelerationRate(float value) { decelerationRate = value; }
    // Canvas units moved per wheel step.
    float ScrollSensitivity() const { return scrollSensitivity; }
    void SetScrollSensitivity(float value) { scrollSensitivity = value; }
    Scrollbar* VerticalScrollbar() const { return verticalScrollbar; }
    void SetVerticalScrollbar(Scrollbar* value);
    Scrollbar* HorizontalScrollbar() const { return horizontalScrollbar; }
    void SetHorizontalScrollbar(Scrollbar* value);

    glm::vec2 Velocity() const { return velocity; }
    void SetVelocity(glm::vec2 value) { velocity = value; }
    void StopMovement() { velocity = glm::vec2(0); }

    // 0 = left / bottom, 1 = right / top.
    glm::vec2 NormalizedPosition();
    void SetNormalizedPosition(glm::vec2 value);
    float HorizontalNormalizedPosition() { return NormalizedPosition().x; }
    void SetHorizontalNormalizedPosition(float value) { SetNormalizedPosition(0, value); }
    float VerticalNormalizedPosition() { return NormalizedPosition().y; }
    void SetVerticalNormalizedPosition(float value) { SetNormalizedPosition(1, value); }
    void SetNormalizedPosition(int axis, float value);

    bool Dragging() const { return dragging; }
    Event<glm::vec2> OnValueChanged;

    bool HandlesEvent(PointerEventType type) const override;
    void OnPointerEvent(PointerEventType type, PointerEventData& data) override;

    // One frame of movement (LateUpdate calls it).
    void Step(float deltaSeconds);

protected:
    void LateUpdate() override;

private:
    struct Bounds {
        glm::vec2 min { 0 }, max { 0 };
        glm::vec2 Size() const { return max - min; }
    };
    RectTransform& ViewRect();
    void UpdateBounds();
    glm::vec2 CalculateOffset(glm::vec2 delta) const;
    void SetContentPosition(glm::vec2 position);
    void UpdateScrollbars(glm::vec2 offset);
    bool LocalCursor(const PointerEventData& data, glm::vec2& out);

    RectTransform* content { nullptr };
    RectTransform* viewport { nullptr };
    bool horizontal { true }, vertical { true };
    MovementType movement { MovementType::Elastic };
    float elasticity { 0.1f };
    bool inertia { true };
    float decelerationRate { 0.135f };
    float scrollSensitivity { 1 };
    Scrollbar* verticalScrollbar { nullptr };
    Scrollbar* horizontalScrollbar { nullptr };

    glm::vec2 velocity { 0 };
    bool dragging { false };
    int dragPointer { 0 };
    glm::vec2 pointerStart { 0 }, contentStart { 0 };
    Bounds viewBounds, contentBounds;
    glm::vec2 previousPosition { 0 };
    Bounds previousContentBounds, previousViewBounds;
    bool updatingScrollbars { false };
    bool hasPrevious { false };
};

// A bar whose handle shows the visible part of a scrolled view and moves it when dragged.
class Scrollbar : public Selectable {
public:
    enum class Direction { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

    RectTransform* HandleRect() const { return handle; }
    void SetHandleRect(RectTransform* value)
    {
        handle = value;
        UpdateHandle();
    }
    Direction BarDirection() const { return direction; }
    void SetDirection(Direction value) { direction = value; }
    float Value() const { return value; }
    void SetValue(float v);
    void SetValueWithoutNotify(float v);
    // The handle's share of the bar, 0..1.
    float Size() const { return size; }
    void SetSize(float v);

    Event<float> OnValueChanged;

    bool HandlesEvent(PointerEventType type) const override;
    void OnPointerEvent(PointerEventType type, PointerEventData& data) override;

private:
    int Axis() const { return direction == Direction::LeftToRight || direction == Direction::RightToLeft ? 0 : 1; }
    bool Reversed() const { return direction == Direction::RightToLeft || direction == Direction::TopToBottom; }
    void UpdateHandle();
    void MoveTo(const PointerEventData& data);

    RectTransform* handle { nullptr };
    Direction direction { Direction::LeftToRight };
    float value { 0 };
    float size { 0.2f };
    glm::vec2 grabOffset { 0 };
};

} // namespace engine
