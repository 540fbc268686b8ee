/*
 * Draws the ball and the pooled effects around it: trail strands, motes, impact rings, echo copies
 * and a pulse across the court. The constructor creates the objects and materials, Equip points
 * the shared materials at a ball style, and Hit and Special only start effects by filling pool
 * slots and timers. Draw then advances them by its time step and writes positions, sizes and
 * colours, so nothing ages unless Draw runs. A slot is idle once its life is used up or its age is
 * past the limit, and Reset puts them all in that state.
 */
#include "presentation/BallVisual.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/Mesh.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture.h"
#include "match/BallCatalog.h"
#include "match/MatchSimulation.h"
#include "presentation/ArenaPresentation.h"
#include "presentation/BallMaterial.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>

namespace {

constexpr float Pi = std::numbers::pi_v<float>;
// Draw fades a ring with 1 - 2 * age, which reaches zero exactly at 0.5, so the two values have to
// change together.
constexpr float RingLife = 0.5f;
// Shorter than the cooldown of 3 that Special sets, so one pulse has ended before the next can
// start.
constexpr float FieldLife = 1.3f;

// Counts the object itself plus all its descendants, so a leaf gives 1.
int CountHierarchy(const engine::GameObject& object)
{
    int count = 1;
    for (const auto* child : object.Children())
        count += CountHierarchy(*child);
    return count;
}

void ConfigureStrand(engine::TrailRenderer& trail)
{
    trail.SetMinVertexDistance(0.025f);
    trail.SetCapVertices(4);
    trail.SetEmitting(false);
}

} // namespace

BallVisual::BallVisual(engine::GameObject& parent)
{
    engine::Scene& scene = parent.Scene();
    root = &scene.CreateObject("Ball visual and effect pool", &parent);

    // Strands, motes and echoes each share one material, so a property set on it changes the whole
    // group. Anything that differs per mote has to go through that mote's property block.
    coreMaterial = BallMaterial::Material(0, false);
    trailMaterial = BallMaterial::Material(0, false);
    trailMaterial->SetFloat("_Mode", 1.0f);
    particleMaterial = BallMaterial::Material(0, false);
    particleMaterial->SetFloat("_Mode", 2.0f);
    echoCoreMaterial = BallMaterial::Material(0, false);
    echoCoreMaterial->SetFloat("_Echo", 1.0f);
    echoTrailMaterial = BallMaterial::Material(0, false);
    echoTrailMaterial->SetFloat("_Echo", 1.0f);
    echoTrailMaterial->SetFloat("_Mode", 1.0f);

    face = &scene.CreateObject("Animated ball core", root);
    face->Transform().SetLocalScale(glm::vec3(0.68f));
    face->AddComponent<engine::MeshRenderer>(engine::Mesh::Quad(), coreMaterial);

    for (int i = 0; i < StrandCount; ++i) {
        auto& strand = scene.CreateObject("Ball flow strand " + std::to_string(i), root);
        trails[size_t(i)] = &strand.AddComponent<engine::TrailRenderer>(trailMaterial);
        ConfigureStrand(*trails[size_t(i)]);
    }

    for (int i = 0; i < MoteCount; ++i) {
        Mote& mote = motes[size_t(i)];
        mote.node = &scene.CreateObject("Reusable ball mote " + std::to_string(i), root);
        mote.renderer = &mote.node->AddComponent<engine::MeshRenderer>(engine::Mesh::Quad(), particleMaterial);
        mote.node->SetActive(false);
    }

    for (int i = 0; i < RingCount; ++i) {
        auto& object = scene.CreateObject("Ball impact ring " + std::to_string(i), root);
        auto material = engine::Material::TryLoad("VexoEnergy");
        auto& line = object.AddComponent<engine::LineRenderer>(material);
        line.SetUseWorldSpace(true);
        line.SetLoop(true);
        line.SetPositionCount(RingPoints);
        line.SetWidth(0.03f);
        object.SetActive(false);
        bursts[size_t(i)].ring = &line;
        // An age beyond RingLife marks the slot as idle, so Draw skips it until Hit sets the age
        // to 0.
        bursts[size_t(i)].age = 2.0f;
    }

    fieldMaterial = engine::Material::TryLoad("VexoArenaPulse");
    // Hangs under the parent rather than root, which is why ObjectCount adds it separately. Its z
    // of 0.975 lies between the ball at -0.35 and the backdrop's rest depth of 3.
    fieldObject = &scene.CreateObject("Special shot arena atmosphere", &parent);
    fieldObject->Transform().SetPosition({ 0.0f, 0.0f, 0.975f });
    fieldObject->Transform().SetLocalScale({ 8.8f, 13.2f, 1.0f });
    field = &fieldObject->AddComponent<engine::MeshRenderer>(engine::Mesh::Quad(), fieldMaterial);

    for (int i = 0; i < EchoCount; ++i) {
        auto& echo = scene.CreateObject("Trinca Vexo echo " + std::to_string(i), root);
        echo.Transform().SetLocalScale(glm::vec3(0.58f));
        echo.AddComponent<engine::MeshRenderer>(engine::Mesh::Quad(), echoCoreMaterial);
        auto& trailObject = scene.CreateObject("Echo trail", &echo);
        auto& trail = trailObject.AddComponent<engine::TrailRenderer>(echoTrailMaterial);
        trail.SetMinVertexDistance(0.028f);
        trail.SetStartWidth(0.16f);
        trail.SetEndWidth(0.0f);
        trail.SetStartColor({ 1.0f, 1.0f, 1.0f, 0.84f });
        trail.SetEndColor({ 1.0f, 1.0f, 1.0f, 0.0f });
        trail.SetEmitting(false);
        echoFaces[size_t(i)] = &echo;
        echoTrails[size_t(i)] = &trail;
    }

    // Has to come after all pools are built, because Equip ends in Reset, which dereferences every
    // trail, mote, ring and echo.
    Equip(0);
    Reset();
}

