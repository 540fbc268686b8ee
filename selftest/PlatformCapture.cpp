/*
 * Plays two scripted runs against a service on the same machine. The first registers an account,
 * signs in by password and by a ticket with a proof pair, buys a cosmetic, plays a won and a lost
 * online match and logs out; the second signs in under a role and enters a duel with another
 * client. Requests go through one shared API object whose session token decides who is asking, so
 * the points where it is set and cleared matter. Platform state changes on refresh, which is why
 * direct requests are followed by one before the state is checked. Each step needs the one before
 * it, and a failed check ends the run before its report is written.
 */
#include "selftest/PlatformCapture.h"

#include "controller/CampaignFlow.h"
#include "controller/DuelClient.h"
#include "controller/SelfTestHooks.h"
#include "controller/VexoGame.h"
#include "engine/core/Args.h"
#include "engine/core/Time.h"
#include "engine/net/Uri.h"
#include "engine/platform/Crypto.h"
#include "interface/AccountScreen.h"
#include "interface/GameHud.h"
#include "match/MatchSimulation.h"
#include "online/MatchSettlement.h"
#include "online/PlatformEconomy.h"
#include "online/VexoPlatform.h"
#include "protocol/AccountRecords.h"
#include "protocol/EconomyRecords.h"
#include "protocol/VexoSessionStore.h"
#include "selftest/CaptureSteps.h"
#include "selftest/HudChecks.h"
#include "selftest/SelfTest.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <system_error>

namespace {

using CaptureSteps::Check;

// The screenshot of a step, after every visible button was found inside the safe area.
void Shot(const CaptureSteps::Script& script, const std::string& file)
{
    HudChecks::ValidateVisibleButtons(*script.Game().Hud());
    script.Shot(file);
}

// A variable that is set but empty counts as unset. The value is copied at once, because the
// pointer belongs to the environment and later changes to it may invalidate that.
std::string Setting(const char* name, std::string_view fallback)
{
    const char* value = std::getenv(name);
    return value && *value ? std::string(value) : std::string(fallback);
}

// A new GUID as 32 hexadecimal digits.
std::string GuidDigits()
{
    std::string guid = engine::Crypto::NewGuid();
    guid.erase(std::remove(guid.begin(), guid.end(), '-'), guid.end());
    return guid;
}

// One request to the service, awaited; exactly one of `reply` and `failure` is set after it.
template <typename T, typename Body>
engine::Routine Exchange(VexoApi& api, std::string method, std::string path, Body body, std::optional<T>& reply,
    std::optional<std::string>& failure, std::optional<std::string> key = std::nullopt)
{
    // The callbacks write into the caller's variables, so those must outlive the request. Both
    // should be empty beforehand: a failure left from an earlier exchange would be taken for this
    // one's, which is why callers reset it.
    engine::Routine request = api.Send<T>(
        std::move(method), std::move(path), body, [&reply](T value) { reply = std::move(value); },
        [&failure](std::string text) { failure = std::move(text); }, std::move(key));
    co_await std::move(request);
    // A request can finish without calling either callback; this gives the caller a text to report
    // in that case too.
    if (!reply && !failure)
        failure = std::string(VexoApi::UnavailableText);
}

// Empty when offline, without data, without an account or without an email. An empty result never
// equals a string, so callers can compare it with the expected address directly.
std::optional<std::string> SignedInEmail(VexoPlatform& platform)
{
    if (!platform.Online() || !platform.Data() || !platform.Data()->account)
        return std::nullopt;
    const auto& email = platform.Data()->account->email;
    return email ? std::optional<std::string>(std::string(*email)) : std::nullopt;
}

// Waits each frame until `done` or the deadline (real seconds since start-up).
engine::WaitUntil FramesUntil(std::function<bool()> done, double deadline)
{
    // Ends on success and on timeout alike without saying which, so the caller has to test the
    // condition again. The deadline is a point in time, not a duration.
    return engine::WaitUntil { [done = std::move(done), deadline] {
        return done() || engine::Time::RealtimeSinceStartup() >= deadline;
    } };
}

} // namespace

