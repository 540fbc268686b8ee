#include "engine/core/Preferences.h"

#include "engine/core/Files.h"
#include "engine/core/Log.h"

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
    bool ok = false;
    if (text) {
        auto json = nlohmann::json::parse(*text, nullptr, false);
        if (!json.is_discarded() && json.is_object()) {
            ok = true;
            for (auto& [key, value] : json.items()) {
                if (value.is_number_integer())
                    values[key] = value.get<int>();
                else if (value.is_string())
                    values[key] = value.get<std::string>();
                else
                    ok = false;
            }
        }
    }
    if (!ok) {
        values.clear();
        keptAside = Files::KeepAside(file);
        Log::Warning("Preferences file " + file.string() + " is unreadable; kept as "
            + (keptAside ? keptAside->string() : std::string("(could not move it)")) + " and defaults are used");
        if (!keptAside)
            // Never write over a file we could not move away.
            file += ".new";
    }
}

bool Preferences::HasKey(const std::string& key) const { return values.contains(key); }

int Preferences::GetInt(const std::string& key, int fallback) const
{
    auto it = values.find(key);
    if (it == values.end())
        return fallback;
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
    if (!dirty)
        return true;
    nlohmann::json json = nlohmann::json::object();
    for (auto& [key, value] : values)
        std::visit([&](auto& v) { json[key] = v; }, value);
    try {
        Files::WriteAtomic(file, json.dump(1), 0600);
    } catch (const std::exception& e) {
        Log::Error(std::string("Preferences not saved: ") + e.what());
        return false;
    }
    dirty = false;
    return true;
}

} // namespace engine
