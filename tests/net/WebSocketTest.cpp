/*
 * Runs the WebSocket client against a Beast server in the same process and compares the exact
 * sequence of events it reports. The server handles each connection on its own thread and acts out
 * one scripted behaviour, from echoing to breaking the protocol. On the client side a Recorder
 * turns callbacks into strings, and Pump dispatches the client's queue until a condition holds.
 * Tests read the server's view of a close only after JoinSessions, when the session has finished
 * writing it. The TLS tests steer the client's trust through SSL_CERT_FILE.
 */
#include "engine/net/WebSocket.h"

#include "TestCertificate.h"

#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/ssl.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/ssl.hpp>
#include <boost/beast/websocket.hpp>
#include <boost/beast/websocket/ssl.hpp>
#include <gtest/gtest.h>

#include <sys/socket.h>

#include <atomic>
#include <cstdlib>
#include <mutex>
#include <thread>

using engine::WebSocket;
using engine::WebSocketState;
namespace asio = boost::asio;
namespace beast = boost::beast;
namespace websocket = beast::websocket;
using tcp = asio::ip::tcp;

namespace {

enum class Behaviour {
    Echo, // answers every text with "echo:" + text until closed
    ScriptedClose, // sends three messages, then closes with 4001 "fim"
    Drop, // accepts the upgrade, then cuts the TCP connection
    NotWebSocket, // answers the upgrade with a plain HTTP page
    Garbage, // accepts the upgrade, then writes bytes that are no frame
};

// A Beast WebSocket server on 127.0.0.1, ws or (with a certificate) wss, one
// thread per connection, using the blocking API for plainness.
class LoopbackSocketServer {
public:
    // A null tls gives plain ws. The certificate is read only during construction, and port 0 lets
    // the kernel pick a free port.
    explicit LoopbackSocketServer(Behaviour behaviour, const testing_net::TestCertificate* tls = nullptr)
        : behaviour(behaviour)
        , acceptor(io, { asio::ip::make_address("127.0.0.1"), 0 })
    {
        if (tls) {
            context.emplace(asio::ssl::context::tls_server);
            context->use_certificate_chain(asio::buffer(tls->CertificatePem));
            context->use_private_key(asio::buffer(tls->KeyPem), asio::ssl::context::pem);
        }
        port = acceptor.local_endpoint().port();
        // Started last, since the thread relies on the TLS context being in place.
        thread = std::thread([this] { Accept(); });
    }
    ~LoopbackSocketServer()
    {
        stopping = true;
        beast::error_code ignored;
        ::shutdown(acceptor.native_handle(), SHUT_RDWR); // wakes the blocking accept
        acceptor.close(ignored);
        {
            // The sessions own these sockets. The pointers stay valid under the mutex because each
            // session erases its entry before its socket is destroyed.
            std::lock_guard lock(mutex);
            for (tcp::socket* s : open)
                s->shutdown(tcp::socket::shutdown_both, ignored);
        }
        thread.join();
        // Joined without holding the mutex, which a session needs in order to finish.
        for (auto& t : sessions)
            t.join();
    }
    std::string Url(const std::string& path = "/v1/vexo/duels/socket") const
    {
        return std::string(context ? "wss" : "ws") + "://127.0.0.1:" + std::to_string(port) + path;
    }
    int LastCloseCode() const { return lastCloseCode; }
    // Waits for the connections accepted so far to end on the server's side.
    void JoinSessions()
    {
        // Swapping the threads out under the lock lets the joins run without it, so sessions can
        // still take the mutex to record a close and deregister. It also leaves nothing for the
        // destructor to join twice. The call blocks until each client has gone, so a test ends its
        // connection first.
        std::vector<std::thread> done;
        {
            std::lock_guard lock(mutex);
            done.swap(sessions);
        }
        for (auto& t : done)
            t.join();
    }
    std::string LastCloseReason()
    {
        std::lock_guard lock(mutex);
        return lastCloseReason;
    }
    std::string LastTarget()
    {
        std::lock_guard lock(mutex);
        return lastTarget;
    }

private:
    void Accept()
    {
        while (!stopping) {
            // On the heap so that its address, kept in the open list, stays the same when
            // ownership moves into the session's thread.
            auto socket = std::make_unique<tcp::socket>(io);
            beast::error_code ec;
            acceptor.accept(*socket, ec);
            if (ec)
                return;
            // Held until both the socket and its thread are registered, so a quick session cannot
            // deregister in between.
            std::lock_guard lock(mutex);
            open.push_back(socket.get());
            sessions.emplace_back([this, s = std::move(socket)]() mutable {
                try {
                    if (context) {
                        // The stream only refers to the socket, which lets Serve act on the bare
                        // TCP connection beneath the WebSocket and TLS layers.
                        websocket::stream<beast::ssl_stream<tcp::socket&>> ws(*s, *context);
                        ws.next_layer().handshake(asio::ssl::stream_base::server);
                        Serve(ws, *s);
                    } else {
                        websocket::stream<tcp::socket&> ws(*s);
                        Serve(ws, *s);
                    }
                } catch (const std::exception&) {
                    // The client went away or failed its handshake: the test checks
                    // what the client saw.
                }
                // Deregisters on every path, including after an exception, before the captured
                // socket is destroyed.
                std::lock_guard closing(mutex);
                std::erase(open, s.get());
            });
        }
    }

