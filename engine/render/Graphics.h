#pragma once
// The render pass. `Attach` hooks the frame loop: after the default framebuffer is cleared,
// every enabled camera draws (lowest depth first). Draws are sorted (opaque by queue and
// material, transparent back to front) and consecutive small draws with the same material,
// property block and texture are merged into one batch.
#include <cstdint>
#include <vector>

namespace engine {

class Application;
class Camera;
class Material;
class MaterialPropertyBlock;
class Mesh;
class RenderTexture;
class Scene;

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

    // RGBA8 pixels of a rectangle of a target (null: the screen), bottom row first.
    static std::vector<std::uint8_t> ReadPixels(RenderTexture* source, int x, int y, int width, int height);
};

} // namespace engine
