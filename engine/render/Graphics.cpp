/*
 * Renders cameras through OpenGL and offers immediate drawing, target binding and pixel readback
 * beside that. For a camera, the renderers' items are collected, sorted, merged into batches and
 * drawn, either straight into the camera's target or into a borrowed texture that post-processing
 * then composites into it. Scene draws and DrawNow share one path for render state and material
 * uniforms, and one pair of streaming buffers. The pass objects and statistics are file-level
 * state, and EnsurePassObjects has to run in the current context before the pass objects are used.
 */
#include "engine/render/Graphics.h"

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/DrawList.h"
#include "engine/render/GlContext.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "engine/render/Shader.h"
#include "engine/render/Texture.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <memory>
#include <numeric>

namespace engine {

namespace {

RenderStats stats;

// GPU objects of the pass itself, made again whenever the context changes.
struct PassObjects {
    std::uint64_t generation { 0 };
    unsigned emptyVao { 0 };
    unsigned dynamicVao { 0 }, dynamicVbo { 0 }, dynamicIbo { 0 };
    // Owns the targets; poolBusy runs parallel to it, index for index. Holding them by pointer
    // keeps borrowed addresses valid when the vector grows.
    std::vector<std::unique_ptr<RenderTexture>> pool;
    std::vector<bool> poolBusy;
};
PassObjects pass;

void EnsurePassObjects()
{
    // Has to come before Generation, because it may raise the number when a new context sits at
    // the old address.
    gl::BeginPass();
    std::uint64_t now = gl::Generation();
    if (pass.generation == now)
        return;
    pass = PassObjects {};
    pass.generation = now;
    glGenVertexArrays(1, &pass.emptyVao);
    glGenVertexArrays(1, &pass.dynamicVao);
    glGenBuffers(1, &pass.dynamicVbo);
    glGenBuffers(1, &pass.dynamicIbo);
    glBindVertexArray(pass.dynamicVao);
    glBindBuffer(GL_ARRAY_BUFFER, pass.dynamicVbo);
    // The index buffer binding is stored in the vertex array, so later uploads bind only the
    // vertex buffer again.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, pass.dynamicIbo);
    DescribeVertexLayout();
    glBindVertexArray(0);
}

// Intermediate targets, reused across frames by size and format.
RenderTexture* Borrow(int w, int h, TextureFormat format, bool depth)
{
    for (size_t i = 0; i < pass.pool.size(); ++i) {
        auto& t = pass.pool[i];
        if (!pass.poolBusy[i] && t->Width() == w && t->Height() == h && t->Format() == format
            && (t->DepthBits() > 0) == depth) {
            pass.poolBusy[i] = true;
            return t.get();
        }
    }
    pass.pool.push_back(std::make_unique<RenderTexture>(w, h, depth ? 24 : 0, format));
    pass.pool.back()->SetName("Post-processing target");
    pass.poolBusy.push_back(true);
    return pass.pool.back().get();
}

// Gives back what one camera's render borrowed, leaving targets of an enclosing render (a camera
// rendered from another's AfterScene) in use.
void ReturnSince(const std::vector<bool>& before)
{
    // Entries past the end of the snapshot were created during this render and become free: with
    // {true} before and three entries now, the result is {true, false, false}.
    for (size_t i = 0; i < pass.poolBusy.size(); ++i)
        pass.poolBusy[i] = i < before.size() ? before[i] : false;
}

void SetMatrix(Shader& s, const char* name, const glm::mat4& m)
{
    int loc = s.Uniform(name);
    if (loc >= 0)
        glUniformMatrix4fv(loc, 1, GL_FALSE, &m[0][0]);
}

void SetVec4(Shader& s, const char* name, glm::vec4 v)
{
    int loc = s.Uniform(name);
    if (loc >= 0)
        glUniform4f(loc, v.x, v.y, v.z, v.w);
}

void ApplyValue(const Shader::UniformInfo& u, const PropertyValue& v)
{
    if (v.Type == PropertyType::VectorArray) {
        if (u.Type == GL_FLOAT_VEC4 && !v.Array.empty()) {
            // Clamped to the array size the shader declares, so a longer property array is cut
            // off; a shorter one leaves the remaining elements as they were.
            auto count = static_cast<GLsizei>(std::min<size_t>(v.Array.size(), static_cast<size_t>(u.Size)));
            glUniform4fv(u.Location, count, &v.Array[0].x);
        }
        return;
    }
    // Textures need a unit as well as a uniform, so BindMaterial handles them in its sampler loop.
    if (v.Type == PropertyType::Texture)
        return;
    const glm::vec4& x = v.Vector;
    switch (u.Type) {
    case GL_FLOAT:
        glUniform1f(u.Location, x.x);
        break;
    case GL_FLOAT_VEC2:
        glUniform2f(u.Location, x.x, x.y);
        break;
    case GL_FLOAT_VEC3:
        glUniform3f(u.Location, x.x, x.y, x.z);
        break;
    case GL_FLOAT_VEC4:
        glUniform4f(u.Location, x.x, x.y, x.z, x.w);
        break;
    case GL_INT:
    case GL_BOOL:
        // Integers travel as floats and are rounded, not truncated: 2.9999 becomes 3.
        glUniform1i(u.Location, static_cast<int>(std::lround(x.x)));
        break;
    default:
        break;
    }
}

// A draw of the render pass: the material's state, then the material itself.
bool BindForDraw(Material& m, const PropertySheet* block, Texture* mainTexture, DrawUniforms f, const glm::mat4& model)
{
    Graphics::ApplyRenderState(m);
    f.Model = model;
    return Graphics::BindMaterial(m, block, mainTexture, f);
}

bool SameBatch(const DrawItem& a, const DrawItem& b)
{
    // A mesh with its own matrix is never merged, so it also ends the run of batchable items
    // before it.
    if (a.MeshRef || b.MeshRef)
        return false;
    if (a.MaterialRef != b.MaterialRef || a.MainTexture != b.MainTexture)
        return false;
    if (a.Block == b.Block)
        return true;
    // Different block pointers can still batch when their contents compare equal; a null block
    // counts as an empty sheet.
    static const PropertySheet empty;
    return (a.Block ? *a.Block : empty) == (b.Block ? *b.Block : empty);
}

void DrawScene(Camera& camera, const DrawUniforms& frame)
{
    // Kept between calls to reuse its memory, so a second DrawScene must not start while one is
    // running. A camera rendered from AfterScene is fine, as this function has returned by then.
    static DrawList list;
    list.Reset();
    const engine::Transform& t = camera.Object().Transform();
    list.ViewPosition = t.Position();
    list.ViewForward = glm::normalize(t.Rotation() * glm::vec3(0.0f, 0.0f, 1.0f));
    const engine::Scene& scene = camera.Scene();
    for (Renderer* r : Renderer::Live())
        if (&r->Scene() == &scene && r->IsActiveAndEnabled() && r->GetMaterial()) {
            r->Collect(list);
            ++stats.Renderers;
        }

    // Sorts indices rather than items, leaving list.Items in place for the batches to refer to.
    std::vector<size_t> order(list.Items.size());
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(), [&](size_t ia, size_t ib) {
        const DrawItem& a = list.Items[ia];
        const DrawItem& b = list.Items[ib];
        if (a.Queue != b.Queue)
            return a.Queue < b.Queue;
        // The queues are equal here, so testing one is enough. Below this limit SortingOrder and
        // Depth play no part.
        if (a.Queue < RenderQueue::Transparent - 500) {
            // Opaque: group by material for batching; the depth test sorts out the rest.
            if (a.MaterialRef->Serial() != b.MaterialRef->Serial())
                return a.MaterialRef->Serial() < b.MaterialRef->Serial();
            return a.Order < b.Order;
        }
        if (a.SortingOrder != b.SortingOrder)
            return a.SortingOrder < b.SortingOrder;
        // Blending depends on what is already drawn, so an item at depth 10 goes before one at
        // depth 4.
        if (a.Depth != b.Depth)
            return a.Depth > b.Depth; // far first
        return a.Order < b.Order;
    });

