/*
 * Builds one model for each catalogue style, shows the selected one and animates it. Each model is
 * made of quads that cut rectangles out of the style's artwork, and it keeps their materials so
 * Equip can give them the texture and Draw can feed them charge and impact. The constructor builds
 * the models untextured and ends with Equip(0); a later Equip loads a style's artwork the first
 * time it is shown. Draw moves only the selected model's parts, all relative to a root that
 * follows the paddle.
 */
#include "presentation/PaddleVisual.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture.h"
#include "match/PaddleCatalog.h"
#include "presentation/ArenaPresentation.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>

namespace {

// Three bands stack to 0.28, which is why the constructor starts them at -0.14.
constexpr float BandHeight = 0.093333f;
constexpr float FaceDepth = -0.27f;
constexpr float FragmentDepth = -0.3f;

// Steps towards target by at most maxDelta and lands on it exactly, so it never overshoots.
float MoveTowards(float current, float target, float maxDelta)
{
    if (std::abs(target - current) <= maxDelta)
        return target;
    return current + (target > current ? maxDelta : -maxDelta);
}

glm::vec4 Rect(const ArtworkRect& r) { return { r.x, r.y, r.width, r.height }; }

} // namespace

// Loads the artwork at once, unlike the models' own materials, which wait for Equip.
std::shared_ptr<engine::Material> PaddleVisual::ArtworkMaterial(int index, bool ui)
{
    auto material = UntexturedMaterial(index, ui);
    material->SetTexture("_BaseMap", engine::Texture2D::Load(PaddleCatalog::Get(index).ArtworkPath()));
    return material;
}

std::shared_ptr<engine::Material> PaddleVisual::UntexturedMaterial(int index, bool ui)
{
    const PaddleStyle& style = PaddleCatalog::Get(index);
    const PaddleArtworkLayout layout = style.Layout();
    auto material = engine::Material::TryLoad("VexoPaddle");
    if (!material)
        throw std::logic_error("VexoPaddle material missing");
    material->SetVector("_BodyRect", Rect(layout.body));
    material->SetColor("_AccentColor", style.Accent);
    material->SetColor("_ChargeColor", ArenaPresentation::CurveColor);
    material->SetFloat("_Model", float(index));
    if (ui)
        material->SetFloat("_ZTest", 8.0f);
    return material;
}

// Adds a quad to the model and records its material in model.materials. A quad left out of that
// list would get neither its texture from Equip nor the charge and impact values from Draw.
engine::GameObject& PaddleVisual::Face(Model& model, int index, glm::vec4 uv, glm::vec3 position, glm::vec2 size)
{
    engine::GameObject& face = root->Scene().CreateObject("Animated paddle artwork", model.root);
    face.Transform().SetLocalPosition(position);
    face.Transform().SetLocalScale({ size.x, size.y, 1.0f });
    // The artwork itself is decoded when the model is first shown (Equip).
    auto material = UntexturedMaterial(index, false);
    // The quad shows only its own rectangle of the artwork.
    material->SetTextureScale("_BaseMap", { uv.z, uv.w });
    material->SetTextureOffset("_BaseMap", { uv.x, uv.y });
    face.AddComponent<engine::MeshRenderer>(engine::Mesh::Quad(), material);
    model.materials.push_back(std::move(material));
    return face;
}

PaddleVisual::PaddleVisual(engine::GameObject& parent)
{
    engine::Scene& scene = parent.Scene();
    root = &scene.CreateObject("Player paddle models", &parent);
    // Sized before the loop, so the Model references taken below are not invalidated by growth.
    models.resize(PaddleCatalog::Count);
    for (int i = 0; i < PaddleCatalog::Count; ++i) {
        const PaddleStyle& style = PaddleCatalog::Get(i);
        const PaddleArtworkLayout layout = style.Layout();
        const glm::vec4 body = Rect(layout.body);
        Model& model = models[size_t(i)];
        model.root = &scene.CreateObject(std::string(style.Name), root);
        if (i == ForgeStyle) {
            // Splits the body into three equal bands, bottom to top, centred at about -0.093, 0
            // and 0.093. Only the outer two are remembered, because Draw moves them apart while
            // the middle one stays.
            for (int k = 0; k < 3; ++k) {
                glm::vec4 uv { body.x, body.y + body.w * float(k) / 3.0f, body.z, body.w / 3.0f };
                glm::vec3 at { 0.0f, (float(k) + 0.5f) * BandHeight - 0.14f, FaceDepth };
                engine::GameObject& band = Face(model, i, uv, at, { BodyWidth, BandHeight });
                if (k == 0)
                    model.bottom = &band;
                if (k == 2)
                    model.top = &band;
            }
        } else {
            Face(model, i, body, { 0.0f, 0.0f, FaceDepth }, { BodyWidth, BodyHeight });
        }
        if (i == CrystalStyle) {
            const glm::vec2 bodySize { body.z, body.w };
            const glm::vec2 bodyCentre = glm::vec2(body.x, body.y) + bodySize * 0.5f;
            const glm::vec2 scale { BodyWidth, BodyHeight };
            for (const ArtworkRect& d : layout.decorations) {
                const glm::vec4 uv = Rect(d);
                const glm::vec2 centre = glm::vec2(uv.x, uv.y) + glm::vec2(uv.z, uv.w) * 0.5f;
                // Converts from artwork space to model space relative to the body: a decoration
                // centred half a body width to the right of the body's centre lands at x = 0.5 *
                // BodyWidth. Sizes scale the same way, so proportions are kept.
                const glm::vec2 offset = (centre - bodyCentre) / bodySize * scale;
                const glm::vec2 size = glm::vec2(uv.z, uv.w) / bodySize * scale;
                const glm::vec3 at { offset, FragmentDepth };
                model.fragments.push_back(&Face(model, i, uv, at, size));
                // Kept in step with fragments, since Draw reads both lists with the same index.
                model.fragmentOrigins.push_back(at);
            }
        }
        model.root->SetActive(i == 0);
    }
    Equip(0);
}

