/*
 * Keeps mesh data in CPU vectors, mirrors it into OpenGL buffers on demand, and builds the shared
 * quad, cube and sphere. Positions fix the vertex count, so they go in first; the other channel
 * and index setters check against it and throw before changing anything. Each geometry change
 * raises a version number, and Bind uploads again only when that number differs from the one last
 * uploaded. Bind also creates new buffers when the stored context generation is no longer current.
 */
#include "engine/render/Mesh.h"

#include "engine/render/GlContext.h"
#include "engine/render/Texture.h"

#include <epoxy/gl.h>

#include <cmath>
#include <cstddef>
#include <numbers>
#include <stdexcept>

namespace engine {

namespace {
// A wrong count replaces the whole channel: going from 4 to 6 positions resets all normals to the
// fill, the first 4 included.
template <typename T> void Fit(std::vector<T>& values, size_t count, T fill)
{
    if (values.size() != count)
        values.assign(count, fill);
}

// One face of a box: `n` outward, seen from outside with `up` upward; clockwise from outside.
void AddFace(Mesh& mesh, std::vector<glm::vec3>& p, std::vector<glm::vec3>& n, std::vector<glm::vec2>& uv,
    std::vector<std::uint32_t>& idx, glm::vec3 normal, glm::vec3 up)
{
    (void)mesh;
    // normal and up must be perpendicular unit vectors. For normal (0, 0, -1) and up (0, 1, 0),
    // right is (1, 0, 0) and the corners run bottom-left, top-left, top-right, bottom-right.
    glm::vec3 right = glm::cross(up, -normal);
    glm::vec3 c = normal * 0.5f;
    auto base = static_cast<std::uint32_t>(p.size());
    glm::vec3 r = right * 0.5f, u = up * 0.5f;
    p.insert(p.end(), { c - r - u, c - r + u, c + r + u, c + r - u });
    n.insert(n.end(), 4, normal);
    uv.insert(uv.end(), { { 0, 0 }, { 0, 1 }, { 1, 1 }, { 1, 0 } });
    idx.insert(idx.end(), { base, base + 1, base + 2, base, base + 2, base + 3 });
}
} // namespace

void DescribeVertexLayout()
{
    auto stride = static_cast<GLsizei>(sizeof(Vertex));
    auto attribute = [stride](GLuint location, GLint size, size_t offset) {
        glEnableVertexAttribArray(location);
        glVertexAttribPointer(location, size, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offset));
    };
    attribute(0, 3, offsetof(Vertex, Position));
    attribute(1, 3, offsetof(Vertex, Normal));
    attribute(2, 2, offsetof(Vertex, Uv));
    attribute(3, 4, offsetof(Vertex, Color));
}

Mesh::~Mesh()
{
    // A mesh that was never bound has vao 0 and owns no buffers. Names from an earlier context are
    // left alone, as the same numbers may now belong to other objects.
    if (vao && gl::IsCurrent(generation)) {
        glDeleteVertexArrays(1, &vao);
        glDeleteBuffers(1, &vbo);
        glDeleteBuffers(1, &ibo);
    }
}

void Mesh::SetPositions(std::vector<glm::vec3> values)
{
    positions = std::move(values);
    Fit(normals, positions.size(), glm::vec3(0.0f, 0.0f, -1.0f));
    Fit(uvs, positions.size(), glm::vec2(0.0f));
    Fit(colors, positions.size(), glm::vec4(1.0f));
    RecalculateBounds();
}

void Mesh::SetNormals(std::vector<glm::vec3> values)
{
    if (values.size() != positions.size())
        throw std::invalid_argument("Mesh normals must match the vertex count");
    normals = std::move(values);
    Changed();
}

void Mesh::SetUvs(std::vector<glm::vec2> values)
{
    if (values.size() != positions.size())
        throw std::invalid_argument("Mesh uvs must match the vertex count");
    uvs = std::move(values);
    Changed();
}

void Mesh::SetColors(std::vector<glm::vec4> values)
{
    if (values.size() != positions.size())
        throw std::invalid_argument("Mesh colours must match the vertex count");
    colors = std::move(values);
    Changed();
}

