#pragma once
// The rules engine of one paddle-and-ball match on a vertical court: the serve, the ball's flight
// in fixed substeps, wall bounces, paddle returns, the machine opponent, the shield, points and
// the end at 7. It knows nothing of screens, sound or input: the controller moves the player's
// paddle and advances it once per frame; everything else reads its state and its three events.
//
// Court units, x to the right, y upward, origin at the centre; the player's paddle is at the
// bottom (y -5.35), the machine's at the top. All arithmetic is single precision.
#include "engine/core/Event.h"
#include "match/HitKind.h"
#include "match/MatchPhase.h"
#include "match/ShieldAvailability.h"
#include "match/campaign/CampaignRun.h"
#include "protocol/DuelRecords.h"

#include <array>
#include <cstdint>
#include <glm/vec2.hpp>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <vector>

class MatchSimulation {
public:
    static constexpr float HalfWidth = 4.4f;
    static constexpr float PaddleY = 5.35f;
    static constexpr float GoalY = 6.6f;
    static constexpr float PaddleHalf = 0.9f;
    static constexpr float Radius = 0.17f;
    static constexpr float PaddleDepth = 0.14f;
    static constexpr float MaxSpeed = 14.0f;
    static constexpr int EnergyPerHit = 24;
    static constexpr int BlockEnergyPerHit = 10;
    static constexpr int BurstCost = 40;
    static constexpr int ShieldCost = 60;
    static constexpr int ExplosiveBallCost = 80;
    static constexpr int WinningScore = 7;
    static constexpr int CopyCount = 2;
    static constexpr float CopyRadius = 0.12f;
    static constexpr int PixelPrimaryBall = 0;

    // The longest frame the match advances by, and the substep it is cut into.
    static constexpr float MaxFrame = 0.1f;
    static constexpr float Substep = 0.004f;
    static constexpr int MaxSubsteps = 25;
    // How many substeps a tick of dt seconds runs: ceil(dt / 0.004), 1 to 25.
    static int SubstepsFor(float dt);

    explicit MatchSimulation(int seed);

    // A new match against the machine at skill `difficulty` (clamped to 0..1).
    void Start(float difficulty);
    // Moves the player's paddle toward x by at most 24 units per second. Called every frame
    // before Tick, in every phase.
    void MovePlayer(float x, float dt);
    // Advances the match by dt seconds (clamped to 0..0.1; NaN, infinite or negative is no time).
    void Tick(float dt);
    // Places the ball in flight; the self-test uses it to stage contacts.
    void SetTestBall(glm::vec2 position, glm::vec2 velocity);

    // Abilities. Each returns whether it took effect.
    bool ArmCurve();
    bool ArmBurst();
    // The primary ability of themed-block campaign stages: pays 80 energy and has the run arm its
    // explosive ball for the next brick hit.
    bool ArmExplosiveBall();
    bool ActivateShield();
    void SetOnlineAbilities(bool enabled) { matchAbilitiesEnabled = enabled; }
    // The equipped ball's special behaviour and cooldown cuts; called after each start.
    void SetSpecialBall(int index);
    // The equipped paddle's extra width and shield time; called after each start.
    void SetPaddleAttributes(int index);

    // Duels: the server runs the match; its "state" snapshots are buffered and played back
    // 0.1 s behind the newest, and the simulation is not ticked.
    void ApplyDuel(DuelMessage m);
    void PredictDuel(float dt);
    void EndDuel(bool won);
    static constexpr int DuelFrameCapacity = 12;

    // Match state, read every frame by the presentation, the HUD and the controller.
    glm::vec2 Ball() const { return ball; }
    glm::vec2 Velocity() const { return velocity; }
    float PlayerX() const { return playerX; }
    float OpponentX() const { return opponentX; }
    int PlayerScore() const { return playerScore; }
    int OpponentScore() const { return opponentScore; }
    int Rally() const { return rally; }
    int BestRally() const { return bestRally; }
    float Energy() const { return energy; }
    float CurveCooldown() const { return curveCooldown; }
    float ShieldCooldown() const { return shieldCooldown; }
    float ShieldTime() const { return shieldTime; }
    bool CurveArmed() const { return curveArmed; }
    int SpecialBall() const { return specialBall; }
    bool LastHitSpecial() const { return lastHitSpecial; }
    float SpecialTime() const { return specialTime; }
    float Countdown() const { return countdown; }
    MatchPhase Phase() const { return phase; }
    float Difficulty() const { return difficulty; }
    float RemoteShield() const { return remoteShield; }
    // The equipped title's paddle width bonus; it counts only in campaign stages.
    int CampaignPaddleTitlePercent() const { return campaignPaddleTitlePercent; }
    void SetCampaignPaddleTitlePercent(int percent) { campaignPaddleTitlePercent = percent; }

    float PlayerHalfWidth() const;
    bool CurveActive() const;

