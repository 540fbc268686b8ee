#pragma once
// Scene lighting and post-processing settings: one directional light (the first live one in the
// camera's scene lights the lit shader; it shines along its object's forward axis), the ambient
// colour every lit surface gets, and the global post-processing volume cameras with
// post-processing use.
#include "engine/core/Component.h"

#include <glm/glm.hpp>

#include <vector>

namespace engine {

class Scene;

class Light : public Component {
public:
    ~Light() override;
    glm::vec4 Color() const { return color; }
    void SetColor(glm::vec4 value) { color = value; }
    float Intensity() const { return intensity; }
    void SetIntensity(float value) { intensity = value; }
    // The direction the light travels, in world space.
    glm::vec3 Direction() const;

    // The first live light of that scene, or null.
    static Light* For(const engine::Scene& scene);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    static inline std::vector<Light*> live;
    glm::vec4 color { 1.0f };
    float intensity { 1.0f };
};

class RenderSettings {
public:
    static glm::vec4 AmbientLight() { return ambient; }
    static void SetAmbientLight(glm::vec4 value) { ambient = value; }

private:
    static inline glm::vec4 ambient { 0.2f, 0.2f, 0.2f, 1.0f };
};

struct BloomSettings {
    bool Enabled { true };
    float Intensity { 0.0f };
    float Threshold { 0.9f };
    float Scatter { 0.7f };
};

struct VignetteSettings {
    bool Enabled { true };
    float Intensity { 0.0f };
    float Smoothness { 0.2f };
    glm::vec4 Color { 0.0f, 0.0f, 0.0f, 1.0f };
};

struct PostProcessProfile {
    BloomSettings Bloom;
    VignetteSettings Vignette;
};

class PostProcessVolume : public Component {
public:
    ~PostProcessVolume() override;
    bool IsGlobal() const { return global; }
    void SetGlobal(bool value) { global = value; }
    PostProcessProfile& Profile() { return profile; }
    const PostProcessProfile& Profile() const { return profile; }

    // The first live global volume of that scene, or null.
    static PostProcessVolume* For(const engine::Scene& scene);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    static inline std::vector<PostProcessVolume*> live;
    PostProcessProfile profile;
    bool global { true };
};

} // namespace engine
