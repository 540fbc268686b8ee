/*
 * Runs three ways of signing in: a password form, the Google account picker, and a browser page
 * whose result is polled for. Each asks MayStart, advances the session's login generation and
 * marks the session busy; after a wait, a changed generation means a newer attempt or a logout has
 * taken over, and the routine ends without a message. The token a route obtains goes to
 * AdoptToken, which stores it only once the session's refresh has adopted it. Guard objects undo
 * the busy state on whichever path a routine leaves.
 */
#include "online/SignInFlows.h"

#include "engine/core/Component.h"
#include "engine/core/Time.h"
#include "engine/net/Uri.h"
#include "engine/platform/AccountPicker.h"
#include "engine/platform/BrowserOpener.h"
#include "engine/platform/Crypto.h"
#include "online/AccountForm.h"
#include "protocol/AccountRecords.h"
#include "protocol/VexoSessionStore.h"

#include <memory>
#include <vector>

namespace {

constexpr std::string_view PickerUnavailableText = "O seletor do Google não abriu. Tente Entrar pelo navegador.";
constexpr std::string_view PasswordFailedText = "Não foi possível entrar na sua conta.";
constexpr std::string_view GoogleFailedText = "Não foi possível validar a conta Google.";
constexpr std::string_view TicketFailedText = "Não foi possível abrir o login no navegador.";
constexpr std::string_view InvalidAddressText = "Endereço de login inválido.";
constexpr std::string_view TicketExpiredText = "Pedido de login encerrado. Você pode tentar novamente.";

double Now() { return engine::Time::RealtimeSinceStartup(); }

// An absent field reads as empty, so one empty() test covers both a missing and a blank value.
std::string Text(const protocol::Text& text) { return text.value_or(std::string()); }

} // namespace

SignInFlows::SignInFlows(PlatformSession& session)
    : OpenBrowser([](const std::string& url) { return engine::BrowserOpener::Default().Open(url); })
    , session(session)
{
}

// Compares parsed parts, not text: a host that merely begins with the service's name has another
// authority, and an address with a user part before the host is refused. If either side does not
// parse, the answer is false.
bool SignInFlows::OnOrigin(std::string_view url, std::string_view origin)
{
    auto address = engine::Uri::Parse(url);
    auto service = engine::Uri::Parse(origin);
    return address && service && address->User.empty() && address->Authority() == service->Authority();
}

bool SignInFlows::MayStart(bool requireSignedOut) const
{
    // A login waiting on the browser does not block a new attempt, since the player may have
    // abandoned the page. The new attempt advances the generation, and the old polling loop ends
    // at its next check.
    if (session.busy && !session.browserLoginPending)
        return false;
    return !requireSignedOut || !session.Online();
}

void SignInFlows::PickerUnavailable() { session.Screens().PlatformMessage(std::string(PickerUnavailableText)); }

void SignInFlows::StartSignIn(const std::string& provider)
{
    // "google" opens the picker on the device, while "google-browser" takes the browser route with
    // "google" as provider. Other names reach Login unchanged.
    if (provider == "google")
        session.Owner().StartRoutine(SignInWithAndroidGoogle());
    else if (provider == "google-browser")
        session.Owner().StartRoutine(Login("google"));
    else
        session.Owner().StartRoutine(Login(provider));
}

void SignInFlows::StartPasswordSignIn(std::string email, std::string password, std::optional<std::string> name)
{
    session.Owner().StartRoutine(PasswordSignIn(std::move(email), std::move(password), std::move(name)));
}

