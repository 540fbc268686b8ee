// The duel client against the loopback service's duel socket, with the real WebSocket and HTTP
// clients: a whole weekly challenge to its result, the notices of every way a connection fails,
// frames that are not JSON, the input period, the pause, and attempts replaced by newer ones.
// The client's real-time clock is driven by the test, one simulated frame at a time.
#include "controller/DuelClient.h"

#include "FakeAccounts.h"
#include "FakeDuels.h"
#include "FakeService.h"
#include "engine/core/RoutineScheduler.h"
#include "engine/net/HttpClient.h"
#include "match/MatchSimulation.h"
#include "protocol/VexoApi.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using fakeservice::FakeDuels;
using Misbehaviour = FakeDuels::Misbehaviour;

namespace {

constexpr double Frame60 = 1.0 / 60.0;

// Wires every callback of the client to a counter or a list, so a test plays a script and then
// reads what the client reported, in order. Nothing advances by itself on the client's side:
// network replies, routines, socket messages and the clock move only when a test calls Frame or
// does those steps by hand.
class DuelClientTest : public testing::Test {
protected:
    DuelClientTest()
    {
        api.Session(accounts.SignUp("duelista@vexo.test", "segredo1", "Duelista"));
        client.Online = [this] { return online; };
        // Not 0 on purpose: the challenge test expects ballId 0 in the ticket request, which an
        // equipped ball of 0 could not tell apart.
        client.EquippedBall = [] { return 2; };
        client.OwnsBall = [](int) { return true; };
        // Read through the fixture at each call, so a test can move the target between two inputs.
        client.PaddleTarget = [this] { return target; };
        client.ShowDuelChoices = [this] { ++choices; };
        client.SignInRequired = [this] { ++signIn; };
        client.Notice = [this](const std::string& text) { notices.push_back(text); };
        client.Waiting = [this](const std::string& text) { waiting.push_back(text); };
        // Keeps the simulated time of the stop as well, from which the stall test measures the
        // silence.
        client.Stopped = [this] {
            ++stopped;
            stoppedAt = now;
        };
        client.Started = [this](const std::string& opponent, bool challenge) {
            started.push_back(opponent);
            startedChallenge = challenge;
        };
        client.WeeklyScore = [this](int score, float remaining) { scores.push_back({ score, remaining }); };
        client.Hit = [this](glm::vec2 at, bool player, bool special) { hits.push_back({ at, player, special }); };
        client.Ended = [this](const DuelClient::Outcome& outcome) { ended.push_back(outcome); };
        client.Settle = [this](const std::string& id) { settled.push_back(id); };
        client.WeeklyScoreCleared = [this] { ++cleared; };
        client.PauseCard = [this](bool open) { pauseCards.push_back(open); };
    }

    // One frame of the game loop: replies and routines, the socket's queue, then the duel step.
    void Frame(double dt = Frame60)
    {
        // Replies come first, so a routine waiting for one can go on in the same frame.
        http.Poll(1);
        routines.RunFramePass();
        client.DispatchMessages(5);
        // The clock moves after the messages are dispatched and before the update, so the update
        // sees a time that already includes its own dt.
        now += dt;
        client.Update(static_cast<float>(dt));
    }
    // Runs frames until the condition holds, or gives up after the limit: 3000 frames are 50
    // simulated seconds, well above the ten of a stall. The condition is asked again at the end,
    // so one met in the very last frame counts; it must be free of side effects.
    template <class Done> bool RunUntil(Done done, int frames = 3000)
    {
        for (int i = 0; i < frames && !done(); ++i)
            Frame();
        return done();
    }
    // The script is handed over before the duel begins, so the service has it by the time the
    // client connects.
    void Play(FakeDuels::Script script)
    {
        duels.SetNext(std::move(script));
        client.BeginDuel(true);
    }

    struct HitSeen {
        glm::vec2 At;
        bool Player;
        bool Special;
    };
    struct ScoreSeen {
        int Score;
        float Remaining;
    };

