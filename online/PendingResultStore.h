#pragma once
// The finished online-match results the service has not confirmed yet, kept on disk until it
// does: "pending-result.json" in the data folder holds the latest one, as the JSON of its
// PendingSettlement (keys in field order, no indentation). A result of another account that
// is still on disk when a new one is written is not overwritten: it moves beside it as
// "pending-result-<account>.json" (the account id made file-name-safe) and is read back when
// that account signs in. Every write is atomic (temp file, fsync, rename, folder fsync), so a
// crash at any moment leaves the old content or the new one.
#include "protocol/MatchRecords.h"

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

class PendingResultStore {
public:
    static constexpr std::string_view FileName = "pending-result.json";
    // A file name has at most 255 bytes, and the atomic write's temp file adds ".tmp-<pid>".
    static constexpr std::size_t MaxNameBytes = 200;

    // Files kept in `folder` (the app's data folder in the game).
    explicit PendingResultStore(std::filesystem::path folder);

    // The account's own file name: "pending-result-" + the id with every byte other than
    // ASCII letters, digits, "-" and "_" written as "%" and two upper-case hex digits; an id
    // whose name would pass MaxNameBytes is named by the hex of its SHA-256.
    static std::string AccountFileName(std::string_view accountId);

    std::filesystem::path MainFile() const { return folder / FileName; }
    std::filesystem::path AccountFile(std::string_view accountId) const { return folder / AccountFileName(accountId); }

    // The account's unconfirmed result, from the main file when it is that account's, else from
    // the account's own file. An unreadable or malformed file is not taken (and not removed).
    std::optional<PendingSettlement> Read(std::string_view accountId) const;

    // Writes the result as the main file. Another account's readable result found there is
    // first kept under that account's own name; an unreadable main file is moved aside. Returns
    // false (and logs) when a write failed; whatever was on disk before is then still there.
    bool Write(const PendingSettlement& result);

    // Removes the account's result of that match, wherever it is kept. Returns false (and logs)
    // when a file could not be removed.
    bool Remove(std::string_view accountId, std::string_view matchId);

    // The JSON text of a result, as written to the file.
    static std::string Encode(const PendingSettlement& result);

private:
    static std::optional<PendingSettlement> Load(const std::filesystem::path& file);

    std::filesystem::path folder;
};
