/*
 * Plays a strike by feeding elapsed over duration to the quad's material; elapsed at or beyond
 * duration means idle. Each frame an owner calls NewHitEffect, then Start if it wants the effect,
 * then Show. That order matters because a run change stops the strike inside NewHitEffect, and
 * Show draws before it advances the clock.
 */
#include "presentation/HitEffectQuad.h"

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

} // namespace

HitEffectQuad::HitEffectQuad(engine::GameObject& parent, const char* objectName, const char* material, float duration)
    : duration(duration)
    , elapsed(duration)
{
    engine::GameObject& object = parent.Scene().CreateObject(objectName, &parent);
    face = &object.AddComponent<engine::MeshRenderer>(engine::Mesh::Quad(), engine::Material::TryLoad(material));
    face->SetEnabled(false);
}

bool HitEffectQuad::NewHitEffect(const CampaignRun* run)
{
    if (!previousRun.Matches(run)) {
        previousRun.Set(run);
        // Back to zero, so the new run's first effect is reported even if its serial equals the
        // last one seen, while a serial still at 0 reports nothing.
        previousHit = 0;
        elapsed = duration;
    }
    if (!run || run->HitEffectSerial() == previousHit)
        return false;
    previousHit = run->HitEffectSerial();
    return true;
}

void HitEffectQuad::Show(const CampaignRun* run, MatchPhase phase, bool reduced)
{
    if (!run || phase == MatchPhase::Serving)
        elapsed = duration;
    const bool visible = face->GetMaterial() != nullptr && elapsed < duration;
    face->SetEnabled(visible);
    if (!visible)
        return;
    // Stays below 1 because visible requires it: 0.12 s into a 0.48 s strike gives 0.25.
    properties.SetFloat(Id().Progress, elapsed / duration);
    properties.SetFloat(Id().Reduced, reduced ? 1.0f : 0.0f);
    face->SetPropertyBlock(properties);
    // Unscaled: the strike plays out even while the match is paused.
    elapsed += engine::Time::UnscaledDeltaTime();
}
