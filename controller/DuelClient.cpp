/*
 * Runs one online duel attempt at a time, from the ticket request over a socket to the result.
 * BeginDuel or BeginFriendDuel leads to ConnectDuel, whose routine fetches a ticket and opens the
 * socket with it; decoded frames then drive the match through HandleDuel. Update predicts between
 * server states, sends the player's input and gives up on a silent connection. Every attempt takes
 * a new generation number, and callbacks holding an older one do nothing. A socket is dropped
 * through RetireSocket, so that it survives its own running handlers.
 */
#include "controller/DuelClient.h"

#include "engine/net/WebSocket.h"
#include "match/MatchSimulation.h"
#include "protocol/RecordJson.h"
#include "protocol/VexoApi.h"

#include <utility>

DuelClient::DuelClient(MatchSimulation& match, VexoApi* api, RoutineStarter start, Clock realTime)
    : match(match)
    , api(api)
    , start(std::move(start))
    , realTime(std::move(realTime))
{
}

// The shared flag is cleared first, so a ticket routine or lesson callback that outlives this
// object stops before touching it.
DuelClient::~DuelClient()
{
    *alive = false;
    if (socket && socket->State() != engine::WebSocketState::Closed)
        socket->Close(engine::WebSocket::NormalClosure);
}

void DuelClient::BeginDuel(bool challenge)
{
    if (!challenge && !PvpEnabled) {
        if (ShowDuelChoices)
            ShowDuelChoices();
        return;
    }
    if (!Online || !Online()) {
        if (SignInRequired)
            SignInRequired();
        if (Notice)
            Notice(std::string(SignInText));
        return;
    }
    // The socket of an attempt that has already ended also blocks a new one until it is retired.
    if (duelStarting || socket)
        return;
    // The lesson may call this later, so it checks the flag before using the object.
    auto play = [this, challenge, living = alive] {
        if (*living)
            ConnectDuel(challenge, std::nullopt);
    };
    if (PlayWithLesson)
        PlayWithLesson(challenge ? VexoLesson::Weekly : VexoLesson::Duel, play, !challenge, false);
    else
        play();
}

// Unlike BeginDuel this refuses without a notice and skips the lesson. True means only that the
// attempt was begun; a failing ticket request is reported later through Waiting.
bool DuelClient::BeginFriendDuel(const std::string& invitation)
{
    if (!PvpEnabled || !Online || !Online() || (MatchRunning && MatchRunning()) || duelStarting || socket)
        return false;
    ConnectDuel(false, invitation);
    return true;
}

void DuelClient::ConnectDuel(bool challenge, std::optional<std::string> invitation)
{
    // Makes the callbacks and the ticket routine of any earlier attempt stale.
    const int generation = ++duelGeneration;
    duelEnded = false;
    duelStarting = true;
    attemptChallenge = challenge;
    if (Waiting)
        Waiting(std::string(challenge ? PreparingText : DuelTexts::Searching));
    const int ball = EquippedBall ? EquippedBall() : 0;
    const bool owned = OwnsBall && OwnsBall(ball);
    DuelTicketBody body = DuelTicketBody::For(ball, owned, challenge, std::move(invitation));
    if (!api || !start) {
        // No routine will run to reset this, and left set it would block every later attempt.
        duelStarting = false;
        if (Waiting)
            Waiting(std::string(VexoApi::UnavailableText));
        return;
    }
    start(TicketRoutine(generation, std::move(body)));
}

engine::Routine DuelClient::TicketRoutine(int generation, DuelTicketBody body)
{
    std::shared_ptr<bool> living = alive;
    // However the request ends (also when the routine is stopped unanswered), a current attempt
    // is no longer starting.
    struct Release {
        DuelClient* self;
        std::shared_ptr<bool> living;
        int generation;
        // The flag is tested before `self` is used, since the object may be gone. The generation
        // test keeps a stale routine from clearing the mark of a newer attempt.
        ~Release()
        {
            if (*living && self->Current(generation))
                self->duelStarting = false;
        }
    } release { this, living, generation };
    std::optional<DuelTicket> ticket;
    std::string failure;
    co_await api->Send<DuelTicket>(
        "POST", "/v1/vexo/duels/ticket", body, [&](DuelTicket reply) { ticket = std::move(reply); },
        [&](std::string text) { failure = std::move(text); });
    if (!*living || !Current(generation))
        co_return; // cancelled or replaced meanwhile: no socket for this ticket
    // Cleared before the callbacks below, so a Waiting handler already finds the attempt over.
    duelStarting = false;
    if (!ticket) {
        if (Waiting)
            Waiting(failure);
        co_return;
    }
    if (!ticket->ticket || ticket->ticket->empty()) {
        if (Waiting)
            Waiting(std::string(VexoApi::InvalidReplyText));
        co_return;
    }
    OpenSocket(generation, *ticket->ticket);
}