    bool BurstEnabled() const;
    bool MatchAbilitiesEnabled() const;
    bool ExplosiveBallEnabled() const;
    int PrimaryAbilityCost() const;
    bool BurstReady() const;
    bool PrimaryAbilityReady() const;
    bool PrimaryAbilityArmed() const;
    ShieldAvailability ShieldState() const;
    float BurstCooldownDuration() const;
    float ShieldCooldownDuration() const;

    // Every contact and every point: what was hit, where, and which side it concerns.
    engine::Event<HitKind, glm::vec2, bool> Impact;
    // Every ball collision (paddles, walls, shields), just before its Impact; drives haptics.
    engine::Event<HitKind> BallCollision;
    // After every point (true: the player scored).
    engine::Event<bool> Scored;

    // Campaign stages ---------------------------------------------------------------------------
    // One echo ball of the TrincaVexo power.
    struct PhaseBall {
        glm::vec2 position { 0.0f, 0.0f };
        glm::vec2 velocity { 0.0f, 0.0f };
        bool active { false };
    };
    // Starts a campaign stage against the run's boss difficulty; the player serves. A given run
    // id rebuilds that run's board, an empty one starts a fresh run.
    void StartCampaign(
        int stage, const std::optional<CampaignRules>& rules, PreparationBonus bonus, const std::string& runId = {});
    // One more life after the service granted a continue; false when the run refuses it.
    bool ContinueCampaign(const std::string& verifiedGrant);
    // The stage is cleared: play stops and Scored(true) is raised.
    void CompleteCampaign();
    // A ball left the reactor through its exit: the next sector, or the clear. True when it did.
    bool HandleReactorExit(glm::vec2 previous, glm::vec2 position, float radius);
    // The position of an active echo ball while a campaign stage is in play.
    bool TryGetCopy(int index, glm::vec2& position) const;
    // The attached stage, or null outside the campaign.
    const CampaignRun* Campaign() const { return campaign.get(); }
    // The velocity of a ball that caught the data packet: same speed, heading down at the player.
    static glm::vec2 PixelReturnVelocity(glm::vec2 incoming);

private:
    void SpawnCopies();
    void ClearCopies();
    bool PromoteCopy();
    void StepCopies(float dt);
    bool HasMachinePaddle() const { return !campaign || campaign->IsBoss(); }
    bool HasQuickCooldown() const { return campaign && campaign->HasBonus(PreparationBonus::QuickCooldown); }
    float CampaignWidthFactor() const;
    glm::vec2 CampaignServePoint() const;
    void LaunchCampaignServe();
    void TickCampaignServe(float dt);
    void CollectCampaignPower();
    void AdvanceCampaignSubstep(float h);
    bool CampaignContact(glm::vec2& previous);
    bool CampaignCeiling(glm::vec2 previous);
    void CampaignBallOut();
    void CampaignOpponentReturned(float hitX);

    std::array<PhaseBall, CopyCount> copies {};
    std::unique_ptr<CampaignRun> campaign;

    void BeginServe();
    void Launch();
    void TickOpponent(float dt);
    void StepBall(float h);
    bool TryPaddle(glm::vec2 previous, float line, float paddle, bool player);
    void Goal(bool player);
    void ReportCollision(HitKind kind, glm::vec2 at, bool player);
    void NewAimError();
    float Random01();
    void DeriveDuelCollisions(const DuelMessage& p, const DuelMessage& m);

    glm::vec2 ball { 0.0f, 0.0f };
    glm::vec2 velocity { 0.0f, 0.0f };
    float playerX { 0.0f };
    float opponentX { 0.0f };
    int playerScore { 0 };
    int opponentScore { 0 };
    int rally { 0 };
    int bestRally { 0 };
    float energy { 0.0f };
    float curveCooldown { 0.0f };
    float shieldCooldown { 0.0f };
    float shieldTime { 0.0f };
    bool curveArmed { false };
    int specialBall { 0 };
    bool lastHitSpecial { false };
    float specialTime { 0.0f };
    int ballCurveReduction { 0 };
    int ballShieldReduction { 0 };
    float countdown { 0.0f };
    MatchPhase phase { MatchPhase::Ready };
    float difficulty { 0.5f };
    int campaignPaddleTitlePercent { 0 };
    int paddleWidthPercent { 0 };
    int shieldDurationPercent { 0 };
    float remoteShield { 0.0f };

    std::mt19937 random;
    float curve { 0.0f };
    float curveDistance { 0.0f };
    float aiClock { 0.0f };
    float aiTarget { 0.0f };
    float aiError { 0.0f };
    int server { 0 };
    bool initialCampaignServe { false };
    bool burstArmed { false };
    bool matchAbilitiesEnabled { false };
    std::optional<DuelMessage> duelSnapshot; // the last applied snapshot
    std::vector<DuelMessage> duelFrames; // oldest first, at most 12
    float duelPlayback { 0.0f }; // the playback clock, in snapshot seconds
};
