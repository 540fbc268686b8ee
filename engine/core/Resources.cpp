/*
 * Turns a relative resource path into a file by searching the roots in order, then reads it
 * through Files. Within one root Find tries the preferred extension, the exact name and then a
 * name with one extension added, before it moves to the next root. The loaders pass no preferred
 * extension. The roots live in shared state without a lock and are settled by SetRoots or the
 * first call to Roots, so SetDefaultRoots has an effect only before that.
 */
#include "engine/core/Resources.h"

#include "engine/core/Files.h"

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <unistd.h>

namespace engine {

namespace fs = std::filesystem;

namespace {
struct ResourceState {
    std::vector<fs::path> roots;
    bool set { false };
    std::string builtIn;
};
ResourceState& State()
{
    static ResourceState state;
    return state;
}

std::vector<fs::path> Split(std::string_view text)
{
    std::vector<fs::path> roots;
    size_t start = 0;
    while (start <= text.size()) {
        size_t end = text.find(':', start);
        if (end == std::string_view::npos)
            end = text.size();
        // Empty pieces are dropped: "a::b" gives "a" and "b", and an empty text gives no roots.
        if (end > start)
            roots.emplace_back(std::string(text.substr(start, end - start)));
        start = end + 1;
    }
    return roots;
}

// Resource paths come from our own code, but keep them inside the roots all the same.
bool SafeRelative(std::string_view path)
{
    if (path.empty() || path.front() == '/')
        return false;
    // Compares whole path components, so "a/../b" is refused while "a..b" passes.
    for (auto& part : fs::path(std::string(path)))
        if (part == "..")
            return false;
    return true;
}
} // namespace

void Resources::SetRoots(std::vector<fs::path> roots)
{
    State().roots = std::move(roots);
    State().set = true;
}

void Resources::SetDefaultRoots(std::string_view colonSeparated) { State().builtIn = std::string(colonSeparated); }

const std::vector<fs::path>& Resources::Roots()
{
    auto& state = State();
    if (!state.set) {
        if (const char* env = std::getenv("VEXO_RESOURCE_ROOTS"); env && *env)
            state.roots = Split(env);
        else if (!state.builtIn.empty())
            state.roots = Split(state.builtIn);
        else
            state.roots = { fs::current_path() / "resources" };
        state.set = true;
    }
    // This refers to the live list, so a later SetRoots changes what the caller sees.
    return state.roots;
}

std::optional<fs::path> Resources::Find(std::string_view path) { return Find(path, {}); }

std::optional<fs::path> Resources::Find(std::string_view path, std::string_view preferredExtension)
{
    if (!SafeRelative(path))
        return std::nullopt;
    std::error_code ec;
    for (auto& root : Roots()) {
        fs::path exact = root / std::string(path);
        if (!preferredExtension.empty()) {
            fs::path preferred = exact;
            // Appends to the file name without a separator: "Arenas/Grid" becomes
            // "Arenas/Grid.vxtex".
            preferred += std::string(preferredExtension);
            if (fs::is_regular_file(preferred, ec))
                return preferred;
        }
        if (fs::is_regular_file(exact, ec))
            return exact;
        fs::path folder = exact.parent_path();
        std::string stem = exact.filename().string();
        // A root without this folder is passed over, and the search goes on with the next one.
        if (!fs::is_directory(folder, ec))
            continue;
        // Look for "<stem>.<ext>"; the lowest name wins so the choice never depends on the
        // order the file system lists entries in.
        std::optional<fs::path> best;
        for (auto& entry : fs::directory_iterator(folder, ec)) {
            if (!entry.is_regular_file(ec))
                continue;
            auto name = entry.path().filename().string();
            // For the stem "Grid", "Grid.png" matches. "Grid2.png" has no dot after the stem,
            // "Grid.a.png" has a second dot, and "Grid." has nothing after it, so these do not.
            if (name.size() > stem.size() + 1 && name.compare(0, stem.size(), stem) == 0 && name[stem.size()] == '.'
                && name.find('.', stem.size() + 1) == std::string::npos) {
                if (!best || entry.path() < *best)
                    best = entry.path();
            }
        }
        // A match here hides even an exact file name in a later root.
        if (best)
            return best;
    }
    return std::nullopt;
}

std::optional<std::string> Resources::TryLoadText(std::string_view path)
{
    auto file = Find(path);
    if (!file)
        return std::nullopt;
    return Files::ReadText(*file);
}

std::optional<std::vector<std::uint8_t>> Resources::TryLoadBytes(std::string_view path)
{
    auto file = Find(path);
    if (!file)
        return std::nullopt;
    return Files::ReadBytes(*file);
}

std::string Resources::LoadText(std::string_view path)
{
    auto text = TryLoadText(path);
    // Nothing comes back when no file matches or when ReadText returns nothing, so both cases
    // raise the same error.
    if (!text)
        throw std::logic_error("Resource not found: " + std::string(path));
    return *text;
}

std::vector<std::uint8_t> Resources::LoadBytes(std::string_view path)
{
    auto bytes = TryLoadBytes(path);
    if (!bytes)
        throw std::logic_error("Resource not found: " + std::string(path));
    return *bytes;
}

} // namespace engine
