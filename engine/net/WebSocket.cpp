/*
 * Runs WebSocket connections on one worker thread and hands what happens on them to the main
 * thread through a locked queue. Connect builds a Session, which resolves, connects, does TLS for
 * wss, shakes hands and then reads in a chain. Calls from the main thread are posted to the
 * worker, so the session's progress fields need no lock; results come back as events that
 * DispatchMessageQueue turns into handler calls. Both sides share ownership of the queue, so it
 * outlives whichever goes first. Send callbacks stay on the main thread, and just their ids cross
 * over.
 */
#include "engine/net/WebSocket.h"

#include "engine/net/Uri.h"

#include <boost/asio/connect.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/ssl.hpp>
#include <boost/asio/steady_timer.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/ssl.hpp>
#include <boost/beast/websocket.hpp>
#include <boost/beast/websocket/ssl.hpp>

#include <openssl/ssl.h>
#include <openssl/x509v3.h>

#include <chrono>
#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <optional>
#include <thread>

namespace engine {

namespace asio = boost::asio;
namespace beast = boost::beast;
namespace websocket = beast::websocket;
using tcp = asio::ip::tcp;

namespace {

constexpr auto ConnectTimeout = std::chrono::seconds(20);
// How long a closing handshake may wait for the peer before the connection is
// simply dropped.
constexpr auto CloseTimeout = std::chrono::seconds(5);

// The one network worker thread. Connections live on its io_context; the
// main thread only posts work to it.
class Worker {
public:
    static Worker& Get()
    {
        static Worker worker;
        return worker;
    }
    asio::io_context io;

private:
    // Connections still closing at exit are destroyed by ~Worker; OpenSSL must
    // still be there then, so it is set up (and its exit clean-up registered)
    // before this object, which is therefore torn down first.
    struct OpenSslFirst {
        OpenSslFirst() { OPENSSL_init_ssl(0, nullptr); }
    } openSsl;

    // The thread is the last member, so io and guard exist before its lambda runs. The guard keeps
    // io.run() from returning while there is no work yet.
    Worker()
        : guard(asio::make_work_guard(io))
        , thread([this] { io.run(); })
    {
    }
    ~Worker()
    {
        guard.reset();
        // Stopping makes run() return without waiting for pending operations; their handlers are
        // destroyed with io, which releases the sessions they hold. The join has to happen before
        // the members go, since destroying a joinable std::thread ends the program.
        io.stop();
        thread.join();
    }
    asio::executor_work_guard<asio::io_context::executor_type> guard;
    std::thread thread;
};

struct Event {
    enum Kind { Open, Message, Error, Close, SendDone };
    Event(Kind kind, std::string text = {}, int code = 0, std::uint64_t send = 0)
        : kind(kind)
        , text(std::move(text))
        , code(code)
        , send(send)
    {
    }
    Kind kind;
    std::string text; // message bytes, error text, close reason or send failure
    int code;
    std::uint64_t send;
};

} // namespace

struct WebSocket::Queue {
    std::mutex mutex;
    std::condition_variable arrived;
    std::deque<Event> events;

    void Push(Event e)
    {
        {
            std::lock_guard lock(mutex);
            events.push_back(std::move(e));
        }
        arrived.notify_all();
    }
};

struct WebSocket::Connection {
    virtual ~Connection() = default;
    virtual void Start() = 0;
    virtual void Write(std::uint64_t id, std::string text) = 0;
    virtual void Close(int code, std::string reason) = 0;
};

namespace {

// One connection, touched only on the worker thread.
template <bool Secure>
class Session final : public WebSocket::Connection, public std::enable_shared_from_this<Session<Secure>> {
    using Stream = std::conditional_t<Secure, websocket::stream<beast::ssl_stream<beast::tcp_stream>>,
        websocket::stream<beast::tcp_stream>>;

public:
    Session(std::shared_ptr<WebSocket::Queue> queue, Uri uri)
        : queue(std::move(queue))
        , uri(std::move(uri))
        , resolver(Worker::Get().io)
        , closeTimer(Worker::Get().io)
    {
        if constexpr (Secure) {
            tls.emplace(asio::ssl::context::tls_client);
            tls->set_verify_mode(asio::ssl::verify_peer);
            tls->set_default_verify_paths();
            ws.emplace(Worker::Get().io, *tls);
        } else {
            ws.emplace(Worker::Get().io);
        }
    }

