#include "presentation/ColumnLightning.h"

#include "engine/core/GameObject.h"
#include "engine/render/PropertySheet.h"
#include "engine/render/Renderer.h"
#include "match/campaign/CampaignRun.h"

namespace {

// Property identifiers, looked up once on first use (after the engine's own statics).
struct Ids {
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
    : quad(parent, "Raio de Coluna lightning", "ColumnLightning", Duration)
{
}

void ColumnLightning::Draw(const CampaignRun* run, MatchPhase phase, bool reduced)
{
    if (quad.NewHitEffect(run) && run->HitEffect() == PhasePower::RaioDeColuna && run->HitEffectTime() > 0.0f)
        StartStrike(run->HitEffectPosition(), run->HitEffectSerial() + 17 * run->Stage());
    quad.Show(run, phase, reduced);
}

void ColumnLightning::StartStrike(glm::vec2 impact, int seed)
{
    const float y0 = impact.y - Below;
    const float height = Top - y0;
    engine::Transform& t = quad.Face()->Object().Transform();
    t.SetLocalPosition({ impact.x, (y0 + Top) / 2.0f, -0.22f });
    t.SetLocalScale({ 2.8f, height, 1.0f });
    quad.Properties().SetFloat(Id().ColumnHeight, height);
    quad.Properties().SetFloat(Id().ImpactY, Below / height);
    quad.Properties().SetFloat(Id().Seed, float(seed));
    quad.Start(0.024f);
}
