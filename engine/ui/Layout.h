#pragma once
// Automatic layout: layout groups that line their children up, fitters that size a node from its
// content or keep an aspect ratio, and the size queries they share. Every controller runs in the
// canvas's layout pass, parents before children; setting a value it already has changes nothing,
// so an unchanged layout costs no redraw.
#include "engine/core/Component.h"
#include "engine/text/TextLayout.h"
#include "engine/ui/RectTransform.h"

#include <glm/glm.hpp>

#include <vector>

namespace engine {

class GameObject;

// What a node reports to layout: minimum, preferred and flexible size along an axis (0 x, 1 y).
// A negative value means "no opinion"; the highest priority source with an opinion wins.
class LayoutSource {
public:
    virtual ~LayoutSource() = default;
    virtual float MinSize(int /*axis*/) { return -1; }
    virtual float PreferredSize(int /*axis*/) { return -1; }
    virtual float FlexibleSize(int /*axis*/) { return -1; }
    virtual int LayoutPriority() const { return 0; }
};

class LayoutUtility {
public:
    static float MinSize(RectTransform& rect, int axis);
    static float PreferredSize(RectTransform& rect, int axis); // never below the minimum
    static float FlexibleSize(RectTransform& rect, int axis);
};

// Explicit sizes for a node, overriding what its content reports; or no part in layout at all.
class LayoutElement : public Component, public LayoutSource {
public:
    bool IgnoreLayout() const { return ignoreLayout; }
    void SetIgnoreLayout(bool value) { ignoreLayout = value; }
    void SetMinWidth(float v) { minSize.x = v; }
    void SetMinHeight(float v) { minSize.y = v; }
    void SetPreferredWidth(float v) { preferred.x = v; }
    void SetPreferredHeight(float v) { preferred.y = v; }
    void SetFlexibleWidth(float v) { flexible.x = v; }
    void SetFlexibleHeight(float v) { flexible.y = v; }
    float MinSize(int axis) override { return minSize[axis]; }
    float PreferredSize(int axis) override { return preferred[axis]; }
    float FlexibleSize(int axis) override { return flexible[axis]; }
    int LayoutPriority() const override { return 1; }

private:
    bool ignoreLayout { false };
    glm::vec2 minSize { -1 }, preferred { -1 }, flexible { -1 };
};

class LayoutController : public Component {
public:
    virtual void ApplyLayout() = 0;
    // Runs every enabled controller below `root`, parents first.
    static void RunUnder(const GameObject& root);

protected:
    LayoutController() = default;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    RectTransform& Rect();
};

struct LayoutPadding {
    float Left { 0 }, Right { 0 }, Top { 0 }, Bottom { 0 };
};



// Lines the active children up along one axis with spacing, aligned in the free space; with
// ChildControlWidth/Height the children take their layout sizes (and share any surplus by
// flexibility, all of it with ChildForceExpand).
class HorizontalOrVerticalLayoutGroup : public LayoutController, public LayoutSource {
public:
    LayoutPadding Padding() const { return padding; }
    void SetPadding(LayoutPadding value) { padding = value; }
    float Spacing() const { return spacing; }
    void SetSpacing(float value) { spacing = value; }
    // One of the nine anchors (upper-left .. lower-right).
    int ChildAlignment() const { return childAlignment; }
    void SetChildAlignment(TextAnchor anchor);
    bool ChildControlWidth() const { return controlSize.x; }
    bool ChildControlHeight() const { return controlSize.y; }
    void SetChildControlWidth(bool v) { controlSize.x = v; }
    void SetChildControlHeight(bool v) { controlSize.y = v; }
    void SetChildForceExpandWidth(bool v) { forceExpand.x = v; }
    void SetChildForceExpandHeight(bool v) { forceExpand.y = v; }

    void ApplyLayout() override;
    float MinSize(int axis) override;
    float PreferredSize(int axis) override;
    float FlexibleSize(int axis) override;

protected:
    explicit HorizontalOrVerticalLayoutGroup(bool vertical) : vertical(vertical) { }

private:
    struct Totals {
        float min, preferred, flexible;
    };
    Totals Calculate(int axis);
    void ChildSizes(RectTransform& child, int axis, float& min, float& preferred, float& flexible);
    void SetChildren(int axis);
    float StartOffset(int axis, float requiredWithoutPadding);
    std::vector<RectTransform*> Children();

    bool vertical;
    LayoutPadding padding;
    float spacing { 0 };
    int childAlignment { 0 };
    glm::bvec2 controlSize { true, true };
    glm::bvec2 forceExpand { true, true };
};

class HorizontalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
public:
    HorizontalLayoutGroup() : HorizontalOrVerticalLayoutGroup(false) { }
};

class VerticalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
public:
    VerticalLayoutGroup() : HorizontalOrVerticalLayoutGroup(true) { }
};

// Sizes its own node from what its content reports.
class ContentSizeFitter : public LayoutController {
public:
    enum class FitMode { Unconstrained, MinSize, PreferredSize };
    FitMode HorizontalFit() const { return fit[0]; }
    FitMode VerticalFit() const { return fit[1]; }
    void SetHorizontalFit(FitMode mode) { fit[0] = mode; }
    void SetVerticalFit(FitMode mode) { fit[1] = mode; }
    void ApplyLayout() override;

private:
    FitMode fit[2] { FitMode::Unconstrained, FitMode::Unconstrained };
};

// Keeps its node at an aspect ratio (width / height): one side follows the other, or the node
// fits inside (or covers) its parent, centred.
class AspectRatioFitter : public LayoutController {
public:
    enum class AspectMode { None, WidthControlsHeight, HeightControlsWidth, FitInParent, EnvelopeParent };
    AspectMode Mode() const { return mode; }
    void SetAspectMode(AspectMode value) { mode = value; }
    float AspectRatio() const { return aspect; }
    void SetAspectRatio(float value) { aspect = value > 0.001f ? value : 0.001f; }
    void ApplyLayout() override;

private:
    AspectMode mode { AspectMode::None };
    float aspect { 1 };
};

} // namespace engine
