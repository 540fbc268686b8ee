#pragma once
// The sculpted frame around the open court of every arena: the arena's border picture stretched
// over a nine-slice mesh with a hole where the court is. All sixteen frames are built once and
// only the applied arena's is shown; its shader gets a ring of the eight latest wall and goal
// impacts so the frame lights up where the ball struck. The static extents tell the screen fit and
// the interface how much room the whole frame needs.
#include "match/HitKind.h"

#include <glm/glm.hpp>

#include <array>
#include <memory>
#include <string>
#include <vector>

namespace engine {
class GameObject;
class Material;
class Mesh;
} // namespace engine

class ArenaBorderVisual {
public:
    static constexpr int ImpactSlots = 8;
    static constexpr float ReactorExitHalfWidth = 1.14f;

    // Builds the frame of every arena under parent; throws std::logic_error when the border
    // material or an arena's border artwork is missing.
    explicit ArenaBorderVisual(engine::GameObject& parent);

    // Shows the frame of arena index (clamped) and clears the impacts.
    void Apply(int index);
    // Records a Wall or Goal impact at a court point; other kinds are ignored.
    void Hit(HitKind kind, glm::vec2 at, bool reduced);
    // Ages the impacts and feeds the shown frame's shader.
    void Draw(float dt, bool reduced, float reactorExitHalfWidth);
    void Reset();

    // The arenas drawn with the large frame (the first five designs and Nexus Prime).
    static bool HasExtendedSilhouette(int index) { return index < 5 || index == 12; }
    // Half the frame's outer width and height in world units.
    static glm::vec2 HalfSize(int index)
    {
        return HasExtendedSilhouette(index) ? glm::vec2(6.5f, 9.5f) : glm::vec2(5.65f, 7.75f);
    }
    // Where the court opening lies in arena index's border texture (x, y, width, height in UV).
    static glm::vec4 Opening(int index);
    // The border artwork of arena index ("Borders/" + its artwork id).
    static std::string ArtworkPath(int index);
    // The frame mesh: sixteen quads around an 8.8 x 13.2 hole centred on the origin.
    static std::shared_ptr<engine::Mesh> FrameMesh(glm::vec4 opening, int arenaIndex);

    int WallImpacts() const { return wallImpacts; }
    int GoalImpacts() const { return goalImpacts; }
    bool HasTransient() const { return hasTransient; }
    int ObjectCount() const { return int(frames.size()); }
    int Selected() const { return selected; }
    const std::array<glm::vec4, ImpactSlots>& Impacts() const { return impacts; }
    engine::GameObject* Frame(int index) const { return frames.at(size_t(index)); }
    engine::Material* FrameMaterial(int index) const { return materials.at(size_t(index)).get(); }

private:
    void WriteImpacts(engine::Material& material);

    std::vector<engine::GameObject*> frames;
    std::vector<std::shared_ptr<engine::Material>> materials;
    std::vector<bool> textured; // the frame's artwork is decoded and set
    std::array<glm::vec4, ImpactSlots> impacts {};
    int selected { 0 };
    int next { 0 };
    int wallImpacts { 0 };
    int goalImpacts { 0 };
    bool hasTransient { false };
};
