/*
 * Turns a sprite or texture into quads or triangles for the Graphic base, which calls PopulateMesh
 * when its cached mesh is out of date. UiImage picks Simple, Sliced or Filled by its type, and all
 * three take their texture coordinates from OuterUv. Setters mark the mesh dirty only when a value
 * really changes, so assigning the same sprite again costs no rebuild.
 */
#include "engine/ui/Image.h"

#include "engine/render/Mesh.h"
#include "engine/render/Texture.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace engine {

namespace {

glm::vec2 Mix(glm::vec2 a, glm::vec2 b, glm::vec2 t) { return a + (b - a) * t; }

} // namespace

void UiImage::SetSprite(std::shared_ptr<engine::Sprite> value)
{
    if (value == sprite)
        return;
    sprite = std::move(value);
    SetVerticesDirty();
}

std::shared_ptr<Texture> UiImage::MainTexture() const { return sprite ? sprite->Texture : nullptr; }

float UiImage::PreferredSize(int axis)
{
    if (!sprite)
        return 0;
    // A sprite 64 pixels wide at 200 pixels per unit, with a multiplier of 1, gives ppu 2 and a
    // width of 32. The lower bound below keeps a zero ppu from dividing.
    float ppu = sprite->PixelsPerUnit / 100.0f * ppuMultiplier;
    return (axis == 0 ? sprite->Rect.z : sprite->Rect.w) / std::max(ppu, 0.0001f);
}

glm::vec4 UiImage::OuterUv() const
{
    // With no texture size to divide by, the whole 0 to 1 range is used.
    if (!sprite || !sprite->Texture || sprite->Texture->Width() <= 0 || sprite->Texture->Height() <= 0)
        return { 0, 0, 1, 1 };
    float w = static_cast<float>(sprite->Texture->Width()), h = static_cast<float>(sprite->Texture->Height());
    const glm::vec4& r = sprite->Rect;
    // Two corners, not a corner and a size: Rect (32, 0, 64, 64) in a 128 by 128 texture gives
    // (0.25, 0, 0.75, 0.5).
    return { r.x / w, r.y / h, (r.x + r.z) / w, (r.y + r.w) / h };
}

void UiImage::PopulateMesh(UiMesh& mesh, const UiRect& rect)
{
    switch (type) {
    case Type::Simple:
        Simple(mesh, rect);
        break;
    case Type::Sliced:
        // A sprite without borders has nothing to slice, and going through Simple means
        // preserveAspect applies to it.
        if (sprite && sprite->Border != glm::vec4(0))
            Sliced(mesh, rect);
        else
            Simple(mesh, rect);
        break;
    case Type::Filled:
        Filled(mesh, rect);
        break;
    }
}

void UiImage::Simple(UiMesh& mesh, UiRect r)
{
    if (preserveAspect && sprite && sprite->Rect.w > 0 && r.Height > 0) {
        float spriteRatio = sprite->Rect.z / sprite->Rect.w;
        float rectRatio = r.Width / r.Height;
        glm::vec2 pivot = Rect().Pivot();
        // The rectangle shrinks on one axis and stays put at its pivot: a 2:1 sprite in 100 by 100
        // becomes 100 by 50, and a pivot.y of 0.5 moves it up by 25.
        if (spriteRatio > rectRatio) {
            float old = r.Height;
            r.Height = r.Width / spriteRatio;
            r.Y += (old - r.Height) * pivot.y;
        } else {
            float old = r.Width;
            r.Width = r.Height * spriteRatio;
            r.X += (old - r.Width) * pivot.x;
        }
    }
    glm::vec4 uv = OuterUv();
    mesh.AddQuad(r.Min(), r.Max(), { uv.x, uv.y }, { uv.z, uv.w }, Color());
}

void UiImage::Sliced(UiMesh& mesh, const UiRect& r)
{
    glm::vec4 outer = OuterUv();
    float texW = static_cast<float>(std::max(1, sprite->Texture ? sprite->Texture->Width() : 1));
    float texH = static_cast<float>(std::max(1, sprite->Texture ? sprite->Texture->Height() : 1));
    const glm::vec4& b = sprite->Border; // left, bottom, right, top in texture pixels
    // The inner uv uses raw texture pixels; only the drawn border below is scaled by ppu.
    glm::vec4 inner { outer.x + b.x / texW, outer.y + b.y / texH, outer.z - b.z / texW, outer.w - b.w / texH };

    float ppu = std::max(sprite->PixelsPerUnit / 100.0f * ppuMultiplier, 0.0001f);
    glm::vec4 border = b / ppu;
    // A rectangle smaller than its two borders shrinks them in proportion.
    for (int axis = 0; axis < 2; ++axis) {
        float combined = border[axis] + border[axis + 2];
        float size = axis == 0 ? r.Width : r.Height;
        if (size < combined && combined > 0) {
            // Two borders of 20 in a width of 30 get k = 0.75 and become 15 each, which leaves a
            // middle column of zero width that the loop skips.
            float k = size / combined;
            border[axis] *= k;
            border[axis + 2] *= k;
        }
    }
    float xs[4] = { r.X, r.X + border.x, r.X + r.Width - border.z, r.X + r.Width };
    float ys[4] = { r.Y, r.Y + border.y, r.Y + r.Height - border.w, r.Y + r.Height };
    float us[4] = { outer.x, inner.x, inner.z, outer.z };
    float vs[4] = { outer.y, inner.y, inner.w, outer.w };
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) {
            if (!fillCenter && i == 1 && j == 1)
                continue;
            if (xs[i + 1] - xs[i] <= 0 || ys[j + 1] - ys[j] <= 0)
                continue;
            mesh.AddQuad({ xs[i], ys[j] }, { xs[i + 1], ys[j + 1] }, { us[i], vs[j] }, { us[i + 1], vs[j + 1] }, Color());
        }
}