void Mesh::SetIndices(std::vector<std::uint32_t> values)
{
    // Both checks run before the move, so a rejected list leaves the old indices in place. An
    // empty list passes; Bind then returns false.
    if (values.size() % 3 != 0)
        throw std::invalid_argument("Mesh indices must come in threes");
    for (auto i : values)
        if (i >= positions.size())
            throw std::invalid_argument("Mesh index out of range");
    indices = std::move(values);
    Changed();
}

void Mesh::RecalculateBounds()
{
    if (positions.empty()) {
        bounds = {};
    } else {
        // Starting from the first point, not from zero, keeps the origin from stretching a box
        // that lies away from it.
        bounds.Min = bounds.Max = positions[0];
        for (auto& p : positions) {
            bounds.Min = glm::min(bounds.Min, p);
            bounds.Max = glm::max(bounds.Max, p);
        }
    }
    Changed();
}

void Mesh::RecalculateNormals()
{
    std::vector<glm::vec3> sum(positions.size(), glm::vec3(0.0f));
    for (size_t t = 0; t + 2 < indices.size(); t += 3) {
        glm::vec3 a = positions[indices[t]], b = positions[indices[t + 1]], c = positions[indices[t + 2]];
        // Left unnormalised on purpose of weighting: the length is twice the triangle's area, so
        // larger triangles count for more in a shared vertex's normal.
        glm::vec3 n = glm::cross(b - a, c - a); // clockwise front faces: this points outward
        for (int k = 0; k < 3; ++k)
            sum[indices[t + k]] += n;
    }
    // A zero sum, from a vertex no triangle uses or from faces that cancel, becomes -z, since
    // normalising it would divide by zero.
    for (auto& n : sum)
        n = glm::length(n) > 0.0f ? glm::normalize(n) : glm::vec3(0.0f, 0.0f, -1.0f);
    normals = std::move(sum);
    Changed();
}

Vertex Mesh::VertexAt(size_t i) const { return { positions[i], normals[i], uvs[i], colors[i] }; }

bool Mesh::Bind()
{
    if (positions.empty() || indices.empty())
        return false;
    if (!gl::IsCurrent(generation)) {
        generation = gl::Generation();
        glGenVertexArrays(1, &vao);
        glGenBuffers(1, &vbo);
        glGenBuffers(1, &ibo);
        glBindVertexArray(vao);
        glBindBuffer(GL_ARRAY_BUFFER, vbo);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ibo);
        DescribeVertexLayout();
        // version starts at 1 and only rises, so 0 forces an upload into the new buffers.
        uploaded = 0;
    }
    glBindVertexArray(vao);
    if (uploaded != version) {
        std::vector<Vertex> data(positions.size());
        for (size_t i = 0; i < data.size(); ++i)
            data[i] = VertexAt(i);
        // The vertex array remembers its index buffer but not the GL_ARRAY_BUFFER binding, so only
        // vbo has to be bound again before the uploads.
        glBindBuffer(GL_ARRAY_BUFFER, vbo);
        glBufferData(
            GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.size() * sizeof(Vertex)), data.data(), GL_STATIC_DRAW);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(std::uint32_t)),
            indices.data(), GL_STATIC_DRAW);
        uploaded = version;
    }
    return true;
}

std::shared_ptr<Mesh> Mesh::Quad()
{
    static std::shared_ptr<Mesh> quad = [] {
        auto m = std::make_shared<Mesh>("Quad");
        std::vector<glm::vec3> p, n;
        std::vector<glm::vec2> uv;
        std::vector<std::uint32_t> idx;
        AddFace(*m, p, n, uv, idx, { 0, 0, -1 }, { 0, 1, 0 });
        // AddFace puts the face at z = -0.5; the quad is moved into the z = 0 plane.
        for (auto& v : p)
            v.z = 0.0f;
        m->SetPositions(p);
        m->SetNormals(n);
        m->SetUvs(uv);
        m->SetIndices(idx);
        return m;
    }();
    return quad;
}

