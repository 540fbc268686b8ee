#pragma once
// Draws canvases: overlay canvases over the screen after every camera, camera canvases inside
// their camera's render (so captures of that camera include them). One canvas is one vertex
// buffer drawn batch by batch with the default interface material (the texture times the
// vertex colour, alpha blended) or the batch's own material, without depth.
//
// The renderer's own pass keeps its material binding internal and offers no immediate draw, so
// this file is the one place in the interface that speaks OpenGL.
#include <glm/glm.hpp>

#include <memory>

namespace engine {

class Application;
class Canvas;
class Material;
class Scene;
class Texture;

class CanvasRenderer {
public:
    // Draws the overlay canvases of the application's scene at every Render step; subscribe it
    // after Graphics::Attach so the interface lies over the cameras.
    static int Attach(Application& application);
    static void Detach(Application& application, int subscription);

    // Every active overlay canvas of `scene`, lowest sorting order first, onto the screen.
    static void DrawOverlays(const Scene& scene);
    // One canvas into the currently bound target of `targetSize` pixels (render pass only).
    static void Draw(Canvas& canvas, glm::ivec2 targetSize);

    // The glyph atlas as a texture that samples white with the coverage in alpha; binding it
    // uploads only the rows that changed.
    static const std::shared_ptr<Texture>& GlyphTexture();
    static const std::shared_ptr<Material>& DefaultMaterial();
};

} // namespace engine
