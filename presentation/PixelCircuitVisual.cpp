/*
 * Turns the run's gate, packet and carrier state into four quads. The constructor builds the group
 * hidden; DrawPixelCircuit then decides on each call which quads show and passes those to
 * DrawPixelPart, which sets transform and shader values. All four share one material and differ
 * only through a property block that is refilled for each quad.
 */
#include "presentation/PixelCircuitVisual.h"
#include "presentation/StageMachineParts.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/render/Mesh.h"
#include "engine/render/PropertySheet.h"
#include "engine/render/Renderer.h"
#include "match/MatchSimulation.h"
#include "match/campaign/CampaignRun.h"

#include <stdexcept>

namespace {

struct Ids {
    int Part { engine::PropertyId("_Part") };
    int Size { engine::PropertyId("_Size") };
    int Direction { engine::PropertyId("_Direction") };
    int Reduced { engine::PropertyId("_Reduced") };
};
const Ids& Id()
{
    // Being local to the function, the ids are looked up on first use rather than during static
    // initialisation, and only once.
    static const Ids ids;
    return ids;
}

using stageparts::Show;

} // namespace

PixelCircuitVisual::PixelCircuitVisual(engine::GameObject& parent)
{
    pixelMaterial = engine::Material::TryLoad("CircuitPixel");
    if (!pixelMaterial)
        throw std::logic_error("Circuit Pixel material missing.");
    // The root has to exist before the first PixelQuad call, which dereferences pixelRoot.
    pixelRoot = &parent.Scene().CreateObject("Circuito Pixel", &parent);
    leftRail = PixelQuad("Pixel gate left");
    rightRail = PixelQuad("Pixel gate right");
    packetFace = PixelQuad("Pixel data packet");
    carrierFace = PixelQuad("Pixel data carrier");
    pixelRoot->SetActive(false);
}

engine::MeshRenderer* PixelCircuitVisual::PixelQuad(const char* name)
{
    return stageparts::Quad(*pixelRoot, name, pixelMaterial);
}

void PixelCircuitVisual::DrawPixelPart(
    engine::MeshRenderer& face, const CampaignRect& bounds, float part, float direction, bool reduced)
{
    const Ids& id = Id();
    // The carrier glow stands in front of everything else on the court.
    const float z = part == Carrier ? -0.14f : 0.19f;
    engine::Transform& t = face.Object().Transform();
    t.SetLocalPosition({ bounds.Center(), z });
    t.SetLocalScale({ bounds.width, bounds.height, 1.0f });
    // One block serves every quad in turn, so it is emptied before the next part's values go in.
    pixelProperties.Clear();
    pixelProperties.SetFloat(id.Part, part);
    pixelProperties.SetVector(id.Size, { bounds.width, bounds.height, 0.0f, 0.0f });
    pixelProperties.SetFloat(id.Direction, direction);
    pixelProperties.SetFloat(id.Reduced, reduced ? 1.0f : 0.0f);
    face.SetPropertyBlock(pixelProperties);
}

void PixelCircuitVisual::DrawPixelCircuit(const MatchSimulation& match, bool reduced)
{
    const CampaignRun* run = match.Campaign();
    const bool shown = run && run->IsPixelCircuit();
    Show(*pixelRoot, shown);
    if (!shown)
        return;

    const PixelCircuitGate& gate = run->PixelGate();
    // Both rails draw the same part; the sign of the direction tells the shader which side it is
    // on.
    DrawPixelPart(*leftRail, gate.Left(), GateRail, 1.0f, reduced);
    DrawPixelPart(*rightRail, gate.Right(), GateRail, -1.0f, reduced);

    const bool packet = run->PixelPacketAvailable();
    Show(packetFace->Object(), packet);
    if (packet) {
        // Only the centre of the packet's bounds is used: the face keeps its fixed 1.9 x 1.66 size
        // whatever the bounds measure.
        const glm::vec2 c = run->PixelPacketBounds().Center();
        DrawPixelPart(
            *packetFace, CampaignRect::Centered(c.x, c.y, PacketWidth, PacketHeight), DataPacket, 1.0f, reduced);
    }

    // The carrier glow follows the carrying ball only while it is in play: not during a serve,
    // and not once the echo ball that held it is gone.
    glm::vec2 at { 0.0f };
    bool carrier = false;
    if (run->PixelPacketInTransit() && match.Phase() == MatchPhase::Playing) {
        const int ball = run->PixelCarrier();
        if (ball == MatchSimulation::PixelPrimaryBall) {
            at = match.Ball();
            carrier = true;
        } else {
            // Carrier numbers run one ahead of copy indices, so carrier 3 reads copy 2. A false
            // result hides the glow.
            carrier = match.TryGetCopy(ball - 1, at);
        }
    }
    Show(carrierFace->Object(), carrier);
    if (carrier)
        DrawPixelPart(
            *carrierFace, CampaignRect::Centered(at.x, at.y, CarrierSize, CarrierSize), Carrier, 1.0f, reduced);
}
