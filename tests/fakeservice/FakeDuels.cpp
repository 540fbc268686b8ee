/*
 * Hands out numbered tickets over HTTP and plays a scripted duel for a valid ticket presented on
 * the socket. Play marks the ticket used and takes its own copy of the script under the mutex,
 * then sends and receives without holding it, so a slow client does not block other connections or
 * the test's own calls. The mutex is taken again just to store an input or to count the
 * connection's end.
 */
#include "FakeDuels.h"

#include "protocol/RecordJson.h"

#include <chrono>
#include <cmath>

namespace fakeservice {

FakeDuels::FakeDuels(FakeService& service, FakeAccounts& accountStore)
    : accounts(accountStore)
{
    service.Route("POST", "/v1/vexo/duels/ticket",
        accountStore.SignedIn([this](const Request& request, const FakeAccounts::Account&, const std::string& id) {
            auto body = protocol::Decode<DuelTicketBody>(request.Body);
            if (!body)
                return Reply::Failure(400, "invalid_body", "Pedido de duelo inválido.");
            std::lock_guard lock(mutex);
            requests.push_back(*body);
            std::string ticket = "duel-tk-" + std::to_string(++issued);
            tickets[ticket] = Issued { id, body->challenge, false };
            return Reply::Json(200, protocol::ToJson(DuelTicket { ticket }));
        }));
    service.Socket("/v1/vexo/duels/socket", [this](SocketPeer& peer) { Play(peer); });
}

void FakeDuels::SetNext(Script script)
{
    std::lock_guard lock(mutex);
    next = std::move(script);
}

std::vector<DuelTicketBody> FakeDuels::TicketRequests() const
{
    std::lock_guard lock(mutex);
    return requests;
}

std::vector<DuelInput> FakeDuels::Inputs() const
{
    std::lock_guard lock(mutex);
    return inputs;
}

std::vector<std::string> FakeDuels::Hellos() const
{
    std::lock_guard lock(mutex);
    return hellos;
}

int FakeDuels::FinishedConnections() const
{
    std::lock_guard lock(mutex);
    return finished;
}

bool FakeDuels::WaitFinishedConnections(int count, double seconds) const
{
    std::unique_lock lock(mutex);
    // The condition is checked before waiting, so connections that finished before the call count
    // too; false means the time ran out first.
    return finishedChanged.wait_for(lock, std::chrono::duration<double>(seconds), [&] { return finished >= count; });
}

void FakeDuels::Play(SocketPeer& peer)
{
    // Counted however the script ends, so tests can wait for a connection to be over.
    struct Count {
        // Created ahead of the first read, so early returns such as a refused ticket are counted
        // as well. The lock is released before the notification so that a woken waiter can take
        // it.
        FakeDuels& self;
        ~Count()
        {
            {
                std::lock_guard lock(self.mutex);
                ++self.finished;
            }
            self.finishedChanged.notify_all();
        }
    } count { *this };
    auto refuse = [&](const std::string& text) {
        DuelMessage error;
        error.type = "error";
        error.message = text;
        peer.Send(protocol::Encode(error));
        peer.Close(1008, "ticket");
    };
    auto helloText = peer.Receive();
    if (!helloText)
        return;
    auto hello = protocol::Decode<DuelHello>(*helloText);
    Script script;
    bool challenge = false;
    int number = 0;
    {
        std::lock_guard lock(mutex);
        // A hello that cannot be read or has no ticket is logged as an empty string, so the list
        // keeps one entry per hello.
        hellos.push_back(hello && hello->ticket ? *hello->ticket : std::string());
        auto it = hello && hello->ticket ? tickets.find(*hello->ticket) : tickets.end();
        if (it == tickets.end() || it->second.Used) {
            number = -1; // refused below, outside the lock
        } else {
            // Spent before the script's fault is looked at, so a ticket that meets a scripted
            // refusal cannot be presented again.
            it->second.Used = true;
            challenge = it->second.Challenge;
            script = next;
            // The ticket's trailing number names the room and the match: "duel-tk-12" gives 12,
            // then "room-12" and "duel-match-12". Numbers start at 1, which leaves -1 free to mean
            // refused.
            number = std::stoi(it->first.substr(it->first.rfind('-') + 1));
        }
    }
    if (number < 0) {
        refuse("Ingresso de duelo inválido.");
        return;
    }
    if (script.Fault == Misbehaviour::Refuse) {
        refuse(script.RefusalText);
        return;
    }

    DuelMessage queue;
    queue.type = "queue";
    queue.message = script.QueueMessage;
    peer.Send(protocol::Encode(queue));

    DuelMessage start;
    start.type = "start";
    start.roomId = "room-" + std::to_string(number);
    start.opponentName = script.OpponentName;
    start.challenge = challenge;
    peer.Send(protocol::Encode(start));

    // Returns false when the connection is over.
    auto record = [&](const std::string& frame) {
        auto input = protocol::Decode<DuelInput>(frame);
        // Frames that are not inputs are neither stored nor counted by the waits below.
        if (!input || input->type != "input")
            return false;
        std::lock_guard lock(mutex);
        inputs.push_back(*input);
        return true;
    };
    auto misbehave = [&]() -> bool {
        switch (script.Fault) {
        case Misbehaviour::Drop:
            peer.Drop();
            return false;
        case Misbehaviour::Close:
            peer.Close(1001, "going away");
            return false;
        case Misbehaviour::Stall:
            while (auto frame = peer.Receive())
                record(*frame);
            return false;
        case Misbehaviour::Garbage:
            peer.Send("isto não é JSON {");
            return true;
        case Misbehaviour::None:
        case Misbehaviour::Refuse:
            return true;
        }
        return true;
    };

    int playerScore = 0;
    int hits = 0;
    // Runs one step past the last snapshot so that a fault can also strike between it and the end:
    // with 3 states and FaultAfterStates 3, the fault comes at i = 3, before the break. A value
    // above States never strikes.
    for (int i = 0; i <= script.States; ++i) {
        if (i == script.FaultAfterStates && !misbehave())
            return;
        if (i == script.States)
            break;
        const int n = i + 1;
        DuelMessage state;
        state.type = "state";
        state.snapshotTime = 0.05f * static_cast<float>(n);
        state.x = 0.1f * static_cast<float>(n);
        state.y = -4.0f + 0.5f * static_cast<float>(n);
        state.vx = 2.0f;
        state.vy = 10.0f;
        state.energy = static_cast<float>(10 * n);
        state.rally = n;
        // The first test also keeps a zero from reaching the remainder. With PointEvery 2 and 3
        // states, the one point falls on the second snapshot.
        if (script.PointEvery > 0 && n % script.PointEvery == 0)
            ++playerScore;
        state.playerScore = playerScore;
        // The second snapshot, for example, has time 0.1, challenge score 200 and 59.9 remaining.
        if (challenge) {
            state.challengeScore = 100 * n;
            state.remaining = 60.0f - state.snapshotTime;
        }
        peer.Send(protocol::Encode(state));
        if (script.HitEvery > 0 && n % script.HitEvery == 0) {
            DuelMessage hit;
            hit.type = "hit";
            hit.x = state.x;
            hit.y = hits % 2 == 0 ? -5.6f : 5.6f;
            hit.special = false;
            ++hits;
            peer.Send(protocol::Encode(hit));
        }
        // Only valid inputs move the count, so a stray frame does not let the next snapshot out
        // early.
        for (int received = 0; received < script.InputsBetweenStates;) {
            auto frame = peer.Receive();
            if (!frame)
                return;
            if (record(*frame))
                ++received;
        }
    }

    for (int received = 0; received < script.InputsBeforeEnd;) {
        auto frame = peer.Receive();
        if (!frame)
            return; // the client left: nothing more to say
        if (record(*frame))
            ++received;
    }

    DuelMessage end;
    end.type = "end";
    end.won = script.Won;
    end.reason = script.Reason;
    end.challenge = challenge;
    end.challengeScore = script.ChallengeScore;
    end.matchId = "duel-match-" + std::to_string(number);
    peer.Send(protocol::Encode(end));
    peer.Close(1000, "end");
}

} // namespace fakeservice