    // Batches: runs of compatible world-space draws become one indexed draw.
    struct Batch {
        size_t item;
        std::uint32_t firstIndex, indexCount;
    };
    static std::vector<Batch> batches;
    static std::vector<std::uint32_t> indices;
    batches.clear();
    indices.clear();
    for (size_t k = 0; k < order.size(); ++k) {
        const DrawItem& item = list.Items[order[k]];
        if (item.MeshRef) {
            batches.push_back({ order[k], 0, item.IndexCount });
            continue;
        }
        if (batches.empty() || !SameBatch(list.Items[batches.back().item], item))
            batches.push_back({ order[k], static_cast<std::uint32_t>(indices.size()), 0 });
        // Rebases item-relative indices onto the shared vertex array: index 2 of an item whose
        // FirstVertex is 40 becomes 42. Writing them in sorted order is what makes a batch one
        // contiguous range.
        for (std::uint32_t i = 0; i < item.IndexCount; ++i)
            indices.push_back(list.Indices[item.FirstIndex + i] + item.FirstVertex);
        batches.back().indexCount += item.IndexCount;
    }

    if (!list.Vertices.empty()) {
        // The vertex array must be bound before the index upload, since that upload goes to the
        // index buffer attached to it.
        glBindVertexArray(pass.dynamicVao);
        glBindBuffer(GL_ARRAY_BUFFER, pass.dynamicVbo);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(list.Vertices.size() * sizeof(Vertex)),
            list.Vertices.data(), GL_STREAM_DRAW);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(std::uint32_t)),
            indices.data(), GL_STREAM_DRAW);
    }
    for (auto& b : batches) {
        const DrawItem& item = list.Items[b.item];
        if (item.MeshRef) {
            if (!item.MeshRef->Bind())
                continue;
            if (!BindForDraw(*item.MaterialRef, item.Block, item.MainTexture, frame, item.Model))
                continue;
            glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(b.indexCount), GL_UNSIGNED_INT, nullptr);
        } else {
            // The vertices are already in world space, hence the identity model matrix.
            if (b.indexCount == 0
                || !BindForDraw(*item.MaterialRef, item.Block, item.MainTexture, frame, glm::mat4(1.0f)))
                continue;
            // Bound again for each batch because a mesh drawn earlier in the loop uses buffers of
            // its own.
            glBindVertexArray(pass.dynamicVao);
            // The offset is in bytes: a batch starting at index 300 begins at byte 1200.
            glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(b.indexCount), GL_UNSIGNED_INT,
                reinterpret_cast<void*>(static_cast<std::uintptr_t>(b.firstIndex) * sizeof(std::uint32_t)));
        }
        ++stats.DrawCalls;
    }
    glBindVertexArray(0);
}