engine::Routine SignInFlows::AdoptToken(std::string token, int generation)
{
    VexoApi& api = session.Api();
    // However this ends (a failed snapshot, a newer generation, a stopped routine), a token that
    // was not kept is neither stored nor left in the request helper.
    struct Release {
        VexoApi& api;
        // Refers to the routine's own parameter, which lives in its frame and so outlasts this
        // guard.
        const std::string& token;
        bool kept { false };
        ~Release()
        {
            // Clears the helper only if it still holds this token; one set meanwhile by a newer
            // sign-in stays.
            if (!kept && api.Holds(token))
                api.Session(std::nullopt);
        }
    } release { api, token };
    // Set before the refresh, whose requests have to go out under the new token.
    api.Session(token);
    bool adopted = false;
    engine::Routine refresh = session.Refresh(false, &adopted);
    co_await std::move(refresh);
    if (generation != session.loginGeneration || !adopted)
        co_return;
    VexoSessionStore::Write(api.Origin(), token);
    // Set after the write, so a write that throws still takes the token out of the helper.
    release.kept = true;
}

engine::Routine SignInFlows::PasswordSignIn(std::string email, std::string password, std::optional<std::string> name)
{
    // The form has checked the fields; a caller that did not gets the same notice and nothing
    // goes out.
    auto form = AccountForm::Check({ name.has_value(), email, password, name.value_or(""), password });
    if (!form.Submission) {
        session.Screens().PlatformMessage(form.Notice);
        co_return;
    }
    // Comes after the field check, so a wrong entry gets its notice even while another sign-in is
    // running.
    if (!MayStart(true))
        co_return;
    // Advanced before the guard is built, as the guard is given the number of this attempt.
    int generation = session.AdvanceGeneration();
    session.busy = true;
    session.Screens().SetPasswordFormBusy(true);
    PlatformSession::BusyRelease release(session, generation, [this] { session.Screens().SetPasswordFormBusy(false); });

    std::optional<PlatformAuth> reply;
    std::optional<std::string> failure;
    auto success = [&](PlatformAuth value) { reply = std::move(value); };
    auto failed = [&](std::string text) { failure = std::move(text); };
    // The requests carry the values the form check returned, not the raw arguments.
    const AccountSubmission& sent = *form.Submission;
    // Requests are made into named routines before they are awaited: GCC 12 destroys a braced
    // temporary of a co_await expression twice.
    engine::Routine request;
    // A name means registration, its absence a login; both answer with the same record, so the
    // rest is shared.
    if (sent.Name) {
        PasswordRegistration body { sent.Email, sent.Password, *sent.Name };
        request = session.Api().Send<PlatformAuth>("POST", "/v1/auth/register", body, success, failed);
    } else {
        PasswordLogin body { sent.Email, sent.Password };
        request = session.Api().Send<PlatformAuth>("POST", "/v1/auth/login", body, success, failed);
    }
    co_await std::move(request);
    if (generation != session.loginGeneration)
        co_return;
    // A reply without a token is handled like a failed request: the service's text if there is
    // one, otherwise the general notice.
    std::string token = reply ? Text(reply->accessToken) : std::string();
    if (token.empty()) {
        session.Screens().PlatformMessage(failure.value_or(std::string(PasswordFailedText)));
        co_return;
    }
    engine::Routine adopt = AdoptToken(std::move(token), generation);
    co_await std::move(adopt);
}

