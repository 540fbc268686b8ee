// The sign-in flows against the loopback service: password sign-in and registration, the
// account picker (absent on the desktop, so its fallback message; a test picker for the rest),
// and the browser sign-in with its PKCE ticket completed the way the browser page does.
#include "PlatformFixture.h"

#include "engine/platform/AccountPicker.h"
#include "engine/platform/Crypto.h"
#include "online/SignInFlows.h"
#include "protocol/RecordJson.h"

using fakeservice::Fault;
using fakeservice::Reply;

namespace {

// Stands in for the system's account picker. Begin notes what the client asked for, and the
// request gives the scripted result after a few polls, so the client has to wait for it over
// several frames.
class ScriptedPicker final : public engine::AccountPicker {
public:
    struct Request final : engine::AccountPickerRequest {
        // The request refers back to its picker, which must outlive it; nonce, result and counters
        // all live there.
        ScriptedPicker& owner;
        explicit Request(ScriptedPicker& owner)
            : owner(owner)
        {
        }
        std::optional<std::vector<std::string>> TakeResult() override
        {
            // The count drops before it is compared: starting from 3, the first two polls leave 2
            // and 1 and give nothing, and the third leaves 0 and gives the result.
            if (--owner.pollsBeforeResult > 0)
                return std::nullopt;
            return owner.result(owner.nonce);
        }
        void Cancel() override { ++owner.cancelled; }
    };
    std::unique_ptr<engine::AccountPickerRequest> Begin(std::string_view clientId, std::string_view n) override
    {
        this->clientId = clientId;
        // The view is copied into a string because the nonce is used again when the result is
        // made, several polls later.
        nonce = n;
        return std::make_unique<Request>(*this);
    }
    // The scripted list is a status followed by a token. It is made from the nonce at the time of
    // the answer, because the nonce is not known when the table is written.
    std::function<std::vector<std::string>(const std::string& nonce)> result;
    int pollsBeforeResult { 3 };
    int cancelled { 0 };
    std::string clientId;
    std::string nonce;
};

class SignInTest : public PlatformFixture {
protected:
    // The current picker is set for the whole process, so it is taken out before another test can
    // meet it.
    ~SignInTest() override { engine::AccountPicker::SetCurrent(nullptr); }

    // Visits the address as the player's browser would (the loopback page completes the ticket).
    void Browse(const std::string& url)
    {
        engine::HttpRequest request;
        request.Url = url;
        auto page = client.Send(request);
        // Polls the HTTP client without running application frames, so the page is fetched while
        // the platform itself stands still. The count bounds the wait.
        for (int i = 0; i < 800 && !page.Done(); ++i)
            client.Poll(5);
        ASSERT_EQ(page.Result(), engine::HttpResult::Success) << page.Error();
    }
};

} // namespace

TEST_F(SignInTest, PasswordSignInSendsThePasswordAsTypedAndKeepsTheToken)
{
    // Leading and trailing spaces are part of this password; the account is created with them, so
    // a trimmed one would not sign in.
    const std::string password = "  espaços contam também  ";
    accounts.SignUp(Email, password, "Jogadora");
    Construct().StartAccountGate();
    PasswordSignIn(Email, password);
    EXPECT_TRUE(screens.formBusy);
    EXPECT_EQ(screens.notice, "Conectando à orvik…");
    ASSERT_TRUE(Settle());
    ASSERT_TRUE(platform->Online());
    EXPECT_FALSE(screens.formBusy);
    EXPECT_EQ(screens.shown, "menu");
    EXPECT_EQ(campaignRetries, 1);
    // Making the account sent no request and no token was stored at the start, so the first
    // request is the login.
    auto login = service.Requests().front();
    ASSERT_EQ(login.Path, "/v1/auth/login");
    EXPECT_EQ(login.BodyJson()["password"], password);
    // A login goes out without the key that a match result carries.
    EXPECT_FALSE(login.Header("Idempotency-Key"));
    EXPECT_FALSE(Stored().empty());
    EXPECT_TRUE(accounts.ByToken(Stored()));
}

