#include "engine/platform/SessionStore.h"

#include "engine/core/Files.h"
#include "engine/core/Log.h"

#include <nlohmann/json.hpp>

namespace engine {

namespace {

// The whole file as key -> token. A missing file is an empty store; an
// unreadable one is reported (without its contents) and treated as empty, so
// the next save writes a sound file in its place. Entries that are not strings
// are no tokens and are dropped: kept, a deeply nested one would overflow the
// stack when the next save writes the file out again.
nlohmann::json Load(const std::filesystem::path& file)
{
    auto text = Files::ReadText(file);
    if (!text)
        return nlohmann::json::object();
    nlohmann::json parsed = nlohmann::json::parse(*text, nullptr, /*allow_exceptions=*/false);
    if (!parsed.is_object()) {
        Log::Warning("The session store file is not readable; it starts empty");
        return nlohmann::json::object();
    }
    nlohmann::json entries = nlohmann::json::object();
    for (auto& [key, value] : parsed.items())
        if (value.is_string())
            entries[key] = std::move(value);
    return entries;
}

bool Store(const std::filesystem::path& file, const nlohmann::json& entries)
{
    try {
        Files::WriteAtomic(file, entries.dump(), 0600);
        return true;
    } catch (const std::exception&) {
        // The error text names only the path, never a token.
        Log::Warning("The session store could not be written");
        return false;
    }
}

} // namespace

SessionStore& SessionStore::Default()
{
    static SessionStore store(Files::DataFolder() / "session-store.json");
    return store;
}

SessionStore::SessionStore(std::filesystem::path file)
    : file(std::move(file))
{
}

std::optional<std::string> SessionStore::Get(std::string_view key) const
{
    nlohmann::json entries = Load(file);
    auto it = entries.find(std::string(key));
    if (it == entries.end() || !it->is_string())
        return std::nullopt;
    std::string token = it->get<std::string>();
    if (token.empty())
        return std::nullopt;
    return token;
}

bool SessionStore::Save(std::string_view key, std::string_view token)
{
    if (token.empty())
        return Clear(key);
    nlohmann::json entries = Load(file);
    entries[std::string(key)] = std::string(token);
    return Store(file, entries);
}

bool SessionStore::Clear(std::string_view key)
{
    nlohmann::json entries = Load(file);
    if (!entries.contains(std::string(key)))
        return true;
    entries.erase(std::string(key));
    return Store(file, entries);
}

} // namespace engine
