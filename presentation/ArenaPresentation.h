#pragma once
// The whole arena scene: camera, light and post-processing, the court (backdrop, playing surface,
// grid, centre ring), the arena's border frame, both paddles, the ball, and the hit feedback
// (sparks, ripples, camera shake, paddle pulse) with the ability effects. The controller builds it once with Construct,
// applies the equipped arena, ball and paddle, reports every ball contact to Hit and draws it once
// a frame from a MatchSimulation, which is only read here. Everything is built at construction
// and reused: no object is created per frame or per hit. Presentation time stops while paused.
#include "engine/core/Component.h"
#include "engine/core/Screen.h"
#include "engine/render/Material.h"
#include "match/HitKind.h"
#include "presentation/AbilityEffects.h"

#include <glm/glm.hpp>

#include <array>
#include <memory>
#include <random>
#include <string>
#include <vector>

namespace engine {
class Camera;
class GameObject;
class LineRenderer;
class MeshRenderer;
class RenderTexture;
} // namespace engine

class ArenaBorderVisual;
class BallVisual;
class CampaignPresentation;
class MatchSimulation;
class PaddleVisual;

class ArenaPresentation : public engine::Component {
public:
    // The player-side and interface accent, the machine's colour and the Burst colour.
    static constexpr glm::vec4 Cyan { 0.12f, 0.94f, 1.0f, 1.0f };
    static constexpr glm::vec4 Amber { 1.0f, 0.42f, 0.16f, 1.0f };
    static constexpr glm::vec4 CurveColor { 0.76f, 0.32f, 1.0f, 1.0f };

    static constexpr int SparkCount = 72;
    static constexpr int RippleCount = 6;
    static constexpr float RippleLife = 0.42f;

    struct Spark {
        engine::GameObject* node { nullptr };
        glm::vec3 velocity { 0.0f };
        float life { 0.0f };
        float max { 0.0f };
    };

    struct Ripple {
        engine::LineRenderer* line { nullptr };
        float life { 0.0f };
        glm::vec4 color { 1.0f };
    };

    ArenaPresentation();
    ~ArenaPresentation() override;

    // Builds the scene once.
    void Construct();
    void ApplyArena(int index);
    void SetSkin(int index);
    void EquipPaddle(int index);
    void ResetFeedback();
    // Draws a match: running while it is being played (false for the arena preview),
    // previewOffset the carousel's horizontal slide in design pixels, paused freezes time.
    // The frame's time step is the engine's scaled delta time.
    void Draw(const MatchSimulation& state, bool running, bool reducedEffects, float previewOffset, bool paused);
    // Impact feedback of a ball contact at a court point.
    void Hit(HitKind kind, glm::vec2 at, bool isPlayer, bool reduced, bool curveLaunch);
    // Burst armed at the player's paddle, and the shield raised.
    void PrepareCurve(glm::vec2 paddle, bool reduced);
    void ActivateShield(bool reduced);

    engine::Camera* GameCamera() const { return gameCamera; }
    // Switches the game camera, and with it the court's draw and post chain, off while something
    // opaque covers the whole court. The court's state keeps being updated, and an explicit Render
    // of the camera (a capture) still draws it.
    void SetCourtShown(bool shown);
    bool CourtShown() const;
    // Switches the off-screen vitrine render; returns its texture (none before the first switch on).
    std::shared_ptr<engine::RenderTexture> SetVitrinePreview(bool active);
    void RenderVitrineForCapture();
    // Self-checks: throw when the frame leaves the play area or the vitrine crops it.
    void ValidateFraming() const;
    void ValidateVitrineFraming() const;

    // Self-test getters.
    int SelectedBall() const;
    int SelectedPaddle() const;
    int BallObjectCount() const;
    int BallImpacts() const;
    int AmbientBursts() const;
    int BorderWallImpacts() const;
    int BorderGoalImpacts() const;
    int BorderObjectCount() const;
    const AbilityEffects::Counters& FeedbackStats() const;
    int FeedbackObjectCount() const;
    float ShakeStrength() const { return shake; }
    bool HasTransientFeedback() const;
    int ActiveArenaIndex() const { return arenaIndex; }