engine::Routine SignInFlows::SignInWithAndroidGoogle()
{
    if (!MayStart(true))
        co_return;
    int generation = session.AdvanceGeneration();
    session.busy = true;
    session.Screens().SetPasswordFormBusy(true);
    session.Screens().PlatformMessage(std::string("Preparando o seletor de contas do Google…"));
    // Declared before the guard that refers to it, so it is destroyed after the guard has run.
    std::unique_ptr<engine::AccountPickerRequest> picker;
    // The destructor's body runs before its members are destroyed, so the picker is cancelled
    // first and the form is enabled again afterwards.
    struct End {
        std::unique_ptr<engine::AccountPickerRequest>& picker;
        PlatformSession::BusyRelease release;
        ~End()
        {
            if (picker) {
                // An exception leaving a destructor would end the program.
                try {
                    picker->Cancel();
                } catch (...) {
                    // The picker's own failure to close changes nothing here.
                }
                picker.reset();
            }
        }
    } end { picker, { session, generation, [this] { session.Screens().SetPasswordFormBusy(false); } } };

    std::optional<GoogleChallenge> challenge;
    GoogleRequest asked;
    // No failure callback: whatever the cause, the player gets the picker notice, which points to
    // the browser route.
    engine::Routine request = session.Api().Send<GoogleChallenge>(
        "POST", "/v1/auth/challenge", asked, [&](GoogleChallenge value) { challenge = std::move(value); }, nullptr);
    co_await std::move(request);
    if (generation != session.loginGeneration)
        co_return;
    // All three are needed: the client id and the nonce open the picker, and the challenge id goes
    // back with the proof.
    if (!challenge || Text(challenge->serverClientId).empty() || Text(challenge->nonce).empty()
        || Text(challenge->challengeId).empty()) {
        PickerUnavailable();
        co_return;
    }
    // Begin may throw or return nothing; both end in the same notice.
    try {
        picker = engine::AccountPicker::Current().Begin(*challenge->serverClientId, *challenge->nonce);
    } catch (...) {
        picker.reset();
    }
    if (!picker) {
        PickerUnavailable();
        co_return;
    }

    double deadline = Now() + PickerTimeout;
    std::optional<std::vector<std::string>> result;
    // An empty optional means the picker is still open. The deadline and the generation are tested
    // on each pass, so neither a silent picker nor a replaced attempt keeps the loop going.
    while (!result) {
        if (Now() >= deadline) {
            PickerUnavailable();
            co_return;
        }
        if (generation != session.loginGeneration)
            co_return;
        try {
            result = picker->TakeResult();
        } catch (...) {
            // An empty list ends the loop and then fails the size test below, so a throwing picker
            // gives the ordinary notice.
            result = std::vector<std::string> {};
        }
        if (!result)
            co_await engine::RealSeconds { PickerPollInterval };
    }
    // A usable result is a pair, the status and its value: "ok" with the ID token, or "cancelled",
    // where the value is not read.
    if (result->size() != 2) {
        PickerUnavailable();
        co_return;
    }
    if ((*result)[0] == "cancelled") {
        session.Screens().PlatformMessage(std::string("Seleção de conta cancelada."));
        co_return;
    }
    if ((*result)[0] != "ok" || (*result)[1].empty()) {
        PickerUnavailable();
        co_return;
    }

    session.Screens().PlatformMessage(std::string("Validando a conta com a orvik…"));
    // A moved-from string has an unspecified value, so the list's entry is cleared explicitly
    // after the move.
    GoogleProof proof { "google", challenge->challengeId, std::move((*result)[1]) };
    (*result)[1].clear();
    std::optional<PlatformAuth> reply;
    std::optional<std::string> failure;
    engine::Routine validation = session.Api().Send<PlatformAuth>(
        "POST", "/v1/auth/social", proof, [&](PlatformAuth value) { reply = std::move(value); },
        [&](std::string text) { failure = std::move(text); });
    co_await std::move(validation);
    // Drops this frame's copy of the ID token before the adoption, which may wait on further
    // requests.
    proof.idToken.reset();
    if (generation != session.loginGeneration)
        co_return;
    std::string token = reply ? Text(reply->accessToken) : std::string();
    if (token.empty()) {
        session.Screens().PlatformMessage(failure.value_or(std::string(GoogleFailedText)));
        co_return;
    }
    engine::Routine adopt = AdoptToken(std::move(token), generation);
    co_await std::move(adopt);
}