std::string PlatformCapture::TestPassword() { return Setting("VEXO_TEST_PASSWORD", DefaultPassword); }
std::string PlatformCapture::TestEmailDomain() { return Setting("VEXO_TEST_EMAIL_DOMAIN", DefaultEmailDomain); }

bool PlatformCapture::LoopbackOrigin(std::string_view origin)
{
    // An origin that cannot be parsed counts as not loopback, so the runs refuse it.
    auto uri = engine::Uri::Parse(origin);
    return uri && uri->IsLoopback();
}

// Without the switch the role is "player". When the switch is repeated the last one decides, and a
// refused value leaves the role empty but keeps the given text for the error message.
PlatformCapture::RoleChoice PlatformCapture::DuelRole(const std::vector<std::string>& args)
{
    RoleChoice choice;
    choice.Role = "player";
    // The final argument is never read as the switch: a trailing "-duelRole" names nothing.
    for (size_t i = 0; i + 1 < args.size(); ++i) {
        if (args[i] != RoleSwitch)
            continue;
        choice.Given = args[i + 1];
        // The role becomes part of file names, so only these characters pass; dots and path
        // separators do not. "guest_2" is accepted, while "Guest" fails on its capital letter and
        // a text of 33 characters on its length.
        const bool allowed = !choice.Given.empty() && choice.Given.size() <= 32
            && std::all_of(choice.Given.begin(), choice.Given.end(), [](unsigned char c) {
                   return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_' || c == '-';
               });
        choice.Role = allowed ? std::optional<std::string>(choice.Given) : std::nullopt;
    }
    return choice;
}

