/*
 * Walks the arguments once, left to right, starting from the default origin and letting each flag
 * replace it.
 */
#include "online/PlatformArguments.h"

PlatformOriginChoice PlatformArguments::Origin(const std::vector<std::string>& args, std::string_view defaultOrigin)
{
    PlatformOriginChoice choice;
    choice.Origin = std::string(defaultOrigin);
    for (std::size_t i = 1; i < args.size(); ++i) {
        if (args[i] != Flag)
            continue;
        if (i + 1 >= args.size()) {
            choice.Error = "\"-platformApi\" must be followed by the service origin, e.g. -platformApi "
                           "http://127.0.0.1:8080";
            break;
        }
        // The value is stepped over here, so it is not itself tested as a flag.
        choice.Origin = args[++i];
        choice.Named = true;
    }
    return choice;
}
