#pragma once
// The render pass. `Attach` hooks the frame loop: after the default framebuffer is cleared,
// every enabled camera draws (lowest depth first). Draws are sorted (opaque by queue and
// material, transparent back to front) and consecutive small draws with the same material,
// property block and texture are merged into one batch.
#include "engine/render/Mesh.h"

#include <glm/glm.hpp>

#include <cstdint>
#include <optional>
#include <vector>

namespace engine {

class Application;
class Camera;
class Material;
class MaterialPropertyBlock;
class Mesh;
class PropertySheet;
class RenderTexture;
class Scene;
class Texture;

// One draw issued directly by engine code that keeps its own geometry (the interface): the
// vertices and indices are used as given, with the material's state and properties, a block on
// top, and an optional texture bound as _MainTex.
struct ImmediateDraw {
    const std::vector<Vertex>* Vertices { nullptr };
    const std::vector<std::uint32_t>* Indices { nullptr };
    Material* MaterialRef { nullptr };
    const MaterialPropertyBlock* Block { nullptr };
    Texture* MainTexture { nullptr };
    glm::mat4 Model { 1.0f };
    glm::mat4 View { 1.0f };
    glm::mat4 Projection { 1.0f };
};

// The values a draw gives every shader besides its material's properties (the prelude's
// uniforms): transforms, the light, `_Time` and `_ScreenParams`.
struct DrawUniforms {
    glm::mat4 Model { 1.0f };
    glm::mat4 View { 1.0f };
    glm::mat4 Projection { 1.0f };
    glm::vec3 LightDirection { 0.0f, 0.0f, 1.0f };
    glm::vec4 LightColor { 0.0f };
    glm::vec4 Ambient { 0.0f };
    glm::vec4 Time { 0.0f }; // (t / 20, t, 2t, 3t)
    glm::vec4 Screen { 1.0f }; // (width, height, 1 + 1/width, 1 + 1/height)
};

struct RenderStats {
    int Cameras { 0 };
    int Renderers { 0 };
    int DrawCalls { 0 };
};

class Graphics {
public:
    // Subscribes the render pass to the application's Render step; the returned id unsubscribes.
    static int Attach(Application& application);
    static void Detach(Application& application, int subscription);

    // Renders every live camera of the scene, by depth.
    static void RenderScene(const Scene& scene);
    static void RenderCamera(Camera& camera);

    // Counts of the frame so far (reset by ResetStats; RenderScene resets them first).
    static const RenderStats& Stats();
    static void ResetStats();

    // Binds a target (null: the screen) with a viewport in its pixels, for DrawNow.
    static void BindTarget(RenderTexture* target, int x, int y, int width, int height);
    // Limits drawing to a rectangle of the bound target (pixels from the bottom-left); none: off.
    static void SetScissor(std::optional<glm::ivec4> rect);
    // Draws into the bound target now; false when the material's shader cannot be used.
    static bool DrawNow(const ImmediateDraw& draw);

    // Render pass only, for engine code that issues its own draws: makes the material's shader
    // current (compiling it first when needed) and feeds it the uniforms, the material's
    // properties with `block` on top, and its textures (unset ones white, `mainTexture` as
    // _MainTex when given). Blend, depth and cull state are left alone: ApplyRenderState sets
    // the material's. False when the shader cannot be used.
    static bool BindMaterial(
        Material& material, const PropertySheet* block, Texture* mainTexture, const DrawUniforms& uniforms);
    static void ApplyRenderState(const Material& material);

    // RGBA8 pixels of a rectangle of a target (null: the screen), bottom row first.
    static std::vector<std::uint8_t> ReadPixels(RenderTexture* source, int x, int y, int width, int height);
};

} // namespace engine
