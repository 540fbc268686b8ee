#include "presentation/ColumnLightning.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/render/Mesh.h"
#include "engine/render/PropertySheet.h"
#include "engine/render/Renderer.h"
#include "match/campaign/CampaignRun.h"

namespace {

// Property identifiers, looked up once on first use (after the engine's own statics).
struct Ids {
    int Progress { engine::PropertyId("_Progress") };
    int Reduced { engine::PropertyId("_Reduced") };
    int ImpactY { engine::PropertyId("_ImpactY") };
    int ColumnHeight { engine::PropertyId("_ColumnHeight") };
    int Seed { engine::PropertyId("_Seed") };
};
const Ids& Id()
{
    static const Ids ids;
    return ids;
}

// The top of the court the column reaches, and how far below the struck point it starts.
constexpr float Top = 6.54f;
constexpr float Below = 0.62f;

} // namespace

ColumnLightning::ColumnLightning(engine::GameObject& parent)
{
    engine::GameObject& object = parent.Scene().CreateObject("Raio de Coluna lightning", &parent);
    face = &object.AddComponent<engine::MeshRenderer>(
        engine::Mesh::Quad(), engine::Material::TryLoad("ColumnLightning"));
    face->SetEnabled(false);
}

void ColumnLightning::Draw(const CampaignRun* run, MatchPhase phase, bool reduced)
{
    if (!previousRun.Matches(run)) {
        previousRun.Set(run);
        previousHit = 0;
        elapsed = Duration;
    }
    if (run) {
        if (run->HitEffectSerial() != previousHit) {
            previousHit = run->HitEffectSerial();
            if (run->HitEffect() == PhasePower::RaioDeColuna && run->HitEffectTime() > 0.0f)
                StartStrike(run->HitEffectPosition(), run->HitEffectSerial() + 17 * run->Stage());
        }
        if (phase == MatchPhase::Serving)
            elapsed = Duration;
    } else {
        elapsed = Duration;
    }

    const bool visible = face->GetMaterial() != nullptr && elapsed < Duration;
    face->SetEnabled(visible);
    if (!visible)
        return;
    properties.SetFloat(Id().Progress, elapsed / Duration);
    properties.SetFloat(Id().Reduced, reduced ? 1.0f : 0.0f);
    face->SetPropertyBlock(properties);
    // Unscaled: the strike plays out even while the match is paused.
    elapsed += engine::Time::UnscaledDeltaTime();
}

void ColumnLightning::StartStrike(glm::vec2 impact, int seed)
{
    const float y0 = impact.y - Below;
    const float height = Top - y0;
    engine::Transform& t = face->Object().Transform();
    t.SetLocalPosition({ impact.x, (y0 + Top) / 2.0f, -0.22f });
    t.SetLocalScale({ 2.8f, height, 1.0f });
    properties.SetFloat(Id().ColumnHeight, height);
    properties.SetFloat(Id().ImpactY, Below / height);
    properties.SetFloat(Id().Seed, float(seed));
    elapsed = 0.024f;
}
