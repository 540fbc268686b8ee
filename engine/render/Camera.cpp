/*
 * Keeps a shared list of enabled cameras and works out the matrices and point conversions of an
 * orthographic view. The target size gives the pixel rectangle, which gives the aspect unless one
 * was set, and that shapes the projection. Nothing is cached, so a changed setting or transform
 * shows in the next call.
 */
#include "engine/render/Camera.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Graphics.h"
#include "engine/render/Texture.h"

#include <algorithm>

namespace engine {

namespace {
std::uint64_t NextCreation()
{
    static std::uint64_t next = 1;
    return next++;
}
} // namespace

Camera::Camera() : creationOrder(NextCreation()) { }

Camera::~Camera() { std::erase(live, this); }

void Camera::OnEnable()
{
    if (std::find(live.begin(), live.end(), this) == live.end())
        live.push_back(this);
}

void Camera::OnDisable() { std::erase(live, this); }

Camera* Camera::Main()
{
    for (auto* c : AllLive())
        if (c->mainTag)
            return c;
    return nullptr;
}

std::vector<Camera*> Camera::AllLive()
{
    std::vector<Camera*> cameras;
    for (auto* c : live)
        if (c->IsActiveAndEnabled())
            cameras.push_back(c);
    // The live list is in order of enabling, which changes when a camera is switched off and on,
    // so equal depths are ordered by creation number instead.
    std::stable_sort(cameras.begin(), cameras.end(), [](const Camera* a, const Camera* b) {
        if (a->depth != b->depth)
            return a->depth < b->depth;
        return a->creationOrder < b->creationOrder;
    });
    return cameras;
}

void Camera::CopyFrom(const Camera& o)
{
    size = o.size;
    aspect = o.aspect;
    aspectSet = o.aspectSet;
    nearClip = o.nearClip;
    farClip = o.farClip;
    clear = o.clear;
    background = o.background;
    depth = o.depth;
    rect = o.rect;
    // The render texture is shared with the other camera, not duplicated.
    target = o.target;
    postProcessing = o.postProcessing;
    antialiasing = o.antialiasing;
    allowHdr = o.allowHdr;
}

glm::ivec2 Camera::TargetSize() const
{
    if (target)
        return { target->Width(), target->Height() };
    return { std::max(1, Screen::Width()), std::max(1, Screen::Height()) };
}

RectFloat Camera::PixelRect() const
{
    glm::vec2 s = TargetSize();
    float x0 = std::clamp(rect.X, 0.0f, 1.0f), y0 = std::clamp(rect.Y, 0.0f, 1.0f);
    // Both edges are clamped before subtracting, so an overhanging viewport is cut, not shifted: X
    // -0.25 and Width 0.5 on an 800 pixel target leave 0 to 200.
    float x1 = std::clamp(rect.X + rect.Width, 0.0f, 1.0f), y1 = std::clamp(rect.Y + rect.Height, 0.0f, 1.0f);
    return { x0 * s.x, y0 * s.y, std::max(0.0f, x1 - x0) * s.x, std::max(0.0f, y1 - y0) * s.y };
}

float Camera::Aspect() const
{
    if (aspectSet)
        return aspect;
    RectFloat r = PixelRect();
    return r.Height > 0.0f ? r.Width / r.Height : 1.0f;
}

glm::mat4 Camera::ViewMatrix() const
{
    const engine::Transform& t = Object().Transform();
    // Built from position and rotation only, so the object's scale is not applied here.
    glm::mat4 world = glm::translate(glm::mat4(1.0f), t.Position()) * glm::mat4_cast(t.Rotation());
    return glm::inverse(world);
}

glm::mat4 Camera::ProjectionMatrix() const
{
    // View space looks along +z (y up, x right); depth maps near..far to -1..1.
    float halfH = size, halfW = size * Aspect();
    glm::mat4 p(0.0f);
    p[0][0] = 1.0f / halfW;
    p[1][1] = 1.0f / halfH;
    // With near 1 and far 3 the factor is 1 and the offset -2, so z 1 maps to -1 and z 3 to 1.
    p[2][2] = 2.0f / (farClip - nearClip);
    p[3][2] = -(farClip + nearClip) / (farClip - nearClip);
    p[3][3] = 1.0f;
    return p;
}

glm::vec3 Camera::WorldToViewportPoint(glm::vec3 world) const
{
    glm::vec4 view = ViewMatrix() * glm::vec4(world, 1.0f);
    glm::vec4 clip = ProjectionMatrix() * view;
    // An orthographic w stays 1, so no divide is needed. z is the view distance, not clip depth,
    // which is what ViewportToWorldPoint takes back.
    return { (clip.x + 1.0f) * 0.5f, (clip.y + 1.0f) * 0.5f, view.z };
}

glm::vec3 Camera::ViewportToWorldPoint(glm::vec3 viewport) const
{
    // Undoes the projection by hand: x 0.75 with size 5 and aspect 2 is 0.5 * 5 * 2 = 5 units to
    // the right.
    glm::vec4 view((viewport.x * 2.0f - 1.0f) * size * Aspect(), (viewport.y * 2.0f - 1.0f) * size, viewport.z, 1.0f);
    return glm::vec3(glm::inverse(ViewMatrix()) * view);
}

glm::vec3 Camera::WorldToScreenPoint(glm::vec3 world) const
{
    glm::vec3 v = WorldToViewportPoint(world);
    RectFloat r = PixelRect();
    return { r.X + v.x * r.Width, r.Y + v.y * r.Height, v.z };
}

glm::vec3 Camera::ScreenToWorldPoint(glm::vec3 screen) const
{
    RectFloat r = PixelRect();
    // An empty viewport yields fraction 0 instead of a division by zero.
    glm::vec3 v { r.Width > 0.0f ? (screen.x - r.X) / r.Width : 0.0f, r.Height > 0.0f ? (screen.y - r.Y) / r.Height : 0.0f, screen.z };
    return ViewportToWorldPoint(v);
}

void Camera::Render() { Graphics::RenderCamera(*this); }

} // namespace engine
