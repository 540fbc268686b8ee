#pragma once
// One attempt at one campaign stage. The run decides what the stage is (boss, special objective
// stage or brick stage), builds its board, keeps lives, boss health and shield, runs the timed
// obstacle waves and the boss hazards, hands out phase powers, resolves every contact of a ball
// with the board and says when the stage is cleared or lost. The match owns the current run and
// calls it every physics step; the presentation and the HUD read its state every frame.
//
// Court units, x to the right (side walls at +-4.4), y up; the player's paddle is at y -5.35.
// Once a stage runs nothing here allocates: lists are sized at construction and only reused.
#include "match/CampaignBoss.h"
#include "match/HitKind.h"
#include "match/PreparationBonus.h"
#include "match/campaign/CampaignBrick.h"
#include "match/campaign/CampaignObstacle.h"
#include "match/campaign/CampaignRect.h"
#include "match/campaign/PhasePower.h"
#include "match/campaign/PixelCircuitGate.h"
#include "protocol/CampaignRecords.h"

#include <array>
#include <cstdint>
#include <glm/vec2.hpp>
#include <optional>
#include <random>
#include <string>
#include <vector>

class CampaignRun {
public:
    // Powers.
    static constexpr int StandardPickupCount = 4;
    // Cosmos stage.
    static constexpr int CosmosDifficulty = 8;
    static constexpr float SatelliteWidth = 1.72f;
    static constexpr float SatelliteLaneSpacing = 0.36f;
    static constexpr float SatelliteWarning = 0.65f;
    static constexpr std::array<int, 6> PlanetSlots { 0, 2, 4, 1, 3, 5 };
    // Nexus stage.
    static constexpr float NexusOpeningSeconds = 0.58f;
    static constexpr float NexusArmorRadius = 0.68f;
    static constexpr float NexusCoreRadius = 0.54f;
    static constexpr float NexusPaddleWarning = 0.55f;
    static constexpr float NexusPaddleDuration = 2.15f;
    static constexpr int NexusPaddleLanes = 6;
    // Reactor-escape stage.
    static constexpr int ReactorSectorCount = 3;
    static constexpr float ReactorExitHalfWidth = 1.14f;
    static constexpr float ReactorTransitionSeconds = 0.9f;
    static constexpr float PistonPeriod = 3.04f;
    static constexpr float PistonWarning = 0.63f;
    static constexpr float PistonRetractEnd = 2.32f;
    static constexpr CampaignRect ReactorCeilingLeft { -4.7f, 6.6f, 4.7f - 1.14f, 0.4f };
    static constexpr CampaignRect ReactorCeilingRight { 1.14f, 6.6f, 4.7f - 1.14f, 0.4f };

    // A new attempt with a fresh random run id. Absent rules mean a default rules record.
    CampaignRun(int stage, const std::optional<CampaignRules>& rules, PreparationBonus bonus);
    // The attempt identified by runId: the same id, stage and rules give the same board.
    CampaignRun(int stage, const std::optional<CampaignRules>& rules, PreparationBonus bonus, std::string runId);

    // What the stage is ------------------------------------------------------------------------
    const std::string& RunId() const { return runId; }
    int Stage() const { return stage; }
    int BossRank() const { return bossRank; }
    const CampaignRules& Rules() const { return rules; }
    PreparationBonus Bonus() const { return bonus; }
    bool HasBonus(PreparationBonus flag) const { return ::HasBonus(bonus, flag); }
    bool IsBoss() const { return isBoss; }
    const CampaignBoss* ThemedBoss() const { return themedBoss; }
    bool IsSolarSphinx() const { return isSolarSphinx; }
    float BossDifficulty() const { return bossDifficulty; }
    bool UsesThemedBlocks() const { return usesThemedBlocks; }
    bool OpeningAttackUsesEnergy() const { return openingAttackUsesEnergy; }
    int PreludeStep() const { return preludeStep; }

