#pragma once
// The Nexus stage's machine: two generator arms with armoured roofs, cables and health lights, a
// core behind two sliding armour plates, and the two defence paddles that rise from their lanes.
// Sprites cut from the "NexusSystemAtlas" artwork plus glow cubes, built once under the campaign
// pool and re-placed every frame from the run; the group hides itself on every other stage.
#include "engine/render/Material.h"
#include "match/campaign/CampaignRect.h"

#include <glm/glm.hpp>

#include <array>
#include <memory>

namespace engine {
class GameObject;
class SpriteRenderer;
class Texture2D;
struct Sprite;
} // namespace engine

class CampaignRun;
struct CampaignBrick;

class NexusSystemVisual {
public:
    static constexpr float AtlasSpace = 1254.0f;
    // Regions of the atlas (x, y from the top, width, height) in its reference space.
    static constexpr glm::vec4 GeneratorRegion { 51.0f, 173.0f, 524.0f, 290.0f };
    static constexpr glm::vec4 CoreRegion { 686.0f, 57.0f, 508.0f, 512.0f };
    static constexpr glm::vec4 PlateRegion { 187.0f, 651.0f, 274.0f, 580.0f };
    static constexpr glm::vec4 BarColor { 0.16f, 0.23f, 0.28f, 1.0f };

    // Throws std::logic_error("Nexus system artwork missing.") without the atlas. glow is the
    // pool's unlit material the cubes share.
    NexusSystemVisual(engine::GameObject& parent, std::shared_ptr<engine::Material> glow);

    // Per frame; a null run (outside the campaign) hides the group.
    void DrawNexus(const CampaignRun* run, bool reduced);

    // A region of the atlas reference space as a sprite of a W x H atlas.
    static std::shared_ptr<engine::Sprite> NexusSprite(
        const std::shared_ptr<engine::Texture2D>& atlas, glm::vec4 bounds);

    engine::GameObject* Root() const { return nexusRoot; }
    engine::SpriteRenderer* CoreVisual() const { return nexusCoreVisual; }
    engine::SpriteRenderer* CoreRoof() const { return nexusCoreRoof; }
    engine::GameObject* CoreWeakEdge() const { return nexusCoreWeakEdge; }
    engine::SpriteRenderer* Generator(int i) const { return nexusGenerators[size_t(i)]; }
    engine::SpriteRenderer* GeneratorRoof(int i) const { return nexusGeneratorRoofs[size_t(i)]; }
    engine::SpriteRenderer* Plate(int i) const { return nexusPlates[size_t(i)]; }
    engine::GameObject* GeneratorWeakEdge(int i) const { return nexusGeneratorWeakEdges[size_t(i)]; }
    engine::GameObject* Cable(int generator, int k) const { return nexusCables[size_t(generator)][size_t(k)]; }
    engine::GameObject* Indicator(int generator, int k) const { return nexusIndicators[size_t(generator)][size_t(k)]; }
    engine::SpriteRenderer* Paddle(int i) const { return nexusPaddles[size_t(i)]; }
    engine::GameObject* PaddleStrip(int i) const { return nexusPaddleStrips[size_t(i)]; }

private:
    engine::SpriteRenderer* NexusGraphic(const char* name, const std::shared_ptr<engine::Sprite>& sprite);
    engine::GameObject& GlowBox(const char* name, glm::vec3 at, glm::vec3 size);
    void SetTint(engine::GameObject& graphic, glm::vec4 color);
    static void DrawNexusGraphic(
        engine::SpriteRenderer& renderer, glm::vec2 point, float z, glm::vec2 size, glm::vec3 color);
    void DrawDirectionalArmor(const CampaignBrick& device, engine::SpriteRenderer& roof, engine::GameObject& weakEdge,
        bool vulnerable, float pulse, bool reduced);
    void DrawNexusPaddles(const CampaignRun& run, bool reduced);
    void DrawNexusCable(engine::GameObject& cable, glm::vec2 from, glm::vec2 to, glm::vec4 color);

    std::shared_ptr<engine::Material> glow;
    engine::MaterialPropertyBlock properties;
    engine::GameObject* nexusRoot { nullptr };
    engine::SpriteRenderer* nexusCoreVisual { nullptr };
    engine::SpriteRenderer* nexusCoreRoof { nullptr };
    engine::GameObject* nexusCoreWeakEdge { nullptr };
    std::array<engine::SpriteRenderer*, 2> nexusGenerators {};
    std::array<engine::SpriteRenderer*, 2> nexusGeneratorRoofs {};
    std::array<engine::SpriteRenderer*, 2> nexusPlates {};
    std::array<engine::GameObject*, 2> nexusGeneratorWeakEdges {};
    std::array<std::array<engine::GameObject*, 3>, 2> nexusCables {};
    std::array<std::array<engine::GameObject*, 3>, 2> nexusIndicators {};
    std::array<engine::SpriteRenderer*, 2> nexusPaddles {};
    std::array<engine::GameObject*, 2> nexusPaddleStrips {};
};
