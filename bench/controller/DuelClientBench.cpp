// What one duel "state" snapshot costs the main thread, twenty of which arrive every second of a
// duel: decoding it alone, the client's message handler (decode, dispatch on the type, the
// snapshot applied to the match, the HUD callback), and the whole road from the socket's queue
// over a loopback connection, measured as the main thread's CPU time per message.
#include "FakeAccounts.h"
#include "FakeDuels.h"
#include "FakeService.h"
#include "controller/DuelClient.h"
#include "engine/core/Log.h"
#include "engine/core/RoutineScheduler.h"
#include "engine/net/HttpClient.h"
#include "match/MatchSimulation.h"
#include "protocol/RecordJson.h"
#include "protocol/VexoApi.h"

#include <benchmark/benchmark.h>

#include <atomic>
#include <string>
#include <time.h>
#include <vector>

namespace {

// A snapshot as the service sends it: only the fields it fills.
std::string StateFrame(double snapshotTime)
{
    char text[640];
    std::snprintf(text, sizeof text,
        R"({"type":"state","roomId":"room-42","seat":0,"snapshotTime":%.3f,"x":0.4125,)"
        R"("y":-3.75,"vx":2.5,"vy":-9.75,"playerX":-0.8,"opponentX":1.25,"energy":62.5,)"
        R"("curveCooldown":0.4,"shieldCooldown":3.2,"shield":0,"opponentShield":0.75,)"
        R"("countdown":0,"armed":true,"rally":14,"playerScore":4,"opponentScore":3,)"
        R"("challengeScore":0,"remaining":0})",
        snapshotTime);
    return text;
}

// Frames with rising times, so that none is dropped as a repeat.
std::vector<std::string> StateFrames(int count)
{
    std::vector<std::string> frames;
    frames.reserve(static_cast<size_t>(count));
    for (int i = 1; i <= count; ++i)
        frames.push_back(StateFrame(0.05 * i));
    return frames;
}

constexpr int FrameCount = 1 << 14;

void DecodeState(benchmark::State& state)
{
    auto frames = StateFrames(FrameCount);
    size_t i = 0;
    for (auto _ : state) {
        auto record = protocol::Decode<DuelMessage>(frames[i]);
        benchmark::DoNotOptimize(record);
        i = (i + 1) % frames.size();
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(DecodeState);

DuelMessage StartMessage()
{
    DuelMessage start;
    start.type = "start";
    start.opponentName = "Rival";
    return start;
}

void HandleStateFrame(benchmark::State& state)
{
    auto frames = StateFrames(FrameCount);
    MatchSimulation match(7);
    DuelClient client(match, nullptr, nullptr, [] { return 0.0; });
    int shown = 0;
    client.OpponentShown = [&](const std::string&) { ++shown; };
    client.HandleDuel(StartMessage());
    size_t i = 0;
    for (auto _ : state) {
        client.DeliverFrame(client.Generation(), frames[i]);
        if (++i == frames.size()) {
            // Times start over: a new match forgets the last snapshot, as a new duel would.
            state.PauseTiming();
            client.HandleDuel(StartMessage());
            i = 0;
            state.ResumeTiming();
        }
    }
    benchmark::DoNotOptimize(shown);
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(HandleStateFrame);

double ThreadCpuSeconds()
{
    timespec t {};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

// The real socket: a loopback peer answers every input with a burst of snapshots; the time is
// the main thread's CPU time inside the dispatch (waiting for the network costs none), per
// message applied.
void SocketStateToSnapshot(benchmark::State& state)
{
    constexpr int Burst = 256;
    engine::Log::SetStderrEnabled(false);
    fakeservice::FakeService service;
    fakeservice::FakeAccounts accounts(service);
    fakeservice::FakeDuels duels(service, accounts);
    service.Socket("/v1/vexo/duels/socket", [](fakeservice::SocketPeer& peer) {
        if (!peer.Receive())
            return;
        DuelMessage start = StartMessage();
        peer.Send(protocol::Encode(start));
        int sent = 0;
        while (peer.Receive()) {
            for (int i = 0; i < Burst; ++i)
                if (!peer.Send(StateFrame(0.05 * ++sent)))
                    return;
        }
    });
    engine::HttpClient http(false);
    VexoApi api(service.Origin(), &http);
    api.Session(accounts.SignUp("banco@vexo.test", "segredo1", "Banco"));
    engine::RoutineScheduler routines;
    MatchSimulation match(7);
    DuelClient client(
        match, &api, [&](engine::Routine r) { routines.Start(nullptr, std::move(r)); }, [] { return 0.0; });
    int applied = 0;
    client.OpponentShown = [&](const std::string&) { ++applied; };
    client.ConnectDuel(false, std::nullopt);
    for (int i = 0; i < 4000 && !client.Duel(); ++i) {
        http.Poll(1);
        routines.RunFramePass();
        client.DispatchMessages(1);
    }
    if (!client.Duel()) {
        state.SkipWithError("the loopback duel did not start");
        return;
    }
    double cpu = 0.0;
    long messages = 0;
    for (auto _ : state) {
        int before = applied;
        double spent = 0.0;
        client.SafeSend(R"({"type":"input","x":0,"special":false,"shield":false})");
        while (applied - before < Burst && client.HasSocket()) {
            double t0 = ThreadCpuSeconds();
            client.DispatchMessages(50);
            spent += ThreadCpuSeconds() - t0;
        }
        const int got = applied - before;
        cpu += spent;
        messages += got;
        // The reported time is the CPU time of one message.
        state.SetIterationTime(got > 0 ? spent / got : spent);
    }
    client.CancelDuel();
    state.counters["cpu_ns_per_message"] = messages ? cpu * 1e9 / static_cast<double>(messages) : 0.0;
    engine::Log::SetStderrEnabled(true);
}
BENCHMARK(SocketStateToSnapshot)->UseManualTime()->Iterations(64);

} // namespace

BENCHMARK_MAIN();
