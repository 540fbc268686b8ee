#pragma once
// What every fuzz target shares: a check that stops the run with a message libFuzzer reports as
// a crash (the input is then saved as an artifact), for properties beyond "did not crash".
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <span>
#include <string>
#include <string_view>
#include <unistd.h>

namespace fuzz {

[[noreturn]] inline void Fail(const char* what, const char* file, int line)
{
    std::fprintf(stderr, "%s:%d: property broken: %s\n", file, line, what);
    std::abort();
}

inline std::string_view Text(const std::uint8_t* data, std::size_t size)
{
    return { reinterpret_cast<const char*>(data), size };
}

// A folder of this process for the files a target reads through the game's own file code,
// removed at exit. In memory when the machine offers it: the stores flush every write to disk.
inline const std::filesystem::path& ScratchFolder()
{
    // Never destroyed, so the exit handler that removes it still finds it.
    static const std::filesystem::path* folder = [] {
        std::error_code ec;
        std::filesystem::path base = std::filesystem::is_directory("/dev/shm", ec)
            ? std::filesystem::path("/dev/shm")
            : std::filesystem::temp_directory_path();
        auto* dir = new std::filesystem::path(base / ("vexo-fuzz-" + std::to_string(::getpid())));
        std::filesystem::create_directories(*dir);
        std::atexit([] {
            std::error_code ignored;
            std::filesystem::remove_all(ScratchFolder(), ignored);
        });
        return dir;
    }();
    return *folder;
}

} // namespace fuzz

#define FUZZ_REQUIRE(condition, what) ((condition) ? void(0) : ::fuzz::Fail(what, __FILE__, __LINE__))
