/*
 * Keeps a content node positioned behind a view rectangle, and draws and drives the bars that
 * mirror that position. Pointer events and normalized setters move the content through its
 * anchored position; Step then runs once a frame to spring it back, let it coast, and report
 * changes. Nearly all the arithmetic uses viewBounds and contentBounds, both in the view's own
 * space, so UpdateBounds has to run before they are read and again after the content moves.
 * Scrollbar converts between a 0..1 value and the anchors of its handle. The two sides call each
 * other, and updatingScrollbars together with the silent setter keeps a view update from coming
 * back as a scroll request.
 */
#include "engine/ui/ScrollRect.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"

#include <algorithm>
#include <cmath>

namespace engine {

// Falls back to the object's own rectangle and adds one if it is missing, so callers get a valid
// reference but the call may change the object.
RectTransform& ScrollRect::ViewRect()
{
    if (viewport)
        return *viewport;
    auto* own = Object().GetComponent<RectTransform>();
    return own ? *own : Object().AddComponent<RectTransform>();
}

void ScrollRect::SetVerticalScrollbar(Scrollbar* value)
{
    verticalScrollbar = value;
    if (value)
        value->OnValueChanged.Subscribe([this, value](float v) {
            // The subscription stays on a bar that has since been replaced, so the handler checks
            // that its bar is still the current one before moving the view.
            if (!updatingScrollbars && verticalScrollbar == value)
                SetNormalizedPosition(1, v);
        });
}

void ScrollRect::SetHorizontalScrollbar(Scrollbar* value)
{
    horizontalScrollbar = value;
    if (value)
        value->OnValueChanged.Subscribe([this, value](float v) {
            if (!updatingScrollbars && horizontalScrollbar == value)
                SetNormalizedPosition(0, v);
        });
}

// Measures view and content in view space. Without content both bounds are equal, which leaves
// nothing to scroll.
void ScrollRect::UpdateBounds()
{
    RectTransform& view = ViewRect();
    UiRect v = view.Rect();
    viewBounds = { v.Min(), v.Max() };
    if (!content) {
        contentBounds = viewBounds;
        return;
    }
    // The corners go through canvas space, so the content's own scale and rotation count; a
    // rotated content is measured by the box around it.
    glm::mat4 toView = glm::inverse(view.LocalToCanvas());
    glm::vec2 lo(1e30f), hi(-1e30f);
    for (glm::vec2 corner : content->CanvasCorners()) {
        glm::vec4 p = toView * glm::vec4(corner, 0, 1);
        lo = glm::min(lo, glm::vec2(p));
        hi = glm::max(hi, glm::vec2(p));
    }
    // Content smaller than the view behaves as if it filled the view, around its pivot.
    glm::vec2 size = hi - lo, center = (lo + hi) * 0.5f;
    glm::vec2 excess = viewBounds.Size() - size;
    glm::vec2 pivot = content->Pivot();
    for (int axis = 0; axis < 2; ++axis)
        if (excess[axis] > 0) {
            // Growing the box shifts its centre so that the pivot side stays put. With a view of
            // 0..100 and content of 0..40 with pivot 0, the excess is 60 and the centre goes from
            // 20 to 50, giving 0..100.
            center[axis] -= excess[axis] * (pivot[axis] - 0.5f);
            size[axis] = viewBounds.Size()[axis];
        }
    contentBounds = { center - size * 0.5f, center + size * 0.5f };
}

// Returns the correction that closes a gap between content and view edges once the content has
// moved by delta; zero means no gap. With a view of 0..100, content of -50..150 and delta 60, the
// low edge lands at 10, so the result is -10. Delta is relative to the position contentBounds was
// measured at. UpdateBounds makes the content at least as large as the view, so a gap opens on one
// side at a time.
glm::vec2 ScrollRect::CalculateOffset(glm::vec2 delta) const
{
    glm::vec2 offset(0);
    if (movement == MovementType::Unrestricted)
        return offset;
    glm::vec2 lo = contentBounds.min + delta, hi = contentBounds.max + delta;
    for (int axis = 0; axis < 2; ++axis) {
        if (axis == 0 ? !horizontal : !vertical)
            continue;
        float maxOffset = viewBounds.max[axis] - hi[axis];
        float minOffset = viewBounds.min[axis] - lo[axis];
        if (minOffset < -0.001f)
            offset[axis] = minOffset;
        else if (maxOffset > 0.001f)
            offset[axis] = maxOffset;
    }
    return offset;
}

// Moves made by dragging, the wheel and Step come through here, which holds a disabled axis at its
// current place and refreshes the bounds for whatever reads them next.
void ScrollRect::SetContentPosition(glm::vec2 position)
{
    if (!content)
        return;
    glm::vec2 current = content->AnchoredPosition();
    if (!horizontal)
        position.x = current.x;
    if (!vertical)
        position.y = current.y;
    if (position != current) {
        content->SetAnchoredPosition(position);
        UpdateBounds();
    }
}

glm::vec2 ScrollRect::NormalizedPosition()
{
    UpdateBounds();
    glm::vec2 out(0);
    for (int axis = 0; axis < 2; ++axis) {
        float contentSize = contentBounds.Size()[axis], viewSize = viewBounds.Size()[axis];
        // Content that fits has no hidden length to divide by, so the answer is one end or the
        // other.
        if (contentSize <= viewSize)
            out[axis] = viewBounds.min[axis] > contentBounds.min[axis] ? 1.0f : 0.0f;
        else
            out[axis] = (viewBounds.min[axis] - contentBounds.min[axis]) / (contentSize - viewSize);
    }
    return out;
}

void ScrollRect::SetNormalizedPosition(glm::vec2 value)
{
    SetNormalizedPosition(0, value.x);
    SetNormalizedPosition(1, value.y);
}

// Inverts NormalizedPosition. With content at -50..150, a view of 0..100 and value 0.25, the low
// edge belongs at -25, so the content moves by +25. The value is not clamped, and the axis is
// moved even when user scrolling on it is off.
void ScrollRect::SetNormalizedPosition(int axis, float value)
{
    if (!content)
        return;
    UpdateBounds();
    float hidden = contentBounds.Size()[axis] - viewBounds.Size()[axis];
    float contentMin = viewBounds.min[axis] - value * hidden;
    glm::vec2 position = content->AnchoredPosition();
    float target = position[axis] + contentMin - contentBounds.min[axis];
    if (std::abs(target - position[axis]) > 0.01f) {
        position[axis] = target;
        content->SetAnchoredPosition(position);
        // Leftover inertia would carry the content away from the place just requested.
        velocity[axis] = 0;
        UpdateBounds();
    }
}

bool ScrollRect::HandlesEvent(PointerEventType type) const
{
    switch (type) {
    case PointerEventType::InitializePotentialDrag:
    case PointerEventType::BeginDrag:
    case PointerEventType::Drag:
    case PointerEventType::EndDrag:
    case PointerEventType::Scroll:
        return true;
    default:
        return false;
    }
}

bool ScrollRect::LocalCursor(const PointerEventData& data, glm::vec2& out)
{
    RectTransform& view = ViewRect();
    const glm::mat4& m = view.LocalToCanvas();
    // A view scaled to zero has no inverse matrix, so the cursor can't be mapped; out is then left
    // untouched and the caller gives up on the event.
    if (std::abs(m[0][0] * m[1][1] - m[0][1] * m[1][0]) < 1e-12f)
        return false;
    out = view.CanvasToLocalPoint(data.Position);
    return true;
}

void ScrollRect::OnPointerEvent(PointerEventType type, PointerEventData& data)
{
    if (!IsActiveAndEnabled() || !content)
        return;
    switch (type) {
    case PointerEventType::InitializePotentialDrag:
        // Pressing catches content that is still coasting, before any drag begins.
        if (data.Button == 0)
            velocity = glm::vec2(0);
        break;
    case PointerEventType::BeginDrag:
        if (data.Button != 0)
            return;
        UpdateBounds();
        {
            // From the press point, so the content stays under the finger past the threshold.
            PointerEventData start = data;
            start.Position = data.PressPosition;
            if (!LocalCursor(start, pointerStart))
                return;
        }
        contentStart = content->AnchoredPosition();
        dragging = true;
        dragPointer = data.PointerId;
        break;
    case PointerEventType::Drag: {
        if (!dragging || data.PointerId != dragPointer)
            return;
        glm::vec2 cursor;
        if (!LocalCursor(data, cursor))
            return;
        UpdateBounds();
        // Computed from the positions stored at the start of the drag, not added up event by
        // event, so rounding and edge corrections don't accumulate.
        glm::vec2 position = contentStart + (cursor - pointerStart);
        glm::vec2 offset = CalculateOffset(position - content->AnchoredPosition());
        // This puts the content exactly at the edge; elastic movement then adds part of the
        // overshoot back.
        position += offset;
        if (movement == MovementType::Elastic)
            for (int axis = 0; axis < 2; ++axis)
                if (offset[axis] != 0) {
                    // Pulling past the edge moves less and less the further it goes.
                    float view = viewBounds.Size()[axis];
                    float over = -offset[axis];
                    // Approaches the view's size but does not reach it. In a view of 200, pulling
                    // 100 past the edge shows (1 - 1 / 1.275) * 200, about 43.
                    float rubber = (1 - 1 / (std::abs(over) * 0.55f / std::max(view, 1.0f) + 1)) * view * (over < 0 ? -1.0f : 1.0f);
                    position[axis] += rubber;
                }
        SetContentPosition(position);
        break;
    }
    case PointerEventType::EndDrag:
        // Another pointer's release doesn't end the drag. The velocity is kept, and Step uses it
        // for coasting.
        if (data.PointerId == dragPointer)
            dragging = false;
        break;
    case PointerEventType::Scroll: {
        UpdateBounds();
        glm::vec2 delta = data.ScrollDelta;
        delta.y *= -1; // the wheel away from the user shows what lies above
        // With a single axis enabled, the stronger wheel component drives it, so a sideways wheel
        // still scrolls a vertical list: (3, 1) becomes (0, 3).
        if (vertical && !horizontal) {
            if (std::abs(delta.x) > std::abs(delta.y))
                delta.y = delta.x;
            delta.x = 0;
        }
        if (horizontal && !vertical) {
            if (std::abs(delta.y) > std::abs(delta.x))
                delta.x = delta.y;
            delta.y = 0;
        }
        glm::vec2 position = content->AnchoredPosition() + delta * scrollSensitivity;
        // Elastic movement may overshoot here, and Step springs it back.
        if (movement == MovementType::Clamped)
            position += CalculateOffset(position - content->AnchoredPosition());
        SetContentPosition(position);
        break;
    }
    default:
        break;
    }
}

void ScrollRect::LateUpdate() { Step(Time::UnscaledDeltaTime()); }

// Spring and inertia are skipped during a drag, when the pointer sets the position and this only
// measures its speed.
void ScrollRect::Step(float dt)
{
    if (!content)
        return;
    UpdateBounds();
    glm::vec2 offset = CalculateOffset(glm::vec2(0));
    if (!dragging && (offset != glm::vec2(0) || velocity != glm::vec2(0)) && dt > 0) {
        glm::vec2 position = content->AnchoredPosition();
        for (int axis = 0; axis < 2; ++axis) {
            if (movement == MovementType::Elastic && offset[axis] != 0) {
                // Springs back over about `elasticity` seconds.
                float k = 1 - std::exp(-dt / std::max(elasticity * 0.25f, 0.0001f));
                position[axis] += offset[axis] * k;
                // An exponential never quite arrives, so a remainder under half a unit is covered
                // at once.
                if (std::abs(offset[axis] * (1 - k)) < 0.5f)
                    position[axis] += offset[axis] * (1 - k);
                velocity[axis] = 0;
            } else if (inertia) {
                // decelerationRate is the share of speed left after one second: 0.135 turns 1000
                // units per second into 135.
                velocity[axis] *= std::pow(decelerationRate, dt);
                if (std::abs(velocity[axis]) < 1)
                    velocity[axis] = 0;
                position[axis] += velocity[axis] * dt;
            } else {
                velocity[axis] = 0;
            }
        }
        if (movement == MovementType::Clamped) {
            glm::vec2 fix = CalculateOffset(position - content->AnchoredPosition());
            position += fix;
            // Reaching the edge ends the coasting on that axis.
            for (int axis = 0; axis < 2; ++axis)
                if (fix[axis] != 0)
                    velocity[axis] = 0;
        }
        SetContentPosition(position);
    }
    if (dragging && inertia && dt > 0) {
        glm::vec2 newVelocity = (content->AnchoredPosition() - previousPosition) / dt;
        // Blends towards the latest speed, a sixth of the way at 60 frames per second, so one
        // jerky frame doesn't decide the throw. Holding the pointer still lets the speed fade
        // before release.
        velocity += (newVelocity - velocity) * std::min(dt * 10, 1.0f);
    }
    // Bounds are compared too, so resizing the view or content updates the bars without any
    // scrolling.
    bool changed = !hasPrevious || contentBounds.min != previousContentBounds.min || contentBounds.max != previousContentBounds.max
        || viewBounds.min != previousViewBounds.min || viewBounds.max != previousViewBounds.max
        || content->AnchoredPosition() != previousPosition;
    if (changed) {
        UpdateScrollbars(offset);
        OnValueChanged.Raise(NormalizedPosition());
        previousPosition = content->AnchoredPosition();
        previousContentBounds = contentBounds;
        previousViewBounds = viewBounds;
        hasPrevious = true;
    }
}

void ScrollRect::UpdateScrollbars(glm::vec2 offset)
{
    updatingScrollbars = true;
    glm::vec2 normalized = NormalizedPosition();
    Scrollbar* bars[2] = { horizontalScrollbar, verticalScrollbar };
    for (int axis = 0; axis < 2; ++axis) {
        Scrollbar* bar = bars[axis];
        if (!bar)
            continue;
        float contentSize = contentBounds.Size()[axis];
        // Stretching past an edge shrinks the handle: a view of 100 over content of 200 gives 0.5,
        // and 0.4 with an offset of 20.
        bar->SetSize(contentSize > 0 ? std::clamp((viewBounds.Size()[axis] - std::abs(offset[axis])) / contentSize, 0.0f, 1.0f) : 1.0f);
        bar->SetValueWithoutNotify(normalized[axis]);
    }
    updatingScrollbars = false;
}

void Scrollbar::SetValueWithoutNotify(float v)
{
    v = std::clamp(v, 0.0f, 1.0f);
    if (v == value)
        return;
    value = v;
    UpdateHandle();
}

// Raises the event after the handle has moved. An unchanged value, after clamping, raises nothing.
void Scrollbar::SetValue(float v)
{
    v = std::clamp(v, 0.0f, 1.0f);
    if (v == value)
        return;
    value = v;
    UpdateHandle();
    OnValueChanged.Raise(value);
}

void Scrollbar::SetSize(float v)
{
    v = std::clamp(v, 0.0f, 1.0f);
    if (v == size)
        return;
    size = v;
    UpdateHandle();
}

// Places the handle purely by anchors, so it follows the bar when that is resized. Value 0.5 and
// size 0.2 give 0.4..0.6; value 0 on a reversed bar gives 0.8..1.
void Scrollbar::UpdateHandle()
{
    if (!handle)
        return;
    int axis = Axis();
    float lo = value * (1 - size);
    float hi = lo + size;
    if (Reversed()) {
        float l = 1 - hi;
        hi = 1 - lo;
        lo = l;
    }
    glm::vec2 anchorMin(0), anchorMax(1);
    anchorMin[axis] = lo;
    anchorMax[axis] = hi;
    handle->SetAnchors(anchorMin, anchorMax);
    handle->SetAnchoredPosition({ 0, 0 });
    // With zero delta and position, the handle's rectangle is exactly its anchor span.
    handle->SetSizeDelta({ 0, 0 });
}

bool Scrollbar::HandlesEvent(PointerEventType type) const
{
    return type == PointerEventType::BeginDrag || type == PointerEventType::Drag || type == PointerEventType::InitializePotentialDrag
        || Selectable::HandlesEvent(type);
}

// Inverts UpdateHandle for the handle's centre. On a track of 200 with size 0.2, the centre
// travels 160 starting 20 from the low end, so a pointer at 100 gives 0.5.
void Scrollbar::MoveTo(const PointerEventData& data)
{
    RectTransform* area = handle ? handle->ParentRect() : nullptr;
    if (!area)
        return;
    int axis = Axis();
    glm::vec2 local = area->CanvasToLocalPoint(data.Position) - grabOffset;
    UiRect r = area->Rect();
    float travel = r.Size()[axis] * (1 - size);
    // A handle that fills the track has nowhere to go, and the division below would be by zero.
    if (travel <= 0)
        return;
    float start = r.Min()[axis] + r.Size()[axis] * size * 0.5f;
    float v = std::clamp((local[axis] - start) / travel, 0.0f, 1.0f);
    SetValue(Reversed() ? 1 - v : v);
}

void Scrollbar::OnPointerEvent(PointerEventType type, PointerEventData& data)
{
    if (type == PointerEventType::InitializePotentialDrag) {
        // Without the threshold the handle can follow small movements.
        data.UseDragThreshold = false;
        return;
    }
    if (type == PointerEventType::BeginDrag || type == PointerEventType::Drag) {
        if (data.Button != 0 || !IsInteractable())
            return;
        if (type == PointerEventType::BeginDrag) {
            // A press outside the handle keeps a zero offset, so the handle's centre goes to the
            // pointer.
            grabOffset = glm::vec2(0);
            if (handle && handle->ContainsCanvasPoint(data.PressPosition)) {
                // Keep the point grabbed under the pointer instead of jumping the handle's centre.
                glm::vec2 local = handle->CanvasToLocalPoint(data.PressPosition);
                grabOffset = local - handle->Rect().Center();
            }
        }
        MoveTo(data);
        return;
    }
    Selectable::OnPointerEvent(type, data);
}

} // namespace engine