TEST_F(SignInTest, RegistrationCreatesTheAccountAndSignsIn)
{
    Construct().StartAccountGate();
    // The name makes this a registration. The one action covers both creating the account and
    // signing in, with no login by the player afterwards.
    PasswordSignIn("nova@vexo.test", "doze caracteres!", std::string("Nova"));
    ASSERT_TRUE(Settle());
    ASSERT_TRUE(platform->Online());
    EXPECT_EQ(platform->Data()->account->displayName, "Nova");
    EXPECT_EQ(RequestsTo("/v1/auth/register"), 1);
    EXPECT_FALSE(Stored().empty());
}

struct PasswordFailureCase {
    const char* name;
    bool registration;
    // Prepares the service before the client exists, either through accounts or through faults, so
    // the failure is in place for the first request.
    std::function<void(fakeservice::FakeService&, fakeservice::FakeAccounts&)> arrange;
    const char* text;
};

// The fixture is not itself parameterised, so the parameter interface is added beside it.
class PasswordFailures : public SignInTest, public testing::WithParamInterface<PasswordFailureCase> { };

TEST_P(PasswordFailures, ShowTheServiceTextAndLeaveTheFormEnabled)
{
    const auto& c = GetParam();
    c.arrange(service, accounts);
    Construct().StartAccountGate();
    if (c.registration)
        PasswordSignIn(Email, Password, std::string("Jogadora"));
    else
        PasswordSignIn(Email, Password);
    ASSERT_TRUE(Settle());
    EXPECT_EQ(screens.notice, c.text);
    EXPECT_FALSE(platform->Online());
    // Whatever the failure, the client must end as if nothing had been tried: no token in memory
    // or in the store, the gate required and the form usable.
    EXPECT_FALSE(platform->Api().Authenticated());
    EXPECT_FALSE(screens.formBusy);
    EXPECT_TRUE(platform->AccountRequired());
    EXPECT_EQ(Stored(), "");
}

// The first two rows use the same existing account: signing in fails on its password, and
// registering fails on its email. The 500 row shows the text injected with the fault, while the
// HTML 502 ends in a general notice.
INSTANTIATE_TEST_SUITE_P(Table, PasswordFailures,
    testing::Values(PasswordFailureCase { "WrongPassword", false,
                        [](auto&, auto& a) { a.SignUp(PlatformFixture::Email, "outra senha qualquer", "X"); },
                        "E-mail ou senha incorretos." },
        PasswordFailureCase { "EmailTaken", true,
            [](auto&, auto& a) { a.SignUp(PlatformFixture::Email, "outra senha qualquer", "X"); },
            "Este e-mail já está cadastrado." },
        PasswordFailureCase { "ServiceDown", false,
            [](auto& s, auto&) { s.Inject("POST", "/v1/auth/login", Fault::Html(502)); },
            "Serviço indisponível. Tente novamente mais tarde." },
        PasswordFailureCase { "NoTokenInReply", false,
            [](auto& s, auto&) {
                // The status is a success, so the client has to look for the token itself and
                // treat its absence as a failure.
                s.Canned("POST", "/v1/auth/login", Reply::Json(200, { { "status", "ok" } }));
            },
            "Não foi possível entrar na sua conta." },
        // The token arrives but its snapshot does not: it is neither kept nor stored.
        PasswordFailureCase { "BootstrapFails", false,
            [](auto& s, auto& a) {
                a.SignUp(PlatformFixture::Email, PlatformFixture::Password, "X");
                s.Inject("GET", "/v1/vexo/bootstrap", Fault::WithStatus(500, "Falha ao carregar a conta."));
            },
            "Falha ao carregar a conta." }),
    [](const auto& info) { return std::string(info.param.name); });

struct FormCase {
    const char* email;
    const char* password;
    // Without a value the form is a sign-in; with one, even a blank-padded one, the registration
    // rules apply.
    std::optional<std::string> name;
    const char* notice;
};

class InvalidForms : public SignInTest, public testing::WithParamInterface<FormCase> { };

