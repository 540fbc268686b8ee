#pragma once
// Duels on the fake service: the ticket request of a signed-in account and the duel socket on
// the same origin. Each connection plays the script set in `Next`: it expects the hello with an
// issued, unused ticket (else an "error" message and a policy close), answers "queue", "start",
// a run of "state" snapshots 0.05 s apart, waits for the client's inputs, then sends "end" and
// closes normally.
#include "FakeAccounts.h"
#include "FakeService.h"

#include "protocol/DuelRecords.h"

#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

namespace fakeservice {

class FakeDuels {
public:
    struct Script {
        std::optional<std::string> QueueMessage; // none: a "queue" without text
        std::string OpponentName { "Rival Loopback" };
        int States { 3 };
        int InputsBeforeEnd { 1 };
        bool Won { true };
        std::string Reason { "score" };
        int ChallengeScore { 0 };
    };

    // Installs the routes; the object must outlive the service's use of them.
    FakeDuels(FakeService& service, FakeAccounts& accounts);

    void SetNext(Script script);
    std::vector<DuelTicketBody> TicketRequests() const;
    std::vector<DuelInput> Inputs() const; // every input received, in order

private:
    void Play(SocketPeer& peer);

    FakeAccounts& accounts;
    mutable std::mutex mutex;
    Script next;
    struct Issued {
        std::string AccountId;
        bool Challenge { false };
        bool Used { false };
    };
    std::map<std::string, Issued> tickets;
    std::vector<DuelTicketBody> requests;
    std::vector<DuelInput> inputs;
    int issued { 0 };
};

} // namespace fakeservice
