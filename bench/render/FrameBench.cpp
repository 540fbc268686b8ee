// One portrait frame (1080 x 1920) on the software renderer: a busy arena (2,000 sprites, 50
// line rings, 50 trails) through the whole post chain (HDR, bloom, vignette, FXAA), against a
// frame that only clears and runs the same chain. Run with SDL_VIDEODRIVER=offscreen.
#include "engine/core/Scene.h"
#include "engine/core/Screen.h"
#include "engine/core/Window.h"
#include "engine/render/Camera.h"
#include "engine/render/Graphics.h"
#include "engine/render/Light.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "engine/render/Shader.h"
#include "engine/render/Texture.h"

#include "bench/support/PostChainFrame.h"

#include <benchmark/benchmark.h>
#include <epoxy/gl.h>

#include <cmath>
#include <memory>

using namespace engine;

namespace {

// A still scene built once by its constructor, before any timing. The scene owns the objects and
// the camera pointer only refers into it, so the pointer is good only while the Arena lives.
struct Arena {
    Scene scene;
    Camera* camera { nullptr };

    Arena()
    {
        // The baseline frame uses this same camera setup, so the gap between the two benchmarks
        // comes from the arena's contents.
        camera = &vexobench::AddPostChainCamera(scene);
        // Four mote textures, as the ball styles would give.
        std::shared_ptr<Sprite> sprites[4];
        for (int k = 0; k < 4; ++k) {
            auto t = std::make_shared<Texture2D>(32, 32);
            for (int y = 0; y < 32; ++y)
                for (int x = 0; x < 32; ++x) {
                    // Distance from the texture's centre in units of 16 pixels. A pixel beside the
                    // centre gets about 0.04 and so alpha 0.96; a corner gets about 1.37, which
                    // the clamp below turns into alpha 0 instead of a negative value.
                    float r = std::hypot(x - 15.5f, y - 15.5f) / 16.0f;
                    t->SetPixel(x, y, glm::vec4(1.0f, 0.4f + 0.2f * k, 1.0f - 0.2f * k, std::max(0.0f, 1.0f - r)));
                }
            sprites[k] = Sprite::Create(t, { 0, 0, 32, 32 }, { 0.5f, 0.5f }, 160.0f);
        }
        for (int i = 0; i < 2000; ++i) {
            auto& o = scene.CreateObject("Reusable ball mote");
            // Computed placement instead of random numbers, so every run draws the same picture.
            // The radius stays between 0.3 and 6.3: mote 1 gets 0.3 + 6 * 0.618, about 4.0. The
            // 0.7 below narrows the spread sideways for the portrait frame.
            float a = static_cast<float>(i) * 2.399f, r = 0.3f + 6.0f * std::fmod(static_cast<float>(i) * 0.618f, 1.0f);
            o.Transform().SetPosition({ r * std::cos(a) * 0.7f, r * std::sin(a), -0.5f });
            // Motes 0 to 499 take the first sprite, 500 to 999 the second and so on, so the
            // texture changes only between blocks of 500.
            auto& s = o.AddComponent<SpriteRenderer>(sprites[(i / 500) % 4]);
            s.SetColor({ 1.8f, 1.8f, 1.8f, 0.8f });
        }
        auto energy = Material::TryLoad("VexoEnergy");
        // Without the named material the lines and trails still get one to draw with, but timings
        // taken that way belong to a different material.
        if (!energy)
            energy = Material::Standard(false);
        for (int i = 0; i < 50; ++i) {
            auto& o = scene.CreateObject("Impact wave");
            o.Transform().SetPosition({ -4.0f + 0.16f * i, -6.0f + 0.24f * i, -0.6f });
            auto& line = o.AddComponent<LineRenderer>(energy);
            line.SetUseWorldSpace(false);
            line.SetLoop(true);
            // Forty steps of 0.157 radians make a full turn of 6.28. The last point stops one step
            // short, at 6.12, and the loop setting closes the gap.
            line.SetPositionCount(40);
            for (int k = 0; k < 40; ++k)
                line.SetPosition(k, glm::vec3(std::cos(k * 0.157f), std::sin(k * 0.157f), 0) * 0.8f);
            line.SetWidth(0.03f);
            line.SetColor({ 1.6f, 0.5f, 1.6f, 0.9f });
        }
        for (int i = 0; i < 50; ++i) {
            auto& o = scene.CreateObject("Ball flow strand");
            auto& trail = o.AddComponent<TrailRenderer>(energy);
            trail.SetTime(0.2f);
            trail.SetMinVertexDistance(0.025f);
            trail.SetStartWidth(0.25f);
            trail.SetEndWidth(0.0f);
            trail.SetStartColor({ 1, 1, 1, 1 });
            trail.SetEndColor({ 1, 1, 1, 0 });
            // The trail is laid down by hand, moving the object before each Advance. Steps of 0.3
            // exceed the minimum vertex distance of 0.025, and the value passed to Advance ends at
            // 0.192, under the trail time of 0.2.
            for (int k = 0; k <= 24; ++k) {
                o.Transform().SetPosition({ -4.0f + 0.3f * k, -6.0f + 0.5f * i, -0.3f });
                trail.Advance(k * 0.008);
            }
        }
    }
};

void BM_FramePostChainOnly(benchmark::State& state) { vexobench::BarePostChainFrame(state); }
void BM_FrameBusyArena(benchmark::State& state)
{
    // The window comes first so that a GL context is current before the arena creates its textures
    // and render target.
    vexobench::SharedWindow();
    Arena arena;
    vexobench::TimeCameraFrames(state, *arena.camera);
}

BENCHMARK(BM_FramePostChainOnly)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_FrameBusyArena)->Unit(benchmark::kMillisecond)->MinTime(2.0);

} // namespace

BENCHMARK_MAIN();
