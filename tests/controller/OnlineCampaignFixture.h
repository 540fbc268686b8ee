#pragma once
// The whole game on the campaign road against the loopback service: the game is started with the
// service's origin (so its account gate opens), one account is registered at the service, and the
// campaign's reward routes answer. Suites add the service routes they need as members of their own.
#include "FakeAccounts.h"
#include "FakeCampaignRewards.h"
#include "FakeService.h"
#include "FakeSignIn.h"
#include "controller/CampaignContinues.h"
#include "controller/CampaignRewards.h"
#include "engine/core/Args.h"
#include "engine/core/Log.h"
#include "engine/net/HttpClient.h"
#include "engine/platform/SessionStore.h"
#include "online/VexoPlatform.h"
#include "protocol/VexoSessionStore.h"
#include "tests/controller/CampaignRoadFixture.h"

#include <memory>
#include <string>
#include <utility>

namespace campaignroad {

class OnlineCampaignBase : public CampaignRoadBase {
protected:
    OnlineCampaignBase(std::string tag, std::string email, std::string password, std::string name)
        : CampaignRoadBase(std::move(tag))
        , email(std::move(email))
        , password(std::move(password))
        , name(std::move(name))
    {
    }
    void SetUp() override
    {
        GameFixture::SetUp();
        UseHeadless(1080, 1920);
        engine::Log::SetStderrEnabled(false);
        store = std::make_unique<engine::SessionStore>(data / "session-store.json");
        VexoSessionStore::UseStore(store.get());
        engine::Args::Set({ "vexo", "-platformApi", service.Origin() });
        token = accounts.SignUp(email, password, name);
        accountId = *accounts.ByToken(token)->Record.id;
    }
    void TearDown() override
    {
        GameFixture::TearDown();
        engine::Args::Set(std::vector<std::string> { "vexo" });
        VexoSessionStore::UseStore(nullptr);
        engine::Log::SetStderrEnabled(true);
    }

    VexoPlatform& Platform() const { return *game->Platform(); }
    CampaignRewards& Rewards() const { return *game->Campaign().Rewards(); }
    CampaignContinues& Continues() const { return *game->Campaign().Continues(); }

    // Frames until `done` holds; replies take wall time, so each frame waits a little for them.
    template <typename Done> bool Until(Done done, int limit = 3000)
    {
        for (int i = 0; i < limit && !done(); ++i) {
            engine::HttpClient::Default().Poll(2);
            Frames(1);
        }
        return done();
    }
    // Frames until no account operation, request, settlement retry or continue is under way.
    bool Settle()
    {
        return Until([&] {
            return !Platform().Session().busy && engine::HttpClient::Default().InFlight() == 0 && !Rewards().Retrying()
                && !(game->Campaign().Continues() && Continues().Busy());
        });
    }
    // Booted and signed in through the account gate the service's name opens.
    void SignedIn()
    {
        if (!game)
            Boot();
        ASSERT_TRUE(Settle());
        if (!Platform().Online())
            Platform().SignIn().StartPasswordSignIn(email, password, std::nullopt);
        ASSERT_TRUE(Settle());
        ASSERT_TRUE(Platform().Online());
    }
    std::int64_t ServiceCoins() const { return accounts.ByToken(token)->Wallet.coins; }

    const std::string email, password, name;
    fakeservice::FakeService service;
    fakeservice::FakeAccounts accounts { service };
    fakeservice::FakeSignIn signIn { service, accounts };
    fakeservice::FakeCampaignRewards rewardsService { service, accounts };
    std::unique_ptr<engine::SessionStore> store;
    std::string token;
    std::string accountId;
};

} // namespace campaignroad
