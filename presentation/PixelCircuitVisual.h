#pragma once
// The pixel-circuit stage's machine: the two rails of the sliding gate, the data packet waiting
// at the top and the glow around the ball that carries it home. Four quads of the resource
// material "CircuitPixel", built once under the campaign pool and re-placed every frame from the
// match's run; the group hides itself on every other stage and outside the campaign.
#include "engine/render/Material.h"
#include "match/campaign/CampaignRect.h"

#include <memory>

namespace engine {
class GameObject;
class MeshRenderer;
} // namespace engine

class MatchSimulation;

class PixelCircuitVisual {
public:
    // Shader values of `_Part`.
    static constexpr float GateRail = 0.0f;
    static constexpr float DataPacket = 1.0f;
    static constexpr float Carrier = 2.0f;
    static constexpr float PacketWidth = 1.9f;
    static constexpr float PacketHeight = 1.66f;
    static constexpr float CarrierSize = 1.4f;

    // Throws std::logic_error("Circuit Pixel material missing.") without the material.
    explicit PixelCircuitVisual(engine::GameObject& parent);

    // Per frame, also outside the campaign (then the group is hidden).
    void DrawPixelCircuit(const MatchSimulation& match, bool reduced);

    engine::GameObject* Root() const { return pixelRoot; }
    engine::MeshRenderer* LeftRail() const { return leftRail; }
    engine::MeshRenderer* RightRail() const { return rightRail; }
    engine::MeshRenderer* PacketFace() const { return packetFace; }
    engine::MeshRenderer* CarrierFace() const { return carrierFace; }
    const std::shared_ptr<engine::Material>& Material() const { return pixelMaterial; }

private:
    engine::MeshRenderer* PixelQuad(const char* name);
    void DrawPixelPart(
        engine::MeshRenderer& face, const CampaignRect& bounds, float part, float direction, bool reduced);

    std::shared_ptr<engine::Material> pixelMaterial;
    engine::MaterialPropertyBlock pixelProperties;
    engine::GameObject* pixelRoot { nullptr };
    engine::MeshRenderer* leftRail { nullptr };
    engine::MeshRenderer* rightRail { nullptr };
    engine::MeshRenderer* packetFace { nullptr };
    engine::MeshRenderer* carrierFace { nullptr };
};
