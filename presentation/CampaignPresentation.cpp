/*
 * Turns the state of a campaign run into visible objects on the court, frame by frame, without
 * creating any after construction. Draw is the entry point: with no run it reduces the pool to the
 * shield bar, otherwise it rebinds when the run changes, then walks bricks, obstacles and boss
 * parts by index and shows or hides the matching slot. Bricks, planets, satellites and hazards are
 * quads whose look comes from a shared material plus values written into one property block. That
 * block is scratch space, so a helper must clear it, fill it and hand it to its renderer before
 * another helper runs.
 */
#include "presentation/CampaignPresentation.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/render/Mesh.h"
#include "engine/render/PropertySheet.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture.h"
#include "match/ArenaCatalog.h"
#include "match/CampaignBoss.h"
#include "match/MatchSimulation.h"
#include "match/campaign/CampaignRun.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>

namespace {

// Property identifiers, looked up once on first use (after the engine's own statics).
struct Ids {
    int BaseColor { engine::PropertyId("_BaseColor") };
    // Bricks.
    int Theme { engine::PropertyId("_Theme") };
    int Health { engine::PropertyId("_Health") };
    int MaxHealth { engine::PropertyId("_MaxHealth") };
    int Flash { engine::PropertyId("_Flash") };
    int Reduced { engine::PropertyId("_Reduced") };
    int Classic { engine::PropertyId("_Classic") };
    int TierMarks { engine::PropertyId("_TierMarks") };
    int Artwork { engine::PropertyId("_Artwork") };
    int ChamberMask { engine::PropertyId("_ChamberMask") };
    int ArtworkRegion { engine::PropertyId("_ArtworkRegion") };
    int ArenaAccent { engine::PropertyId("_ArenaAccent") };
    int AnimationOffset { engine::PropertyId("_AnimationOffset") };
    // Planets and satellites.
    int Orbit { engine::PropertyId("_Orbit") };
    int Object { engine::PropertyId("_Object") };
    int MainTex { engine::PropertyId("_MainTex") };
    int Traffic { engine::PropertyId("_Traffic") };
    int Firing { engine::PropertyId("_Firing") };
    int Direction { engine::PropertyId("_Direction") };
    // Boss hazards.
    int Kind { engine::PropertyId("_Kind") };
    int PowerAge { engine::PropertyId("_PowerAge") };
    int Spent { engine::PropertyId("_Spent") };
    int Tint { engine::PropertyId("_Tint") };
};
const Ids& Id()
{
    static const Ids ids;
    return ids;
}

constexpr std::array<const char*, 3> PlanetPaths {
    "CosmosCopper/CopperGiant",
    "CosmosCopper/CrimsonWorld",
    "CosmosCopper/GoldenMoon",
};
constexpr const char* SatellitePath = "CosmosCopper/CrossingSatellite";

float Flag(bool value) { return value ? 1.0f : 0.0f; }
float Clamp01(float v) { return std::clamp(v, 0.0f, 1.0f); }

// Looks up a named material and falls back to a standard one, so a missing glow or metal material
// does not stop construction. The lit flag matters only for that fallback; a found material is
// returned as it is.
std::shared_ptr<engine::Material> ResourceCopy(const char* name, bool lit)
{
    auto material = engine::Material::TryLoad(name);
    return material ? material : engine::Material::Standard(lit);
}

// Width over height; a texture without pixels counts as square.
float Aspect(const engine::Texture2D& texture)
{
    return texture.Width() > 0 && texture.Height() > 0 ? float(texture.Width()) / float(texture.Height()) : 1.0f;
}

// Compares the object's own active flag first, so the per-frame calls below cost a SetActive only
// on a real change.
void Show(engine::GameObject* object, bool visible)
{
    if (object->ActiveSelf() != visible)
        object->SetActive(visible);
}

// Compares material pointers, not contents. A tile can wear the brick material on one run and the
// satellite material on the next, so its material is checked on each draw but set only on a
// switch.
void Use(engine::MeshRenderer& face, const std::shared_ptr<engine::Material>& material)
{
    if (face.SharedMaterial() != material)
        face.SetMaterial(material);
}

} // namespace

CampaignPresentation::~CampaignPresentation() = default;

engine::GameObject& CampaignPresentation::Box(
    engine::GameObject& parent, glm::vec3 at, glm::vec3 size, std::shared_ptr<engine::Material> mat)
{
    engine::GameObject& box = parent.Scene().CreateObject("", &parent);
    box.Transform().SetLocalPosition(at);
    box.Transform().SetLocalScale(size);
    box.AddComponent<engine::MeshRenderer>(engine::Mesh::Cube(), std::move(mat));
    return box;
}

