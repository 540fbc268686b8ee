/*
 * Puts a client and its service in one test process, where nothing moves until Pump or Until runs
 * a frame: poll HTTP, run one routine pass, advance the engine clock. Routines begun through
 * Starter() share one scheduler, and its count falling to zero is how Pump knows the work is over.
 * SignIn and SignOut change the API session and the account object together, so the two agree.
 */
#pragma once
// Stage rewards and continues on a headless frame loop against the loopback fake service,
// through the real request helper and HTTP client. The account is signed in by token on the
// service; the ads are answered by hand (Complete), so a test decides whether a video was
// earned and when.
#include "CampaignTestAccount.h"
#include "FakeAccounts.h"
#include "FakeCampaignRewards.h"
#include "FakeService.h"
#include "controller/CampaignAds.h"
#include "engine/core/Log.h"
#include "engine/core/Preferences.h"
#include "engine/core/RoutineScheduler.h"
#include "engine/core/Time.h"
#include "engine/net/HttpClient.h"
#include "protocol/VexoApi.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <unistd.h>
#include <vector>

struct TestAds : CampaignAds {
    bool ready { true };
    std::vector<AdIntent> shown;
    std::function<void(bool)> pending;
    int interstitials { 0 };

    bool RewardReady() const override { return ready; }
    void ShowReward(const AdIntent& intent, std::function<void(bool)> completed) override
    {
        shown.push_back(intent);
        // Holds one callback: showing another ad before Complete replaces the earlier one, which
        // then never runs.
        pending = std::move(completed);
    }
    void ShowEndInterstitial() override { ++interstitials; }
    void Complete(bool earned)
    {
        // Moved out and cleared before the call, because the callback may show another ad and
        // store a new pending one. Needs a shown ad first: calling an empty std::function throws.
        auto done = std::move(pending);
        pending = nullptr;
        done(earned);
    }
};

class CampaignServiceFixture : public testing::Test {
protected:
    CampaignServiceFixture()
    {
        // The clock is global, so time advanced by an earlier test would carry over.
        engine::Time::Reset();
        engine::Log::SetStderrEnabled(false);
        std::filesystem::remove(file);
        api.CampaignVersion = 3;
        account.online = false;
        account.id.clear();
    }
    ~CampaignServiceFixture() override
    {
        // Routines stop while the members they may use are alive; ads and account are destroyed
        // before the scheduler.
        routines.StopEverything();
        std::filesystem::remove(file);
        engine::Log::SetStderrEnabled(true);
    }

    static std::filesystem::path TestFile()
    {
        std::string name = testing::UnitTest::GetInstance()->current_test_info()->name();
        // Parameterised names contain a slash, which would read as a directory: "Pays/Restart"
        // becomes "Pays-Restart".
        for (char& c : name)
            if (c == '/')
                c = '-';
        return std::filesystem::temp_directory_path()
            / ("vexo-campaign-rewards-" + std::to_string(::getpid()) + "-" + name + ".json");
    }

    std::string NewAccount(const std::string& email) { return accounts.SignUp(email, "senha longa", "Jogadora"); }
    // The token must belong to a known account, since the lookup is dereferenced unchecked.
    std::string IdOf(const std::string& token) const { return *accounts.ByToken(token)->Record.id; }
    PlatformWallet WalletOf(const std::string& token) const { return accounts.ByToken(token)->Wallet; }
    void SignIn(const std::string& token)
    {
        api.Session(token);
        account.online = true;
        account.id = IdOf(token);
    }
    void SignOut()
    {
        api.Session(std::nullopt);
        account.online = false;
        account.id.clear();
    }

    std::function<void(engine::Routine)> Starter()
    {
        return [this](engine::Routine r) { routines.Start(nullptr, std::move(r)); };
    }

    // Runs frames (each `step` s of real time) until every routine is done.
    void Pump(int frames = 3000, double step = 0.1)
    {
        for (int i = 0; i < frames; ++i) {
            // Polling comes first so that a reply can be seen by its routine in the same frame.
            // The defaults allow 3000 x 0.1 = 300 s of engine time.
            http.Poll(2);
            routines.RunFramePass();
            if (routines.Count() == 0)
                return;
            engine::Time::Advance(step);
        }
        FAIL() << "routines did not settle";
    }
    bool Until(const std::function<bool()>& condition, int frames = 3000, double step = 0.1)
    {
        // Tested before each frame and once after the last, so a condition already true runs no
        // frame. A timeout returns false and, unlike Pump, records no failure.
        for (int i = 0; i < frames; ++i) {
            if (condition())
                return true;
            http.Poll(2);
            routines.RunFramePass();
            engine::Time::Advance(step);
        }
        return condition();
    }

    int Count(const std::string& method, const std::string& path) const
    {
        int n = 0;
        for (auto& r : service.Requests())
            n += r.Method == method && r.Path == path;
        return n;
    }

    // Declaration order matters: the fakes and the API are built from the service, and the API
    // also takes the HTTP client's address.
    fakeservice::FakeService service;
    fakeservice::FakeAccounts accounts { service };
    fakeservice::FakeCampaignRewards rewardsService { service, accounts };
    engine::HttpClient http { false };
    VexoApi api { service.Origin(), &http };
    engine::RoutineScheduler routines;
    std::filesystem::path file { TestFile() };
    CampaignTestAccount account;
    TestAds ads;
};