// One full-screen pass of a built-in post shader.
void PostPass(const char* shaderName, unsigned framebuffer, int x, int y, int w, int h,
    const std::vector<std::pair<const char*, Texture*>>& textures,
    const std::vector<std::pair<const char*, glm::vec4>>& values)
{
    auto shader = Shader::Find(shaderName);
    if (!shader || !shader->Use())
        return;
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    glViewport(x, y, w, h);
    int unit = 0;
    for (auto& [name, tex] : textures) {
        glActiveTexture(GL_TEXTURE0 + static_cast<GLenum>(unit));
        tex->Bind();
        if (int loc = shader->Uniform(name); loc >= 0)
            glUniform1i(loc, unit);
        ++unit;
    }
    glActiveTexture(GL_TEXTURE0);
    // The texel size describes the first texture, so the main input has to lead the list. Its
    // layout is 1/width, 1/height, width, height.
    if (!textures.empty())
        if (int loc = shader->Uniform("_MainTex_TexelSize"); loc >= 0) {
            Texture* m = textures[0].second;
            glUniform4f(loc, 1.0f / static_cast<float>(m->Width()), 1.0f / static_cast<float>(m->Height()),
                static_cast<float>(m->Width()), static_cast<float>(m->Height()));
        }
    for (auto& [name, v] : values) {
        int loc = shader->Uniform(name);
        if (loc < 0)
            continue;
        // The name picks the uniform type: names containing "Color" are sent as vec4, others as a
        // float taken from x. A new four-component value needs "Color" in its name to arrive
        // whole.
        if (std::string_view(name).find("Color") != std::string_view::npos)
            glUniform4f(loc, v.x, v.y, v.z, v.w);
        else
            glUniform1f(loc, v.x);
    }
    // The draw has no vertex attributes, so the shader has to build the triangle from the vertex
    // number. A core profile still requires some vertex array to be bound.
    glBindVertexArray(pass.emptyVao);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    glBindVertexArray(0);
}