// Clears and refills the shared property block, so it must not be called while another method is
// halfway through filling it. A graphic without a mesh renderer is silently left alone.
void CampaignPresentation::SetTint(engine::GameObject& graphic, glm::vec4 color)
{
    auto* renderer = graphic.GetComponent<engine::MeshRenderer>();
    if (!renderer)
        return;
    properties.Clear();
    properties.SetColor(Id().BaseColor, color);
    renderer->SetPropertyBlock(properties);
}

CampaignPresentation::CampaignPresentation(engine::GameObject& parent)
{
    engine::Scene& scene = parent.Scene();
    root = &scene.CreateObject("Campaign presentation pool", &parent);

    glow = ResourceCopy("VexoUnlit", false);
    metal = ResourceCopy("VexoLit", true);
    metal->SetColor("_BaseColor", MetalColor);
    brickMaterial = engine::Material::Load("CampaignBrick");
    blockArtwork = engine::Texture2D::Load("CampaignBlockArtwork");
    blockChamberMask = engine::Texture2D::Load("CampaignBlockChambers");
    // Both block textures are required: themed bricks bind them together, so a lack of either one
    // ends construction here instead of showing up later on a stage.
    if (!blockArtwork || !blockChamberMask)
        throw std::logic_error("Themed campaign block artwork is missing.");
    satelliteMaterial = engine::Material::Load("CosmosSatellite");
    // A missing planet or satellite picture leaves a plain white body rather than a hole.
    for (size_t i = 0; i < planetArtwork.size(); ++i) {
        planetArtwork[i] = engine::Texture2D::Load(PlanetPaths[i]);
        if (!planetArtwork[i])
            planetArtwork[i] = engine::Texture2D::White();
    }
    satelliteArtwork = engine::Texture2D::Load(SatellitePath);
    if (!satelliteArtwork)
        satelliteArtwork = engine::Texture2D::White();

    // Tiles start hidden and carry the brick material; DrawPlanet swaps it when the slot holds an
    // orbiting brick.
    for (int i = 0; i < TileCount; ++i) {
        Tile& tile = tiles[size_t(i)];
        tile.root = &scene.CreateObject("Breakable brick " + std::to_string(i), root);
        tile.face = &tile.root->AddComponent<engine::MeshRenderer>(engine::Mesh::Quad(), brickMaterial);
        tile.root->SetActive(false);
    }

    hazardMaterial = engine::Material::Load("BossHazard");
    for (int i = 0; i < ObstacleCount; ++i) {
        engine::GameObject& obstacle = Box(*root, glm::vec3(0.0f), { 1.5f, 0.26f, 0.18f }, metal);
        // The glowing face is a child of the metal box, so its numbers are fractions of the box:
        // 0.94 by 0.62 of a 1.5 by 0.26 box is 1.41 by about 0.16. At z -0.55 with depth 0.08 it
        // spans -0.59 to -0.51, just outside the box's own side at -0.5, so the two do not
        // overlap. Resizing the box in DrawObstacle resizes the face with it.
        obstacleFaces[size_t(i)] = &Box(obstacle, { 0.0f, 0.0f, -0.55f }, { 0.94f, 0.62f, 0.08f }, glow);
        obstacle.SetActive(false);
        obstacles[size_t(i)] = &obstacle;
    }
    // Each obstacle index owns both a box and a quad. DrawObstacle picks one of the pair per
    // frame, and HideObstacle turns off both.
    for (int i = 0; i < ObstacleCount; ++i) {
        engine::GameObject& quad = scene.CreateObject("Boss power", root);
        bossHazardFaces[size_t(i)] = &quad.AddComponent<engine::MeshRenderer>(engine::Mesh::Quad(), hazardMaterial);
        quad.SetActive(false);
    }

    ceiling = &Box(*root, { 0.0f, 6.58f, 0.35f }, { 8.8f, 0.04f, 0.05f }, glow);
    bossHalo = &Box(*root, glm::vec3(0.0f), { 2.2f, 0.07f, 0.04f }, glow);
    bossShield = &Box(*root, { 0.0f, 6.05f, -0.25f }, { 8.6f, 0.07f, 0.04f }, glow);
    // The shield keeps this one tint for its whole life; later frames only switch the bar on and
    // off.
    SetTint(*bossShield, ShieldColor);

    engine::GameObject& boss = scene.CreateObject("Themed boss", root);
    themedBossVisual = &boss.AddComponent<engine::SpriteRenderer>();
    boss.SetActive(false);
    const auto& all = CampaignBoss::All();
    for (size_t i = 0; i < all.size(); ++i) {
        auto texture = engine::Texture2D::Load(all[i]->ArtworkPath());
        if (!texture)
            throw std::logic_error("Boss artwork missing: " + std::string(all[i]->Artwork));
        const float w = float(texture->Width());
        const float h = float(texture->Height());
        // The last argument grows with the texture's width, 500 for 900 pixels and 1000 for 1800,
        // so artwork resolution does not change the boss's size on the court. The pivot at 0.12 of
        // the height places the boss by a point near its feet, not its middle.
        bossSprites[i] = engine::Sprite::Create(texture, { 0.0f, 0.0f, w, h }, { 0.5f, 0.12f }, w / 1.8f);
    }

    columnLightning = std::make_unique<ColumnLightning>(*root);
    rubroExplosion = std::make_unique<RubroExplosion>(*root);
    nexusSystem = std::make_unique<NexusSystemVisual>(*root, glow);
    reactorEscape = std::make_unique<ReactorEscapeVisual>(*root);
    pixelCircuit = std::make_unique<PixelCircuitVisual>(*root);
    // The bars made above are still active themselves; the inactive root keeps them out of sight
    // until the first Draw decides on each of them.
    root->SetActive(false);
}

