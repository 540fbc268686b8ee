#pragma once
// Triangle meshes: positions, normals, uvs, vertex colours and indices, kept in CPU memory and
// uploaded by the render pass when changed. Front faces wind clockwise as seen from the camera.
// Built-in shapes are shared: a 1 x 1 quad facing -z, a unit cube and a sphere of diameter 1.
#include <glm/glm.hpp>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine {

struct Vertex {
    glm::vec3 Position { 0.0f };
    glm::vec3 Normal { 0.0f, 0.0f, -1.0f };
    glm::vec2 Uv { 0.0f };
    glm::vec4 Color { 1.0f };
};

// Render pass only: with a vertex array and a buffer of `Vertex` bound, points the shader
// prelude's attributes (0 position, 1 normal, 2 uv, 3 colour) into that buffer.
void DescribeVertexLayout();

struct Bounds {
    glm::vec3 Min { 0.0f };
    glm::vec3 Max { 0.0f };
    glm::vec3 Center() const { return (Min + Max) * 0.5f; }
    glm::vec3 Size() const { return Max - Min; }
};

class Mesh {
public:
    Mesh() = default;
    explicit Mesh(std::string name)
        : name(std::move(name))
    {
    }
    ~Mesh();
    Mesh(const Mesh&) = delete;
    Mesh& operator=(const Mesh&) = delete;

    static std::shared_ptr<Mesh> Quad();
    static std::shared_ptr<Mesh> Cube();
    static std::shared_ptr<Mesh> Sphere();

    const std::string& Name() const { return name; }
    void SetName(std::string value) { name = std::move(value); }

    // Setting positions resizes the other channels to match (normals -z, uvs 0, colours white)
    // unless they already have that many entries.
    void SetPositions(std::vector<glm::vec3> values);
    void SetNormals(std::vector<glm::vec3> values);
    void SetUvs(std::vector<glm::vec2> values);
    void SetColors(std::vector<glm::vec4> values);
    void SetIndices(std::vector<std::uint32_t> values);
    void RecalculateBounds();
    void RecalculateNormals();

    const std::vector<glm::vec3>& Positions() const { return positions; }
    const std::vector<glm::vec3>& Normals() const { return normals; }
    const std::vector<glm::vec2>& Uvs() const { return uvs; }
    const std::vector<glm::vec4>& Colors() const { return colors; }
    const std::vector<std::uint32_t>& Indices() const { return indices; }
    size_t VertexCount() const { return positions.size(); }
    const engine::Bounds& Bounds() const { return bounds; }
    // Bumped by every change; the render pass re-uploads when it moved.
    std::uint64_t Version() const { return version; }
    Vertex VertexAt(size_t i) const;

    // Render pass only: binds the vertex array with current data; false for an empty mesh.
    bool Bind();

private:
    void Changed() { ++version; }
    std::string name;
    std::vector<glm::vec3> positions;
    std::vector<glm::vec3> normals;
    std::vector<glm::vec2> uvs;
    std::vector<glm::vec4> colors;
    std::vector<std::uint32_t> indices;
    engine::Bounds bounds;
    std::uint64_t version { 1 };
    std::uint64_t uploaded { 0 };
    std::uint64_t generation { 0 };
    unsigned vao { 0 }, vbo { 0 }, ibo { 0 };
};

// A rectangle of a texture drawn as a quad: `Rect` in texture pixels (x, y from the bottom-left,
// width, height), `Pivot` as a fraction of the rectangle, `PixelsPerUnit` texture pixels per
// world unit, `Border` (left, bottom, right, top, texture pixels) the frame that nine-slice
// interface images keep unstretched.
struct Sprite {
    std::shared_ptr<class Texture> Texture;
    glm::vec4 Rect { 0.0f };
    glm::vec2 Pivot { 0.5f };
    float PixelsPerUnit { 100.0f };
    glm::vec4 Border { 0.0f };

    static std::shared_ptr<Sprite> Create(
        std::shared_ptr<class Texture> texture, glm::vec4 rect, glm::vec2 pivot, float pixelsPerUnit = 100.0f);
    // Size in world units.
    glm::vec2 Size() const { return glm::vec2(Rect.z, Rect.w) / PixelsPerUnit; }
};

} // namespace engine
