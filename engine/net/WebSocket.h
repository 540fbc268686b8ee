#pragma once
// A WebSocket client for ws:// and wss:// addresses. The connection runs on
// the network worker thread (Boost.Beast); everything it reports (open,
// messages, errors, the close, send outcomes) waits in a queue until the main
// thread calls DispatchMessageQueue, which runs the handlers there, in the
// order things happened. wss peers are verified against the system's trusted
// certificates and the host name.
//
//     engine::WebSocket socket("wss://api.example/v1/socket");
//     socket.OnMessage = [](const std::string& text) { ... };
//     socket.Connect();
//     ... every frame: socket.DispatchMessageQueue();
//
// A connection that fails or drops reports OnError then OnClose(1006); a close
// by either side reports OnClose with its code once. Destroying the object
// closes the connection in the background and reports nothing more.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>

namespace engine {

enum class WebSocketState { Connecting, Open, Closing, Closed };

class WebSocket {
public:
    // Codes this client reports on its own.
    static constexpr int NormalClosure = 1000;
    static constexpr int AbnormalClosure = 1006; // no close frame: failure, drop

    explicit WebSocket(std::string url);
    ~WebSocket();
    WebSocket(const WebSocket&) = delete;
    WebSocket& operator=(const WebSocket&) = delete;

    const std::string& Url() const { return url; }
    // As the main thread has seen it: Open from the dispatch of OnOpen until a
    // Close call or the dispatch of OnClose.
    WebSocketState State() const { return state; }

    // Starts connecting; only the first call does anything. An address that is
    // not ws:// or wss:// reports an error and a close.
    void Connect();

    // Queues one text frame and returns at once. `done` (optional) runs on the
    // main thread with an empty text once the frame went out, or with the
    // failure (not open, connection lost).
    void Send(std::string text, std::function<void(const std::string& error)> done = {});

    // Starts the closing handshake (or abandons a connection still being made).
    // OnClose follows once the peer answered, or after a few seconds without an
    // answer.
    void Close(int code = NormalClosure, std::string reason = {});

    // Runs the handlers of everything queued so far; returns how many events it
    // delivered. With waitMilliseconds > 0 it first waits up to that long for
    // the first event (tests and tools without a frame loop).
    int DispatchMessageQueue(int waitMilliseconds = 0);

    std::function<void()> OnOpen;
    std::function<void(const std::string& bytes)> OnMessage;
    std::function<void(const std::string& error)> OnError;
    std::function<void(int code, const std::string& reason)> OnClose;

    struct Queue;
    struct Connection;

private:
    std::string url;
    WebSocketState state { WebSocketState::Connecting };
    bool connectCalled { false };
    bool closeDelivered { false };
    std::shared_ptr<Queue> queue;
    std::shared_ptr<Connection> connection;
    std::map<std::uint64_t, std::function<void(const std::string&)>> sends;
    std::uint64_t nextSend { 1 };
};

} // namespace engine