void CampaignPresentation::DrawPowers(const MatchSimulation& match, const CampaignRun* run, bool reduced)
{
    columnLightning->Draw(run, match.Phase(), reduced);
    rubroExplosion->Draw(run, match.Phase(), reduced);
}

// Leaves the shield bar alone on purpose: a duel shows it without a campaign, so Draw sets it
// separately after this call.
void CampaignPresentation::HideBoard()
{
    for (auto& tile : tiles)
        Show(tile.root, false);
    for (int i = 0; i < ObstacleCount; ++i)
        HideObstacle(i);
    Show(&themedBossVisual->Object(), false);
    Show(ceiling, false);
    Show(bossHalo, false);
}

void CampaignPresentation::HideObstacle(int slot)
{
    Show(obstacles[size_t(slot)], false);
    Show(&bossHazardFaces[size_t(slot)]->Object(), false);
}

// Does the work needed once per run rather than per frame: remembers the run, clears the tiles and
// dresses the boss object. On a run without a themed boss it returns early and the previous sprite
// stays set, which is harmless because Draw hides that object.
void CampaignPresentation::Bind(const CampaignRun& run)
{
    bound.Set(&run);
    for (auto& tile : tiles)
        Show(tile.root, false);
    const CampaignBoss* boss = run.ThemedBoss();
    if (!boss)
        return;
    const auto& all = CampaignBoss::All();
    // Bosses are compared by value, not by address. The position found here is also the index into
    // bossSprites, since the constructor filled that array in the order of CampaignBoss::All; a
    // boss not in the list gets no sprite.
    const auto it = std::find_if(all.begin(), all.end(), [&](const CampaignBoss* b) { return *b == *boss; });
    engine::GameObject& object = themedBossVisual->Object();
    object.SetName(std::string(boss->Name));
    themedBossVisual->SetSprite(it != all.end() ? bossSprites[size_t(it - all.begin())] : nullptr);
    object.Transform().SetLocalScale({ boss->Arena < 5 ? 1.25f : 1.0f, 0.83f, 1.0f });
}