void BallVisual::Equip(int index)
{
    // An index outside the catalog is pulled to the nearest valid style, so -1 equips ball 0.
    selected = std::clamp(index, 0, BallCatalog::Count - 1);
    const BallStyle& style = BallCatalog::Get(selected);
    auto artwork = engine::Texture2D::Load(style.ArtworkPath());
    for (auto* material : { coreMaterial.get(), trailMaterial.get(), particleMaterial.get(), echoCoreMaterial.get() }) {
        material->SetTexture("_BaseMap", artwork);
        material->SetVector("_ArtCircle", style.ArtworkCircle);
        material->SetFloat("_Style", float(selected));
        material->SetColor("_Accent", style.Accent);
    }
    echoTrailMaterial->SetFloat("_Style", float(selected));
    echoTrailMaterial->SetColor("_Accent", style.Accent);
    if (fieldMaterial) {
        // The atmosphere keeps the default ball's look whatever ball is equipped.
        fieldMaterial->SetFloat("_Style", 0.0f);
        fieldMaterial->SetColor("_Accent", BallCatalog::Get(0).Accent);
    }
    // Motes and rings in flight hold their own copy of the old accent, so they are cleared rather
    // than left to finish in the previous ball's colour.
    Reset();
}

// Ends every running effect at once and also lifts the pulse cooldown, so the next Special is
// accepted immediately. The impact and pulse counters, the animation clock and the equipped style
// are kept.
void BallVisual::Reset()
{
    for (int i = 0; i < EchoCount; ++i) {
        echoTrails[size_t(i)]->SetEmitting(false);
        echoTrails[size_t(i)]->Clear();
        echoFaces[size_t(i)]->SetActive(false);
    }
    for (auto* trail : trails) {
        trail->SetEmitting(false);
        trail->Clear();
    }
    for (auto& mote : motes) {
        mote.life = 0.0f;
        mote.node->SetActive(false);
    }
    for (auto& burst : bursts) {
        burst.age = 2.0f;
        burst.ring->Object().SetActive(false);
    }
    fieldAge = 2.0f;
    fieldObject->SetActive(false);
    emission = 0.0f;
    fieldCooldown = 0.0f;
    wasMoving = false;
}

float BallVisual::Random(float min, float max) { return std::uniform_real_distribution<float>(min, max)(random); }

