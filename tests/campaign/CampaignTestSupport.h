#pragma once
// Small helpers shared by the campaign tests: the current rules, and one straight ball step
// through the run's contact routine.
#include "match/campaign/CampaignRun.h"

#include <algorithm>
#include <string>

namespace campaigntest {

inline CampaignRules CurrentRules()
{
    CampaignRules rules;
    rules.layoutVersion = 3;
    rules.maxStages = 200;
    rules.bossEvery = 20;
    return rules;
}

inline CampaignRules LegacyRules() { return CampaignRules {}; }

struct StepResult {
    bool hit { false };
    glm::vec2 corrected { 0.0f, 0.0f };
    glm::vec2 normal { 0.0f, 0.0f };
    HitKind kind { HitKind::Paddle };
};

inline StepResult Step(CampaignRun& run, glm::vec2 from, glm::vec2 to, bool primary = true, bool toxic = false,
    int copyIndex = -1, float radius = 0.17f)
{
    StepResult r;
    r.hit = run.Contact(from, to, radius, toxic, r.corrected, r.normal, r.kind, primary, copyIndex);
    return r;
}

// A step that meets the given brick from straight below at its centre.
inline StepResult HitFromBelow(CampaignRun& run, const CampaignBrick& brick, bool primary = true, bool toxic = false)
{
    glm::vec2 c = brick.bounds.Center();
    return Step(run, { c.x, brick.bounds.Bottom() - 0.3f }, { c.x, brick.bounds.Bottom() - 0.1f }, primary, toxic,
        primary ? -1 : 0);
}

inline int AliveCount(const CampaignRun& run)
{
    return static_cast<int>(
        std::count_if(run.Bricks().begin(), run.Bricks().end(), [](const CampaignBrick& b) { return b.Alive(); }));
}

// The live brick lowest on the court (the first one a ball from below can reach), or -1.
inline int LowestBrick(const CampaignRun& run)
{
    int best = -1;
    for (size_t i = 0; i < run.Bricks().size(); ++i) {
        const auto& b = run.Bricks()[i];
        if (!b.Alive())
            continue;
        if (best < 0 || b.bounds.y < run.Bricks()[static_cast<size_t>(best)].bounds.y)
            best = static_cast<int>(i);
    }
    return best;
}

// Advances the run's own clock in frames of dt for the given seconds.
inline void TickFor(CampaignRun& run, float seconds, float dt = 0.1f)
{
    int frames = static_cast<int>(seconds / dt + 0.5f);
    for (int i = 0; i < frames; ++i)
        run.Tick(dt);
}

} // namespace campaigntest
