/*
 * Gives a test a complete client whose screens write down their calls, and drives it frame by
 * frame. Construct ties the client to the screens, the service's origin and the HTTP client; a
 * test then raises an action, runs frames through Settle or RunUntil, and reads the recorded
 * calls, the stored token and the requests the service saw. Replies are polled and the application
 * advances inside Frame, so an expectation placed right after an action sees just what the client
 * did at once.
 */
#pragma once
// The online client on a headless frame loop against the loopback fake service, through the
// real request helper and HTTP client. The account screens are a recording stand-in: what the
// client told them, and the actions it connected, which tests raise as a player would.
#include "FakeAccounts.h"
#include "FakeService.h"
#include "FakeSignIn.h"
#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/net/HttpClient.h"
#include "engine/platform/SessionStore.h"
#include "online/AccountScreens.h"
#include "online/VexoPlatform.h"
#include "protocol/VexoSessionStore.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <unistd.h>
#include <vector>

// The calls are kept twice: as texts in their order, for tests that ask whether something
// happened, and as the latest state, for tests that ask how it ended.
class RecordingScreens final : public AccountScreens {
public:
    void Connect(AccountActions value) override { actions = std::move(value); }
    void ShowAccountScreen(const PlatformBootstrap* data) override
    {
        Note(data ? "hub:" + data->account.value_or(PlatformAccount {}).email.value_or("") : "gate");
        shown = data ? "hub" : "gate";
    }
    void ClosePlatformScreen() override
    {
        Note("close");
        shown = "closed";
    }
    void PlatformMessage(const std::optional<std::string>& text) override
    {
        // A missing text clears the notice and is recorded as "message:" with nothing after it.
        notice = text.value_or("");
        Note("message:" + notice);
    }
    void RequireAccount(bool value) override
    {
        required = value;
        Note(value ? "require" : "release");
    }
    void SetPasswordFormBusy(bool pending) override
    {
        formBusy = pending;
        Note(pending ? "busy" : "idle");
        if (pending)
            notice = "Conectando à orvik…";
    }
    void SetPlatformSummary(const PlatformBootstrap* data) override
    {
        // A snapshot without a wallet counts as no summary, just like a missing snapshot.
        summaryShown = data && data->wallet;
        Note(summaryShown ? "summary:" + std::to_string(data->wallet->coins) : "summary:none");
    }
    void ShowMenu() override
    {
        Note("menu");
        shown = "menu";
    }
    void RefreshGearAttributes() override { Note("gear"); }
    void SetMissionNotification(int count) override { Note("missions:" + std::to_string(count)); }
    void SetMailNotification(int count) override { Note("mail:" + std::to_string(count)); }

    // Whole texts are compared, so "summary:7" does not match a recorded "summary:70".
    bool Saw(const std::string& call) const { return std::find(calls.begin(), calls.end(), call) != calls.end(); }
    int Count(const std::string& call) const { return static_cast<int>(std::count(calls.begin(), calls.end(), call)); }

    AccountActions actions;
    std::vector<std::string> calls;
    std::string shown { "none" };
    std::string notice;
    bool required { false };
    bool formBusy { false };
    bool summaryShown { false };

private:
    void Note(std::string call) { calls.push_back(std::move(call)); }
};

class PlatformFixture : public testing::Test {
public:
    static constexpr const char* Email = "jogadora@vexo.test";
    static constexpr const char* Password = "senha longa e secreta";

protected:
    PlatformFixture()
    {
        // The clock is shared by the tests of one process, so it starts afresh for this one.
        engine::Time::Reset();
        engine::Log::SetStderrEnabled(false);
        std::string name = testing::UnitTest::GetInstance()->current_test_info()->name();
        // Names of parameterised tests contain a slash, as in "EndAsTheyShould/Ok", which would
        // otherwise make a nested folder.
        std::replace(name.begin(), name.end(), '/', '-');
        folder = std::filesystem::temp_directory_path() / ("vexo-online-" + std::to_string(::getpid()) + "-" + name);
        // A folder left by an earlier process with the same id would bring in its saved session,
        // so it goes first.
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
        // The persistent data folder (the pending match result) lies in the test's own folder.
        ::setenv("VEXO_DATA_DIR", (folder / "data").c_str(), 1);
        store = std::make_unique<engine::SessionStore>(folder / "session-store.json");
        // The session store is handed over as a plain pointer; the fixture keeps ownership and
        // takes the pointer back in its destructor.
        VexoSessionStore::UseStore(store.get());
    }
    ~PlatformFixture() override
    {
        // The platform component refers to the screens, which are declared after the application
        // and so destroyed before it. Clearing the scene here ends the component while they still
        // exist.
        app.Scene().Clear();
        VexoSessionStore::UseStore(nullptr);
        ::unsetenv("VEXO_DATA_DIR");
        std::filesystem::remove_all(folder);
        engine::Log::SetStderrEnabled(true);
    }

