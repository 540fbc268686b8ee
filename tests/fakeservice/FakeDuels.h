#pragma once
// Duels on the fake service: the ticket request of a signed-in account and the duel socket on
// the same origin. Each connection plays the script set with SetNext: it expects the hello with
// an issued, unused ticket (else an "error" message and a policy close), answers "queue",
// "start", a run of "state" snapshots 0.05 s apart (with "hit" messages and points where the
// script asks), waits for the client's inputs, then sends "end" and closes normally. A script
// can make the connection misbehave once a number of snapshots went out: drop it without a
// close frame, close it, go silent with TCP still open, slip in a frame that is not JSON, or
// refuse the duel outright.
#include "FakeAccounts.h"
#include "FakeService.h"

#include "protocol/DuelRecords.h"

#include <condition_variable>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

namespace fakeservice {

class FakeDuels {
public:
    enum class Misbehaviour {
        None,
        Drop, // the connection ends without a close frame
        Close, // a close frame (1001) before the end
        Stall, // nothing more is sent; inputs are read until the client leaves
        Garbage, // one frame that is not JSON, then the script goes on
        Refuse, // the hello is answered with an "error" message and a policy close
    };
    struct Script {
        std::optional<std::string> QueueMessage; // none: a "queue" without text
        std::string OpponentName { "Rival Loopback" };
        int States { 3 };
        int HitEvery { 0 }; // a "hit" after every n-th snapshot, the player's first (0: none)
        int PointEvery { 0 }; // the player scores after every n-th snapshot (0: never)
        int InputsBeforeEnd { 1 };
        // Inputs read after each snapshot before the next one goes out (0: the snapshots go out
        // back to back), so the match advances only while the client keeps sending.
        int InputsBetweenStates { 0 };
        bool Won { true };
        std::string Reason { "score" };
        int ChallengeScore { 0 };
        Misbehaviour Fault { Misbehaviour::None };
        int FaultAfterStates { 1 }; // snapshots sent before the fault
        std::string RefusalText { "Desafio indisponível no momento." };
    };

    // Installs the routes; the object must outlive the service's use of them.
    FakeDuels(FakeService& service, FakeAccounts& accounts);

    void SetNext(Script script);
    std::vector<DuelTicketBody> TicketRequests() const;
    std::vector<DuelInput> Inputs() const; // every input received, in order
    std::vector<std::string> Hellos() const; // the ticket of every hello, in order
    int FinishedConnections() const; // socket connections whose script has run to its end
    // Waits until that many connections finished, at most `seconds` of real time.
    bool WaitFinishedConnections(int count, double seconds = 10.0) const;

private:
    void Play(SocketPeer& peer);

    FakeAccounts& accounts;
    mutable std::mutex mutex;
    mutable std::condition_variable finishedChanged;
    Script next;
    struct Issued {
        std::string AccountId;
        bool Challenge { false };
        bool Used { false };
    };
    std::map<std::string, Issued> tickets;
    std::vector<DuelTicketBody> requests;
    std::vector<DuelInput> inputs;
    std::vector<std::string> hellos;
    int issued { 0 };
    int finished { 0 };
};

} // namespace fakeservice
