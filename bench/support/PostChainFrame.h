// What the frame benchmarks share: the small offscreen window that gives them a GL context, the
// court camera at the reference phone's size with its whole post chain (HDR, bloom, vignette,
// FXAA), the "bare" frame that only clears and runs that chain (the baseline the busy frames are
// weighed against), and a reporter that keeps each benchmark's times for the closing ratios.
#pragma once

#include "engine/core/Scene.h"
#include "engine/core/Window.h"
#include "engine/render/Camera.h"
#include "engine/render/Graphics.h"
#include "engine/render/Light.h"
#include "engine/render/Texture.h"

#include <benchmark/benchmark.h>
#include <epoxy/gl.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace vexobench {

// One 64 x 64 offscreen window for the whole run, made current; frames draw into their own
// targets, so its size does not matter.
inline engine::Window& SharedWindow()
{
    static std::unique_ptr<engine::Window> window = [] {
        engine::WindowOptions o;
        o.Width = 64;
        o.Height = 64;
        return engine::Window::Create(o);
    }();
    window->MakeCurrent();
    return *window;
}

// The arena camera as the court sets it up, drawing into a 1080 x 1920 target through the post
// chain, with the arena's bloom and vignette volume beside it.
inline engine::Camera& AddPostChainCamera(engine::Scene& scene)
{
    auto& object = scene.CreateObject("Arena Camera");
    object.Transform().SetPosition({ 0, 0, -24 });
    auto& camera = object.AddComponent<engine::Camera>();
    camera.SetOrthographicSize(10.97f);
    camera.SetNearClip(0.1f);
    camera.SetFarClip(60.0f);
    camera.SetBackgroundColor({ 0.018f, 0.029f, 0.057f, 1 });
    camera.SetPostProcessing(true);
    camera.SetAntialiasing(engine::Antialiasing::FastApproximate);
    camera.SetTargetTexture(std::make_shared<engine::RenderTexture>(1080, 1920, 24, engine::TextureFormat::RGBA8));
    auto& volume = scene.CreateObject("Arena bloom").AddComponent<engine::PostProcessVolume>();
    volume.Profile().Bloom = { true, 0.7f, 0.85f, 0.55f };
    volume.Profile().Vignette = { true, 0.19f, 0.6f, { 0, 0, 0, 1 } };
    return camera;
}

// Times `camera`'s frames after one warm-up frame (shaders, targets, uploads), waiting for the
// GPU each time; reports the draw calls and renderers of the last frame.
inline void TimeCameraFrames(benchmark::State& state, engine::Camera& camera)
{
    camera.Render();
    glFinish();
    for (auto _ : state) {
        engine::Graphics::ResetStats();
        camera.Render();
        glFinish();
    }
    state.counters["draw_calls"] = engine::Graphics::Stats().DrawCalls;
    state.counters["renderers"] = engine::Graphics::Stats().Renderers;
}

// The baseline: a frame with nothing in it but the clear and the post chain.
inline void BarePostChainFrame(benchmark::State& state)
{
    SharedWindow();
    engine::Scene scene;
    TimeCameraFrames(state, AddPostChainCamera(scene));
}

// The console reporter, keeping each benchmark's adjusted times for the figures printed after
// the run; with repetitions, the median's.
class TimesReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override
    {
        for (const auto& run : runs)
            if (run.run_type != Run::RT_Aggregate || run.aggregate_name == "median")
                times[run.run_name.function_name] = { run.GetAdjustedRealTime(), run.GetAdjustedCPUTime() };
        ConsoleReporter::ReportRuns(runs);
    }
    // The real (wall) or CPU time of the benchmark function `name`; 0 when it did not run.
    double RealTime(const std::string& name) const { return Find(name).real; }
    double CpuTime(const std::string& name) const { return Find(name).cpu; }

private:
    struct Times {
        double real { 0.0 };
        double cpu { 0.0 };
    };
    Times Find(const std::string& name) const
    {
        auto it = times.find(name);
        return it == times.end() ? Times {} : it->second;
    }
    std::map<std::string, Times> times;
};

} // namespace vexobench
