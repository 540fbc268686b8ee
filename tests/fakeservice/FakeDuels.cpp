#include "FakeDuels.h"

#include "protocol/RecordJson.h"

#include <cmath>

namespace fakeservice {

FakeDuels::FakeDuels(FakeService& service, FakeAccounts& accountStore)
    : accounts(accountStore)
{
    service.Route("POST", "/v1/vexo/duels/ticket", [this](const Request& request) {
        auto account = accounts.Authorize(request);
        if (!account)
            return FakeAccounts::Unauthorized();
        auto body = protocol::Decode<DuelTicketBody>(request.Body);
        if (!body)
            return Reply::Failure(400, "invalid_body", "Pedido de duelo inválido.");
        std::lock_guard lock(mutex);
        requests.push_back(*body);
        std::string ticket = "duel-tk-" + std::to_string(++issued);
        tickets[ticket] = Issued { *account->Record.id, body->challenge, false };
        return Reply::Json(200, protocol::ToJson(DuelTicket { ticket }));
    });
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

void FakeDuels::Play(SocketPeer& peer)
{
    auto refuse = [&](const char* text) {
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
        auto it = hello && hello->ticket ? tickets.find(*hello->ticket) : tickets.end();
        if (it == tickets.end() || it->second.Used) {
            it = tickets.end();
        } else {
            it->second.Used = true;
            challenge = it->second.Challenge;
            script = next;
            number = issued;
        }
        if (it == tickets.end()) {
            // Refused below, outside the lock.
            number = -1;
        }
    }
    if (number < 0) {
        refuse("Ingresso de duelo inválido.");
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

    for (int i = 1; i <= script.States; ++i) {
        DuelMessage state;
        state.type = "state";
        state.snapshotTime = 0.05f * static_cast<float>(i);
        state.x = 0.1f * static_cast<float>(i);
        state.y = -4.0f + 0.5f * static_cast<float>(i);
        state.vx = 2.0f;
        state.vy = 10.0f;
        state.energy = static_cast<float>(10 * i);
        state.rally = i;
        if (challenge) {
            state.challengeScore = 100 * i;
            state.remaining = 60.0f - state.snapshotTime;
        }
        peer.Send(protocol::Encode(state));
    }

    for (int received = 0; received < script.InputsBeforeEnd;) {
        auto frame = peer.Receive();
        if (!frame)
            return; // the client left: nothing more to say
        auto input = protocol::Decode<DuelInput>(*frame);
        if (!input || input->type != "input")
            continue;
        std::lock_guard lock(mutex);
        inputs.push_back(*input);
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
