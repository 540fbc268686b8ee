/*
 * Draws the visual feedback for the curve and shield abilities from a fixed pool of line and glow
 * objects. The constructor builds every object hidden, and later calls only switch, move and
 * recolour them. Event methods such as LaunchCurve and ShieldImpact bump a counter in Stats and
 * set a timer or claim a burst slot; Draw, meant to run once per frame, then advances and animates
 * what they started. The charge and the barrier follow the simulation state handed to Draw, while
 * the discharge wave and the bursts run down on their own timers even when the match is not
 * running.
 */
#include "presentation/AbilityEffects.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/Mesh.h"
#include "engine/render/Renderer.h"
#include "match/MatchSimulation.h"
#include "match/PaddleCatalog.h"
#include "presentation/ArenaPresentation.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <stdexcept>

namespace {

constexpr float Pi = std::numbers::pi_v<float>;

float Clamp01(float v) { return std::clamp(v, 0.0f, 1.0f); }

// The colour's own fourth component is ignored. Callers brighten with products such as cyan *
// 2.2f, which scale that component too, so opacity has to come in separately.
void Paint(engine::LineRenderer& line, glm::vec4 color, float alpha)
{
    line.SetColor({ color.r, color.g, color.b, alpha });
}

// The colour goes through a property block because all glows share radialMaterial; setting it on
// the material would tint every glow at once.
void GlowColor(engine::MeshRenderer& renderer, engine::MaterialPropertyBlock& block, glm::vec4 color, float alpha)
{
    block.SetColor("_BaseColor", { color.r, color.g, color.b, alpha });
    renderer.SetPropertyBlock(block);
}

// Counts the object itself plus all descendants, so a childless object gives 1.
int CountHierarchy(const engine::GameObject& object)
{
    int count = 1;
    for (const auto* child : object.Children())
        count += CountHierarchy(*child);
    return count;
}

} // namespace

// The scene is taken from the parent, which therefore must not be null.
engine::GameObject& AbilityEffects::Node(const std::string& name, engine::GameObject* parent)
{
    return parent->Scene().CreateObject(name, parent);
}

engine::LineRenderer& AbilityEffects::Line(
    const std::string& name, engine::GameObject* parent, int points, float width, bool loop)
{
    auto& line = Node(name, parent).AddComponent<engine::LineRenderer>(lineMaterial);
    // Points are relative to the parent, so moving or scaling a group's root carries all its lines
    // along.
    line.SetUseWorldSpace(false);
    line.SetPositionCount(points);
    line.SetLoop(loop);
    line.SetWidth(width);
    line.SetCapVertices(3);
    return line;
}

engine::MeshRenderer& AbilityEffects::Glow(
    const std::string& name, engine::GameObject* parent, glm::vec3 position, glm::vec3 scale)
{
    engine::GameObject& object = Node(name, parent);
    object.Transform().SetLocalPosition(position);
    object.Transform().SetLocalScale(scale);
    return object.AddComponent<engine::MeshRenderer>(engine::Mesh::Quad(), radialMaterial);
}

