#pragma once
// The economy, ads and match members of the online client on a headless frame loop against the
// loopback fake service, through the real request helper and HTTP client and the desktop ads
// stand-in. A small session stands in for the account session: it holds the snapshot and the
// shared flags and refreshes the snapshot as the real one does (adopting the pending result and
// configuring the ads after each success). The members can be made anew over the same data
// folder, as after a restart of the game.
#include "FakeAccounts.h"
#include "FakeCampaign.h"
#include "FakeEconomy.h"
#include "FakeService.h"
#include "engine/core/Log.h"
#include "engine/core/RoutineScheduler.h"
#include "engine/core/Time.h"
#include "engine/net/HttpClient.h"
#include "engine/platform/AdsSdk.h"
#include "online/EconomyScreens.h"
#include "online/MatchSettlement.h"
#include "online/NativeCommerce.h"
#include "online/PendingResultStore.h"
#include "online/PlatformEconomy.h"
#include "protocol/VexoApi.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <ostream>
#include <string>
#include <unistd.h>
#include <vector>

class RecordingEconomyScreens final : public EconomyScreens {
public:
    struct Reward {
        std::string Text;
        bool Double { false };
        bool Retry { false };
        int Multiplier { 0 };
        bool operator==(const Reward&) const = default;
        friend void PrintTo(const Reward& r, std::ostream* os)
        {
            *os << "{\"" << r.Text << "\", double " << r.Double << ", retry " << r.Retry << ", x" << r.Multiplier
                << "}";
        }
    };

    void ShowAccountScreen(const PlatformBootstrap* data) override { Note(data ? "hub" : "gate"); }
    void ClosePlatformScreen() override { Note("close"); }
    void PlatformMessage(const std::optional<std::string>& text) override
    {
        messages.push_back(text.value_or(""));
        Note("message:" + text.value_or(""));
    }
    void SetPlatformSummary(const PlatformBootstrap* data) override
    {
        summaryCoins = data && data->wallet ? data->wallet->coins : -1;
    }
    void ShowShopScreen(const PlatformBootstrap& data, PriceText price) override
    {
        Note("shop");
        shopInventory = data.inventory;
        shopPrice = std::move(price);
    }
    void ShowShopSignIn() override { Note("shop-sign-in"); }
    void RefreshShopAfterPurchase() override { Note("shop-refresh"); }
    void StagePreparationMessage(const std::string& text) override { Note("stage:" + text); }
    void SetMatchReward(const std::string& text, bool doubleOffer, bool retry, int multiplier) override
    {
        rewards.push_back(Reward { text, doubleOffer, retry, multiplier });
    }
    void ShowMatchRewardIcons(int coins, int diamonds, int xp) override { icons.push_back({ coins, diamonds, xp }); }
    bool MatchResultVisible() const override { return resultVisible; }

    bool Saw(const std::string& call) const { return std::find(calls.begin(), calls.end(), call) != calls.end(); }
    int Count(const std::string& call) const { return static_cast<int>(std::count(calls.begin(), calls.end(), call)); }
    Reward LastReward() const { return rewards.empty() ? Reward {} : rewards.back(); }

    std::vector<std::string> calls;
    std::vector<std::string> messages;
    std::vector<Reward> rewards;
    std::vector<std::vector<int>> icons;
    std::vector<std::string> shopInventory;
    PriceText shopPrice;
    std::int64_t summaryCoins { -1 };
    bool resultVisible { true };

private:
    void Note(std::string call) { calls.push_back(std::move(call)); }
};

class EconomyFixture : public testing::Test {
protected:
    // The members of the online client this suite covers, made together as the client makes
    // them.
    struct Client {
        Client(EconomyFixture& f)
            : store(f.folder)
            , commerce(f.ads, NativeCommerce::Platform { f.mobile, true })
            , economy(f.Link(), f.screens)
            , match(f.Link(), f.screens, commerce, store)
        {
            commerce.Message = [&f](const std::string& text) { f.screens.PlatformMessage(text); };
            match.OpenMatchChanged = [&f](const std::string& id) { f.openMatch = id; };
            match.AccountRequired = [] { return false; };
            match.AbandonSignIn = [&f] { ++f.generation; };
        }
        PendingResultStore store;
        NativeCommerce commerce;
        PlatformEconomy economy;
        MatchSettlement match;
    };

    EconomyFixture()
    {
        engine::Time::Reset();
        engine::Log::SetStderrEnabled(false);
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
    }
    ~EconomyFixture() override
    {
        routines.StopEverything();
        client.reset();
        std::filesystem::remove_all(folder);
        engine::Log::SetStderrEnabled(true);
    }

