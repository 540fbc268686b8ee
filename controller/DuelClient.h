#pragma once
// Server-run matches over the duel socket: the ticket request, the socket and its hello, every
// server message, the paddle input sent every 0.05 s of real time, and the fixed notices when
// something goes wrong. The service simulates the match; the client feeds its "state" snapshots
// to the match simulation, which plays them back 0.1 s behind the newest, while the local paddle
// follows the player's own input at once. Only the weekly challenge is offered while online
// duels are off.
//
// Every connection attempt and every cancel moves the generation counter; a ticket reply,
// socket event or send outcome made for an older generation does nothing. A peer that goes
// quiet for StallSeconds of real time (a vanished host keeps TCP open) ends the attempt as a
// connection error. What the player sees and hears leaves through the callback fields; an empty
// field does nothing.
//
//     DuelClient duel(match, &api, [this](engine::Routine r) { StartRoutine(std::move(r)); },
//         [this] { return unscaledElapsed; });
//     duel.Waiting = [this](const std::string& text) { hud->QueueNotice(text); };
//     ... every frame: duel.DispatchMessages(); duel.Update(dt);
#include "controller/VexoLessons.h"
#include "engine/core/Routine.h"
#include "protocol/DuelRecords.h"

#include <glm/vec2.hpp>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {
class WebSocket;
}
class MatchSimulation;
class VexoApi;

class DuelClient {
public:
    static constexpr std::string_view PreparingText = "Preparando o desafio da semana…";
    static constexpr std::string_view SignInText
        = "Entre para enfrentar outro jogador real. Treino e Fases funcionam offline.";
    static constexpr std::string_view SendFailedText = "Conexão interrompida.";
    // Real seconds between two inputs.
    static constexpr double InputPeriod = 0.05;
    // Real seconds without any event from the peer after which the attempt is given up.
    static constexpr double StallSeconds = 10.0;
    // The machine's skill a server-run match starts at (the server plays it).
    static constexpr float DuelSkill = 0.5f;

    using RoutineStarter = std::function<void(engine::Routine)>;
    using Clock = std::function<double()>;

    // `api` may be null (no service configured): every attempt then fails with the service's
    // unavailable text. `start` runs the ticket request on the frame loop; `realTime` answers
    // real seconds since start-up.
    DuelClient(MatchSimulation& match, VexoApi* api, RoutineStarter start, Clock realTime);
    // Closes any socket with the normal code; reports nothing.
    ~DuelClient();
    DuelClient(const DuelClient&) = delete;
    DuelClient& operator=(const DuelClient&) = delete;

    // Open and friend duels are offered (VexoGame.PvpEnabled).
    bool PvpEnabled { false };

    // --- What the client asks --------------------------------------------------------------------
    std::function<bool()> Online; // signed in with an account snapshot
    std::function<bool()> MatchRunning; // a training match or campaign stage is on the court
    std::function<int()> EquippedBall;
    std::function<bool(int ball)> OwnsBall;
    // The paddle target of this frame: input, or the ball's x in self-test mode.
    std::function<float()> PaddleTarget;
    // The lesson gate (VexoGame.PlayWithLesson). Empty: plays at once.
    std::function<void(VexoLesson lesson, std::function<void()> play, bool abilitiesEnabled, bool explosiveBall)>
        PlayWithLesson;

    // --- What the client tells -------------------------------------------------------------------
    std::function<void()> ShowDuelChoices; // GameHud.ShowDuelChoices (online duels are off)
    std::function<void()> SignInRequired; // GameHud.ShowAccountScreen(none); SignInText follows
    std::function<void(const std::string& text)> Notice; // GameHud.PlatformMessage
    // The waiting screen "DUELO ONLINE" with a text (GameHud.QueueNotice): preparing, queued,
    // a ticket failure, or why the attempt ended.
    std::function<void(const std::string& text)> Waiting;
    // Play stopped before an end: VexoGame's playing off and GameHud.ShowPause(false, false).
    // The notice follows through Waiting.
    std::function<void()> Stopped;
    // "start": the match began (the simulation is already started): equipment and arena on the
    // court, the court's feedback reset, the paddle target 0, playing on, GameHud.ShowGame.
    std::function<void(const std::string& opponent, bool challenge)> Started;
    // Each applied "state": GameHud.SetWeeklyScore in the weekly challenge ...
    std::function<void(int score, float remaining)> WeeklyScore;
    // ... else GameHud.SetDuelOpponent.
    std::function<void(const std::string& opponent)> OpponentShown;
    // "hit": CollisionHaptics.Play(Paddle), ArenaPresentation.Hit(Paddle, at, player, reduced,
    // special) and the curve-launch sound when special, else the paddle sound.
    std::function<void(glm::vec2 at, bool player, bool special)> Hit;
    struct Outcome {
        bool Won { false };
        std::string Reason;
        std::string Opponent;
        bool Challenge { false };
        int ChallengeScore { 0 };
        std::string MatchId;
    };
    // "end" (the simulation already finished): playing off, GameHud.ShowResult; for the
    // challenge SetWeeklyResult and SetMatchReward("", false, false, 2), else SetDuelResult.
    std::function<void(const Outcome& outcome)> Ended;
    // A non-empty match id after "end": VexoPlatform.DuelCompleted settles the reward.
    std::function<void(const std::string& matchId)> Settle;
    std::function<void()> WeeklyScoreCleared; // GameHud.ClearWeeklyScore, on every cancel
    std::function<void(bool open)> PauseCard; // GameHud.ShowPause(open, true)

