/*
 * Turns meshes and ribbons into triangles in shared vertex and index arrays, with a DrawItem per
 * draw holding its range and sort keys. Begin pushes an item that remembers where the arrays end,
 * geometry is appended behind it, and Finish measures what was added. Items are therefore filled
 * one at a time, each finished before the next Begin. Meshes above the size limit bypass the
 * arrays and are kept as a pointer and a matrix.
 */
#include "engine/render/DrawList.h"

#include "engine/core/GameObject.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace engine {

// The returned reference points into Items, so the next Begin may invalidate it. The material must
// not be null, since its queue is read here.
DrawItem& DrawList::Begin(const Renderer& renderer, Material* material, glm::vec3 worldCenter)
{
    DrawItem item;
    item.MaterialRef = material;
    item.Block = renderer.PropertyBlock().IsEmpty() ? nullptr : &renderer.PropertyBlock().Sheet();
    item.FirstVertex = static_cast<std::uint32_t>(Vertices.size());
    item.FirstIndex = static_cast<std::uint32_t>(Indices.size());
    // Distance along the view axis, not straight-line distance: from the origin looking down +z, a
    // centre at (3, 0, 5) gets depth 5.
    item.Depth = glm::dot(worldCenter - ViewPosition, ViewForward);
    item.Queue = material->RenderQueue();
    item.SortingOrder = renderer.SortingOrder();
    item.Order = renderer.CreationOrder();
    Items.push_back(item);
    return Items.back();
}

// Counts by subtracting from the array ends, so the item has to be the last one begun. If no
// indices were added, its vertices and the item itself are removed, and the caller's reference
// must not be used again.
void DrawList::Finish(DrawItem& item)
{
    item.VertexCount = static_cast<std::uint32_t>(Vertices.size()) - item.FirstVertex;
    item.IndexCount = static_cast<std::uint32_t>(Indices.size()) - item.FirstIndex;
    if (item.IndexCount == 0) {
        Vertices.resize(item.FirstVertex);
        Items.pop_back();
    }
}

void DrawList::AddMesh(const Renderer& renderer, Mesh& mesh, const glm::mat4& model, Material* material)
{
    glm::vec3 center = glm::vec3(model * glm::vec4(mesh.Bounds().Center(), 1.0f));
    if (mesh.VertexCount() > BatchableVertices) {
        DrawItem& item = Begin(renderer, material, center);
        item.MeshRef = &mesh;
        item.Model = model;
        // The count comes from the mesh because Finish is not called on this path: it would see no
        // appended indices and drop the item.
        item.IndexCount = static_cast<std::uint32_t>(mesh.Indices().size());
        return;
    }
    DrawItem& item = Begin(renderer, material, center);
    // The inverse transpose keeps normals perpendicular to the surface under non-uniform scale.
    glm::mat3 normalMatrix = glm::transpose(glm::inverse(glm::mat3(model)));
    auto& positions = mesh.Positions();
    auto& normals = mesh.Normals();
    auto& uvs = mesh.Uvs();
    auto& colors = mesh.Colors();
    for (size_t i = 0; i < positions.size(); ++i) {
        glm::vec3 n = normalMatrix * normals[i];
        float len = glm::length(n);
        Vertices.push_back({ glm::vec3(model * glm::vec4(positions[i], 1.0f)), len > 0.0f ? n / len : n, uvs[i], colors[i] });
    }
    for (auto index : mesh.Indices())
        Indices.push_back(index);
    Finish(item);
}