engine::Routine SignInFlows::Login(std::string provider)
{
    // Unlike the other two routes, this one may also start while the session is online.
    if (!MayStart(false))
        co_return;
    int generation = session.AdvanceGeneration();
    session.browserLoginPending = true;
    session.busy = true;
    // Reset so that the test at the end sees only a home screen opened during this attempt.
    session.openedHome = false;
    session.Screens().PlatformMessage(std::string("Abrindo login seguro no navegador…"));
    PlatformSession::BusyRelease release(session, generation, [this] { session.browserLoginPending = false; });

    // The verifier never leaves this frame but in the poll body, to the service that holds its
    // challenge; it comes from the system's cryptographic generator.
    std::string verifier = engine::Crypto::PkceVerifier();
    // The PKCE pair: the challenge goes out now and the verifier only with the polls, so knowing
    // the ticket and the challenge is not enough to collect the token.
    std::string challenge = engine::Crypto::PkceChallenge(verifier);
    std::optional<AuthTicket> ticket;
    std::optional<std::string> failure;
    AuthStartBody start { challenge };
    engine::Routine request = session.Api().Send<AuthTicket>(
        "POST", "/v1/native-auth/start", start, [&](AuthTicket value) { ticket = std::move(value); },
        [&](std::string text) { failure = std::move(text); });
    co_await std::move(request);
    if (generation != session.loginGeneration)
        co_return;
    if (!ticket || Text(ticket->id).empty()) {
        session.Screens().PlatformMessage(failure.value_or(std::string(TicketFailedText)));
        co_return;
    }
    std::string address = Text(ticket->browserUrl);
    // Tested before the address reaches the browser, so a reply cannot send the player to another
    // host.
    if (!OnOrigin(address, session.Api().Origin())) {
        session.Screens().PlatformMessage(std::string(InvalidAddressText));
        co_return;
    }
    // Joined with "&", which relies on the service's address already having a query.
    if (provider == "google")
        address += "&provider=google";
    if (OpenBrowser)
        OpenBrowser(address);
    session.Screens().PlatformMessage(std::string("Conclua o acesso no navegador e volte ao Vexo Skarn."));
    // With the clock at 100 and expiresIn at 300, polling runs until 400. The loop tests the time
    // before its pause, so a pause begun just before 400 is still followed by one poll.
    double expiry = Now() + ticket->expiresIn;

    while (Now() < expiry) {
        co_await engine::RealSeconds { TicketPollInterval };
        if (generation != session.loginGeneration)
            co_return;
        std::optional<PlatformAuth> reply;
        std::optional<std::string> pollFailure;
        AuthPollBody poll { ticket->id, verifier };
        engine::Routine request = session.Api().Send<PlatformAuth>(
            "POST", "/v1/native-auth/poll", poll, [&](PlatformAuth value) { reply = std::move(value); },
            [&](std::string text) { pollFailure = std::move(text); });
        co_await std::move(request);
        if (generation != session.loginGeneration)
            co_return;
        // A failed poll ends the login with its text; only a reply that is not yet "authorized",
        // or no reply at all, leads to another round.
        if (pollFailure) {
            session.Screens().PlatformMessage(*pollFailure);
            co_return;
        }
        if (!reply || Text(reply->status) != "authorized")
            continue;
        // From here the attempt can no longer be replaced: with busy set and this flag off,
        // MayStart refuses others while the token is adopted.
        session.browserLoginPending = false;
        std::string token = Text(reply->accessToken);
        if (token.empty()) {
            session.Screens().PlatformMessage(std::string(PasswordFailedText));
            co_return;
        }
        engine::Routine adopt = AdoptToken(std::move(token), generation);
        co_await std::move(adopt);
        // Adoption waits too, so a newer attempt may have taken over since the last check.
        if (generation != session.loginGeneration)
            co_return;
        // Data is read only once Online holds. The account hub is skipped when the session still
        // requires an account step or the home screen has opened meanwhile.
        if (session.Online() && !session.AccountRequired() && !session.openedHome)
            session.Screens().ShowAccountScreen(&*session.Data());
        co_return;
    }
    // Reached only when the time runs out; the verifier is useless without its ticket, so both are
    // dropped before the notice.
    verifier.clear();
    ticket.reset();
    session.Screens().PlatformMessage(std::string(TicketExpiredText));
}
