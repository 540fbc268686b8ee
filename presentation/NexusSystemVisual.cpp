/*
 * Builds the machine's sprites and tinted cubes once under a single root, then poses them from the
 * run's core, bricks and obstacles on each DrawNexus call. The constructor gives the moving parts
 * placeholder positions and sizes, so they are not in place until DrawNexus has run. A frame goes
 * through the core, the paddles, and then for each side the plate, generator, roof, cables and
 * health lights. Sprites are placed by DrawNexusGraphic, while cubes are coloured by SetTint,
 * which refills one shared property block. With reduced set, the pulses and flashes are held at
 * fixed values.
 */
#include "presentation/NexusSystemVisual.h"
#include "presentation/StageMachineParts.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/render/Mesh.h"
#include "engine/render/PropertySheet.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture.h"
#include "match/PaddleCatalog.h"
#include "match/campaign/CampaignRun.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>

namespace {

// Looked up on first use, after the engine's own statics.
int BaseColor()
{
    static const int id = engine::PropertyId("_BaseColor");
    return id;
}

float Clamp01(float v) { return std::clamp(v, 0.0f, 1.0f); }
// Eases with zero slope at both ends. The curve only behaves for p within 0 to 1, so DrawNexus
// clamps before calling.
float Smoothstep(float p) { return p * p * (3.0f - 2.0f * p); }
// Blends towards white: a = 0 keeps the colour, a = 1 gives pure white.
glm::vec3 Whitened(glm::vec3 color, float a) { return color + a * (glm::vec3(1.0f) - color); }

using stageparts::Show;

// The defence paddle: the body of paddle style 0's artwork. Without that artwork a plain white
// body keeps the paddle visible.
std::shared_ptr<engine::Sprite> PaddleSprite()
{
    const PaddleStyle& style = PaddleCatalog::Get(0);
    auto texture = engine::Texture2D::Load(style.ArtworkPath());
    if (!texture)
        texture = engine::Texture2D::White();
    const ArtworkRect body = style.Layout().body;
    const float w = float(std::max(texture->Width(), 1));
    const float h = float(std::max(texture->Height(), 1));
    // The layout holds fractions of the artwork, scaled here to pixels. A body without area falls
    // back to the whole texture.
    glm::vec4 rect { body.x * w, body.y * h, body.width * w, body.height * h };
    if (rect.z <= 0.0f || rect.w <= 0.0f)
        rect = { 0.0f, 0.0f, w, h };
    return engine::Sprite::Create(texture, rect, { 0.5f, 0.5f }, 100.0f);
}

} // namespace

// Scales the region from the reference space to the real atlas size and flips y, because bounds
// count from the top and the sprite rect from the bottom. PlateRegion starts at 651 and is 580
// high, so its rect begins at 1254 - 651 - 580 = 23, or 46 in an atlas 2508 pixels high.
std::shared_ptr<engine::Sprite> NexusSystemVisual::NexusSprite(
    const std::shared_ptr<engine::Texture2D>& atlas, glm::vec4 bounds)
{
    const float w = float(atlas->Width()) / AtlasSpace;
    const float h = float(atlas->Height()) / AtlasSpace;
    const glm::vec4 rect { bounds.x * w, (AtlasSpace - bounds.y - bounds.w) * h, bounds.z * w, bounds.w * h };
    return engine::Sprite::Create(atlas, rect, { 0.5f, 0.5f }, 100.0f);
}