    // The order of these members matters. The accounts and duels are built on the service, the api
    // on its origin and the HTTP client, and the duel client on the match and the api. Destruction
    // runs in reverse, so the duel client goes before everything it points to.
    fakeservice::FakeService service;
    fakeservice::FakeAccounts accounts { service };
    FakeDuels duels { service, accounts };
    engine::HttpClient http { false };
    VexoApi api { service.Origin(), &http };
    engine::RoutineScheduler routines;
    MatchSimulation match { 7 };
    double now { 0.0 };
    DuelClient client { match, &api, [this](engine::Routine r) { routines.Start(nullptr, std::move(r)); },
        [this] { return now; } };

    bool online { true };
    float target { 0.0f };
    int choices { 0 }, signIn { 0 }, stopped { 0 }, cleared { 0 };
    // Simulated time starts at 0 and only grows, so -1 means that no stop was seen.
    double stoppedAt { -1.0 };
    bool startedChallenge { false };
    std::vector<std::string> notices, waiting, started, settled;
    std::vector<ScoreSeen> scores;
    std::vector<HitSeen> hits;
    std::vector<DuelClient::Outcome> ended;
    std::vector<bool> pauseCards;
};

} // namespace

TEST_F(DuelClientTest, AWeeklyChallengePlaysToItsResultAndSettles)
{
    FakeDuels::Script script;
    script.States = 6;
    script.HitEvery = 2;
    script.PointEvery = 3;
    script.InputsBeforeEnd = 2;
    script.ChallengeScore = 4200;
    script.Won = true;
    Play(script);
    // No frame has run yet: the first waiting text and the starting state come from BeginDuel
    // itself, not from a reply.
    ASSERT_FALSE(waiting.empty());
    EXPECT_EQ(waiting.front(), "Preparando o desafio da semana…");
    EXPECT_TRUE(client.Starting());

    ASSERT_TRUE(RunUntil([&] { return !ended.empty(); }));
    ASSERT_EQ(duels.TicketRequests().size(), 1u);
    EXPECT_TRUE(duels.TicketRequests()[0].challenge);
    EXPECT_EQ(duels.TicketRequests()[0].ballId, 0); // the equipped ball does not enter a challenge
    EXPECT_FALSE(duels.TicketRequests()[0].fallback);
    ASSERT_GE(waiting.size(), 2u);
    EXPECT_EQ(waiting[1], "PROCURANDO OPONENTE…\n\nVoltar cancela a busca.");
    EXPECT_EQ(started, (std::vector<std::string> { "Rival Loopback" }));
    EXPECT_TRUE(startedChallenge);
    EXPECT_FALSE(match.MatchAbilitiesEnabled());

    // One score report for each of the six scripted states. Together they are worth 600 points and
    // take 0.3 off the 60 seconds.
    ASSERT_EQ(scores.size(), 6u);
    EXPECT_EQ(scores.back().Score, 600);
    EXPECT_FLOAT_EQ(scores.back().Remaining, 60.0f - 0.3f);
    // HitEvery is 2, so six states bring 6 / 2 = 3 hits, and the first two come from different
    // sides.
    ASSERT_EQ(hits.size(), 3u);
    EXPECT_TRUE(hits[0].Player);
    EXPECT_FALSE(hits[1].Player);
    EXPECT_FLOAT_EQ(hits[0].At.x, 0.2f);

    ASSERT_EQ(ended.size(), 1u);
    EXPECT_TRUE(ended[0].Won);
    EXPECT_TRUE(ended[0].Challenge);
    EXPECT_EQ(ended[0].ChallengeScore, 4200);
    EXPECT_EQ(ended[0].Opponent, "Rival Loopback");
    EXPECT_EQ(ended[0].MatchId, "duel-match-1");
    EXPECT_EQ(settled, (std::vector<std::string> { "duel-match-1" }));
    EXPECT_EQ(match.Phase(), MatchPhase::Finished);
    EXPECT_EQ(match.PlayerScore(), 7);
    EXPECT_EQ(match.OpponentScore(), 0);
    EXPECT_FALSE(client.Duel());
    EXPECT_TRUE(client.DuelEnded());
    // Exactly the two inputs the script waits for before it ends the match: the client sends no
    // further one after the result.
    ASSERT_EQ(duels.Inputs().size(), 2u);
    EXPECT_EQ(duels.Inputs()[0].type, "input");

    // The service's close after the end is not a failure.
    ASSERT_TRUE(RunUntil([&] { return !client.HasSocket(); }));
    EXPECT_EQ(stopped, 0);
    EXPECT_TRUE(notices.empty());
    EXPECT_NE(waiting.back(), "Conexão encerrada. Durante um duelo, sair conta como abandono.");
}

