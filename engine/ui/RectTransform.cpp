#include "engine/ui/RectTransform.h"

#include "engine/core/GameObject.h"

#include <glm/gtc/matrix_transform.hpp>

#include <algorithm>

namespace engine {

namespace {

std::uint64_t NextStamp()
{
    static std::uint64_t next = 1;
    return ++next;
}

} // namespace

Event<const GameObject*>& RectTransform::Destroyed()
{
    static Event<const GameObject*> event;
    return event;
}

void RectTransform::OnDestroy() { Destroyed().Raise(&Object()); }

void RectTransform::SetOffsets(glm::vec2 offsetMin, glm::vec2 offsetMax)
{
    glm::vec2 newSize = offsetMax - offsetMin;
    Set(sizeDelta, newSize);
    Set(anchoredPosition, offsetMin + newSize * pivot);
}

void RectTransform::SetSizeWithCurrentAnchors(int axis, float value)
{
    RectTransform* parent = ParentRect();
    float parentSize = parent ? parent->Size()[axis] : 0.0f;
    glm::vec2 delta = sizeDelta;
    delta[axis] = value - parentSize * (anchorMax[axis] - anchorMin[axis]);
    Set(sizeDelta, delta);
}

glm::vec2 RectTransform::LocalScale() const
{
    glm::vec3 s = Object().Transform().LocalScale();
    return { s.x, s.y };
}

void RectTransform::SetLocalScale(glm::vec2 scale)
{
    glm::vec3 s = Object().Transform().LocalScale();
    Object().Transform().SetLocalScale({ scale.x, scale.y, s.z });
}

float RectTransform::LocalRotation() const { return Object().Transform().LocalEulerAngles().z; }

void RectTransform::SetLocalRotation(float degrees)
{
    glm::vec3 e = Object().Transform().LocalEulerAngles();
    Object().Transform().SetLocalEulerAngles({ e.x, e.y, degrees });
}

void RectTransform::SetRootPlacement(glm::vec2 rootSizeValue, const glm::mat4& placement)
{
    if (isRoot && rootSize == rootSizeValue && rootPlacement == placement)
        return;
    isRoot = true;
    rootSize = rootSizeValue;
    rootPlacement = placement;
    ++version;
}

RectTransform* RectTransform::ParentRect() const
{
    GameObject* parent = Object().Parent();
    return parent ? parent->GetComponent<RectTransform>() : nullptr;
}

void RectTransform::Refresh() const
{
    const RectTransform* parent = isRoot ? nullptr : ParentRect();
    std::uint64_t parentStamp = parent ? parent->Stamp() : 0;
    const engine::Transform& t = Object().Transform();
    glm::vec3 scale = t.LocalScale();
    glm::vec3 euler = t.LocalEulerAngles();
    if (stamp != 0 && cachedVersion == version && cachedParent == parent && cachedParentStamp == parentStamp
        && cachedScale == scale && cachedEuler == euler)
        return;

    if (isRoot) {
        size = rootSize;
        toCanvas = rootPlacement;
    } else {
        glm::vec2 parentSize = parent ? parent->size : glm::vec2(0);
        glm::vec2 parentMin = parent ? -parent->pivot * parentSize : glm::vec2(0);
        size = parentSize * (anchorMax - anchorMin) + sizeDelta;
        glm::vec2 anchorPoint = parentMin + parentSize * (anchorMin + (anchorMax - anchorMin) * pivot);
        glm::vec2 position = anchorPoint + anchoredPosition;
        glm::mat4 local = glm::translate(glm::mat4(1.0f), glm::vec3(position, 0.0f));
        if (euler.z != 0.0f)
            local = glm::rotate(local, glm::radians(euler.z), glm::vec3(0, 0, 1));
        local = glm::scale(local, glm::vec3(scale.x, scale.y, 1.0f));
        toCanvas = parent ? parent->toCanvas * local : local;
    }
    cachedVersion = version;
    cachedParent = parent;
    cachedParentStamp = parentStamp;
    cachedScale = scale;
    cachedEuler = euler;
    stamp = NextStamp();
}

UiRect RectTransform::Rect() const
{
    Refresh();
    return { -pivot.x * size.x, -pivot.y * size.y, size.x, size.y };
}

const glm::mat4& RectTransform::LocalToCanvas() const
{
    Refresh();
    return toCanvas;
}

std::array<glm::vec2, 4> RectTransform::CanvasCorners() const
{
    // Both reads bring the cache up to date, so the corners never come from a stale matrix.
    const glm::mat4& m = LocalToCanvas();
    const UiRect r = Rect();
    auto at = [&](float x, float y) {
        glm::vec4 p = m * glm::vec4(x, y, 0, 1);
        return glm::vec2(p.x, p.y);
    };
    return { at(r.X, r.Y), at(r.X, r.Y + r.Height), at(r.X + r.Width, r.Y + r.Height), at(r.X + r.Width, r.Y) };
}

UiRect RectTransform::CanvasBounds() const
{
    auto c = CanvasCorners();
    glm::vec2 lo = c[0], hi = c[0];
    for (auto& p : c) {
        lo = glm::min(lo, p);
        hi = glm::max(hi, p);
    }
    return { lo.x, lo.y, hi.x - lo.x, hi.y - lo.y };
}

glm::vec2 RectTransform::CanvasToLocalPoint(glm::vec2 p) const
{
    glm::vec4 local = glm::inverse(LocalToCanvas()) * glm::vec4(p, 0, 1);
    return { local.x, local.y };
}

bool RectTransform::ContainsCanvasPoint(glm::vec2 p) const
{
    const glm::mat4& m = LocalToCanvas();
    // A node scaled to nothing covers nothing (and has no inverse).
    if (std::abs(m[0][0] * m[1][1] - m[0][1] * m[1][0]) < 1e-12f)
        return false;
    return Rect().Contains(CanvasToLocalPoint(p));
}

float RectTransform::CanvasScale() const
{
    const glm::mat4& m = LocalToCanvas();
    return glm::length(glm::vec2(m[0][0], m[0][1]));
}

} // namespace engine