void CampaignPresentation::Draw(const MatchSimulation& match, int arenaIndex, bool reduced)
{
    const CampaignRun* run = match.Campaign();
    if (!run) {
        // Outside the campaign only a duel opponent's shield is drawn here.
        const bool shield = match.RemoteShield() > 0.0f;
        // The root must be active for the shield to appear, because the bar is its child. With no
        // shield the whole pool goes dark at once.
        Show(root, shield);
        DrawPowers(match, nullptr, reduced);
        nexusSystem->DrawNexus(nullptr, reduced);
        reactorEscape->DrawReactorEscape(nullptr, reduced);
        pixelCircuit->DrawPixelCircuit(match, reduced);
        HideBoard();
        Show(bossShield, shield);
        // Forgets the run so that the next campaign frame binds afresh.
        bound.Set(nullptr);
        return;
    }

    Show(root, true);
    DrawPowers(match, run, reduced);
    nexusSystem->DrawNexus(run, reduced);
    reactorEscape->DrawReactorEscape(run, reduced);
    pixelCircuit->DrawPixelCircuit(match, reduced);
    if (!bound.Matches(run))
        Bind(*run);

    const auto& bricks = run->Bricks();
    for (int i = 0; i < TileCount; ++i) {
        Tile& tile = tiles[size_t(i)];
        if (size_t(i) >= bricks.size()) {
            Show(tile.root, false);
            continue;
        }
        const CampaignBrick& brick = bricks[size_t(i)];
        // A brick at zero health keeps its slot, so slot numbers stay tied to brick indices while
        // tiles vanish. Bricks that belong to the Nexus device are skipped here.
        const bool visible = brick.health >= 1 && !run->IsNexusDevice(brick);
        Show(tile.root, visible);
        if (!visible)
            continue;
        if (brick.Orbit)
            DrawPlanet(tile, brick, reduced);
        else
            DrawBrick(tile, *run, brick, i, arenaIndex, reduced);
    }

    // Collects whether a themed boss's hazard is still in its warning phase; the boss's brightness
    // below depends on it, so the obstacles must be drawn first.
    bool warning = false;
    const auto& list = run->Obstacles();
    for (int i = 0; i < ObstacleCount; ++i) {
        if (!run->IsNexusStage() && size_t(i) < list.size() && list[size_t(i)].age >= 0.0f)
            warning = DrawObstacle(i, *run, list[size_t(i)], reduced) || warning;
        else
            HideObstacle(i);
    }

    engine::GameObject& boss = themedBossVisual->Object();
    Show(&boss, run->ThemedBoss() != nullptr);
    if (run->ThemedBoss()) {
        boss.Transform().SetLocalPosition({ match.OpponentX(), 5.35f, -0.05f });
        float c = 1.0f;
        // An idle boss is slightly dimmed and breathes between 0.905 and 0.975, or holds 0.95 with
        // reduced motion. During a warning or while its power runs it stays at full 1.0, so the
        // brightening itself signals the attack.
        if (!warning && run->BossPower() <= 0.0f)
            c = reduced ? 0.95f : 0.94f + 0.035f * std::sin(2.7f * float(engine::Time::RealtimeSinceStartup()));
        themedBossVisual->SetColor({ c, c, c, 1.0f });
    }

    Show(ceiling, !run->IsBoss() && !run->IsReactorEscape());
    // The halo stands in for bosses that have no sprite of their own. It follows the opponent and
    // thickens from 0.07 to 0.16 while the boss's power runs.
    const bool halo = run->IsBoss() && !run->ThemedBoss();
    Show(bossHalo, halo);
    if (halo) {
        bossHalo->Transform().SetLocalPosition({ match.OpponentX(), 5.66f, -0.15f });
        bossHalo->Transform().SetLocalScale({ 2.2f, run->BossPower() > 0.0f ? 0.16f : 0.07f, 0.04f });
    }
    Show(bossShield, run->IsBoss() && run->BossShield() > 0.0f);
}