AbilityEffects::AbilityEffects(engine::GameObject& parent)
{
    root = &Node("Ability feedback pool", &parent);
    lineMaterial = engine::Material::TryLoad("VexoEnergy");
    radialMaterial = engine::Material::TryLoad("VexoEnergy");
    if (!lineMaterial || !radialMaterial)
        throw std::logic_error("VexoEnergy material is missing");
    // Set only through the glows' material; the lines use the one loaded into lineMaterial.
    radialMaterial->SetFloat("_Radial", 1.0f);

    const glm::vec4 cyan = ArenaPresentation::Cyan;

    chargeRoot = &Node("Plasma fins and charging filaments", root);
    // The first two fins are the bold outer pair, the rest thin inner strokes; Draw makes the same
    // split at index 2 for inset and colour.
    for (int i = 0; i < FinCount; ++i)
        wings[size_t(i)] = &Line("Energy fin", chargeRoot, 6, i < 2 ? 0.09f : 0.035f, false);
    for (int i = 0; i < FilamentCount; ++i)
        chargeStreaks[size_t(i)] = &Line("Converging filament", chargeRoot, 2, 0.055f, false);
    chargeGlow = &Glow("Paddle plasma glow", chargeRoot, { 0.0f, 0.1f, 0.08f }, { 2.8f, 1.1f, 1.0f });
    chargeRoot->SetActive(false);

    barrierRoot = &Node("Honeycomb energy barrier", root);
    barrierRoot->Transform().SetLocalPosition({ 0.0f, BarrierY, -0.42f });
    auto& spine = Line("Barrier spine", barrierRoot, 2, 0.11f, false);
    spine.SetPosition(0, { -4.3f, 0.0f, 0.0f });
    spine.SetPosition(1, { 4.3f, 0.0f, 0.0f });
    Paint(spine, cyan * 2.2f, 0.9f);
    for (int i = 0; i < HexagonCount; ++i) {
        auto& cell = Line("Shield hexagon", barrierRoot, 6, 0.035f, true);
        for (int k = 0; k < 6; ++k) {
            // Corners sit 60 degrees apart on a flattened ring, 0.35 wide and 0.22 high. Centres
            // are 0.6 apart, so neighbours overlap by 0.1: cell 0 spans x -4.25 to -3.55 and cell
            // 1 starts at -3.65.
            const float a = float(k) * Pi / 3.0f;
            cell.SetPosition(k, { 0.6f * float(i) - 3.9f + 0.35f * std::cos(a), 0.22f * std::sin(a), 0.0f });
        }
        cells[size_t(i)] = &cell;
    }
    // One outward-pointing chevron per end. Like the spine, these are painted once here, while the
    // cells are repainted by Draw.
    for (float s : { -1.0f, 1.0f }) {
        auto& anchor = Line("Shield anchor", barrierRoot, 3, 0.09f, false);
        anchor.SetPosition(0, { 4.08f * s, 0.28f, 0.0f });
        anchor.SetPosition(1, { 4.36f * s, 0.0f, 0.0f });
        anchor.SetPosition(2, { 4.08f * s, -0.28f, 0.0f });
        Paint(anchor, cyan * 2.0f, 0.9f);
    }
    barrierGlow = &Glow("Shield field glow", barrierRoot, { 0.0f, 0.0f, 0.0f }, { 9.0f, 0.85f, 1.0f });
    barrierRoot->SetActive(false);

    // These hang under root and not under barrierRoot, so the barrier's opening scale does not
    // squeeze them; Draw has to add BarrierY itself.
    shockLines[0] = &Line("Barrier discharge wave", root, WavePoints, 0.13f, false);
    shockLines[1] = &Line("Barrier discharge wave", root, WavePoints, 0.09f, false);
    for (auto* line : shockLines)
        line->Object().SetActive(false);

    for (int i = 0; i < BurstCount; ++i) {
        Burst& b = bursts[size_t(i)];
        b.root = &Node("Special impact " + std::to_string(i), root);
        for (auto& ray : b.rays)
            ray = &Line("Energy streak", b.root, 2, 0.075f, false);
        b.waves[0] = &Line("Hexagonal shockfront", b.root, 6, 0.065f, true);
        b.waves[1] = &Line("Hexagonal shockfront", b.root, 6, 0.045f, true);
        b.glow = &Glow("Local impact light", b.root, { 0.0f, 0.0f, 0.08f }, { 1.0f, 1.0f, 1.0f });
        b.root->SetActive(false);
    }
    // Nothing runs until an ability does: no discharge left over from construction.
    Reset();
}

// Clamping keeps the index valid for the catalog lookup in Draw: -1 becomes 0, and Count becomes
// Count - 1.
void AbilityEffects::SetPaddleStyle(int index) { paddleStyle = std::clamp(index, 0, PaddleCatalog::Count - 1); }

// Starts only the short burst; the fins and filaments appear when Draw sees the simulation's curve
// armed.
void AbilityEffects::PrepareCurve(glm::vec2 paddle, bool reduced)
{
    ++Stats.preparations;
    BeginBurst(paddle, BurstKind::Prepare, reduced);
}

void AbilityEffects::LaunchCurve(glm::vec2 contact, bool reduced)
{
    ++Stats.curveLaunches;
    BeginBurst(contact, BurstKind::Curve, reduced);
}