    // Parts and pools, read by tests and the other presentation parts.
    ArenaBorderVisual& Border() const { return *borderVisual; }
    PaddleVisual& Paddles() const { return *paddleVisual; }
    BallVisual& Ball() const { return *ballVisual; }
    CampaignPresentation& CampaignVisual() const { return *campaignVisual; }
    AbilityEffects& Abilities() const { return *abilityEffects; }
    engine::GameObject* Opponent() const { return opponent; }
    engine::GameObject* PlayerRoot() const { return player; }
    engine::GameObject* Backdrop() const { return backdrop; }
    engine::GameObject* CenterRing() const { return centerRing; }
    const std::vector<engine::GameObject*>& GridObjects() const { return gridObjects; }
    engine::Material* SurfaceMaterial() const { return surfaceMaterial.get(); }
    engine::Material* BackdropMaterial() const { return backdropMaterial.get(); }
    engine::Material* GridMaterial() const { return gridMaterial.get(); }
    const std::array<Spark, SparkCount>& Sparks() const { return sparks; }
    const std::array<Ripple, RippleCount>& Ripples() const { return ripples; }
    int LiveSparks() const;
    float Pulse() const { return pulse; }
    float PresentationTime() const { return time; }
    glm::vec4 Skin() const { return skin; }
    bool ShowingVitrine() const { return showingVitrine; }
    engine::Camera* VitrineCamera() const { return vitrineCamera; }
    bool Constructed() const { return borderVisual != nullptr; }

    // Helpers that build the scene's pieces.
    static std::shared_ptr<engine::Material> Mat(glm::vec4 color, bool unlit);
    engine::GameObject& Box(
        const std::string& name, glm::vec3 position, glm::vec3 scale, std::shared_ptr<engine::Material> material);
    engine::GameObject& Ring(const std::string& name, glm::vec3 position, float radius, float thickness,
        std::shared_ptr<engine::Material> material);
    engine::GameObject& Paddle(const std::string& name, glm::vec4 color);

protected:
    void OnDestroy() override;

private:
    void Resize();
    bool ScreenChanged() const;
    void DrawSparks(float dt);
    void DrawRipples(float dt, bool reduced);
    float Random(float min, float max);

    engine::Camera* gameCamera { nullptr };
    engine::Camera* vitrineCamera { nullptr };
    std::shared_ptr<engine::RenderTexture> vitrineTexture;
    bool showingVitrine { false };
    int width { 0 };
    int height { 0 };
    engine::RectFloat lastSafeArea;
    glm::vec2 cameraCenter { 0.0f };
    // Where the backdrop rests for the court camera; it follows the camera's sideways preview
    // slide so the screen's edge never shows past it.
    glm::vec3 backdropRest { 0.0f, 0.0f, 3.0f };
    float designUnit { 0.0f };

    engine::GameObject* player { nullptr };
    engine::GameObject* opponent { nullptr };
    std::unique_ptr<BallVisual> ballVisual;
    std::unique_ptr<PaddleVisual> paddleVisual;
    std::unique_ptr<ArenaBorderVisual> borderVisual;
    std::unique_ptr<CampaignPresentation> campaignVisual;
    std::unique_ptr<AbilityEffects> abilityEffects;
    engine::MaterialPropertyBlock sparkProperties;
    std::array<Spark, SparkCount> sparks;
    std::array<Ripple, RippleCount> ripples;
    std::shared_ptr<engine::Material> sparkMaterial;
    std::shared_ptr<engine::Material> surfaceMaterial;
    std::shared_ptr<engine::Material> gridMaterial;
    std::shared_ptr<engine::Material> backdropMaterial;
    engine::GameObject* backdrop { nullptr };
    engine::GameObject* surface { nullptr };
    std::vector<engine::GameObject*> gridObjects;
    engine::GameObject* centerRing { nullptr };
    int arenaIndex { 0 };
    glm::vec4 skin { Cyan };
    float shake { 0.0f };
    float pulse { 0.0f };
    float time { 0.0f };
    std::mt19937 random { 0x5EEDu };
};
