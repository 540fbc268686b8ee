#pragma once
// The cleared-stage rewards the service has not confirmed yet, kept per account in the
// preferences store under "vexo.pending-campaign." + account id, as the JSON of
// PendingCampaignResults: {"runs":[{"id":...,"expires":...}]}. Each run id goes into a request
// path, so only ids shaped like the run GUIDs the game makes are ever taken back. Text that is
// not taken whole (it does not parse, or holds an entry that cannot be used) is copied to a free
// key beside it before the store is rewritten, so nothing stored is lost without a trace.
#include "protocol/RecordJson.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace engine {
class Preferences;
}

struct PendingCampaignResult {
    protocol::Text id; // the run id
    std::int64_t expires { 0 }; // Unix seconds
};
VEXO_RECORD(PendingCampaignResult, id, expires)

struct PendingCampaignResults {
    std::vector<PendingCampaignResult> runs;
};
VEXO_RECORD(PendingCampaignResults, runs)

namespace pendingcampaign {

constexpr std::string_view KeyPrefix = "vexo.pending-campaign.";
constexpr std::size_t MaxRunIdLength = 64;

std::string Key(std::string_view account);
// 1 to 64 ASCII letters, digits, "-" or "_": safe as one path segment.
bool ValidRunId(std::string_view id);
// The key the unreadable text of `key` was copied to last, or empty.
std::string AsideKey(const engine::Preferences& store, std::string_view key);

// The account's list ("{}" when none is stored). Entries without a valid id, and repeats of an
// id, are left out; when anything was left out, or the text is no list at all, the text is
// first kept under key + ".unreadable" (numbered when taken), the key is rewritten with what
// was taken and the store is saved.
PendingCampaignResults Load(engine::Preferences& store, std::string_view account);
// Writes the list and saves the store; false when the file could not be written.
bool Save(engine::Preferences& store, std::string_view account, const PendingCampaignResults& results);

} // namespace pendingcampaign