    // Plays the chosen behaviour on one connection. It is a template so that the plain and TLS
    // streams share the code, and raw is the TCP socket underneath for the cases that must bypass
    // framing.
    template <class Stream> void Serve(Stream& ws, tcp::socket& raw)
    {
        if (behaviour == Behaviour::NotWebSocket) {
            beast::flat_buffer buffer;
            beast::http::request<beast::http::string_body> request;
            // The request is consumed first, so the page arrives as the answer to the client's
            // upgrade. Its 200 status, where an upgrade needs 101, is what makes the client give
            // up.
            beast::http::read(ws.next_layer(), buffer, request);
            std::string page = "HTTP/1.1 200 OK\r\nContent-Length: 5\r\nConnection: close\r\n\r\nhello";
            asio::write(ws.next_layer(), asio::buffer(page));
            return;
        }
        beast::flat_buffer buffer;
        beast::http::request<beast::http::string_body> request;
        // The upgrade request is read by hand so that its target can be stored before accept
        // answers it. A client that has seen its open event can therefore count on LastTarget
        // being set.
        beast::http::read(ws.next_layer(), buffer, request);
        {
            std::lock_guard lock(mutex);
            lastTarget = std::string(request.target());
        }
        ws.accept(request);
        switch (behaviour) {
        case Behaviour::Echo:
            for (;;) {
                beast::flat_buffer in;
                beast::error_code ec;
                ws.read(in, ec);
                // When a close frame arrives, Beast answers it inside read and then returns an
                // error, so the client's code and reason are available here. The reason is stored
                // before the code, under the mutex that LastCloseReason takes.
                if (ec) {
                    std::lock_guard lock(mutex);
                    lastCloseReason = std::string(ws.reason().reason.c_str());
                    lastCloseCode = int(ws.reason().code);
                    return;
                }
                ws.text(true);
                // The joined text is a temporary, which is enough because the blocking write
                // returns before it is destroyed.
                ws.write(asio::buffer("echo:" + beast::buffers_to_string(in.data())));
            }
        case Behaviour::ScriptedClose:
            for (const char* m : { "one", "two", "three" })
                ws.write(asio::buffer(std::string(m)));
            ws.close(websocket::close_reason(websocket::close_code(4001), "fim"));
            {
                // Wait for the client's answer to the close.
                beast::flat_buffer in;
                beast::error_code ec;
                ws.read(in, ec);
            }
            return;
        case Behaviour::Drop:
            // Closing the TCP socket skips the closing handshake, so the client gets no close
            // frame.
            raw.close();
            return;
        case Behaviour::Garbage: {
            // A reserved opcode with reserved bits set: no valid frame starts so.
            const unsigned char bytes[] = { 0xF3, 0x05, 'h', 'e', 'l', 'l', 'o' };
            // Written to the raw socket, because the WebSocket stream would wrap the bytes in a
            // valid frame.
            asio::write(raw, asio::buffer(bytes));
            beast::flat_buffer in;
            beast::error_code ec;
            // Keeps the connection up until the client reacts, so its error comes from the bad
            // bytes and not from a dropped connection.
            ws.read(in, ec);
            return;
        }
        default:
            return;
        }
    }