TEST_F(DuelClientTest, AFrameThatIsNotJsonIsReportedAndPlayGoesOn)
{
    FakeDuels::Script script;
    script.States = 4;
    script.Fault = Misbehaviour::Garbage;
    script.FaultAfterStates = 2;
    Play(script);
    ASSERT_TRUE(RunUntil([&] { return !ended.empty(); }));
    EXPECT_EQ(notices, (std::vector<std::string> { "Resposta inválida do servidor." }));
    // The bad frame comes after two of the four states. All four still count, so the connection
    // survived it.
    EXPECT_EQ(scores.size(), 4u);
    EXPECT_EQ(stopped, 0);
}

// One way for a connection to fail. Name becomes the suffix of the generated test name, so it may
// hold only letters, digits and underscores; Notice is the text that must be left on the waiting
// screen.
struct FailureCase {
    const char* Name;
    Misbehaviour Fault;
    int AfterStates;
    std::string Notice;
};

class DuelFailureTest : public DuelClientTest, public testing::WithParamInterface<FailureCase> { };

TEST_P(DuelFailureTest, StopsPlayWithItsNoticeAndReportsNothingMore)
{
    FakeDuels::Script script;
    script.States = 5;
    // Far more inputs than the test sends, so the scripted end cannot arrive first and the fault
    // alone stops play.
    script.InputsBeforeEnd = 1000;
    script.Fault = GetParam().Fault;
    script.FaultAfterStates = GetParam().AfterStates;
    Play(script);
    ASSERT_TRUE(RunUntil([&] { return stopped > 0; }));
    // A failure's text goes to the waiting screen, not to Notice, which is why the list of notices
    // must still be empty at the end.
    EXPECT_EQ(waiting.back(), GetParam().Notice);
    EXPECT_FALSE(client.Duel());
    EXPECT_TRUE(ended.empty());
    EXPECT_TRUE(settled.empty());

    // Whatever the connection still reports (the close after an error), nothing more is shown,
    // and the service sees the connection end.
    ASSERT_TRUE(duels.WaitFinishedConnections(1));
    ASSERT_TRUE(RunUntil([&] { return !client.HasSocket(); }));
    for (int i = 0; i < 10; ++i)
        Frame();
    // Still one stop after the socket is gone and ten more frames have run: an error followed by
    // its close counts once.
    EXPECT_EQ(stopped, 1);
    EXPECT_EQ(waiting.back(), GetParam().Notice);
    EXPECT_TRUE(notices.empty());
}

// AfterStates 0 makes the connection fail before any snapshot, 2 in the middle of play. The
// stalled case needs about ten simulated seconds, some 600 frames, which fits the limit of
// RunUntil.
INSTANTIATE_TEST_SUITE_P(Faults, DuelFailureTest,
    testing::Values(
        FailureCase { "Dropped", Misbehaviour::Drop, 2, "Conexão indisponível. Volte ao menu para tentar novamente." },
        FailureCase {
            "Closed", Misbehaviour::Close, 2, "Conexão encerrada. Durante um duelo, sair conta como abandono." },
        FailureCase { "ClosedBeforeAnySnapshot", Misbehaviour::Close, 0,
            "Conexão encerrada. Durante um duelo, sair conta como abandono." },
        FailureCase { "Stalled", Misbehaviour::Stall, 2, "Conexão indisponível. Volte ao menu para tentar novamente." },
        FailureCase { "Refused", Misbehaviour::Refuse, 0, "Desafio indisponível no momento." }),
    [](const testing::TestParamInfo<FailureCase>& info) { return std::string(info.param.Name); });

