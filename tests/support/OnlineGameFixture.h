#pragma once
// The whole game against the loopback service with its account and sign-in routes: a session
// store of the test's own, the service's origin on the command line (unless the suite boots
// offline first and names it itself), and frames that wait a little for the service's replies.
// Suites add the routes they need as members of their own after these.
#include "FakeAccounts.h"
#include "FakeService.h"
#include "FakeSignIn.h"
#include "engine/core/Args.h"
#include "engine/core/Log.h"
#include "engine/net/HttpClient.h"
#include "engine/platform/SessionStore.h"
#include "online/VexoPlatform.h"
#include "protocol/VexoSessionStore.h"
#include "tests/support/GameFixture.h"

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace vexotest {

class OnlineGameFixture : public GameFixture {
protected:
    // `nameService`: the game starts with "-platformApi" and the service's origin.
    explicit OnlineGameFixture(std::string tag, bool nameService = true)
        : GameFixture(std::move(tag))
        , nameService(nameService)
    {
    }
    void SetUp() override
    {
        GameFixture::SetUp();
        engine::Log::SetStderrEnabled(false);
        store = std::make_unique<engine::SessionStore>(data / "session-store.json");
        VexoSessionStore::UseStore(store.get());
        if (nameService)
            NameService();
    }
    void TearDown() override
    {
        GameFixture::TearDown();
        engine::Args::Set(std::vector<std::string> { "vexo" });
        VexoSessionStore::UseStore(nullptr);
        engine::Log::SetStderrEnabled(true);
    }

    // The next start of the game asks the loopback service for its account.
    void NameService() { engine::Args::Set({ "vexo", "-platformApi", service.Origin() }); }
    VexoPlatform& Platform() const { return *game->Platform(); }
    // Frames until `done` holds; replies take wall time, so each frame waits a little for them.
    template <typename Done> bool Until(Done done, int limit = 3000)
    {
        for (int i = 0; i < limit && !done(); ++i) {
            engine::HttpClient::Default().Poll(2);
            Frames(1);
        }
        return done();
    }
    // Frames until no account operation or request is under way.
    bool Settle()
    {
        return Until([&] { return !Platform().Session().busy && engine::HttpClient::Default().InFlight() == 0; });
    }

    const bool nameService;
    fakeservice::FakeService service;
    fakeservice::FakeAccounts accounts { service };
    fakeservice::FakeSignIn signIn { service, accounts };
    std::unique_ptr<engine::SessionStore> store;
};

} // namespace vexotest
