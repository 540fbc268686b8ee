#pragma once
// The reactor-escape stage's machine: the exit panel in the gap of the ceiling, the sweeping
// shutter on its rail (second sector) and the two wall pistons (third sector). Quads of the
// resource material "ReactorCooling", built once under the campaign pool and re-placed every
// frame from the run; the group hides itself on every other stage and outside the campaign.
#include "engine/render/Material.h"

#include <glm/vec2.hpp>

#include <array>
#include <memory>

namespace engine {
class GameObject;
class MeshRenderer;
} // namespace engine

class CampaignRun;

class ReactorEscapeVisual {
public:
    // Shader values of `_State`: which part a quad draws.
    static constexpr float ExitPart = 0.0f;
    static constexpr float ShutterPart = 1.0f;
    static constexpr float PistonPart = 2.0f;
    static constexpr float RailPart = 3.0f;
    static constexpr glm::vec2 ExitCenter { 0.0f, 7.28f };
    static constexpr glm::vec2 ExitSize { 2.5f, 1.64f };

    // Throws std::logic_error("Reactor escape material missing.") without the material.
    explicit ReactorEscapeVisual(engine::GameObject& parent);

    // Per frame; a null run (outside the campaign) hides the group.
    void DrawReactorEscape(const CampaignRun* run, bool reduced);

    engine::GameObject* Root() const { return reactorRoot; }
    engine::MeshRenderer* Exit() const { return reactorExit; }
    engine::MeshRenderer* Shutter() const { return reactorShutter; }
    engine::MeshRenderer* Track() const { return reactorTrack; }
    engine::MeshRenderer* Piston(int index) const { return reactorPistons[size_t(index)]; }
    const std::shared_ptr<engine::Material>& Material() const { return material; }

private:
    engine::MeshRenderer* ReactorQuad(const char* name);
    void DrawReactorPanel(engine::MeshRenderer& face, glm::vec2 center, float z, glm::vec2 size, float part,
        float state, float direction, bool reduced);

    std::shared_ptr<engine::Material> material;
    engine::MaterialPropertyBlock reactorProperties;
    engine::GameObject* reactorRoot { nullptr };
    engine::MeshRenderer* reactorExit { nullptr };
    engine::MeshRenderer* reactorShutter { nullptr };
    engine::MeshRenderer* reactorTrack { nullptr };
    std::array<engine::MeshRenderer*, 2> reactorPistons {};
};
