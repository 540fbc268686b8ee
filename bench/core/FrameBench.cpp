// Engine overhead of one frame: 1,000 objects with an updating component each and 200 routines
// waiting (100 on time that has not come, 100 resuming every frame).
#include "engine/core/Application.h"
#include "engine/core/Log.h"

#include <benchmark/benchmark.h>

namespace {

// Each update also writes the local rotation, so the measured frame includes a transform change
// per object, not just the virtual call.
struct Spinner : engine::Component {
    float angle { 0.0f };
    void Update() override
    {
        angle += 1.0f;
        Transform().SetLocalEulerAngles({ 0.0f, 0.0f, angle });
    }
};

engine::Routine WaitLong()
{
    // Looping keeps the routine from ever finishing; one wait of 1.0e9 seconds is already about 31
    // years.
    for (;;)
        co_await engine::RealSeconds { 1.0e9 };
}

// The reference is kept across suspensions, so the counter must outlive the last resume.
engine::Routine EveryFrame(int& counter)
{
    for (;;) {
        co_await engine::NextFrame {};
        ++counter;
    }
}

void BM_FrameOverhead(benchmark::State& state)
{
    engine::Application app(engine::HeadlessOptions());
    int counter = 0;
    engine::Component* host = nullptr;
    for (int i = 0; i < 1000; ++i) {
        auto& obj = app.Scene().CreateObject("Object " + std::to_string(i));
        // Ends up as the last object's Spinner, which then owns all 200 routines.
        host = &obj.AddComponent<Spinner>();
    }
    for (int i = 0; i < 100; ++i) {
        host->StartRoutine(WaitLong());
        host->StartRoutine(EveryFrame(counter));
    }
    // One untimed frame keeps first-frame work out of the measurement.
    app.RunFrame(1.0 / 60);
    for (auto _ : state)
        app.RunFrame(1.0 / 60);
    benchmark::DoNotOptimize(counter);
    state.counters["objects"] = double(app.Scene().ObjectCount());
    state.counters["routines"] = double(app.Scene().Routines().Count());
}
BENCHMARK(BM_FrameOverhead)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
