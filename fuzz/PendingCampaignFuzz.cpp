// The pending campaign rewards list as the game loads it from the preferences store. Whatever
// the text, every loaded entry has a run id safe as one path segment and no id comes twice;
// text not taken whole is kept under an aside key, byte for byte, before the key is rewritten;
// text taken whole is left alone; and the loaded list, saved and loaded again, is the same list
// with nothing more set aside.
#include "controller/PendingCampaignResults.h"
#include "engine/core/Log.h"
#include "engine/core/Preferences.h"
#include "fuzz/FuzzCheck.h"

#include <set>

namespace {

constexpr const char* Account = "acc-1";

engine::Preferences& Store()
{
    // The file is in a folder that does not exist: saves fail at once and the store lives in
    // memory, so each input starts from what it sets.
    static engine::Preferences store = [] {
        engine::Log::SetStderrEnabled(false);
        return engine::Preferences(fuzz::ScratchFolder() / "missing" / "prefs.json");
    }();
    return store;
}

std::string Ids(const PendingCampaignResults& results)
{
    std::string all;
    for (const auto& run : results.runs)
        all += *run.id + ":" + std::to_string(run.expires) + ";";
    return all;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string text(fuzz::Text(data, size));
    const std::string key = pendingcampaign::Key(Account);
    engine::Preferences& store = Store();
    store.DeleteAll();
    store.SetString(key, text);

    PendingCampaignResults loaded = pendingcampaign::Load(store, Account);
    std::set<std::string> seen;
    for (const auto& run : loaded.runs) {
        FUZZ_REQUIRE(run.id && pendingcampaign::ValidRunId(*run.id), "an entry with an unsafe run id was taken");
        FUZZ_REQUIRE(seen.insert(*run.id).second, "a run id was taken twice");
        for (char c : *run.id)
            FUZZ_REQUIRE(c != '/' && c != '?' && c != '#' && c != '%' && c != '.', "a run id could leave its segment");
    }
    const bool keptAside = store.HasKey(key + ".unreadable");
    if (keptAside) {
        FUZZ_REQUIRE(store.GetString(key + ".unreadable") == text, "the kept text differs");
        FUZZ_REQUIRE(store.GetString(key) == protocol::Encode(loaded), "the key was not rewritten with what was taken");
    } else {
        FUZZ_REQUIRE(store.GetString(key) == text, "text taken whole was changed");
        auto strict = protocol::Decode<PendingCampaignResults>(text);
        FUZZ_REQUIRE(strict && strict->runs.size() == loaded.runs.size(), "text not taken whole was not kept aside");
    }

    pendingcampaign::Save(store, Account, loaded);
    PendingCampaignResults again = pendingcampaign::Load(store, Account);
    FUZZ_REQUIRE(Ids(again) == Ids(loaded), "a saved list loads back different");
    FUZZ_REQUIRE(!store.HasKey(key + ".unreadable.2"), "a saved list was set aside again");
    return 0;
}
