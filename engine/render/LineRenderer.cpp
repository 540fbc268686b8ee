/*
 * Turns a list of points into a camera-facing ribbon in the DrawList, with a width, colour and
 * texture coordinate per point. LineRenderer blends by distance along the line. TrailRenderer
 * records points in Advance and blends by their age in Collect, which relies on the `now` that
 * Advance last stored.
 */
#include "engine/render/LineRenderer.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/render/DrawList.h"

#include <algorithm>

namespace engine {

void LineRenderer::SetPositionCount(int count) { positions.resize(static_cast<size_t>(std::max(0, count)), glm::vec3(0.0f)); }

void LineRenderer::SetPosition(int index, glm::vec3 position)
{
    if (index >= 0 && static_cast<size_t>(index) < positions.size())
        positions[static_cast<size_t>(index)] = position;
}

glm::vec3 LineRenderer::GetPosition(int index) const
{
    if (index >= 0 && static_cast<size_t>(index) < positions.size())
        return positions[static_cast<size_t>(index)];
    return glm::vec3(0.0f);
}

void LineRenderer::Collect(DrawList& list)
{
    if (positions.size() < 2 || !GetMaterial())
        return;
    // Works on a copy, so the stored points stay in local space.
    std::vector<glm::vec3> world(positions);
    if (!useWorldSpace) {
        glm::mat4 model = Transform().LocalToWorldMatrix();
        for (auto& p : world)
            p = glm::vec3(model * glm::vec4(p, 1.0f));
    }
    // Width and colour follow the distance along the line (a loop includes its closing segment).
    size_t n = world.size();
    std::vector<float> along(n, 0.0f);
    for (size_t i = 1; i < n; ++i)
        along[i] = along[i - 1] + glm::length(world[i] - world[i - 1]);
    float total = along[n - 1] + (loop ? glm::length(world[0] - world[n - 1]) : 0.0f);
    std::vector<float> widths(n), us(n);
    std::vector<glm::vec4> colors(n);
    for (size_t i = 0; i < n; ++i) {
        // Points at distances 0, 1 and 4 give t of 0, 0.25 and 1. A closing segment of length 4
        // makes the total 8, so the last point only reaches 0.5. Coincident points all get 0.
        float t = total > 0.0f ? along[i] / total : 0.0f;
        us[i] = t;
        widths[i] = startWidth + (endWidth - startWidth) * t;
        colors[i] = startColor + (endColor - startColor) * t;
    }
    glm::vec3 center(0.0f);
    for (auto& p : world)
        center += p;
    center /= static_cast<float>(n);
    DrawItem& item = list.Begin(*this, GetMaterial(), center);
    list.AddRibbon(item, world, widths, colors, us, loop, capVertices);
    list.Finish(item);
}

void TrailRenderer::LateUpdate() { Advance(engine::Time::ScaledTime()); }

void TrailRenderer::Advance(double t)
{
    now = t;
    // Points are in time order, so expiry stops at the first young one. It runs even when not
    // emitting, which lets a stopped trail fade out.
    while (!points.empty() && now - points.front().Time >= time)
        points.pop_front();
    if (!emitting)
        return;
    glm::vec3 p = Transform().Position();
    if (points.empty() || glm::length(p - points.back().Position) >= minVertexDistance)
        points.push_back({ p, now });
}

void TrailRenderer::Collect(DrawList& list)
{
    if (!GetMaterial() || time <= 0.0f)
        return;
    // Newest first: the head follows the object while it emits.
    world.clear();
    ages.clear();
    if (emitting) {
        world.push_back(Transform().Position());
        ages.push_back(0.0);
    }
    for (std::size_t k = points.size(); k-- > 0;) {
        const Point& point = points[k];
        double age = now - point.Time;
        // Every remaining point is older still, so the walk can end here.
        if (age >= time)
            break;
        // The head often sits exactly on the point just recorded, and a zero-length segment would
        // have no direction.
        if (!world.empty() && glm::length(world.back() - point.Position) < 1e-6f)
            continue;
        world.push_back(point.Position);
        ages.push_back(age);
    }
    size_t n = world.size();
    if (n < 2)
        return;
    widths.resize(n);
    us.resize(n);
    colors.resize(n);
    for (size_t i = 0; i < n; ++i) {
        float t = std::clamp(static_cast<float>(ages[i] / time), 0.0f, 1.0f);
        // Spaced by index rather than age; the check above keeps n - 1 at least 1.
        us[i] = static_cast<float>(i) / static_cast<float>(n - 1); // texture stretched over the trail
        widths[i] = startWidth + (endWidth - startWidth) * t;
        colors[i] = startColor + (endColor - startColor) * t;
    }
    DrawItem& item = list.Begin(*this, GetMaterial(), world[0]);
    list.AddRibbon(item, world, widths, colors, us, false, capVertices);
    list.Finish(item);
}

} // namespace engine
