#pragma once
// The service origin the online client talks to: the built-in default (a setting pointing at
// the maker's service) unless the command line names another with "-platformApi <origin>".
#include <string>
#include <string_view>
#include <vector>

struct PlatformOriginChoice {
    std::string Origin; // the origin to use
    // Empty when the command line was fine; otherwise why it was refused (English, for the log
    // and the terminal). Origin then keeps what the arguments before the fault gave.
    std::string Error;
    bool Named { false }; // the command line named a service (not the built-in default)
};

class PlatformArguments {
public:
    static constexpr std::string_view DefaultOrigin = "https://api.orvikhq.com";
    static constexpr std::string_view Flag = "-platformApi";

    // `args` as the program got them, the program itself first. Each "-platformApi" takes the
    // argument after it (the last one wins); one with nothing after it is refused and nothing
    // past the end is read.
    static PlatformOriginChoice Origin(
        const std::vector<std::string>& args, std::string_view defaultOrigin = DefaultOrigin);
};