TEST_F(DuelClientTest, AStalledPeerIsGivenUpAfterTenSecondsOfSilence)
{
    FakeDuels::Script script;
    script.States = 3;
    script.InputsBeforeEnd = 1000;
    script.Fault = Misbehaviour::Stall;
    script.FaultAfterStates = 3;
    Play(script);
    ASSERT_TRUE(RunUntil([&] { return scores.size() == 3; }));
    // The clock moved on after the last message was dispatched, so this is one frame later than
    // the time at which the client handled it. The measured silence may therefore be a frame short
    // of StallSeconds, which the lower bound below allows for.
    const double lastHeard = now;
    ASSERT_TRUE(RunUntil([&] { return stopped > 0; }));
    // Inputs went on all along; only the silence counts.
    EXPECT_GE(stoppedAt - lastHeard, DuelClient::StallSeconds - Frame60);
    EXPECT_LE(stoppedAt - lastHeard, DuelClient::StallSeconds + 2 * Frame60);
    // An input leaves at least every 0.051 s once frames allow it. Rounded up to four frames that
    // is still 150 in ten seconds, so 100 leaves room.
    EXPECT_GT(duels.Inputs().size(), 100u);
    EXPECT_FALSE(client.HasSocket());
}

TEST_F(DuelClientTest, TwoPressesInOneInputPeriodSendOneFlagAndThePauseKeepsSending)
{
    FakeDuels::Script script;
    script.States = 1;
    script.InputsBeforeEnd = 4;
    Play(script);
    target = 2.0f;
    ASSERT_TRUE(RunUntil([&] { return client.Duel(); }));
    // The first input went out in the frame "start" arrived; the next period starts then.
    auto step = [&](double dt) {
        // Moves only the clock and the client, without polling or dispatching, so no message comes
        // between the steps and the input times are exact.
        now += dt;
        client.Update(static_cast<float>(dt));
    };
    client.PressSpecial();
    // Only 0.02 s into the period, so nothing is sent yet and the first press must be remembered.
    // With the next step the period reaches 0.051 s.
    step(0.02);
    client.PressSpecial();
    client.PressShield();
    step(0.031); // the period is over: one input with both flags
    step(0.051); // and the next one without
    client.Pause(true);
    EXPECT_EQ(pauseCards, (std::vector<bool> { true }));
    EXPECT_TRUE(client.PauseOpen());
    target = 3.0f; // not read while the card is open
    // The fourth input, sent with the card open. It is the one that lets the script end, and it
    // still carries x = 2 rather than 3.
    step(0.051);
    ASSERT_TRUE(RunUntil([&] { return !ended.empty(); }));
    auto inputs = duels.Inputs();
    ASSERT_EQ(inputs.size(), 4u);
    EXPECT_FALSE(inputs[0].special);
    EXPECT_TRUE(inputs[1].special);
    EXPECT_TRUE(inputs[1].shield);
    EXPECT_FALSE(inputs[2].special);
    EXPECT_FALSE(inputs[2].shield);
    EXPECT_FLOAT_EQ(inputs[3].x, 2.0f);
    EXPECT_FALSE(client.PauseOpen()); // the end closes the card's duel state
}