NexusSystemVisual::NexusSystemVisual(engine::GameObject& parent, std::shared_ptr<engine::Material> glowMaterial)
    : glow(std::move(glowMaterial))
{
    auto atlas = engine::Texture2D::Load("NexusSystemAtlas");
    if (!atlas)
        throw std::logic_error("Nexus system artwork missing.");
    const auto generator = NexusSprite(atlas, GeneratorRegion);
    const auto core = NexusSprite(atlas, CoreRegion);
    const auto plate = NexusSprite(atlas, PlateRegion);

    // Must exist before the first NexusGraphic or GlowBox call, since both create their objects
    // under it.
    nexusRoot = &parent.Scene().CreateObject("Nexus generators and reactor", &parent);
    nexusCoreVisual = NexusGraphic("Nexus core", core);
    nexusCoreRoof = NexusGraphic("Nexus core upper armor", plate);
    nexusCoreRoof->Object().Transform().SetLocalEulerAngles({ 0.0f, 0.0f, -90.0f });
    nexusCoreWeakEdge = &GlowBox("Nexus core weak edge", glm::vec3(0.0f), { 0.51f, 0.075f, 0.02f });

    const auto paddle = PaddleSprite();
    for (int i = 0; i < 2; ++i) {
        const std::string index = std::to_string(i);
        nexusPaddles[size_t(i)] = NexusGraphic(("Nexus defense paddle " + index).c_str(), paddle);
        // Unit placeholder: DrawNexusPaddles sets the real scale from the obstacle's width, as
        // DrawNexusCable does for the cables below.
        nexusPaddleStrips[size_t(i)]
            = &GlowBox(("Nexus defense paddle " + index + " strip").c_str(), glm::vec3(0.0f), glm::vec3(1.0f));
        nexusGenerators[size_t(i)] = NexusGraphic("Nexus generator", generator);
        nexusGeneratorRoofs[size_t(i)] = NexusGraphic("Nexus generator upper armor", plate);
        nexusGeneratorRoofs[size_t(i)]->Object().Transform().SetLocalEulerAngles({ 0.0f, 0.0f, -90.0f });
        nexusGeneratorWeakEdges[size_t(i)]
            = &GlowBox("Nexus generator weak edge", glm::vec3(0.0f), { 0.59f, 0.075f, 0.02f });
        nexusPlates[size_t(i)] = NexusGraphic("Nexus sliding armor", plate);
        // The second plate mirrors the first, so the pair is symmetric about the core.
        nexusPlates[size_t(i)]->SetFlipX(i == 1);
        for (int k = 0; k < 3; ++k) {
            nexusCables[size_t(i)][size_t(k)] = &GlowBox("Nexus cable", glm::vec3(0.0f), glm::vec3(1.0f));
            nexusIndicators[size_t(i)][size_t(k)]
                = &GlowBox("Nexus health light", glm::vec3(0.0f), { 0.12f, 0.045f, 0.02f });
        }
    }
    // The two bars are placed and tinted here only, 0.47 either side of y = 5.05. They do not
    // follow the core's bounds, so moving the core means changing these numbers too.
    SetTint(GlowBox("Nexus core bar", { 0.0f, 5.05f - 0.47f, 0.26f }, { 3.42f, 0.055f, 0.02f }), BarColor);
    SetTint(GlowBox("Nexus core bar", { 0.0f, 5.05f + 0.47f, 0.26f }, { 3.42f, 0.055f, 0.02f }), BarColor);
    // Hidden until DrawNexus meets a run on the Nexus stage.
    nexusRoot->SetActive(false);
}

engine::SpriteRenderer* NexusSystemVisual::NexusGraphic(const char* name, const std::shared_ptr<engine::Sprite>& sprite)
{
    engine::GameObject& object = nexusRoot->Scene().CreateObject(name, nexusRoot);
    return &object.AddComponent<engine::SpriteRenderer>(sprite);
}

engine::GameObject& NexusSystemVisual::GlowBox(const char* name, glm::vec3 at, glm::vec3 size)
{
    engine::GameObject& box = nexusRoot->Scene().CreateObject(name, nexusRoot);
    box.Transform().SetLocalPosition(at);
    box.Transform().SetLocalScale(size);
    box.AddComponent<engine::MeshRenderer>(engine::Mesh::Cube(), glow);
    return box;
}

// Colours one cube without touching the glow material they all share. The object must carry a
// MeshRenderer, as those from GlowBox do; Clear drops what the previous cube left in the block.
void NexusSystemVisual::SetTint(engine::GameObject& graphic, glm::vec4 color)
{
    properties.Clear();
    properties.SetColor(BaseColor(), color);
    graphic.GetComponent<engine::MeshRenderer>()->SetPropertyBlock(properties);
}

void NexusSystemVisual::DrawNexusGraphic(
    engine::SpriteRenderer& renderer, glm::vec2 point, float z, glm::vec2 size, glm::vec3 color)
{
    engine::Transform& t = renderer.Object().Transform();
    t.SetLocalPosition({ point, z });
    const glm::vec2 own = renderer.Sprite() ? renderer.Sprite()->Size() : glm::vec2(1.0f);
    t.SetLocalScale({ own.x > 0.0f ? size.x / own.x : 0.0f, own.y > 0.0f ? size.y / own.y : 0.0f, 1.0f });
    renderer.SetColor({ color, 1.0f });
}

