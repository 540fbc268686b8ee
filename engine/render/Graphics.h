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

    // RGBA8 pixels of a rectangle of a target (null: the screen), bottom row first.
    static std::vector<std::uint8_t> ReadPixels(RenderTexture* source, int x, int y, int width, int height);
};

} // namespace engine