void AbilityEffects::ActivateShield(bool reduced)
{
    ++Stats.shieldActivations;
    // Restarts the opening animation, or skips it in reduced mode. Visibility still depends on the
    // simulation's shield time.
    barrierOpening = reduced ? 1.0f : 0.0f;
}

void AbilityEffects::ShieldImpact(glm::vec2 contact, bool reduced)
{
    ++Stats.shieldImpacts;
    if (reduced)
        ++Stats.reducedImpacts;
    // A reduced impact also ends a discharge wave that is still running from an earlier one.
    shieldShock = reduced ? 0.0f : ShockDuration;
    reducedShock = reduced;
    BeginBurst(contact, BurstKind::Shield, reduced);
}

// Hides everything and clears the timers, but keeps Stats, the paddle style and the animation
// clock. It follows the pooled pointers, so the constructor can call it only after all of them are
// set.
void AbilityEffects::Reset()
{
    barrierOpening = 0.0f;
    shieldShock = 0.0f;
    chargeRoot->SetActive(false);
    barrierRoot->SetActive(false);
    for (auto* line : shockLines)
        line->Object().SetActive(false);
    for (auto& b : bursts)
        b.root->SetActive(false);
}

void AbilityEffects::BeginBurst(glm::vec2 at, BurstKind kind, bool reduced)
{
    // Takes the first idle slot. If all are busy, slot 0 is restarted and its current burst is cut
    // short.
    Burst* chosen = &bursts[0];
    for (auto& b : bursts) {
        if (!b.root->ActiveSelf()) {
            chosen = &b;
            break;
        }
    }
    Burst& b = *chosen;
    b.kind = kind;
    b.age = 0.0f;
    b.reduced = reduced;
    // Reduced mode overrides the kind's length and ray count. No count may exceed RayCount,
    // because DrawBurst indexes the rays up to it; the largest here is 32.
    if (reduced) {
        b.duration = 0.18f;
        b.count = 5;
    } else if (kind == BurstKind::Prepare) {
        b.duration = 0.24f;
        b.count = 12;
    } else if (kind == BurstKind::Curve) {
        b.duration = 0.44f;
        b.count = 28;
    } else {
        b.duration = 0.52f;
        b.count = 32;
    }
    b.color = kind == BurstKind::Shield ? ArenaPresentation::Cyan : ArenaPresentation::CurveColor;
    b.root->Transform().SetLocalPosition({ at.x, at.y, -0.7f });
    b.root->SetActive(true);
    // A reused slot may still have more rays on from its previous burst, so each one is switched
    // explicitly.
    for (int i = 0; i < RayCount; ++i)
        b.rays[size_t(i)]->Object().SetActive(i < b.count);
    for (auto* wave : b.waves)
        wave->Object().SetActive(!reduced);
    b.glow->Object().SetActive(!reduced);
}

