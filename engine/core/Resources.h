#pragma once
// Resources loaded by path relative to the resource roots: the hand-written `resources/` folder
// and the folder the asset generator fills at build time. A path names a resource without its
// file extension ("Paddles/Layout", "Arenas/Grid"); an exact file name is found too.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Resources {
public:
    // Roots in search order. Defaults come from $VEXO_RESOURCE_ROOTS (':'-separated), else from
    // the roots the program was built with (SetDefaultRoots), else "resources" beside the program.
    static void SetRoots(std::vector<std::filesystem::path> roots);
    static void SetDefaultRoots(std::string_view colonSeparated);
    static const std::vector<std::filesystem::path>& Roots();

    // The file behind a resource path, or nothing.
    static std::optional<std::filesystem::path> Find(std::string_view path);
    // Same, but within each root "<path><preferredExtension>" (".vxtex") is taken first when it
    // exists; an earlier root still wins over a later one.
    static std::optional<std::filesystem::path> Find(std::string_view path, std::string_view preferredExtension);

    // Required resources: throw std::logic_error("Resource not found: <path>") when missing.
    static std::string LoadText(std::string_view path);
    static std::vector<std::uint8_t> LoadBytes(std::string_view path);

    // Optional resources.
    static std::optional<std::string> TryLoadText(std::string_view path);
    static std::optional<std::vector<std::uint8_t>> TryLoadBytes(std::string_view path);
};

} // namespace engine
