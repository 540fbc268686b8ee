#pragma once
// The three ways into the maker's service: e-mail and password (sign-in or registration), the
// system account picker with a service challenge, and a sign-in in the system browser secured
// with a PKCE challenge (RFC 7636) and a polled ticket. Each flow is a routine on the online
// client's object; each ends by handing the access token to the request helper, refreshing the
// account snapshot and, only when that succeeds, keeping the token in the session store.
//
// A flow starts only when no other account operation runs, or the one running is a browser
// sign-in waiting for its ticket (which it then supersedes). Starting advances the sign-in
// generation; after every wait a flow that is no longer current stops without a word.
#include "engine/core/Routine.h"
#include "online/PlatformSession.h"

#include <functional>
#include <optional>
#include <string>
#include <string_view>

class SignInFlows {
public:
    static constexpr double PickerTimeout = 240.0; // real seconds
    static constexpr double PickerPollInterval = 0.15;
    static constexpr double TicketPollInterval = 2.0;

    explicit SignInFlows(PlatformSession& session);

    // The account screens' provider buttons: "google" opens the account picker,
    // "google-browser" the browser sign-in through Google, any other id the browser sign-in
    // with that provider ("orvik-browser").
    void StartSignIn(const std::string& provider);
    // The gate's e-mail form; name is none for a sign-in, the display name for a registration.
    void StartPasswordSignIn(std::string email, std::string password, std::optional<std::string> name);

    engine::Routine PasswordSignIn(std::string email, std::string password, std::optional<std::string> name);
    engine::Routine SignInWithAndroidGoogle();
    engine::Routine Login(std::string provider);

    // Opens an address in the system browser; the desktop opener unless a test sets its own.
    std::function<bool(const std::string& url)> OpenBrowser;

    // Whether the address lies on the origin: same scheme, host and port (compared as a browser
    // would, case-insensitively), and no user information that could disguise another host.
    static bool OnOrigin(std::string_view url, std::string_view origin);

private:
    bool MayStart(bool requireSignedOut) const;
    void PickerUnavailable();
    // Gives the token to the request helper and refreshes; keeps and stores it only when the
    // refresh left the client online.
    engine::Routine AdoptToken(std::string token, int generation);

    PlatformSession& session;
};
