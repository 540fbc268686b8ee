#pragma once
// The layout rectangle of an interface node. Its size and place follow the parent's rectangle:
// the anchors (fractions of the parent) give the reference corners, the size delta is added to
// the anchored extent, and the anchored position moves the pivot away from the anchor point.
// Rotation (z) and scale come from the object's Transform. Canvas space is screen pixels,
// origin bottom-left, y up.
//
// World rectangles are computed on demand and cached: a node recomputes only when it, its
// transform or an ancestor changed since the last query.
#include "engine/core/Component.h"
#include "engine/core/Event.h"

#include <glm/glm.hpp>

#include <array>
#include <cstdint>

namespace engine {

class Canvas;
class GameObject;

struct UiRect {
    float X { 0 }, Y { 0 }, Width { 0 }, Height { 0 }; // X, Y: the bottom-left corner
    glm::vec2 Min() const { return { X, Y }; }
    glm::vec2 Max() const { return { X + Width, Y + Height }; }
    glm::vec2 Center() const { return { X + Width * 0.5f, Y + Height * 0.5f }; }
    glm::vec2 Size() const { return { Width, Height }; }
    bool Contains(glm::vec2 p) const { return p.x >= X && p.y >= Y && p.x <= X + Width && p.y <= Y + Height; }
    bool operator==(const UiRect&) const = default;
};

class RectTransform : public Component {
public:
    glm::vec2 AnchorMin() const { return anchorMin; }
    glm::vec2 AnchorMax() const { return anchorMax; }
    glm::vec2 Pivot() const { return pivot; }
    glm::vec2 AnchoredPosition() const { return anchoredPosition; }
    glm::vec2 SizeDelta() const { return sizeDelta; }
    void SetAnchorMin(glm::vec2 v) { Set(anchorMin, v); }
    void SetAnchorMax(glm::vec2 v) { Set(anchorMax, v); }
    void SetAnchors(glm::vec2 min, glm::vec2 max)
    {
        Set(anchorMin, min);
        Set(anchorMax, max);
    }
    void SetPivot(glm::vec2 v) { Set(pivot, v); }
    void SetAnchoredPosition(glm::vec2 v) { Set(anchoredPosition, v); }
    void SetSizeDelta(glm::vec2 v) { Set(sizeDelta, v); }
    // Offsets of the rectangle's corners from its anchor corners.
    glm::vec2 OffsetMin() const { return anchoredPosition - sizeDelta * pivot; }
    glm::vec2 OffsetMax() const { return anchoredPosition + sizeDelta * (glm::vec2(1) - pivot); }
    void SetOffsets(glm::vec2 offsetMin, glm::vec2 offsetMax);
    // Sets the size along one axis (0 x, 1 y) whatever the anchors are.
    void SetSizeWithCurrentAnchors(int axis, float size);

    glm::vec2 LocalScale() const;
    void SetLocalScale(glm::vec2 scale);
    float LocalRotation() const; // degrees about z
    void SetLocalRotation(float degrees);

    // The rectangle in the node's own space (relative to its pivot).
    UiRect Rect() const;
    glm::vec2 Size() const { return Rect().Size(); }
    // Node space -> canvas space.
    const glm::mat4& LocalToCanvas() const;
    glm::mat4 CanvasToLocal() const { return glm::inverse(LocalToCanvas()); }
    // Corners in canvas space: bottom-left, top-left, top-right, bottom-right.
    std::array<glm::vec2, 4> CanvasCorners() const;
    // The axis-aligned box around the corners.
    UiRect CanvasBounds() const;
    bool ContainsCanvasPoint(glm::vec2 p) const;
    glm::vec2 CanvasToLocalPoint(glm::vec2 p) const;
    // Canvas scale along x of this node (node units -> canvas units), for rasterizing text.
    float CanvasScale() const;

    RectTransform* ParentRect() const;
    // Moves whenever the world rectangle or matrix changes.
    std::uint64_t Stamp() const
    {
        Refresh();
        return stamp;
    }
    // Bumped by every setter; layout controllers and graphics watch it.
    std::uint64_t Version() const { return version; }
    void MarkChanged() { ++version; }

    // Raised when an interface node is destroyed, so holders of pointers to it can let go.
    static Event<const GameObject*>& Destroyed();

    // Used by Canvas for the root node: a fixed rectangle and placement in canvas space.
    void SetRootPlacement(glm::vec2 size, const glm::mat4& placement);

protected:
    void OnDestroy() override;

private:
    template <typename T>
    void Set(T& field, T value)
    {
        if (field != value) {
            field = value;
            ++version;
        }
    }
    void Refresh() const;

    glm::vec2 anchorMin { 0.5f }, anchorMax { 0.5f }, pivot { 0.5f };
    glm::vec2 anchoredPosition { 0.0f }, sizeDelta { 100.0f };
    std::uint64_t version { 1 };

    bool isRoot { false };
    glm::vec2 rootSize { 0 };
    glm::mat4 rootPlacement { 1.0f };

    // Cache of the last computation.
    mutable std::uint64_t stamp { 0 };
    mutable std::uint64_t cachedVersion { 0 };
    mutable std::uint64_t cachedParentStamp { 0 };
    mutable const RectTransform* cachedParent { nullptr };
    mutable glm::vec3 cachedScale { 0 }, cachedEuler { 0 };
    mutable glm::vec2 size { 0 };
    mutable glm::mat4 toCanvas { 1.0f };
};

} // namespace engine