    // The boss of a stage's world (bossEvery is kept for callers; the layout decides).
    static const CampaignBoss& CollectionForStage(int stage, int bossEvery, int layout);
    static bool UsesThemedBlocksAt(int stage, const CampaignRules& rules);
    static bool UsesPlanets(int stage, int bossEvery, int layout);
    static bool UsesReactorEscape(int stage, int bossEvery, int layout);
    static bool UsesPixelCircuit(int stage, int bossEvery, int layout);
    static bool UsesNexusSystem(int stage, int layout);

    // State ------------------------------------------------------------------------------------
    const std::vector<CampaignBrick>& Bricks() const { return bricks; }
    const std::vector<CampaignObstacle>& Obstacles() const { return obstacles; }
    int Lives() const { return lives; }
    int BossHealth() const { return bossHealth; }
    int BossMaxHealth() const { return bossMaxHealth; }
    int Continues() const { return continues; }
    bool Completed() const { return completed; }
    float BossShield() const { return bossShield; }
    float BossPower() const { return bossPower; }
    // Reactor escape: exits still to make; otherwise bricks still standing.
    int Remaining() const;

    // Called by the match ----------------------------------------------------------------------
    void Tick(float dt);
    // The machine returned the ball. On boss stages every n-th return raises the boss's shield
    // line and power flash; true when it did.
    bool OpponentReturned();
    void ConsumeBossShield() { bossShield = 0.0f; }
    // The ball got past the boss; true when that beat it.
    bool HitBoss();
    // The ball was lost below the court; true when no life is left.
    bool LoseLife();
    // One more life after the service granted a continue; each grant counts once.
    bool Continue(const std::string& verifiedGrant);
    // The swept contact of one straight ball step with the board and the solid hazards. On a hit
    // gives the corrected ball position, the bounce normal and what was hit. copyIndex is the
    // echo ball's index (ignored for the main ball).
    bool Contact(glm::vec2 previous, glm::vec2 position, float radius, bool toxic, glm::vec2& corrected,
        glm::vec2& normal, HitKind& kind, bool primary, int copyIndex);

    // A point moving from a to b against the rectangle grown by radius. A segment that starts
    // inside never hits, so a ball caught inside a box leaves it freely.
    static bool Sweep(glm::vec2 a, glm::vec2 b, const CampaignRect& rect, float radius, float& t, glm::vec2& normal);
    static bool SweepCircle(
        glm::vec2 previous, glm::vec2 position, glm::vec2 center, float radius, float& time, glm::vec2& normal);

    // Phase powers and pickups -----------------------------------------------------------------
    PhasePower Pickup() const { return pickup; }
    glm::vec2 PickupPosition() const { return pickupPosition; }
    bool PickupReady() const { return pickup != PhasePower::None && pickupAge >= PickupShowSeconds; }
    PhasePower ArmedPower() const { return armedPower; }
    float WideTime() const { return wideTime; }
    PhasePower LastPower() const { return lastPower; }
    float FeedbackTime() const { return feedbackTime; }
    PhasePower HitEffect() const { return hitEffect; }
    glm::vec2 HitEffectPosition() const { return hitEffectPosition; }
    float HitEffectTime() const { return hitEffectTime; }
    int HitEffectSerial() const { return hitEffectSerial; }
    bool CanArmExplosiveBall() const;

    // The power caught by the player's paddle this frame, or None.
    PhasePower Collect(float playerX, float paddleHalf);
    void ArmExplosiveBall() { armedPower = PhasePower::BolaExplosiva; }
    // The velocity after the boss's field hazards (vortex, steam, current).
    glm::vec2 ApplyCurrent(glm::vec2 position, glm::vec2 velocity, float dt) const;
    // At most one one-shot hazard (inversion, shockwave, portal) acting on the main ball's step.
    bool ApplyCrossingPower(glm::vec2 previous, glm::vec2& position, glm::vec2& velocity, float radius);
    // Raises a boss hazard's obstacles on the given side (+1 or -1).
    void StartBossHazard(CampaignHazard hazard, int side);
    // Turns a velocity by `turn` radians away from the vertical, keeping its speed and its
    // vertical direction; never past 1.09 rad from the vertical.
    static glm::vec2 Deflect(glm::vec2 velocity, float turn);

