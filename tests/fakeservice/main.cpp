// The fake service as a program of its own, for running the game against a local service:
//     vexo-fakeservice [--journal FILE] [port]
// Prints the origin to use with -platformApi and serves until interrupted (SIGINT or SIGTERM).
// It serves the fixture the game's online captures expect; with --journal it writes what it saw
// and holds to FILE as JSON when it stops.
#include "FakeAccounts.h"
#include "FakeCaptureFixture.h"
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
#include <filesystem>
#include <fstream>
#include <string>

#include <unistd.h>

int main(int argc, char** argv)
{
    int port = 0;
    std::string journal;
    int next = 1;
    if (next + 1 < argc && std::string(argv[next]) == "--journal") {
        journal = argv[next + 1];
        next += 2;
    }
    if (next < argc) {
        char* end = nullptr;
        long value = std::strtol(argv[next], &end, 10);
        if (!end || *end != '\0' || value < 0 || value > 65535 || next + 1 < argc) {
            std::fprintf(stderr, "usage: %s [--journal FILE] [port]\n", argv[0]);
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
        fakeservice::UseCaptureFixture(accounts, economy);
        std::printf("%s\n", service.Origin().c_str());
        std::fflush(stdout);
        int received = 0;
        sigwait(&signals, &received);
        if (!journal.empty()) {
            // Whole or not at all: a reader never sees half a journal.
            const std::filesystem::path target(journal);
            const std::filesystem::path temporary = target.string() + ".part";
            {
                std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
                out << fakeservice::Journal(service, accounts).dump(2) << "\n";
                if (!out.flush()) {
                    std::fprintf(stderr, "could not write %s\n", temporary.c_str());
                    return 1;
                }
            }
            std::filesystem::rename(temporary, target);
        }
    } catch (const std::exception& error) {
        std::fprintf(stderr, "%s\n", error.what());
        return 1;
    }
    return 0;
}