// Starts one mote at a position local to root. Scale and tint are not set here; Draw's mote pass
// writes them from size, colour and remaining life.
void BallVisual::Emit(glm::vec3 at, glm::vec3 velocity, glm::vec4 color, float duration, float size)
{
    // Round-robin: a mote still in flight is taken over rather than growing the pool.
    Mote& mote = motes[size_t(nextMote)];
    nextMote = (nextMote + 1) % MoteCount;
    mote.color = color;
    mote.velocity = velocity;
    mote.size = size;
    // Both start equal so that life / max runs from 1 down to 0. The duration must be above zero,
    // since Draw divides by max.
    mote.max = mote.life = duration;
    mote.node->Transform().SetLocalPosition(at);
    // The quad's local up axis is turned along the velocity: moving right gives atan2 = 0 and a
    // rotation of -90 degrees. Fire motes are stretched along that axis, so they start out as
    // streaks in their direction of flight.
    mote.node->Transform().SetLocalEulerAngles(
        { 0.0f, 0.0f, std::atan2(velocity.y, velocity.x) * 180.0f / Pi - 90.0f });
    mote.node->SetActive(true);
}

void BallVisual::Hit(HitKind kind, glm::vec2 at, bool curved, bool reduced)
{
    // A goal is not a bounce: it starts no effect here and is left out of impactCount.
    if (kind == HitKind::Goal)
        return;
    ++impactCount;
    const glm::vec4 color = curved ? ArenaPresentation::CurveColor : BallCatalog::Get(selected).Accent;
    const int n = reduced ? 3 : (selected == 0 ? 12 : 18);
    const bool fire = selected == BallCatalog::FireIndex;
    const float size = selected == BallCatalog::CosmicIndex ? 0.1f : 0.065f;
    for (int i = 0; i < n; ++i) {
        // Spreads the motes evenly around the circle with a little jitter: 12 motes sit 30 degrees
        // apart, each shifted by up to about 8.6 degrees.
        const float angle = 2.0f * Pi * float(i) / float(n) + Random(-0.15f, 0.15f);
        const float speed = fire ? Random(0.8f, 3.0f) : Random(0.8f, 2.0f);
        const float duration = Random(0.22f, 0.45f);
        Emit({ at.x, at.y, -0.5f }, glm::vec3(std::cos(angle), std::sin(angle), 0.0f) * speed, color, duration, size);
    }
    if (!reduced) {
        // The oldest slot is reused when all rings are busy, which restarts that ring at the new
        // contact.
        Burst& burst = bursts[size_t(nextBurst)];
        nextBurst = (nextBurst + 1) % RingCount;
        burst.at = { at.x, at.y, -0.45f };
        burst.color = color;
        burst.age = 0.0f;
        burst.ring->Object().SetActive(true);
    }
}

// Starts the pulse from a court point. Calls with reduced effects or during the cooldown are
// dropped, not queued, and do not count in ambientBursts.
void BallVisual::Special(glm::vec2 at, bool reduced)
{
    if (reduced || fieldCooldown > 0.0f)
        return;
    fieldAge = 0.0f;
    fieldCooldown = 3.0f;
    fieldObject->SetActive(true);
    ++ambientBursts;
    if (fieldMaterial)
        fieldMaterial->SetVector("_Origin", { at.x, at.y, 0.0f, 0.0f });
}

void BallVisual::DrawEchoes(const std::array<std::optional<glm::vec2>, EchoCount>& copies, bool running, bool reduced)
{
    for (int i = 0; i < EchoCount; ++i) {
        engine::GameObject& echo = *echoFaces[size_t(i)];
        engine::TrailRenderer& trail = *echoTrails[size_t(i)];
        if (const auto& p = copies[size_t(i)]) {
            echo.Transform().SetLocalPosition({ p->x, p->y, -0.27f });
            if (!echo.ActiveSelf()) {
                // Clearing after the move and before showing drops points left from the echo's
                // earlier place, which would otherwise join up with the new one.
                trail.Clear();
                echo.SetActive(true);
            }
            trail.SetTime(reduced ? 0.06f : 0.16f);
            trail.SetEmitting(running && !reduced);
        } else if (echo.ActiveSelf()) {
            trail.SetEmitting(false);
            trail.Clear();
            echo.SetActive(false);
        }
    }
}