    // Nexus stage ------------------------------------------------------------------------------
    bool IsNexusStage() const { return isNexusStage; }
    const CampaignBrick* NexusCore() const { return isNexusStage ? &bricks[NexusCoreId] : nullptr; }
    int NexusGeneratorCount() const { return isNexusStage ? 2 : 0; }
    int NexusGeneratorsRemaining() const;
    float NexusOpeningProgress() const { return nexusOpeningProgress; }
    bool NexusCoreExposed() const { return nexusOpeningProgress >= 1.0f; }
    std::string NexusObjective() const;
    bool IsNexusDevice(const CampaignBrick& brick) const { return isNexusStage && brick.id >= 0 && brick.id <= 2; }
    static CampaignRect NexusRoofBounds(const CampaignBrick& device);

    // Cosmos stage -----------------------------------------------------------------------------
    bool IsOrbitStage() const { return isOrbitStage; }
    void AdvanceCosmos(float dt);

    // Pixel-circuit stage ----------------------------------------------------------------------
    bool IsPixelCircuit() const { return isPixelCircuit; }
    const PixelCircuitGate& PixelGate() const { return pixelGate; }
    int PixelPacketGoal() const { return pixelPacketGoal; }
    int PixelPacketsSaved() const { return pixelPacketsSaved; }
    float PixelProgress() const;
    CampaignRect PixelPacketBounds() const { return pixelPacketBounds; }
    bool PixelPacketAvailable() const { return isPixelCircuit && !completed && pixelCarrier < 0; }
    bool PixelPacketInTransit() const { return pixelCarrier >= 0; }
    int PixelCarrier() const { return pixelCarrier; }
    void AdvancePixelGate(float dt);
    // A ball (0 main, 1 and 2 echo balls) came back off the paddle; true when that completed
    // the stage.
    bool SavePixelPacket(int ball);
    void DropPixelPacket(int ball);
    void PromotePixelCarrier(int copy);

    // Reactor-escape stage ---------------------------------------------------------------------
    bool IsReactorEscape() const { return isReactorEscape; }
    int ReactorExits() const { return reactorExits; }
    float ReactorExitFlash() const { return reactorExitFlash; }
    bool ReactorHasShutter() const { return isReactorEscape && reactorExits == 1; }
    bool ReactorHasPistons() const { return isReactorEscape && reactorExits == 2; }
    CampaignRect ReactorShutterBounds() const { return ReactorShutterAt(reactorClock); }
    bool TryGetReactorPiston(int index, CampaignRect& bounds, bool& solid) const;
    void AdvanceReactorEscape(float dt, bool playing);
    bool TryRecordReactorExit(glm::vec2 previous, glm::vec2 position, float radius);
    bool ContactReactor(
        glm::vec2 previous, glm::vec2 position, float radius, glm::vec2& point, glm::vec2& normal, HitKind& kind) const;
    float ReactorClock() const { return reactorClock; }
    static CampaignRect ReactorShutterAt(float clock);
    // Piston 0 or 1 at a reactor clock: false once retracted (not visible).
    static bool ReactorPistonAt(int index, float clock, CampaignRect& bounds, bool& solid);
    // A point moving from start to end against a rectangle moving from `before` to `after`.
    static bool SweepReactorPart(glm::vec2 start, glm::vec2 end, const CampaignRect& before, const CampaignRect& after,
        float radius, float& time, glm::vec2& normal);

private:
    static constexpr float PickupShowSeconds = 0.8f;
    static constexpr int NexusCoreId = 2;

