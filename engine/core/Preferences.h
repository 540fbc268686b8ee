#pragma once
// The key-value preferences store: integers and strings by key, kept in one JSON file in the
// data folder. Changes stay in memory until Save, which writes the file atomically. A file that
// cannot be read as the store is kept aside under a new name and the store starts empty, so a
// save never overwrites data the player could still recover.
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

namespace engine {

class Preferences {
public:
    using Value = std::variant<int, std::string>;
    using Values = std::map<std::string, Value>;

    // The store of the running game ("prefs.json" in the data folder), opened on first use.
    static Preferences& Default();

    // Opens the store kept in `file` (loaded now; missing file = empty store).
    explicit Preferences(std::filesystem::path file);

    bool HasKey(const std::string& key) const;
    int GetInt(const std::string& key, int fallback = 0) const;
    std::string GetString(const std::string& key, const std::string& fallback = {}) const;
    void SetInt(const std::string& key, int value);
    void SetString(const std::string& key, std::string value);
    void DeleteKey(const std::string& key);
    void DeleteAll();

    // Writes the store if it changed since it was loaded or last saved. Returns false (and logs
    // an error) when the file cannot be written; the previous file is then left as it was.
    bool Save();
    // While held, Save writes nothing (and reports success): a run that must leave the player's
    // file as it found it holds the saves, and drops its changes with Reload when done.
    void HoldSaves(bool held) { savesHeld = held; }
    bool SavesHeld() const { return savesHeld; }

    const std::filesystem::path& File() const { return file; }
    // Where an unreadable store was moved at load, if it was.
    const std::optional<std::filesystem::path>& KeptAside() const { return keptAside; }

    // Re-reads the file (drops unsaved changes). Tests use it; the game loads once.
    void Reload();

    // The values held in the text of a store file, or nothing when it is not one JSON object
    // whose values are all strings or integers that fit an int.
    static std::optional<Values> Parse(std::string_view text);
    // The text of a store file holding `values`. Throws nlohmann::json's type_error for a string
    // that is not valid UTF-8.
    static std::string Serialise(const Values& values);

private:
    std::filesystem::path file;
    std::map<std::string, Value> values;
    std::optional<std::filesystem::path> keptAside;
    bool dirty { false };
    bool savesHeld { false };
};

} // namespace engine