// Draws the armoured roof of the core or a generator, plus the strip along its bottom edge that
// glows while the device is vulnerable. A full ArmorFlash gives g = 0.87, which turns the roof
// from pale blue to orange, about (0.99, 0.70, 0.36).
void NexusSystemVisual::DrawDirectionalArmor(const CampaignBrick& device, engine::SpriteRenderer& roof,
    engine::GameObject& weakEdge, bool vulnerable, float pulse, bool reduced)
{
    const CampaignRect r = CampaignRun::NexusRoofBounds(device);
    const float g = reduced ? 0.0f : Clamp01(0.87f * device.ArmorFlash);
    // The plate artwork stands upright; turned -90 degrees its width runs along the roof's height.
    DrawNexusGraphic(
        roof, r.Center(), 0.07f, { r.height, r.width }, { 0.91f + 0.09f * g, 0.97f - 0.31f * g, 1.0f - 0.73f * g });
    // Half the strip's height is 0.0375, so at 0.035 above the bottom it sits almost flush with
    // the device's lower edge.
    weakEdge.Transform().SetLocalPosition({ device.bounds.Center().x, device.bounds.Bottom() + 0.035f, 0.075f });
    SetTint(weakEdge, vulnerable ? pulse * glm::vec4(0.11f, 1.23f, 1.58f, 1.0f) : glm::vec4(0.22f, 0.31f, 0.36f, 1.0f));
}

// Pairs the first two obstacles with the two paddles by index. A missing obstacle or one with a
// negative age hides both paddle and strip.
void NexusSystemVisual::DrawNexusPaddles(const CampaignRun& run, bool reduced)
{
    const auto& obstacles = run.Obstacles();
    for (int i = 0; i < 2; ++i) {
        engine::SpriteRenderer& paddle = *nexusPaddles[size_t(i)];
        engine::GameObject& strip = *nexusPaddleStrips[size_t(i)];
        const bool present = size_t(i) < obstacles.size() && obstacles[size_t(i)].age >= 0.0f;
        Show(paddle.Object(), present);
        Show(strip, present);
        if (!present)
            continue;
        const CampaignObstacle& obstacle = obstacles[size_t(i)];
        const bool active = obstacle.Active(run.Rules());
        const CampaignRect& b = obstacle.bounds;
        DrawNexusGraphic(paddle, b.Center(), 0.16f, { b.width, b.height }, { 1.0f, 1.0f, 1.0f });
        // Replaces the opaque white just set by DrawNexusGraphic, so this must come second; an
        // inactive paddle is drawn at 0.32 alpha.
        paddle.SetColor({ 1.0f, 0.7f, 0.47f, active ? 1.0f : 0.32f });
        strip.Transform().SetLocalPosition({ b.Center().x, b.Bottom() + 0.023f, 0.11f });
        strip.Transform().SetLocalScale({ 0.78f * b.width, active ? 0.026f : 0.014f, 0.02f });
        // A paddle still rising blinks its strip as a warning.
        const float f = reduced ? 1.0f : 0.6f + 0.24f * std::sin(24.0f * obstacle.age);
        // Active strips shine steadily at 1. While rising, f swings between 0.36 and 0.84, so k
        // runs from about 0.22 to 0.50, or holds at 0.6 when reduced.
        const float k = active ? 1.0f : 0.6f * f;
        SetTint(strip, { 1.8f * k, 0.6f * k, 0.11f * k, k });
    }
}

// Stretches a cube between two points: centred on the midpoint, turned to the segment's angle. The
// extra length equals the cable's thickness, half at each end, so segments meeting at a right
// angle fill their corner.
void NexusSystemVisual::DrawNexusCable(engine::GameObject& cable, glm::vec2 from, glm::vec2 to, glm::vec4 color)
{
    engine::Transform& t = cable.Transform();
    t.SetLocalPosition({ (from + to) * 0.5f, 0.31f });
    t.SetLocalScale({ glm::length(to - from) + 0.035f, 0.035f, 0.02f });
    t.SetLocalEulerAngles({ 0.0f, 0.0f, glm::degrees(std::atan2(to.y - from.y, to.x - from.x)) });
    SetTint(cable, color);
}