void PostProcess(
    RenderTexture& source, const PostProcessVolume* volume, bool fxaa, unsigned target, int vx, int vy, int vw, int vh)
{
    // Clears state left over from the scene's materials; with blending, culling or a scissor still
    // on, the full-screen passes could be mixed, dropped or clipped.
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_BLEND);
    glDisable(GL_CULL_FACE);
    glDisable(GL_SCISSOR_TEST);
    glDepthMask(GL_FALSE);
    BloomSettings bloom;
    VignetteSettings vignette;
    if (volume) {
        bloom = volume->Profile().Bloom;
        vignette = volume->Profile().Vignette;
    }
    bool useBloom = volume && bloom.Enabled && bloom.Intensity > 0.0f;
    bool useVignette = volume && vignette.Enabled && vignette.Intensity > 0.0f;
    RenderTexture* bloomTex = nullptr;
    if (useBloom) {
        std::vector<RenderTexture*> down;
        int w = std::max(1, vw / 2), h = std::max(1, vh / 2);
        down.push_back(Borrow(w, h, TextureFormat::RGBA16F, false));
        PostPass("Engine/BloomPrefilter", down[0]->Framebuffer(), 0, 0, w, h, { { "_MainTex", &source } },
            { { "_Threshold", glm::vec4(bloom.Threshold) } });
        // Each level halves the last, up to eight levels or until the shorter side drops below 16.
        // A 1920 by 1080 view starts at 960 by 540 and ends at 15 by 8, seven levels in all.
        while (down.size() < 8 && std::min(w, h) >= 16) {
            w = std::max(1, w / 2);
            h = std::max(1, h / 2);
            RenderTexture* next = Borrow(w, h, TextureFormat::RGBA16F, false);
            PostPass("Engine/BloomDownsample", next->Framebuffer(), 0, 0, w, h, { { "_MainTex", down.back() } }, {});
            down.push_back(next);
        }
        RenderTexture* low = down.back();
        // Walks from the second smallest level back to the largest, combining the blurred result
        // so far with the level above. With a single level the loop does not run and that level is
        // the bloom.
        for (size_t i = down.size() - 1; i-- > 0;) {
            // A separate target is needed because down[i] is read in the same pass, and a texture
            // cannot safely be sampled while being rendered to.
            RenderTexture* up = Borrow(down[i]->Width(), down[i]->Height(), TextureFormat::RGBA16F, false);
            PostPass("Engine/BloomUpsample", up->Framebuffer(), 0, 0, up->Width(), up->Height(),
                { { "_MainTex", low }, { "_HighTex", down[i] } },
                { { "_Scatter", glm::vec4(std::clamp(bloom.Scatter, 0.0f, 1.0f)) } });
            low = up;
        }
        bloomTex = low;
    }
    // The source goes first because PostPass derives the texel size from it.
    std::vector<std::pair<const char*, Texture*>> inputs { { "_MainTex", &source } };
    if (bloomTex)
        inputs.push_back({ "_BloomTex", bloomTex });
    // Effects that are switched off are passed as intensity 0, so the same composite shader serves
    // each combination.
    std::vector<std::pair<const char*, glm::vec4>> values {
        { "_BloomIntensity", glm::vec4(useBloom ? bloom.Intensity : 0.0f) },
        { "_VignetteIntensity", glm::vec4(useVignette ? vignette.Intensity : 0.0f) },
        { "_VignetteSmoothness", glm::vec4(vignette.Smoothness) },
        { "_VignetteColor", vignette.Color },
    };
    if (fxaa) {
        PostPass("Engine/PostCompositeFxaa", target, vx, vy, vw, vh, inputs, values);
    } else {
        PostPass("Engine/PostComposite", target, vx, vy, vw, vh, inputs, values);
    }
}

} // namespace

