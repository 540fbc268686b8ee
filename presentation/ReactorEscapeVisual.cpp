/*
 * Places the reactor stage's quads from the run's state on each draw. DrawReactorEscape first
 * settles whether the group shows at all, then draws the exit, and after it the shutter with its
 * rail and the pistons where the run has them. DrawReactorPanel does the placing and fills the one
 * property block that all quads share, so its values hold for a single panel at a time.
 */
#include "presentation/ReactorEscapeVisual.h"
#include "presentation/StageMachineParts.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/render/Mesh.h"
#include "engine/render/PropertySheet.h"
#include "engine/render/Renderer.h"
#include "match/campaign/CampaignRun.h"

#include <stdexcept>

namespace {

struct Ids {
    int State { engine::PropertyId("_State") };
    int Progress { engine::PropertyId("_Progress") };
    int Direction { engine::PropertyId("_Direction") };
    int PanelWidth { engine::PropertyId("_PanelWidth") };
    int Reduced { engine::PropertyId("_Reduced") };
};
const Ids& Id()
{
    static const Ids ids;
    return ids;
}

using stageparts::Show;

} // namespace

ReactorEscapeVisual::ReactorEscapeVisual(engine::GameObject& parent)
{
    material = engine::Material::TryLoad("ReactorCooling");
    if (!material)
        throw std::logic_error("Reactor escape material missing.");
    // ReactorQuad parents to reactorRoot, so the root comes first.
    reactorRoot = &parent.Scene().CreateObject("Reactor escape", &parent);
    reactorExit = ReactorQuad("Reactor exit");
    reactorShutter = ReactorQuad("Reactor shutter");
    reactorTrack = ReactorQuad("Reactor shutter rail");
    reactorPistons[0] = ReactorQuad("Reactor escape piston 0");
    reactorPistons[1] = ReactorQuad("Reactor escape piston 1");
    reactorRoot->SetActive(false);
}

engine::MeshRenderer* ReactorEscapeVisual::ReactorQuad(const char* name)
{
    return stageparts::Quad(*reactorRoot, name, material);
}

void ReactorEscapeVisual::DrawReactorPanel(engine::MeshRenderer& face, glm::vec2 center, float z, glm::vec2 size,
    float part, float state, float direction, bool reduced)
{
    const Ids& id = Id();
    engine::Transform& t = face.Object().Transform();
    t.SetLocalPosition({ center, z });
    t.SetLocalScale({ size, 1.0f });
    reactorProperties.Clear();
    // The names cross here: the shader's `_State` receives the part, while the state argument goes
    // to `_Progress`.
    reactorProperties.SetFloat(id.State, part);
    reactorProperties.SetFloat(id.Progress, state);
    reactorProperties.SetFloat(id.Direction, direction);
    reactorProperties.SetFloat(id.PanelWidth, size.x);
    reactorProperties.SetFloat(id.Reduced, reduced ? 1.0f : 0.0f);
    face.SetPropertyBlock(reactorProperties);
}

void ReactorEscapeVisual::DrawReactorEscape(const CampaignRun* run, bool reduced)
{
    const bool shown = run && run->IsReactorEscape();
    Show(*reactorRoot, shown);
    if (!shown)
        return;

    // The exit is drawn whenever the group shows. Its progress is the flash time as a share of the
    // transition, so half the transition time gives 0.5.
    DrawReactorPanel(*reactorExit, ExitCenter, 0.29f, ExitSize, ExitPart,
        run->ReactorExitFlash() / CampaignRun::ReactorTransitionSeconds, 1.0f, reduced);

    const bool shutter = run->ReactorHasShutter();
    Show(reactorTrack->Object(), shutter);
    Show(reactorShutter->Object(), shutter);
    if (shutter) {
        const CampaignRect bounds = run->ReactorShutterBounds();
        const glm::vec2 c = bounds.Center();
        // The rail takes only its height from the shutter; it stays centred at x 0 with a fixed
        // width while the shutter moves along it.
        DrawReactorPanel(*reactorTrack, { 0.0f, c.y }, 0.35f, { 8.8f, 0.1f }, RailPart, 0.0f, 1.0f, reduced);
        DrawReactorPanel(*reactorShutter, c, 0.14f, { bounds.width, bounds.height }, ShutterPart, 1.0f, 1.0f, reduced);
    }

    const bool pistons = run->ReactorHasPistons();
    for (int i = 0; i < 2; ++i) {
        engine::MeshRenderer& face = *reactorPistons[size_t(i)];
        Show(face.Object(), pistons);
        if (!pistons)
            continue;
        CampaignRect bounds;
        bool solid = false;
        const bool visible = run->TryGetReactorPiston(i, bounds, solid);
        // Solid wins over visible: a solid piston gets 1, one that is visible but not solid 0.5,
        // and one that is neither 0. In the last case the face stays active and the shader
        // receives the 0.
        const float state = solid ? 1.0f : visible ? 0.5f : 0.0f;
        DrawReactorPanel(face, bounds.Center(), 0.13f, { bounds.width, bounds.height }, PistonPart, state,
            i == 0 ? 1.0f : -1.0f, reduced);
    }
}