TEST_F(DuelClientTest, ASecondAttemptIgnoresTheFirstOnesLateTicketAndMessages)
{
    // The first ticket is held back until the player already went back and started again.
    service.Inject("POST", "/v1/vexo/duels/ticket", fakeservice::Fault::Hold(), 1);
    FakeDuels::Script script;
    script.InputsBeforeEnd = 1;
    script.OpponentName = "Segundo";
    script.ChallengeScore = 900;
    Play(script);
    ASSERT_TRUE(RunUntil([&] { return service.HeldCount() == 1; }));
    client.BeginDuel(true); // a second start while the ticket runs does nothing
    client.CancelDuel();
    EXPECT_EQ(cleared, 1);
    EXPECT_FALSE(client.Starting());
    client.BeginDuel(true);
    // The second attempt must have its socket before the held reply is released; otherwise the
    // first ticket would not be late.
    ASSERT_TRUE(RunUntil([&] { return client.HasSocket(); }));
    service.ReleaseHeld();
    // Waiting for the routines to run out makes sure the late ticket was dealt with too. Checked
    // at the end of the duel alone, the count of hellos could pass too early.
    ASSERT_TRUE(RunUntil([&] { return !ended.empty() && routines.Count() == 0; }));
    // Two requests for three calls of BeginDuel: the one made while the ticket was running sent
    // none.
    EXPECT_EQ(duels.TicketRequests().size(), 2u);
    EXPECT_EQ(duels.Hellos().size(), 1u); // the late ticket opened no socket
    EXPECT_EQ(ended.size(), 1u);
    EXPECT_EQ(ended[0].ChallengeScore, 900);
}

TEST_F(DuelClientTest, MessagesAndTheCloseOfACancelledAttemptAreDropped)
{
    FakeDuels::Script first;
    first.OpponentName = "Primeiro";
    first.InputsBeforeEnd = 1000;
    Play(first);
    ASSERT_TRUE(RunUntil([&] { return client.Duel() && scores.size() == 3; }));
    // Taken before the cancel, so that frames can later be delivered under the number of the first
    // attempt.
    const int firstGeneration = client.Generation();
    client.CancelDuel();
    EXPECT_FALSE(client.Duel());
    EXPECT_FALSE(client.HasSocket());

    FakeDuels::Script second;
    second.OpponentName = "Segundo";
    second.InputsBeforeEnd = 3;
    second.ChallengeScore = 900;
    Play(second);
    // By now the second duel is running, so an old "end" that was let through would finish it and
    // show up in the checks below.
    ASSERT_TRUE(RunUntil([&] { return client.OnlineOpponent() == "Segundo"; }));
    // A frame the first connection still had on its way: not for this attempt.
    client.DeliverFrame(firstGeneration, R"({"type":"end","won":false,"challengeScore":1,"matchId":"velho"})");
    // Not JSON: if it were read at all, it would raise the notice about an invalid reply, hence
    // the check for no notices.
    client.DeliverFrame(firstGeneration, "lixo");
    EXPECT_TRUE(client.Duel());
    EXPECT_TRUE(ended.empty());
    EXPECT_TRUE(notices.empty());

    ASSERT_TRUE(RunUntil([&] { return !ended.empty(); }));
    ASSERT_TRUE(duels.WaitFinishedConnections(2));
    EXPECT_EQ(ended[0].ChallengeScore, 900);
    EXPECT_EQ(settled, (std::vector<std::string> { "duel-match-2" }));
    EXPECT_EQ(stopped, 0);
    // Looks through every waiting text, not just the last, since a later one could have covered
    // the message of the first connection's close.
    for (const std::string& text : waiting)
        EXPECT_NE(text, "Conexão encerrada. Durante um duelo, sair conta como abandono.");
}

TEST_F(DuelClientTest, ASendOnASocketThatIsNotOpenReportsOnceAndNeverThrows)
{
    Play({});
    // Messages are not dispatched here, so the socket exists but the client has not yet handled
    // its opening. The loop also ends when no routine is left, so a failed ticket cannot hang the
    // test.
    while (!client.HasSocket() && routines.Count() > 0) {
        http.Poll(5);
        routines.RunFramePass();
    }
    ASSERT_TRUE(client.HasSocket());
    // Still connecting as the main thread sees it.
    EXPECT_NO_THROW(client.SafeSend(R"({"type":"input","x":0,"special":false,"shield":false})"));
    EXPECT_NO_THROW(client.SafeSend(R"({"type":"input","x":0,"special":false,"shield":false})"));
    // The failed sends do not end the attempt: the same socket still opens and the duel plays to
    // its result.
    ASSERT_TRUE(RunUntil([&] { return !ended.empty() && !client.HasSocket(); }));
    EXPECT_EQ(notices, (std::vector<std::string> { "Conexão interrompida." }));
    // After the end the socket is gone: nothing is sent, said or thrown.
    EXPECT_NO_THROW(EXPECT_FALSE(client.SafeSend("{}")));
    EXPECT_EQ(notices.size(), 1u);
}

