/*
 * Registers two ways of signing in on a loopback service: a nonce challenge answered by a
 * Google-style token, and a browser ticket that a client starts, polls and has bound to an
 * account. Both end in a session opened through the shared accounts object. Pending challenges and
 * tickets, the id counter and the ticket lifetime sit behind one mutex, which is not held while
 * the accounts object is called. The handlers capture this object, so it must stay alive as long
 * as the service can dispatch to them.
 */
#include "FakeSignIn.h"

#include "engine/platform/Crypto.h"
#include "protocol/RecordJson.h"

namespace fakeservice {

namespace {

template <typename R> Reply RecordReply(const R& record) { return Reply::Json(200, protocol::ToJson(record)); }

std::string TextOf(const protocol::Text& text) { return text.value_or(std::string()); }

// Returns the first match, percent-decoded. A missing name and an empty value both give an empty
// string.
std::string QueryValue(const std::string& query, const std::string& name)
{
    size_t start = 0;
    // For "a=1&ticket=x" the first pass ends at 3 and restarts at 4; the second finds no "&", ends
    // at 12 and returns "x". Without a match, start becomes 13 and the loop stops.
    while (start <= query.size()) {
        size_t end = query.find('&', start);
        if (end == std::string::npos)
            end = query.size();
        std::string pair = query.substr(start, end - start);
        if (pair.starts_with(name + "="))
            return DecodeSegment(pair.substr(name.size() + 1));
        start = end + 1;
    }
    return {};
}

// Length and alphabet that PKCE sets for a verifier. A SHA-256 challenge in unpadded base64url has
// 43 characters, so the same test serves both values.
bool IsPkceText(const std::string& text)
{
    return text.size() >= 43 && text.size() <= 128
        && text.find_first_not_of("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-._~")
        == std::string::npos;
}

} // namespace

FakeSignIn::FakeSignIn(FakeService& service, FakeAccounts& accounts)
    : service(service)
    , accounts(accounts)
{
    service.Route("POST", "/v1/auth/challenge", [this](const Request& request) {
        auto body = protocol::Decode<GoogleRequest>(request.Body);
        if (!body || TextOf(body->provider) != "google")
            return Reply::Failure(400, "unknown_provider", "Provedor de login desconhecido.");
        GoogleChallenge challenge;
        challenge.nonce = engine::Crypto::Base64Url(engine::Crypto::RandomBytes(16));
        challenge.serverClientId = ServerClientId;
        std::lock_guard lock(mutex);
        // The counter also numbers tickets and browser accounts, so ids may skip numbers but do
        // not repeat.
        challenge.challengeId = "challenge-" + std::to_string(next++);
        challenges[*challenge.challengeId] = *challenge.nonce;
        return RecordReply(challenge);
    });
    service.Route("POST", "/v1/auth/social", [this](const Request& request) {
        auto proof = protocol::Decode<GoogleProof>(request.Body);
        std::string nonce;
        if (proof) {
            std::lock_guard lock(mutex);
            auto it = challenges.find(TextOf(proof->challengeId));
            if (it != challenges.end()) {
                nonce = it->second;
                // Erased before the token is checked, so a wrong token uses up the challenge too
                // and the client must request a new one.
                challenges.erase(it); // a challenge answers one proof
            }
        }
        const std::string prefix = "google-id:" + nonce + ":";
        std::string token = proof ? TextOf(proof->idToken) : std::string();
        // An empty nonce means an undecodable body or an unknown challenge. Without that test,
        // "google-id::a@b" would match the prefix built from it. Equal sizes mean the token
        // carries no email.
        if (nonce.empty() || !token.starts_with(prefix) || token.size() == prefix.size())
            return Reply::Failure(401, "invalid_google_token", "Conta Google não validada.");
        std::string email = token.substr(prefix.size());
        auto account = this->accounts.ByEmail(email);
        if (!account) {
            this->accounts.SignUp(email, "", email.substr(0, email.find('@')));
            account = this->accounts.ByEmail(email);
        }
        return RecordReply(this->accounts.OpenSession(*account->Record.id));
    });
    service.Route("POST", "/v1/native-auth/start", [this](const Request& request) {
        auto body = protocol::Decode<AuthStartBody>(request.Body);
        if (!body || !IsPkceText(TextOf(body->challenge)))
            return Reply::Failure(400, "invalid_challenge", "Desafio de login inválido.");
        AuthTicket ticket;
        {
            std::lock_guard lock(mutex);
            ticket.id
                = "ticket-" + std::to_string(next++) + "-" + engine::Crypto::ToHex(engine::Crypto::RandomBytes(8));
            ticket.expiresIn = lifetime;
            // An empty account id marks the ticket as pending. The deadline is fixed here, so a
            // later lifetime change affects new tickets only.
            tickets[*ticket.id] = { *body->challenge, {}, Clock::now() + std::chrono::seconds(lifetime) };
            lastTicket = *ticket.id;
        }
        ticket.browserUrl = this->service.Origin() + "/native-auth?ticket=" + *ticket.id;
        return RecordReply(ticket);
    });
    service.Route("POST", "/v1/native-auth/poll", [this](const Request& request) {
        auto body = protocol::Decode<AuthPollBody>(request.Body);
        std::string accountId;
        {
            std::lock_guard lock(mutex);
            // An undecodable body takes the same 404 path as an unknown ticket.
            auto it = body ? tickets.find(TextOf(body->ticketId)) : tickets.end();
            if (it == tickets.end())
                return Reply::Failure(404, "unknown_ticket", "Pedido de login não encontrado.");
            if (Clock::now() >= it->second.Expires) {
                // Later polls for this ticket therefore get 404 instead of 410.
                tickets.erase(it);
                return Reply::Failure(410, "ticket_expired", "Pedido de login expirado.");
            }
            std::string verifier = TextOf(body->verifier);
            // Checked before the ticket's state is revealed. A failed check keeps the ticket, so
            // the client holding the right verifier can still poll.
            if (!IsPkceText(verifier) || engine::Crypto::PkceChallenge(verifier) != it->second.Challenge)
                return Reply::Failure(400, "invalid_verifier", "Verificação do login falhou.");
            if (it->second.AccountId.empty()) {
                PlatformAuth waiting;
                waiting.status = "pending";
                return RecordReply(waiting);
            }
            // Copied first because erasing destroys the entry. Removal under the lock lets one
            // ticket open only one session.
            accountId = it->second.AccountId;
            tickets.erase(it);
        }
        return RecordReply(this->accounts.OpenSession(accountId));
    });
    service.Route("POST", "/v1/native-auth/authorize",
        accounts.SignedIn([this](const Request& request, const FakeAccounts::Account&, const std::string& id) {
            auto body = protocol::Decode<TicketAuthorization>(request.Body);
            // Authorize also refuses expired tickets, so expiry shows as 404 here but as 410 when
            // polling.
            if (!body || !Authorize(TextOf(body->ticketId), id))
                return Reply::Failure(404, "unknown_ticket", "Pedido de login não encontrado.");
            return RecordReply(PlatformOk { true });
        }));
    // The page the player's browser opens. On the loopback service there is nobody to sign in
    // with, so opening it completes the ticket for a throw-away account of its own.
    service.Route("GET", "/native-auth", [this](const Request& request) {
        std::string ticket = QueryValue(request.Query, "ticket");
        std::string n;
        {
            // The lock ends with this block because Authorize takes the same mutex further down.
            std::lock_guard lock(mutex);
            if (!tickets.contains(ticket)) {
                Reply missing { 404, "<!doctype html><p>Pedido de login não encontrado.</p>",
                    "text/html; charset=utf-8" };
                return missing;
            }
            n = std::to_string(next++);
        }
        std::string token = this->accounts.SignUp("browser" + n + "@loopback.test", "", "Navegador " + n);
        Authorize(ticket, *this->accounts.ByToken(token)->Record.id);
        Reply page { 200, "<!doctype html><p>Acesso autorizado. Volte ao Vexo Skarn.</p>", "text/html; charset=utf-8" };
        return page;
    });
}

void FakeSignIn::SetTicketLifetime(int seconds)
{
    std::lock_guard lock(mutex);
    lifetime = seconds;
}

// Must build the same text as the prefix checked by the social route; change both together.
std::string FakeSignIn::GoogleIdToken(const std::string& nonce, const std::string& email)
{
    return "google-id:" + nonce + ":" + email;
}

// Binds the account for the next valid poll to collect; a repeated call before that replaces it.
// An expired ticket is refused but left in place, so polling can still report the expiry.
bool FakeSignIn::Authorize(const std::string& ticketId, const std::string& accountId)
{
    std::lock_guard lock(mutex);
    auto it = tickets.find(ticketId);
    if (it == tickets.end() || Clock::now() >= it->second.Expires)
        return false;
    it->second.AccountId = accountId;
    return true;
}

// The id stays here even after its ticket has been collected or has expired.
std::string FakeSignIn::LastTicket() const
{
    std::lock_guard lock(mutex);
    return lastTicket;
}

} // namespace fakeservice
