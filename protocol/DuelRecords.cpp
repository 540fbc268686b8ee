/*
 * Prepares the duel ticket request and socket address, and routes server frames to handlers.
 * DispatchDuelFrame decodes a frame, classifies it with TypeOf and calls at most one handler
 * before it returns. Nothing here keeps state between calls.
 */
#include "protocol/DuelRecords.h"

#include "engine/net/Uri.h"

#include <utility>

DuelTicketBody DuelTicketBody::For(int equippedBall, bool ballOwned, bool challenge, protocol::Text inviteId)
{
    DuelTicketBody body;
    // An owned ball 2 is sent as 2; ball 3, ball -1 or any challenge gives 0.
    body.ballId = (!challenge && ballOwned && equippedBall >= 0 && equippedBall <= 2) ? equippedBall : 0;
    body.challenge = challenge;
    // Tests presence, not content: an inviteId holding an empty string still makes this false.
    body.fallback = !challenge && !inviteId;
    body.inviteId = std::move(inviteId);
    return body;
}

DuelMessageType TypeOf(const DuelMessage& message)
{
    if (!message.type)
        return DuelMessageType::Other;
    // The match is exact and case-sensitive, so "Queue" ends up as Other.
    const std::string& type = *message.type;
    if (type == "queue")
        return DuelMessageType::Queue;
    if (type == "start")
        return DuelMessageType::Start;
    if (type == "state")
        return DuelMessageType::State;
    if (type == "hit")
        return DuelMessageType::Hit;
    if (type == "end")
        return DuelMessageType::End;
    if (type == "error")
        return DuelMessageType::Error;
    return DuelMessageType::Other;
}

std::string QueueText(const DuelMessage& message)
{
    // An empty text would leave the searching panel blank; show the default then as well.
    if (message.message && !message.message->empty())
        return *message.message;
    return std::string(DuelTexts::Searching);
}

std::string DuelSocketAddress(std::string_view origin)
{
    constexpr std::string_view path = "/v1/vexo/duels/socket";
    // Built from the parsed origin, so a scheme or host written in capitals ("HTTPS://...")
    // still gives a socket address the client accepts.
    if (auto uri = engine::Uri::Parse(origin); uri && (uri->Scheme == "https" || uri->Scheme == "http")) {
        engine::Uri socket = *uri;
        socket.Scheme = uri->Scheme == "https" ? "wss" : "ws";
        return socket.Authority() + std::string(path);
    }
    std::string address(origin);
    while (!address.empty() && address.back() == '/')
        address.pop_back();
    return address + std::string(path);
}

DuelMessageType DispatchDuelFrame(std::string_view frame, const DuelHandlers& handlers)
{
    auto message = protocol::Decode<DuelMessage>(frame);
    if (!message) {
        if (handlers.OnInvalid)
            handlers.OnInvalid();
        // An unknown type returns Other too; only OnInvalid tells the two apart.
        return DuelMessageType::Other;
    }
    auto type = TypeOf(*message);
    // Points into handlers to avoid copying a std::function; stays null for Other.
    const std::function<void(const DuelMessage&)>* handler = nullptr;
    switch (type) {
    case DuelMessageType::Queue:
        handler = &handlers.OnQueue;
        break;
    case DuelMessageType::Start:
        handler = &handlers.OnStart;
        break;
    case DuelMessageType::State:
        handler = &handlers.OnState;
        break;
    case DuelMessageType::Hit:
        handler = &handlers.OnHit;
        break;
    case DuelMessageType::End:
        handler = &handlers.OnEnd;
        break;
    case DuelMessageType::Error:
        handler = &handlers.OnError;
        break;
    case DuelMessageType::Other:
        break;
    }
    // Calling an empty std::function would throw, so both pointer and target are checked. The
    // message dies on return, so a handler must copy what it keeps.
    if (handler && *handler)
        (*handler)(*message);
    return type;
}