// The action carries no repeated password, and these forms are raised on it directly, so the
// client must check them itself before it turns busy or sends anything.
TEST_P(InvalidForms, SendNothingAndShowTheirNotice)
{
    const auto& c = GetParam();
    Construct().StartAccountGate();
    PasswordSignIn(c.email, c.password, c.name);
    Frame();
    EXPECT_EQ(screens.notice, c.notice);
    EXPECT_FALSE(platform->Session().busy);
    EXPECT_TRUE(service.Requests().empty());
}

// "onze chars." is 11 characters long, one short of the 12 needed. The password in the last row is
// long enough, so that row fails on its name alone: " N " is a single letter once trimmed.
INSTANTIATE_TEST_SUITE_P(Table, InvalidForms,
    testing::Values(FormCase { "sem-arroba.vexo.test", "senha", std::nullopt, "Preencha seu e-mail e sua senha." },
        FormCase { "  ", "senha", std::nullopt, "Preencha seu e-mail e sua senha." },
        FormCase { "a@b", "", std::nullopt, "Preencha seu e-mail e sua senha." },
        FormCase { "a@b", "onze chars.", std::string("Nome"),
            "Confira o nome e confirme a senha de pelo menos 12 caracteres." },
        FormCase { "a@b", "doze caracteres", std::string(" N "),
            "Confira o nome e confirme a senha de pelo menos 12 caracteres." }));

TEST_F(SignInTest, ClosingTheGateDropsALateSignInReply)
{
    accounts.SignUp(Email, Password, "Jogadora");
    Construct(); // the gate opened from the profile tab: no account required
    screens.actions.OnAccount();
    // Holding the login reply makes it possible to close the gate between the request and its
    // answer.
    service.Inject("POST", "/v1/auth/login", Fault::Hold(), 1);
    PasswordSignIn(Email, Password);
    ASSERT_TRUE(RunUntil([&] { return service.HeldCount() == 1; }));
    screens.actions.OnPlatformClose();
    // Closing must free the client at once, not when the held reply finally arrives.
    EXPECT_FALSE(platform->Session().busy);
    service.ReleaseHeld();
    ASSERT_TRUE(RunUntil([&] { return client.InFlight() == 0; }));
    // Extra frames let a sign-in that was still alive take up the reply and go on to the
    // bootstrap, which the checks below would then show.
    for (int i = 0; i < 10; ++i)
        Frame();
    EXPECT_FALSE(platform->Online());
    EXPECT_FALSE(platform->Api().Authenticated());
    EXPECT_EQ(RequestsTo("/v1/vexo/bootstrap"), 0);
    EXPECT_EQ(Stored(), "");
}

TEST_F(SignInTest, AStoppedSignInReleasesBusyAndTheForm)
{
    accounts.SignUp(Email, Password, "Jogadora");
    Construct().StartAccountGate();
    service.Inject("POST", "/v1/auth/login", Fault::Hold(), 1);
    PasswordSignIn(Email, Password);
    ASSERT_TRUE(platform->Session().busy);
    ASSERT_TRUE(screens.formBusy);
    // Stopping the routines skips the rest of the sign-in. No frame runs before the checks, so the
    // busy flag and the form must be released by the stop itself, not by the normal end of the
    // flow.
    platform->StopAllRoutines();
    EXPECT_FALSE(platform->Session().busy);
    EXPECT_FALSE(screens.formBusy);
    service.ReleaseHeld();
}

TEST_F(SignInTest, ASecondPasswordSignInWhileOneRunsIsRefused)
{
    accounts.SignUp(Email, Password, "Jogadora");
    Construct().StartAccountGate();
    service.Inject("POST", "/v1/auth/login", Fault::Hold(), 1);
    PasswordSignIn(Email, Password);
    // The generation tells one sign-in attempt from another. If the refused attempt changed it,
    // the running one would look outdated and its reply would be dropped.
    int generation = platform->Session().loginGeneration;
    PasswordSignIn(Email, Password);
    EXPECT_EQ(platform->Session().loginGeneration, generation);
    ASSERT_TRUE(RunUntil([&] { return service.HeldCount() == 1; }));
    service.ReleaseHeld();
    ASSERT_TRUE(Settle());
    EXPECT_TRUE(platform->Online());
    // The player is signed in by the first attempt, and the service has seen no other login.
    EXPECT_EQ(RequestsTo("/v1/auth/login"), 1);
}