// Out-of-range indices are clamped to the nearest style. Charge and impact restart at zero, so the
// new model does not inherit a half-finished animation.
void PaddleVisual::Equip(int index)
{
    charge = 0.0f;
    impact = 0.0f;
    selected = std::clamp(index, 0, int(models.size()) - 1);
    Model& shown = models[size_t(selected)];
    // Each style's artwork is loaded once and shared by its quads; later switches only toggle
    // visibility.
    if (!shown.textured) {
        auto artwork = engine::Texture2D::Load(PaddleCatalog::Get(selected).ArtworkPath());
        for (auto& material : shown.materials)
            material->SetTexture("_BaseMap", artwork);
        shown.textured = true;
    }
    for (size_t i = 0; i < models.size(); ++i)
        models[i].root->SetActive(int(i) == selected);
}

glm::vec4 PaddleVisual::Accent() const { return PaddleCatalog::Get(selected).Accent; }

void PaddleVisual::Draw(glm::vec3 position, bool armed, bool reduced, float dt)
{
    root->Transform().SetLocalPosition(position);
    time += dt;
    // A full charge or release takes 1/7 s, about 0.14 s, and a full impact fades in 1/6 s.
    charge = MoveTowards(charge, armed ? 1.0f : 0.0f, 7.0f * dt);
    impact = MoveTowards(impact, 0.0f, 6.0f * dt);

    Model& model = models[size_t(selected)];
    for (auto& material : model.materials) {
        material->SetFloat("_Charged", charge);
        material->SetFloat("_Impact", reduced ? 0.3f * impact : impact);
        material->SetFloat("_Reduced", reduced ? 1.0f : 0.0f);
    }

    const float c = std::clamp(charge, 0.0f, 1.0f);
    // Fragments exist only on the crystal model. Each slides from its bobbing rest place to a
    // gathered place as the charge grows; the index offsets the sine so they do not move in
    // unison.
    for (size_t i = 0; i < model.fragments.size(); ++i) {
        const glm::vec3 o = model.fragmentOrigins[i];
        const float fi = float(i);
        const float bob = reduced ? 0.0f : 0.035f * std::sin(2.2f * time + fi);
        const float lane = float(i % 3);
        const float side = o.x >= 0.0f ? 1.0f : -1.0f;
        // Fragments gather on the side they started from, in three lanes: (0.40, 0.22), (0.54,
        // 0.26) and (0.68, 0.30) by distance and height, then repeating.
        const glm::vec3 gathered { side * (0.4f + 0.14f * lane), 0.22f + 0.04f * lane, o.z };
        const glm::vec3 rest { o.x, o.y + bob, o.z };
        engine::Transform& t = model.fragments[i]->Transform();
        t.SetLocalPosition(rest + c * (gathered - rest));
        // Swings up to 9 degrees at rest and settles to zero at full charge.
        const float tilt = reduced ? 0.0f : (1.0f - charge) * 9.0f * std::sin(1.7f * time + fi);
        t.SetLocalEulerAngles({ 0.0f, 0.0f, tilt });
    }

    // Set only on the banded model. At zero charge this matches the built position; full charge
    // opens a gap of 0.045 on either side of the middle band.
    if (model.top)
        model.top->Transform().SetLocalPosition({ 0.0f, BandHeight + 0.045f * charge, FaceDepth });
    if (model.bottom)
        model.bottom->Transform().SetLocalPosition({ 0.0f, -BandHeight - 0.045f * charge, FaceDepth });
}
