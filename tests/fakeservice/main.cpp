// The fake service as a program of its own, for running the game against a local service:
//     vexo-fakeservice [port]
// Prints the origin to use with -platformApi and serves until interrupted.
#include "FakeAccounts.h"
#include "FakeCampaign.h"
#include "FakeCampaignRewards.h"
#include "FakeDuels.h"
#include "FakeEconomy.h"
#include "FakeProgression.h"
#include "FakeService.h"
#include "FakeSignIn.h"
#include "FakeSocial.h"

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <string>

#include <unistd.h>

int main(int argc, char** argv)
{
    int port = 0;
    if (argc > 1) {
        char* end = nullptr;
        long value = std::strtol(argv[1], &end, 10);
        if (!end || *end != '\0' || value < 0 || value > 65535) {
            std::fprintf(stderr, "usage: %s [port]\n", argv[0]);
            return 2;
        }
        port = static_cast<int>(value);
    }
    sigset_t signals;
    sigemptyset(&signals);
    sigaddset(&signals, SIGINT);
    sigaddset(&signals, SIGTERM);
    // Block before the server threads start so only sigwait below sees them.
    pthread_sigmask(SIG_BLOCK, &signals, nullptr);
    try {
        fakeservice::FakeService service(port);
        fakeservice::FakeAccounts accounts(service);
        fakeservice::FakeDuels duels(service, accounts);
        fakeservice::FakeCampaign campaign(service, accounts);
        fakeservice::FakeCampaignRewards campaignRewards(service, accounts);
        fakeservice::FakeSignIn signIn(service, accounts);
        fakeservice::FakeEconomy economy(service, accounts, campaign);
        fakeservice::FakeSocial social(service, accounts);
        fakeservice::FakeProgression progression(service, accounts);
        std::printf("%s\n", service.Origin().c_str());
        std::fflush(stdout);
        int received = 0;
        sigwait(&signals, &received);
    } catch (const std::exception& error) {
        std::fprintf(stderr, "%s\n", error.what());
        return 1;
    }
    return 0;
}