void NexusSystemVisual::DrawNexus(const CampaignRun* run, bool reduced)
{
    // The core is dereferenced below, so a Nexus stage without one hides the group as well.
    const bool shown = run && run->IsNexusStage() && run->NexusCore();
    Show(*nexusRoot, shown);
    if (!shown)
        return;

    const float t = float(engine::Time::RealtimeSinceStartup());
    // Swings between 0.92 and 1.0 on real time, independent of the match clock.
    const float pulse = reduced ? 1.0f : 0.96f + 0.04f * std::sin(5.0f * t);
    // How far the plates are open, 0 to 1, eased so they start and stop gently.
    const float o = Smoothstep(Clamp01(run->NexusOpeningProgress()));

    const CampaignBrick& core = *run->NexusCore();
    // The core brightens from 0.44 to pulse as the plates open: half open with pulse 1 gives 0.72.
    // A completed run dims it to 0.24.
    const float e = run->Completed() ? 0.24f : 0.44f + o * (pulse - 0.44f);
    DrawNexusGraphic(
        *nexusCoreVisual, core.bounds.Center(), 0.21f, { core.bounds.width, core.bounds.height }, glm::vec3(e));
    DrawDirectionalArmor(
        core, *nexusCoreRoof, *nexusCoreWeakEdge, run->NexusCoreExposed() && !run->Completed(), pulse, reduced);
    DrawNexusPaddles(*run, reduced);

    const glm::vec2 coreCenter = core.bounds.Center();
    const auto& bricks = run->Bricks();
    for (int i = 0; i < 2; ++i) {
        const float m = reduced ? 0.0f : Clamp01(0.62f * core.ArmorFlash);
        const float side = i == 0 ? -1.0f : 1.0f;
        // Plates are drawn even when their generator is absent. Closed, each centre lies 0.38 from
        // the core's and the half width is 0.39, so the two overlap slightly in the middle; fully
        // open, the centres are 1.38 away.
        DrawNexusGraphic(*nexusPlates[size_t(i)], coreCenter + glm::vec2(side * (o + 0.38f), 0.0f), 0.12f,
            { 0.78f, 1.41f }, { 1.0f, 1.0f - 0.21f * m, 1.0f - 0.49f * m });

        // Relies on the generators being the first entries of the brick list, in the same order as
        // the visuals.
        const bool present = i < run->NexusGeneratorCount() && size_t(i) < bricks.size();
        engine::SpriteRenderer& generator = *nexusGenerators[size_t(i)];
        Show(generator.Object(), present);
        Show(nexusGeneratorRoofs[size_t(i)]->Object(), present);
        Show(*nexusGeneratorWeakEdges[size_t(i)], present);
        for (int k = 0; k < 3; ++k)
            Show(*nexusCables[size_t(i)][size_t(k)], present);
        if (!present) {
            // The lights need their own hiding here because the loop that sets them from maxHealth
            // is skipped by the continue.
            for (int k = 0; k < 3; ++k)
                Show(*nexusIndicators[size_t(i)][size_t(k)], false);
            continue;
        }

        const CampaignBrick& brick = bricks[size_t(i)];
        const bool destroyed = brick.health < 1;
        const float f = reduced ? 0.0f : brick.flash;
        const glm::vec3 base = destroyed ? glm::vec3(0.34f, 0.42f, 0.48f) : glm::vec3(pulse);
        // A hit swells the generator by 5.5% at flash 1 and blends it 45% towards white.
        const float grow = 1.0f + 0.055f * f;
        const glm::vec2 center = brick.bounds.Center();
        DrawNexusGraphic(generator, center, 0.18f, grow * glm::vec2(brick.bounds.width, brick.bounds.height),
            Whitened(base, Clamp01(0.45f * f)));
        DrawDirectionalArmor(
            brick, *nexusGeneratorRoofs[size_t(i)], *nexusGeneratorWeakEdges[size_t(i)], !destroyed, pulse, reduced);

        // A generator on the centre line counts as the left one.
        const float s = center.x > 0.0f ? 1.0f : -1.0f;
        // Cables run in three legs: sideways from the generator to x = 1.26 on its side,
        // vertically to the core's height, then inwards to 0.52 from the core's centre. The side
        // comes from the generator's position, not its index.
        const float x1 = 1.26f * s;
        const glm::vec4 cable
            = destroyed ? glm::vec4(0.14f, 0.21f, 0.25f, 1.0f) : glm::vec4(pulse, 0.44f * pulse, 0.07f * pulse, pulse);
        DrawNexusCable(*nexusCables[size_t(i)][0], center, { x1, center.y }, cable);
        DrawNexusCable(*nexusCables[size_t(i)][1], { x1, center.y }, { x1, coreCenter.y }, cable);
        DrawNexusCable(
            *nexusCables[size_t(i)][2], { x1, coreCenter.y }, coreCenter + glm::vec2(0.52f * s, 0.0f), cable);

        // One light per point of maximum health, from the three cubes available; lights up to the
        // current health glow amber and the rest are grey.
        const int lights = brick.maxHealth;
        for (int k = 0; k < 3; ++k) {
            engine::GameObject& light = *nexusIndicators[size_t(i)][size_t(k)];
            Show(light, k < lights);
            if (k >= lights)
                continue;
            // Centres the row under the generator: three lights sit at -0.18, 0 and 0.18, two at
            // -0.09 and 0.09.
            light.Transform().SetLocalPosition(
                { center.x + (float(k) - float(lights - 1) / 2.0f) * 0.18f, center.y - 0.46f, 0.13f });
            SetTint(
                light, k < brick.health ? glm::vec4(1.0f, 0.66f, 0.19f, 1.0f) : glm::vec4(0.24f, 0.29f, 0.32f, 1.0f));
        }
    }
}
