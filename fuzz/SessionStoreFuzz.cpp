// The session store file as the game reads it, through the service's session keys. A token is
// read only from a non-empty string under its key; saving one token keeps every other entry of
// a readable file as it was (what is not a token is dropped); clearing it leaves none; an
// unreadable file reads as empty.
#include "engine/core/Log.h"
#include "engine/platform/SessionStore.h"
#include "fuzz/FuzzCheck.h"
#include "protocol/VexoSessionStore.h"

#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <optional>

namespace fs = std::filesystem;

namespace {

constexpr std::string_view Origin = "https://vexo.test";

const fs::path& File()
{
    static const fs::path file = [] {
        engine::Log::SetStderrEnabled(false);
        return fuzz::ScratchFolder() / "session-store.json";
    }();
    return file;
}

std::optional<std::string> Expected(const nlohmann::json& entries, const std::string& key)
{
    if (!entries.is_object())
        return std::nullopt;
    auto it = entries.find(key);
    if (it == entries.end() || !it->is_string() || it->get_ref<const std::string&>().empty())
        return std::nullopt;
    return it->get<std::string>();
}

nlohmann::json Written()
{
    std::ifstream in(File(), std::ios::binary);
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    return nlohmann::json::parse(text, nullptr, false);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    std::string_view text = fuzz::Text(data, size);
    {
        std::ofstream out(File(), std::ios::binary | std::ios::trunc);
        out.write(text.data(), std::streamsize(text.size()));
    }
    nlohmann::json entries = nlohmann::json::parse(text, nullptr, false);
    engine::SessionStore store(File());
    VexoSessionStore::UseStore(&store);
    const std::string key = VexoSessionStore::Key(Origin);

    FUZZ_REQUIRE(VexoSessionStore::Read(Origin) == Expected(entries, key), "the session token read is not the file's");
    if (entries.is_object()) {
        int checked = 0;
        for (const auto& [other, value] : entries.items()) {
            if (++checked > 8)
                break;
            FUZZ_REQUIRE(store.Get(other) == Expected(entries, other), "a stored token reads back different");
        }
    }

    VexoSessionStore::Write(Origin, std::string("fresh-token"));
    FUZZ_REQUIRE(VexoSessionStore::Read(Origin) == std::optional<std::string>("fresh-token"), "a saved token is lost");
    nlohmann::json after = Written();
    FUZZ_REQUIRE(after.is_object(), "the store wrote a file it cannot read");
    // Only the tokens are the store's: entries of other kinds are dropped by the first save.
    nlohmann::json kept = nlohmann::json::object();
    if (entries.is_object())
        for (const auto& [other, value] : entries.items())
            if (value.is_string())
                kept[other] = value;
    kept[key] = "fresh-token";
    FUZZ_REQUIRE(after == kept, "saving one token changed other entries");

    VexoSessionStore::Write(Origin, std::nullopt);
    FUZZ_REQUIRE(!VexoSessionStore::Read(Origin), "a cleared token is still read");
    kept.erase(key);
    FUZZ_REQUIRE(Written() == kept, "clearing one token changed other entries");

    VexoSessionStore::UseStore(nullptr);
    return 0;
}
