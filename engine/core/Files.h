#pragma once
// Files in the user's data folder: where it is, reading, and writing atomically so a crash or a
// full disk never leaves a half-written save behind.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Files {
public:
    // $VEXO_DATA_DIR when set (tests), else $XDG_DATA_HOME/vexo, else ~/.local/share/vexo.
    // Created with mode 0700 on first use.
    static std::filesystem::path DataFolder();

    static std::optional<std::string> ReadText(const std::filesystem::path& path);
    static std::optional<std::vector<std::uint8_t>> ReadBytes(const std::filesystem::path& path);

    // Writes a sibling temp file, flushes it to disk, then renames it over the target. Throws
    // std::runtime_error on failure; the old file is left untouched then. `mode` is applied to
    // the new file before it becomes visible.
    static void WriteAtomic(const std::filesystem::path& path, std::string_view bytes, unsigned mode = 0644);

    // Moves a file aside to "<name>.corrupt-<n>" (first free n) and returns the new path.
    static std::optional<std::filesystem::path> KeepAside(const std::filesystem::path& path);
};

} // namespace engine
