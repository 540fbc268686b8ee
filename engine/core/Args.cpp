/*
 * Keeps one process-wide copy of the command line, which Set replaces whole and the lookups scan
 * from the front.
 */
#include "engine/core/Args.h"

namespace engine {

// A local static is built on first use, so it exists even for callers that run during static
// initialization.
static std::vector<std::string>& Storage()
{
    static std::vector<std::string> args;
    return args;
}

void Args::Set(int argc, char** argv)
{
    std::vector<std::string> args;
    for (int i = 0; i < argc; ++i)
        args.emplace_back(argv[i] ? argv[i] : "");
    Set(std::move(args));
}

void Args::Set(std::vector<std::string> args) { Storage() = std::move(args); }

const std::vector<std::string>& Args::All() { return Storage(); }

bool Args::Has(std::string_view flag)
{
    for (auto& a : Storage())
        if (a == flag)
            return true;
    return false;
}

std::optional<std::string> Args::ValueAfter(std::string_view flag)
{
    auto& args = Storage();
    // Stops before the last argument, since a flag there has no value after it.
    for (size_t i = 0; i + 1 < args.size(); ++i)
        if (args[i] == flag)
            return args[i + 1];
    return std::nullopt;
}

} // namespace engine
