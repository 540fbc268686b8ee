#include "engine/ui/Layout.h"

#include "engine/core/GameObject.h"

#include <algorithm>

namespace engine {

namespace {

std::vector<LayoutController*>& Controllers()
{
    static std::vector<LayoutController*> all;
    return all;
}

int Depth(const GameObject& o)
{
    int d = 0;
    for (const GameObject* p = o.Parent(); p; p = p->Parent())
        ++d;
    return d;
}

bool Below(const GameObject& o, const GameObject& root)
{
    for (const GameObject* p = &o; p; p = p->Parent())
        if (p == &root)
            return true;
    return false;
}

enum class Property { Min, Preferred, Flexible };

float Query(RectTransform& rect, int axis, Property property, float fallback)
{
    float best = fallback;
    int bestPriority = -1;
    for (auto& owned : rect.Object().Components()) {
        auto* source = dynamic_cast<LayoutSource*>(owned.get());
        if (!source)
            continue;
        if (auto* c = dynamic_cast<Component*>(source); c && !c->Enabled())
            continue;
        float value = property == Property::Min ? source->MinSize(axis)
            : property == Property::Preferred   ? source->PreferredSize(axis)
                                                : source->FlexibleSize(axis);
        if (value < 0)
            continue;
        int priority = source->LayoutPriority();
        if (priority > bestPriority) {
            best = value;
            bestPriority = priority;
        } else if (priority == bestPriority) {
            best = std::max(best, value);
        }
    }
    return best;
}

} // namespace

float LayoutUtility::MinSize(RectTransform& rect, int axis) { return Query(rect, axis, Property::Min, 0); }

float LayoutUtility::PreferredSize(RectTransform& rect, int axis)
{
    return std::max(MinSize(rect, axis), Query(rect, axis, Property::Preferred, 0));
}

float LayoutUtility::FlexibleSize(RectTransform& rect, int axis) { return Query(rect, axis, Property::Flexible, 0); }

void LayoutController::OnEnable() { Controllers().push_back(this); }

void LayoutController::OnDisable() { std::erase(Controllers(), this); }

void LayoutController::OnDestroy() { std::erase(Controllers(), this); }

RectTransform& LayoutController::Rect()
{
    auto* rect = Object().GetComponent<RectTransform>();
    return rect ? *rect : Object().AddComponent<RectTransform>();
}

void LayoutController::RunUnder(const GameObject& root)
{
    std::vector<std::pair<int, LayoutController*>> run;
    for (LayoutController* c : Controllers())
        if (c->IsActiveAndEnabled() && Below(c->Object(), root))
            run.emplace_back(Depth(c->Object()), c);
    std::stable_sort(run.begin(), run.end(), [](auto& a, auto& b) { return a.first < b.first; });
    for (auto& [depth, c] : run)
        c->ApplyLayout();
}

void HorizontalOrVerticalLayoutGroup::SetChildAlignment(TextAnchor anchor) { childAlignment = static_cast<int>(anchor); }

std::vector<RectTransform*> HorizontalOrVerticalLayoutGroup::Children()
{
    std::vector<RectTransform*> out;
    for (GameObject* child : Object().Children()) {
        if (!child->ActiveSelf() || child->IsDestroyed())
            continue;
        auto* rect = child->GetComponent<RectTransform>();
        if (!rect)
            continue;
        auto* element = child->GetComponent<LayoutElement>();
        if (element && element->Enabled() && element->IgnoreLayout())
            continue;
        out.push_back(rect);
    }
    return out;
}

void HorizontalOrVerticalLayoutGroup::ChildSizes(RectTransform& child, int axis, float& min, float& preferred, float& flexible)
{
    if (!controlSize[axis]) {
        min = preferred = child.SizeDelta()[axis];
        flexible = 0;
    } else {
        min = LayoutUtility::MinSize(child, axis);
        preferred = LayoutUtility::PreferredSize(child, axis);
        flexible = LayoutUtility::FlexibleSize(child, axis);
    }
    if (forceExpand[axis])
        flexible = std::max(flexible, 1.0f);
}

HorizontalOrVerticalLayoutGroup::Totals HorizontalOrVerticalLayoutGroup::Calculate(int axis)
{
    float pad = axis == 0 ? padding.Left + padding.Right : padding.Top + padding.Bottom;
    bool alongOther = vertical != (axis == 1);
    Totals t { pad, pad, 0 };
    auto children = Children();
    for (RectTransform* child : children) {
        float min, preferred, flexible;
        ChildSizes(*child, axis, min, preferred, flexible);
        if (alongOther) {
            t.min = std::max(min + pad, t.min);
            t.preferred = std::max(preferred + pad, t.preferred);
            t.flexible = std::max(flexible, t.flexible);
        } else {
            t.min += min + spacing;
            t.preferred += preferred + spacing;
            t.flexible += flexible;
        }
    }
    if (!alongOther && !children.empty()) {
        t.min -= spacing;
        t.preferred -= spacing;
    }
    t.preferred = std::max(t.min, t.preferred);
    return t;
}

float HorizontalOrVerticalLayoutGroup::MinSize(int axis) { return Calculate(axis).min; }

float HorizontalOrVerticalLayoutGroup::PreferredSize(int axis) { return Calculate(axis).preferred; }

float HorizontalOrVerticalLayoutGroup::FlexibleSize(int axis) { return Calculate(axis).flexible; }

float HorizontalOrVerticalLayoutGroup::StartOffset(int axis, float requiredWithoutPadding)
{
    float required = requiredWithoutPadding + (axis == 0 ? padding.Left + padding.Right : padding.Top + padding.Bottom);
    float available = Rect().Size()[axis];
    float surplus = available - required;
    float alignment = axis == 0 ? static_cast<float>(childAlignment % 3) * 0.5f : static_cast<float>(childAlignment / 3) * 0.5f;
    return (axis == 0 ? padding.Left : padding.Top) + surplus * alignment;
}

namespace {

// Places a child at `pos` from its parent's left (x) or top (y) edge, optionally with a size.
void SetChildAlongAxis(RectTransform& child, int axis, float pos, float size, bool setSize)
{
    if (!setSize)
        size = child.SizeDelta()[axis];
    glm::vec2 anchorMin = child.AnchorMin(), anchorMax = child.AnchorMax();
    anchorMin[axis] = anchorMax[axis] = axis == 0 ? 0.0f : 1.0f;
    child.SetAnchors(anchorMin, anchorMax);
    glm::vec2 delta = child.SizeDelta();
    delta[axis] = size;
    child.SetSizeDelta(delta);
    glm::vec2 position = child.AnchoredPosition();
    glm::vec2 pivot = child.Pivot();
    position[axis] = axis == 0 ? pos + size * pivot.x : -pos - size * (1.0f - pivot.y);
    child.SetAnchoredPosition(position);
}

} // namespace

void HorizontalOrVerticalLayoutGroup::SetChildren(int axis)
{
    float size = Rect().Size()[axis];
    bool alongOther = vertical != (axis == 1);
    auto children = Children();
    float alignment = axis == 0 ? static_cast<float>(childAlignment % 3) * 0.5f : static_cast<float>(childAlignment / 3) * 0.5f;
    if (alongOther) {
        float inner = size - (axis == 0 ? padding.Left + padding.Right : padding.Top + padding.Bottom);
        for (RectTransform* child : children) {
            float min, preferred, flexible;
            ChildSizes(*child, axis, min, preferred, flexible);
            float required = std::clamp(inner, min, flexible > 0 ? size : preferred);
            float start = StartOffset(axis, required);
            if (controlSize[axis]) {
                SetChildAlongAxis(*child, axis, start, required, true);
            } else {
                float offset = (required - child->SizeDelta()[axis]) * alignment;
                SetChildAlongAxis(*child, axis, start + offset, 0, false);
            }
        }
        return;
    }
    Totals t = Calculate(axis);
    float pos = axis == 0 ? padding.Left : padding.Top;
    float flexibleMultiplier = 0;
    float surplus = size - t.preferred;
    if (surplus > 0) {
        if (t.flexible == 0)
            pos = StartOffset(axis, t.preferred - (axis == 0 ? padding.Left + padding.Right : padding.Top + padding.Bottom));
        else
            flexibleMultiplier = surplus / t.flexible;
    }
    float minMaxLerp = 0;
    if (t.min != t.preferred)
        minMaxLerp = std::clamp((size - t.min) / (t.preferred - t.min), 0.0f, 1.0f);
    for (RectTransform* child : children) {
        float min, preferred, flexible;
        ChildSizes(*child, axis, min, preferred, flexible);
        float childSize = min + (preferred - min) * minMaxLerp + flexible * flexibleMultiplier;
        if (controlSize[axis]) {
            SetChildAlongAxis(*child, axis, pos, childSize, true);
        } else {
            float offset = (childSize - child->SizeDelta()[axis]) * alignment;
            SetChildAlongAxis(*child, axis, pos + offset, 0, false);
        }
        pos += childSize + spacing;
    }
}

void HorizontalOrVerticalLayoutGroup::ApplyLayout()
{
    SetChildren(0);
    SetChildren(1);
}

void ContentSizeFitter::ApplyLayout()
{
    RectTransform& rect = Rect();
    for (int axis = 0; axis < 2; ++axis) {
        if (fit[axis] == FitMode::Unconstrained)
            continue;
        float size = fit[axis] == FitMode::MinSize ? LayoutUtility::MinSize(rect, axis) : LayoutUtility::PreferredSize(rect, axis);
        rect.SetSizeWithCurrentAnchors(axis, size);
    }
}

void AspectRatioFitter::ApplyLayout()
{
    RectTransform& rect = Rect();
    switch (mode) {
    case AspectMode::None:
        return;
    case AspectMode::WidthControlsHeight:
        rect.SetSizeWithCurrentAnchors(1, rect.Size().x / aspect);
        return;
    case AspectMode::HeightControlsWidth:
        rect.SetSizeWithCurrentAnchors(0, rect.Size().y * aspect);
        return;
    case AspectMode::FitInParent:
    case AspectMode::EnvelopeParent: {
        RectTransform* parent = rect.ParentRect();
        glm::vec2 parentSize = parent ? parent->Size() : glm::vec2(0);
        glm::vec2 size { parentSize.x, parentSize.x / aspect };
        bool tooTall = size.y > parentSize.y;
        if (mode == AspectMode::FitInParent ? tooTall : !tooTall)
            size = { parentSize.y * aspect, parentSize.y };
        rect.SetAnchors({ 0, 0 }, { 1, 1 });
        rect.SetAnchoredPosition({ 0, 0 });
        rect.SetSizeDelta(size - parentSize);
        return;
    }
    }
}

} // namespace engine
