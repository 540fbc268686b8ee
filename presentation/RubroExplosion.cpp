/*
 * Starts a flash when the run reports a new, still running hit effect of an explosive power, and
 * passes every draw on to the quad so that a flash already playing continues.
 */
#include "presentation/RubroExplosion.h"

#include "engine/core/GameObject.h"
#include "engine/render/Renderer.h"
#include "match/campaign/CampaignRun.h"

namespace {

bool Explosive(PhasePower power) { return power == PhasePower::ImpactoRubro || power == PhasePower::BolaExplosiva; }

} // namespace

RubroExplosion::RubroExplosion(engine::GameObject& parent)
    : quad(parent, "Impacto Rubro explosion", "RubroExplosion", Duration)
{
    quad.Face()->Object().Transform().SetLocalScale({ Size, Size, 1.0f });
}

void RubroExplosion::Draw(const CampaignRun* run, MatchPhase phase, bool reduced)
{
    if (quad.NewHitEffect(run) && Explosive(run->HitEffect()) && run->HitEffectTime() > 0.0f) {
        const glm::vec2 at = run->HitEffectPosition();
        // The position is set only at the start, so the flash stays where the hit happened.
        quad.Face()->Object().Transform().SetLocalPosition({ at.x, at.y, -0.2f });
        quad.Start(0.012f);
    }
    quad.Show(run, phase, reduced);
}
