#pragma once
// Internal: linked GL programs kept across runs as program binaries, so a start-up with a warm
// cache links nothing. Entries live in $XDG_CACHE_HOME/vexo/programs (default
// ~/.cache/vexo/programs), one file per program, named and checked by a hash of the driver's
// strings (GL_VENDOR, GL_RENDERER, GL_VERSION) and both stages' sources, so another driver or a
// changed shader simply misses. A missing, stale or corrupt entry is a miss: the caller compiles
// as if there were no cache and stores the result again.
#include <filesystem>
#include <string>

namespace engine::gl {

class ProgramCache {
public:
    struct Counts {
        int Loaded { 0 }; // programs made from a cached binary
        int Stored { 0 }; // binaries written after a compile
        int Rejected { 0 }; // entries that were there but unusable (corrupt, stale)
    };

    // The folder entries are kept in.
    static std::filesystem::path Folder();
    // True when the current context offers at least one program binary format.
    static bool Available();
    // A linked program made from the entry for these sources, or 0 (no usable entry).
    static unsigned Load(const std::string& vertex, const std::string& fragment);
    // Call before linking a program that is to be stored.
    static void PrepareForStore(unsigned program);
    // Keeps the binary of `program`, linked from these sources; failures only cost the cache.
    static void Store(unsigned program, const std::string& vertex, const std::string& fragment);

    static const Counts& Stats();
    static void ResetStats();
};

} // namespace engine::gl