    // Separate from the constructor because Post needs shared_from_this, which works once a
    // shared_ptr owns the session.
    void Start() override
    {
        Post([](Session& s) { s.Resolve(); });
    }
    void Write(std::uint64_t id, std::string text) override
    {
        Post([id, text = std::move(text)](Session& s) mutable { s.Enqueue(id, std::move(text)); });
    }
    void Close(int code, std::string reason) override
    {
        Post([code, reason = std::move(reason)](Session& s) mutable { s.BeginClose(code, std::move(reason)); });
    }

private:
    template <class F> void Post(F f)
    {
        // The posted handler owns a reference, so the session lives until it has run even if the
        // WebSocket is gone.
        asio::post(Worker::Get().io, [self = this->shared_from_this(), f = std::move(f)]() mutable { f(*self); });
    }
    // A completion handler that keeps the session alive until it runs.
    template <class F> auto Bind(F f) { return std::bind_front(f, this->shared_from_this()); }

    beast::tcp_stream& Tcp() { return beast::get_lowest_layer(*ws); }

    void Resolve()
    {
        if (finished)
            return;
        // The resolver wants a bare address: "[::1]" has 5 characters, so substr(1, 3) gives
        // "::1".
        resolver.async_resolve(uri.Host.starts_with("[") ? uri.Host.substr(1, uri.Host.size() - 2) : uri.Host,
            std::to_string(uri.EffectivePort()), Bind(&Session::OnResolve));
    }

    void OnResolve(beast::error_code ec, tcp::resolver::results_type results)
    {
        if (ec)
            return Fail("cannot resolve the host", ec);
        // This deadline also covers the TLS handshake, since nothing resets it before Handshake
        // turns it off.
        Tcp().expires_after(ConnectTimeout);
        Tcp().async_connect(results, Bind(&Session::OnConnect));
    }

    void OnConnect(beast::error_code ec, tcp::endpoint)
    {
        if (ec)
            return Fail("cannot connect", ec);
        if constexpr (Secure) {
            SSL* ssl = ws->next_layer().native_handle();
            std::string host = uri.Host;
            beast::error_code ipError;
            bool isAddress = host.starts_with("[") || (asio::ip::make_address(host, ipError), !ipError);
            if (isAddress) {
                std::string bare = host.starts_with("[") ? host.substr(1, host.size() - 2) : host;
                X509_VERIFY_PARAM_set1_ip_asc(SSL_get0_param(ssl), bare.c_str());
            } else {
                SSL_set_tlsext_host_name(ssl, host.c_str());
                SSL_set1_host(ssl, host.c_str());
            }
            ws->next_layer().async_handshake(asio::ssl::stream_base::client, Bind(&Session::OnTls));
        } else {
            Handshake();
        }
    }

    void OnTls(beast::error_code ec)
    {
        if (ec)
            return Fail("the secure connection failed", ec);
        Handshake();
    }

    void Handshake()
    {
        Tcp().expires_never(); // the WebSocket stream keeps its own time-outs
        ws->set_option(websocket::stream_base::timeout::suggested(beast::role_type::client));
        std::string host = uri.Host;
        if (uri.Port >= 0)
            host += ":" + std::to_string(uri.Port);
        std::string target = uri.Path;
        if (!uri.Query.empty())
            target += "?" + uri.Query;
        ws->async_handshake(host, target, Bind(&Session::OnHandshake));
    }

    void OnHandshake(beast::error_code ec)
    {
        if (ec)
            return Fail("the WebSocket handshake failed", ec);
        open = true;
        // Open is queued before the first read, so no message can come ahead of it.
        queue->Push({ Event::Open });
        Read();
        if (closing)
            SendClose();
    }

    // One read is pending at a time, and each message starts the next. The pending read keeps the
    // session alive, handles control frames and notices the end of the connection.
    void Read() { ws->async_read(buffer, Bind(&Session::OnRead)); }

    void OnRead(beast::error_code ec, std::size_t)
    {
        // Reported when a close frame has arrived. A frame without a code becomes 1005, the
        // standard's value for no status received.
        if (ec == websocket::error::closed) {
            const websocket::close_reason& r = ws->reason();
            int code = r.code == websocket::close_code::none ? 1005 : int(r.code);
            return Finish(code, std::string(r.reason.c_str()));
        }
        if (ec)
            return Fail("the connection was lost", ec);
        queue->Push({ Event::Message, beast::buffers_to_string(buffer.data()) });
        buffer.consume(buffer.size());
        Read();
    }

