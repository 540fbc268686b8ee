#pragma once
// An orthographic camera on its object: it looks along the object's forward axis (+z unrotated)
// with y up. It renders to the screen (its viewport `Rect` as fractions of the screen) or into
// a render texture. With post-processing on, the scene is drawn into an HDR target when HDR is
// allowed, and the global post-processing volume of its scene (bloom, vignette) and the chosen
// anti-aliasing are applied on the way to the target. Enabled cameras draw every frame in
// `Depth` order (lowest first).
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Screen.h"

#include <glm/glm.hpp>

#include <memory>
#include <vector>

namespace engine {

class RenderTexture;

enum class CameraClear { SolidColor, DepthOnly, Nothing };
enum class Antialiasing { None, FastApproximate };

class Camera : public Component {
public:
    Camera();
    ~Camera() override;

    // The camera tagged as the main one (the first enabled such camera), or null.
    static Camera* Main();
    // Enabled cameras on active objects, sorted by depth then creation.
    static std::vector<Camera*> AllLive();

    bool IsMainCamera() const { return mainTag; }
    void SetMainCamera(bool value) { mainTag = value; }

    float OrthographicSize() const { return size; }
    void SetOrthographicSize(float value) { size = value; }
    // Width / height; follows the target's pixel aspect unless set explicitly.
    float Aspect() const;
    void SetAspect(float value)
    {
        aspect = value;
        aspectSet = true;
    }
    void ResetAspect() { aspectSet = false; }
    float NearClip() const { return nearClip; }
    void SetNearClip(float value) { nearClip = value; }
    float FarClip() const { return farClip; }
    void SetFarClip(float value) { farClip = value; }

    CameraClear ClearFlags() const { return clear; }
    void SetClearFlags(CameraClear value) { clear = value; }
    glm::vec4 BackgroundColor() const { return background; }
    void SetBackgroundColor(glm::vec4 value) { background = value; }
    float Depth() const { return depth; }
    void SetDepth(float value) { depth = value; }
    // Viewport (x, y, width, height) as fractions of the target, from the bottom-left.
    RectFloat Rect() const { return rect; }
    void SetRect(RectFloat value) { rect = value; }

    const std::shared_ptr<RenderTexture>& TargetTexture() const { return target; }
    void SetTargetTexture(std::shared_ptr<RenderTexture> value) { target = std::move(value); }

    bool PostProcessing() const { return postProcessing; }
    void SetPostProcessing(bool value) { postProcessing = value; }
    engine::Antialiasing Antialiasing() const { return antialiasing; }
    void SetAntialiasing(engine::Antialiasing value) { antialiasing = value; }
    bool AllowHDR() const { return allowHdr; }
    void SetAllowHDR(bool value) { allowHdr = value; }

    // Copies every setting above (not the transform, not the enabled flag, not the main tag).
    void CopyFrom(const Camera& other);

    // Size of the target in pixels (the screen's when there is no target texture).
    glm::ivec2 TargetSize() const;
    // The viewport in target pixels.
    RectFloat PixelRect() const;
    glm::mat4 ViewMatrix() const;
    glm::mat4 ProjectionMatrix() const;

    // Screen points are target pixels from the bottom-left with z the distance along the view
    // axis; viewport points are fractions of the viewport.
    glm::vec3 WorldToScreenPoint(glm::vec3 world) const;
    glm::vec3 ScreenToWorldPoint(glm::vec3 screen) const;
    glm::vec3 WorldToViewportPoint(glm::vec3 world) const;
    glm::vec3 ViewportToWorldPoint(glm::vec3 viewport) const;

    // Renders this camera once, now, into its target (needs a GL context).
    void Render();

    // Raised during this camera's render after the scene is drawn and before post-processing,
    // with the target bound (an interface that renders through the camera draws here).
    Event<Camera&> AfterScene;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    static inline std::vector<Camera*> live;
    float size { 5.0f };
    float aspect { 1.0f };
    bool aspectSet { false };
    float nearClip { 0.3f };
    float farClip { 1000.0f };
    CameraClear clear { CameraClear::SolidColor };
    glm::vec4 background { 0.0f, 0.0f, 0.0f, 1.0f };
    float depth { 0.0f };
    RectFloat rect { 0.0f, 0.0f, 1.0f, 1.0f };
    std::shared_ptr<RenderTexture> target;
    bool postProcessing { false };
    engine::Antialiasing antialiasing { Antialiasing::None };
    bool allowHdr { true };
    bool mainTag { false };
    std::uint64_t creationOrder { 0 };
};

} // namespace engine