engine::Routine PlatformCapture::Platform(VexoGame& game)
{
    const CaptureSteps::Script script(game, PlatformSwitch);
    VexoPlatform& platform = *game.Platform();
    GameHud& hud = *game.Hud();
    SelfTestHooks& hooks = game.SelfTest();
    std::error_code ignored;
    // Removes the report of an earlier run first, so a report found afterwards can only come from
    // a run that passed. The error code overload keeps a failed removal from throwing.
    std::filesystem::remove(hooks.SmokeFile(ReportFile), ignored);

    // 1. Only ever against a fixture on this machine.
    Check(LoopbackOrigin(platform.Api().Origin()), "Platform checks require isolated loopback backend");
    // Comes after the origin check, so the script sends nothing of its own to a service elsewhere.
    co_await script.Wait("start-up", 2.0);

    // 2. The account gate.
    platform.RequireAccount();
    Shot(script, "01-account.png");
    VexoApi& api = platform.Api();

    // 3-4. A new account registered through the gate's form.
    const std::string email = "vexo-preview-" + GuidDigits() + "@" + TestEmailDomain();
    const std::string password = TestPassword();
    AccountScreen::GateForm form;
    form.Registration = true;
    form.Email = email;
    form.Password = password;
    form.Confirm = password;
    form.Name = "Jogador Teste";
    script.Step("registration");
    // Calling an empty std::function would throw a less telling error of its own.
    Check(static_cast<bool>(hud.Account().SubmitForm), "Account creation inside the game failed");
    hud.Account().SubmitForm(form);
    // This deadline also covers the sign-out below: if registration takes 6 of the 20 seconds, the
    // screenshot and the sign-out share the remaining 14.
    double deadline = engine::Time::RealtimeSinceStartup() + 20.0;
    co_await FramesUntil([&] { return platform.Online(); }, deadline);
    // The wait may have ended by timeout, so this tells the cases apart. Comparing the address
    // also proves that the new account is the one signed in.
    Check(SignedInEmail(platform) == email, "Account creation inside the game failed");
    Shot(script, "01b-home-shortcuts.png");
    GameHud::Raise(hud.OnPlatformLogout);

    // 5-6. Signed out locally, then signed in again with the same account.
    script.Step("sign-out after registration");
    co_await FramesUntil([&] { return !platform.Online(); }, deadline);
    Check(!platform.Online(), "Local sign-out failed");
    // The same form is reused: email and password stay, and the fields that only registration
    // needs are emptied.
    form.Registration = false;
    form.Name.clear();
    form.Confirm.clear();
    script.Step("password sign-in");
    hud.Account().SubmitForm(form);
    deadline = engine::Time::RealtimeSinceStartup() + 20.0;
    co_await FramesUntil([&] { return platform.Online(); }, deadline);
    // Read while still signed in, before the logout is raised, since the check is about the
    // session that signing in saves.
    const auto stored = VexoSessionStore::Read(api.Origin());
    Check(SignedInEmail(platform) == email && stored && !stored->empty(),
        "Account login or saved session inside the game failed");
    GameHud::Raise(hud.OnPlatformLogout);

    // 7.
    script.Step("sign-out after sign-in");
    co_await FramesUntil([&] { return !platform.Online(); }, deadline);
    Check(!platform.Online(), "Local sign-out failed");
    SelfTest::Passed("VEXO_PASSWORD_ACCOUNT_OK registration login saved_session");

    // 8. A ready-made account of the fixture stands in for the one the browser page signs in.
    script.Step("development session");
    std::optional<PlatformAuth> dev;
    std::optional<std::string> failure;
    {
        // The block ends the finished request's life before the next one starts; the reply and
        // failure variables stay outside because later steps read them.
        engine::Routine request = Exchange(api, "POST", "/v1/dev/session", DevSession {}, dev, failure);
        co_await std::move(request);
    }
    // A reply can arrive and still lack a field. No failure text exists then, so the invalid-reply
    // text stands in for it.
    Check(dev && dev->accessToken && dev->account && dev->account->id,
        "Development fixture unavailable: " + failure.value_or(std::string(VexoApi::InvalidReplyText)));
    const std::string devToken(*dev->accessToken);
    const std::string devAccount(*dev->account->id);

    // 9. The browser flow's proof pair, made by hand.
    const std::string verifier = GuidDigits() + GuidDigits();
    const std::string challenge = engine::Crypto::Base64Url(engine::Crypto::Sha256(verifier));
    std::optional<AuthTicket> ticket;
    failure.reset();
    script.Step("sign-in ticket");
    {
        engine::Routine request
            = Exchange(api, "POST", "/v1/native-auth/start", AuthStartBody { challenge }, ticket, failure);
        co_await std::move(request);
    }
    Check(ticket && ticket->id && !std::string(*ticket->id).empty(),
        failure.value_or(std::string(VexoApi::InvalidReplyText)));
    const std::string ticketId(*ticket->id);

    // 10. The development account authorises the ticket, as the browser page would, then the
    // game, signed out, polls for it with the verifier.
    api.Session(devToken);
    std::optional<PlatformOk> authorized;
    failure.reset();
    script.Step("ticket authorisation");
    {
        engine::Routine request = Exchange(
            api, "POST", "/v1/native-auth/authorize", TicketAuthorization { ticketId }, authorized, failure);
        co_await std::move(request);
    }
    // Cleared before the poll, so that request carries no session and has to succeed on the ticket
    // and verifier. Otherwise the old token could hide a broken poll.
    api.Session(std::nullopt);
    std::optional<PlatformAuth> polled;
    failure.reset();
    script.Step("ticket poll");
    {
        engine::Routine request
            = Exchange(api, "POST", "/v1/native-auth/poll", AuthPollBody { ticketId, verifier }, polled, failure);
        co_await std::move(request);
    }

    // 11.
    Check(authorized && authorized->ok && polled && polled->account && polled->account->id
            && std::string(*polled->account->id) == devAccount && polled->accessToken,
        "Native PKCE sign-in failed");
    // From here on the game uses the token obtained by the poll, so the steps that follow also
    // test that this token works.
    api.Session(std::string(*polled->accessToken));
    script.Step("bootstrap");
    {
        engine::Routine refresh = platform.Refresh(false);
        co_await std::move(refresh);
    }

    // 12.
    Check(platform.Online(), "Bootstrap failed");
    GameHud::Raise(hud.OnAccount);
    Shot(script, "02-connected.png");
    GameHud::Raise(hud.OnShop);
    Shot(script, "03-shop.png");

    // 13. A cosmetic bought with coins, under a key of its own.
    std::optional<PlatformOk> bought;
    failure.reset();
    script.Step("coin purchase");
    {
        engine::Routine request = Exchange(api, "POST", "/v1/vexo/shop/buy", ShopBuyBody { "ball-fire", "coins", 250 },
            bought, failure, engine::Crypto::NewGuid());
        co_await std::move(request);
    }
    Check(bought && bought->ok, "Coin purchase failed: " + failure.value_or("ok false"));
    {
        // The purchase went straight through the API and returned only an ok flag, so the
        // platform's wallet and inventory have to be fetched again before they are compared.
        engine::Routine refresh = platform.Refresh(false);
        co_await std::move(refresh);
    }

    // 14.
    const auto& data = platform.Data();
    // The balance of 500 is the base for the match rewards checked below.
    Check(platform.Economy().CanUse("Fire") && data && data->wallet && data->wallet->coins == 500,
        "Inventory or wallet did not synchronize");
    game.Campaign().State().SelectBall(1);

    // 15. One online win and one online loss, each paid by the service.
    for (int round = 0; round < 2; ++round) {
        bool started = false;
        MatchSimulation& match = *game.Match();
        // The match starts inside the callback, once the settlement lets it, and not right after
        // this call; the flag tells the waiting loop that it happened.
        platform.Settlement().Begin(1, 1, [&] {
            started = true;
            game.StartMatch();
            match.SetSpecialBall(1);
        });
        script.Step("online match start");
        co_await FramesUntil([&] { return started; }, engine::Time::RealtimeSinceStartup() + 25.0);
        // The screenshot has to come first, because the failing check leaves the routine.
        if (!started) {
            hooks.Capture("failed-online-start.png");
            Check(false, "Online match did not start");
        }
        game.Pause(true);
        co_await script.Wait("paused online match", 15.5);
        game.Pause(false);
        // The sign picks the winner: shots towards positive y win the first round, and shots
        // towards negative y lose the second. At speed 10 a tick of 0.02 seconds covers 0.2 units,
        // taking the ball from 6.55 to 6.75.
        const float y = round == 0 ? 6.55f : -6.55f;
        for (int point = 0; point < 7; ++point) {
            match.SetTestBall({ 2.0f, y }, { 0.0f, round == 0 ? 10.0f : -10.0f });
            match.Tick(0.02f);
        }
        co_await script.Wait("online match end", 1.0);
        // A missing wallet becomes -1, which matches neither expected balance and shows up in the
        // message.
        const std::int64_t coins = platform.Data() && platform.Data()->wallet ? platform.Data()->wallet->coins : -1;
        // The balances build on each other: 500 + 30 for the win is 530, and 10 more for the loss
        // makes 540. Changing the price or the order of the rounds changes both numbers.
        Check(coins == (round == 0 ? 530 : 540), "Server match reward mismatch: " + std::to_string(coins));
        Shot(script, round == 0 ? "04-win.png" : "05-loss.png");
        game.MainMenu();
    }

    // 16.
    std::optional<PlatformOk> loggedOut;
    failure.reset();
    script.Step("logout");
    {
        engine::Routine request = Exchange(api, "POST", "/v1/auth/logout", PlatformOk { true }, loggedOut, failure);
        co_await std::move(request);
    }
    // The local token is dropped whatever the service answered; the check below then requires both
    // the service's confirmation and a client without a session.
    api.Session(std::nullopt);
    Check(loggedOut && loggedOut->ok && !api.Authenticated(), "Logout failed");

    // 17.
    nlohmann::ordered_json report;
    // These values are constants, not measurements. They hold because a differing balance or a
    // failed step would have ended the run earlier.
    report["nativePkce"] = true;
    report["coinPurchase"] = true;
    report["winCoins"] = 30;
    report["loseCoins"] = 10;
    report["wallet"] = 540;
    report["logout"] = true;
    report["realCharges"] = false;
    SelfTest::WriteReport(game, ReportFile, report);
    SelfTest::Passed("VEXO_PLATFORM_OK native_pkce coin_purchase win_loss_rewards logout");
    co_await script.Wait("report", 0.3);
    hooks.EndSelfTest(0);
}