    Behaviour behaviour;
    asio::io_context io;
    tcp::acceptor acceptor;
    std::optional<asio::ssl::context> context;
    int port { 0 };
    std::atomic<bool> stopping { false };
    std::atomic<int> lastCloseCode { 0 };
    std::string lastTarget;
    std::string lastCloseReason;
    std::thread thread;
    std::mutex mutex;
    std::vector<tcp::socket*> open;
    std::vector<std::thread> sessions;
};

// What the main thread saw, in order.
struct Recorder {
    // Has no lock, so it relies on the callbacks running on the thread that dispatches.
    std::vector<std::string> events;
    void Attach(WebSocket& socket)
    {
        socket.OnOpen = [this] { events.push_back("open"); };
        socket.OnMessage = [this](const std::string& m) { events.push_back("message:" + m); };
        // The error text is left out, so the tests do not depend on its wording.
        socket.OnError = [this](const std::string&) { events.push_back("error"); };
        socket.OnClose = [this](int code, const std::string& reason) {
            events.push_back("close:" + std::to_string(code) + ":" + reason);
        };
    }
    bool Has(const std::string& e) const { return std::find(events.begin(), events.end(), e) != events.end(); }
};

// Dispatches until the condition holds; the wait inside is for the worker's
// next event, so nothing sleeps once it has arrived.
template <class F> bool Pump(WebSocket& socket, F done)
{
    // The condition is tested before each dispatch, so one that already holds costs nothing. The
    // limit is 400 rounds with a wait of 25 each, 10,000 in all, after which a stuck test fails
    // instead of hanging. The final check counts an event delivered by the last round.
    for (int i = 0; i < 400 && !done(); ++i)
        socket.DispatchMessageQueue(25);
    return done();
}

// Looks only at the last event, so anything recorded after the close makes this false again.
bool Closed(const Recorder& r) { return !r.events.empty() && r.events.back().starts_with("close:"); }

} // namespace

TEST(WebSocket, MessagesArriveInOrderAndSendsComplete)
{
    LoopbackSocketServer server(Behaviour::Echo);
    WebSocket socket(server.Url("/v1/vexo/duels/socket?x=1"));
    Recorder r;
    r.Attach(socket);
    // A new socket already reports Connecting before Connect is called.
    EXPECT_EQ(socket.State(), WebSocketState::Connecting);
    socket.Connect();
    ASSERT_TRUE(Pump(socket, [&] { return r.Has("open"); }));
    EXPECT_EQ(socket.State(), WebSocketState::Open);
    EXPECT_EQ(server.LastTarget(), "/v1/vexo/duels/socket?x=1");

    std::vector<std::string> outcomes;
    for (int i = 0; i < 20; ++i)
        socket.Send("m" + std::to_string(i),
            [&outcomes](const std::string& error) { outcomes.push_back(error.empty() ? "sent" : error); });
    // Echoes come back in sending order, so once the last one is here the other 19 must be too.
    // The full comparison below would show a lost, repeated or reordered message.
    ASSERT_TRUE(Pump(socket, [&] { return r.Has("message:echo:m19"); }));
    std::vector<std::string> expected { "open" };
    for (int i = 0; i < 20; ++i)
        expected.push_back("message:echo:m" + std::to_string(i));
    EXPECT_EQ(r.events, expected);
    EXPECT_EQ(outcomes, std::vector<std::string>(20, "sent"));

    socket.Close(1000);
    // The state changes within Close itself, before the peer has answered and before anything is
    // dispatched.
    EXPECT_EQ(socket.State(), WebSocketState::Closing);
    ASSERT_TRUE(Pump(socket, [&] { return Closed(r); }));
    // The reason is empty because the peer's answering frame carries only the code.
    EXPECT_EQ(r.events.back(), "close:1000:");
    EXPECT_EQ(socket.State(), WebSocketState::Closed);
}

TEST(WebSocket, PeerCloseIsReportedOnceWithItsCode)
{
    LoopbackSocketServer server(Behaviour::ScriptedClose);
    WebSocket socket(server.Url());
    Recorder r;
    r.Attach(socket);
    socket.Connect();
    ASSERT_TRUE(Pump(socket, [&] { return Closed(r); }));
    // Nothing more arrives later, and a late Close adds nothing.
    socket.Close();
    for (int i = 0; i < 3; ++i)
        socket.DispatchMessageQueue(10);
    // Messages sent just before the close must be delivered ahead of it, and the peer's own code
    // and reason come through unchanged.
    EXPECT_EQ(r.events,
        (std::vector<std::string> { "open", "message:one", "message:two", "message:three", "close:4001:fim" }));
    EXPECT_EQ(socket.State(), WebSocketState::Closed);
}

