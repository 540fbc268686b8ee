#pragma once
// Internal: the draws one camera collects from the renderers before sorting and batching.
// Small geometry is transformed to world space on the CPU into one shared vertex stream so that
// neighbours with the same material, block and texture can share a draw call; larger meshes
// draw on their own with a model matrix.
#include "engine/render/Mesh.h"

#include <glm/glm.hpp>

#include <cstdint>
#include <vector>

namespace engine {

class Material;
class PropertySheet;
class Renderer;
class Texture;

struct DrawItem {
    Material* MaterialRef { nullptr };
    const PropertySheet* Block { nullptr }; // null or empty: no overrides
    Texture* MainTexture { nullptr };       // a sprite's texture, bound as _MainTex
    Mesh* MeshRef { nullptr };              // set: draw this mesh with Model
    glm::mat4 Model { 1.0f };
    std::uint32_t FirstVertex { 0 }, VertexCount { 0 };
    std::uint32_t FirstIndex { 0 }, IndexCount { 0 };
    float Depth { 0.0f };
    int Queue { 0 };
    int SortingOrder { 0 };
    std::uint64_t Order { 0 };
};

class DrawList {
public:
    // Largest mesh folded into the shared vertex stream.
    static constexpr size_t BatchableVertices = 96;

    glm::vec3 ViewForward { 0.0f, 0.0f, 1.0f };
    glm::vec3 ViewPosition { 0.0f };

    void Reset()
    {
        Vertices.clear();
        Indices.clear();
        Items.clear();
    }

    // Starts a world-space geometry draw for `renderer`; append vertices and indices relative to
    // the returned item's FirstVertex, then call Finish.
    DrawItem& Begin(const Renderer& renderer, Material* material, glm::vec3 worldCenter);
    void Finish(DrawItem& item);
    void AddMesh(const Renderer& renderer, Mesh& mesh, const glm::mat4& model, Material* material);

    // Appends a camera-facing ribbon through `points` (world space) with per-point width and
    // colour; `uvs` along the ribbon's length (u), v across it.
    void AddRibbon(DrawItem& item, const std::vector<glm::vec3>& points, const std::vector<float>& widths,
        const std::vector<glm::vec4>& colors, const std::vector<float>& us, bool loop, int capVertices);

    std::vector<Vertex> Vertices;
    std::vector<std::uint32_t> Indices;
    std::vector<DrawItem> Items;
};

} // namespace engine