void DrawList::AddRibbon(DrawItem& item, const std::vector<glm::vec3>& points, const std::vector<float>& widths,
    const std::vector<glm::vec4>& colors, const std::vector<float>& us, bool loop, int capVertices)
{
    size_t n = points.size();
    if (n < 2)
        return;
    // Indices count from the item's first vertex, so several ribbons can be appended to one item
    // before Finish.
    std::uint32_t base = static_cast<std::uint32_t>(Vertices.size()) - item.FirstVertex;
    glm::vec3 facing = -ViewForward;
    auto normalOf = [&](glm::vec3 dir) {
        glm::vec3 side = glm::cross(dir, facing);
        float len = glm::length(side);
        // A repeated point, or a segment pointing straight along the view, has no sideways
        // direction; the zero vector makes sideAt use the other neighbour.
        return len > 1e-9f ? side / len : glm::vec3(0.0f);
    };
    // The offset at a point: along the average of the neighbouring segments' normals, lengthened
    // at corners (up to twice) so the ribbon keeps its width through turns.
    auto sideAt = [&](size_t i) {
        bool hasPrev = i > 0 || loop, hasNext = i + 1 < n || loop;
        glm::vec3 prev = hasPrev ? normalOf(points[i] - points[i > 0 ? i - 1 : n - 1]) : glm::vec3(0.0f);
        glm::vec3 next = hasNext ? normalOf(points[i + 1 < n ? i + 1 : 0] - points[i]) : glm::vec3(0.0f);
        if (!hasPrev || glm::dot(prev, prev) == 0.0f)
            return next;
        if (!hasNext || glm::dot(next, next) == 0.0f)
            return prev;
        glm::vec3 sum = prev + next;
        float len = glm::length(sum);
        if (len < 1e-6f)
            return next; // the line doubles back on itself
        glm::vec3 side = sum / len;
        // At a right-angle turn the dot product is about 0.707, giving a length of 1.414. The 0.5
        // floor takes over for turns sharper than 120 degrees.
        return side / std::max(glm::dot(side, next), 0.5f);
    };
    size_t count = loop ? n + 1 : n; // a loop repeats its first point to close
    for (size_t k = 0; k < count; ++k) {
        size_t i = k % n;
        glm::vec3 side = sideAt(i) * (widths[i] * 0.5f);
        // The repeated point gets u = 1 rather than us[0], so u does not jump back to the start
        // value on the closing segment.
        float u = k == n ? 1.0f : us[i];
        Vertices.push_back({ points[i] - side, facing, { u, 0.0f }, colors[i] });
        Vertices.push_back({ points[i] + side, facing, { u, 1.0f }, colors[i] });
        if (k > 0) {
            // Step k owns vertices 2k and 2k + 1 past base. For k = 2 and base 0, a is 2 and the
            // triangles are 2, 3, 5 and 2, 5, 4.
            std::uint32_t a = base + static_cast<std::uint32_t>(2 * (k - 1));
            Indices.insert(Indices.end(), { a, a + 1, a + 3, a, a + 3, a + 2 });
        }
    }
    if (loop || capVertices <= 0)
        return;
    // Round caps: a fan of half a disc at each open end.
    auto cap = [&](size_t i, glm::vec3 outward) {
        glm::vec3 side = sideAt(i);
        float r = widths[i] * 0.5f;
        if (r <= 0.0f)
            return;
        auto centre = static_cast<std::uint32_t>(Vertices.size()) - item.FirstVertex;
        Vertices.push_back({ points[i], facing, { us[i], 0.5f }, colors[i] });
        // Sweeps from +side through outward to -side. With capVertices = 2 the angles are 0, 60,
        // 120 and 180 degrees: four rim points, three triangles.
        for (int s = 0; s <= capVertices + 1; ++s) {
            float a = std::numbers::pi_v<float> * static_cast<float>(s) / static_cast<float>(capVertices + 1);
            glm::vec3 p = points[i] + (side * std::cos(a) + outward * std::sin(a)) * r;
            Vertices.push_back({ p, facing, { us[i], 0.5f }, colors[i] });
            if (s > 0)
                Indices.insert(Indices.end(), { centre, centre + static_cast<std::uint32_t>(s), centre + static_cast<std::uint32_t>(s) + 1 });
        }
    };
    auto dirAt = [&](size_t from, size_t to) {
        glm::vec3 d = points[to] - points[from];
        float len = glm::length(d);
        return len > 1e-9f ? d / len : glm::vec3(0.0f);
    };
    cap(0, dirAt(1, 0));
    cap(n - 1, dirAt(n - 2, n - 1));
}

} // namespace engine