void DuelClient::OpenSocket(int generation, const std::string& ticket)
{
    sendFailureReported = false;
    socket = std::make_unique<engine::WebSocket>(DuelSocketAddress(api->Origin()));
    engine::WebSocket* own = socket.get();
    // The silence is timed from here, so a connection that never opens also runs into the stall
    // limit in Update.
    lastHeard = realTime ? realTime() : 0.0;
    // The ticket goes out as the first frame, as soon as the connection is open.
    own->OnOpen = [this, generation, ticket] {
        if (!Current(generation))
            return;
        lastHeard = realTime ? realTime() : 0.0;
        SafeSend(protocol::Encode(DuelHello { ticket }));
    };
    own->OnMessage = [this, generation](const std::string& bytes) { DeliverFrame(generation, bytes); };
    own->OnError = [this, generation](const std::string&) {
        if (!Current(generation) || duelEnded)
            return;
        // The close that follows an error says nothing new; the error's notice stays.
        Fail(DuelTexts::SocketError);
    };
    own->OnClose = [this, generation, own](int, const std::string&) {
        // The socket may have been retired in the meantime; its late close must not touch the one
        // in use now.
        if (!Current(generation) || socket.get() != own)
            return;
        if (!duelEnded)
            Fail(DuelTexts::SocketClosed);
        // Already closed, so it is only put aside, which lets a new attempt begin.
        RetireSocket(false);
    };
    own->Connect();
}

void DuelClient::DispatchMessages(int waitMilliseconds)
{
    // A handler that dispatches again gets no nested dispatch, and the check below keeps that
    // inner call from freeing the socket still in use.
    if (socket && !dispatching) {
        // Handlers may forget the socket (a close, a cancel from the interface); it stays alive
        // in `retired` until its own dispatch has returned.
        engine::WebSocket* current = socket.get();
        dispatching = true;
        current->DispatchMessageQueue(waitMilliseconds);
        dispatching = false;
    }
    if (!dispatching)
        retired.clear();
}

void DuelClient::DeliverFrame(int generation, const std::string& bytes)
{
    if (!Current(generation))
        return;
    // Even a frame that fails to decode proves the peer is there, so it counts before decoding.
    lastHeard = realTime ? realTime() : 0.0;
    auto message = protocol::Decode<DuelMessage>(bytes);
    if (!message) {
        if (Notice)
            Notice(std::string(DuelTexts::InvalidFrame));
        return;
    }
    HandleDuel(*message);
}

void DuelClient::HandleDuel(const DuelMessage& m)
{
    // Once an attempt has ended ("end", "error" or a failure) nothing it still says counts.
    if (duelEnded)
        return;
    switch (TypeOf(m)) {
    case DuelMessageType::Queue:
        if (Waiting)
            Waiting(QueueText(m));
        break;
    case DuelMessageType::Start: {
        // The server says which match it starts; a challenge attempt stays one either way.
        const bool challenge = attemptChallenge || m.challenge;
        onlineOpponent = m.opponentName.value_or(std::string());
        match.Start(DuelSkill);
        match.SetOnlineAbilities(!challenge);
        const int ball = EquippedBall ? EquippedBall() : 0;
        // Ball numbers from 3 up are played as ball 0 here.
        match.SetSpecialBall(ball < 3 ? ball : 0);
        playerTarget = 0.0f;
        duel = true;
        duelEnded = false;
        pauseOpen = false;
        // Zero makes the first Update after the start send an input at once.
        nextDuelInput = 0.0;
        weeklyChallenge = challenge;
        if (Started)
            Started(onlineOpponent, challenge);
        break;
    }
    case DuelMessageType::State:
        // States and hits that arrive before a start are dropped.
        if (!duel)
            break;
        match.ApplyDuel(m);
        if (weeklyChallenge) {
            if (WeeklyScore)
                WeeklyScore(m.challengeScore, m.remaining);
        } else if (OpponentShown) {
            OpponentShown(onlineOpponent);
        }
        break;
    case DuelMessageType::Hit:
        if (!duel)
            break;
        if (Hit)
            Hit({ m.x, m.y }, m.y < 0.0f, m.special);
        break;
    case DuelMessageType::End: {
        duel = false;
        duelEnded = true;
        pauseOpen = false;
        match.EndDuel(m.won);
        // Collected before the callbacks, so the settlement below still has its match id if an
        // Ended handler cancels the duel and resets the members.
        Outcome outcome { m.won, m.reason.value_or(std::string()), onlineOpponent, weeklyChallenge || m.challenge,
            m.challengeScore, m.matchId.value_or(std::string()) };
        if (Ended)
            Ended(outcome);
        if (!outcome.MatchId.empty() && Settle)
            Settle(outcome.MatchId);
        break;
    }
    case DuelMessageType::Error:
        Fail(m.message.value_or(std::string()));
        break;
    case DuelMessageType::Other:
        break;
    }
}

