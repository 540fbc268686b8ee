/*
 * Turns the graphics under a canvas object into one batched draw list and answers point hits on
 * the same tree. Both paths run UpdateLayout first, then walk active objects depth first, carrying
 * group and mask state down and stopping at nested enabled canvases. Drawing collects an item per
 * graphic, returns the old list when the items match the previous ones, and otherwise rebuilds
 * only meshes whose cache keys changed. A shared registry of enabled canvases gives the sorted
 * update order, and in camera mode a subscription draws the canvas from the camera's AfterScene
 * event.
 */
#include "engine/ui/Canvas.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Screen.h"
#include "engine/render/Camera.h"
#include "engine/ui/CanvasRenderer.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Layout.h"
#include "engine/ui/RectMask2D.h"

#include <glm/gtc/matrix_transform.hpp>

#include <algorithm>

namespace engine {

namespace {

// Built on first use, so a canvas can register without depending on the order in which statics are
// set up. It holds plain pointers, so each canvas has to take itself out.
std::vector<Canvas*>& Registry()
{
    static std::vector<Canvas*> canvases;
    return canvases;
}

// Rectangles that don't overlap give a zero size, not a negative one: x spans 0 to 10 and 20 to 30
// give X 20 and Width 0.
UiRect Intersect(const UiRect& a, const UiRect& b)
{
    float x0 = std::max(a.X, b.X), y0 = std::max(a.Y, b.Y);
    float x1 = std::min(a.X + a.Width, b.X + b.Width), y1 = std::min(a.Y + a.Height, b.Y + b.Height);
    return { x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0) };
}

UiVertex Lerp(const UiVertex& a, const UiVertex& b, float t)
{
    return { a.Position + (b.Position - a.Position) * t, a.Uv + (b.Uv - a.Uv) * t, a.Color + (b.Color - a.Color) * t };
}

// Clips one polygon against the half-plane coordinate[axis] * sign >= limit * sign.
void ClipAgainst(std::vector<UiVertex>& poly, int axis, float limit, bool keepAbove, std::vector<UiVertex>& scratch)
{
    scratch.clear();
    auto inside = [&](const UiVertex& v) { return keepAbove ? v.Position[axis] >= limit : v.Position[axis] <= limit; };
    for (size_t i = 0; i < poly.size(); ++i) {
        const UiVertex& a = poly[i];
        const UiVertex& b = poly[(i + 1) % poly.size()];
        bool ina = inside(a), inb = inside(b);
        if (ina)
            scratch.push_back(a);
        if (ina != inb) {
            // The ends lie on different sides of the limit, so their coordinates differ and the
            // divisor isn't zero. An edge from 0 to 10 cut at 4 gives t = 0.4.
            float t = (limit - a.Position[axis]) / (b.Position[axis] - a.Position[axis]);
            scratch.push_back(Lerp(a, b, t));
        }
    }
    poly.swap(scratch);
}

// Cuts triangles to the clip rectangle; colours and texture coordinates are interpolated, so
// the visible part looks exactly as it would unclipped.
void ClipMesh(const UiMesh& in, const UiRect& clip, UiMesh& out)
{
    std::vector<UiVertex> poly, scratch;
    glm::vec2 lo = clip.Min(), hi = clip.Max();
    for (size_t i = 0; i + 2 < in.Indices.size(); i += 3) {
        const UiVertex& a = in.Vertices[in.Indices[i]];
        const UiVertex& b = in.Vertices[in.Indices[i + 1]];
        const UiVertex& c = in.Vertices[in.Indices[i + 2]];
        glm::vec2 tmin = glm::min(a.Position, glm::min(b.Position, c.Position));
        glm::vec2 tmax = glm::max(a.Position, glm::max(b.Position, c.Position));
        // Triangles that only touch the edge have no visible area, so equality drops them too.
        if (tmax.x <= lo.x || tmax.y <= lo.y || tmin.x >= hi.x || tmin.y >= hi.y)
            continue;
        // Triangles wholly inside skip the four cuts and keep their exact vertices.
        if (tmin.x >= lo.x && tmin.y >= lo.y && tmax.x <= hi.x && tmax.y <= hi.y) {
            out.AddTriangle(a, b, c);
            continue;
        }
        poly = { a, b, c };
        ClipAgainst(poly, 0, lo.x, true, scratch);
        ClipAgainst(poly, 0, hi.x, false, scratch);
        ClipAgainst(poly, 1, lo.y, true, scratch);
        ClipAgainst(poly, 1, hi.y, false, scratch);
        // Each cut can add one corner to the convex polygon, so a triangle ends with at most
        // seven, drawn as a fan of five triangles around the first. Fewer than three corners emit
        // nothing.
        for (size_t k = 1; k + 1 < poly.size(); ++k)
            out.AddTriangle(poly[0], poly[k], poly[k + 1]);
    }
}

// Tests only the one component GetComponent returns, whereas ForEachEnabled looks at every
// component of the object.
template <typename T>
T* EnabledComponent(const GameObject& o)
{
    T* c = o.GetComponent<T>();
    return c && c->Enabled() ? c : nullptr;
}

// Calls `f` for each enabled component of type T, without building a list (this runs for every
// node every frame).
template <typename T, typename F>
void ForEachEnabled(const GameObject& o, F&& f)
{
    for (auto& owned : o.Components())
        if (auto* c = dynamic_cast<T*>(owned.get()); c && c->Enabled())
            f(*c);
}

} // namespace

