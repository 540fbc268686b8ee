#pragma once
// HTTP requests for the game: one request record in, one operation handle out.
// Transfers run inside libcurl's multi interface and are advanced on the main
// thread by a poll registered with engine::Pollers, so every result is observed
// on the main thread and nothing blocks a frame. TLS peers are always verified.
//
//     engine::HttpRequest request;
//     request.Url = url;
//     auto op = engine::HttpClient::Default().Send(std::move(request));
//     ... later frames ...
//     if (op.Done() && op.Result() == engine::HttpResult::Success)
//     use(op.Text());
//
// Dropping the last handle of an unfinished request aborts it, so a routine
// that is stopped while waiting releases its transfer with it (an OnDone
// callback that holds a copy of its own handle keeps it alive). Inside an
// engine::Routine an operation is awaited directly:
//
//     engine::HttpOperation op = co_await client.Send(request);
//
// which resumes the routine on the first routine pass after completion.
#include <coroutine>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine {

struct HttpRequest {
    std::string Method { "GET" }; // "GET", "POST", "PUT", "DELETE", ... sent as given
    std::string Url;
    // Sent in this order; a header named twice is sent twice.
    std::vector<std::pair<std::string, std::string>> Headers;
    // Raw upload bytes. Empty means no upload: a POST or PUT without a body goes
    // out with "Content-Length: 0" and no content type of its own.
    std::string Body;
    double TimeoutSeconds { 20.0 }; // whole exchange, connect included; <= 0 means no limit
};

enum class HttpResult {
    Pending, // still in flight
    Success, // exchange completed with a status below 400
    ConnectionError, // no exchange: refused, DNS, TLS, reset, malformed reply...
    ProtocolError, // exchange completed with a status of 400 or above (reply text
                   // kept)
    Aborted, // Abort() called, or the client shut down first
    TimedOut, // TimeoutSeconds passed before completion
};

std::string_view ToString(HttpResult result);

class HttpClient;

// A shared handle to one request. Copies share the request; when the last copy
// of an unfinished request goes away the transfer is aborted and its buffers
// freed.
class HttpOperation {
public:
    HttpOperation() = default; // an empty handle: Done() is false, Valid() is false

    bool Valid() const { return static_cast<bool>(state); }
    bool Done() const;
    HttpResult Result() const;
    long Status() const; // HTTP status of a completed exchange, else 0
    const std::string& Text() const; // reply body as received (may be partial after a failure)
    const std::string& Error() const; // English description of a failure, empty on success
    // Reply headers in the order received; names as the server spelled them.
    const std::vector<std::pair<std::string, std::string>>& ReplyHeaders() const;

    // Stops the transfer now; the operation becomes Done with
    // HttpResult::Aborted. Does nothing once the operation is done.
    void Abort();

    // Called once, on the main thread, when the operation completes (whatever the
    // result). Setting it on a done operation calls it at once.
    void OnDone(std::function<void()> callback);

    struct State;

private:
    friend class HttpClient;
    explicit HttpOperation(std::shared_ptr<State> s)
        : state(std::move(s))
    {
    }
    std::shared_ptr<State> state;
};

// What `co_await operation` suspends on. The awaiter holds a handle in the
// routine's frame, so stopping the routine drops it; when that was the last
// handle the transfer is aborted. An empty handle resumes at once.
struct HttpAwaiter {
    HttpOperation Operation;
    bool await_ready() const { return !Operation.Valid() || Operation.Done(); }
    void await_suspend(std::coroutine_handle<> routine);
    HttpOperation await_resume() { return std::move(Operation); }
};

inline HttpAwaiter operator co_await(HttpOperation operation) { return HttpAwaiter { std::move(operation) }; }

class HttpClient {
public:
    using Clock = std::function<double()>; // seconds, monotonic

    // The process-wide client, polled every frame through engine::Pollers.
    static HttpClient& Default();

    // A client of its own (tests). It registers with engine::Pollers unless told
    // not to; Poll() can always be called directly.
    explicit HttpClient(bool registerPoller = true);
    ~HttpClient(); // aborts what is still in flight
    HttpClient(const HttpClient&) = delete;
    HttpClient& operator=(const HttpClient&) = delete;

    // Starts the transfer at once. A request that cannot even start (empty URL,
    // unsupported scheme) yields an operation that is already done with
    // ConnectionError. One call is at most one request on the wire: only GET,
    // HEAD and OPTIONS may reuse a kept-alive connection (where the transport
    // would resend them by itself if it turned out dead); every other method
    // goes out on a connection of its own.
    HttpOperation Send(HttpRequest request);

    // Advances every transfer without blocking; when waitMilliseconds > 0 it
    // first waits up to that long for socket activity (for tests and tools that
    // have no frame loop).
    void Poll(int waitMilliseconds = 0);

    int InFlight() const;

    // The clock used for time-outs; steady_clock by default. Tests drive their
    // own.
    void SetClock(Clock clock);

private:
    friend struct HttpOperation::State;
    struct Impl;
    std::shared_ptr<Impl> impl;
    int pollerId { 0 };
};

} // namespace engine
