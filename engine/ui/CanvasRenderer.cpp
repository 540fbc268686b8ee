/*
 * Turns a canvas's draw list into OpenGL calls: vertices and indices go into one buffer pair
 * shared by all canvases, then each batch is drawn as a range of the index buffer with its own
 * material and texture. Attach hooks DrawOverlays to the application's Render event; DrawOverlays
 * picks the scene's overlay canvases and hands them to Draw, which needs its target framebuffer
 * bound beforehand. The shared buffers and the glyph texture are tied to a GL context generation
 * and are rebuilt when it changes. Earlier GL state is not saved, so later passes must set what
 * they need.
 */
#include "engine/ui/CanvasRenderer.h"

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Screen.h"
#include "engine/core/Time.h"
#include "engine/render/GlContext.h"
#include "engine/render/Graphics.h"
#include "engine/render/Material.h"
#include "engine/render/Shader.h"
#include "engine/render/Texture.h"
#include "engine/text/GlyphAtlas.h"
#include "engine/ui/Canvas.h"

#include <epoxy/gl.h>
#include <glm/gtc/matrix_transform.hpp>

#include <cmath>
#include <cstddef>

namespace engine {

namespace {

struct GpuVertex {
    glm::vec2 Position;
    glm::vec2 Uv;
    glm::vec4 Color;
};

// The uploaded pair records whose list the buffers hold. The canvas pointer is only compared,
// never followed, so it may outlive its canvas.
struct GpuObjects {
    std::uint64_t generation { 0 };
    unsigned vao { 0 }, vbo { 0 }, ibo { 0 };
    const Canvas* uploadedCanvas { nullptr };
    std::uint64_t uploadedVersion { 0 };
};
GpuObjects gpu;

void EnsureObjects()
{
    std::uint64_t now = gl::Generation();
    if (gpu.generation == now && gpu.vao)
        return;
    // Names from an earlier context mean nothing in the new one, so they are dropped without being
    // deleted. Resetting the whole struct also forgets the uploaded canvas, which makes Draw fill
    // the new buffers.
    gpu = GpuObjects {};
    gpu.generation = now;
    glGenVertexArrays(1, &gpu.vao);
    glGenBuffers(1, &gpu.vbo);
    glGenBuffers(1, &gpu.ibo);
    glBindVertexArray(gpu.vao);
    glBindBuffer(GL_ARRAY_BUFFER, gpu.vbo);
    // The vertex array records this binding, so Draw can upload indices after binding just the
    // vertex array. The vertex buffer binding is not recorded that way, which is why Draw binds
    // that one itself.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, gpu.ibo);
    auto stride = static_cast<GLsizei>(sizeof(GpuVertex));
    // The shader prelude's attribute slots: 0 position, 2 uv, 3 colour (no normal).
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(GpuVertex, Position)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(GpuVertex, Uv)));
    glEnableVertexAttribArray(3);
    glVertexAttribPointer(3, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(GpuVertex, Color)));
    glBindVertexArray(0);
}

void ApplyBlend(BlendMode mode)
{
    switch (mode) {
    case BlendMode::Opaque:
    case BlendMode::Alpha:
        // Interface pictures always blend: an "opaque" material still has transparent edges.
        glEnable(GL_BLEND);
        // Alpha has its own factors so that coverage adds up in the target: 0.5 over 0.5 gives 0.5
        // + 0.5 * 0.5 = 0.75, where the colour factors would give 0.5.
        glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
        break;
    case BlendMode::Additive:
        glEnable(GL_BLEND);
        // Adds light but leaves the target's alpha as it was.
        glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE, GL_ZERO, GL_ONE);
        break;
    case BlendMode::Premultiplied:
        glEnable(GL_BLEND);
        // The colour already carries its alpha, so the source is not multiplied by it again.
        glBlendFuncSeparate(GL_ONE, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
        break;
    }
}

