#pragma once
// Opens a web address in the user's browser with `xdg-open`, started with an
// argument vector (the address is one argument, never part of a shell
// command). Only https addresses, or http to a loopback host, are opened.
#include <string>
#include <string_view>

namespace engine {

class BrowserOpener {
public:
    static BrowserOpener& Default();

    // The program started with the address as its only argument.
    std::string Program { "xdg-open" };

    // Whether Open would accept the address.
    static bool Allowed(std::string_view url);

    // Starts the program and returns without waiting for it. False when the
    // address is refused or the program could not be started.
    bool Open(std::string_view url) const;

    // As Open, then waits for the program and reports whether it exited with
    // status 0 (tools and tests).
    bool OpenAndWait(std::string_view url) const;

private:
    int Start(std::string_view url) const; // pid, or -1
};

} // namespace engine
