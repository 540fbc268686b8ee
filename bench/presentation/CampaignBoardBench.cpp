// The campaign board drawn per frame on the CPU side (no rendering): a brick stage with wave
// barriers, the Cosmos stage with planets and satellites, and a themed boss stage with its
// hazards, each with a power strike going off now and then. Besides the time per frame it counts
// the heap allocations made inside the board's Draw, which should be none once a stage runs.
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/core/Scene.h"
#include "engine/core/Screen.h"
#include "engine/core/Time.h"
#include "match/MatchSimulation.h"
#include "presentation/ArenaPresentation.h"
#include "presentation/CampaignPresentation.h"

#include "bench/support/AllocationCounter.h"

#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <new>

using benchsupport::allocations;

namespace {

constexpr float Dt = 1.0f / 60.0f;

CampaignRules Rules()
{
    CampaignRules rules;
    rules.layoutVersion = 3;
    rules.maxStages = 200;
    rules.bossEvery = 20;
    return rules;
}

void BM_CampaignBoardDraw(benchmark::State& state)
{
    const int stage = int(state.range(0));
    engine::Screen::SetHeadlessSize(1080, 1920);
    engine::Time::Reset();
    engine::Scene scene;
    auto* arena = &scene.CreateObject("Arena presentation").AddComponent<ArenaPresentation>();
    arena->Construct();
    MatchSimulation match { 3 };
    match.StartCampaign(stage, Rules(), PreparationBonus::None, "bench");
    // The bench drives the run directly, as the match would, so the board keeps changing.
    auto& run = const_cast<CampaignRun&>(*match.Campaign());
    CampaignPresentation& board = arena->CampaignVisual();

    long drawn = 0;
    long allocated = 0;
    int frame = 0;
    auto step = [&](bool count) {
        engine::Time::Advance(Dt);
        run.Tick(Dt);
        run.Collect(100.0f, 0.9f);
        if (frame % 90 == 0 && !run.Bricks().empty()) {
            // An explosive hit every second and a half keeps the flash going.
            run.ArmExplosiveBall();
            for (const CampaignBrick& brick : run.Bricks()) {
                if (!brick.Alive())
                    continue;
                glm::vec2 corrected, normal;
                HitKind kind;
                const glm::vec2 c = brick.bounds.Center();
                run.Contact({ c.x, brick.bounds.Bottom() - 0.3f }, { c.x, brick.bounds.Bottom() - 0.1f }, 0.17f, false,
                    corrected, normal, kind, true, -1);
                break;
            }
        }
        const long long before = allocations.load(std::memory_order_relaxed);
        board.Draw(match, 0, false);
        if (count) {
            allocated += allocations.load(std::memory_order_relaxed) - before;
            ++drawn;
        }
        ++frame;
    };
    for (int i = 0; i < 600; ++i) // past the first waves, so every slot kind has been used
        step(false);
    for (auto _ : state)
        step(true);
    state.counters["allocs_per_draw"] = drawn ? double(allocated) / double(drawn) : 0.0;
    state.counters["obstacles"] = double(run.Obstacles().size());
    scene.Clear();
}

} // namespace

// 46: brick stage with barrier waves; 33: Cosmos planets and satellites; 20: themed boss.
BENCHMARK(BM_CampaignBoardDraw)->Arg(46)->Arg(33)->Arg(20)->Unit(benchmark::kMicrosecond);

int main(int argc, char** argv)
{
    engine::Resources::SetDefaultRoots(VEXO_DEFAULT_RESOURCE_ROOTS);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
