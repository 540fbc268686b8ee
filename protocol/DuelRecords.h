#pragma once
// The duel: the ticket request, the socket address, and every message in both directions. The
// service runs the match and streams snapshots; the client sends a hello with its ticket, then
// its paddle target and ability presses. Server frames are dispatched on their "type".
#include "protocol/RecordJson.h"

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

struct DuelTicketBody {
    std::int32_t ballId { 0 };
    bool challenge { false }; // the weekly challenge
    bool fallback { false }; // an open duel: neither a challenge nor an answer to an invitation
    protocol::Text inviteId; // the accepted invitation this duel answers

    // The body for a duel: the equipped ball only when it is one of the first three, owned, and
    // the duel is not a challenge (else ball 0).
    static DuelTicketBody For(int equippedBall, bool ballOwned, bool challenge, protocol::Text inviteId = {});
};
VEXO_RECORD(DuelTicketBody, ballId, challenge, fallback, inviteId)

struct DuelTicket {
    protocol::Text ticket; // admits this account to the socket
};
VEXO_RECORD(DuelTicket, ticket)

// The first and only message the client sends before its inputs.
struct DuelHello {
    protocol::Text ticket;
};
VEXO_RECORD(DuelHello, ticket)

struct DuelInput {
    protocol::Text type { "input" };
    float x { 0.0f }; // paddle target x in court units
    bool special { false }; // primary ability pressed since the last input
    bool shield { false }; // shield pressed since the last input
};
VEXO_RECORD(DuelInput, type, x, special, shield)

// Every server message. "Player" fields describe this client's side (its paddle at the bottom,
// y negative), "opponent" fields the other side. roomId, seat and coins are not read.
struct DuelMessage {
    protocol::Text type;
    protocol::Text roomId;
    protocol::Text message;
    protocol::Text matchId;
    protocol::Text reason;
    protocol::Text opponentName;
    std::int32_t seat { 0 };
    std::int32_t playerScore { 0 };
    std::int32_t opponentScore { 0 };
    std::int32_t rally { 0 };
    std::int32_t coins { 0 };
    float x { 0.0f };
    float y { 0.0f };
    float vx { 0.0f };
    float vy { 0.0f };
    float playerX { 0.0f };
    float opponentX { 0.0f };
    float energy { 0.0f };
    float curveCooldown { 0.0f };
    float shieldCooldown { 0.0f };
    float shield { 0.0f };
    float opponentShield { 0.0f };
    float countdown { 0.0f }; // above 0: serving
    float snapshotTime { 0.0f }; // server time of a snapshot, seconds
    bool armed { false };
    bool won { false };
    bool special { false };
    bool challenge { false };
    std::int32_t challengeScore { 0 };
    float remaining { 0.0f }; // seconds left in a challenge
};
VEXO_RECORD(DuelMessage, type, roomId, message, matchId, reason, opponentName, seat, playerScore, opponentScore, rally,
    coins, x, y, vx, vy, playerX, opponentX, energy, curveCooldown, shieldCooldown, shield, opponentShield, countdown,
    snapshotTime, armed, won, special, challenge, challengeScore, remaining)

enum class DuelMessageType { Queue, Start, State, Hit, End, Error, Other };

DuelMessageType TypeOf(const DuelMessage& message);

namespace DuelTexts {
// Shown while matching when the "queue" message carries no text.
inline constexpr std::string_view Searching = "PROCURANDO OPONENTE…\n\nVoltar cancela a busca.";
// A server frame that is not a valid message; the socket stays open.
inline constexpr std::string_view InvalidFrame = "Resposta inválida do servidor.";
inline constexpr std::string_view SocketError = "Conexão indisponível. Volte ao menu para tentar novamente.";
inline constexpr std::string_view SocketClosed = "Conexão encerrada. Durante um duelo, sair conta como abandono.";
} // namespace DuelTexts

// What a "queue" message shows: its text, or the default searching text when it has none.
std::string QueueText(const DuelMessage& message);

// The socket address of a service origin: "https://" becomes "wss://", "http://" becomes "ws://",
// followed by "/v1/vexo/duels/socket".
std::string DuelSocketAddress(std::string_view origin);

// One handler per server message type; an empty handler ignores its type.
struct DuelHandlers {
    std::function<void(const DuelMessage&)> OnQueue;
    std::function<void(const DuelMessage&)> OnStart;
    std::function<void(const DuelMessage&)> OnState;
    std::function<void(const DuelMessage&)> OnHit;
    std::function<void(const DuelMessage&)> OnEnd;
    std::function<void(const DuelMessage&)> OnError;
    std::function<void()> OnInvalid; // the frame is not valid JSON for a DuelMessage
};

// Decodes one text frame and calls the handler of its type. Unknown types are ignored; a frame
// that does not decode calls OnInvalid. Returns the decoded type (Other for an invalid frame).
DuelMessageType DispatchDuelFrame(std::string_view frame, const DuelHandlers& handlers);
