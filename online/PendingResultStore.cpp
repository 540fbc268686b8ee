#include "online/PendingResultStore.h"

#include "engine/core/Files.h"
#include "engine/core/Log.h"
#include "engine/platform/Crypto.h"

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <system_error>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

bool Holds(const std::optional<PendingSettlement>& result, std::string_view accountId)
{
    return result && result->accountId && *result->accountId == accountId;
}

void SyncFolder(const fs::path& folder)
{
    int dir = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir >= 0) {
        ::fsync(dir);
        ::close(dir);
    }
}

} // namespace

PendingResultStore::PendingResultStore(fs::path folder)
    : folder(std::move(folder))
{
    // A writer killed between its temp file and the rename leaves the temp behind; the result
    // itself is whole in the old file. Temps of processes still running are theirs.
    std::error_code ec;
    for (fs::directory_iterator it(this->folder, ec), end; !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        const auto mark = name.rfind(".tmp-");
        if (name.rfind("pending-result", 0) != 0 || mark == std::string::npos)
            continue;
        char* last = nullptr;
        const long pid = std::strtol(name.c_str() + mark + 5, &last, 10);
        if (!last || *last != '\0' || pid <= 0)
            continue;
        if (::kill(static_cast<pid_t>(pid), 0) != 0 && errno == ESRCH) {
            std::error_code removed;
            fs::remove(it->path(), removed);
        }
    }
}

std::string PendingResultStore::AccountFileName(std::string_view accountId)
{
    std::string name = "pending-result-";
    for (unsigned char c : accountId) {
        const bool plain
            = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '_';
        if (plain) {
            name += static_cast<char>(c);
        } else {
            char escaped[4];
            std::snprintf(escaped, sizeof escaped, "%%%02X", c);
            name += escaped;
        }
    }
    // An id whose escaped form would not fit a file name (with the temp file's suffix) is named
    // by its digest instead, so its result can still be kept beside the new one.
    if (name.size() + 5 > MaxNameBytes)
        name = "pending-result-sha256-" + engine::Crypto::ToHex(engine::Crypto::Sha256(accountId));
    return name + ".json";
}

std::string PendingResultStore::Encode(const PendingSettlement& result) { return protocol::Encode(result); }

std::optional<PendingSettlement> PendingResultStore::Load(const fs::path& file)
{
    auto text = engine::Files::ReadText(file);
    if (!text)
        return std::nullopt;
    auto result = protocol::Decode<PendingSettlement>(*text);
    if (!result || !result->accountId || !result->matchId || !result->key || !result->result) {
        engine::Log::Warning("Pending match result " + file.string() + " is not readable; left as it is");
        return std::nullopt;
    }
    return result;
}

std::optional<PendingSettlement> PendingResultStore::Read(std::string_view accountId) const
{
    if (auto main = Load(MainFile()); Holds(main, accountId))
        return main;
    if (auto own = Load(AccountFile(accountId)); Holds(own, accountId))
        return own;
    return std::nullopt;
}

bool PendingResultStore::Write(const PendingSettlement& result)
{
    const std::string account = result.accountId.value_or("");
    std::error_code ec;
    try {
        if (fs::exists(MainFile(), ec)) {
            auto held = Load(MainFile());
            if (!held) {
                // Not ours to read, and not ours to destroy either.
                if (auto aside = engine::Files::KeepAside(MainFile()))
                    engine::Log::Warning("Unreadable pending match result kept as " + aside->string());
            } else if (!Holds(held, account)) {
                // Another account's unconfirmed result stays on disk under its own name until
                // that account signs in and settles it.
                engine::Files::WriteAtomic(AccountFile(*held->accountId), Encode(*held), 0600);
            }
        }
        engine::Files::WriteAtomic(MainFile(), Encode(result), 0600);
    } catch (const std::exception& error) {
        engine::Log::Error(std::string("Pending match result not saved: ") + error.what());
        return false;
    }
    return true;
}

bool PendingResultStore::Remove(std::string_view accountId, std::string_view matchId)
{
    bool ok = true;
    for (const fs::path& file : { MainFile(), AccountFile(accountId) }) {
        auto held = Load(file);
        if (!Holds(held, accountId) || !held->matchId || *held->matchId != matchId)
            continue;
        std::error_code ec;
        fs::remove(file, ec);
        if (ec) {
            engine::Log::Error("Pending match result " + file.string() + " not removed: " + ec.message());
            ok = false;
        }
    }
    SyncFolder(folder);
    return ok;
}
