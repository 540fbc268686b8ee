// The duel over the fake service's socket, with the real WebSocket client: ticket through
// VexoApi, the socket address derived from the origin, the hello, and every server message
// dispatched on its type; plus frames a service might garble.
#include "FakeAccounts.h"
#include "FakeDuels.h"
#include "FakeService.h"
#include "engine/core/RoutineScheduler.h"
#include "engine/net/WebSocket.h"
#include "protocol/DuelRecords.h"
#include "protocol/VexoApi.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using fakeservice::FakeService;

namespace {

// Plays whole duels through the real client code against a fake service. Ticket signs an account
// up and fetches a ticket over HTTP; Play spends a ticket on a socket, pumps it until it closes
// and returns the events in the order they came. The tests compare that order, the decoded
// messages and what the fake duels recorded. Both waiting loops are bounded, so a lost reply fails
// the test instead of hanging it.
class DuelSocketTest : public testing::Test {
protected:
    // Signs an account in and asks for a ticket the way the duel client does.
    std::string Ticket(const DuelTicketBody& body)
    {
        // The ticket request needs this session; without it the service refuses, as
        // TicketNeedsASignedInAccount shows.
        api.Session(accounts.SignUp("duelista@vexo.test", "segredo1", "Duelista"));
        std::optional<DuelTicket> ticket;
        auto id = routines.Start(nullptr,
            api.Send<DuelTicket>(
                "POST", "/v1/vexo/duels/ticket", body, [&](DuelTicket t) { ticket = t; }, nullptr));
        // Nothing else drives the request here, so each turn pumps the HTTP client and then the
        // scheduler that runs the routine.
        for (int i = 0; i < 2000 && routines.IsRunning(id); ++i) {
            client.Poll(5);
            routines.RunFramePass();
        }
        // Both the reply and the text inside it are optional. On failure the caller gets an empty
        // string, so neither is dereferenced while unset.
        EXPECT_TRUE(ticket && ticket->ticket);
        return ticket && ticket->ticket ? *ticket->ticket : std::string();
    }

    // Connects, sends the hello when open and one input after "start"; records every dispatch.
    std::vector<std::string> Play(const std::string& ticket, std::vector<DuelMessage>* messages = nullptr)
    {
        std::vector<std::string> seen;
        engine::WebSocket socket(DuelSocketAddress(api.Origin()));
        bool closed = false;
        DuelHandlers handlers;
        // The name is captured by value because it is a parameter of the outer lambda, which has
        // returned by the time the inner one runs.
        auto note = [&](const char* name) {
            return [&, name](const DuelMessage& m) {
                seen.push_back(name);
                if (messages)
                    messages->push_back(m);
            };
        };
        handlers.OnQueue = note("queue");
        handlers.OnState = note("state");
        handlers.OnHit = note("hit");
        handlers.OnEnd = note("end");
        handlers.OnError = note("error");
        // An invalid frame is noted in seen only, so indexes into messages skip it.
        handlers.OnInvalid = [&] { seen.push_back("invalid"); };
        // Written out instead of made by note, because the client also has to answer the start
        // with an input.
        handlers.OnStart = [&](const DuelMessage& m) {
            seen.push_back("start");
            if (messages)
                messages->push_back(m);
            DuelInput input;
            input.x = 0.25f;
            input.special = true;
            socket.Send(protocol::Encode(input));
        };
        // The hello can only go out once the connection is open, and it is what carries the
        // ticket; the address does not.
        socket.OnOpen = [&] { socket.Send(protocol::Encode(DuelHello { ticket })); };
        socket.OnMessage = [&](const std::string& frame) { DispatchDuelFrame(frame, handlers); };
        // The close code becomes an entry of its own, such as "close:1000", and ends the loop
        // below.
        socket.OnClose = [&](int code, const std::string&) {
            closed = true;
            seen.push_back("close:" + std::to_string(code));
        };
        // All callbacks are set before connecting, so no early event is missed.
        socket.Connect();
        for (int i = 0; i < 2000 && !closed; ++i)
            socket.DispatchMessageQueue(5);
        EXPECT_TRUE(closed);
        return seen;
    }

    // The order of these members matters: they are built from top to bottom, accounts and duels
    // take the service, and api takes the address of the client.
    FakeService service;
    fakeservice::FakeAccounts accounts { service };
    fakeservice::FakeDuels duels { service, accounts };
    engine::HttpClient client { false };
    VexoApi api { service.Origin(), &client };
    engine::RoutineScheduler routines;
};

} // namespace

