/*
 * Draws the chosen arena's frame as a textured mesh with an empty middle and lights it where the
 * ball strikes. The constructor builds one mesh, material and object per catalogue entry, and
 * Apply then switches which object is active. Hit writes into a fixed ring of impact slots; Draw
 * ages those slots and copies them into the shown material, so a hit reaches the shader at the
 * next Draw. The frames share one set of slots, which is why Apply clears it when the arena
 * changes.
 */
#include "presentation/ArenaBorderVisual.h"

#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/core/Scene.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture.h"
#include "match/ArenaCatalog.h"

#include <algorithm>
#include <stdexcept>
#include <string>

namespace {

// Rows are looked up by arena index, so their order must match the arena catalogue; a row moved
// here would cut the hole in the wrong place of another arena's picture.
constexpr std::array<glm::vec4, 16> Openings { {
    { 0.275f, 0.145f, 0.508f, 0.632f },
    { 0.215f, 0.144f, 0.582f, 0.632f },
    { 0.226f, 0.144f, 0.539f, 0.634f },
    { 0.21f, 0.145f, 0.583f, 0.632f },
    { 0.227f, 0.145f, 0.514f, 0.629f },
    { 0.263f, 0.129f, 0.501f, 0.68f },
    { 0.208f, 0.128f, 0.584f, 0.679f },
    { 0.217f, 0.128f, 0.574f, 0.678f },
    { 0.256f, 0.128f, 0.533f, 0.678f },
    { 0.218f, 0.129f, 0.531f, 0.678f },
    { 0.22f, 0.14f, 0.56f, 0.72f },
    { 0.22f, 0.14f, 0.56f, 0.72f },
    { 0.275f, 0.145f, 0.508f, 0.632f },
    { 0.22f, 0.14f, 0.56f, 0.72f },
    { 0.22f, 0.14f, 0.56f, 0.72f },
    { 0.22f, 0.14f, 0.56f, 0.72f },
} };

// Impacts this old or older no longer light the frame.
constexpr float ImpactMaxAge = 3.0f;
// HasTransient stops reporting an impact at this age, although the slot keeps ageing in the shader
// data until ImpactMaxAge.
constexpr float TransientAge = 1.5f;

} // namespace

std::string ArenaBorderVisual::ArtworkPath(int index)
{
    return "Borders/" + std::string(ArenaCatalog::Get(index).ArtworkId);
}

glm::vec4 ArenaBorderVisual::Opening(int index) { return Openings[size_t(std::clamp(index, 0, 15))]; }

std::shared_ptr<engine::Mesh> ArenaBorderVisual::FrameMesh(glm::vec4 opening, int arenaIndex)
{
    const glm::vec2 half = HalfSize(arenaIndex);
    // The stops at 4.4 and 6.6 are the court edges, the same lines Hit snaps impacts to. Changing
    // one without the other would detach the light from the visible inner edge.
    const float xs[6] = { -half.x, -4.4f, -3.6f, 3.6f, 4.4f, half.x };
    const float ys[6] = { -half.y, -6.6f, -5.6f, 5.6f, 6.6f, half.y };
    // The corner bands of the texture keep the proportions of the position stops on the large
    // frames; the standard frames use fixed bands.
    float b = 0.15f, a = 0.1f;
    if (HasExtendedSilhouette(arenaIndex)) {
        // The band between 3.6 and 4.4 is 0.8 of the court's 8.8 width, so it takes the same share
        // of the opening: a width of 0.508 gives b = 0.508 * 0.8 / 8.8, about 0.046.
        b = opening.z * 0.8f / 8.8f;
        a = opening.w * 1.0f / 13.2f;
    }
    const float ox = opening.x, oy = opening.y, ow = opening.z, oh = opening.w;
    const float us[6] = { 0.0f, ox, ox + b, ox + ow - b, ox + ow, 1.0f };
    const float vs[6] = { 0.0f, oy, oy + a, oy + oh - a, oy + oh, 1.0f };

    std::vector<glm::vec3> positions;
    std::vector<glm::vec2> uvs;
    std::vector<std::uint32_t> indices;
    positions.reserve(64);
    uvs.reserve(64);
    indices.reserve(96);
    for (int i = 0; i < 5; ++i)
        for (int j = 0; j < 5; ++j) {
            // Skipping the middle nine of the 25 cells leaves 16 quads, which gives the 64
            // vertices and 96 indices reserved above.
            if (i >= 1 && i <= 3 && j >= 1 && j <= 3)
                continue; // the open court
            const auto base = std::uint32_t(positions.size());
            positions.push_back({ xs[j], ys[i], 0.0f });
            positions.push_back({ xs[j], ys[i + 1], 0.0f });
            positions.push_back({ xs[j + 1], ys[i + 1], 0.0f });
            positions.push_back({ xs[j + 1], ys[i], 0.0f });
            uvs.push_back({ us[j], vs[i] });
            uvs.push_back({ us[j], vs[i + 1] });
            uvs.push_back({ us[j + 1], vs[i + 1] });
            uvs.push_back({ us[j + 1], vs[i] });
            for (std::uint32_t k : { 0u, 1u, 2u, 0u, 2u, 3u })
                indices.push_back(base + k);
        }
    auto mesh = std::make_shared<engine::Mesh>("Border around open court");
    mesh->SetPositions(std::move(positions));
    mesh->SetUvs(std::move(uvs));
    mesh->SetIndices(std::move(indices));
    mesh->RecalculateBounds();
    return mesh;
}

