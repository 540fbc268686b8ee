// Headless campaign stages with the paddle following the ball. Reports how many simulated
// seconds run per wall-clock second ("sim_x") and the heap allocations per physics step
// ("allocs_per_step"), which should stay at 0 once a stage runs.
#include "match/MatchSimulation.h"

#include "bench/support/AllocationCounter.h"

#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <new>

using benchsupport::allocations;

namespace {

constexpr float Frame = 1.0f / 60.0f;

CampaignRules Rules()
{
    CampaignRules rules;
    rules.layoutVersion = 3;
    rules.maxStages = 200;
    rules.bossEvery = 20;
    return rules;
}

void StartStage(MatchSimulation& sim, int stage)
{
    sim.StartCampaign(stage, Rules(), PreparationBonus::None, "bench-run");
}

void RunStage(benchmark::State& state)
{
    int stage = static_cast<int>(state.range(0));
    MatchSimulation sim(7);
    StartStage(sim, stage);
    long long ticks = 0;
    long long allocated = 0;
    int steps = MatchSimulation::SubstepsFor(Frame);
    for (auto _ : state) {
        if (sim.Phase() == MatchPhase::Finished) {
            state.PauseTiming();
            StartStage(sim, stage); // a new run allocates its board: not part of a step
            state.ResumeTiming();
        }
        long long before = allocations.load(std::memory_order_relaxed);
        sim.MovePlayer(sim.Ball().x, Frame);
        sim.Tick(Frame);
        allocated += allocations.load(std::memory_order_relaxed) - before;
        ++ticks;
    }
    double simulated = static_cast<double>(ticks) * Frame;
    state.counters["sim_x"] = benchmark::Counter(simulated, benchmark::Counter::kIsRate);
    state.counters["allocs_per_step"]
        = static_cast<double>(allocated) / static_cast<double>(std::max<long long>(1, ticks * steps));
}

} // namespace

// A full brick board, bosses with hazards, and each special stage.
BENCHMARK(RunStage)->ArgName("stage")->Arg(199)->Arg(160)->Arg(200)->Arg(19)->Arg(39)->Arg(59)->Arg(79)->Arg(115);

BENCHMARK_MAIN();