void Graphics::ApplyRenderState(const Material& m)
{
    switch (m.Blend()) {
    case BlendMode::Opaque:
        glDisable(GL_BLEND);
        break;
    case BlendMode::Alpha:
        glEnable(GL_BLEND);
        // Alpha has its own factors so that coverage adds up: 0.5 drawn over 0.5 gives 0.75, where
        // reusing the colour factors would give 0.5.
        glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
        break;
    case BlendMode::Additive:
        glEnable(GL_BLEND);
        // Adds light to the colour while leaving the target's alpha unchanged.
        glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE, GL_ZERO, GL_ONE);
        break;
    case BlendMode::Premultiplied:
        glEnable(GL_BLEND);
        glBlendFuncSeparate(GL_ONE, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
        break;
    }
    // Indexed by the numeric value of ZTest, so the order must match that enum, and values outside
    // 0 to 8 would read past the table.
    static constexpr GLenum funcs[]
        = { GL_ALWAYS, GL_NEVER, GL_LESS, GL_EQUAL, GL_LEQUAL, GL_GREATER, GL_NOTEQUAL, GL_GEQUAL, GL_ALWAYS };
    // Stays on even for GL_ALWAYS, because OpenGL writes no depth while the depth test is
    // disabled.
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(funcs[static_cast<int>(m.ZTest())]);
    glDepthMask(m.ZWrite() ? GL_TRUE : GL_FALSE);
    if (m.Cull() == CullMode::Off) {
        glDisable(GL_CULL_FACE);
    } else {
        glEnable(GL_CULL_FACE);
        glCullFace(m.Cull() == CullMode::Back ? GL_BACK : GL_FRONT);
    }
}