ArenaBorderVisual::ArenaBorderVisual(engine::GameObject& parent)
{
    frames.reserve(ArenaCatalog::Count);
    materials.reserve(ArenaCatalog::Count);
    const auto source = engine::Material::TryLoad("VexoBorder");
    if (!source)
        throw std::logic_error("Border material missing");
    engine::Scene& scene = parent.Scene();
    for (int index = 0; index < ArenaCatalog::Count; ++index) {
        const ArenaTheme& theme = ArenaCatalog::Get(index);
        // Every frame's artwork must exist, but only a shown frame's picture is decoded: most
        // players never look at most arenas, and decoding all of them would slow the start.
        if (!engine::Resources::Find(ArtworkPath(index)))
            throw std::logic_error("Border artwork missing: " + std::string(theme.Id));
        // Each frame needs its own copy, since accent, theme number and, later, the picture differ
        // per arena.
        auto material = engine::Material::Copy(*source);
        material->SetColor("_Accent", theme.Accent);
        material->SetFloat("_Theme", float(index));
        engine::GameObject& frame = scene.CreateObject(std::string(theme.Id) + " sculpted border", &parent);
        frame.Transform().SetLocalPosition({ 0.0f, 0.0f, 0.5f });
        frame.AddComponent<engine::MeshRenderer>(FrameMesh(Opening(index), index), material);
        frames.push_back(&frame);
        materials.push_back(std::move(material));
        textured.push_back(false);
    }
    Reset();
    Apply(0);
}

void ArenaBorderVisual::WriteImpacts(engine::Material& material)
{
    // The material copies the slots into the array it already holds: no allocation per frame.
    static const int impactsId = engine::PropertyId("_Impacts");
    material.SetVectorArray(impactsId, impacts);
}

void ArenaBorderVisual::Apply(int index)
{
    selected = std::clamp(index, 0, int(frames.size()) - 1);
    // The picture is decoded the first time its arena is applied; the flag keeps later visits from
    // loading it again.
    if (!textured[size_t(selected)]) {
        materials[size_t(selected)]->SetTexture("_BaseMap", engine::Texture2D::Load(ArtworkPath(selected)));
        textured[size_t(selected)] = true;
    }
    Reset();
    for (size_t i = 0; i < frames.size(); ++i)
        frames[i]->SetActive(int(i) == selected);
}

void ArenaBorderVisual::Hit(HitKind kind, glm::vec2 at, bool reduced)
{
    // Only the coordinate across the struck side is snapped: a wall hit at (-4.1, 2) lights (-4.4,
    // 2).
    glm::vec2 point;
    if (kind == HitKind::Wall) {
        ++wallImpacts;
        // The inner edge of the side the ball struck.
        point = { at.x >= 0.0f ? 4.4f : -4.4f, at.y };
    } else if (kind == HitKind::Goal) {
        ++goalImpacts;
        point = { at.x, at.y >= 0.0f ? 6.6f : -6.6f };
    } else {
        return;
    }
    // A slot holds x, y, age and strength. Once all eight are in use, the next hit overwrites the
    // oldest.
    impacts[size_t(next)] = { point.x, point.y, 0.0f, reduced ? 0.3f : 1.0f };
    next = (next + 1) % ImpactSlots;
    hasTransient = true;
}

void ArenaBorderVisual::Draw(float dt, bool reduced, float reactorExitHalfWidth)
{
    hasTransient = false;
    for (auto& impact : impacts) {
        impact.z = std::min(impact.z + dt, ImpactMaxAge);
        // The strength test keeps empty slots from counting as running impacts.
        if (impact.z < TransientAge && impact.w > 0.0f)
            hasTransient = true;
    }
    if (materials.empty())
        return;
    engine::Material& material = *materials[size_t(selected)];
    WriteImpacts(material);
    material.SetFloat("_Reduced", reduced ? 1.0f : 0.0f);
    // Looked up once: the name is too long for a small string and Draw runs every frame.
    static const int reactorExitId = engine::PropertyId("_ReactorExitHalfWidth");
    material.SetFloat(reactorExitId, reactorExitHalfWidth);
}

void ArenaBorderVisual::Reset()
{
    // Full age with zero strength marks a slot empty. Every material is rewritten, not just the
    // shown one, so a hidden frame cannot reappear with old impacts. The impact counters keep
    // their totals.
    impacts.fill({ 0.0f, 0.0f, ImpactMaxAge, 0.0f });
    for (auto& material : materials)
        WriteImpacts(*material);
    next = 0;
    hasTransient = false;
}