// Walks from the object to the root, and the first enabled group that decides ends the walk. A
// non-interactable group answers false; an interactable one that ignores its parents answers true,
// even below a disabled-looking ancestor group. With no deciding group the answer is true.
bool GroupsAllowInteraction(const GameObject& object)
{
    for (const GameObject* o = &object; o; o = o->Parent()) {
        bool allowed = true, stop = false;
        ForEachEnabled<CanvasGroup>(*o, [&](CanvasGroup& g) {
            if (stop)
                return;
            if (!g.Interactable()) {
                allowed = false;
                stop = true;
            } else if (g.IgnoreParentGroups()) {
                stop = true;
            }
        });
        if (stop)
            return allowed;
    }
    return true;
}

void Canvas::Awake()
{
    if (!Object().GetComponent<RectTransform>())
        Object().AddComponent<RectTransform>();
}

void Canvas::OnEnable()
{
    auto& all = Registry();
    // The search keeps a canvas from being listed, and so updated, twice.
    if (std::find(all.begin(), all.end(), this) == all.end())
        all.push_back(this);
    Hook();
}

void Canvas::OnDisable()
{
    std::erase(Registry(), this);
    Unhook();
}

void Canvas::OnDestroy()
{
    std::erase(Registry(), this);
    Unhook();
}

void Canvas::SetRenderMode(engine::RenderMode mode)
{
    // Hook does nothing while a subscription is held, so the old one must go before the mode
    // changes and Hook tests the new state.
    Unhook();
    renderMode = mode;
    Hook();
}

void Canvas::SetWorldCamera(engine::Camera* camera)
{
    Unhook();
    worldCamera = camera;
    Hook();
}

void Canvas::Hook()
{
    // Safe to call in any state: it subscribes only when nothing is hooked, the mode is camera
    // space, a camera is set and the canvas is active.
    if (hooked || renderMode != engine::RenderMode::ScreenSpaceCamera || !worldCamera || !IsActiveAndEnabled())
        return;
    hooked = worldCamera;
    hookId = hooked->AfterScene.Subscribe([this](Camera& camera) { CanvasRenderer::Draw(*this, camera.TargetSize()); });
}

void Canvas::Unhook()
{
    if (!hooked)
        return;
    // The camera may already be gone (its event with it); only a live one is unsubscribed.
    bool alive = false;
    // Compares addresses only, so hooked isn't dereferenced until a live component with that
    // address is found.
    for (auto& object : Scene().Objects())
        for (auto& component : object->Components())
            alive = alive || component.get() == hooked;
    if (alive)
        hooked->AfterScene.Unsubscribe(hookId);
    hooked = nullptr;
}

std::vector<Canvas*> Canvas::All()
{
    std::vector<Canvas*> out;
    for (Canvas* c : Registry())
        if (c->IsActiveAndEnabled())
            out.push_back(c);
    // The stable sort leaves canvases with equal sortingOrder in the order they were enabled; one
    // that is disabled and enabled again moves behind its equals.
    std::stable_sort(out.begin(), out.end(), [](Canvas* a, Canvas* b) { return a->sortingOrder < b->sortingOrder; });
    return out;
}

void Canvas::ForceUpdateCanvases()
{
    // All returns a copy, so canvases that register or leave during layout don't disturb this
    // loop.
    for (Canvas* c : All())
        c->UpdateLayout();
}

// The object itself counts, and the nearest canvas wins whether or not it is enabled.
Canvas* Canvas::Of(const GameObject& object)
{
    for (const GameObject* o = &object; o; o = o->Parent())
        if (auto* c = o->GetComponent<Canvas>())
            return c;
    return nullptr;
}

