#pragma once
// The campaign's stage numberings. The current one has 200 stages in 10 worlds of 20, each world
// ending in a boss; progress saved or reported in an older numbering is converted to it.
class CampaignLayout {
public:
    static constexpr int Legacy = 1; // a boss every 10 stages, 100 stages
    static constexpr int Expanded = 2; // first boss at 10, then every 30, up to 280 stages
    static constexpr int Current = 3; // a boss every 20, 200 stages
    static constexpr int StagesPerCollection = 20;
    static constexpr int StageCount = 200;
    static constexpr int PreludeStages = 7;

    // Any layout other than 2 and 3 reads as the legacy numbering.
    static int Normalize(int layout);

    static int BossStage(int world, int layout);
    // The world a stage belongs to; stages 0 and below are world 0.
    static int World(int stage, int layout);
    static bool IsBoss(int stage, int layout);
    // The stage's place among the preludes before its world's boss (0 the farthest), or -1.
    static int PreludeStep(int stage, int layout);
    // The stage's number in the current numbering (0..200).
    static int ToCurrentStage(int stage, int layout);
    static int FromLegacyStage(int stage) { return ToCurrentStage(stage, Legacy); }
};
