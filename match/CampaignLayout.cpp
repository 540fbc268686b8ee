/*
 * Converts between stage numbers and worlds for three layouts and maps old progress onto the
 * current one. BossStage and World are the base; IsBoss, PreludeStep and ToCurrentStage build on
 * them. ToCurrentStage keeps bosses on bosses and preludes on preludes, and squeezes or shifts the
 * ordinary stages between them.
 */
#include "match/CampaignLayout.h"

#include <algorithm>

int CampaignLayout::Normalize(int layout) { return layout == Expanded || layout == Current ? layout : Legacy; }

int CampaignLayout::BossStage(int world, int layout)
{
    switch (Normalize(layout)) {
    case Current:
        return 20 * world + 20;
    case Expanded:
        return 30 * world + 10;
    default:
        return 10 * world + 10;
    }
}

int CampaignLayout::World(int stage, int layout)
{
    layout = Normalize(layout);
    // World 0 has only 10 stages here, so counting restarts at 11: 11 to 40 are world 1 and 41
    // starts world 2.
    if (layout == Expanded && stage > 10)
        return (stage - 11) / 30 + 1;
    int size = layout == Current ? StagesPerCollection : 10;
    return (std::max(1, stage) - 1) / size;
}

bool CampaignLayout::IsBoss(int stage, int layout) { return stage == BossStage(World(stage, layout), layout); }

int CampaignLayout::PreludeStep(int stage, int layout)
{
    layout = Normalize(layout);
    int world = World(stage, layout);
    int distance = BossStage(world, layout) - stage;
    // The first world and the legacy numbering have a single prelude stage.
    int preludes = world == 0 || layout == Legacy ? 1 : PreludeStages;
    // With the current boss at 40, stage 33 is step 0 and 39 is step 6; 32 and the boss itself
    // give -1.
    if (distance < 1 || distance > preludes)
        return -1;
    return preludes - distance;
}

int CampaignLayout::ToCurrentStage(int stage, int layout)
{
    layout = Normalize(layout);
    if (stage <= 0 || layout == Current)
        return std::clamp(stage, 0, StageCount);

    bool expanded = layout == Expanded;
    stage = std::min(stage, expanded ? 280 : 100);
    int world = World(stage, layout);
    int size = expanded ? 30 : 10;
    int newBoss = 20 * world + 20;

    if (stage == size * world + 10)
        return newBoss;

    if (PreludeStep(stage, layout) >= 0) {
        int distance = BossStage(world, layout) - stage;
        // A legacy prelude becomes the first of the seven new prelude stages.
        return expanded || world == 0 ? newBoss - distance : newBoss - PreludeStages;
    }

    int first = world == 0 ? 0 : size * (world - 1) + 10;
    int position = stage - first;
    int oldCount = expanded && world > 0 ? 22 : 8;
    int newCount = world == 0 ? 18 : 12;
    if (newCount >= oldCount)
        return 20 * world + position;
    // Rounds up so that position 1 stays 1 and the last old position lands on the last new one:
    // expanded stage 32 is position 22 of 22 and becomes 32, just before the first prelude at 33.
    return 20 * world + (position * newCount + oldCount - 1) / oldCount;
}
