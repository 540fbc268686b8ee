// Headless training matches at 60 frames per second of game time, the player's paddle following
// the ball as the self-test drives it. Reports simulated seconds per wall-clock second and heap
// allocations per Tick once the ball is in play (counted by the operator new that only
// this benchmark binary replaces).
#include "match/MatchSimulation.h"

#include "bench/support/AllocationCounter.h"

#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <new>

using benchsupport::allocations;

namespace {

constexpr float Frame = 1.0f / 60.0f;
constexpr int MaxFrames = 60 * 60 * 20; // a match that never ends is cut at 20 minutes

struct MatchRun {
    long allocationsToConstruct { 0 }; // shows the hook counts: building a match does allocate
    double simulated { 0.0 };
    long ticksInPlay { 0 };
    long allocationsInPlay { 0 };
};

// One training match at the default tier, with the three listeners the controller subscribes.
MatchRun PlayMatch(int seed, float tier)
{
    MatchRun run;
    allocations.store(0, std::memory_order_relaxed);
    MatchSimulation sim(seed);
    run.allocationsToConstruct = allocations.load(std::memory_order_relaxed);
    int hits = 0;
    sim.Impact += [&hits](HitKind, glm::vec2, bool) { ++hits; };
    sim.BallCollision += [&hits](HitKind) { ++hits; };
    sim.Scored += [&hits](bool) { ++hits; };
    sim.Start(tier);
    sim.SetSpecialBall(0);
    sim.SetPaddleAttributes(0);

    bool served = false;
    for (int frame = 0; frame < MaxFrames && sim.Phase() != MatchPhase::Finished; ++frame) {
        served = served || sim.Phase() == MatchPhase::Playing;
        bool inPlay = served;
        if (inPlay) {
            allocations.store(0, std::memory_order_relaxed);
        }
        sim.MovePlayer(sim.Ball().x, Frame);
        sim.Tick(Frame);
        if (inPlay) {
            run.allocationsInPlay += allocations.load(std::memory_order_relaxed);
            ++run.ticksInPlay;
        }
        run.simulated += Frame;
    }
    benchmark::DoNotOptimize(hits);
    return run;
}

void BM_TrainingMatch(benchmark::State& state)
{
    float tier = static_cast<float>(state.range(0)) / 100.0f;
    double simulated = 0.0;
    long ticks = 0;
    long allocated = 0;
    long constructing = 0;
    int seed = 1;
    for (auto _ : state) {
        MatchRun run = PlayMatch(seed++, tier);
        constructing = run.allocationsToConstruct;
        simulated += run.simulated;
        ticks += run.ticksInPlay;
        allocated += run.allocationsInPlay;
    }
    // Simulated seconds per wall-clock second.
    state.counters["sim_s_per_wall_s"] = benchmark::Counter(simulated, benchmark::Counter::kIsRate);
    state.counters["allocs_per_tick"] = ticks ? double(allocated) / double(ticks) : 0.0;
    state.counters["allocs_to_construct"] = double(constructing);
    state.counters["match_s"] = simulated / double(state.iterations());
}

} // namespace

// The four machine tiers, in hundredths.
BENCHMARK(BM_TrainingMatch)->Arg(10)->Arg(52)->Arg(86)->Arg(100)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