void CampaignPresentation::DrawBrick(
    Tile& tile, const CampaignRun& run, const CampaignBrick& brick, int slot, int arenaIndex, bool reduced)
{
    const Ids& id = Id();
    Use(*tile.face, brickMaterial);
    const bool nexus = run.IsNexusStage();
    // A full flash swells the brick by 3.5 percent, to 1.035 times its size. Reduced motion
    // removes the swelling but leaves the flash value sent to the shader below.
    const float c = 1.0f + 0.035f * (reduced ? 0.0f : brick.flash);
    // Outside Nexus stages the quad is 1.44 times the brick's height and raised by 0.18 of it. For
    // a brick of height 1 at rest it reaches from 0.54 below the centre to 0.90 above, so the
    // extra height lies almost wholly over the top edge. The drawn quad is therefore larger than
    // the brick's bounds. Nexus bricks match their bounds.
    const float lift = nexus ? 0.0f : c * 0.18f * brick.bounds.height;
    const glm::vec2 center = brick.bounds.Center();
    engine::Transform& t = tile.root->Transform();
    t.SetLocalPosition({ center.x, center.y + lift, 0.25f });
    t.SetLocalScale({ c * brick.bounds.width, c * brick.bounds.height * (nexus ? 1.0f : 1.44f), 1.0f });

    properties.Clear();
    properties.SetFloat(id.Theme, float(arenaIndex));
    properties.SetFloat(id.Health, float(brick.health));
    properties.SetFloat(id.MaxHealth, float(brick.maxHealth));
    // An armour hit flashes at most at 40 percent of its value and never dims a stronger ordinary
    // flash: flash 0.2 with ArmorFlash 1.0 gives 0.4.
    properties.SetFloat(id.Flash, std::max(brick.flash, 0.4f * brick.ArmorFlash));
    properties.SetFloat(id.Reduced, Flag(reduced));
    properties.SetFloat(id.Classic, Flag(nexus));
    properties.SetFloat(id.TierMarks, 1.0f);
    // The artwork has a row for each of ten arenas, so an index outside 0 to 9 takes the plain
    // branch.
    if (run.UsesThemedBlocks() && arenaIndex >= 0 && arenaIndex < 10) {
        properties.SetTexture(id.Artwork, blockArtwork);
        properties.SetTexture(id.ChamberMask, blockChamberMask);
        // Offset and size of one cell in a sheet of 4 columns by 10 rows. The column comes from
        // maximum health, starting at 2, and the row from the arena, counted down from 1.0. A
        // brick of maximum health 3 in arena 2 gets offset (0.25, 0.7) and size (0.25, 0.1).
        properties.SetVector(
            id.ArtworkRegion, { float(brick.maxHealth - 2) * 0.25f, 1.0f - 0.1f * float(arenaIndex + 1), 0.25f, 0.1f });
        properties.SetColor(id.ArenaAccent, ArenaCatalog::Get(arenaIndex).Accent);
        // Spreads the slots over different animation phases, so neighbouring bricks do not move in
        // step: slot 1 gets 2.173 and slot 2 gets 4.346.
        properties.SetFloat(id.AnimationOffset, 2.173f * float(slot));
    } else {
        properties.SetVector(id.ArtworkRegion, glm::vec4(0.0f));
    }
    tile.face->SetPropertyBlock(properties);
}

// Draws the planet and its orbit on a single quad. The quad stays centred on the orbit, and the
// planet's moving position travels to the shader as an offset. The caller must have checked that
// brick.Orbit is set, since it is dereferenced here.
void CampaignPresentation::DrawPlanet(Tile& tile, const CampaignBrick& brick, bool reduced)
{
    const Ids& id = Id();
    const PlanetOrbit& orbit = *brick.Orbit;
    // The double modulo keeps the index within 0 to 2 for negative ids too: -1 % 3 is -1 in C++,
    // and adding 3 gives 2.
    const auto& texture = planetArtwork[size_t(((brick.id % 3) + 3) % 3)];
    const float aspect = Aspect(*texture);
    // Half the quad's size: the orbit's half axes plus room for the planet at its farthest point.
    // With axes 2 by 1, radius 0.5 and a square picture this is 2.65 by 1.8, so the quad measures
    // 5.3 by 3.6.
    const glm::vec2 extent { orbit.Axes.x + aspect * orbit.Radius + 0.15f, orbit.Axes.y + 1.6f * orbit.Radius };
    engine::Transform& t = tile.root->Transform();
    t.SetLocalPosition({ orbit.Center, 0.27f });
    t.SetLocalScale({ 2.0f * extent.x, 2.0f * extent.y, 1.0f });
    Use(*tile.face, satelliteMaterial);

    const glm::vec2 offset = orbit.Position - orbit.Center;
    properties.Clear();
    properties.SetVector(id.Orbit, { orbit.Axes.x, orbit.Axes.y, extent.x, extent.y });
    properties.SetVector(id.Object, { offset.x, offset.y, aspect * orbit.Radius, orbit.Radius });
    properties.SetTexture(id.MainTex, texture);
    properties.SetFloat(id.Traffic, 0.0f);
    properties.SetFloat(id.Health, float(brick.health));
    properties.SetFloat(id.MaxHealth, float(brick.maxHealth));
    properties.SetFloat(id.Flash, brick.flash);
    properties.SetFloat(id.Reduced, Flag(reduced));
    tile.face->SetPropertyBlock(properties);
}

