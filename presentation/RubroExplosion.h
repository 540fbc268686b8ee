#pragma once
// The explosion flash of the ImpactoRubro and BolaExplosiva powers: a large quad centred on the
// struck point, played once per hit effect of the campaign run. It runs on unscaled time, so it
// finishes while the match is paused, and a new serve cuts it off.
#include "match/MatchPhase.h"
#include "presentation/HitEffectQuad.h"

namespace engine {
class GameObject;
class MeshRenderer;
} // namespace engine

class CampaignRun;

class RubroExplosion {
public:
    static constexpr float Duration = 0.62f;
    static constexpr float Size = 7.1f;

    // Builds the quad under parent with the resource material "RubroExplosion"; without that
    // material the flash stays invisible.
    explicit RubroExplosion(engine::GameObject& parent);

    // Per frame: starts a flash for a new explosive effect of run, advances the playing one.
    void Draw(const CampaignRun* run, MatchPhase phase, bool reduced);

    engine::MeshRenderer* Face() const { return quad.Face(); }
    float Elapsed() const { return quad.Elapsed(); }
    bool Playing() const { return quad.Playing(); }

private:
    HitEffectQuad quad;
};
