// One court frame at 1080 x 1920 on the software renderer: a training match stepped, the arena
// presentation drawn with every effect pool busy (sparks, ripples, motes, rings, strands, the
// Burst atmosphere), and the game camera rendered through its whole post chain, against a frame
// that only clears and runs the same chain. Also the CPU side alone (match step + Draw), without
// rendering. Run with SDL_VIDEODRIVER=offscreen; prints the court/bare ratio at the end.
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/core/Scene.h"
#include "engine/core/Screen.h"
#include "engine/core/Time.h"
#include "engine/core/Window.h"
#include "engine/render/Camera.h"
#include "engine/render/Graphics.h"
#include "engine/render/Light.h"
#include "engine/render/Texture.h"
#include "match/MatchSimulation.h"
#include "presentation/ArenaPresentation.h"
#include "presentation/BallVisual.h"

#include <benchmark/benchmark.h>
#include <epoxy/gl.h>

#include <cstdio>
#include <memory>

using namespace engine;

namespace {

constexpr float Dt = 1.0f / 60.0f;

Window& SharedWindow()
{
    static std::unique_ptr<Window> window = [] {
        WindowOptions o;
        o.Width = 64;
        o.Height = 64;
        return Window::Create(o);
    }();
    window->MakeCurrent();
    return *window;
}

// The presentation on a 1080 x 1920 screen (the window stays unbound so the fit is the
// reference phone's), its camera drawing into a target of that size.
struct Court {
    Scene scene;
    ArenaPresentation* arena { nullptr };
    MatchSimulation match { 5 };
    int frame { 0 };

    explicit Court(bool render)
    {
        Screen::Bind(nullptr);
        Screen::SetHeadlessSize(1080, 1920);
        Time::Reset();
        arena = &scene.CreateObject("Arena presentation").AddComponent<ArenaPresentation>();
        arena->Construct();
        if (render)
            arena->GameCamera()->SetTargetTexture(
                std::make_shared<RenderTexture>(1080, 1920, 24, TextureFormat::RGBA8));
        match.Start(0.86f);
    }

    // One frame of the game: the match step, feedback for contacts, Draw, the trails' late update.
    void Step()
    {
        Time::Advance(Dt);
        scene.Update();
        match.MovePlayer(match.Ball().x, Dt);
        match.Tick(Dt);
        // Keep every pool busy: a goal and a paddle hit each frame, a Burst launch when it may show.
        arena->Hit(HitKind::Goal, { 0.0f, 6.6f }, false, false, false);
        arena->Hit(HitKind::Paddle, { match.PlayerX(), -5.2f }, true, false, (frame % 180) == 0);
        arena->Draw(match, true, false, 0.0f, false);
        scene.LateUpdate();
        ++frame;
    }
};

double courtMs = 0.0;
double bareMs = 0.0;

void BM_CourtFrameCpu(benchmark::State& state)
{
    Court court(false);
    for (int i = 0; i < 120; ++i)
        court.Step();
    for (auto _ : state)
        court.Step();
    state.counters["live_sparks"] = court.arena->LiveSparks();
    state.counters["live_motes"] = court.arena->Ball().LiveMotes();
}

void BM_CourtFrameRendered(benchmark::State& state)
{
    SharedWindow();
    Court court(true);
    for (int i = 0; i < 30; ++i)
        court.Step();
    court.arena->GameCamera()->Render(); // warm-up: shaders, targets, uploads
    glFinish();
    for (auto _ : state) {
        court.Step();
        Graphics::ResetStats();
        court.arena->GameCamera()->Render();
        glFinish();
    }
    state.counters["draw_calls"] = Graphics::Stats().DrawCalls;
    state.counters["renderers"] = Graphics::Stats().Renderers;
    state.counters["live_sparks"] = court.arena->LiveSparks();
}

void BM_BarePostChainFrame(benchmark::State& state)
{
    SharedWindow();
    Scene scene;
    auto& object = scene.CreateObject("Arena Camera");
    object.Transform().SetPosition({ 0, 0, -24 });
    auto& camera = object.AddComponent<Camera>();
    camera.SetOrthographicSize(10.97f);
    camera.SetNearClip(0.1f);
    camera.SetFarClip(60.0f);
    camera.SetBackgroundColor({ 0.018f, 0.029f, 0.057f, 1 });
    camera.SetPostProcessing(true);
    camera.SetAntialiasing(Antialiasing::FastApproximate);
    camera.SetTargetTexture(std::make_shared<RenderTexture>(1080, 1920, 24, TextureFormat::RGBA8));
    auto& volume = scene.CreateObject("Arena bloom").AddComponent<PostProcessVolume>();
    volume.Profile().Bloom = { true, 0.7f, 0.85f, 0.55f };
    volume.Profile().Vignette = { true, 0.19f, 0.6f, { 0, 0, 0, 1 } };
    camera.Render();
    glFinish();
    for (auto _ : state) {
        camera.Render();
        glFinish();
    }
}

BENCHMARK(BM_CourtFrameCpu)->Unit(benchmark::kMicrosecond)->MinTime(1.0);
BENCHMARK(BM_BarePostChainFrame)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(1.0);
BENCHMARK(BM_CourtFrameRendered)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(1.0);

// Keeps the medians of the two rendered frames to print their ratio.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override
    {
        for (const auto& run : runs) {
            const std::string name = run.benchmark_name();
            const double ms = run.GetAdjustedRealTime();
            if (name.find("BM_CourtFrameRendered") == 0)
                courtMs = ms;
            if (name.find("BM_BarePostChainFrame") == 0)
                bareMs = ms;
        }
        ConsoleReporter::ReportRuns(runs);
    }
};

} // namespace

int main(int argc, char** argv)
{
    Resources::SetDefaultRoots(VEXO_DEFAULT_RESOURCE_ROOTS);
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    if (courtMs > 0.0 && bareMs > 0.0)
        std::printf("court frame %.2f ms, bare post-chain frame %.2f ms, ratio %.2fx (aim <= 3x)\n", courtMs, bareMs,
            courtMs / bareMs);
    return 0;
}