TEST_F(DuelClientTest, EntryPointsWhileDuelsAreOffOrSignedOut)
{
    // With false the client asks for the duel choices instead of starting, even though the player
    // is online.
    client.BeginDuel(false);
    EXPECT_EQ(choices, 1);
    EXPECT_FALSE(client.BeginFriendDuel("convite-1"));
    online = false;
    client.BeginDuel(true);
    EXPECT_EQ(signIn, 1);
    EXPECT_EQ(notices,
        (std::vector<std::string> { "Entre para enfrentar outro jogador real. Treino e Fases funcionam offline." }));
    EXPECT_FALSE(client.Starting());
    EXPECT_TRUE(waiting.empty());

    // Before "start" there is no duel: snapshots and hits are ignored.
    DuelMessage state;
    state.type = "state";
    state.snapshotTime = 1.0f;
    state.x = 3.0f;
    // Fed straight to the handler, with no connection. The ball must not take the x of 3 and no
    // score may be reported.
    client.HandleDuel(state);
    DuelMessage hit;
    hit.type = "hit";
    client.HandleDuel(hit);
    EXPECT_TRUE(scores.empty());
    EXPECT_TRUE(hits.empty());
    EXPECT_NE(match.Ball().x, 3.0f);
}

TEST_F(DuelClientTest, ATicketFailureIsShownOnTheWaitingScreen)
{
    service.Inject("POST", "/v1/vexo/duels/ticket", fakeservice::Fault::WithStatus(503, "Duelos em manutenção."), 1);
    client.BeginDuel(true);
    ASSERT_TRUE(RunUntil([&] { return !client.Starting(); }));
    // The text the service sent with the 503 is shown as it is.
    EXPECT_EQ(waiting.back(), "Duelos em manutenção.");
    EXPECT_FALSE(client.HasSocket());
    EXPECT_TRUE(duels.Hellos().empty());
}

TEST_F(DuelClientTest, TheSocketClosesWhenTheClientGoesAway)
{
    FakeDuels::Script script;
    script.InputsBeforeEnd = 1000; // the service would wait for inputs forever
    duels.SetNext(script);
    // A client of its own, because the test has to destroy it while the duel runs. It shares the
    // match, the api and the clock with the fixture, but none of the callbacks are set on it.
    auto gone = std::make_unique<DuelClient>(
        match, &api, [this](engine::Routine r) { routines.Start(nullptr, std::move(r)); }, [this] { return now; });
    gone->ConnectDuel(true, std::nullopt);
    // Frame() would drive the fixture's client, so the same steps are done here for this one.
    // Without the update it sends no periodic inputs, and the script waits on.
    for (int i = 0; i < 3000 && !gone->Duel(); ++i) {
        http.Poll(1);
        routines.RunFramePass();
        gone->DispatchMessages(5);
    }
    ASSERT_TRUE(gone->Duel());
    gone.reset();
    // Seen from the service's side: with the scripted end out of reach, the connection finishes
    // because the client was destroyed.
    EXPECT_TRUE(duels.WaitFinishedConnections(1));
}

TEST_F(DuelClientTest, TheStartMessageSaysWhetherTheMatchIsTheWeeklyChallenge)
{
    struct Case {
        bool challenge;
        bool abilities;
    };
    // The same client gets all three starts in a row, so the abilities must be switched off, on
    // and off again, not just left as the previous start set them.
    for (const Case c : { Case { true, false }, Case { false, true }, Case { true, false } }) {
        DuelMessage start;
        start.type = "start";
        start.challenge = c.challenge;
        client.HandleDuel(start);
        EXPECT_TRUE(client.Duel());
        EXPECT_EQ(client.WeeklyChallenge(), c.challenge);
        EXPECT_EQ(startedChallenge, c.challenge);
        EXPECT_EQ(match.MatchAbilitiesEnabled(), c.abilities) << "challenge " << c.challenge;
    }
}
