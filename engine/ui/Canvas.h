#pragma once
// The root of an interface tree. A canvas lays its tree out, gathers what it draws into one
// vertex list split into batches (consecutive graphics with the same texture and material share
// a batch), and answers ray casts: which graphics lie under a screen point, topmost first.
//
// Canvas space is screen pixels, origin bottom-left, y up; the scaler's factor divides the
// canvas's size and multiplies everything drawn on it. Children draw in sibling order, later
// siblings on top.
#include "engine/core/Component.h"
#include "engine/ui/Graphic.h"

#include <glm/glm.hpp>

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

namespace engine {

class Camera;
class GameObject;

enum class RenderMode { ScreenSpaceOverlay, ScreenSpaceCamera };

class CanvasScaler : public Component {
public:
    float ScaleFactor() const { return scaleFactor; }
    void SetScaleFactor(float value) { scaleFactor = value > 0 ? value : 1; }

private:
    float scaleFactor { 1 };
};

struct UiBatch {
    std::shared_ptr<engine::Texture> Texture; // null: plain white (or the glyph atlas when GlyphAtlas)
    std::shared_ptr<engine::Material> Material; // null: the default interface material
    bool GlyphAtlas { false };
    std::uint32_t FirstIndex { 0 };
    std::uint32_t IndexCount { 0 };
};

struct UiDrawList {
    std::vector<UiVertex> Vertices; // canvas space
    std::vector<std::uint32_t> Indices;
    std::vector<UiBatch> Batches;
    std::uint64_t Version { 0 }; // moves when anything in the lists changed; unique per build
};

struct RaycastResult {
    GameObject* Object { nullptr };
    engine::Graphic* Graphic { nullptr };
    int Depth { 0 }; // draw order; larger is on top
};

class Canvas : public Component {
public:
    engine::RenderMode RenderMode() const { return renderMode; }
    void SetRenderMode(engine::RenderMode mode);
    // With ScreenSpaceCamera and a camera, the canvas covers that camera's target and is drawn
    // inside its render (after the scene); without a camera it stays an overlay.
    engine::Camera* WorldCamera() const { return worldCamera; }
    void SetWorldCamera(engine::Camera* camera);
    float PlaneDistance() const { return planeDistance; }
    void SetPlaneDistance(float value) { planeDistance = value; }
    int SortingOrder() const { return sortingOrder; }
    void SetSortingOrder(int value) { sortingOrder = value; }

    // The pixel size the canvas covers: the camera's target in camera mode, else the screen,
    // unless overridden (tests).
    glm::vec2 PixelSize() const;
    void SetPixelSizeOverride(std::optional<glm::vec2> size) { pixelSizeOverride = size; }
    float ScaleFactor() const;
    // A screen point (pixels, y up) in this canvas's pixels. An overlay covers the screen, so the
    // point is unchanged; a camera canvas covers the camera's target, which is shown over the
    // whole screen, so the point is scaled from the screen's size to the target's.
    glm::vec2 ScreenToCanvasPoint(glm::vec2 screenPoint) const;

    // Every enabled canvas on an active object, lowest sorting order first.
    static std::vector<Canvas*> All();
    // Lays out every canvas now (layout controllers, then rectangles).
    static void ForceUpdateCanvases();

    void UpdateLayout();
    // Lays out and gathers the drawing; reuses the previous lists when nothing changed.
    const UiDrawList& BuildDrawList();
    // Graphics under `point` (canvas space) that take pointer input, topmost first.
    void Raycast(glm::vec2 point, std::vector<RaycastResult>& results);

    // The canvas an object belongs to (the nearest ancestor with a canvas), or null.
    static Canvas* Of(const GameObject& object);
    // A layout pass is needed: layout controllers call this when their inputs changed.
    static void MarkLayoutDirty() { ++layoutEpoch; }

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    struct Item {
        engine::Graphic* Graphic { nullptr };
        std::uint64_t Stamp { 0 };
        std::uint64_t DrawVersion { 0 };
        float Alpha { 1 };
        bool Clipped { false };
        UiRect Clip;
        bool operator==(const Item&) const = default;
    };
    void Collect(std::vector<Item>& items);
    void Hook();
    void Unhook();
    engine::Camera* hooked { nullptr };
    int hookId { 0 };

    engine::RenderMode renderMode { engine::RenderMode::ScreenSpaceOverlay };
    engine::Camera* worldCamera { nullptr };
    float planeDistance { 100 };
    int sortingOrder { 0 };
    std::optional<glm::vec2> pixelSizeOverride;
    std::vector<Item> items;
    std::vector<Item> previousItems;
    UiDrawList drawList;
    std::uint64_t drawnLayoutEpoch { 0 };
    static inline std::uint64_t layoutEpoch { 1 };
};

} // namespace engine