// The override comes first, then the camera's target in camera mode, then the screen.
glm::vec2 Canvas::PixelSize() const
{
    if (pixelSizeOverride)
        return *pixelSizeOverride;
    if (renderMode == engine::RenderMode::ScreenSpaceCamera && worldCamera) {
        glm::ivec2 target = worldCamera->TargetSize();
        return { static_cast<float>(target.x), static_cast<float>(target.y) };
    }
    return { static_cast<float>(Screen::Width()), static_cast<float>(Screen::Height()) };
}

glm::vec2 Canvas::ScreenToCanvasPoint(glm::vec2 screenPoint) const
{
    if (renderMode != engine::RenderMode::ScreenSpaceCamera || !worldCamera)
        return screenPoint;
    const glm::vec2 screen { static_cast<float>(Screen::Width()), static_cast<float>(Screen::Height()) };
    if (screen.x <= 0.0f || screen.y <= 0.0f)
        return screenPoint;
    // Scales each axis separately: with a 1920 wide screen and a 960 wide target, x = 100 becomes
    // 50.
    return screenPoint * PixelSize() / screen;
}

float Canvas::ScaleFactor() const
{
    auto* scaler = Object().GetComponent<CanvasScaler>();
    return scaler ? scaler->ScaleFactor() : 1.0f;
}

void Canvas::UpdateLayout()
{
    auto* rect = Object().GetComponent<RectTransform>();
    if (!rect)
        rect = &Object().AddComponent<RectTransform>();
    glm::vec2 pixels = PixelSize();
    float scale = ScaleFactor();
    // The root's pivot is its centre, so it is placed at the middle of the pixel area. At
    // 1920x1080 and scale 2 the root measures 960x540 units, and the matrix enlarges it back to
    // the full pixel size.
    glm::mat4 placement = glm::translate(glm::mat4(1.0f), glm::vec3(pixels * 0.5f, 0.0f));
    placement = glm::scale(placement, glm::vec3(scale, scale, 1.0f));
    rect->SetPivot({ 0.5f, 0.5f });
    rect->SetRootPlacement(pixels / scale, placement);
    // Runs last because the children are laid out inside the root size set just above.
    LayoutController::RunUnder(Object());
}

void Canvas::Collect(std::vector<Item>& out)
{
    out.clear();
    struct Frame {
        const GameObject* object;
        float alpha;
        bool clipped;
        UiRect clip;
    };
    // Depth first, children in sibling order: the order things are drawn in.
    auto visit = [&](auto&& self, const GameObject& o, float alpha, bool clipped, UiRect clip) -> void {
        if (!o.ActiveSelf() || o.IsDestroyed())
            return;
        // Alphas multiply down the tree, so 0.5 inside 0.5 gives 0.25, while a group that ignores
        // its parents starts again from its own value. That is why children are still visited when
        // alpha is zero.
        ForEachEnabled<CanvasGroup>(o, [&](CanvasGroup& g) { alpha = g.IgnoreParentGroups() ? g.Alpha() : alpha * g.Alpha(); });
        if (Graphic* g = EnabledComponent<Graphic>(o); g && alpha > 0.0f) {
            // Must come before DrawVersion is read below, so that a version change made here
            // reaches this item and its cache check.
            if (g->MeshStale())
                g->SetVerticesDirty();
            out.push_back({ g, g->Rect().Stamp(), g->DrawVersion(), alpha, clipped, clip });
        }
        // The clip changes after the object's own graphic was added, so a mask cuts its
        // descendants but not itself. Nested masks narrow to their overlap; clip is passed by
        // value, so siblings keep their own.
        if (EnabledComponent<RectMask2D>(o)) {
            if (auto* rt = o.GetComponent<RectTransform>()) {
                UiRect own = rt->CanvasBounds();
                clip = clipped ? Intersect(clip, own) : own;
                clipped = true;
            }
        }
        for (GameObject* child : o.Children())
            if (!EnabledComponent<Canvas>(*child)) // a canvas below draws itself
                self(self, *child, alpha, clipped, clip);
    };
    visit(visit, Object(), 1.0f, false, UiRect {});
}