TEST(WebSocket, ClientCloseCodeReachesThePeer)
{
    LoopbackSocketServer server(Behaviour::Echo);
    {
        WebSocket socket(server.Url());
        Recorder r;
        r.Attach(socket);
        socket.Connect();
        ASSERT_TRUE(Pump(socket, [&] { return r.Has("open"); }));
        socket.Close(4000, "saindo");
        ASSERT_TRUE(Pump(socket, [&] { return Closed(r); }));
        // The code reported is the one in the peer's answering close frame.
        EXPECT_EQ(r.events.back(), "close:4000:");
    }
    // The session thread writes the code and reason, so both are read only once it has ended.
    server.JoinSessions();
    EXPECT_EQ(server.LastCloseCode(), 4000);
    EXPECT_EQ(server.LastCloseReason(), "saindo");
}

// One way for a connection to break. openFirst tells whether the upgrade succeeds before the
// failure, and so whether an open event is expected.
struct FailureCase {
    std::string name;
    Behaviour behaviour;
    bool openFirst;
};

class WebSocketFailures : public testing::TestWithParam<FailureCase> { };

TEST_P(WebSocketFailures, ReportErrorThenAbnormalCloseOnce)
{
    LoopbackSocketServer server(GetParam().behaviour);
    WebSocket socket(server.Url());
    Recorder r;
    r.Attach(socket);
    socket.Connect();
    ASSERT_TRUE(Pump(socket, [&] { return Closed(r); }));
    // Further dispatches give a second error or close the chance to show up in the comparison.
    for (int i = 0; i < 3; ++i)
        socket.DispatchMessageQueue(10);
    std::vector<std::string> expected;
    if (GetParam().openFirst)
        expected.push_back("open");
    expected.push_back("error");
    // 1006 is the code for a connection that ended without a close frame. It is never sent by a
    // peer, so the client supplies it.
    expected.push_back("close:1006:");
    EXPECT_EQ(r.events, expected);
}

// The names become part of the test names, where GoogleTest accepts only letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(Table, WebSocketFailures,
    testing::Values(FailureCase { "DroppedAfterOpen", Behaviour::Drop, true },
        FailureCase { "NotAWebSocketServer", Behaviour::NotWebSocket, false },
        FailureCase { "GarbageAfterOpen", Behaviour::Garbage, true }),
    [](const auto& info) { return info.param.name; });

TEST(WebSocket, RefusedConnectionAndBadAddresses)
{
    int port = 0;
    {
        // The probe obtains a free port and releases it at the end of the block, so connecting
        // there is refused.
        asio::io_context io;
        tcp::acceptor probe(io, { asio::ip::make_address("127.0.0.1"), 0 });
        port = probe.local_endpoint().port();
    }
    // A wrong scheme and text that is no URI must end in the same two events as a refused
    // connection, so callers need just one failure path.
    for (std::string url : { "ws://127.0.0.1:" + std::to_string(port) + "/x", std::string("http://127.0.0.1/x"),
             std::string("not a url") }) {
        WebSocket socket(url);
        Recorder r;
        r.Attach(socket);
        socket.Connect();
        ASSERT_TRUE(Pump(socket, [&] { return Closed(r); })) << url;
        EXPECT_EQ(r.events, (std::vector<std::string> { "error", "close:1006:" })) << url;
    }
}

TEST(WebSocket, SendWhileNotOpenFailsOnTheMainThread)
{
    WebSocket socket("ws://127.0.0.1:9/x");
    // A marker that tells a callback that never ran from one that ran with an empty string, which
    // means success.
    std::string outcome = "(none)";
    socket.Send("early", [&](const std::string& error) { outcome = error; });
    EXPECT_EQ(outcome, "(none)"); // reported through the queue, not inside Send
    socket.DispatchMessageQueue();
    EXPECT_FALSE(outcome.empty());
    EXPECT_NE(outcome, "(none)");
}

