#pragma once
// The player's paddle: one model per paddle style, built once from the style's artwork and its
// artwork layout, of which only the equipped one is shown. Models react to the Burst charge and
// to the flash of a paddle hit; the crystal paddle gathers its loose crystals above the body while
// charged and the forge paddle spreads its three bands apart. The presentation places the root
// every frame and scales it to the paddle's current width.
#include <glm/glm.hpp>

#include <memory>
#include <vector>

namespace engine {
class GameObject;
class Material;
} // namespace engine

class PaddleVisual {
public:
    static constexpr float BodyWidth = 1.8f;
    static constexpr float BodyHeight = 0.28f;
    static constexpr int CrystalStyle = 1;
    static constexpr int ForgeStyle = 2;

    struct Model {
        engine::GameObject* root { nullptr };
        std::vector<std::shared_ptr<engine::Material>> materials;
        std::vector<engine::GameObject*> fragments;
        std::vector<glm::vec3> fragmentOrigins;
        engine::GameObject* top { nullptr };
        engine::GameObject* bottom { nullptr };
        bool textured { false }; // the artwork is decoded and set on its materials
    };

    // Builds every style's model under parent; throws std::logic_error when the paddle material
    // or a style's artwork layout is missing.
    explicit PaddleVisual(engine::GameObject& parent);

    // Shows the model of style index (clamped) and clears charge and impact.
    void Equip(int index);
    // The flash of a player paddle hit.
    void Hit() { impact = 1.0f; }
    // position is (PlayerX, -5.35, -0.05); armed while a Burst shot is armed in a running match.
    void Draw(glm::vec3 position, bool armed, bool reduced, float dt);

    glm::vec4 Accent() const;
    int Selected() const { return selected; }
    engine::GameObject* Root() const { return root; }
    float Charge() const { return charge; }
    float Impact() const { return impact; }
    const Model& ModelAt(int index) const { return models.at(size_t(index)); }
    int ModelCount() const { return int(models.size()); }

    // A new copy of the paddle material for style index; ui makes it draw over everything (the
    // interface's previews). Throws std::logic_error "VexoPaddle material missing".
    static std::shared_ptr<engine::Material> ArtworkMaterial(int index, bool ui);

private:
    static std::shared_ptr<engine::Material> UntexturedMaterial(int index, bool ui);
    engine::GameObject& Face(Model& model, int index, glm::vec4 uv, glm::vec3 position, glm::vec2 size);

    engine::GameObject* root { nullptr };
    std::vector<Model> models;
    int selected { 0 };
    float time { 0.0f };
    float charge { 0.0f };
    float impact { 0.0f };
};
