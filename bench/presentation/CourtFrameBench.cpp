// One court frame at 1080 x 1920 on the software renderer: a training match stepped, the arena
// presentation drawn with every effect pool busy (sparks, ripples, motes, rings, strands, the
// Burst atmosphere), and the game camera rendered through its whole post chain, against a frame
// that only clears and runs the same chain. Also the CPU side alone (match step + Draw), without
// rendering, with the heap allocations made per CPU frame counted. Run with
// SDL_VIDEODRIVER=offscreen; prints the court/bare ratio at the end.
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

#include "bench/support/AllocationCounter.h"
#include "bench/support/PostChainFrame.h"

#include <benchmark/benchmark.h>
#include <epoxy/gl.h>

#include <cstdio>
#include <memory>

using namespace engine;

namespace {

constexpr float Dt = 1.0f / 60.0f;

using vexobench::SharedWindow;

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

void BM_CourtFrameCpu(benchmark::State& state)
{
    Court court(false);
    for (int i = 0; i < 120; ++i)
        court.Step();
    long long allocated = 0;
    long long frames = 0;
    for (auto _ : state) {
        const long long before = benchsupport::allocations.load(std::memory_order_relaxed);
        court.Step();
        allocated += benchsupport::allocations.load(std::memory_order_relaxed) - before;
        ++frames;
    }
    state.counters["allocs_per_frame"] = frames ? double(allocated) / double(frames) : 0.0;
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

void BM_BarePostChainFrame(benchmark::State& state) { vexobench::BarePostChainFrame(state); }

BENCHMARK(BM_CourtFrameCpu)->Unit(benchmark::kMicrosecond)->MinTime(1.0);
BENCHMARK(BM_BarePostChainFrame)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(1.0);
BENCHMARK(BM_CourtFrameRendered)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(1.0);

} // namespace

int main(int argc, char** argv)
{
    Resources::SetDefaultRoots(VEXO_DEFAULT_RESOURCE_ROOTS);
    benchmark::Initialize(&argc, argv);
    vexobench::TimesReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    const double courtMs = reporter.RealTime("BM_CourtFrameRendered");
    const double bareMs = reporter.RealTime("BM_BarePostChainFrame");
    if (courtMs > 0.0 && bareMs > 0.0)
        std::printf("court frame %.2f ms, bare post-chain frame %.2f ms, ratio %.2fx (aim <= 3x)\n", courtMs, bareMs,
            courtMs / bareMs);
    return 0;
}
