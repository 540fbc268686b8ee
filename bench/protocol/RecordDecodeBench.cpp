// Decoding the two replies that matter for speed: the bootstrap snapshot after sign-in (every
// cosmetic on sale, wallet, inventory, boosts, gear, config) and one duel "state" snapshot,
// which arrives twenty times a second during a duel.
#include "protocol/BootstrapRecords.h"
#include "protocol/DuelRecords.h"

#include <benchmark/benchmark.h>

#include <string>

namespace {

// Fills every section of the bootstrap record and runs it through protocol::Encode, so the
// decoders are timed on text in the encoder's own form. Both bootstrap benchmarks call it before
// their loops, which keeps building and encoding out of the measured time and gives the two
// decoders identical input.
std::string LargeBootstrap()
{
    PlatformBootstrap bootstrap;
    bootstrap.account = PlatformAccount { "acc-123456", "jogadora@vexo.test", "Jogadora Veloz" };
    bootstrap.wallet = PlatformWallet { 5000000000LL, 1234, 57 };
    const char* kinds[] = { "arena", "ball", "paddle" };
    // Three kinds of 16 items make 48 products. Items 0, 3, 6, 9, 12 and 15 of each kind are also
    // owned, so the inventory holds 18 ids.
    for (int k = 0; k < 3; ++k) {
        for (int i = 0; i < 16; ++i) {
            PlatformProduct p;
            std::string id = std::string(kinds[k]) + "-" + std::to_string(i);
            p.id = "prod-" + id;
            p.name = "Cosmético número " + std::to_string(i);
            p.kind = kinds[k];
            p.currency = i % 2 ? "coins" : "diamonds";
            // Balls carry the bare id, such as "ball-9", while arenas and paddles are prefixed
            // with their kind, such as "arena:arena-3". The paidCosmetics entries below use the
            // same two forms.
            p.asset_id = k == 1 ? id : std::string(kinds[k]) + ":" + id;
            p.power_id = "";
            p.coin_price = 100 * (i + 1);
            // Items 0, 4, 8 and 12 of each kind last 30 days and the rest carry 0, so the text
            // holds both values.
            p.duration_days = i % 4 == 0 ? 30 : 0;
            p.enabled = true;
            // The product is copied in, not moved, because its id is read again just below for the
            // inventory.
            bootstrap.products.push_back(p);
            if (i % 3 == 0)
                bootstrap.inventory.push_back(*p.id);
        }
    }
    // The shifted first field doubles from 1 to 32 over the six rounds, and an offer and its stock
    // entry share it. The offer's second field climbs from 50 to 100, the stock's from 0 to 5.
    for (int b = 0; b < 6; ++b) {
        bootstrap.boostOffers.push_back(BoostOffer { 1 << b, 50 + b * 10, "Bônus " + std::to_string(b), "coins" });
        bootstrap.boostStock.push_back(BoostStock { 1 << b, b });
    }
    // The second field repeats the ids made above without their "prod-" prefix, giving 32 gear
    // entries for the 16 balls and 16 paddles.
    for (int i = 0; i < 16; ++i) {
        bootstrap.gear.push_back(GearBonus { "ball", "ball-" + std::to_string(i), 5, 10, 0, 0 });
        bootstrap.gear.push_back(GearBonus { "paddle", "paddle-" + std::to_string(i), 0, 0, 12, 8 });
    }
    bootstrap.forcedAdsEnabled = true;
    bootstrap.noForcedAdsUntil = "2026-12-31T23:59:59-03:00";
    bootstrap.integrations
        = PlatformIntegrations { true, "ca-app-pub-1/2", "ca-app-pub-1/3", "ca-app-pub-1/4", "ca-app-pub-1/5" };
    CampaignRules rules;
    rules.layoutVersion = 3;
    rules.maxStages = 200;
    rules.paidCosmetics = { "arena:arena-3", "paddle:paddle-7", "ball-9" };
    bootstrap.config = CampaignConfiguration { rules, 4 };
    return protocol::Encode(bootstrap);
}

// A snapshot as the service sends it: only the fields it fills.
const char* StateMessage = R"({"type":"state","roomId":"room-42","seat":0,"snapshotTime":12.35,"x":0.4125,)"
                           R"("y":-3.75,"vx":2.5,"vy":-9.75,"playerX":-0.8,"opponentX":1.25,"energy":62.5,)"
                           R"("curveCooldown":0.4,"shieldCooldown":3.2,"shield":0,"opponentShield":0.75,)"
                           R"("countdown":0,"armed":true,"rally":14,"playerScore":4,"opponentScore":3,)"
                           R"("challengeScore":0,"remaining":0})";

// Each pass decodes the same text into a new record that goes out of scope at the end of the pass,
// so the time includes freeing its strings and vectors as well as filling them.
void DecodeBootstrap(benchmark::State& state)
{
    auto text = LargeBootstrap();
    for (auto _ : state) {
        auto record = protocol::Decode<PlatformBootstrap>(text);
        benchmark::DoNotOptimize(record);
    }
    // Total bytes over all iterations; the library divides them by the elapsed time to report
    // throughput.
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
    state.counters["bytes"] = static_cast<double>(text.size());
}
BENCHMARK(DecodeBootstrap)->Unit(benchmark::kMicrosecond);

// The literal is copied into a string once, before the loop, so that copy is not part of the
// figure.
void DecodeStateMessage(benchmark::State& state)
{
    std::string text = StateMessage;
    for (auto _ : state) {
        auto record = protocol::Decode<DuelMessage>(text);
        benchmark::DoNotOptimize(record);
    }
}
BENCHMARK(DecodeStateMessage)->Unit(benchmark::kMicrosecond);

// Sends the same message through DispatchDuelFrame with only OnState set. Compare it with
// DecodeStateMessage to see what going through the handlers costs.
void DispatchStateMessage(benchmark::State& state)
{
    std::string text = StateMessage;
    DuelHandlers handlers;
    float sink = 0.0f;
    // The handler adds to a variable outside the loop, and that sum is handed to DoNotOptimize
    // once at the end, so the handler's work has a result that is used.
    handlers.OnState = [&](const DuelMessage& m) { sink += m.x; };
    for (auto _ : state)
        DispatchDuelFrame(text, handlers);
    benchmark::DoNotOptimize(sink);
}
BENCHMARK(DispatchStateMessage)->Unit(benchmark::kMicrosecond);

// For comparison, in the same run: the same records read through nlohmann's parser, a general
// JSON tree built first and the record filled from it.
void DecodeBootstrapNlohmann(benchmark::State& state)
{
    auto text = LargeBootstrap();
    for (auto _ : state) {
        // Parsing and filling both happen inside the loop, so this is the full cost to set against
        // DecodeBootstrap.
        auto record = protocol::DecodeTree<PlatformBootstrap>(protocol::ParseJson(text));
        benchmark::DoNotOptimize(record);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
}
BENCHMARK(DecodeBootstrapNlohmann)->Unit(benchmark::kMicrosecond);

// Subtracting the ParseStateOnly figure from this one gives roughly the cost of filling the record
// from a finished tree.
void DecodeStateMessageNlohmann(benchmark::State& state)
{
    std::string text = StateMessage;
    for (auto _ : state) {
        auto record = protocol::DecodeTree<DuelMessage>(protocol::ParseJson(text));
        benchmark::DoNotOptimize(record);
    }
}
BENCHMARK(DecodeStateMessageNlohmann)->Unit(benchmark::kMicrosecond);

// The tree alone, without filling a record.
void ParseStateOnly(benchmark::State& state)
{
    std::string text = StateMessage;
    for (auto _ : state) {
        auto parsed = protocol::ParseJson(text);
        benchmark::DoNotOptimize(parsed);
    }
}
BENCHMARK(ParseStateOnly)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
