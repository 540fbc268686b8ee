#pragma once
// The fake service's other ways in: the account-picker challenge and its proof, and the browser
// sign-in with a PKCE challenge: a ticket, the page the browser opens on this origin, the
// completion by a signed-in caller, and the poll that hands the waiting client its token once
// the verifier matches the challenge. Tickets live in memory and are consumed by the poll that
// delivers their token.
#include "FakeAccounts.h"
#include "FakeService.h"

#include <chrono>
#include <map>
#include <mutex>
#include <optional>
#include <string>

namespace fakeservice {

class FakeSignIn {
public:
    // The picker's server client id the challenge names.
    static constexpr const char* ServerClientId = "vexo-loopback.apps.example";

    // Installs the routes on `service`; both must outlive the service's use of them.
    FakeSignIn(FakeService& service, FakeAccounts& accounts);

    // Seconds a new ticket lives (its "expiresIn").
    void SetTicketLifetime(int seconds);

    // The identity token the picker would hand back for this challenge nonce and e-mail; the
    // proof route accepts exactly this.
    static std::string GoogleIdToken(const std::string& nonce, const std::string& email);

    // Completes a ticket for the account, as the browser page does after its sign-in. False for
    // an unknown or expired ticket.
    bool Authorize(const std::string& ticketId, const std::string& accountId);
    // The id of the newest ticket issued, or empty.
    std::string LastTicket() const;

private:
    using Clock = std::chrono::steady_clock;
    struct Ticket {
        std::string Challenge;
        std::string AccountId; // empty until completed
        Clock::time_point Expires;
    };

    FakeService& service;
    FakeAccounts& accounts;
    mutable std::mutex mutex;
    std::map<std::string, Ticket> tickets;
    std::map<std::string, std::string> challenges; // challenge id -> nonce
    std::string lastTicket;
    int lifetime { 300 };
    int next { 1 };
};

} // namespace fakeservice
