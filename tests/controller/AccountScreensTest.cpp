// The online session end to end: the game started with "-platformApi" against the loopback
// service opens the account gate; a password sign-in typed into the real fields and sent by
// clicking the button reaches the account hub; the saved session comes back at the next start and
// goes at logout; a 401 while signed in leads back to the gate on the account action; the wallet
// pills use the pt-BR group separator; the account card's viewport follows the keyboard but never
// shrinks below 420. Offscreen shots of the gate and the hub are kept as artifacts.
#include "FakeAccounts.h"
#include "FakeService.h"
#include "FakeSignIn.h"
#include "engine/core/Args.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/net/HttpClient.h"
#include "engine/platform/SessionStore.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "interface/AccountScreen.h"
#include "interface/HomeScreen.h"
#include "online/VexoPlatform.h"
#include "protocol/VexoSessionStore.h"
#include "tests/support/Artifacts.h"
#include "tests/support/GameFixture.h"
#include "tests/support/OnlineGameFixture.h"

#include <SDL.h>
#include <gtest/gtest.h>

namespace {

constexpr const char* Email = "jogadora@vexo.test";
constexpr const char* Password = "senha longa e secreta";

// Tests put accounts, a stored session or other start arguments in place before they call Boot(),
// because the start itself acts on them. Whatever they check on the screen comes after it.
class AccountScreensTest : public vexotest::OnlineGameFixture {
protected:
    AccountScreensTest()
        : OnlineGameFixture("vexo-account")
    {
    }

