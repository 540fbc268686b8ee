/*
 * Keeps each account's list as JSON text under its own key. Load filters what it reads and repairs
 * the stored entry when something had to be left out, while Save writes the list as given, so ids
 * are checked on the way in from the store.
 */
#include "controller/PendingCampaignResults.h"

#include "engine/core/Log.h"
#include "engine/core/Preferences.h"

#include <algorithm>
#include <set>

namespace pendingcampaign {

std::string Key(std::string_view account) { return std::string(KeyPrefix) + std::string(account); }

bool ValidRunId(std::string_view id)
{
    if (id.empty() || id.size() > MaxRunIdLength)
        return false;
    // Plain ASCII ranges, so the outcome does not depend on the locale as isalnum would.
    return std::all_of(id.begin(), id.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '_';
    });
}

std::string AsideKey(const engine::Preferences& store, std::string_view key)
{
    std::string found;
    std::string aside = std::string(key) + ".unreadable";
    // Walks the same numbering as Load and must stay in step with it. With ".unreadable" and
    // ".unreadable.2" taken, ".unreadable.3" is free and the result is ".unreadable.2".
    for (int n = 2; store.HasKey(aside); ++n) {
        found = aside;
        aside = std::string(key) + ".unreadable." + std::to_string(n);
    }
    return found;
}

PendingCampaignResults Load(engine::Preferences& store, std::string_view account)
{
    const std::string key = Key(account);
    const std::string text = store.GetString(key, "{}");
    PendingCampaignResults taken;
    bool whole = true;
    if (auto parsed = protocol::Decode<PendingCampaignResults>(text)) {
        std::set<std::string> seen;
        for (PendingCampaignResult& run : parsed->runs) {
            // The checks run in this order so that only valid ids enter the set; of repeated ids
            // the first entry, with its expiry, is kept.
            if (!run.id || !ValidRunId(*run.id) || !seen.insert(*run.id).second) {
                whole = false;
                continue;
            }
            taken.runs.push_back(std::move(run));
        }
    } else {
        whole = false;
    }
    if (whole)
        return taken;

    std::string aside = key + ".unreadable";
    for (int n = 2; store.HasKey(aside); ++n)
        aside = key + ".unreadable." + std::to_string(n);
    // The copy is made before the key is overwritten. Since the rewritten list holds only accepted
    // entries, the next Load finds it whole and makes no further copy.
    store.SetString(aside, text);
    store.SetString(key, protocol::Encode(taken));
    engine::Log::Warning("Pending campaign rewards not read whole; the stored text was kept as " + aside);
    store.Save();
    return taken;
}

bool Save(engine::Preferences& store, std::string_view account, const PendingCampaignResults& results)
{
    store.SetString(Key(account), protocol::Encode(results));
    return store.Save();
}

} // namespace pendingcampaign