// Faces share no vertices, giving 24 vertices and 36 indices, so each keeps its own flat normal
// and full uv square.
std::shared_ptr<Mesh> Mesh::Cube()
{
    static std::shared_ptr<Mesh> cube = [] {
        auto m = std::make_shared<Mesh>("Cube");
        std::vector<glm::vec3> p, n;
        std::vector<glm::vec2> uv;
        std::vector<std::uint32_t> idx;
        AddFace(*m, p, n, uv, idx, { 0, 0, -1 }, { 0, 1, 0 });
        AddFace(*m, p, n, uv, idx, { 0, 0, 1 }, { 0, 1, 0 });
        AddFace(*m, p, n, uv, idx, { -1, 0, 0 }, { 0, 1, 0 });
        AddFace(*m, p, n, uv, idx, { 1, 0, 0 }, { 0, 1, 0 });
        // The y faces take z as up; y would be parallel to the normal and make the cross product
        // zero.
        AddFace(*m, p, n, uv, idx, { 0, 1, 0 }, { 0, 0, 1 });
        AddFace(*m, p, n, uv, idx, { 0, -1, 0 }, { 0, 0, -1 });
        m->SetPositions(p);
        m->SetNormals(n);
        m->SetUvs(uv);
        m->SetIndices(idx);
        return m;
    }();
    return cube;
}

std::shared_ptr<Mesh> Mesh::Sphere()
{
    static std::shared_ptr<Mesh> sphere = [] {
        auto m = std::make_shared<Mesh>("Sphere");
        constexpr int rings = 16, segments = 24;
        std::vector<glm::vec3> p, n;
        std::vector<glm::vec2> uv;
        std::vector<std::uint32_t> idx;
        // Rows run from the bottom pole (v = 0) to the top. The last column repeats the first
        // one's positions with u = 1, so the texture meets cleanly at the seam: 17 x 25 = 425
        // vertices.
        for (int r = 0; r <= rings; ++r) {
            float v = static_cast<float>(r) / rings;
            float phi = v * std::numbers::pi_v<float>;
            for (int s = 0; s <= segments; ++s) {
                float u = static_cast<float>(s) / segments;
                float theta = u * 2.0f * std::numbers::pi_v<float>;
                glm::vec3 dir(std::sin(phi) * std::cos(theta), -std::cos(phi), std::sin(phi) * std::sin(theta));
                p.push_back(dir * 0.5f);
                n.push_back(dir);
                uv.emplace_back(u, v);
            }
        }
        auto at = [&](int r, int s) { return static_cast<std::uint32_t>(r * (segments + 1) + s); };
        auto tri = [&](std::uint32_t a, std::uint32_t b, std::uint32_t c) {
            glm::vec3 face = glm::cross(p[b] - p[a], p[c] - p[a]);
            // The sphere is centred on the origin, so the corner sum points outward; a negative
            // dot means the face points inward.
            if (glm::dot(face, p[a] + p[b] + p[c]) < 0.0f)
                std::swap(b, c); // keep clockwise-from-outside
            idx.insert(idx.end(), { a, b, c });
        };
        for (int r = 0; r < rings; ++r)
            for (int s = 0; s < segments; ++s) {
                // At r = 0 the first triangle would have two corners on the bottom pole, and in
                // the last ring the second would have two on the top pole. Both would have no
                // area, so they are skipped, leaving 720 triangles.
                if (r > 0)
                    tri(at(r, s), at(r + 1, s), at(r, s + 1));
                if (r < rings - 1)
                    tri(at(r, s + 1), at(r + 1, s), at(r + 1, s + 1));
            }
        m->SetPositions(p);
        m->SetNormals(n);
        m->SetUvs(uv);
        m->SetIndices(idx);
        return m;
    }();
    return sphere;
}

std::shared_ptr<Sprite> Sprite::Create(
    std::shared_ptr<class Texture> texture, glm::vec4 rect, glm::vec2 pivot, float pixelsPerUnit)
{
    auto s = std::make_shared<Sprite>();
    s->Texture = std::move(texture);
    s->Rect = rect;
    s->Pivot = pivot;
    // Zero, negative and NaN all fail the comparison and become 100, so Size does not divide by
    // zero.
    s->PixelsPerUnit = pixelsPerUnit > 0.0f ? pixelsPerUnit : 100.0f;
    return s;
}

} // namespace engine