    static std::filesystem::path TestFolder()
    {
        std::string name = testing::UnitTest::GetInstance()->current_test_info()->name();
        std::replace(name.begin(), name.end(), '/', '-');
        return std::filesystem::temp_directory_path() / ("vexo-economy-" + std::to_string(::getpid()) + "-" + name);
    }

    PlatformLink Link()
    {
        PlatformLink link { api, busy };
        link.Online = [this] { return api.Authenticated() && data.has_value(); };
        link.Data = [this] { return data ? &*data : nullptr; };
        link.Generation = [this] { return generation; };
        link.Refresh = [this](bool quiet) { return Refresh(quiet); };
        link.Start = [this](engine::Routine r) { return routines.Start(nullptr, std::move(r)); };
        link.Now = [] { return engine::Time::RealtimeSinceStartup(); };
        return link;
    }

    // The session's bootstrap refresh, reduced to what these members rely on.
    engine::Routine Refresh(bool quiet)
    {
        const int at = generation;
        std::optional<PlatformBootstrap> reply;
        std::string failure;
        engine::Routine request = api.Send<PlatformBootstrap>(
            "GET", "/v1/vexo/bootstrap", NoBody {}, [&](PlatformBootstrap value) { reply = std::move(value); },
            [&](std::string text) { failure = std::move(text); });
        co_await std::move(request);
        if (at != generation)
            co_return;
        if (!reply) {
            if (!quiet)
                screens.PlatformMessage(failure);
            co_return;
        }
        data = std::move(reply);
        ++refreshes;
        if (client) {
            client->commerce.Configure(&*data);
            client->match.AdoptPending();
        }
    }

    // Makes the client members (again: a restart over the same data folder).
    Client& Start()
    {
        routines.StopEverything();
        client.reset();
        client = std::make_unique<Client>(*this);
        return *client;
    }

    // Signs an account in: token, then the first refresh.
    void SignIn(const std::string& token)
    {
        ++generation;
        api.Session(token);
        data.reset();
        routines.Start(nullptr, Refresh(true));
        Pump();
        ASSERT_TRUE(data) << "sign-in refresh failed";
    }
    // Logout as the session does it: the members forget, the files stay.
    void SignOut()
    {
        api.Session(std::nullopt);
        data.reset();
        ++generation;
        if (client)
            client->match.Forget();
    }

    std::string NewAccount(const std::string& email)
    {
        std::string token = accounts.SignUp(email, "senha longa", "Jogadora");
        tokens.push_back(token);
        return token;
    }
    std::string AccountId(const std::string& token) const { return *accounts.ByToken(token)->Record.id; }
    PlatformWallet ServiceWallet(const std::string& token) const { return accounts.ByToken(token)->Wallet; }

    // Runs frames (each 0.1 s of real time) until every routine and ad callback is done.
    void Pump(int frames = 3000)
    {
        for (int i = 0; i < frames; ++i) {
            http.Poll(2);
            ads.Deliver();
            routines.RunFramePass();
            if (routines.Count() == 0 && ads.Idle())
                return;
            engine::Time::Advance(0.1);
        }
        FAIL() << "routines did not settle";
    }
    // Runs frames (each `step` s of real time) until the condition holds.
    bool Until(const std::function<bool()>& condition, int frames = 3000, double step = 0.1)
    {
        for (int i = 0; i < frames; ++i) {
            if (condition())
                return true;
            http.Poll(2);
            ads.Deliver();
            routines.RunFramePass();
            engine::Time::Advance(step);
        }
        return condition();
    }
    // Runs frames without waiting for the routines to end.
    void Frames(int count, double seconds = 0.1)
    {
        for (int i = 0; i < count; ++i) {
            http.Poll(2);
            ads.Deliver();
            routines.RunFramePass();
            engine::Time::Advance(seconds);
        }
    }

    std::vector<fakeservice::Request> RequestsTo(const std::string& method, const std::string& path) const
    {
        std::vector<fakeservice::Request> found;
        for (auto& r : service.Requests())
            if (r.Method == method && r.Path == path)
                found.push_back(r);
        return found;
    }

    fakeservice::FakeService service;
    fakeservice::FakeAccounts accounts { service };
    fakeservice::FakeCampaign campaign { service, accounts };
    fakeservice::FakeEconomy economy { service, accounts, campaign };
    engine::HttpClient http { false };
    VexoApi api { service.Origin(), &http };
    engine::RoutineScheduler routines;
    engine::AdsSdk ads { false };
    std::filesystem::path folder { TestFolder() };
    RecordingEconomyScreens screens;
    std::optional<PlatformBootstrap> data;
    bool busy { false };
    int generation { 0 };
    int refreshes { 0 };
    bool mobile { true };
    std::string openMatch;
    std::vector<std::string> tokens;
    std::unique_ptr<Client> client;
};
