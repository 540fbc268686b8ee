// The preferences file as the game opens it. The store holds exactly the file's keys with the
// values written there (an integer only when it fits an int), or keeps the file aside and starts
// empty; what it holds is written as text that reads back as the same values.
#include "engine/core/Log.h"
#include "engine/core/Preferences.h"
#include "fuzz/FuzzCheck.h"

#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <limits>

namespace fs = std::filesystem;

namespace {

// Whether the parsed JSON is one the store must take: an object of strings and ints.
bool Acceptable(const nlohmann::json& json)
{
    if (!json.is_object())
        return false;
    for (const auto& [key, value] : json.items()) {
        if (value.is_string())
            continue;
        if (value.is_number_unsigned()) {
            if (value.get<std::uint64_t>() > std::uint64_t(std::numeric_limits<int>::max()))
                return false;
        } else if (value.is_number_integer()) {
            auto v = value.get<std::int64_t>();
            if (v < std::numeric_limits<int>::min() || v > std::numeric_limits<int>::max())
                return false;
        } else {
            return false;
        }
    }
    return true;
}

bool Holds(const nlohmann::json& value, const engine::Preferences::Value& held)
{
    if (const int* number = std::get_if<int>(&held))
        return value.is_number_integer() && value == nlohmann::json(*number);
    return value.is_string() && value.get_ref<const std::string&>() == std::get<std::string>(held);
}

const fs::path& File()
{
    static const fs::path file = [] {
        engine::Log::SetStderrEnabled(false);
        return fuzz::ScratchFolder() / "prefs.json";
    }();
    return file;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    std::string_view text = fuzz::Text(data, size);
    nlohmann::json json = nlohmann::json::parse(text, nullptr, false);
    auto values = engine::Preferences::Parse(text);
    FUZZ_REQUIRE(values.has_value() == Acceptable(json), "the store took a file it must refuse, or the reverse");

    if (values) {
        FUZZ_REQUIRE(values->size() == json.size(), "the store lost or invented keys");
        for (const auto& [key, held] : *values)
            FUZZ_REQUIRE(json.contains(key) && Holds(json[key], held), "the store holds another value than the file");
        auto again = engine::Preferences::Parse(engine::Preferences::Serialise(*values));
        FUZZ_REQUIRE(again && *again == *values, "the written store reads back different");
    }

    // The same text through the file the game opens.
    const fs::path& file = File();
    {
        std::ofstream out(file, std::ios::binary | std::ios::trunc);
        out.write(text.data(), std::streamsize(text.size()));
    }
    engine::Preferences store(file);
    FUZZ_REQUIRE(store.KeptAside().has_value() != values.has_value(), "an unreadable file was not kept aside");
    if (values) {
        for (const auto& [key, held] : *values) {
            if (const int* number = std::get_if<int>(&held))
                FUZZ_REQUIRE(store.GetInt(key, ~*number) == *number, "GetInt differs from the file");
            else
                FUZZ_REQUIRE(store.GetString(key) == std::get<std::string>(held), "GetString differs from the file");
        }
    } else {
        std::error_code ec;
        FUZZ_REQUIRE(!fs::exists(file, ec), "an unreadable file was left where the next save would replace it");
        fs::remove(*store.KeptAside(), ec);
    }
    return 0;
}