engine::Routine PlatformCapture::Duel(VexoGame& game)
{
    const CaptureSteps::Script script(game, DuelSwitch);
    VexoPlatform& platform = *game.Platform();
    SelfTestHooks& hooks = game.SelfTest();
    VexoApi& api = platform.Api();

    // 1.
    Check(LoopbackOrigin(api.Origin()), "Duel capture requires loopback fixture");
    const RoleChoice choice = DuelRole(engine::Args::All());
    // Checked before the role is dereferenced, and the message repeats the refused text.
    Check(choice.Role.has_value(),
        "The duel role \"" + choice.Given + "\" is refused: a role is 1 to 32 of a-z, 0-9, '_' and '-'");
    const std::string role = *choice.Role;
    co_await script.Wait("start-up", 2.0);

    // 2-3. A fixture account of the role, signed in.
    std::optional<PlatformAuth> dev;
    std::optional<std::string> failure;
    script.Step("development session");
    {
        // The role selects the fixture account, so the two clients need different roles to meet as
        // two players.
        DevSession body;
        body.role = role;
        engine::Routine request = Exchange(api, "POST", "/v1/dev/session", body, dev, failure);
        co_await std::move(request);
    }
    Check(dev && dev->accessToken, failure.value_or(std::string(VexoApi::InvalidReplyText)));
    api.Session(std::string(*dev->accessToken));
    script.Step("bootstrap");
    {
        engine::Routine refresh = platform.Refresh(false);
        co_await std::move(refresh);
    }

    // 4. While duels against players are switched off this opens the duel choices instead.
    game.BeginDuel();
    script.Step("duel start");
    // Used as the wait's condition and again for both checks, so a duel that ends early is noticed
    // as well. The duel object is tested first because it may not exist yet.
    auto inDuel = [&game] { return game.Duel() && game.Duel()->Duel(); };
    co_await FramesUntil(inDuel, engine::Time::RealtimeSinceStartup() + 25.0);
    Check(inDuel(), "The two clients did not enter the duel within 25 seconds");

    // 5.
    co_await script.Wait("duel play", 5.0);
    // Five seconds later the duel must still be running and in play; a match that has already
    // finished would make the screenshot worthless as proof.
    Check(inDuel() && game.Match()->Phase() == MatchPhase::Playing, "Duel stopped before capture");

    // 6.
    Shot(script, "duel-" + role + ".png");
    nlohmann::ordered_json report;
    report["humanDuel"] = true;
    report["serverSnapshots"] = true;
    game.SelfTest().WriteSmokeFile("duel-" + role + ".json", report.dump() + "\n");
    SelfTest::Passed("VEXO_DUEL_SMOKE_OK " + role);
    co_await script.Wait("duel report", 1.0);
    // Leaves the duel for the menu before the self-test ends, after the screenshot and report are
    // written.
    game.MainMenu();
    hooks.EndSelfTest(0);
}
