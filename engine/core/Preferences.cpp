/*
 * Holds the values in a map and moves them to and from one JSON file. Reload takes either every
 * value Parse accepts or none at all. Setters and deletes touch only the map and raise the dirty
 * flag, which Save tests first and clears only after a successful write. Nothing here locks.
 */
#include "engine/core/Preferences.h"

#include "engine/core/Files.h"
#include "engine/core/Log.h"

#include <cstdint>
#include <limits>
#include <memory>
#include <nlohmann/json.hpp>

namespace engine {

Preferences& Preferences::Default()
{
    static std::unique_ptr<Preferences> store;
    if (!store)
        store = std::make_unique<Preferences>(Files::DataFolder() / "prefs.json");
    return *store;
}

Preferences::Preferences(std::filesystem::path path)
    : file(std::move(path))
{
    Reload();
}

void Preferences::Reload()
{
    values.clear();
    dirty = false;
    std::error_code ec;
    if (!std::filesystem::exists(file, ec))
        return;
    auto text = Files::ReadText(file);
    std::optional<Values> read;
    if (text)
        read = Parse(*text);
    // Empty both when the text could not be read and when Parse refused it, so either way the file
    // is moved aside.
    if (read) {
        values = std::move(*read);
    } else {
        keptAside = Files::KeepAside(file);
        Log::Warning("Preferences file " + file.string() + " is unreadable; kept as "
            + (keptAside ? keptAside->string() : std::string("(could not move it)")) + " and defaults are used");
        // From here on Save and Reload use the new name, so prefs.json becomes prefs.json.new.
        // After a successful move the name stays as it was.
        if (!keptAside)
            // Never write over a file we could not move away.
            file += ".new";
    }
}

std::optional<Preferences::Values> Preferences::Parse(std::string_view text)
{
    // The last argument turns exceptions off; bad syntax gives a discarded value instead.
    auto json = nlohmann::json::parse(text, nullptr, false);
    if (json.is_discarded() || !json.is_object())
        return std::nullopt;
    Values read;
    for (auto& [key, value] : json.items()) {
        if (value.is_number_integer()) {
            // get<int>() would wrap a larger number into some other int; the store never writes
            // one, so a file holding one is not the store's.
            std::optional<int> number;
            // The parser stores non-negative integers as unsigned and negative ones as signed, so
            // each is checked in its own type: 2147483648 fails here, while -5 takes the other
            // branch.
            if (value.is_number_unsigned()) {
                auto v = value.get<std::uint64_t>();
                if (v <= std::uint64_t(std::numeric_limits<int>::max()))
                    number = int(v);
            } else {
                auto v = value.get<std::int64_t>();
                if (v >= std::numeric_limits<int>::min() && v <= std::numeric_limits<int>::max())
                    number = int(v);
            }
            if (!number)
                return std::nullopt;
            read[key] = *number;
        } else if (value.is_string()) {
            read[key] = value.get<std::string>();
        } else {
            // One fraction, boolean, null, array or nested object refuses the whole file.
            return std::nullopt;
        }
    }
    return read;
}

std::string Preferences::Serialise(const Values& values)
{
    // Starting from an object makes an empty store "{}"; a default value would be written as null,
    // which Parse refuses.
    nlohmann::json json = nlohmann::json::object();
    for (auto& entry : values)
        std::visit([&](auto& v) { json[entry.first] = v; }, entry.second);
    return json.dump(1);
}

bool Preferences::HasKey(const std::string& key) const { return values.contains(key); }

int Preferences::GetInt(const std::string& key, int fallback) const
{
    auto it = values.find(key);
    if (it == values.end())
        return fallback;
    // A key holding the other type gives the fallback; nothing is converted.
    if (auto* v = std::get_if<int>(&it->second))
        return *v;
    return fallback;
}

std::string Preferences::GetString(const std::string& key, const std::string& fallback) const
{
    auto it = values.find(key);
    if (it == values.end())
        return fallback;
    if (auto* v = std::get_if<std::string>(&it->second))
        return *v;
    return fallback;
}

void Preferences::SetInt(const std::string& key, int value)
{
    values[key] = value;
    dirty = true;
}

void Preferences::SetString(const std::string& key, std::string value)
{
    values[key] = std::move(value);
    dirty = true;
}

void Preferences::DeleteKey(const std::string& key)
{
    // Deleting an absent key leaves the flag alone, so it causes no write.
    if (values.erase(key))
        dirty = true;
}

void Preferences::DeleteAll()
{
    values.clear();
    dirty = true;
}

bool Preferences::Save()
{
    // A held save keeps dirty set, so the changes are still written by the first Save after the
    // hold ends, unless Reload drops them.
    if (!dirty || savesHeld)
        return true;
    try {
        // Serialise can throw too, so it belongs inside the try. After a failure dirty stays set
        // and the next Save tries again.
        Files::WriteAtomic(file, Serialise(values), 0600);
    } catch (const std::exception& e) {
        Log::Error(std::string("Preferences not saved: ") + e.what());
        return false;
    }
    dirty = false;
    return true;
}

} // namespace engine