// Fills the shader's uniforms in layers: frame values, then material properties, then the block's
// overrides. Returns false when there is no usable shader, and the caller must then skip the draw.
bool Graphics::BindMaterial(Material& m, const PropertySheet* block, Texture* mainTexture, const DrawUniforms& f)
{
    Shader* s = m.Shader();
    if (!s || !s->Use())
        return false;
    SetMatrix(*s, "u_Model", f.Model);
    SetMatrix(*s, "u_View", f.View);
    SetMatrix(*s, "u_Projection", f.Projection);
    SetMatrix(*s, "u_ViewProjection", f.Projection * f.View);
    if (int loc = s->Uniform("u_NormalMatrix"); loc >= 0) {
        glm::mat3 n = glm::transpose(glm::inverse(glm::mat3(f.Model)));
        glUniformMatrix3fv(loc, 1, GL_FALSE, &n[0][0]);
    }
    SetVec4(*s, "_Time", f.Time);
    SetVec4(*s, "_ScreenParams", f.Screen);
    if (int loc = s->Uniform("u_LightDirection"); loc >= 0)
        glUniform3f(loc, f.LightDirection.x, f.LightDirection.y, f.LightDirection.z);
    SetVec4(*s, "u_LightColor", f.LightColor);
    SetVec4(*s, "u_AmbientColor", f.Ambient);

    auto apply = [&](const PropertySheet& sheet) {
        // Properties the shader does not declare are skipped, so a sheet may hold more than one
        // shader uses.
        for (auto& [id, value] : sheet.Entries())
            if (auto* u = s->Uniform(id))
                ApplyValue(*u, value);
    };
    // The order gives the block precedence, as its values overwrite the material's in the same
    // uniforms.
    apply(m.Properties());
    if (block)
        apply(*block);

    static const int mainTexId = PropertyId("_MainTex");
    int unit = 0;
    for (int samplerId : s->Samplers()) {
        const PropertyValue* v = nullptr;
        // The choice is made on the entry, not its texture: a block entry holding a null texture
        // still hides the material's, and the sampler gets white unless mainTexture replaces it.
        if (block)
            if (auto* b = block->Find(samplerId); b && b->Type == PropertyType::Texture)
                v = b;
        if (!v)
            if (auto* mv = m.Properties().Find(samplerId); mv && mv->Type == PropertyType::Texture)
                v = mv;
        Texture* tex = v && v->Texture ? v->Texture.get() : nullptr;
        // Replaces the texture but not v, so the scale and offset below still come from the block
        // or material.
        if (samplerId == mainTexId && mainTexture)
            tex = mainTexture;
        if (!tex)
            tex = Texture2D::White().get();
        glActiveTexture(GL_TEXTURE0 + static_cast<GLenum>(unit));
        tex->Bind();
        if (auto* u = s->Uniform(samplerId))
            glUniform1i(u->Location, unit);
        if (int st = s->UniformST(samplerId); st >= 0) {
            glm::vec2 scale = v ? v->Scale : glm::vec2(1.0f), offset = v ? v->Offset : glm::vec2(0.0f);
            glUniform4f(st, scale.x, scale.y, offset.x, offset.y);
        }
        ++unit;
    }
    // Leaves unit 0 active, so texture binds that do not choose a unit avoid the last sampler's
    // slot.
    glActiveTexture(GL_TEXTURE0);
    return true;
}

// The callback keeps a plain pointer, so the application must outlive the subscription. The
// returned number is what Detach expects. The scene is looked up at each render, so a scene change
// needs no new subscription.
int Graphics::Attach(Application& application)
{
    Application* app = &application;
    return application.Render.Subscribe([app] {
        if (!app->Headless())
            RenderScene(app->Scene());
    });
}

void Graphics::Detach(Application& application, int subscription) { application.Render.Unsubscribe(subscription); }

const RenderStats& Graphics::Stats() { return stats; }

void Graphics::ResetStats() { stats = {}; }

// Statistics start from zero here, while a direct RenderCamera call adds to the current ones.
void Graphics::RenderScene(const Scene& scene)
{
    ResetStats();
    for (Camera* camera : Camera::AllLive())
        if (&camera->Scene() == &scene)
            RenderCamera(*camera);
}