    // Looked up through the running game at each call, so it needs a booted game, and a second
    // Boot() in the same test leaves no stale reference behind.
    AccountScreen& Account() const { return game->Hud()->Account(); }
    // Clicks by object name, not by the caption on the button. The ASSERT leaves just this helper:
    // a missed click marks the test as failed, but the calling test runs on.
    static void Click(const std::string& name) { ASSERT_TRUE(engine::EventSystem::SendClick(name)) << name; }
    // Types into the gate's fields and presses "Entrar", as a player would.
    void SignInThroughTheForm(const std::string& email, const std::string& password)
    {
        // The gate has to be drawn before its fields are used. On another card this returns early
        // with a fatal failure and types nothing.
        ASSERT_EQ(Account().Drawn(), "gate");
        Account().EmailField()->SetText(email);
        Account().PasswordField()->SetText(password);
        Click("Entrar");
    }
    // Sessions are stored per service origin. A missing entry reads as an empty string, so "" in
    // the tests means that no session is kept.
    std::string Stored() const { return VexoSessionStore::Read(service.Origin()).value_or(""); }

};

TEST_F(AccountScreensTest, PasswordSignInThroughTheGateReachesTheHubAndLogoutReturnsToTheGate)
{
    // The account exists on the service, but no session is stored for it, so the start has nothing
    // to restore and must ask for a sign-in.
    accounts.SignUp(Email, Password, "Jogadora");
    Boot();
    ASSERT_TRUE(Settle());
    EXPECT_TRUE(Account().PlatformScreenOpen());
    EXPECT_EQ(Account().Drawn(), "gate");
    EXPECT_TRUE(Platform().AccountRequired());
    // Calls SendClick directly, since Click() would fail the test on the false that is expected
    // here.
    EXPECT_EQ(engine::EventSystem::SendClick("Voltar ao jogo"), false) << "a required gate has no way back";

    // The show toggle reveals the password and hides it again.
    Account().PasswordField()->SetText("abc");
    Click("Mostrar");
    EXPECT_EQ(Account().PasswordField()->Content(), engine::InputField::ContentType::Standard);
    EXPECT_EQ(Account().PasswordField()->DisplayText(), "abc");
    Click("Mostrar"); // the button keeps its name; its caption reads "Ocultar" now
    EXPECT_EQ(Account().PasswordField()->DisplayText(), "***");

    // A refused form sends nothing and says why.
    SignInThroughTheForm("sem-arroba", Password);
    EXPECT_EQ(Account().Notice()->Value(), "Preencha seu e-mail e sua senha.");
    // The log is not cleared in this test, so this also shows that a start without a saved session
    // asked the service for nothing.
    EXPECT_TRUE(service.Requests().empty());

    // The account was registered without the two leading spaces and the trailing one, so the
    // sign-in works only if they are dropped on the way.
    SignInThroughTheForm(std::string("  ") + Email + " ", Password);
    // Looked at before Settle(), while the sign-in is still under way. Afterwards the busy text
    // and the disabled buttons could no longer be seen.
    EXPECT_EQ(Account().Notice()->Value(), AccountScreen::BusyText);
    for (engine::Button* b : Account().Actions())
        EXPECT_FALSE(b->Interactable()) << "every action, the show toggle included, waits for the sign-in";
    ASSERT_TRUE(Settle());
    ASSERT_TRUE(Platform().Online());
    EXPECT_FALSE(Platform().AccountRequired());
    EXPECT_FALSE(Stored().empty());
    EXPECT_TRUE(Account().HomeWallet()->ActiveSelf());

    // The account tab opens the hub with the account's name and e-mail.
    Click("CONTA");
    EXPECT_EQ(Account().Drawn(), "hub");
    EXPECT_TRUE(vexotest::FindUnder(Account().Body(), "SAIR DA CONTA"));
    // The settings screen is reached behind the hub.
    Click("AJUSTES");
    // The settings are a HUD screen of their own, so the platform screen has to close when they
    // open.
    EXPECT_FALSE(Account().PlatformScreenOpen());
    EXPECT_TRUE(game->Hud()->AllScreens().settings->ActiveSelf());
    Click("←  Voltar");
    EXPECT_TRUE(game->Hud()->Home().Root()->ActiveSelf());

    Click("CONTA");
    // The checks that follow run before Settle(): the session, the stored token and the wallet
    // pill must go at once, without waiting for any answer from the service.
    Click("SAIR DA CONTA");
    EXPECT_FALSE(Platform().Online());
    EXPECT_EQ(Stored(), "");
    EXPECT_EQ(Account().Drawn(), "gate");
    EXPECT_TRUE(Platform().AccountRequired());
    EXPECT_FALSE(Account().HomeWallet()->ActiveSelf());
    // Lets whatever the logout set going finish before the test ends.
    ASSERT_TRUE(Settle());
}

TEST_F(AccountScreensTest, BrowserSignInFromTheGateEndsOnTheHomeScreen)
{
    accounts.SignUp(Email, Password, "Jogadora");
    Boot();
    ASSERT_TRUE(Settle());
    std::vector<std::string> opened;
    // Stands in for the system browser. It keeps the address and returns true, as if a browser had
    // opened. It captures a local by reference, so the list has to live as long as the sign-in can
    // call it.
    Platform().SignIn().OpenBrowser = [&](const std::string& url) {
        opened.push_back(url);
        return true;
    };
    Click("Entrar pelo navegador");
    // The address is not there right after the click, so frames run until the opener has been
    // called.
    ASSERT_TRUE(Until([&] { return !opened.empty(); }));
    EXPECT_EQ(Account().Notice()->Value(), "Conclua o acesso no navegador e volte ao Vexo Skarn.");
    ASSERT_TRUE(opened[0].starts_with(service.Origin() + "/"));

    // The player completes the ticket in the browser; the game's poll picks the session up.
    engine::HttpClient browser(false);
    engine::HttpRequest page;
    page.Url = opened[0];
    auto visit = browser.Send(page);
    // Capped at 800 polls, so a page that never answers ends in the ASSERT below and does not hang
    // the test.
    for (int i = 0; i < 800 && !visit.Done(); ++i)
        browser.Poll(5);
    ASSERT_EQ(visit.Result(), engine::HttpResult::Success) << visit.Error();
    // Polls the network and runs a frame in turn, since the sign-in needs both. At most 600 frames
    // with a step of 0.1 let 60 units of game time pass, so the waits between the game's own polls
    // go by quickly.
    for (int i = 0; i < 600 && !Platform().Online(); ++i) {
        engine::HttpClient::Default().Poll(2);
        app->RunFrame(0.1);
    }
    ASSERT_TRUE(Platform().Online());
    ASSERT_TRUE(Settle());
    // Nobody clicks here: the finished sign-in has to close the gate by itself.
    EXPECT_FALSE(Account().PlatformScreenOpen());
    EXPECT_FALSE(Stored().empty());
}

TEST_F(AccountScreensTest, SavedSessionIsRestoredAtTheNextStartAndAnExpiredOneLeadsBackToTheGate)
{
    const std::string token = accounts.SignUp(Email, Password, "Jogadora");
    // Written under the same origin the game is started with, and before Boot(), because the
    // session is restored during the start.
    VexoSessionStore::Write(service.Origin(), token);
    Boot();
    ASSERT_TRUE(Settle());
    ASSERT_TRUE(Platform().Online());
    EXPECT_FALSE(Account().PlatformScreenOpen()) << "a restored session leaves the gate for the home screen";

    // The service ends the session; the next request hears 401 and the account action shows the
    // gate, no longer required.
    accounts.Revoke(token);
    Platform().Sync();
    // Waits for the refusal to reach the client. The stored token and the gate are looked at only
    // after that.
    ASSERT_TRUE(Until([&] { return !Platform().Api().Authenticated(); }));
    ASSERT_TRUE(Settle());
    // The refused token is also removed from the store, so the next start does not try it again.
    EXPECT_EQ(Stored(), "");
    Click("CONTA");
    EXPECT_EQ(Account().Drawn(), "gate");
    // Unlike a first start without a session, an expired one leaves the player free to go back to
    // the game, which the next click does.
    EXPECT_FALSE(Platform().AccountRequired());
    Click("Voltar ao jogo");
    EXPECT_FALSE(Account().PlatformScreenOpen());
}

TEST_F(AccountScreensTest, RegainingTheWindowFocusSyncsTheAccountAtOnce)
{
    const std::string token = accounts.SignUp(Email, Password, "Jogadora");
    VexoSessionStore::Write(service.Origin(), token);
    Boot();
    ASSERT_TRUE(Settle());
    // The automatic sync of the start has to be over first. Otherwise it could be taken for the
    // one the focus event starts, and its request would spoil the count.
    ASSERT_TRUE(Until([&] { return !Platform().Session().AutomaticSyncRunning(); }));
    ASSERT_TRUE(Settle());
    // Counts the bootstrap requests in the log by adding each comparison as 0 or 1.
    const auto bootstraps = [&] {
        int n = 0;
        for (const auto& r : service.Requests())
            n += r.Path == "/v1/vexo/bootstrap";
        return n;
    };
    // The start has already made bootstrap requests of its own, so the test compares with this
    // count and not with zero.
    const int before = bootstraps();
    // A hand-made event raised on the app's own SdlEvent, so the test does not depend on a real
    // window gaining focus.
    SDL_Event e {};
    e.type = SDL_WINDOWEVENT;
    e.window.event = SDL_WINDOWEVENT_FOCUS_GAINED;
    app->SdlEvent.Raise(e);
    Frames(1);
    // A single frame after the event is enough for the sync to be running.
    EXPECT_TRUE(Platform().Session().AutomaticSyncRunning());
    ASSERT_TRUE(Until([&] { return !Platform().Session().AutomaticSyncRunning(); }));
    EXPECT_EQ(bootstraps(), before + 1);
}

TEST_F(AccountScreensTest, WithoutAServiceTheGameStartsOfflineAndTheGateOpensOnRequest)
{
    // Leaves just the program name, without "-platformApi", so the game has no service to talk to.
    // It has to be set before Boot().
    engine::Args::Set(std::vector<std::string> { "vexo" });
    Boot();
    Frames(2);
    EXPECT_FALSE(Account().PlatformScreenOpen());
    EXPECT_FALSE(Platform().Online());
    EXPECT_FALSE(Account().HomeWallet()->ActiveSelf());
    Click("CONTA");
    EXPECT_EQ(Account().Drawn(), "gate");
    EXPECT_FALSE(Platform().AccountRequired());
    Click("Voltar ao jogo");
    EXPECT_FALSE(Account().PlatformScreenOpen());
    EXPECT_TRUE(game->Hud()->Home().Root()->ActiveSelf());
}

TEST_F(AccountScreensTest, AMisplacedOriginArgumentIsRefusedAndTheGamePlaysOffline)
{
    // Two bad command lines: the flag as the last argument with no value after it, and the flag
    // followed by text that is no origin.
    for (const std::vector<std::string>& args : { std::vector<std::string> { "vexo", "-platformApi" },
             std::vector<std::string> { "vexo", "-platformApi", "not an origin" } }) {
        engine::Args::Set(args);
        // Boots once per command line within the same test. The argument count in the messages, 2
        // or 3, tells which one failed.
        Boot();
        Frames(2);
        EXPECT_TRUE(Platform().Constructed()) << args.size();
        EXPECT_FALSE(Account().PlatformScreenOpen()) << args.size();
        // The loopback service is running all the while, so an empty log shows that the game did
        // not fall back to it.
        EXPECT_TRUE(service.Requests().empty());
    }
}

TEST_F(AccountScreensTest, RegistrationFormRulesAndTheRecoveryCardKeepTheTypedEmail)
{
    Boot();
    ASSERT_TRUE(Settle());
    Account().EmailField()->SetText("nova@vexo.test");
    // The same name is used for the gate's button that opens the form and for the form's button
    // that sends it, so what this click does depends on the card drawn.
    Click("Criar conta Orvik");
    ASSERT_EQ(Account().Drawn(), "registration");
    EXPECT_EQ(Account().EmailField()->Value(), "nova@vexo.test");
    struct Case {
        const char *name, *password, *confirm;
    };
    // Each row breaks one rule: "onze-letras" has 11 characters, one short of 12; the name "N" is
    // a single letter; the last confirmation ends in "?" where the password ends in "!".
    for (const Case& c : { Case { "Nova", "onze-letras", "onze-letras" }, Case { "N", "doze-letras!", "doze-letras!" },
             Case { "Nova", "doze-letras!", "doze-letras?" } }) {
        Account().NameField()->SetText(c.name);
        Account().PasswordField()->SetText(c.password);
        Account().ConfirmField()->SetText(c.confirm);
        Click("Criar conta Orvik");
        EXPECT_EQ(Account().Notice()->Value(), "Confira o nome e confirme a senha de pelo menos 12 caracteres.")
            << c.name << " " << c.password;
    }
    EXPECT_TRUE(service.Requests().empty());
    // The name is still "Nova" from the last row and the e-mail came from the gate, so matching
    // passwords are all that was lacking. "doze-letras!" has exactly 12 characters, the shortest
    // length accepted.
    Account().PasswordField()->SetText("doze-letras!");
    Account().ConfirmField()->SetText("doze-letras!");
    Click("Criar conta Orvik");
    ASSERT_TRUE(Settle());
    EXPECT_TRUE(Platform().Online());

    // The recovery card's way back restores the e-mail that was typed when it opened.
    Click("CONTA");
    Click("SAIR DA CONTA");
    // The recovery card opens after this address is typed and must hand it back, although the
    // gate's fields are drawn anew on return.
    Account().EmailField()->SetText("lembrar@vexo.test");
    Click("Esqueci minha senha");
    EXPECT_EQ(Account().Drawn(), "recovery");
    Click("Voltar ao login");
    EXPECT_EQ(Account().EmailField()->Value(), "lembrar@vexo.test");
}

TEST_F(AccountScreensTest, WalletPillsShowCoinsWithThePortugueseGroupSeparator)
{
    const std::string token = accounts.SignUp(Email, Password, "Jogadora");
    const std::string id = accounts.ByToken(token)->Record.id.value_or("");
    // Changed before Boot(), so the first snapshot the client loads already holds these balances.
    accounts.Update(id, [](fakeservice::FakeAccounts::Account& a) {
        // Five thousand million does not fit in 32 bits, so the balance has to stay 64-bit from
        // the service to the label.
        a.Wallet.coins = 5'000'000'000;
        a.Wallet.diamonds = 1234567;
    });
    VexoSessionStore::Write(service.Origin(), token);
    Boot();
    ASSERT_TRUE(Settle());
    ASSERT_TRUE(Platform().Online());
    // Index 0 is the coin pill and index 1 the diamond pill.
    EXPECT_EQ(Account().HomeBalances()[0]->Value(), "5.000.000.000");
    EXPECT_EQ(Account().HomeBalances()[1]->Value(), "1.234.567");
    Click("CONTA");
    EXPECT_EQ(Account().ScreenBalances()[0]->Value(), "5.000.000.000");
    // The edges of the grouping: zero still prints a digit, three digits get no separator, and the
    // minus sign is not counted as a digit, so -1000 becomes "-1.000".
    EXPECT_EQ(AccountScreen::FormatWhole(0), "0");
    EXPECT_EQ(AccountScreen::FormatWhole(999), "999");
    EXPECT_EQ(AccountScreen::FormatWhole(-1000), "-1.000");
}

TEST_F(AccountScreensTest, TheCardViewportFollowsTheKeyboardButNeverShrinksBelowItsFloor)
{
    Boot();
    ASSERT_TRUE(Settle());
    // A content area of 540 by 960 at scale 0.5, so layout heights are pixels divided by 0.5: the
    // full 960 pixels become 1920.
    ResponsiveLayout::Fit fit;
    fit.Scale = 0.5f;
    fit.Content = { 0, 0, 540, 960 };
    auto height = [&] { return Account().Viewport()->GetComponent<engine::RectTransform>()->Rect().Height; };

    // The keyboard covers the lower half: the viewport shrinks and the focused password field,
    // low on the card, scrolls into view.
    engine::EventSystem::Current()->SetSelectedGameObject(&Account().PasswordField()->Object());
    Account().LayoutAccountViewport(fit, 480);
    // A keyboard top of 480 leaves 960 - 480 = 480 pixels, which is 960 in layout units.
    EXPECT_FLOAT_EQ(height(), 960.0f);
    // A position of 1 is the top of the scroll area, so anything less means that the card was
    // scrolled down.
    EXPECT_LT(Account().Scroll()->VerticalNormalizedPosition(), 1.0f);

    // A top of 900 would leave (960 - 900) / 0.5 = 120, and 5000 is taller than the whole content
    // and would go negative. Both must stop at the floor.
    for (float keyboardTop : { 900.0f, 5000.0f }) {
        Account().LayoutAccountViewport(fit, keyboardTop);
        EXPECT_FLOAT_EQ(height(), AccountScreen::MinimumViewport) << keyboardTop;
    }
    // A top of 0 means that no keyboard is up, so the full 1920 comes back after the small sizes.
    Account().LayoutAccountViewport(fit, 0);
    EXPECT_FLOAT_EQ(height(), 1920.0f);
}

// Kept as a fixture of its own so that just the drawing test asks for a window. The form helpers
// are inherited.
class AccountScreenshotTest : public AccountScreensTest {
protected:
    void SetUp() override
    {
        AccountScreensTest::SetUp();
        // Comes after the base SetUp() and before the test's Boot().
        UseWindow(1080, 1920);
    }
    // Ends both intros, which could otherwise cover the card, then sets the size the pixel checks
    // rely on. The two frames let the new size reach the picture before it is read back.
    std::vector<std::uint8_t> Shot()
    {
        game->Hud()->Opening().StopStudioIntro();
        game->Hud()->Opening().FinishTrajectoryIntro();
        app->Window()->SetResolution(1080, 1920, false);
        Frames(2);
        return ReadScreen(true);
    }
    // Bright pixels in a band of the frame (y downward), where a card's title would be.
    static int Bright(const std::vector<std::uint8_t>& rgba, int y0, int y1)
    {
        int n = 0;
        for (int y = y0; y < y1; ++y)
            for (int x = 0; x < 1080; ++x) {
                // The picture is stored bottom row first, so y = 0 reads row 1919 and y = 259
                // reads row 1660. Each pixel takes 4 bytes, and y must stay within 0 to 1919.
                const size_t i = (size_t(1919 - y) * 1080 + size_t(x)) * 4;
                // All three colour channels must be above 200, so a strong single colour does not
                // count. Alpha is ignored.
                n += rgba[i] > 200 && rgba[i + 1] > 200 && rgba[i + 2] > 200;
            }
        return n;
    }
};

TEST_F(AccountScreenshotTest, GateAndHubAreDrawn)
{
    accounts.SignUp(Email, Password, "Jogadora");
    Boot();
    ASSERT_TRUE(Settle());
    auto gate = Shot();
    // Written before the check, so the picture is there to look at when the check fails.
    vexotest::WriteArtifactPng(gate, 1080, 1920, "account-gate.png");
    // The band has 101 rows of 1080 pixels, 109080 in all. More than 500 bright ones tell a drawn
    // title from an empty band without tying the test to a font's exact pixels.
    EXPECT_GT(Bright(gate, 259, 360), 500) << "the gate's title";

    SignInThroughTheForm(Email, Password);
    ASSERT_TRUE(Settle());
    Click("CONTA");
    auto hub = Shot();
    vexotest::WriteArtifactPng(hub, 1080, 1920, "account-hub.png");
    EXPECT_GT(Bright(hub, 255, 360), 500) << "the hub's title";
}

} // namespace
