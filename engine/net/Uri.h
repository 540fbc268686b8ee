#pragma once
// Absolute URIs, parsed with curl's URL API (the same parser the HTTP client
// uses), and RFC 3986 data escaping for values placed inside a URI.
#include <optional>
#include <string>
#include <string_view>

namespace engine {

struct Uri {
    std::string Scheme; // lower case
    std::string User; // user information as written (name, ":", password); empty when none
    std::string Host; // lower case; an IPv6 address keeps its brackets
    int Port { -1 }; // as written; -1 when the text gives none
    std::string Path; // at least "/"
    std::string Query; // without the "?"; empty when none
    std::string Fragment;

    // An absolute URI with a scheme and a host; none for anything else
    // (relative references, bad syntax, a port out of range).
    static std::optional<Uri> Parse(std::string_view text);

    // The written port, else the scheme's default (80 for http and ws, 443 for
    // https and wss), else -1.
    int EffectivePort() const;
    // Scheme, "://", host, and ":" + port only when the port is not the
    // scheme's default: the origin a browser would show.
    std::string Authority() const;
    // "localhost", any 127.x.y.z address, or [::1].
    bool IsLoopback() const;

    // Percent-encodes every byte except the RFC 3986 unreserved characters
    // (letters, digits, "-", ".", "_", "~"), with upper-case hex digits.
    static std::string EscapeData(std::string_view value);
};

} // namespace engine