// Ages the burst first, then draws it or, once its duration is reached, hides it and so frees the
// slot for BeginBurst.
void AbilityEffects::DrawBurst(Burst& b, float dt)
{
    b.age += dt;
    const float p = Clamp01(b.age / b.duration);
    if (p >= 1.0f) {
        b.root->SetActive(false);
        return;
    }
    const float alpha = 1.0f - p;

    // Reach of the burst, cut to 42 % in reduced mode: a curve burst goes from 1.9 to about 0.8.
    float a = b.kind == BurstKind::Prepare ? 0.62f : (b.kind == BurstKind::Curve ? 1.9f : 2.8f);
    if (b.reduced)
        a *= 0.42f;

    for (int i = 0; i < b.count; ++i) {
        const float theta = 2.0f * Pi * float(i) / float(b.count);
        glm::vec3 direction { std::cos(theta), std::sin(theta), 0.0f };
        // The upward shift leaves y between -0.3 and 1.1, so most rays point forward.
        if (b.kind == BurstKind::Curve)
            direction = { std::cos(theta), 0.7f * std::sin(theta) + 0.4f, 0.0f }; // thrown forward
        else if (b.kind == BurstKind::Shield)
            direction = { 1.25f * std::cos(theta), std::sin(theta), 0.0f }; // wide along the barrier
        // Preparation rays close in on the paddle; the others fly out.
        const float r = b.kind == BurstKind::Prepare ? alpha * a : std::sqrt(p) * a * (1.0f + 0.1f * float(i % 3));
        // The square root makes outgoing rays start fast and slow down. At p = 0.25 a full curve
        // ray with i = 0 starts at 0.5 * 1.9 = 0.95, while a preparation ray has closed in to 0.75
        // * 0.62 = 0.465. Ray length shrinks with alpha.
        engine::LineRenderer& ray = *b.rays[size_t(i)];
        ray.SetPosition(0, r * direction);
        ray.SetPosition(1, (r + alpha * (0.16f + 0.1f * float(i % 4))) * direction);
        ray.SetStartWidth(0.025f + 0.085f * alpha);
        ray.SetEndWidth(0.008f);
        const glm::vec4 color = i % 4 == 0 ? glm::vec4(2.2f) : b.color * 2.7f;
        Paint(ray, color, alpha);
    }

    for (int w = 0; w < 2; ++w) {
        engine::LineRenderer& wave = *b.waves[size_t(w)];
        // The fronts start at 14 % of the reach, not at a point; the second grows at 70 % of the
        // first's speed and is turned slightly.
        const float radius = a * (p * (w == 0 ? 1.0f : 0.7f) + 0.14f);
        const float squash = b.kind == BurstKind::Shield ? 0.6f : 0.85f;
        for (int k = 0; k < 6; ++k) {
            const float angle = 0.15f * float(w) + float(k) * Pi / 3.0f;
            wave.SetPosition(k, { radius * std::cos(angle), radius * std::sin(angle) * squash, 0.015f * float(w) });
        }
        Paint(wave, b.color * 2.1f, 0.8f * alpha * alpha);
    }

    const float d = b.kind == BurstKind::Prepare ? 1.9f : (b.kind == BurstKind::Curve ? 3.8f : 4.8f);
    const float g = 1.0f + 0.4f * p;
    b.glow->Object().Transform().SetLocalScale({ g * d, 0.7f * g * d, g });
    GlowColor(*b.glow, b.properties, b.color, alpha * alpha * (b.kind == BurstKind::Prepare ? 0.35f : 0.85f));
}