TEST(WebSocket, CloseWhileConnectingAbandonsTheAttempt)
{
    LoopbackSocketServer server(Behaviour::Echo);
    WebSocket socket(server.Url());
    Recorder r;
    r.Attach(socket);
    socket.Connect();
    // Nothing has been dispatched since Connect, so the caller has not yet been told of any open.
    socket.Close();
    ASSERT_TRUE(Pump(socket, [&] { return Closed(r); }));
    EXPECT_FALSE(r.Has("error"));
    // Only the number of close events is fixed here. Their code, and whether an open came first,
    // may vary with how far the attempt got.
    EXPECT_EQ(std::count_if(r.events.begin(), r.events.end(), [](auto& e) { return e.starts_with("close:"); }), 1);
}

TEST(WebSocket, DestroyingAnOpenSocketClosesItNormally)
{
    LoopbackSocketServer server(Behaviour::Echo);
    {
        WebSocket socket(server.Url());
        Recorder r;
        r.Attach(socket);
        socket.Connect();
        ASSERT_TRUE(Pump(socket, [&] { return r.Has("open"); }));
    }
    // The close goes out from the worker thread after the object is gone.
    server.JoinSessions();
    // No test code calls Close here, so the 1000 comes from the destructor.
    EXPECT_EQ(server.LastCloseCode(), 1000);
}

class SecureWebSocket : public testing::Test {
protected:
    // Runs even when an ASSERT ends a test early, so the setting does not leak into later tests in
    // the process.
    void TearDown() override { ::unsetenv("SSL_CERT_FILE"); }
};

TEST_F(SecureWebSocket, TrustedCertificateConnects)
{
    auto certificate = testing_net::TestCertificate::Make("IP:127.0.0.1");
    // The file and the variable that points to it are both in place before the client is created.
    auto trusted = certificate.WriteCertificate("trusted");
    ::setenv("SSL_CERT_FILE", trusted.c_str(), 1);
    LoopbackSocketServer server(Behaviour::Echo, &certificate);
    WebSocket socket(server.Url());
    Recorder r;
    r.Attach(socket);
    socket.Connect();
    // Also stops on a close, so a refused certificate fails the test at once instead of using up
    // every round.
    ASSERT_TRUE(Pump(socket, [&] { return r.Has("open") || Closed(r); }));
    ASSERT_TRUE(r.Has("open")) << r.events.size();
    // The text is not plain ASCII, so this also shows that UTF-8 survives the round trip.
    socket.Send("olá");
    ASSERT_TRUE(Pump(socket, [&] { return r.Has("message:echo:olá"); }));
    socket.Close();
    ASSERT_TRUE(Pump(socket, [&] { return Closed(r); }));
    std::filesystem::remove(trusted);
}

struct TrustCase {
    std::string name;
    std::string serverNames; // what the server's certificate names
    bool trustIt; // whether the client's store holds it
};

// Takes its parameter through WithParamInterface because the base fixture already derives from
// testing::Test, and TestWithParam would bring in a second copy.
class SecureWebSocketRefusals : public SecureWebSocket, public testing::WithParamInterface<TrustCase> { };

TEST_P(SecureWebSocketRefusals, NeverOpen)
{
    auto certificate = testing_net::TestCertificate::Make(GetParam().serverNames);
    // Names the right address but has a different key, so when it is the trusted one the client
    // can object only to the issuer, not to the host name.
    auto other = testing_net::TestCertificate::Make("IP:127.0.0.1");
    auto file = (GetParam().trustIt ? certificate : other).WriteCertificate(GetParam().name);
    ::setenv("SSL_CERT_FILE", file.c_str(), 1);
    LoopbackSocketServer server(Behaviour::Echo, &certificate);
    WebSocket socket(server.Url());
    Recorder r;
    r.Attach(socket);
    socket.Connect();
    ASSERT_TRUE(Pump(socket, [&] { return Closed(r); }));
    // With no open event in the list, the refusal is shown to happen before the caller could send
    // anything.
    EXPECT_EQ(r.events, (std::vector<std::string> { "error", "close:1006:" }));
    std::filesystem::remove(file);
}

// Each case breaks one condition only. The first serves a certificate with the right address that
// the client's store lacks, and the second a trusted one for other.example while the client
// connects to 127.0.0.1.
INSTANTIATE_TEST_SUITE_P(Table, SecureWebSocketRefusals,
    testing::Values(
        TrustCase { "UntrustedIssuer", "IP:127.0.0.1", false }, TrustCase { "WrongHost", "DNS:other.example", true }),
    [](const auto& info) { return info.param.name; });