bool CampaignPresentation::DrawObstacle(
    int slot, const CampaignRun& run, const CampaignObstacle& obstacle, bool reduced)
{
    const bool active = obstacle.Active(run.Rules());
    const bool satellite = obstacle.hazard == CampaignHazard::Satellite;
    const CampaignBoss* boss = run.ThemedBoss();
    engine::GameObject* box = obstacles[size_t(slot)];
    engine::MeshRenderer& quad = *bossHazardFaces[size_t(slot)];

    // Themed bosses and satellites use the quad; other obstacles use the box. The unused one of
    // the pair is hidden each time, because the slot may have held the other kind a frame earlier.
    if (boss || satellite) {
        Show(box, false);
        Show(&quad.Object(), true);
        if (satellite) {
            DrawSatellite(quad, obstacle, active, reduced);
            // A satellite reports no warning even before it is active, so it does not brighten a
            // themed boss.
            return false;
        }
        DrawHazard(quad, run, obstacle, active, active ? boss->Obstacle : boss->Warning, reduced);
        return !active;
    }

    Show(&quad.Object(), false);
    Show(box, true);
    const glm::vec2 center = obstacle.bounds.Center();
    box->Transform().SetLocalPosition({ center, 0.15f });
    // Until the barrier is active it is drawn 0.04 high instead of at its real height, so the
    // warning line marks the place without looking solid.
    box->Transform().SetLocalScale({ obstacle.bounds.width, active ? obstacle.bounds.height : 0.04f, 0.18f });
    glm::vec4 color = ObstacleActiveColor;
    if (!active) {
        // A warning barrier blinks in as a thin dim line before it closes.
        const float o = reduced ? 0.7f : 0.5f + 1.5f * Clamp01(0.5f + 0.5f * std::sin(18.0f * obstacle.age));
        color = { 0.64f * o, 0.13f * o, 0.1f * o, o };
    }
    SetTint(*obstacleFaces[size_t(slot)], color);
    return false;
}

void CampaignPresentation::DrawSatellite(
    engine::MeshRenderer& face, const CampaignObstacle& obstacle, bool active, bool reduced)
{
    const Ids& id = Id();
    const glm::vec2 center = obstacle.bounds.Center();
    engine::Transform& t = face.Object().Transform();
    // The quad covers the full 8.8 wide lane and stays at x 0; the satellite's own x goes into the
    // Object vector instead. The half sizes 4.4 and 0.56 passed below must stay half of this scale
    // of 8.8 by 1.12.
    t.SetLocalPosition({ 0.0f, center.y, 0.14f });
    t.SetLocalScale({ 8.8f, 1.12f, 1.0f });
    Use(face, satelliteMaterial);

    const float half = obstacle.bounds.width / 2.0f;
    properties.Clear();
    properties.SetVector(id.Orbit, { 1.0f, 1.0f, 4.4f, 0.56f });
    // Width follows the obstacle's bounds and height follows the picture's proportions, not the
    // bounds: a width of 1.2 with a picture twice as wide as high gives half sizes 0.6 and 0.3.
    properties.SetVector(id.Object, { center.x, 0.0f, half, half / Aspect(*satelliteArtwork) });
    properties.SetTexture(id.MainTex, satelliteArtwork);
    properties.SetFloat(id.Traffic, 1.0f);
    properties.SetFloat(id.Firing, Flag(active));
    // Only the sign of the motion is passed on, and a motion of zero counts as positive.
    properties.SetFloat(id.Direction, obstacle.motion >= 0.0f ? 1.0f : -1.0f);
    properties.SetFloat(id.Reduced, Flag(reduced));
    face.SetPropertyBlock(properties);
}

void CampaignPresentation::DrawHazard(engine::MeshRenderer& face, const CampaignRun& run,
    const CampaignObstacle& obstacle, bool active, glm::vec4 tint, bool reduced)
{
    const Ids& id = Id();
    const glm::vec2 center = obstacle.bounds.Center();
    engine::Transform& t = face.Object().Transform();
    t.SetLocalPosition({ center, 0.16f });
    t.SetLocalScale({ obstacle.bounds.width, obstacle.bounds.height, 1.0f });
    Use(face, hazardMaterial);

    properties.Clear();
    properties.SetFloat(id.Kind, float(static_cast<int>(obstacle.hazard)));
    properties.SetFloat(id.Firing, Flag(active));
    // Time measured from the end of the warning, so it is negative while the warning lasts: with a
    // warning of 1.0, age 0.4 gives -0.6 and age 1.5 gives 0.5.
    properties.SetFloat(id.PowerAge, obstacle.age - run.Rules().obstacleWarning);
    properties.SetFloat(id.Direction, obstacle.motion);
    properties.SetFloat(id.Spent, Flag(obstacle.spent));
    properties.SetFloat(id.Reduced, Flag(reduced));
    properties.SetColor(id.Tint, tint);
    face.SetPropertyBlock(properties);
}
