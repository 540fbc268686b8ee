#include "presentation/RubroExplosion.h"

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
};
const Ids& Id()
{
    static const Ids ids;
    return ids;
}

bool Explosive(PhasePower power) { return power == PhasePower::ImpactoRubro || power == PhasePower::BolaExplosiva; }

} // namespace

RubroExplosion::RubroExplosion(engine::GameObject& parent)
{
    engine::GameObject& object = parent.Scene().CreateObject("Impacto Rubro explosion", &parent);
    object.Transform().SetLocalScale({ Size, Size, 1.0f });
    face
        = &object.AddComponent<engine::MeshRenderer>(engine::Mesh::Quad(), engine::Material::TryLoad("RubroExplosion"));
    face->SetEnabled(false);
}

void RubroExplosion::Draw(const CampaignRun* run, MatchPhase phase, bool reduced)
{
    if (!previousRun.Matches(run)) {
        previousRun.Set(run);
        previousHit = 0;
        elapsed = Duration;
    }
    if (run) {
        if (run->HitEffectSerial() != previousHit) {
            previousHit = run->HitEffectSerial();
            if (Explosive(run->HitEffect()) && run->HitEffectTime() > 0.0f) {
                const glm::vec2 at = run->HitEffectPosition();
                face->Object().Transform().SetLocalPosition({ at.x, at.y, -0.2f });
                elapsed = 0.012f;
            }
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
    // Unscaled: the flash plays out even while the match is paused.
    elapsed += engine::Time::UnscaledDeltaTime();
}