// The order of steps matters: the old position is read before the face moves, the trails are cut
// before the new state is stored, and motes are emitted before the mote pass, so a new one gets
// its scale and tint in the same call.
void BallVisual::Draw(const MatchSimulation& state, bool running, bool reduced, float dt)
{
    std::array<std::optional<glm::vec2>, EchoCount> copies;
    for (int i = 0; i < EchoCount; ++i) {
        glm::vec2 p;
        if (state.TryGetCopy(i, p))
            copies[size_t(i)] = p;
    }
    DrawEchoes(copies, running, reduced);

    fieldCooldown = std::max(0.0f, fieldCooldown - dt);
    time += dt;

    const glm::vec2 ball = state.Ball();
    const glm::vec2 v = state.Velocity();
    // The squared speed is compared, so the ball counts as moving above a speed of 0.1.
    const bool moving = running && state.Phase() == MatchPhase::Playing && glm::dot(v, v) > 0.01f;
    const bool curving = state.CurveActive();

    const glm::vec3 previous = face->Transform().LocalPosition();
    const glm::vec3 current { ball.x, ball.y, -0.35f };
    face->Transform().SetLocalPosition(current);
    face->SetActive(running);

    const float curvedFlag = curving ? 1.0f : 0.0f;
    const float reducedFlag = reduced ? 1.0f : 0.0f;
    const CampaignRun* run = state.Campaign();
    const bool rubro
        = run && (run->ArmedPower() == PhasePower::ImpactoRubro || run->ArmedPower() == PhasePower::BolaExplosiva);
    for (auto* material : { coreMaterial.get(), trailMaterial.get() }) {
        material->SetFloat("_Rubro", rubro ? 1.0f : 0.0f);
        material->SetFloat("_Curved", curvedFlag);
        material->SetFloat("_Reduced", reducedFlag);
    }
    // A curving ball borrows trail style 0 whatever is equipped, which also switches on the side
    // strands below.
    const int trailStyle = curving ? 0 : selected;
    trailMaterial->SetFloat("_Style", float(trailStyle));

    const float s = glm::length(v);
    // Unit vector at right angles to the flight: velocity (3, 4) gives (-0.8, 0.6). A ball at rest
    // gets zero, which avoids dividing by zero.
    const glm::vec2 normal = s > 0.00001f ? glm::vec2(-v.y, v.x) / s : glm::vec2(0.0f);
    // Keeps the trail about 1.65 units long at high speed: at speed 11 it lasts 0.15, while below
    // 8.25 the cap of 0.2 applies.
    const float trailTime = reduced ? 0.075f : std::min(0.2f, 1.65f / std::max(1.0f, s));

    // A teleport (the serve) or a change of state would otherwise draw a streak across the court.
    if (glm::length(current - previous) > 2.0f || moving != wasMoving || curving != wasCurving)
        for (auto* trail : trails)
            trail->Clear();
    wasMoving = moving;
    wasCurving = curving;

    for (int i = 0; i < StrandCount; ++i) {
        engine::TrailRenderer& trail = *trails[size_t(i)];
        trail.SetTime(trailTime);
        // Strand 0 follows the ball itself. The others weave across the flight line, neighbours
        // half a turn out of phase, and emit only for trail style 0 with full effects.
        const bool emits = i == 0 ? moving : (moving && !reduced && trailStyle == 0);
        trail.SetEmitting(emits);
        glm::vec2 at = ball;
        if (i > 0)
            at += normal * 0.09f * std::sin(float(i) * Pi + 18.0f * time);
        trail.Object().Transform().SetLocalPosition({ at, -0.3f });
        if (i == 0)
            trail.SetStartWidth(trailStyle == 0 ? 0.12f : (trailStyle == 1 ? 0.29f : 0.25f));
        else
            trail.SetStartWidth(0.035f);
        trail.SetEndWidth(0.0f);
        trail.SetStartColor(i == 0 ? glm::vec4(1.0f) : glm::vec4(1.0f, 1.0f, 1.0f, 0.75f));
        trail.SetEndColor({ 1.0f, 1.0f, 1.0f, 0.0f });
    }

    const BallStyle& style = BallCatalog::Get(selected);
    const bool fire = selected == BallCatalog::FireIndex;
    const bool cosmic = selected == BallCatalog::CosmicIndex;
    if (moving) {
        // Fractions carry over between calls, so the rate does not depend on the frame rate. With
        // dt 0.02 each call adds 0.36; the third reaches 1.08, emits one mote and keeps 0.08.
        emission += (reduced ? 5.0f : 18.0f) * dt;
        while (emission >= 1.0f) {
            emission -= 1.0f;
            const float r = Random(-0.5f, 0.5f);
            // Motes drift backwards at 3.5 percent of the ball's speed, plus a random sideways
            // push of up to 0.5.
            const glm::vec2 velocity = normal * r - v * 0.035f;
            Emit({ ball, -0.35f }, { velocity, 0.0f }, curving ? ArenaPresentation::CurveColor : style.Accent,
                reduced ? 0.16f : 0.3f, cosmic ? 0.08f : 0.055f);
        }
    }

    for (auto& mote : motes) {
        if (mote.life <= 0.0f)
            continue;
        mote.life -= dt;
        mote.node->SetActive(mote.life > 0.0f);
        engine::Transform& t = mote.node->Transform();
        t.SetLocalPosition(t.LocalPosition() + mote.velocity * dt);
        if (fire)
            mote.velocity.y += 0.7f * dt; // embers rise
        const float remaining = std::max(mote.life, 0.0f) / mote.max;
        // Shrinks to 30 percent of full size rather than to nothing; the fade to zero alpha hides
        // the end.
        const float k = 0.3f + 0.7f * std::clamp(remaining, 0.0f, 1.0f);
        t.SetLocalScale(fire ? glm::vec3(0.55f * mote.size * k, 2.4f * mote.size * k, k)
                             : glm::vec3(mote.size * k, mote.size * k, k));
        const glm::vec4 c = mote.color;
        mote.properties.SetColor("_BaseColor", { 1.8f * c.r, 1.8f * c.g, 1.8f * c.b, remaining });
        mote.renderer->SetPropertyBlock(mote.properties);
    }

    for (auto& burst : bursts) {
        if (burst.age >= RingLife)
            continue;
        burst.age += dt;
        burst.ring->Object().SetActive(burst.age < RingLife);
        // Over its life a ring grows from 0.12 to 0.82, or to 1.07 for the fire ball.
        const float radius = 0.12f + burst.age * (fire ? 1.9f : 1.4f);
        for (int k = 0; k < RingPoints; ++k) {
            const float fk = float(k);
            float wobble = 1.0f;
            // Ball 0 gets a ripple that moves with time, the fire ball a fixed ragged outline, and
            // other balls a plain circle.
            if (selected == 0)
                wobble = 1.0f + 0.17f * std::sin(5.3f * fk + 25.0f * time);
            else if (fire)
                wobble = 1.0f + 0.18f * std::sin(2.7f * fk);
            const float a = 2.0f * Pi * fk / float(RingPoints);
            burst.ring->SetPosition(k, burst.at + radius * wobble * glm::vec3(std::cos(a), std::sin(a), 0.0f));
        }
        const glm::vec4 c = burst.color;
        const glm::vec4 ringColor { 1.6f * c.r, 1.6f * c.g, 1.6f * c.b, 1.0f - 2.0f * burst.age };
        burst.ring->SetStartColor(ringColor);
        burst.ring->SetEndColor(ringColor);
    }

    fieldAge += dt;
    // Switching to reduced effects hides a running pulse, but its age keeps advancing.
    fieldObject->SetActive(running && fieldAge < FieldLife && !reduced);
    if (fieldMaterial)
        fieldMaterial->SetFloat("_Age", fieldAge);
}

int BallVisual::ObjectCount() const { return CountHierarchy(*root) + 1; }

// Covers the pulse, motes and rings; trails and echoes are not considered. Idle ages start above
// both limits, so a freshly reset visual reports false.
bool BallVisual::HasTransient() const
{
    if (fieldAge < FieldLife)
        return true;
    for (const auto& mote : motes)
        if (mote.life > 0.0f)
            return true;
    for (const auto& burst : bursts)
        if (burst.age < RingLife)
            return true;
    return false;
}

int BallVisual::LiveMotes() const
{
    int live = 0;
    for (const auto& mote : motes)
        live += mote.life > 0.0f ? 1 : 0;
    return live;
}
