// What the frame loop pays per studio-opening frame: decoding the frame's PNG into the texture on
// the loop itself (as it once did), against taking a frame the worker has already decoded ahead
// (the loop's share now: the hand-over; the worker also turns the rows over), as CPU time of the loop's thread.
// The first figure is also what the worker spends per frame; at 60 frames a second it has 16.7 ms.
#include "engine/core/Resources.h"
#include "engine/render/ImageSequence.h"
#include "engine/render/Texture.h"
#include "interface/StudioFrames.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <ctime>
#include <memory>
#include <thread>
#include <utility>
#include <vector>

using namespace engine;

namespace {

struct Pack {
    std::shared_ptr<const std::vector<std::uint8_t>> bytes;
    std::vector<std::pair<std::size_t, std::size_t>> spans;
};

const Pack& StudioPack()
{
    static const Pack pack = [] {
        Pack p;
        auto bytes = Resources::TryLoadBytes("Brand/OrvikStudioIntro");
        if (!bytes)
            return p;
        auto offsets = StudioFrames::Split(*bytes);
        if (!offsets)
            return p;
        for (int k = 0; k < StudioFrames::Count; ++k)
            p.spans.emplace_back(std::size_t((*offsets)[std::size_t(k)]), std::size_t((*offsets)[std::size_t(k) + 1]));
        p.bytes = std::make_shared<const std::vector<std::uint8_t>>(std::move(*bytes));
        return p;
    }();
    return pack;
}

double ThreadCpuSeconds()
{
    timespec t {};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return double(t.tv_sec) + double(t.tv_nsec) / 1e9;
}

void BM_StudioFrameDecodedOnTheLoop(benchmark::State& state)
{
    const Pack& pack = StudioPack();
    if (!pack.bytes) {
        state.SkipWithError("no studio pack");
        return;
    }
    Texture2D texture(2, 2, TextureFormat::RGB8);
    int k = 0;
    for (auto _ : state) {
        const auto [begin, end] = pack.spans[std::size_t(k)];
        benchmark::DoNotOptimize(texture.LoadImage(pack.bytes->data() + begin, end - begin));
        k = (k + 1) % StudioFrames::Count;
    }
}

void BM_StudioFrameTakenAhead(benchmark::State& state)
{
    const Pack& pack = StudioPack();
    if (!pack.bytes) {
        state.SkipWithError("no studio pack");
        return;
    }
    Texture2D texture(2, 2, TextureFormat::RGB8);
    auto sequence = std::make_unique<ImageSequence>(pack.bytes, pack.spans, 4, 0, true);
    int k = 0;
    for (auto _ : state) {
        // As at 60 frames a second: the worker has had its time for the next frame.
        while (sequence->Waiting() == 0)
            std::this_thread::yield();
        // The loop thread's own CPU time: the wall clock on a loaded machine mostly measures waits
        // for a core.
        const double start = ThreadCpuSeconds();
        auto image = sequence->Take(k);
        benchmark::DoNotOptimize(image && texture.TakeImage(std::move(*image), true));
        state.SetIterationTime(ThreadCpuSeconds() - start);
        if (++k == StudioFrames::Count) {
            k = 0;
            sequence = std::make_unique<ImageSequence>(pack.bytes, pack.spans, 4, 0, true);
        }
    }
}

BENCHMARK(BM_StudioFrameDecodedOnTheLoop)->Unit(benchmark::kMicrosecond)->MinTime(1.0);
// A fixed count: each frame costs the loop microseconds but waits for a whole decode first.
BENCHMARK(BM_StudioFrameTakenAhead)->Unit(benchmark::kMicrosecond)->UseManualTime()->Iterations(3000);

} // namespace

int main(int argc, char** argv)
{
    Resources::SetDefaultRoots(VEXO_DEFAULT_RESOURCE_ROOTS);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
