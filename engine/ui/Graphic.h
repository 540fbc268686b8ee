#pragma once
// Something the canvas draws: a colour, an optional material and texture, and a mesh built in the
// node's own space. The mesh is rebuilt only when the graphic or its rectangle's size changed;
// mesh effects (shadow, outline) on the same object rework it after it is built.
//
// The tint is a second colour multiplied in at draw time (what buttons fade between); canvas
// groups multiply their alpha in the same way.
#include "engine/core/Component.h"
#include "engine/ui/RectTransform.h"

#include <glm/glm.hpp>

#include <cstdint>
#include <memory>
#include <vector>

namespace engine {

class Material;
class Texture;

struct UiVertex {
    glm::vec2 Position { 0 };
    glm::vec2 Uv { 0 };
    glm::vec4 Color { 1 };
};

struct UiMesh {
    std::vector<UiVertex> Vertices;
    std::vector<std::uint32_t> Indices;

    void Clear()
    {
        Vertices.clear();
        Indices.clear();
    }
    // Corners from (x0, y0) to (x1, y1), uv from (u0, v0) to (u1, v1).
    void AddQuad(glm::vec2 p0, glm::vec2 p1, glm::vec2 uv0, glm::vec2 uv1, glm::vec4 color);
    void AddTriangle(const UiVertex& a, const UiVertex& b, const UiVertex& c);
};

class Graphic : public Component {
public:
    glm::vec4 Color() const { return color; }
    void SetColor(glm::vec4 value);
    bool RaycastTarget() const { return raycastTarget; }
    void SetRaycastTarget(bool value) { raycastTarget = value; }
    const std::shared_ptr<engine::Material>& Material() const { return material; }
    void SetMaterial(std::shared_ptr<engine::Material> value);
    // The texture drawn (null: plain white).
    virtual std::shared_ptr<Texture> MainTexture() const { return nullptr; }
    // Text draws from the shared glyph atlas instead of MainTexture.
    virtual bool UsesGlyphAtlas() const { return false; }

    // Draw-time colour multiplier; CrossFadeColor eases toward a target over `duration` seconds.
    glm::vec4 TintColor() const { return tint; }
    void SetTintColor(glm::vec4 value);
    void CrossFadeColor(glm::vec4 target, float duration, bool ignoreTimeScale, bool useAlpha);

    RectTransform& Rect() const;
    // The mesh in node space, rebuilt when stale.
    const UiMesh& LocalMesh();
    void SetVerticesDirty() { ++meshVersion; }
    std::uint64_t MeshVersion() const { return meshVersion; }
    // Moves whenever anything the canvas draws for this graphic may have changed.
    std::uint64_t DrawVersion() const { return meshVersion + tintVersion; }

protected:
    Graphic() = default;
    // Changes a field the mesh is built from; the mesh is rebuilt only when the value differs.
    template <typename T>
    void Set(T& field, T value)
    {
        if (field != value) {
            field = value;
            SetVerticesDirty();
        }
    }
    // Fills `mesh` for the rectangle `rect` (node space). The default is one quad of the colour.
    virtual void PopulateMesh(UiMesh& mesh, const UiRect& rect);
    // True while the graphic needs its mesh rebuilt every frame (text whose atlas moved on).
    virtual bool MeshStale() const { return false; }
    void Update() override;

private:
    glm::vec4 color { 1 };
    bool raycastTarget { true };
    std::shared_ptr<engine::Material> material;
    glm::vec4 tint { 1 };
    glm::vec4 fadeFrom { 1 }, fadeTo { 1 };
    float fadeElapsed { 0 }, fadeDuration { 0 };
    bool fading { false };
    bool fadeUnscaled { true };
    std::uint64_t meshVersion { 1 };
    std::uint64_t tintVersion { 0 };
    UiMesh mesh;
    std::uint64_t builtVersion { 0 };
    glm::vec2 builtSize { -1 };
    glm::vec2 builtPivot { -1 };
    mutable RectTransform* rect { nullptr };

    // The canvas-space copy of the mesh the canvas drew last (see Canvas::BuildDrawList).
    friend class Canvas;
    struct DrawCache {
        bool Valid { false };
        std::uint64_t Stamp { 0 }, DrawVersion { 0 };
        float Alpha { 1 };
        bool Clipped { false };
        UiRect Clip;
        UiMesh Mesh;
    } drawCache;
};

// Reworks the mesh of the graphic on the same object after it is built.
class MeshEffect : public Component {
public:
    virtual void ModifyMesh(UiMesh& mesh) = 0;

protected:
    MeshEffect() = default;
    void Changed();
    void OnEnable() override { Changed(); }
    void OnDisable() override { Changed(); }
};

// A copy of the mesh drawn behind it, offset by EffectDistance in the effect colour.
class Shadow : public MeshEffect {
public:
    Shadow() = default;
    glm::vec4 EffectColor() const { return effectColor; }
    void SetEffectColor(glm::vec4 value)
    {
        effectColor = value;
        Changed();
    }
    glm::vec2 EffectDistance() const { return effectDistance; }
    void SetEffectDistance(glm::vec2 value)
    {
        effectDistance = value;
        Changed();
    }
    bool UseGraphicAlpha() const { return useGraphicAlpha; }
    void SetUseGraphicAlpha(bool value)
    {
        useGraphicAlpha = value;
        Changed();
    }
    void ModifyMesh(UiMesh& mesh) override;

protected:
    void AppendShadow(UiMesh& mesh, size_t vertexCount, size_t indexCount, glm::vec2 offset);

private:
    glm::vec4 effectColor { 0, 0, 0, 0.5f };
    glm::vec2 effectDistance { 1, -1 };
    bool useGraphicAlpha { true };
};

// Four shadow copies at (±x, ±y) around the mesh.
class Outline : public Shadow {
public:
    Outline() = default;
    void ModifyMesh(UiMesh& mesh) override;
};

} // namespace engine