void Graphics::RenderCamera(Camera& camera)
{
    if (!gl::HasContext())
        return;
    EnsurePassObjects();
    ++stats.Cameras;
    RectFloat r = camera.PixelRect();
    int vx = static_cast<int>(std::lround(r.X)), vy = static_cast<int>(std::lround(r.Y));
    int vw = static_cast<int>(std::lround(r.Width)), vh = static_cast<int>(std::lround(r.Height));
    if (vw <= 0 || vh <= 0)
        return;
    RenderTexture* targetTexture = camera.TargetTexture().get();
    unsigned target = targetTexture ? targetTexture->Framebuffer() : 0;

    const PostProcessVolume* volume = camera.PostProcessing() ? PostProcessVolume::For(camera.Scene()) : nullptr;
    bool fxaa = camera.Antialiasing() == Antialiasing::FastApproximate;
    // An intermediate target is needed if there is a volume or FXAA is on. Otherwise the scene is
    // drawn straight into the camera's target, and AllowHDR has no effect on the format.
    bool post = volume != nullptr || fxaa;
    bool hdr = camera.AllowHDR();

    DrawUniforms frame;
    frame.View = camera.ViewMatrix();
    frame.Projection = camera.ProjectionMatrix();
    if (Light* light = Light::For(camera.Scene())) {
        frame.LightDirection = light->Direction();
        frame.LightColor = light->Color() * light->Intensity();
    }
    frame.Ambient = RenderSettings::AmbientLight();
    auto now = static_cast<float>(Time::ScaledTime());
    // At a scaled time of 10 seconds this is (0.5, 10, 20, 30).
    frame.Time = { now / 20.0f, now, now * 2.0f, now * 3.0f };
    frame.Screen = { static_cast<float>(vw), static_cast<float>(vh), 1.0f + 1.0f / static_cast<float>(vw),
        1.0f + 1.0f / static_cast<float>(vh) };

    // Taken before the first Borrow, so that ReturnSince also releases the scene target.
    std::vector<bool> borrowedBefore = pass.poolBusy;
    RenderTexture* sceneTarget
        = post ? Borrow(vw, vh, hdr ? TextureFormat::RGBA16F : TextureFormat::RGBA8, true) : nullptr;
    glBindFramebuffer(GL_FRAMEBUFFER, sceneTarget ? sceneTarget->Framebuffer() : target);
    if (sceneTarget) {
        // The intermediate target is exactly the size of the view, so drawing starts at 0, 0; the
        // camera's offset is applied in the final composite.
        glViewport(0, 0, vw, vh);
        glDisable(GL_SCISSOR_TEST);
    } else {
        glViewport(vx, vy, vw, vh);
        // glClear ignores the viewport but obeys the scissor, so without this a camera covering
        // part of the target would clear all of it.
        glEnable(GL_SCISSOR_TEST);
        glScissor(vx, vy, vw, vh);
    }
    glFrontFace(GL_CW);
    // Clearing depth obeys the depth mask, which an earlier material may have left off.
    glDepthMask(GL_TRUE);
    glm::vec4 bg = camera.BackgroundColor();
    if (camera.ClearFlags() == CameraClear::SolidColor) {
        glClearColor(bg.r, bg.g, bg.b, bg.a);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    } else if (camera.ClearFlags() == CameraClear::DepthOnly || sceneTarget) {
        // A pooled target still holds an earlier image, so its colour is cleared even when the
        // camera's flags do not ask for it.
        if (sceneTarget && camera.ClearFlags() != CameraClear::SolidColor) {
            glClearColor(0.0f, 0.0f, 0.0f, 0.0f);
            glClear(GL_COLOR_BUFFER_BIT);
        }
        glClear(GL_DEPTH_BUFFER_BIT);
    }
    DrawScene(camera, frame);
    // Raised before post-processing, so what handlers draw into the scene target is processed too.
    // A handler may bind other framebuffers, since PostPass binds its destination itself.
    camera.AfterScene.Raise(camera);
    if (sceneTarget)
        PostProcess(*sceneTarget, volume, fxaa, target, vx, vy, vw, vh);
    ReturnSince(borrowedBefore);

    // Puts state back to plain defaults, so that code drawing next does not inherit the last
    // material's settings or this camera's scissor.
    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_BLEND);
    glDisable(GL_CULL_FACE);
    glDepthMask(GL_TRUE);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    if (!targetTexture)
        glViewport(0, 0, camera.TargetSize().x, camera.TargetSize().y);
}

