#pragma once
// The program's command line: the first argument is the program itself.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Args {
public:
    static void Set(int argc, char** argv);
    static void Set(std::vector<std::string> args);
    static const std::vector<std::string>& All();
    // Exact, case-sensitive comparison.
    static bool Has(std::string_view flag);
    // The argument after the first `flag`, if there is one.
    static std::optional<std::string> ValueAfter(std::string_view flag);
};

} // namespace engine