    VexoPlatform& Construct()
    {
        // The scene owns the component; the fixture's pointer is borrowed and holds until the
        // scene is cleared.
        platform = &app.Scene().CreateObject("Platform").AddComponent<VexoPlatform>();
        platform->Construct(screens, service.Origin(), &client);
        platform->InventoryChanged = [this] { ++inventoryChanged; };
        platform->RetryCampaignSync = [this] { ++campaignRetries; };
        // Returning true reports the browser as opened, so the sign-in goes on while the test
        // reads the address.
        platform->SignIn().OpenBrowser = [this](const std::string& url) {
            opened.push_back(url);
            return true;
        };
        return *platform;
    }

    // One frame of `seconds` real time; replies that have arrived are taken in first.
    void Frame(double seconds = 1.0 / 60)
    {
        client.Poll(2);
        app.RunFrame(seconds);
    }
    // Frames until the condition holds (bounded); replies take wall time, the clock does not.
    bool RunUntil(const std::function<bool()>& done, double seconds = 1.0 / 60, int frames = 3000)
    {
        // The bound also limits the application's clock: 3000 frames of 1/60 s cover 50 s, and
        // frames of 0.1 s cover 300 s.
        for (int i = 0; i < frames && !done(); ++i)
            Frame(seconds);
        // Asked once more, so a condition met by the last frame still counts.
        return done();
    }
    // Frames until no account operation runs and no request is in flight.
    bool Settle(double seconds = 1.0 / 60)
    {
        // Both parts are needed: a logout request can be in flight after the client stops being
        // busy, and an operation can be busy between two requests.
        return RunUntil([&] { return !platform->Session().busy && client.InFlight() == 0; }, seconds);
    }

    std::string Stored() const { return VexoSessionStore::Read(service.Origin()).value_or(""); }
    int RequestsTo(const std::string& path) const
    {
        int n = 0;
        for (const auto& r : service.Requests())
            n += r.Path == path;
        return n;
    }
    void PasswordSignIn(
        const std::string& email, const std::string& password, const std::optional<std::string>& name = std::nullopt)
    {
        screens.actions.OnPasswordSignIn(email, password, name);
    }
    // A signed-in client with its account's snapshot, reached through the password form.
    void SignedIn()
    {
        // The account is made in the fake directly, so the first request of the sign-in is the
        // login itself.
        accounts.SignUp(Email, Password, "Jogadora");
        PasswordSignIn(Email, Password);
        ASSERT_TRUE(Settle());
        ASSERT_TRUE(platform->Online());
        // Requests and screen calls start empty from here, but the inventory and campaign counters
        // keep what the sign-in added; tests that count them set them to zero.
        service.ClearRequests();
        screens.calls.clear();
    }

    // The service comes first because the accounts and the sign-in fake are built on it.
    fakeservice::FakeService service;
    fakeservice::FakeAccounts accounts { service };
    fakeservice::FakeSignIn signIn { service, accounts };
    engine::HttpClient client { false };
    engine::Application app { engine::HeadlessOptions() };
    std::filesystem::path folder;
    std::unique_ptr<engine::SessionStore> store;
    RecordingScreens screens;
    VexoPlatform* platform { nullptr };
    std::vector<std::string> opened;
    int inventoryChanged { 0 };
    int campaignRetries { 0 };
};