void UiImage::Filled(UiMesh& mesh, const UiRect& r)
{
    if (fillAmount <= 0.0f)
        return;
    glm::vec4 uv = OuterUv();
    glm::vec2 p0 = r.Min(), p1 = r.Max(), t0 { uv.x, uv.y }, t1 { uv.z, uv.w };
    if (fillMethod == FillMethod::Horizontal || fillMethod == FillMethod::Vertical) {
        int axis = fillMethod == FillMethod::Horizontal ? 0 : 1;
        // Horizontal: origin 0 is the left edge; vertical: origin 0 is the bottom edge.
        bool fromMin = fillOrigin == 0;
        // Position and uv are cut by the same fraction, so the picture is cropped and not
        // squeezed: 0.25 of a 200 wide rectangle from the left ends at 50, a quarter of the way
        // through the uv.
        if (fromMin) {
            p1[axis] = p0[axis] + (p1[axis] - p0[axis]) * fillAmount;
            t1[axis] = t0[axis] + (t1[axis] - t0[axis]) * fillAmount;
        } else {
            p0[axis] = p1[axis] - (p1[axis] - p0[axis]) * fillAmount;
            t0[axis] = t1[axis] - (t1[axis] - t0[axis]) * fillAmount;
        }
        mesh.AddQuad(p0, p1, t0, t1, Color());
        return;
    }

    // Radial: a fan from the centre through the rectangle's edge, in the rectangle's normalized
    // square, from the origin's direction, sweeping fillAmount of a full turn.
    static constexpr float startAngles[4] = { -90.0f, 0.0f, 90.0f, 180.0f };
    float start = startAngles[std::clamp(fillOrigin, 0, 3)];
    float sweep = fillAmount * 360.0f;
    float dir = fillClockwise ? -1.0f : 1.0f;
    auto edgePoint = [](float degrees) {
        float a = glm::radians(degrees);
        glm::vec2 d { std::cos(a), std::sin(a) };
        // Stretches the unit direction until its larger component is 1, so 45 degrees lands on the
        // corner (1, 1).
        float k = 1.0f / std::max(std::abs(d.x), std::abs(d.y));
        return d * k; // on the square [-1, 1]^2
    };
    std::vector<std::pair<float, glm::vec2>> boundary;
    boundary.push_back({ 0.0f, edgePoint(start) });
    for (float corner : { 45.0f, 135.0f, 225.0f, 315.0f }) {
        // Degrees travelled from the start to this corner in the fill direction; adding 720 keeps
        // the fmod argument positive. From the bottom (-90) clockwise, corner 225 gives -315 + 720
        // = 405, so it lies 45 degrees along.
        float along = std::fmod((corner - start) * dir + 720.0f, 360.0f);
        if (along > 0.0f && along < sweep)
            boundary.push_back({ along, glm::vec2(corner < 90 || corner > 270 ? 1 : -1, corner < 180 ? 1 : -1) });
    }
    // The corners were visited counter-clockwise from 45 degrees, not in sweep order, and the fan
    // needs them in order. The start point stays first.
    std::sort(boundary.begin() + 1, boundary.end(), [](auto& a, auto& b) { return a.first < b.first; });
    boundary.push_back({ sweep, edgePoint(start + dir * sweep) });

    auto vertex = [&](glm::vec2 n) {
        // The same weights place the point and its uv, so (0, 0) maps to the middle of both.
        glm::vec2 t = (n + 1.0f) * 0.5f;
        return UiVertex { Mix(p0, p1, t), Mix(t0, t1, t), Color() };
    };
    UiVertex centre = vertex({ 0, 0 });
    for (size_t i = 0; i + 1 < boundary.size(); ++i) {
        UiVertex a = vertex(boundary[i].second), b = vertex(boundary[i + 1].second);
        // Keep one winding for every triangle whatever the direction.
        if (fillClockwise)
            mesh.AddTriangle(centre, a, b);
        else
            mesh.AddTriangle(centre, b, a);
    }
}

void RawImage::SetTexture(std::shared_ptr<engine::Texture> value)
{
    if (value == texture)
        return;
    texture = std::move(value);
    SetVerticesDirty();
}

void RawImage::SetUvRect(glm::vec4 value)
{
    if (value == uvRect)
        return;
    uvRect = value;
    SetVerticesDirty();
}

void RawImage::PopulateMesh(UiMesh& mesh, const UiRect& r)
{
    // uvRect holds a size, so the far corner is a sum: (0.5, 0, 0.5, 1) draws the right half of
    // the texture.
    mesh.AddQuad(r.Min(), r.Max(), { uvRect.x, uvRect.y }, { uvRect.x + uvRect.z, uvRect.y + uvRect.w }, Color());
}

} // namespace engine
