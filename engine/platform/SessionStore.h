#pragma once
// The desktop session store: one secret token per key (the game keys them by
// service origin), kept in one JSON file readable and writable by the user
// only (mode 0600) and replaced atomically on every change. Tokens are never
// logged; a failure to read or write is reported as "no token" or false, never
// thrown, because a lost session only means signing in again.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

class SessionStore {
public:
    // The store in the user's data folder ("session-store.json").
    static SessionStore& Default();

    explicit SessionStore(std::filesystem::path file);

    // The token last saved for the key, or none (never saved, cleared, or the
    // file is missing or unreadable).
    std::optional<std::string> Get(std::string_view key) const;
    // Stores the token for the key, leaving every other key as it was. An empty
    // token clears the key. False when the file could not be written.
    bool Save(std::string_view key, std::string_view token);
    // Forgets the key's token. False when the file could not be written.
    bool Clear(std::string_view key);

    const std::filesystem::path& File() const { return file; }

private:
    std::filesystem::path file;
};

} // namespace engine