// Binds a material with `mainTexture` as its _MainTex; false when its shader cannot be used.
bool BindMaterial(Material& m, Texture* mainTexture, const glm::mat4& projection, glm::ivec2 size)
{
    DrawUniforms uniforms;
    uniforms.Projection = projection;
    auto now = static_cast<float>(Time::ScaledTime());
    uniforms.Time = { now / 20.0f, now, now * 2.0f, now * 3.0f };
    float w = static_cast<float>(std::max(1, size.x)), h = static_cast<float>(std::max(1, size.y));
    // The clamp above keeps the divisions away from zero. A 200 by 100 target gives (200, 100,
    // 1.005, 1.01).
    uniforms.Screen = { w, h, 1.0f + 1.0f / w, 1.0f + 1.0f / h };
    if (!Graphics::BindMaterial(m, nullptr, mainTexture, uniforms))
        return false;
    // Set after the bind, so the interface's blending replaces whatever blending was in force.
    ApplyBlend(m.Blend());
    return true;
}

} // namespace

const std::shared_ptr<Material>& CanvasRenderer::DefaultMaterial()
{
    // Built once, on first use. If the shader is missing the exception leaves the static
    // uninitialised, so the next call tries again.
    static std::shared_ptr<Material> material = [] {
        auto shader = Shader::Find("Engine/Sprite");
        if (!shader)
            throw std::logic_error("Interface shader missing");
        auto m = std::make_shared<Material>(shader);
        m->SetName("Default interface material");
        m->SetBlend(BlendMode::Alpha);
        m->SetZWrite(false);
        m->SetRenderQueue(RenderQueue::Overlay);
        return m;
    }();
    return material;
}

namespace {

// The shared glyph atlas on the GPU: one channel of coverage, read as (1, 1, 1, coverage).
class GlyphAtlasTexture : public Texture {
public:
    GlyphAtlasTexture()
    {
        name = "Glyph atlas";
        width = GlyphAtlas::Size;
        height = GlyphAtlas::Size;
    }
    unsigned Bind() override
    {
        GlyphAtlas& atlas = GlyphAtlas::Shared();
        std::uint64_t now = gl::Generation();
        // Atlas rows are packed single bytes; the default alignment of 4 would skew the picture
        // for a width that is not a multiple of four.
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        if (!gl::IsCurrent(generation)) {
            glTexture = 0;
            generation = now;
            glGenTextures(1, &glTexture);
            glBindTexture(GL_TEXTURE_2D, glTexture);
            // The result is dropped on purpose: the upload below sends the whole atlas, so rows
            // pending until now need no second upload.
            atlas.TakeDirtyRows();
            glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, atlas.Width(), atlas.Height(), 0, GL_RED, GL_UNSIGNED_BYTE,
                atlas.Pixels().data());
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
            // Colour reads as one and alpha as the stored coverage, so multiplying by the vertex
            // colour tints the glyph and keeps its soft edges.
            const GLint swizzle[4] = { GL_ONE, GL_ONE, GL_ONE, GL_RED };
            glTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_RGBA, swizzle);
            return glTexture;
        }
        glBindTexture(GL_TEXTURE_2D, glTexture);
        // The range is half open: (3, 8) uploads five rows starting three rows into the pixels,
        // and equal ends upload nothing.
        auto [first, end] = atlas.TakeDirtyRows();
        if (end > first)
            glTexSubImage2D(GL_TEXTURE_2D, 0, 0, first, atlas.Width(), end - first, GL_RED, GL_UNSIGNED_BYTE,
                atlas.Pixels().data() + static_cast<size_t>(first) * static_cast<size_t>(atlas.Width()));
        return glTexture;
    }
};

} // namespace

const std::shared_ptr<Texture>& CanvasRenderer::GlyphTexture()
{
    static std::shared_ptr<Texture> texture = std::make_shared<GlyphAtlasTexture>();
    return texture;
}

