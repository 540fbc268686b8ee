/*
 * Keeps the list of live renderers and turns meshes and sprites into draws. OnEnable lists a
 * renderer; disabling, destroying and destructing all unlist it, and the `listed` flag makes
 * repeated calls harmless. Collect hands the DrawList a mesh with its matrix, or a sprite quad
 * already moved to world space.
 */
#include "engine/render/Renderer.h"

#include "engine/core/GameObject.h"
#include "engine/render/DrawList.h"
#include "engine/render/Shader.h"
#include "engine/render/Texture.h"

#include <algorithm>

namespace engine {

namespace {
std::uint64_t NextCreation()
{
    static std::uint64_t next = 1;
    return next++;
}

// Built on first use and then shared, so a change to it shows on every sprite renderer still using
// the default.
std::shared_ptr<Material> DefaultSpriteMaterial()
{
    static std::shared_ptr<Material> material = [] {
        auto m = std::make_shared<Material>(Shader::Find("Engine/Sprite"));
        m->SetName("Sprites-Default");
        m->SetBlend(BlendMode::Alpha);
        m->SetRenderQueue(RenderQueue::Transparent);
        m->SetZWrite(false);
        return m;
    }();
    return material;
}
} // namespace

Renderer::Renderer() : creationOrder(NextCreation()) { }

Renderer::Renderer(std::shared_ptr<Material> m) : material(std::move(m)), creationOrder(NextCreation()) { }

Renderer::~Renderer() { Unlist(); }

void Renderer::OnEnable()
{
    if (!listed) {
        live.push_back(this);
        listed = true;
    }
}

void Renderer::OnDisable() { Unlist(); }

void Renderer::OnDestroy() { Unlist(); }

void Renderer::Unlist()
{
    if (!listed)
        return;
    // The last entry fills the gap, so nothing shifts but the order changes. A loop over the list
    // must not unlist renderers as it goes.
    auto it = std::find(live.begin(), live.end(), this);
    if (it != live.end()) {
        *it = live.back();
        live.pop_back();
    }
    listed = false;
}

void MeshRenderer::Collect(DrawList& list)
{
    if (!mesh || !GetMaterial() || mesh->Indices().empty())
        return;
    list.AddMesh(*this, *mesh, Transform().LocalToWorldMatrix(), GetMaterial());
}

SpriteRenderer::SpriteRenderer() : Renderer(DefaultSpriteMaterial()) { }

SpriteRenderer::SpriteRenderer(std::shared_ptr<engine::Sprite> s) : Renderer(DefaultSpriteMaterial()), sprite(std::move(s)) { }

void SpriteRenderer::Collect(DrawList& list)
{
    if (!sprite || !sprite->Texture || !GetMaterial())
        return;
    glm::mat4 model = Transform().LocalToWorldMatrix();
    glm::vec2 size = sprite->Size();
    // The pivot is a fraction of the size and lands on the object's origin: pivot (0.5, 0.5) and
    // size (2, 1) give min (-1, -0.5) and max (1, 0.5).
    glm::vec2 min = -sprite->Pivot * size;
    glm::vec2 max = min + size;
    float tw = static_cast<float>(sprite->Texture->Width()), th = static_cast<float>(sprite->Texture->Height());
    // A Rect of (32, 0, 32, 64) in a 128 x 64 texture gives u from 0.25 to 0.5 and v from 0 to 1.
    glm::vec2 uv0(sprite->Rect.x / tw, sprite->Rect.y / th);
    glm::vec2 uv1((sprite->Rect.x + sprite->Rect.z) / tw, (sprite->Rect.y + sprite->Rect.w) / th);
    // Swapping only the texture coordinates mirrors the picture in place; the corners and their
    // winding stay as they are.
    if (flipX)
        std::swap(uv0.x, uv1.x);
    if (flipY)
        std::swap(uv0.y, uv1.y);
    DrawItem& item = list.Begin(*this, GetMaterial(), glm::vec3(model[3]));
    item.MainTexture = sprite->Texture.get();
    glm::vec3 normal = glm::normalize(glm::vec3(model * glm::vec4(0.0f, 0.0f, -1.0f, 0.0f)));
    auto corner = [&](float x, float y, float u, float v) {
        list.Vertices.push_back({ glm::vec3(model * glm::vec4(x, y, 0.0f, 1.0f)), normal, { u, v }, color });
    };
    corner(min.x, min.y, uv0.x, uv0.y);
    corner(min.x, max.y, uv0.x, uv1.y);
    corner(max.x, max.y, uv1.x, uv1.y);
    corner(max.x, min.y, uv1.x, uv0.y);
    list.Indices.insert(list.Indices.end(), { 0, 1, 2, 0, 2, 3 });
    list.Finish(item);
}

} // namespace engine
