#pragma once
// The ball and everything that follows it: the textured face, three flow strands, a pool of 64
// motes shed behind it and burst out at impacts, four impact rings, the court-wide atmosphere
// flash of a Burst launch, and the two echo balls of the Trinca Vexo power. Every object is made
// once and reused round-robin; the look of each ball style lives in the "VexoBall" shader.
#include "match/HitKind.h"

#include "engine/render/Material.h"

#include <glm/glm.hpp>

#include <array>
#include <memory>
#include <optional>
#include <random>

namespace engine {
class GameObject;
class LineRenderer;
class MeshRenderer;
class TrailRenderer;
} // namespace engine

class MatchSimulation;

class BallVisual {
public:
    static constexpr int MoteCount = 64;
    static constexpr int RingCount = 4;
    static constexpr int StrandCount = 3;
    static constexpr int EchoCount = 2;
    static constexpr int RingPoints = 40;

    struct Mote {
        engine::GameObject* node { nullptr };
        engine::MeshRenderer* renderer { nullptr };
        engine::MaterialPropertyBlock properties;
        glm::vec3 velocity { 0.0f };
        float life { 0.0f };
        float max { 0.0f };
        float size { 0.0f };
        glm::vec4 color { 1.0f };
    };

    struct Burst {
        engine::LineRenderer* ring { nullptr };
        float age { 2.0f };
        glm::vec3 at { 0.0f };
        glm::vec4 color { 1.0f };
    };

    // Builds everything under parent; throws std::logic_error "Ball material missing".
    explicit BallVisual(engine::GameObject& parent);

    void Equip(int index);
    void Reset();
    // Impact effect at a court point; curved when the hit launched a Burst shot.
    void Hit(HitKind kind, glm::vec2 at, bool curved, bool reduced);
    // The atmosphere flash of a Burst launch (at most one every 3 seconds).
    void Special(glm::vec2 at, bool reduced);
    void Draw(const MatchSimulation& state, bool running, bool reduced, float dt);

    int Selected() const { return selected; }
    int ImpactCount() const { return impactCount; }
    int AmbientBursts() const { return ambientBursts; }
    // Objects under the root (itself and hidden ones included) plus the atmosphere quad.
    int ObjectCount() const;
    bool HasTransient() const;

    engine::GameObject* Root() const { return root; }
    engine::GameObject* Face() const { return face; }
    engine::GameObject* Field() const { return fieldObject; }
    engine::Material* CoreMaterial() const { return coreMaterial.get(); }
    engine::Material* TrailMaterial() const { return trailMaterial.get(); }
    engine::Material* FieldMaterial() const { return fieldMaterial.get(); }
    engine::TrailRenderer* Strand(int index) const { return trails.at(size_t(index)); }
    const Mote& MoteAt(int index) const { return motes.at(size_t(index)); }
    const Burst& BurstAt(int index) const { return bursts.at(size_t(index)); }
    int LiveMotes() const;

private:
    void Emit(glm::vec3 at, glm::vec3 velocity, glm::vec4 color, float duration, float size);
    void DrawEchoes(const std::array<std::optional<glm::vec2>, EchoCount>& copies, bool running, bool reduced);
    float Random(float min, float max);

    engine::GameObject* root { nullptr };
    engine::GameObject* face { nullptr };
    engine::GameObject* fieldObject { nullptr };
    std::shared_ptr<engine::Material> coreMaterial;
    std::shared_ptr<engine::Material> trailMaterial;
    std::shared_ptr<engine::Material> particleMaterial;
    std::shared_ptr<engine::Material> fieldMaterial;
    std::array<engine::TrailRenderer*, StrandCount> trails {};
    std::array<Mote, MoteCount> motes;
    std::array<Burst, RingCount> bursts;
    engine::MeshRenderer* field { nullptr };
    int selected { 0 };
    int nextMote { 0 };
    int nextBurst { 0 };
    bool wasMoving { false };
    bool wasCurving { false };
    float emission { 0.0f };
    float time { 0.0f };
    float fieldAge { 2.0f };
    float fieldCooldown { 0.0f };
    int impactCount { 0 };
    int ambientBursts { 0 };
    std::array<engine::GameObject*, EchoCount> echoFaces {};
    std::array<engine::TrailRenderer*, EchoCount> echoTrails {};
    std::shared_ptr<engine::Material> echoCoreMaterial;
    std::shared_ptr<engine::Material> echoTrailMaterial;
    std::mt19937 random { 0xBA11u };
};