const UiDrawList& Canvas::BuildDrawList()
{
    UpdateLayout();
    Collect(items);
    // Equal items mean nothing that the keys cover has changed, so the list and its Version stay
    // as they are. Version 0 marks a list never built, which forces a first build even for an
    // empty canvas.
    if (items == previousItems && drawList.Version != 0)
        return drawList;

    drawList.Vertices.clear();
    drawList.Indices.clear();
    drawList.Batches.clear();
    UiMesh transformed;
    for (const Item& item : items) {
        Graphic& g = *item.Graphic;
        auto& cache = g.drawCache;
        // The cached mesh is already transformed, tinted and clipped, so a change in any of these
        // inputs makes it stale. Other graphics keep theirs and are only copied again.
        if (!cache.Valid || cache.Stamp != item.Stamp || cache.DrawVersion != item.DrawVersion || cache.Alpha != item.Alpha
            || cache.Clipped != item.Clipped || !(cache.Clip == item.Clip)) {
            const UiMesh& local = g.LocalMesh();
            const glm::mat4& m = g.Rect().LocalToCanvas();
            glm::vec4 tint = g.TintColor();
            tint.a *= item.Alpha;
            transformed.Clear();
            transformed.Indices = local.Indices;
            transformed.Vertices.reserve(local.Vertices.size());
            for (const UiVertex& v : local.Vertices) {
                glm::vec4 p = m * glm::vec4(v.Position, 0, 1);
                transformed.Vertices.push_back({ { p.x, p.y }, v.Uv, v.Color * tint });
            }
            cache.Mesh.Clear();
            if (item.Clipped)
                ClipMesh(transformed, item.Clip, cache.Mesh);
            else
                std::swap(cache.Mesh, transformed);
            cache.Valid = true;
            cache.Stamp = item.Stamp;
            cache.DrawVersion = item.DrawVersion;
            cache.Alpha = item.Alpha;
            cache.Clipped = item.Clipped;
            cache.Clip = item.Clip;
        }
        if (cache.Mesh.Indices.empty())
            continue;
        auto texture = g.MainTexture();
        bool atlas = g.UsesGlyphAtlas();
        const auto& material = g.Material();
        // Compares with the last batch only. Joining an earlier one would save a batch but draw
        // this mesh beneath those added in between.
        if (drawList.Batches.empty() || drawList.Batches.back().Texture != texture || drawList.Batches.back().Material != material
            || drawList.Batches.back().GlyphAtlas != atlas)
            drawList.Batches.push_back({ texture, material, atlas, static_cast<std::uint32_t>(drawList.Indices.size()), 0 });
        // Mesh indices count from the mesh's own first vertex, so they shift by the vertices
        // already listed: after a four-vertex mesh, index 0 becomes 4.
        auto base = static_cast<std::uint32_t>(drawList.Vertices.size());
        drawList.Vertices.insert(drawList.Vertices.end(), cache.Mesh.Vertices.begin(), cache.Mesh.Vertices.end());
        for (std::uint32_t index : cache.Mesh.Indices)
            drawList.Indices.push_back(base + index);
        drawList.Batches.back().IndexCount += static_cast<std::uint32_t>(cache.Mesh.Indices.size());
    }
    previousItems = items;
    // Unique across canvases, so a draw list is never mistaken for another one's upload.
    static std::uint64_t nextVersion = 0;
    drawList.Version = ++nextVersion;
    return drawList;
}

void Canvas::Raycast(glm::vec2 point, std::vector<RaycastResult>& results)
{
    UpdateLayout();
    std::vector<RaycastResult> hits;
    int depth = 0;
    auto visit = [&](auto&& self, GameObject& o, bool blocks) -> void {
        if (!o.ActiveSelf() || o.IsDestroyed())
            return;
        ForEachEnabled<CanvasGroup>(o, [&](CanvasGroup& g) { blocks = g.IgnoreParentGroups() ? g.BlocksRaycasts() : blocks && g.BlocksRaycasts(); });
        if (Graphic* g = EnabledComponent<Graphic>(o)) {
            // Counts every enabled graphic, hit or not, so depth reflects draw order and not the
            // number of hits.
            ++depth;
            if (blocks && g->RaycastTarget() && g->Rect().ContainsCanvasPoint(point))
                hits.push_back({ &o, g, depth });
        }
        if (EnabledComponent<RectMask2D>(o))
            if (auto* rt = o.GetComponent<RectTransform>(); rt && !rt->ContainsCanvasPoint(point))
                return; // nothing below a mask is hit outside it
        for (GameObject* child : o.Children())
            if (!EnabledComponent<Canvas>(*child)) // a canvas below answers for itself
                self(self, *child, blocks);
    };
    visit(visit, Object(), true);
    // Hits were gathered back to front, so reversing puts the topmost first. They are appended,
    // and results already held from other canvases stay ahead of them.
    results.insert(results.end(), hits.rbegin(), hits.rend());
}

} // namespace engine