void AbilityEffects::Draw(const MatchSimulation& state, glm::vec3 paddle, bool running, bool reduced, float dt)
{
    time += dt;
    const glm::vec4 curve = ArenaPresentation::CurveColor;
    const glm::vec4 cyan = ArenaPresentation::Cyan;

    const bool charging = running && state.CurveArmed();
    chargeRoot->SetActive(charging);
    if (charging) {
        chargeRoot->Transform().SetLocalPosition({ paddle.x, paddle.y, paddle.z - 0.55f });
        // Pulse between 0.88 and 1.12 that lifts the upper fin points and the glow; fixed at 1 in
        // reduced mode.
        const float b = reduced ? 1.0f : 1.0f + 0.12f * std::sin(11.0f * time);
        for (int i = 0; i < FinCount; ++i) {
            engine::LineRenderer& fin = *wings[size_t(i)];
            fin.Object().SetActive(paddleStyle == 0);
            // Odd fins lie on the right, even ones on the left, mirrored through the sign of c.
            const float c = i % 2 == 1 ? 1.0f : -1.0f;
            const float d = i < 2 ? 0.0f : 0.07f;
            fin.SetPosition(0, { 0.38f * c, -0.2f, 0.0f });
            fin.SetPosition(1, { c * (0.91f - d), -0.2f, 0.0f });
            fin.SetPosition(2, { c * (1.15f - d), 0.02f, 0.0f });
            fin.SetPosition(3, { c * (1.28f - d), 0.46f * b, 0.0f });
            fin.SetPosition(4, { c * (0.91f - d), 0.27f * b, 0.0f });
            fin.SetPosition(5, { 0.72f * c, 0.1f, 0.0f });
            Paint(fin, i < 2 ? curve * 2.6f : glm::vec4(1.8f), reduced ? 0.65f : 1.0f);
        }
        const glm::vec4 accent = PaddleCatalog::Get(paddleStyle).Accent;
        // A quarter of the paddle's accent mixed with three quarters of the curve colour, then
        // brightened.
        const glm::vec4 tint = (accent + 0.75f * (curve - accent)) * 2.3f;
        const int shown = reduced ? 3 : FilamentCount;
        for (int i = 0; i < FilamentCount; ++i) {
            engine::LineRenderer& streak = *chargeStreaks[size_t(i)];
            streak.Object().SetActive(i < shown);
            if (i >= shown)
                continue;
            // Each filament has its own offset and speed, and q is the fraction of its current
            // cycle. As q goes from 0 to 1 it climbs from y 0.14 to 0.82 and spreads sideways; its
            // alpha reaches zero at the end, which hides the jump back to the start.
            const float phase = 0.137f * float(i) + (0.8f + 0.035f * float(i)) * time;
            const float q = Clamp01(phase - std::floor(phase));
            const float x = std::sin(2.399f * float(i)) * (0.15f + 0.85f * q);
            const float y = 0.14f + 0.68f * q;
            streak.SetPosition(0, { x, y, -0.03f });
            streak.SetPosition(1, { 0.82f * x, y - 0.13f, -0.03f });
            Paint(streak, tint, 0.85f * (1.0f - q));
        }
        GlowColor(*chargeGlow, chargeProperties, curve, reduced ? 0.0f : 0.32f * b);
    }

    const bool shielded = running && state.ShieldTime() > 0.0f;
    barrierRoot->SetActive(shielded);
    if (shielded) {
        // Fully open after a sixth of a second, whatever the frame rate.
        barrierOpening = std::min(1.0f, barrierOpening + 6.0f * dt);
        const float o = Clamp01(barrierOpening);
        // Smoothstep easing: an opening of 0.25 gives s = 0.156 and a width of about 22 %.
        const float s = 3.0f * o * o - 2.0f * o * o * o;
        // Grows sideways from 8 % of its width.
        barrierRoot->Transform().SetLocalScale({ s + 0.08f * (1.0f - s), 1.0f, 1.0f });
        for (int i = 0; i < HexagonCount; ++i)
            Paint(*cells[size_t(i)], cyan * 1.8f,
                reduced ? 0.4f : 0.45f + 0.25f * std::sin(5.0f * time - 0.65f * float(i)));
        GlowColor(*barrierGlow, barrierProperties, cyan, reduced ? 0.0f : 0.23f);
    }

    shieldShock = std::max(0.0f, shieldShock - dt);
    const bool shocking = shieldShock > 0.0f && !reducedShock;
    // Falls from 1 to 0 over the shock and drives both the ripple's height and its opacity, so the
    // wave flattens as it fades.
    const float f = shieldShock / ShockDuration;
    for (int i = 0; i < 2; ++i) {
        engine::LineRenderer& wave = *shockLines[size_t(i)];
        wave.Object().SetActive(shocking);
        if (!shocking)
            continue;
        for (int k = 0; k < WavePoints; ++k) {
            // Points 0 to 32 cover x from -4.3 to 4.3, the length of the barrier spine; the clamp
            // holds any further point at the right end.
            const float x = Clamp01(float(k) / 32.0f) * 8.6f - 4.3f;
            const float y
                = 0.15f * float(i) + 0.16f * f * std::sin(0.9f * float(k) - 32.0f * time + 2.0f * float(i)) + BarrierY;
            wave.SetPosition(k, { x, y, -0.8f });
        }
        Paint(wave, cyan * 2.8f, f);
    }

    for (auto& b : bursts)
        if (b.root->ActiveSelf())
            DrawBurst(b, dt);
}

int AbilityEffects::ObjectCount() const { return CountHierarchy(*root); }

// Covers only the self-timed effects, not the charge or the barrier. Both timers run down in Draw,
// so without further Draw calls the answer stays true until Reset.
bool AbilityEffects::HasTransient() const
{
    if (shieldShock > 0.0f)
        return true;
    for (const auto& b : bursts)
        if (b.root->ActiveSelf())
            return true;
    return false;
}
