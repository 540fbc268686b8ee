#pragma once
// What draws an object: a material (shared by reference; use copies to vary it), an optional
// per-renderer property block (copied on assignment) and the geometry its kind makes. A renderer
// draws while it is enabled and its object is active in the hierarchy.
#include "engine/core/Component.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"

#include <glm/glm.hpp>

#include <cstdint>
#include <memory>
#include <vector>

namespace engine {

class DrawList;
class Scene;

class Renderer : public Component {
public:
    ~Renderer() override;

    const std::shared_ptr<Material>& SharedMaterial() const { return material; }
    Material* GetMaterial() const { return material.get(); }
    void SetMaterial(std::shared_ptr<Material> value) { material = std::move(value); }

    // Copies the block; later changes to `block` do not reach this renderer.
    void SetPropertyBlock(const MaterialPropertyBlock& block) { properties = block; }
    void GetPropertyBlock(MaterialPropertyBlock& out) const { out = properties; }
    const MaterialPropertyBlock& PropertyBlock() const { return properties; }
    void ClearPropertyBlock() { properties.Clear(); }

    // Draw order among transparent renderers at the same depth: higher draws later.
    int SortingOrder() const { return sortingOrder; }
    void SetSortingOrder(int value) { sortingOrder = value; }
    // Creation order, for a stable draw order of equals.
    std::uint64_t CreationOrder() const { return creationOrder; }

    // Every renderer that is live (enabled on an active object), in no particular order.
    static const std::vector<Renderer*>& Live() { return live; }

    // Render pass: adds this renderer's draws (world-space geometry seen along `viewForward`).
    virtual void Collect(DrawList& list) = 0;

protected:
    Renderer();
    explicit Renderer(std::shared_ptr<Material> material);
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void Unlist();
    static inline std::vector<Renderer*> live;
    std::shared_ptr<Material> material;
    MaterialPropertyBlock properties;
    std::uint64_t creationOrder { 0 };
    int sortingOrder { 0 };
    bool listed { false };
};

class MeshRenderer : public Renderer {
public:
    MeshRenderer() = default;
    MeshRenderer(std::shared_ptr<engine::Mesh> mesh, std::shared_ptr<Material> material)
        : Renderer(std::move(material)), mesh(std::move(mesh))
    {
    }
    const std::shared_ptr<engine::Mesh>& Mesh() const { return mesh; }
    void SetMesh(std::shared_ptr<engine::Mesh> value) { mesh = std::move(value); }
    void Collect(DrawList& list) override;

private:
    std::shared_ptr<engine::Mesh> mesh;
};

// A textured quad from a sprite, tinted by `Color` (through the vertex colours), with the
// engine's sprite material unless another is set. No sprite: nothing is drawn.
class SpriteRenderer : public Renderer {
public:
    SpriteRenderer();
    explicit SpriteRenderer(std::shared_ptr<engine::Sprite> sprite);
    const std::shared_ptr<engine::Sprite>& Sprite() const { return sprite; }
    void SetSprite(std::shared_ptr<engine::Sprite> value) { sprite = std::move(value); }
    glm::vec4 Color() const { return color; }
    void SetColor(glm::vec4 value) { color = value; }
    bool FlipX() const { return flipX; }
    void SetFlipX(bool value) { flipX = value; }
    bool FlipY() const { return flipY; }
    void SetFlipY(bool value) { flipY = value; }
    void Collect(DrawList& list) override;

private:
    std::shared_ptr<engine::Sprite> sprite;
    glm::vec4 color { 1.0f };
    bool flipX { false };
    bool flipY { false };
};

} // namespace engine