void CanvasRenderer::Draw(Canvas& canvas, glm::ivec2 size)
{
    if (!gl::HasContext() || size.x <= 0 || size.y <= 0)
        return;
    const UiDrawList& list = canvas.BuildDrawList();
    if (list.Indices.empty())
        return;
    EnsureObjects();
    glBindVertexArray(gpu.vao);
    // The buffers hold one canvas at a time, so a lone unchanged canvas is uploaded once, while
    // two drawn in turn replace each other's data on every draw. Versions are unique per build, so
    // a new canvas at a freed one's address is not mistaken for it.
    if (gpu.uploadedCanvas != &canvas || gpu.uploadedVersion != list.Version) {
        std::vector<GpuVertex> vertices;
        vertices.reserve(list.Vertices.size());
        for (const UiVertex& v : list.Vertices)
            vertices.push_back({ v.Position, v.Uv, v.Color });
        glBindBuffer(GL_ARRAY_BUFFER, gpu.vbo);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(GpuVertex)), vertices.data(),
            GL_DYNAMIC_DRAW);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(list.Indices.size() * sizeof(std::uint32_t)),
            list.Indices.data(), GL_DYNAMIC_DRAW);
        gpu.uploadedCanvas = &canvas;
        gpu.uploadedVersion = list.Version;
    }
    glViewport(0, 0, size.x, size.y);
    // Batch order alone decides what lies on top, so depth plays no part. Culling is off because a
    // mirrored rectangle has reversed winding and would vanish.
    glDisable(GL_DEPTH_TEST);
    glDepthMask(GL_FALSE);
    glDisable(GL_CULL_FACE);
    glDisable(GL_SCISSOR_TEST);
    // Maps canvas pixels straight to the target, origin bottom-left: with a size of 200 by 100,
    // the point (100, 50) lands in the centre.
    glm::mat4 projection = glm::ortho(0.0f, static_cast<float>(size.x), 0.0f, static_cast<float>(size.y), -1.0f, 1.0f);
    Texture* atlas = nullptr;
    for (const UiBatch& batch : list.Batches) {
        if (batch.IndexCount == 0)
            continue;
        Material& material = batch.Material ? *batch.Material : *DefaultMaterial();
        Texture* texture = batch.Texture.get();
        if (batch.GlyphAtlas) {
            if (!atlas)
                atlas = GlyphTexture().get();
            texture = atlas;
        }
        if (!BindMaterial(material, texture, projection, size))
            continue;
        // Bound again per batch, so the draw does not depend on what binding the material left
        // bound. The offset is in bytes: a FirstIndex of 6 starts at byte 24.
        glBindVertexArray(gpu.vao);
        glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(batch.IndexCount), GL_UNSIGNED_INT,
            reinterpret_cast<void*>(static_cast<std::uintptr_t>(batch.FirstIndex) * sizeof(std::uint32_t)));
    }
    glBindVertexArray(0);
    glDisable(GL_BLEND);
    glDepthMask(GL_TRUE);
}

void CanvasRenderer::DrawOverlays(const Scene& scene)
{
    if (!gl::HasContext())
        return;
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glm::ivec2 size { Screen::Width(), Screen::Height() };
    // Canvases come lowest sorting order first, so later ones paint over earlier ones. A
    // camera-mode canvas without a camera counts as an overlay here.
    for (Canvas* canvas : Canvas::All())
        if (&canvas->Scene() == &scene
            && (canvas->RenderMode() == RenderMode::ScreenSpaceOverlay || !canvas->WorldCamera()))
            Draw(*canvas, size);
}

int CanvasRenderer::Attach(Application& application)
{
    // The callback keeps this address, so the subscription must be removed before the application
    // goes away. Headless is asked at each Render step, not once here.
    Application* app = &application;
    return application.Render.Subscribe([app] {
        if (!app->Headless())
            DrawOverlays(app->Scene());
    });
}

void CanvasRenderer::Detach(Application& application, int subscription)
{
    application.Render.Unsubscribe(subscription);
}

} // namespace engine
