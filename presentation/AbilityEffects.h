#pragma once
// The two paddle abilities drawn in the arena from energy lines and glow quads: plasma fins and
// converging filaments while the Burst shot is armed, energy streaks and hexagonal shock fronts
// when it is launched, a honeycomb barrier across the player's goal line while the shield is up,
// and a burst with two discharge waves when the ball strikes the shield. Everything is a fixed
// pool built once; the counters record each event for the self-test.
#include "engine/render/Material.h"

#include <glm/glm.hpp>

#include <array>
#include <memory>
#include <string>
#include <vector>

namespace engine {
class GameObject;
class LineRenderer;
class MeshRenderer;
} // namespace engine

class MatchSimulation;

class AbilityEffects {
public:
    enum class BurstKind { Prepare = 0, Curve = 1, Shield = 2 };

    // Events counted since start-up; they only grow.
    class Counters {
    public:
        int preparations { 0 };
        int curveLaunches { 0 };
        int shieldActivations { 0 };
        int shieldImpacts { 0 };
        int reducedImpacts { 0 };
    };

    class Burst {
    public:
        engine::GameObject* root { nullptr };
        std::array<engine::LineRenderer*, 32> rays {};
        std::array<engine::LineRenderer*, 2> waves {};
        engine::MeshRenderer* glow { nullptr };
        engine::MaterialPropertyBlock properties;
        float age { 0.0f };
        float duration { 0.0f };
        int count { 0 };
        bool reduced { false };
        BurstKind kind { BurstKind::Prepare };
        glm::vec4 color { 1.0f };
    };

    static constexpr int FinCount = 4;
    static constexpr int FilamentCount = 12;
    static constexpr int HexagonCount = 14;
    static constexpr int BurstCount = 4;
    static constexpr int RayCount = 32;
    static constexpr int WavePoints = 33;
    static constexpr float BarrierY = -6.05f;
    static constexpr float ShockDuration = 0.36f;

    // Builds the pool under `parent`; throws when the "VexoEnergy" material is missing.
    explicit AbilityEffects(engine::GameObject& parent);
    AbilityEffects(const AbilityEffects&) = delete;
    AbilityEffects& operator=(const AbilityEffects&) = delete;

    void SetPaddleStyle(int index);
    void PrepareCurve(glm::vec2 paddle, bool reduced);
    void LaunchCurve(glm::vec2 contact, bool reduced);
    void ActivateShield(bool reduced);
    void ShieldImpact(glm::vec2 contact, bool reduced);
    void Reset();
    // One frame: `paddle` is the player paddle's world position.
    void Draw(const MatchSimulation& state, glm::vec3 paddle, bool running, bool reduced, float dt);

    // Objects in the pool's hierarchy, the pool object and hidden ones included.
    int ObjectCount() const;
    // A burst or the shield discharge is still running.
    bool HasTransient() const;

    Counters Stats;

    // Parts read by tests.
    engine::GameObject* Root() const { return root; }
    engine::GameObject* ChargeRoot() const { return chargeRoot; }
    engine::GameObject* BarrierRoot() const { return barrierRoot; }
    const std::array<engine::LineRenderer*, FinCount>& Wings() const { return wings; }
    const std::array<engine::LineRenderer*, FilamentCount>& ChargeStreaks() const { return chargeStreaks; }
    const std::array<engine::LineRenderer*, HexagonCount>& Cells() const { return cells; }
    const std::array<engine::LineRenderer*, 2>& ShockLines() const { return shockLines; }
    const std::array<Burst, BurstCount>& Bursts() const { return bursts; }
    engine::MeshRenderer* ChargeGlow() const { return chargeGlow; }
    engine::MeshRenderer* BarrierGlow() const { return barrierGlow; }
    engine::Material* LineMaterial() const { return lineMaterial.get(); }
    engine::Material* RadialMaterial() const { return radialMaterial.get(); }
    float BarrierOpening() const { return barrierOpening; }
    float ShieldShock() const { return shieldShock; }
    int PaddleStyle() const { return paddleStyle; }

private:
    engine::GameObject& Node(const std::string& name, engine::GameObject* parent);
    engine::LineRenderer& Line(const std::string& name, engine::GameObject* parent, int points, float width, bool loop);
    engine::MeshRenderer& Glow(
        const std::string& name, engine::GameObject* parent, glm::vec3 position, glm::vec3 scale);
    void BeginBurst(glm::vec2 at, BurstKind kind, bool reduced);
    void DrawBurst(Burst& b, float dt);

    engine::GameObject* root { nullptr };
    engine::GameObject* chargeRoot { nullptr };
    engine::GameObject* barrierRoot { nullptr };
    std::array<engine::LineRenderer*, FinCount> wings {};
    std::array<engine::LineRenderer*, FilamentCount> chargeStreaks {};
    std::array<engine::LineRenderer*, HexagonCount> cells {};
    std::array<engine::LineRenderer*, 2> shockLines {};
    std::array<Burst, BurstCount> bursts;
    engine::MeshRenderer* chargeGlow { nullptr };
    engine::MeshRenderer* barrierGlow { nullptr };
    engine::MaterialPropertyBlock chargeProperties;
    engine::MaterialPropertyBlock barrierProperties;
    std::shared_ptr<engine::Material> lineMaterial;
    std::shared_ptr<engine::Material> radialMaterial;
    float time { 0.0f };
    float barrierOpening { 0.0f };
    float shieldShock { ShockDuration };
    bool reducedShock { false };
    int paddleStyle { 0 };
};