TEST_F(DuelSocketTest, ADuelQueuesStartsStreamsStatesAndEnds)
{
    auto ticket = Ticket(DuelTicketBody::For(1, true, false));
    std::vector<DuelMessage> messages;
    auto seen = Play(ticket, &messages);
    EXPECT_EQ(seen, (std::vector<std::string> { "queue", "start", "state", "state", "state", "end", "close:1000" }));
    // Seven events but six messages, since the close carries none.
    ASSERT_EQ(messages.size(), 6u);
    EXPECT_EQ(QueueText(messages[0]), "PROCURANDO OPONENTE…\n\nVoltar cancela a busca.");
    EXPECT_EQ(messages[1].opponentName, "Rival Loopback");
    // The three states are 0.05 apart: index 2 is the first, at 0.05, and index 4 the third, at
    // 0.15.
    EXPECT_FLOAT_EQ(messages[2].snapshotTime, 0.05f);
    EXPECT_FLOAT_EQ(messages[4].snapshotTime, 0.15f);
    EXPECT_TRUE(messages[5].won);
    EXPECT_EQ(messages[5].matchId, "duel-match-1");
    ASSERT_EQ(duels.Inputs().size(), 1u);
    EXPECT_FLOAT_EQ(duels.Inputs()[0].x, 0.25f);
    EXPECT_TRUE(duels.Inputs()[0].special);
    ASSERT_EQ(duels.TicketRequests().size(), 1u);
    EXPECT_EQ(duels.TicketRequests()[0].ballId, 1);
    EXPECT_TRUE(duels.TicketRequests()[0].fallback);
}

TEST_F(DuelSocketTest, ChallengeCarriesItsScoreAndQueueText)
{
    fakeservice::FakeDuels::Script script;
    script.QueueMessage = "Desafio semanal: aguardando";
    script.ChallengeScore = 4200;
    // With one state the messages are queue 0, start 1, state 2 and end 3.
    script.States = 1;
    duels.SetNext(script);
    auto ticket = Ticket(DuelTicketBody::For(2, true, true));
    std::vector<DuelMessage> messages;
    Play(ticket, &messages);
    ASSERT_EQ(messages.size(), 4u);
    EXPECT_EQ(QueueText(messages[0]), "Desafio semanal: aguardando");
    EXPECT_TRUE(messages[1].challenge);
    EXPECT_EQ(messages[2].challengeScore, 100);
    EXPECT_EQ(messages[3].challengeScore, 4200);
    // Ball 2 was asked for, but a challenge ticket reaches the service with ball 0.
    EXPECT_EQ(duels.TicketRequests()[0].ballId, 0);
}

TEST_F(DuelSocketTest, AReusedOrUnknownTicketIsRefused)
{
    auto ticket = Ticket(DuelTicketBody::For(0, true, false));
    Play(ticket);
    std::vector<DuelMessage> messages;
    // The first Play used the ticket up. The second gets the error before the close, and 1008 is
    // the WebSocket code for a policy violation.
    auto seen = Play(ticket, &messages);
    EXPECT_EQ(seen, (std::vector<std::string> { "error", "close:1008" }));
    EXPECT_EQ(messages[0].message, "Ingresso de duelo inválido.");
    EXPECT_EQ(Play("forjado"), (std::vector<std::string> { "error", "close:1008" }));
}

TEST_F(DuelSocketTest, GarbledFramesAreReportedAndUnknownTypesIgnored)
{
    // This script takes the place of the fake duels' own on the same path and never looks at the
    // ticket, so Play can pass any text.
    service.Socket("/v1/vexo/duels/socket", [](fakeservice::SocketPeer& peer) {
        peer.Receive(); // the hello
        peer.Send("isto não é JSON");
        peer.Send(R"({"type":"ping"})");
        peer.Send(R"({"type":"state","snapshotTime":0})");
        peer.Send(R"({"type":"hit","x":0.5,"y":-6,"special":true})");
        peer.Drop();
    });
    std::vector<DuelMessage> messages;
    auto seen = Play("qualquer", &messages);
    // The ping leaves no entry, and one unreadable frame does not stop the later ones. A client
    // reports 1006 when the connection ends without a close frame, as it does after Drop.
    EXPECT_EQ(seen, (std::vector<std::string> { "invalid", "state", "hit", "close:1006" }));
    EXPECT_EQ(messages[0].snapshotTime, 0.0f);
    EXPECT_TRUE(messages[1].special);
}

TEST_F(DuelSocketTest, TicketNeedsASignedInAccount)
{
    std::string failure;
    // No session was set on api, so only the failure callback is expected to run.
    auto id = routines.Start(nullptr,
        api.Send<DuelTicket>("POST", "/v1/vexo/duels/ticket", DuelTicketBody::For(0, false, false), nullptr,
            [&](std::string text) { failure = text; }));
    for (int i = 0; i < 2000 && routines.IsRunning(id); ++i) {
        client.Poll(5);
        routines.RunFramePass();
    }
    EXPECT_EQ(failure, "Sessão expirada. Entre novamente.");
}