TEST_F(SignInTest, DesktopAccountPickerIsUnavailableSoTheBrowserIsSuggested)
{
    Construct().StartAccountGate();
    screens.actions.OnPlatformLogin("google");
    ASSERT_TRUE(Settle());
    EXPECT_EQ(screens.notice, "O seletor do Google não abriu. Tente Entrar pelo navegador.");
    // The challenge is fetched before the picker is tried, so one request is made even though no
    // picker can open.
    EXPECT_EQ(RequestsTo("/v1/auth/challenge"), 1);
    EXPECT_FALSE(screens.formBusy);
    EXPECT_FALSE(platform->Online());
}

struct PickerCase {
    const char* name;
    std::function<std::vector<std::string>(const std::string& nonce)> result;
    const char* notice; // nullptr: signed in
};

class PickerResults : public SignInTest, public testing::WithParamInterface<PickerCase> { };

TEST_P(PickerResults, EndAsTheyShould)
{
    const auto& c = GetParam();
    ScriptedPicker picker;
    picker.result = c.result;
    // Put in place before the sign-in starts, because the flow asks for the current picker while
    // it runs. The test's own picker lives until the end of the body, longer than the requests
    // that refer to it.
    engine::AccountPicker::SetCurrent(&picker);
    Construct().StartAccountGate();
    screens.actions.OnPlatformLogin("google");
    ASSERT_TRUE(Settle());
    // The client id must reach the picker as the service gave it.
    EXPECT_EQ(picker.clientId, fakeservice::FakeSignIn::ServerClientId);
    EXPECT_EQ(picker.cancelled, 1) << "the picker request is always closed";
    EXPECT_FALSE(screens.formBusy);
    // A row without a notice is the successful one, where the account must be the one named in the
    // token.
    if (c.notice) {
        EXPECT_EQ(screens.notice, c.notice);
        EXPECT_FALSE(platform->Online());
    } else {
        EXPECT_TRUE(platform->Online());
        EXPECT_EQ(platform->Data()->account->email, "google@vexo.test");
        EXPECT_FALSE(Stored().empty());
    }
}

