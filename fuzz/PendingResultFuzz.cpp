// The pending online-match result file as the game finds it on disk. Only a whole record of an
// account is read back, and it survives a round trip through the file's own encoding; writing
// a new result of another account never loses what was there: a readable result of another
// account is read back from beside the new one, and an unreadable file is kept aside byte for
// byte; the new result always reads back.
#include "engine/core/Files.h"
#include "engine/core/Log.h"
#include "fuzz/FuzzCheck.h"
#include "online/PendingResultStore.h"
#include "protocol/RecordJson.h"

#include <filesystem>
#include <string>

namespace fs = std::filesystem;

namespace {

const fs::path& Folder()
{
    static const fs::path folder = [] {
        engine::Log::SetStderrEnabled(false);
        return fuzz::ScratchFolder() / "pending";
    }();
    return folder;
}

PendingSettlement NewResult(const std::string& account)
{
    PendingSettlement result;
    result.accountId = account;
    result.matchId = "match-new";
    result.key = "key-new";
    result.result = MatchFinishBody {};
    return result;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string text(fuzz::Text(data, size));
    std::error_code ec;
    fs::remove_all(Folder(), ec);
    fs::create_directories(Folder());
    PendingResultStore store(Folder());
    engine::Files::WriteAtomic(store.MainFile(), text);

    // The account the text names, when it names one; otherwise one it cannot hold.
    std::string account = "nobody";
    if (auto named = protocol::Decode<PendingSettlement>(text); named && named->accountId)
        account = *named->accountId;
    auto held = store.Read(account);
    if (held) {
        FUZZ_REQUIRE(held->accountId && *held->accountId == account, "read a result of another account");
        FUZZ_REQUIRE(held->matchId && held->key && held->result, "read a result with a part missing");
        auto again = protocol::Decode<PendingSettlement>(PendingResultStore::Encode(*held));
        FUZZ_REQUIRE(again && PendingResultStore::Encode(*again) == PendingResultStore::Encode(*held),
            "a result read back does not survive its own encoding");
    }

    const std::string other = account + "-other";
    FUZZ_REQUIRE(store.Write(NewResult(other)), "the new result was not written");
    auto fresh = store.Read(other);
    FUZZ_REQUIRE(fresh && PendingResultStore::Encode(*fresh) == PendingResultStore::Encode(NewResult(other)),
        "the new result does not read back");
    if (held) {
        auto kept = store.Read(account);
        FUZZ_REQUIRE(kept && PendingResultStore::Encode(*kept) == PendingResultStore::Encode(*held),
            "another account's result was lost");
    } else if (!text.empty() || fs::exists(store.MainFile())) {
        // Whatever stood in the file and could not be read is still somewhere in the folder.
        bool found = false;
        for (const auto& entry : fs::directory_iterator(Folder())) {
            if (entry.path() == store.MainFile())
                continue;
            auto bytes = engine::Files::ReadText(entry.path());
            if (bytes && *bytes == text)
                found = true;
        }
        FUZZ_REQUIRE(found, "an unreadable result file was not kept aside");
    }
    return 0;
}
