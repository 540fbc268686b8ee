/*
 * Builds the mesh of a canvas graphic on demand and keeps it until its version, size or pivot
 * changes. Most setters only bump a counter; LocalMesh compares the counters, calls PopulateMesh
 * and then runs the enabled mesh effects in component order. The tint has its own counter, so a
 * fade leaves the vertices alone. Shadow and Outline append recoloured copies and then reorder the
 * buffers so that the original draws last.
 */
#include "engine/ui/Graphic.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"

#include <algorithm>

namespace engine {

void UiMesh::AddQuad(glm::vec2 p0, glm::vec2 p1, glm::vec2 uv0, glm::vec2 uv1, glm::vec4 c)
{
    // Indices must count from what the mesh already holds: a second quad has base 4 and adds 4, 5,
    // 6, 6, 7, 4.
    auto base = static_cast<std::uint32_t>(Vertices.size());
    Vertices.push_back({ { p0.x, p0.y }, { uv0.x, uv0.y }, c });
    Vertices.push_back({ { p0.x, p1.y }, { uv0.x, uv1.y }, c });
    Vertices.push_back({ { p1.x, p1.y }, { uv1.x, uv1.y }, c });
    Vertices.push_back({ { p1.x, p0.y }, { uv1.x, uv0.y }, c });
    Indices.insert(Indices.end(), { base, base + 1, base + 2, base + 2, base + 3, base });
}

void UiMesh::AddTriangle(const UiVertex& a, const UiVertex& b, const UiVertex& c)
{
    auto base = static_cast<std::uint32_t>(Vertices.size());
    Vertices.push_back(a);
    Vertices.push_back(b);
    Vertices.push_back(c);
    Indices.insert(Indices.end(), { base, base + 1, base + 2 });
}

void Graphic::SetColor(glm::vec4 value)
{
    if (color == value)
        return;
    color = value;
    SetVerticesDirty();
}

void Graphic::SetMaterial(std::shared_ptr<engine::Material> value)
{
    if (material == value)
        return;
    material = std::move(value);
    SetVerticesDirty();
}

void Graphic::SetTintColor(glm::vec4 value)
{
    // Cancelled before the equality test, or a running fade would go on changing the tint in
    // Update.
    fading = false;
    if (tint == value)
        return;
    tint = value;
    ++tintVersion;
}

void Graphic::CrossFadeColor(glm::vec4 target, float duration, bool ignoreTimeScale, bool useAlpha)
{
    if (!useAlpha)
        target.a = tint.a;
    // Update divides by the duration, so zero has to be dealt with here by setting the colour at
    // once.
    if (duration <= 0.0f || !IsActiveAndEnabled()) {
        SetTintColor(target);
        return;
    }
    // Asking again for the same target lets the running fade continue; restarting it would put
    // fadeElapsed back to 0 on each call.
    if (fading && fadeTo == target)
        return;
    fadeFrom = tint;
    fadeTo = target;
    fadeElapsed = 0;
    fadeDuration = duration;
    fadeUnscaled = ignoreTimeScale;
    fading = tint != target;
}

void Graphic::Update()
{
    if (!fading)
        return;
    fadeElapsed += fadeUnscaled ? Time::UnscaledDeltaTime() : Time::DeltaTime();
    float t = std::clamp(fadeElapsed / fadeDuration, 0.0f, 1.0f);
    tint = fadeFrom + (fadeTo - fadeFrom) * t;
    ++tintVersion;
    if (t >= 1.0f)
        fading = false;
}

RectTransform& Graphic::Rect() const
{
    if (!rect) {
        rect = Object().GetComponent<RectTransform>();
        if (!rect)
            rect = &Object().AddComponent<RectTransform>();
    }
    return *rect;
}

void Graphic::PopulateMesh(UiMesh& out, const UiRect& r)
{
    out.AddQuad(r.Min(), r.Max(), { 0, 0 }, { 1, 1 }, color);
}

const UiMesh& Graphic::LocalMesh()
{
    UiRect r = Rect().Rect();
    glm::vec2 pivot = Rect().Pivot();
    // meshVersion starts at 1 and builtVersion at 0, so the first call builds whatever the size.
    if (builtVersion == meshVersion && builtSize == r.Size() && builtPivot == pivot && !MeshStale())
        return mesh;
    mesh.Clear();
    PopulateMesh(mesh, r);
    // Each effect receives the previous one's output, so an Outline placed after a Shadow outlines
    // the shadow too.
    for (auto& owned : Object().Components())
        if (auto* effect = dynamic_cast<MeshEffect*>(owned.get()); effect && effect->Enabled())
            effect->ModifyMesh(mesh);
    builtVersion = meshVersion;
    builtSize = r.Size();
    builtPivot = pivot;
    return mesh;
}

void MeshEffect::Changed()
{
    if (auto* g = Object().GetComponent<Graphic>())
        g->SetVerticesDirty();
}

// Copies only the first vertexCount vertices, so Outline can call it four times without
// duplicating earlier copies. With useGraphicAlpha, an effect alpha of 0.5 over a vertex alpha of
// 0.5 gives 0.25.
void Shadow::AppendShadow(UiMesh& out, size_t vertexCount, size_t indexCount, glm::vec2 offset)
{
    auto base = static_cast<std::uint32_t>(out.Vertices.size());
    for (size_t i = 0; i < vertexCount; ++i) {
        UiVertex v = out.Vertices[i];
        float alpha = effectColor.a * (useGraphicAlpha ? v.Color.a : 1.0f);
        v.Position += offset;
        v.Color = glm::vec4(glm::vec3(effectColor), alpha);
        out.Vertices.push_back(v);
    }
    for (size_t i = 0; i < indexCount; ++i)
        out.Indices.push_back(out.Indices[i] + base);
}

namespace {

// Moves the copies (everything after the original) in front, so they draw behind it.
void PutOriginalLast(UiMesh& mesh, size_t vertexCount, size_t indexCount)
{
    auto originalVertices = static_cast<std::uint32_t>(vertexCount);
    auto copies = static_cast<std::uint32_t>(mesh.Vertices.size() - vertexCount);
    std::rotate(mesh.Vertices.begin(), mesh.Vertices.begin() + static_cast<std::ptrdiff_t>(vertexCount), mesh.Vertices.end());
    // Has to run before the indices are rotated, while i < indexCount still marks the original.
    // For a shadowed quad the original's 0 to 3 become 4 to 7, and the copy's 4 to 7 become 0 to
    // 3.
    for (size_t i = 0; i < mesh.Indices.size(); ++i) {
        std::uint32_t& index = mesh.Indices[i];
        index = i < indexCount ? index + copies : index - originalVertices;
    }
    std::rotate(mesh.Indices.begin(), mesh.Indices.begin() + static_cast<std::ptrdiff_t>(indexCount), mesh.Indices.end());
}

} // namespace

void Shadow::ModifyMesh(UiMesh& out)
{
    size_t n = out.Vertices.size(), m = out.Indices.size();
    if (n == 0)
        return;
    AppendShadow(out, n, m, effectDistance);
    PutOriginalLast(out, n, m);
}

void Outline::ModifyMesh(UiMesh& out)
{
    size_t n = out.Vertices.size(), m = out.Indices.size();
    if (n == 0)
        return;
    glm::vec2 d = EffectDistance();
    AppendShadow(out, n, m, { d.x, d.y });
    AppendShadow(out, n, m, { d.x, -d.y });
    AppendShadow(out, n, m, { -d.x, d.y });
    AppendShadow(out, n, m, { -d.x, -d.y });
    PutOriginalLast(out, n, m);
}

} // namespace engine
