#pragma once
// What a campaign stage adds to the court: the breakable bricks (plain, with the collection's
// block artwork, or planets on orbit stages), the timed obstacles and the bosses' hazards, the
// crossing satellites, the ceiling bar, the boss halo and shield bar, the themed boss sprite and
// the two power strikes. It only reads the match's campaign run. Everything is a fixed pool built
// at construction: 48 tiles and 12 obstacle and hazard slots; a run with more shows the first
// ones. All faces share one property block, filled before each renderer takes its copy. Outside
// the campaign it only shows a duel opponent's shield bar.
#include "engine/render/Material.h"
#include "presentation/CampaignRunKey.h"
#include "presentation/ColumnLightning.h"
#include "presentation/NexusSystemVisual.h"
#include "presentation/PixelCircuitVisual.h"
#include "presentation/ReactorEscapeVisual.h"
#include "presentation/RubroExplosion.h"

#include <glm/glm.hpp>

#include <array>
#include <memory>

namespace engine {
class GameObject;
class MeshRenderer;
class SpriteRenderer;
class Texture2D;
struct Sprite;
} // namespace engine

class CampaignRun;
class MatchSimulation;
struct CampaignBrick;
struct CampaignObstacle;

class CampaignPresentation {
public:
    static constexpr int TileCount = 48;
    static constexpr int ObstacleCount = 12;
    static constexpr int BossCount = 10;
    static constexpr glm::vec4 MetalColor { 0.055f, 0.07f, 0.11f, 1.0f };
    static constexpr glm::vec4 ShieldColor { 1.85f, 0.59f, 0.23f, 1.0f };
    static constexpr glm::vec4 ObstacleActiveColor { 1.5f, 0.39f, 0.12f, 1.5f };

    // One brick slot: the quad and its renderer.
    struct Tile {
        engine::GameObject* root { nullptr };
        engine::MeshRenderer* face { nullptr };
    };

    // Builds the pool under parent; throws std::logic_error when the block artwork or a boss's
    // artwork is missing.
    explicit CampaignPresentation(engine::GameObject& parent);
    ~CampaignPresentation();

    // Per frame, with the arena of the stage's collection.
    void Draw(const MatchSimulation& match, int arenaIndex, bool reduced);

    // An unnamed cube child of parent at a local position and scale with a material.
    static engine::GameObject& Box(
        engine::GameObject& parent, glm::vec3 at, glm::vec3 size, std::shared_ptr<engine::Material> mat);
    // Sets `_BaseColor` on the graphic's renderer through the shared property block.
    void SetTint(engine::GameObject& graphic, glm::vec4 color);

    // Parts, read by tests and the self-test.
    engine::GameObject* Root() const { return root; }
    const std::array<Tile, TileCount>& Tiles() const { return tiles; }
    const std::array<engine::GameObject*, ObstacleCount>& Obstacles() const { return obstacles; }
    const std::array<engine::GameObject*, ObstacleCount>& ObstacleFaces() const { return obstacleFaces; }
    const std::array<engine::MeshRenderer*, ObstacleCount>& BossHazardFaces() const { return bossHazardFaces; }
    engine::GameObject* Ceiling() const { return ceiling; }
    engine::GameObject* BossHalo() const { return bossHalo; }
    engine::GameObject* BossShield() const { return bossShield; }
    engine::SpriteRenderer* ThemedBossVisual() const { return themedBossVisual; }
    const std::shared_ptr<engine::Material>& BrickMaterial() const { return brickMaterial; }
    const std::shared_ptr<engine::Material>& SatelliteMaterial() const { return satelliteMaterial; }
    const std::shared_ptr<engine::Material>& HazardMaterial() const { return hazardMaterial; }
    const std::shared_ptr<engine::Texture2D>& BlockArtwork() const { return blockArtwork; }
    const std::shared_ptr<engine::Texture2D>& BlockChamberMask() const { return blockChamberMask; }
    const std::shared_ptr<engine::Texture2D>& PlanetArtwork(int index) const { return planetArtwork[size_t(index)]; }
    const std::shared_ptr<engine::Texture2D>& SatelliteArtwork() const { return satelliteArtwork; }
    const ColumnLightning& Lightning() const { return *columnLightning; }
    const RubroExplosion& Explosion() const { return *rubroExplosion; }
    const NexusSystemVisual& NexusSystem() const { return *nexusSystem; }
    const ReactorEscapeVisual& ReactorEscape() const { return *reactorEscape; }
    const PixelCircuitVisual& PixelCircuit() const { return *pixelCircuit; }

private:
    void DrawPowers(const MatchSimulation& match, const CampaignRun* run, bool reduced);
    void Bind(const CampaignRun& run);
    void DrawBrick(
        Tile& tile, const CampaignRun& run, const CampaignBrick& brick, int slot, int arenaIndex, bool reduced);
    void DrawPlanet(Tile& tile, const CampaignBrick& brick, bool reduced);
    // Returns true when the obstacle is a themed boss's hazard still warning.
    bool DrawObstacle(int slot, const CampaignRun& run, const CampaignObstacle& obstacle, bool reduced);
    void DrawSatellite(engine::MeshRenderer& face, const CampaignObstacle& obstacle, bool active, bool reduced);
    void DrawHazard(engine::MeshRenderer& face, const CampaignRun& run, const CampaignObstacle& obstacle, bool active,
        glm::vec4 tint, bool reduced);
    void HideObstacle(int slot);
    void HideBoard();

    engine::GameObject* root { nullptr };
    std::array<Tile, TileCount> tiles;
    std::array<engine::GameObject*, ObstacleCount> obstacles {};
    std::array<engine::GameObject*, ObstacleCount> obstacleFaces {};
    std::array<engine::MeshRenderer*, ObstacleCount> bossHazardFaces {};
    engine::GameObject* ceiling { nullptr };
    engine::GameObject* bossHalo { nullptr };
    engine::GameObject* bossShield { nullptr };
    engine::SpriteRenderer* themedBossVisual { nullptr };
    // By the boss's place in CampaignBoss::All.
    std::array<std::shared_ptr<engine::Sprite>, BossCount> bossSprites;

    std::shared_ptr<engine::Material> glow;
    std::shared_ptr<engine::Material> metal;
    std::shared_ptr<engine::Material> brickMaterial;
    std::shared_ptr<engine::Material> satelliteMaterial;
    std::shared_ptr<engine::Material> hazardMaterial;
    std::array<std::shared_ptr<engine::Texture2D>, 3> planetArtwork;
    std::shared_ptr<engine::Texture2D> satelliteArtwork;
    std::shared_ptr<engine::Texture2D> blockArtwork;
    std::shared_ptr<engine::Texture2D> blockChamberMask;
    engine::MaterialPropertyBlock properties;
    CampaignRunKey bound;

    std::unique_ptr<ColumnLightning> columnLightning;
    std::unique_ptr<RubroExplosion> rubroExplosion;
    // The special stages' machines, each shown only on its own kind of stage.
    std::unique_ptr<NexusSystemVisual> nexusSystem;
    std::unique_ptr<ReactorEscapeVisual> reactorEscape;
    std::unique_ptr<PixelCircuitVisual> pixelCircuit;
};