    void Enqueue(std::uint64_t id, std::string text)
    {
        if (finished || !open || closing) {
            queue->Push({ Event::SendDone, "the socket is not open", 0, id });
            return;
        }
        outbox.emplace_back(id, std::move(text));
        if (!writing)
            WriteNext();
    }

    void WriteNext()
    {
        writing = true;
        ws->text(true);
        // The stream allows one write at a time, and the buffer points into the front entry, which
        // must stay until OnWrite. Adding or removing at the back of a deque leaves that entry in
        // place.
        ws->async_write(asio::buffer(outbox.front().second), Bind(&Session::OnWrite));
    }

    void OnWrite(beast::error_code ec, std::size_t)
    {
        writing = false;
        auto [id, text] = std::move(outbox.front());
        outbox.pop_front();
        queue->Push({ Event::SendDone, ec ? "the frame could not be sent: " + ec.message() : std::string(), 0, id });
        if (ec) {
            FailOutbox("the frame could not be sent: " + ec.message());
            return;
        }
        // A close asked for during the write was held back until this frame was done; no further
        // frames follow it.
        if (closing && !closeSent)
            SendClose();
        else if (!outbox.empty() && !closing)
            WriteNext();
    }

    // Sends not yet begun fail at once. Before the handshake is done there is no close frame to
    // send, so the aborted step ends in Fail, which sees closing and reports 1006 without an
    // error, whatever code was given.
    void BeginClose(int code, std::string reason)
    {
        if (finished || closing)
            return;
        closing = true;
        closeCode = code;
        closeReason = std::move(reason);
        FailOutbox("the socket is closing");
        if (!open) {
            // Still connecting: abandon the attempt; the pending step ends with
            // operation_aborted and reports the close.
            resolver.cancel();
            beast::error_code ignored;
            Tcp().socket().close(ignored);
            return;
        }
        if (!writing)
            SendClose();
    }

    void SendClose()
    {
        closeSent = true;
        closeTimer.expires_after(CloseTimeout);
        // Finish cancels the timer, which gives an error here; finished covers an expiry whose
        // handler was already queued when that happened.
        closeTimer.async_wait([self = this->shared_from_this()](beast::error_code ec) {
            if (!ec && !self->finished) {
                beast::error_code ignored;
                self->Tcp().socket().close(ignored); // the read then ends the session
            }
        });
        ws->async_close(websocket::close_reason(static_cast<websocket::close_code>(closeCode), closeReason),
            [self = this->shared_from_this()](beast::error_code ec) {
                // A failure is not reported here but left to the pending read. On success either
                // of the two handlers may come first; finished lets one Close event through.
                if (!ec) {
                    const websocket::close_reason& r = self->ws->reason();
                    self->Finish(r.code == websocket::close_code::none ? self->closeCode : int(r.code),
                        std::string(r.reason.c_str()));
                }
            });
    }

    // Reports from the back: with ids 4, 5 and 6 queued and 4 being written, 6 and then 5 fail
    // here and OnWrite reports 4.
    void FailOutbox(const std::string& why)
    {
        // The frame being written stays until its own completion reports it.
        size_t keep = writing ? 1 : 0;
        while (outbox.size() > keep) {
            queue->Push({ Event::SendDone, why, 0, outbox.back().first });
            outbox.pop_back();
        }
    }

    void Fail(const char* what, beast::error_code ec)
    {
        if (finished)
            return;
        if (closing) // our own close cut the attempt or the handshake short
            return Finish(WebSocket::AbnormalClosure, {});
        queue->Push({ Event::Error, std::string(what) + ": " + ec.message() });
        Finish(WebSocket::AbnormalClosure, {});
    }

    // Takes effect once per session. Waiting sends fail before the Close event is queued; a frame
    // still being written is reported after it, once closing the socket ends the write.
    void Finish(int code, std::string reason)
    {
        if (finished)
            return;
        finished = true;
        closeTimer.cancel();
        FailOutbox("the connection is closed");
        queue->Push({ Event::Close, std::move(reason), code });
        beast::error_code ignored;
        Tcp().socket().close(ignored);
    }