// Sets the framebuffer and viewport that later DrawNow calls draw into; a null target means the
// window. The scissor is left as it was.
void Graphics::BindTarget(RenderTexture* target, int x, int y, int width, int height)
{
    if (!gl::HasContext())
        return;
    EnsurePassObjects();
    glBindFramebuffer(GL_FRAMEBUFFER, target ? target->Framebuffer() : 0);
    glViewport(x, y, width, height);
    glFrontFace(GL_CW);
}

void Graphics::SetScissor(std::optional<glm::ivec4> rect)
{
    if (!gl::HasContext())
        return;
    if (!rect) {
        glDisable(GL_SCISSOR_TEST);
        return;
    }
    glEnable(GL_SCISSOR_TEST);
    // The rectangle is x, y, width, height. OpenGL rejects negative sizes and would keep the
    // previous rectangle, so they become 0, which clips everything.
    glScissor(rect->x, rect->y, std::max(0, rect->z), std::max(0, rect->w));
}

// Draws into whatever framebuffer, viewport and scissor are current. No light is looked up, so the
// light fields keep their DrawUniforms defaults. Returns true only if a draw was issued.
bool Graphics::DrawNow(const ImmediateDraw& draw)
{
    if (!gl::HasContext() || !draw.Vertices || !draw.Indices || !draw.MaterialRef || draw.Indices->empty())
        return false;
    EnsurePassObjects();
    DrawUniforms frame;
    frame.View = draw.View;
    frame.Projection = draw.Projection;
    frame.Ambient = RenderSettings::AmbientLight();
    auto now = static_cast<float>(Time::ScaledTime());
    frame.Time = { now / 20.0f, now, now * 2.0f, now * 3.0f };
    GLint viewport[4] = { 0, 0, 1, 1 };
    glGetIntegerv(GL_VIEWPORT, viewport);
    // The size comes from the current viewport; the lower bound of 1 avoids dividing by zero when
    // that is empty.
    frame.Screen = { static_cast<float>(viewport[2]), static_cast<float>(viewport[3]),
        1.0f + 1.0f / std::max(1, viewport[2]), 1.0f + 1.0f / std::max(1, viewport[3]) };
    // Reuses the scene pass's buffers, which works because DrawScene uploads its own data again
    // before drawing. Indices here are used as given, counted from the start of draw.Vertices.
    glBindVertexArray(pass.dynamicVao);
    glBindBuffer(GL_ARRAY_BUFFER, pass.dynamicVbo);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(draw.Vertices->size() * sizeof(Vertex)),
        draw.Vertices->data(), GL_STREAM_DRAW);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(draw.Indices->size() * sizeof(std::uint32_t)),
        draw.Indices->data(), GL_STREAM_DRAW);
    const PropertySheet* block = draw.Block && !draw.Block->IsEmpty() ? &draw.Block->Sheet() : nullptr;
    if (!BindForDraw(*draw.MaterialRef, block, draw.MainTexture, frame, draw.Model)) {
        glBindVertexArray(0);
        return false;
    }
    glBindVertexArray(pass.dynamicVao);
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(draw.Indices->size()), GL_UNSIGNED_INT, nullptr);
    glBindVertexArray(0);
    ++stats.DrawCalls;
    return true;
}

// Returns four bytes per pixel, bottom row first as OpenGL delivers them: 2 by 3 pixels make 24
// bytes. A zero or negative size gives an empty vector, and without a context the bytes stay zero.
std::vector<std::uint8_t> Graphics::ReadPixels(RenderTexture* source, int x, int y, int width, int height)
{
    std::vector<std::uint8_t> pixels(static_cast<size_t>(std::max(0, width)) * std::max(0, height) * 4);
    if (!gl::HasContext() || pixels.empty())
        return pixels;
    glBindFramebuffer(GL_FRAMEBUFFER, source ? source->Framebuffer() : 0);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(x, y, width, height, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    // Ends on the window's framebuffer, not the one bound before, so a caller in the middle of
    // drawing has to bind its target again.
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    return pixels;
}

} // namespace engine
