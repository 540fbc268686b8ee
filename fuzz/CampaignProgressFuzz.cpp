// Stored campaign progress as the game loads it from the preferences store. Whatever the text,
// the loaded record is in the current numbering with one stock count per choice; text the reader
// cannot take whole is kept under an aside key, byte for byte; a strict read of the same text
// never takes what the lenient read refuses; and the loaded record, saved and loaded again, is
// the same record. The rules run on the loaded record must stay in their ranges.
#include "engine/core/Log.h"
#include "engine/core/Preferences.h"
#include "fuzz/FuzzCheck.h"
#include "match/CampaignLayout.h"
#include "match/CampaignProgress.h"

#include <filesystem>

namespace {

constexpr const char* Key = "CampaignProgress";

engine::Preferences& Store()
{
    // Never saved: the file stays missing and the store lives in memory.
    static engine::Preferences store = [] {
        engine::Log::SetStderrEnabled(false);
        return engine::Preferences(fuzz::ScratchFolder() / "prefs.json");
    }();
    return store;
}

void CheckRange(const CampaignProgress& progress)
{
    FUZZ_REQUIRE(progress.layoutVersion == CampaignLayout::Current, "progress left in an old numbering");
    FUZZ_REQUIRE(progress.cleared >= 0 && progress.cleared <= CampaignLayout::StageCount, "cleared out of range");
    FUZZ_REQUIRE(progress.stock.size() == CampaignProgress::Choices.size(), "stock of the wrong length");
    for (auto count : progress.stock)
        FUZZ_REQUIRE(count >= 0 && count <= CampaignProgress::StockLimit, "a stock count outside its limits");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    std::string text(fuzz::Text(data, size));
    engine::Preferences& store = Store();
    store.DeleteAll();
    store.SetString(Key, text);

    protocol::Json tree = protocol::ParseJson(text);
    CampaignProgress lenient;
    bool wellFormed = protocol::FromJson(tree, lenient);
    auto strict = protocol::Decode<CampaignProgress>(text);
    if (strict) {
        FUZZ_REQUIRE(wellFormed, "the strict read took text the lenient read refuses");
        FUZZ_REQUIRE(protocol::Encode(*strict) == protocol::Encode(lenient), "the strict and lenient reads differ");
    }
    FUZZ_REQUIRE(protocol::Encode(protocol::DecodeLenient<CampaignProgress>(text)) == protocol::Encode(lenient),
        "DecodeLenient differs from the lenient read");

    CampaignProgress progress = CampaignProgress::Load(Key, 3, store);
    CheckRange(progress);
    bool keptAside = store.HasKey(std::string(Key) + ".unreadable");
    bool unreadable = !text.empty() && !tree.is_null() && !wellFormed;
    FUZZ_REQUIRE(keptAside == unreadable, "unreadable progress was not kept aside, or readable progress was");
    if (keptAside)
        FUZZ_REQUIRE(store.GetString(std::string(Key) + ".unreadable") == text, "the kept text differs");

    std::string saved = protocol::Encode(progress);
    store.SetString(Key, saved);
    CampaignProgress again = CampaignProgress::Load(Key, 3, store);
    FUZZ_REQUIRE(protocol::Encode(again) == saved, "saved progress loads back different");

    // The rules on whatever was loaded: no overflow, no index out of range (the sanitizers watch).
    for (int stage : { -1, 0, 1, 5, 19, 20, 21, 199, 200, 201 }) {
        bool faced = CampaignProgress::HasFacedBoss(stage, progress.cleared, progress.encounteredBosses);
        bool first = progress.RecordBossEncounter(stage);
        FUZZ_REQUIRE(!first || !faced, "a boss already faced was met for the first time");
    }
    for (unsigned bits = 0; bits < 64; bits += 7) {
        auto selected = static_cast<PreparationBonus>(bits);
        for (bool pass : { false, true }) {
            CampaignProgress copy = progress;
            if (!copy.Spend(selected, pass)) {
                FUZZ_REQUIRE(copy.stock == progress.stock, "a refused spend took bonuses");
                continue;
            }
            for (std::size_t i = 0; i < copy.stock.size(); ++i) {
                bool spent = HasBonus(selected, CampaignProgress::Choices[i]);
                FUZZ_REQUIRE(copy.stock[i] == progress.stock[i] - (spent ? 1 : 0), "a spend took the wrong bonuses");
                FUZZ_REQUIRE(!spent || copy.stock[i] >= 0, "a spend took a bonus out of an empty stock");
            }
        }
    }
    for (int stage : { 5, 20, 40, 200 }) {
        auto before = progress.stock;
        progress.RecordClear(stage, true);
        for (std::size_t i = 0; i < before.size(); ++i)
            FUZZ_REQUIRE(progress.stock[i] == before[i]
                    || (progress.stock[i] == before[i] + 1 && before[i] < CampaignProgress::StockLimit),
                "a clear stocked a bonus past its limit");
    }
    return 0;
}