    std::shared_ptr<WebSocket::Queue> queue;
    Uri uri;
    tcp::resolver resolver;
    asio::steady_timer closeTimer;
    std::optional<asio::ssl::context> tls;
    std::optional<Stream> ws;
    beast::flat_buffer buffer;
    std::deque<std::pair<std::uint64_t, std::string>> outbox;
    bool open { false };
    bool writing { false };
    bool closing { false };
    bool closeSent { false };
    bool finished { false };
    int closeCode { WebSocket::NormalClosure };
    std::string closeReason;
};

} // namespace

WebSocket::WebSocket(std::string url)
    : url(std::move(url))
    , queue(std::make_shared<Queue>())
{
}

WebSocket::~WebSocket()
{
    // The session finishes its close on the worker thread; what it reports
    // lands in a queue nobody reads any more.
    if (connection && state != WebSocketState::Closed)
        connection->Close(NormalClosure, {});
}

// A bad address is reported through the queue like other failures, so handlers run from
// DispatchMessageQueue and not inside this call. The port test also refuses a written port of 0.
void WebSocket::Connect()
{
    if (connectCalled)
        return;
    connectCalled = true;
    auto uri = Uri::Parse(url);
    if (!uri || (uri->Scheme != "ws" && uri->Scheme != "wss") || uri->EffectivePort() <= 0) {
        queue->Push({ Event::Error, "not a ws:// or wss:// address" });
        queue->Push({ Event::Close, {}, AbnormalClosure });
        return;
    }
    if (uri->Scheme == "wss")
        connection = std::make_shared<Session<true>>(queue, std::move(*uri));
    else
        connection = std::make_shared<Session<false>>(queue, std::move(*uri));
    connection->Start();
}

// The callback is stored under its id before any check, so a refused send is also answered through
// the queue. The state is the main thread's view: until the Open event has been dispatched, sends
// are refused even if the worker is connected.
void WebSocket::Send(std::string text, std::function<void(const std::string& error)> done)
{
    std::uint64_t id = nextSend++;
    sends.emplace(id, std::move(done));
    if (state != WebSocketState::Open || !connection) {
        queue->Push({ Event::SendDone, "the socket is not open", 0, id });
        return;
    }
    connection->Write(id, std::move(text));
}

// After a refused address there is no connection, but its Close event is already queued, so just
// the state changes. Closing before Connect reports the given code and makes a later Connect do
// nothing.
void WebSocket::Close(int code, std::string reason)
{
    if (state == WebSocketState::Closed || state == WebSocketState::Closing)
        return;
    state = WebSocketState::Closing;
    if (connection)
        connection->Close(code, std::move(reason));
    else if (!connectCalled) {
        connectCalled = true; // never connected: nothing to wait for
        queue->Push({ Event::Close, {}, code });
    }
}

int WebSocket::DispatchMessageQueue(int waitMilliseconds)
{
    std::deque<Event> ready;
    {
        std::unique_lock lock(queue->mutex);
        if (waitMilliseconds > 0 && queue->events.empty())
            queue->arrived.wait_for(
                lock, std::chrono::milliseconds(waitMilliseconds), [&] { return !queue->events.empty(); });
        // Taken in one swap so that handlers run without the lock; they may call Send or Close,
        // which can push to this same queue. What they add waits for the next call.
        ready.swap(queue->events);
    }
    int delivered = 0;
    for (Event& e : ready) {
        ++delivered;
        switch (e.kind) {
        case Event::Open:
            // Close may have been called before this event was dispatched; the state then stays
            // Closing, though OnOpen still runs.
            if (state == WebSocketState::Connecting)
                state = WebSocketState::Open;
            if (OnOpen)
                OnOpen();
            break;
        case Event::Message:
            if (OnMessage)
                OnMessage(e.text);
            break;
        case Event::Error:
            if (OnError)
                OnError(e.text);
            break;
        case Event::Close:
            if (closeDelivered)
                break;
            closeDelivered = true;
            state = WebSocketState::Closed;
            if (OnClose)
                OnClose(e.code, e.text);
            break;
        case Event::SendDone: {
            auto it = sends.find(e.send);
            if (it == sends.end())
                break;
            // Taken out of the map first, because the callback may call Send and change the map.
            auto done = std::move(it->second);
            sends.erase(it);
            if (done)
                done(e.text);
            break;
        }
        }
    }
    return delivered;
}

} // namespace engine