// Ends the attempt but leaves the socket in place; its close, the stall check or CancelDuel
// retires it. Since duelEnded is set first, later frames and errors of the same attempt are
// ignored.
void DuelClient::Fail(std::string_view notice)
{
    duel = false;
    duelEnded = true;
    pauseOpen = false;
    if (Stopped)
        Stopped();
    if (Waiting)
        Waiting(std::string(notice));
}

void DuelClient::Update(float dt)
{
    const double now = realTime ? realTime() : 0.0;
    // Checked before the duel test, so it also covers waiting in the queue and a socket left over
    // from an ended attempt.
    if (socket && now - lastHeard >= StallSeconds) {
        // A peer that vanished without closing TCP never reports anything; give up on it.
        if (!duelEnded)
            Fail(DuelTexts::SocketError);
        RetireSocket(true);
    }
    if (!duel)
        return;
    // While the pause card is open the last target stays, and prediction, movement and inputs go
    // on: pausing does not stop an online match.
    if (!pauseOpen && PaddleTarget)
        playerTarget = PaddleTarget();
    match.PredictDuel(dt);
    match.MovePlayer(playerTarget, dt);
    if (now >= nextDuelInput) {
        // Counted from now rather than from the missed time, so a long frame leads to one input
        // instead of a burst.
        nextDuelInput = now + InputPeriod;
        if (socket && socket->State() == engine::WebSocketState::Open) {
            DuelInput input;
            input.x = playerTarget;
            input.special = sendSpecial;
            input.shield = sendShield;
            SafeSend(protocol::Encode(input));
        }
        // Dropped even when nothing was sent, so a press is neither repeated nor delivered late.
        sendSpecial = false;
        sendShield = false;
    }
}

// True means the frame was handed to the socket, not that it arrived.
bool DuelClient::SafeSend(const std::string& text)
{
    if (!socket)
        return false;
    if (socket->State() != engine::WebSocketState::Open) {
        ReportSendFailure();
        return false;
    }
    // A frame that fails on its way out means the connection is going: the socket's error or
    // close always follows and carries the notice, so a second one would only repeat it.
    socket->Send(text);
    return true;
}

void DuelClient::ReportSendFailure()
{
    if (duelEnded || sendFailureReported)
        return;
    sendFailureReported = true; // a burst of refused inputs is one interruption
    if (Notice)
        Notice(std::string(SendFailedText));
}

void DuelClient::CancelDuel()
{
    // Raised before the socket is closed, so whatever that close still reports belongs to an old
    // generation and shows no notice.
    ++duelGeneration;
    weeklyChallenge = false;
    duelStarting = false;
    duel = false;
    pauseOpen = false;
    sendSpecial = false;
    sendShield = false;
    if (WeeklyScoreCleared)
        WeeklyScoreCleared();
    if (socket)
        RetireSocket(true);
}

void DuelClient::Pause(bool open)
{
    if (!duel)
        return;
    pauseOpen = open;
    if (PauseCard)
        PauseCard(open);
}

void DuelClient::RetireSocket(bool close)
{
    // A handler called by Fail may have cancelled the duel and retired the socket already.
    if (!socket)
        return;
    if (close && socket->State() != engine::WebSocketState::Closed)
        socket->Close(engine::WebSocket::NormalClosure);
    // Moved instead of destroyed, because this can run inside the socket's own OnClose; outside a
    // dispatch it is freed right away.
    retired.push_back(std::move(socket));
    if (!dispatching)
        retired.clear();
}