INSTANTIATE_TEST_SUITE_P(Table, PickerResults,
    testing::Values(PickerCase { "Ok",
                        [](const std::string& nonce) {
                            // The token is built around the nonce the picker received, as a real
                            // one would be, so the sign-in holds together from challenge to proof.
                            return std::vector<std::string> { "ok",
                                fakeservice::FakeSignIn::GoogleIdToken(nonce, "google@vexo.test") };
                        },
                        nullptr },
        PickerCase { "Cancelled",
            [](const std::string&) {
                return std::vector<std::string> { "cancelled", "" };
            },
            "Seleção de conta cancelada." },
        PickerCase { "EmptyToken",
            [](const std::string&) {
                // An "ok" without a token is treated like a picker that did not open, and so is a
                // list with one element. Both must be noticed before the second element is used as
                // a proof.
                return std::vector<std::string> { "ok", "" };
            },
            "O seletor do Google não abriu. Tente Entrar pelo navegador." },
        PickerCase { "Malformed", [](const std::string&) { return std::vector<std::string> { "ok" }; },
            "O seletor do Google não abriu. Tente Entrar pelo navegador." },
        PickerCase { "ProofRejected",
            [](const std::string&) {
                // The pair is well formed, so the client takes the token for a result; the failure
                // comes when the proof is checked, with its own notice.
                return std::vector<std::string> { "ok", "forjado" };
            },
            "Conta Google não validada." }),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(SignInTest, BrowserSignInFromTheRequiredGateEndsOnTheHomeScreen)
{
    Construct().StartAccountGate();
    screens.actions.OnPlatformLogin("orvik-browser");
    // The pending flag is set as soon as the action is raised, before the ticket has been asked
    // for.
    EXPECT_TRUE(platform->Session().browserLoginPending);
    EXPECT_FALSE(screens.formBusy) << "the gate stays usable while the browser is out";
    ASSERT_TRUE(RunUntil([&] { return !opened.empty(); }));
    EXPECT_EQ(screens.notice, "Conclua o acesso no navegador e volte ao Vexo Skarn.");
    // The slash after the origin matters: without it, an address whose port merely begins with the
    // same digits would pass too.
    ASSERT_TRUE(opened[0].starts_with(service.Origin() + "/"));

    // The verifier is sent only to the poll, and matches the challenge the ticket was made for.
    auto start = service.Requests().front().BodyJson();
    // A SHA-256 digest has 32 bytes, or 256 bits. At 6 bits a character, base64url without padding
    // needs 43 characters.
    std::string challenge = start["challenge"];
    EXPECT_EQ(challenge.size(), 43u);
    // Frames of 0.1 s carry the application's clock over the wait before a poll in fewer steps.
    ASSERT_TRUE(RunUntil([&] { return RequestsTo("/v1/native-auth/poll") == 1; }, 0.1));
    std::string verifier = service.LastRequest()->BodyJson()["verifier"];
    EXPECT_EQ(verifier.size(), 43u);
    // Recomputing the challenge from the verifier proves that the two requests belong to one
    // sign-in.
    EXPECT_EQ(engine::Crypto::PkceChallenge(verifier), challenge);

    // Completes the ticket at the service; the client learns of it through a later poll.
    Browse(opened[0]);
    ASSERT_TRUE(RunUntil([&] { return platform->Online(); }, 0.1));
    ASSERT_TRUE(Settle());
    EXPECT_FALSE(platform->Session().browserLoginPending);
    EXPECT_EQ(screens.shown, "menu");
    EXPECT_FALSE(Stored().empty());
    EXPECT_EQ(campaignRetries, 1);
}

TEST_F(SignInTest, BrowserSignInFromTheProfileGateEndsOnTheAccountHub)
{
    Construct();
    screens.actions.OnAccount();
    screens.actions.OnPlatformLogin("google-browser");
    ASSERT_TRUE(RunUntil([&] { return !opened.empty(); }));
    // The login name "google-browser" picks the provider that is added to the address.
    EXPECT_TRUE(opened[0].ends_with("&provider=google"));
    // Completes the ticket directly instead of visiting the page. The account is made on the spot:
    // signing up gives a token, the token finds the account, and its id approves the ticket.
    ASSERT_TRUE(
        signIn.Authorize(signIn.LastTicket(), *accounts.ByToken(accounts.SignUp(Email, Password, "J"))->Record.id));
    ASSERT_TRUE(RunUntil([&] { return !platform->Session().busy; }, 0.1));
    EXPECT_TRUE(platform->Online());
    // No account was required here, so the player returns to the account screen the sign-in was
    // started from and not to the menu.
    EXPECT_EQ(screens.shown, "hub");
}

TEST_F(SignInTest, ASecondBrowserSignInSupersedesTheFirst)
{
    Construct().StartAccountGate();
    screens.actions.OnPlatformLogin("orvik-browser");
    ASSERT_TRUE(RunUntil([&] { return opened.size() == 1; }));
    std::string first = signIn.LastTicket();
    // Allowed although the first one is pending, because a browser sign-in only waits for the
    // player.
    screens.actions.OnPlatformLogin("orvik-browser");
    ASSERT_TRUE(RunUntil([&] { return opened.size() == 2; }));
    std::string second = signIn.LastTicket();
    ASSERT_NE(first, second);
    // Three polls are enough to show whether the first ticket is still being asked about in
    // between.
    ASSERT_TRUE(RunUntil([&] { return RequestsTo("/v1/native-auth/poll") >= 3; }, 0.1));
    for (const auto& r : service.Requests()) {
        if (r.Path == "/v1/native-auth/poll") {
            // The requests have not been cleared since the start, so this also covers the time
            // before the second sign-in: the first ticket was replaced before it was polled.
            EXPECT_EQ(r.BodyJson()["ticketId"], second);
        }
    }
}

TEST_F(SignInTest, BrowserAddressOffTheServiceOriginIsNeverOpened)
{
    Construct().StartAccountGate();
    std::string port = std::to_string(service.Port());
    // The addresses leave the origin in different ways: a longer host name, another scheme,
    // another port, user information before the host, and text that is no address at all. The real
    // port is used where the port is not the point, so that it cannot be the cause of the refusal.
    for (const std::string& address :
        std::vector<std::string> { "http://127.0.0.1.evil.example:" + port + "/native-auth?ticket=t",
            "https://127.0.0.1:" + port + "/native-auth?ticket=t", "http://127.0.0.1:1/native-auth?ticket=t",
            "http://evil.example@127.0.0.1:" + port + "/native-auth?ticket=t", std::string("not a url") }) {
        // Replaces the reply for this round; the ticket has a lifetime of 300, so the address and
        // not the expiry ends the sign-in.
        service.Canned("POST", "/v1/native-auth/start",
            Reply::Json(200, { { "id", "t" }, { "browserUrl", address }, { "expiresIn", 300 } }));
        screens.actions.OnPlatformLogin("orvik-browser");
        ASSERT_TRUE(Settle());
        EXPECT_EQ(screens.notice, "Endereço de login inválido.") << address;
    }
    EXPECT_TRUE(opened.empty());
    EXPECT_EQ(RequestsTo("/v1/native-auth/poll"), 0);
}

TEST_F(SignInTest, TicketThatExpiresAtOnceEndsWithoutPolling)
{
    // With no lifetime left the address is still opened once, but the ticket counts as ended
    // before the first poll is due.
    signIn.SetTicketLifetime(0);
    Construct().StartAccountGate();
    screens.actions.OnPlatformLogin("orvik-browser");
    ASSERT_TRUE(Settle());
    EXPECT_EQ(opened.size(), 1u);
    EXPECT_EQ(screens.notice, "Pedido de login encerrado. Você pode tentar novamente.");
    EXPECT_EQ(RequestsTo("/v1/native-auth/poll"), 0);
    EXPECT_FALSE(platform->Session().browserLoginPending);
}

TEST_F(SignInTest, BrowserTicketFailuresShowTheServiceText)
{
    Construct().StartAccountGate();
    // The two halves fail at different points: first when the ticket is asked for, then when it is
    // polled. The count of 1 lets the second start succeed.
    service.Inject("POST", "/v1/native-auth/start", Fault::WithStatus(429, "Muitas tentativas."), 1);
    screens.actions.OnPlatformLogin("orvik-browser");
    ASSERT_TRUE(Settle());
    EXPECT_EQ(screens.notice, "Muitas tentativas.");

    service.Inject("POST", "/v1/native-auth/poll", Fault::WithStatus(410, "Pedido de login expirado."), 1);
    screens.actions.OnPlatformLogin("orvik-browser");
    // The poll comes after a wait, so the frames are longer here than for the failure at the
    // start.
    ASSERT_TRUE(Settle(0.1));
    EXPECT_EQ(screens.notice, "Pedido de login expirado.");
    EXPECT_FALSE(platform->Session().browserLoginPending);
}

TEST_F(SignInTest, PickerStartedWhileABrowserSignInPollsStopsThePoll)
{
    Construct().StartAccountGate();
    screens.actions.OnPlatformLogin("orvik-browser");
    ASSERT_TRUE(RunUntil([&] { return RequestsTo("/v1/native-auth/poll") == 1; }, 0.1));
    screens.actions.OnPlatformLogin("google"); // allowed: the browser one only waits
    ASSERT_TRUE(Settle(0.1));
    // Taken once the picker attempt has ended. The 100 frames of 0.1 s that follow cover 10 s, in
    // which a poll left running would raise the count.
    int polls = RequestsTo("/v1/native-auth/poll");
    for (int i = 0; i < 100; ++i)
        Frame(0.1);
    EXPECT_EQ(RequestsTo("/v1/native-auth/poll"), polls);
    EXPECT_EQ(screens.notice, "O seletor do Google não abriu. Tente Entrar pelo navegador.");
}

TEST(SignInOrigin, BrowserAddressMustLieOnTheServiceOrigin)
{
    // Scheme and host are compared without regard to case, and port 443 equals no port for https.
    // The refused rows differ in host, scheme or port, carry user information, or have no origin
    // of their own.
    EXPECT_TRUE(SignInFlows::OnOrigin("https://api.example.com/login?t=1", "https://api.example.com"));
    EXPECT_TRUE(SignInFlows::OnOrigin("https://API.example.com:443/login", "HTTPS://api.example.com"));
    EXPECT_TRUE(SignInFlows::OnOrigin("http://127.0.0.1:8080/x", "http://127.0.0.1:8080"));
    EXPECT_FALSE(SignInFlows::OnOrigin("https://api.example.com.evil.example/login", "https://api.example.com"));
    EXPECT_FALSE(SignInFlows::OnOrigin("http://api.example.com/login", "https://api.example.com"));
    EXPECT_FALSE(SignInFlows::OnOrigin("https://api.example.com:8443/login", "https://api.example.com"));
    EXPECT_FALSE(SignInFlows::OnOrigin("https://x@api.example.com/login", "https://api.example.com"));
    EXPECT_FALSE(SignInFlows::OnOrigin("/login", "https://api.example.com"));
}

TEST_F(SignInTest, ATokenWhoseSnapshotFailsAfterAnExpiredSessionIsNotKept)
{
    // A snapshot kept from the expired session must not pass for the new token's success.
    Construct().StartAccountGate();
    SignedIn();
    // The service drops the token while the client still holds it, so the next sync ends the
    // session with a 401 and leaves the old snapshot behind.
    accounts.Revoke(Stored());
    platform->Sync();
    ASSERT_TRUE(RunUntil([&] { return !platform->Api().Authenticated() && client.InFlight() == 0; }));
    // The test depends on this snapshot still being there; without it the old data could not be
    // mistaken for the new account's.
    ASSERT_TRUE(platform->Data());
    screens.actions.OnAccount();
    // The login itself succeeds and gives a new token; just the snapshot that should follow fails.
    // The client must go by this refresh, not by whether it has any data.
    service.Inject("GET", "/v1/vexo/bootstrap", Fault::WithStatus(500, "Falha ao carregar a conta."), 1);
    PasswordSignIn(Email, Password);
    ASSERT_TRUE(Settle());
    EXPECT_EQ(screens.notice, "Falha ao carregar a conta.");
    EXPECT_FALSE(platform->Api().Authenticated());
    EXPECT_FALSE(platform->Online());
    EXPECT_EQ(Stored(), "");
}

TEST_F(SignInTest, ClosingTheScreenWhileTheSnapshotLoadsLetsTheNewTokenGo)
{
    accounts.SignUp(Email, Password, "Jogadora");
    Construct();
    screens.actions.OnAccount();
    service.Inject("GET", "/v1/vexo/bootstrap", Fault::Hold(), 1);
    PasswordSignIn(Email, Password);
    ASSERT_TRUE(RunUntil([&] { return service.HeldCount() == 1; }));
    // At this point the new token is already in use, since the bootstrap needs it, but the sign-in
    // is not complete until the snapshot is in.
    ASSERT_TRUE(platform->Api().Authenticated());
    // Closing now has to undo more than closing during the login: the token in use must be dropped
    // too, and the late snapshot must not bring it back.
    screens.actions.OnPlatformClose();
    EXPECT_FALSE(platform->Session().busy);
    EXPECT_FALSE(screens.formBusy);
    service.ReleaseHeld();
    ASSERT_TRUE(RunUntil([&] { return client.InFlight() == 0; }));
    Frame();
    EXPECT_FALSE(platform->Online());
    EXPECT_FALSE(platform->Api().Authenticated());
    EXPECT_EQ(Stored(), "");
    // This client has not finished a sign-in before, so the counter still has its starting value
    // unless the late snapshot was applied.
    EXPECT_EQ(inventoryChanged, 0);
}
