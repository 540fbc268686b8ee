// The match HUD's per-frame cost at 1080 x 1920: GameHud.Refresh alone during a running match
// (aim under 0.3 ms of CPU), the same with the canvas's layout and draw list rebuilt, and the
// whole frame (match step, court drawn through its post chain, interface drawn over it) against
// a frame that only clears and runs the post chain (aim within 3.5x). Run with
// SDL_VIDEODRIVER=offscreen; prints the figures against their aims at the end.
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
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasRenderer.h"
#include "interface/GameHud.h"
#include "interface/MatchHud.h"
#include "match/MatchSimulation.h"
#include "presentation/ArenaPresentation.h"

#include "bench/support/PostChainFrame.h"

#include <benchmark/benchmark.h>
#include <epoxy/gl.h>

#include <cstdio>
#include <memory>

using namespace engine;

namespace {

constexpr float Dt = 1.0f / 60.0f;

using vexobench::SharedWindow;

// A training match with the court and the HUD on a 1080 x 1920 screen (the window stays unbound
// so the fit is the reference phone's).
struct Frame {
    Scene scene;
    ArenaPresentation* arena { nullptr };
    GameHud* hud { nullptr };
    MatchSimulation match { 5 };
    std::shared_ptr<RenderTexture> target;

    explicit Frame(bool render)
    {
        Screen::Bind(nullptr);
        Screen::SetHeadlessSize(1080, 1920);
        Time::Reset();
        arena = &scene.CreateObject("Arena presentation").AddComponent<ArenaPresentation>();
        arena->Construct();
        if (render) {
            target = std::make_shared<RenderTexture>(1080, 1920, 24, TextureFormat::RGBA8);
            arena->GameCamera()->SetTargetTexture(target);
        }
        hud = &scene.CreateObject("Interface root").AddComponent<GameHud>();
        hud->Construct();
        hud->Match().ConfigureCourt(0);
        match.Start(0.86f);
        hud->ShowGame();
    }

    void Step()
    {
        Time::Advance(Dt);
        scene.Update();
        match.MovePlayer(match.Ball().x, Dt);
        match.Tick(Dt);
        // A swipe now and then keeps the chevrons animating.
        hud->Match().ShowPaddleSwipe(match.Velocity().x);
        arena->Draw(match, true, false, 0.0f, false);
        hud->Refresh(match, false, false);
        scene.LateUpdate();
    }

    void Render()
    {
        arena->GameCamera()->Render();
        glBindFramebuffer(GL_FRAMEBUFFER, target->Framebuffer());
        glViewport(0, 0, 1080, 1920);
        CanvasRenderer::Draw(*hud->InterfaceCanvas(), { 1080, 1920 });
    }
};

void BM_HudRefresh(benchmark::State& state)
{
    Frame frame(false);
    for (int i = 0; i < 120; ++i)
        frame.Step();
    for (auto _ : state) {
        state.PauseTiming();
        Time::Advance(Dt);
        frame.match.MovePlayer(frame.match.Ball().x, Dt);
        frame.match.Tick(Dt);
        state.ResumeTiming();
        frame.hud->Refresh(frame.match, false, false);
    }
}

void BM_HudRefreshWithDrawList(benchmark::State& state)
{
    Frame frame(false);
    for (int i = 0; i < 120; ++i)
        frame.Step();
    for (auto _ : state) {
        frame.Step();
        benchmark::DoNotOptimize(frame.hud->InterfaceCanvas()->BuildDrawList().Vertices.size());
    }
}

void BM_WholeFrameRendered(benchmark::State& state)
{
    SharedWindow();
    Frame frame(true);
    for (int i = 0; i < 30; ++i)
        frame.Step();
    frame.Render(); // warm-up: shaders, targets, uploads, glyphs
    glFinish();
    for (auto _ : state) {
        frame.Step();
        frame.Render();
        glFinish();
    }
}

void BM_BarePostChainFrame(benchmark::State& state) { vexobench::BarePostChainFrame(state); }

BENCHMARK(BM_HudRefresh)->Unit(benchmark::kMicrosecond)->MinTime(1.0);
BENCHMARK(BM_HudRefreshWithDrawList)->Unit(benchmark::kMicrosecond)->MinTime(1.0);
BENCHMARK(BM_BarePostChainFrame)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(1.0);
BENCHMARK(BM_WholeFrameRendered)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(1.0);

} // namespace

int main(int argc, char** argv)
{
    Resources::SetDefaultRoots(VEXO_DEFAULT_RESOURCE_ROOTS);
    benchmark::Initialize(&argc, argv);
    vexobench::TimesReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    const double refreshUs = reporter.CpuTime("BM_HudRefresh");
    const double wholeMs = reporter.RealTime("BM_WholeFrameRendered");
    const double bareMs = reporter.RealTime("BM_BarePostChainFrame");
    if (refreshUs > 0.0)
        std::printf("GameHud.Refresh %.1f us CPU per frame, %.2fx the 300 us aim\n", refreshUs, refreshUs / 300.0);
    if (wholeMs > 0.0 && bareMs > 0.0)
        std::printf("whole frame %.2f ms, bare post-chain frame %.2f ms, ratio %.2fx (aim <= 3.5x)\n", wholeMs, bareMs,
            wholeMs / bareMs);
    return 0;
}