    // --- Operations ------------------------------------------------------------------------------
    // The modes screen's duel (false) and the weekly challenge (true).
    void BeginDuel(bool challenge = false);
    // An accepted invitation; false when refused (always while online duels are off).
    bool BeginFriendDuel(const std::string& invitation);
    // A new attempt: the ticket request, then the socket.
    void ConnectDuel(bool challenge, std::optional<std::string> invitation);
    // Runs the handlers of everything the socket queued (frame step 6). `waitMilliseconds` > 0
    // first waits that long for an event (tests without a frame loop).
    void DispatchMessages(int waitMilliseconds = 0);
    // One server message of the current attempt.
    void HandleDuel(const DuelMessage& m);
    // The duel's frame step: the stall check, then during play the paddle, the playback and the
    // input every InputPeriod of real time.
    void Update(float dt);
    // Hands one text frame to the socket without waiting. A socket that is not open refuses it,
    // reported once per socket as SendFailedText while the match has not ended; a frame lost
    // on the way out is followed by the socket's own error or close. Never throws; returns
    // whether the frame was handed over.
    bool SafeSend(const std::string& text);
    // Ends any duel or pending connection; VexoGame's playing is left to the caller.
    void CancelDuel();
    // The pause card during a duel: shown, but the match runs on (the server owns it).
    void Pause(bool open);
    // Ability presses sent with the next input.
    void PressSpecial() { sendSpecial = true; }
    void PressShield() { sendShield = true; }

    // --- State -----------------------------------------------------------------------------------
    bool Duel() const { return duel; } // a server-run match is being played
    bool DuelEnded() const { return duelEnded; }
    bool Starting() const { return duelStarting; } // a ticket request is under way
    bool HasSocket() const { return socket != nullptr; }
    bool WeeklyChallenge() const { return weeklyChallenge; }
    bool PauseOpen() const { return pauseOpen; }
    int Generation() const { return duelGeneration; }
    const std::string& OnlineOpponent() const { return onlineOpponent; }
    float PlayerTarget() const { return playerTarget; }

    // The socket's message handler: one text frame for the attempt of generation `generation`.
    void DeliverFrame(int generation, const std::string& bytes);

private:
    engine::Routine TicketRoutine(int generation, DuelTicketBody body);
    void OpenSocket(int generation, const std::string& ticket);
    bool Current(int generation) const { return generation == duelGeneration; }
    // Play stopped by a failure before the end: stop, show the notice, report nothing more.
    void Fail(std::string_view notice);
    // The socket is forgotten; it is destroyed only outside its own dispatch.
    void RetireSocket(bool close);
    void ReportSendFailure();

    MatchSimulation& match;
    VexoApi* api;
    RoutineStarter start;
    Clock realTime;

    std::unique_ptr<engine::WebSocket> socket;
    std::vector<std::unique_ptr<engine::WebSocket>> retired;
    bool dispatching { false };
    bool duel { false };
    bool duelEnded { false };
    bool duelStarting { false };
    bool sendSpecial { false };
    bool sendShield { false };
    bool weeklyChallenge { false };
    bool attemptChallenge { false }; // the attempt asked for the weekly challenge
    bool pauseOpen { false };
    bool sendFailureReported { false };
    double nextDuelInput { 0.0 };
    double lastHeard { 0.0 };
    float playerTarget { 0.0f };
    std::string onlineOpponent;
    int duelGeneration { 0 };
    // Ticket replies arriving after this object is gone find the flag cleared and do nothing.
    std::shared_ptr<bool> alive { std::make_shared<bool>(true) };
};
