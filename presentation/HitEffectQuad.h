#pragma once
// One quad that plays a short strike for the hit effects of a campaign run. Its owner asks each
// frame whether the run reported a new hit effect and starts the strike for the kinds it draws;
// the strike runs on unscaled time, so it finishes while the match is paused, and a new serve, a
// new run or no run cuts it off.
#include "engine/render/Material.h"
#include "match/MatchPhase.h"
#include "presentation/CampaignRunKey.h"

namespace engine {
class GameObject;
class MeshRenderer;
} // namespace engine

class CampaignRun;

class HitEffectQuad {
public:
    // Builds the quad `objectName` under parent with the resource material `material`; without
    // that material the strike stays invisible.
    HitEffectQuad(engine::GameObject& parent, const char* objectName, const char* material, float duration);

    // True once for each new hit effect of run (a new run starts the count again).
    bool NewHitEffect(const CampaignRun* run);
    // Starts the strike, `at` seconds in.
    void Start(float at) { elapsed = at; }
    // Cuts the strike at a serve or without a run, then shows and advances the playing one.
    void Show(const CampaignRun* run, MatchPhase phase, bool reduced);

    engine::MeshRenderer* Face() const { return face; }
    engine::MaterialPropertyBlock& Properties() { return properties; }
    float Elapsed() const { return elapsed; }
    bool Playing() const { return elapsed < duration; }

private:
    engine::MeshRenderer* face { nullptr };
    engine::MaterialPropertyBlock properties;
    CampaignRunKey previousRun;
    int previousHit { 0 };
    float duration;
    float elapsed;
};