    void BuildBrickBoard();
    int RollBrickTier(std::mt19937& generator, int tierCount) const;
    void TickPowers(float dt);
    void TickObstacles(float dt);
    void TickWaves(float dt);
    void UpdateHazard(CampaignObstacle& obstacle) const;
    void DamageBrick(int target, int damage, bool primary);
    void StrikeNeighbours(int target, int count, int damage, bool straight, float limit);
    void AddObstacle(CampaignHazard hazard, CampaignRect bounds, float motion);

    void CreateNexusSystem();
    void StartNexusPaddles();
    void PlaceNexusPaddle(CampaignObstacle& paddle, int band, int previousLane);
    void TickNexusSystem(float dt);
    bool SweepNexusDevice(const CampaignBrick& target, glm::vec2 from, glm::vec2 to, float radius, float& time,
        glm::vec2& normal, bool& hitRoof) const;

    void CreatePlanets();
    void StartCosmosTraffic();
    void PlaceSatellite(CampaignObstacle& satellite, int band, float direction, float age);

    void CreatePixelCircuit();
    void PlacePixelPacket();
    bool SweepPixelPacket(glm::vec2 start, glm::vec2 end, float radius, float& time, glm::vec2& normal) const;
    bool SweepPixelWall(
        glm::vec2 start, glm::vec2 end, float radius, bool carrying, float& closest, glm::vec2& normal) const;

    float Random01(std::mt19937& generator) const;
    int RandomBelow(std::mt19937& generator, int n) const;

    std::string runId;
    CampaignRules rules;
    int stage { 1 };
    int bossRank { 0 };
    PreparationBonus bonus { PreparationBonus::None };
    std::vector<CampaignBrick> bricks;
    std::vector<CampaignObstacle> obstacles;
    int lives { 0 };
    int bossHealth { 0 };
    int bossMaxHealth { 0 };
    int continues { 0 };
    bool completed { false };
    const CampaignBoss* themedBoss { nullptr };
    float bossShield { 0.0f };
    float bossPower { 0.0f };
    bool isBoss { false };
    bool isSolarSphinx { false };
    float bossDifficulty { 0.1f };
    bool usesThemedBlocks { false };
    bool openingAttackUsesEnergy { false };
    int preludeStep { -1 };
    bool isNexusStage { false };
    bool isOrbitStage { false };
    bool isPixelCircuit { false };
    bool isReactorEscape { false };

    std::vector<std::string> usedGrants;
    float waveClock { 0.0f };
    int waveCount { 0 };
    int bossReturns { 0 };
    bool openingStrikePending { false };

    // Powers.
    PhasePower pickup { PhasePower::None };
    glm::vec2 pickupPosition { 0.0f, 0.0f };
    float pickupAge { 0.0f };
    float pickupClock { 4.0f };
    int pickupCounter { 0 };
    PhasePower armedPower { PhasePower::None };
    float wideTime { 0.0f };
    PhasePower lastPower { PhasePower::None };
    float feedbackTime { 0.0f };
    PhasePower hitEffect { PhasePower::None };
    glm::vec2 hitEffectPosition { 0.0f, 0.0f };
    float hitEffectTime { 0.0f };
    int hitEffectSerial { 0 };

    // Nexus.
    float nexusOpeningProgress { 0.0f };
    std::mt19937 nexusRandom;

    // Cosmos.
    std::mt19937 trafficRandom;
    std::array<int, 2> satelliteLane { -1, -1 };

    // Pixel circuit.
    PixelCircuitGate pixelGate;
    int pixelPacketGoal { 0 };
    int pixelPacketsSaved { 0 };
    int pixelCarrier { -1 };
    CampaignRect pixelPacketBounds;
    float pixelPacketAge { 0.0f };
    glm::vec2 pixelPacketPreviousCenter { 0.0f, 0.0f };

    // Reactor escape.
    int reactorExits { 0 };
    float reactorExitFlash { 0.0f };
    float reactorClock { 0.0f };
    float reactorPreviousClock { 0.0f };
};
