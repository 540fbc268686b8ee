#pragma once
// The column strike of the RaioDeColuna power: a tall lightning quad from just below the struck
// point to the top of the court, played once per hit effect of the campaign run. It runs on
// unscaled time, so it finishes while the match is paused, and a new serve cuts it off.
#include "match/MatchPhase.h"
#include "presentation/HitEffectQuad.h"

#include <glm/vec2.hpp>

namespace engine {
class GameObject;
class MeshRenderer;
} // namespace engine

class CampaignRun;

class ColumnLightning {
public:
    static constexpr float Duration = 0.48f;

    // Builds the quad under parent with the resource material "ColumnLightning"; without that
    // material the strike stays invisible.
    explicit ColumnLightning(engine::GameObject& parent);

    // Per frame: starts a strike for a new RaioDeColuna effect of run, advances the playing one.
    void Draw(const CampaignRun* run, MatchPhase phase, bool reduced);
    // Places the column over impact (court point) and starts it.
    void StartStrike(glm::vec2 impact, int seed);

    engine::MeshRenderer* Face() const { return quad.Face(); }
    float Elapsed() const { return quad.Elapsed(); }
    bool Playing() const { return quad.Playing(); }

private:
    HitEffectQuad quad;
};
