#pragma once
// The session token of each service origin, kept by the platform's session store so a signed-in
// player stays signed in across launches. No state of its own; each origin has its own key.
// Tokens are secrets: never logged here, and the desktop store keeps them in a file only the
// user can read.
#include "engine/platform/SessionStore.h"

#include <optional>
#include <string>
#include <string_view>

class VexoSessionStore {
public:
    // "Orvik.VexoSkarn:" followed by the origin exactly as VexoApi::Origin holds it.
    static std::string Key(std::string_view origin);

    // The token stored for the origin, or absent (never written, cleared, or the store failed).
    static std::optional<std::string> Read(std::string_view origin);
    // An absent or empty token clears the origin's entry; otherwise stores it. A store that
    // fails leaves nothing visible: the player signs in again next time.
    static void Write(std::string_view origin, const std::optional<std::string>& token);

    // The store used; the user's default one unless a test sets its own (nullptr: default).
    static void UseStore(engine::SessionStore* store);

private:
    static engine::SessionStore& Store();
};
