/*
 * Runs HttpClient against servers on the loopback address and checks what reaches the wire, how
 * exchanges end and when connections close. LoopbackService gives well-formed replies, while
 * RawServer sessions script the bytes themselves, stay silent or hang up. A request usually goes
 * from Req through Send to an HttpOperation, which advances as the client is polled: by Complete,
 * by WaitRequest, by the Pollers or by hand. Sessions run on another thread and can report through
 * a Signal, which therefore has to outlive its server. The timeout tests replace the client's
 * clock, so they need not sit out the limit.
 */
#include "engine/net/HttpClient.h"

#include "RawServer.h"
#include "TestCertificate.h"
#include "engine/core/Pollers.h"
#include "engine/core/RoutineScheduler.h"

#include <gtest/gtest.h>

#include <chrono>
#include <httplib.h>

#include <atomic>
#include <condition_variable>
#include <future>

using engine::HttpClient;
using engine::HttpOperation;
using engine::HttpRequest;
using engine::HttpResult;
using testing_net::RawServer;

namespace {

// Designated initializers that skip fields warn under -Wextra, so requests are
// built field by field.
HttpRequest Req(std::string url, std::string method = "GET",
    std::vector<std::pair<std::string, std::string>> headers = {}, std::string body = {}, double timeout = 20.0)
{
    HttpRequest r;
    r.Method = std::move(method);
    r.Url = std::move(url);
    r.Headers = std::move(headers);
    r.Body = std::move(body);
    // Twenty seconds unless the caller says otherwise; the timeout test that steps 19.9 and then
    // 0.2 seconds depends on this value.
    r.TimeoutSeconds = timeout;
    return r;
}

// A cpp-httplib server on 127.0.0.1 answering like a small service would.
class LoopbackService {
public:
    LoopbackService()
    {
        // The reply carries back what the server saw of the request. "(none)" marks a header that
        // never arrived, which an empty value wouldn't tell apart.
        auto echo = [](const httplib::Request& req, httplib::Response& res) {
            res.set_header("X-Method", req.method);
            res.set_header(
                "X-Content-Type", req.has_header("Content-Type") ? req.get_header_value("Content-Type") : "(none)");
            res.set_header("X-Content-Length",
                req.has_header("Content-Length") ? req.get_header_value("Content-Length") : "(none)");
            std::string repeated;
            // Reads the values by index because the plain getter returns just one of them; two
            // headers become "first;second;".
            for (size_t i = 0; i < req.get_header_value_count("X-Repeat"); ++i)
                repeated += req.get_header_value("X-Repeat", i) + ";";
            res.set_header("X-Repeat-Seen", repeated);
            res.set_content(req.body, "text/plain");
        };
        server.Get("/echo", echo);
        server.Post("/echo", echo);
        server.Put("/echo", echo);
        server.Delete("/echo", echo);
        server.Get("/missing", [](const httplib::Request&, httplib::Response& res) {
            res.status = 404;
            res.set_content(R"({"message":"Nada aqui."})", "application/json");
        });
        server.Get("/fails", [](const httplib::Request&, httplib::Response& res) {
            res.status = 502;
            res.set_content("<html>bad gateway</html>", "text/html");
        });
        server.Get("/utf8", [](const httplib::Request&, httplib::Response& res) {
            res.set_content("Conexão ✓", "text/plain; charset=utf-8");
        });
        // Binding before the thread starts makes the port known by the time the constructor
        // returns, so Url can be used at once.
        port = server.bind_to_any_port("127.0.0.1");
        thread = std::thread([this] { server.listen_after_bind(); });
    }
    ~LoopbackService()
    {
        // Stopping must come first: listen_after_bind blocks its thread, so join would wait
        // forever on a server still running.
        server.stop();
        thread.join();
    }
    std::string Url(const std::string& path) const { return "http://127.0.0.1:" + std::to_string(port) + path; }

private:
    httplib::Server server;
    int port { 0 };
    std::thread thread;
};

// Polls until the operation is done; the wait inside Poll is for socket
// activity, so a finished exchange returns at once.
void Complete(HttpClient& client, const HttpOperation& op)
{
    // The bound of 800 polls makes a lost reply fail the test instead of hanging it.
    for (int i = 0; i < 800 && !op.Done(); ++i)
        client.Poll(25);
    // A fatal assertion leaves just this helper; the calling test goes on, so its later steps,
    // such as joining a server thread, still run.
    ASSERT_TRUE(op.Done()) << "the request never completed";
}

// Compares names exactly, case included, and returns the first match. "(absent)" can't be mistaken
// for the "(none)" that the echo handler sends.
std::string Header(const HttpOperation& op, const std::string& name)
{
    for (const auto& [n, v] : op.ReplyHeaders())
        if (n == name)
            return v;
    return "(absent)";
}

// Records what a raw session saw so the test thread can wait for it.
struct Signal {
    std::mutex mutex;
    std::condition_variable changed;
    bool requestSeen { false };
    bool peerClosed { false };
    std::string request;

    void SetRequest(std::string text)
    {
        std::lock_guard lock(mutex);
        // Text and flag change under one lock, so whoever sees requestSeen set under that lock
        // finds the request complete.
        request = std::move(text);
        requestSeen = true;
        changed.notify_all();
    }
    void SetClosed()
    {
        std::lock_guard lock(mutex);
        peerClosed = true;
        changed.notify_all();
    }
    // Real waits only for the other thread's progress, bounded for safety.
    bool WaitRequest(HttpClient& client)
    {
        for (int i = 0; i < 400; ++i) {
            // The request needs polling to leave the client, so a plain wait on the condition
            // variable would stall it. The lock is taken after the poll and released each round,
            // leaving the session free to enter SetRequest meanwhile.
            client.Poll(25);
            std::lock_guard lock(mutex);
            if (requestSeen)
                return true;
        }
        return false;
    }
    bool WaitClosed()
    {
        std::unique_lock lock(mutex);
        // No polling here: the step before must already have made the client close its socket. The
        // predicate also covers a close that came before the wait began.
        return changed.wait_for(lock, std::chrono::seconds(10), [&] { return peerClosed; });
    }
};

// A session that reads the request and then holds the connection open without
// answering until the client goes away.
RawServer::Session Holding(Signal& signal)
{
    // The lambda keeps a reference, so the Signal must be declared before the server that runs it;
    // locals are destroyed in reverse order.
    return [&signal](int fd) {
        signal.SetRequest(RawServer::ReadRequest(fd));
        RawServer::WaitForPeerClose(fd);
        signal.SetClosed();
    };
}

} // namespace

struct MethodCase {
    std::string method;
    std::string body;
    std::vector<std::pair<std::string, std::string>> headers;
    std::string contentType; // as the server saw it
    std::string contentLength; // as the server saw it
};

class HttpMethods : public testing::TestWithParam<MethodCase> { };

TEST_P(HttpMethods, SendsMethodBodyAndHeadersAsGiven)
{
    LoopbackService service;
    HttpClient client(false);
    const MethodCase& c = GetParam();
    auto op = client.Send(Req(service.Url("/echo"), c.method, c.headers, c.body));
    Complete(client, op);
    EXPECT_EQ(op.Result(), HttpResult::Success) << op.Error();
    EXPECT_EQ(op.Status(), 200);
    EXPECT_EQ(op.Text(), c.body);
    EXPECT_EQ(Header(op, "X-Method"), c.method);
    EXPECT_EQ(Header(op, "X-Content-Type"), c.contentType);
    EXPECT_EQ(Header(op, "X-Content-Length"), c.contentLength);
    // A finished exchange must leave the count even though op still holds the reply.
    EXPECT_EQ(client.InFlight(), 0);
}

INSTANTIATE_TEST_SUITE_P(Table, HttpMethods,
    testing::Values(MethodCase { "GET", "", {}, "(none)", "(none)" },
        MethodCase {
            "POST", R"({"email":"a@b.c"})", { { "Content-Type", "application/json" } }, "application/json", "17" },
        // POST and PUT without a record go out empty, with no content type.
        MethodCase { "POST", "", {}, "(none)", "0" }, MethodCase { "PUT", "", {}, "(none)", "0" },
        MethodCase {
            "PUT", "{\"nickname\":\"Zé\"}", { { "Content-Type", "application/json" } }, "application/json", "18" },
        MethodCase { "DELETE", "", {}, "(none)", "(none)" }));

TEST(HttpClient, RepeatedHeaderIsSentTwiceInOrder)
{
    LoopbackService service;
    HttpClient client(false);
    auto op = client.Send(Req(service.Url("/echo"), "GET", { { "X-Repeat", "first" }, { "X-Repeat", "second" } }));
    Complete(client, op);
    EXPECT_EQ(Header(op, "X-Repeat-Seen"), "first;second;");
}

TEST(HttpClient, HeadersGoOnTheWireInTheGivenOrder)
{
    Signal signal;
    RawServer server([&](int fd) {
        signal.SetRequest(RawServer::ReadRequest(fd));
        RawServer::Write(fd,
            "HTTP/1.1 201 Created\r\nContent-Length: 2\r\n"
            "X-Zeta: 1\r\nX-Alpha: 2\r\n\r\nok");
    });
    HttpClient client(false);
    auto op = client.Send(Req(server.Url("/v1/x"), "POST",
        { { "X-orvik-Campaign", "3" }, { "Content-Type", "application/json" }, { "Authorization", "Bearer t" },
            { "X-orvik-AdMob", "android-v2" }, { "Idempotency-Key", "k" } },
        "{}"));
    Complete(client, op);
    ASSERT_EQ(op.Result(), HttpResult::Success) << op.Error();
    EXPECT_EQ(op.Status(), 201);
    EXPECT_EQ(op.Text(), "ok");

    // The session stores the request before it writes its reply, so a completed operation means
    // the text is here.
    const std::string& request = signal.request;
    std::vector<size_t> at;
    for (const char* name : { "X-orvik-Campaign: 3", "Content-Type: application/json", "Authorization: Bearer t",
             "X-orvik-AdMob: android-v2", "Idempotency-Key: k" }) {
        // Positions are collected in the order the headers were given, so a sorted list means that
        // order survived on the wire.
        at.push_back(request.find(name));
        ASSERT_NE(at.back(), std::string::npos) << name << " missing in\n" << request;
    }
    EXPECT_TRUE(std::is_sorted(at.begin(), at.end())) << request;
    // With an Expect header a client asks for a go-ahead before it sends the body; this request
    // must not carry one.
    EXPECT_EQ(request.find("Expect:"), std::string::npos);
    EXPECT_TRUE(request.ends_with("\r\n\r\n{}"));

    // Reply headers keep the server's order.
    std::vector<std::string> names;
    for (const auto& [name, value] : op.ReplyHeaders())
        names.push_back(name);
    auto zeta = std::find(names.begin(), names.end(), "X-Zeta");
    auto alpha = std::find(names.begin(), names.end(), "X-Alpha");
    ASSERT_NE(zeta, names.end());
    ASSERT_NE(alpha, names.end());
    EXPECT_LT(zeta, alpha);
}

TEST(HttpClient, ErrorStatusKeepsTheReplyText)
{
    LoopbackService service;
    HttpClient client(false);
    auto missing = client.Send(Req(service.Url("/missing")));
    auto failing = client.Send(Req(service.Url("/fails")));
    // Both transfers are in flight together; polling for the first also moves the second on, so
    // the later call may return at once.
    Complete(client, missing);
    Complete(client, failing);
    // An error status is kept apart from ConnectionError, and the body stays readable whether it
    // is JSON or HTML.
    EXPECT_EQ(missing.Result(), HttpResult::ProtocolError);
    EXPECT_EQ(missing.Status(), 404);
    EXPECT_EQ(missing.Text(), R"({"message":"Nada aqui."})");
    EXPECT_EQ(failing.Result(), HttpResult::ProtocolError);
    EXPECT_EQ(failing.Status(), 502);
    EXPECT_EQ(failing.Text(), "<html>bad gateway</html>");
}

TEST(HttpClient, ReplyBytesArriveUnchanged)
{
    LoopbackService service;
    HttpClient client(false);
    auto op = client.Send(Req(service.Url("/utf8")));
    Complete(client, op);
    // Nine characters in twelve bytes: ã takes two and ✓ takes three. The comparison is by byte,
    // so a conversion on the way would show.
    EXPECT_EQ(op.Text(), "Conexão ✓");
}

TEST(HttpClient, RefusedConnectionIsAConnectionError)
{
    int port = 0;
    {
        // A port that was free a moment ago and has no listener now.
        int fd = ::socket(AF_INET, SOCK_STREAM, 0);
        // Zero initialisation leaves the port at 0, which asks the system to pick a free one at
        // bind; getsockname then reports which it took.
        sockaddr_in address {};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        ::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address);
        socklen_t length = sizeof address;
        ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length);
        port = ntohs(address.sin_port);
        ::close(fd);
    }
    HttpClient client(false);
    auto op = client.Send(Req("http://127.0.0.1:" + std::to_string(port) + "/v1/x"));
    Complete(client, op);
    EXPECT_EQ(op.Result(), HttpResult::ConnectionError);
    // No status line ever came, so there is no code to report.
    EXPECT_EQ(op.Status(), 0);
    EXPECT_FALSE(op.Error().empty());
}

struct BadReplyCase {
    std::string name;
    std::string reply;
};

class HttpBadReplies : public testing::TestWithParam<BadReplyCase> { };

TEST_P(HttpBadReplies, EndAsConnectionErrors)
{
    RawServer server([&](int fd) {
        RawServer::ReadRequest(fd);
        // Returning after this ends the session and drops the connection, so what was written is
        // all the client gets.
        RawServer::Write(fd, GetParam().reply);
    });
    HttpClient client(false);
    auto op = client.Send(Req(server.Url("/v1/x")));
    Complete(client, op);
    EXPECT_EQ(op.Result(), HttpResult::ConnectionError) << op.Error();
    EXPECT_EQ(client.InFlight(), 0);
}

// DroppedMidBody promises 100 bytes and delivers the 7 of "partial", so even a 200 status line
// isn't success until the body is whole. NothingAtAll closes without a byte sent.
INSTANTIATE_TEST_SUITE_P(Table, HttpBadReplies,
    testing::Values(BadReplyCase { "Garbage", "\x01\x02 not http at all\r\n\r\n" }, BadReplyCase { "NothingAtAll", "" },
        BadReplyCase { "DroppedMidBody", "HTTP/1.1 200 OK\r\nContent-Length: 100\r\n\r\npartial" },
        BadReplyCase { "DroppedInHeaders", "HTTP/1.1 200 OK\r\nContent-Le" }),
    [](const auto& info) { return info.param.name; });

TEST(HttpClient, SlowServerTimesOutAfterTwentySecondsByDefault)
{
    Signal signal;
    RawServer server(Holding(signal));
    HttpClient client(false);
    // The client reads this variable through its clock, so time stands still for it during
    // WaitRequest, however long that really takes.
    double now = 1000.0;
    client.SetClock([&] { return now; });
    bool called = false;
    auto op = client.Send(Req(server.Url("/v1/slow")));
    op.OnDone([&] { called = true; });
    ASSERT_TRUE(signal.WaitRequest(client));

    // Counted from 1000.0 against the limit of 20: after 19.9 seconds the request must still be
    // waiting, and after 20.1 it must have ended.
    now += 19.9;
    client.Poll();
    EXPECT_FALSE(op.Done());
    now += 0.2;
    client.Poll();
    EXPECT_EQ(op.Result(), HttpResult::TimedOut);
    EXPECT_TRUE(called);
    EXPECT_EQ(client.InFlight(), 0);
    EXPECT_TRUE(signal.WaitClosed()) << "the timed-out transfer stayed open";
}

TEST(HttpClient, ShortConfiguredTimeout)
{
    Signal signal;
    RawServer server(Holding(signal));
    HttpClient client(false);
    double now = 0.0;
    client.SetClock([&] { return now; });
    auto op = client.Send(Req(server.Url("/v1/slow"), "GET", {}, {}, 0.5));
    ASSERT_TRUE(signal.WaitRequest(client));
    // 0.6 seconds have elapsed against a limit of 0.5, so a single poll has to end the request.
    now = 0.6;
    client.Poll();
    EXPECT_EQ(op.Result(), HttpResult::TimedOut);
}

TEST(HttpClient, AbortEndsTheTransferOnTheWire)
{
    Signal signal;
    RawServer server(Holding(signal));
    HttpClient client(false);
    int calls = 0;
    auto op = client.Send(Req(server.Url("/v1/x")));
    op.OnDone([&] { ++calls; });
    ASSERT_TRUE(signal.WaitRequest(client));
    op.Abort();
    // The second call must find the operation finished and do nothing, which the callback count of
    // 1 shows.
    op.Abort();
    EXPECT_EQ(op.Result(), HttpResult::Aborted);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(client.InFlight(), 0);
    EXPECT_TRUE(signal.WaitClosed());
}

TEST(HttpClient, DroppingTheLastHandleAbortsTheTransfer)
{
    Signal signal;
    RawServer server(Holding(signal));
    HttpClient client(false);
    {
        auto op = client.Send(Req(server.Url("/v1/x")));
        // Both handles refer to one transfer and both go at the closing brace; InFlight must then
        // read 0 with no Abort and no further poll.
        auto copy = op;
        ASSERT_TRUE(signal.WaitRequest(client));
    }
    EXPECT_EQ(client.InFlight(), 0);
    EXPECT_TRUE(signal.WaitClosed());
}

TEST(HttpClient, ShuttingDownAbortsWhatIsInFlight)
{
    Signal signal;
    RawServer server(Holding(signal));
    // Declared outside the block because it must stay readable after the client is destroyed. The
    // same goes for the flag, which the callback sets while the client shuts down.
    HttpOperation op;
    bool called = false;
    {
        HttpClient client(false);
        op = client.Send(Req(server.Url("/v1/x")));
        op.OnDone([&] { called = true; });
        ASSERT_TRUE(signal.WaitRequest(client));
    }
    EXPECT_EQ(op.Result(), HttpResult::Aborted);
    EXPECT_TRUE(called);
    EXPECT_TRUE(signal.WaitClosed());
}

struct RejectedCase {
    std::string name;
    HttpRequest request;
};

class HttpRejected : public testing::TestWithParam<RejectedCase> { };

TEST_P(HttpRejected, FailAtOnceWithoutContactingAnyone)
{
    HttpClient client(false);
    auto op = client.Send(GetParam().request);
    // No poll has run, so the refusal has to come from Send itself.
    EXPECT_TRUE(op.Done());
    EXPECT_EQ(op.Result(), HttpResult::ConnectionError);
    EXPECT_EQ(client.InFlight(), 0);
}

// The last three cases would change the shape of the request: a line break in the method or in a
// value begins a new line, so the Authorization value would arrive as two headers, and a colon
// inside a name moves the point where the name ends.
INSTANTIATE_TEST_SUITE_P(Table, HttpRejected,
    testing::Values(RejectedCase { "EmptyUrl", Req("") }, RejectedCase { "OtherScheme", Req("file:///etc/passwd") },
        RejectedCase { "MethodWithSpace", Req("http://127.0.0.1:9/", "GET /x HTTP/1.1\r\nX:") },
        RejectedCase { "ValueEndingTheLine",
            Req("http://127.0.0.1:9/", "GET", { { "Authorization", "Bearer t\r\nX-Admin: 1" } }) },
        RejectedCase { "NameWithColon", Req("http://127.0.0.1:9/", "GET", { { "A: b", "c" } }) }),
    [](const auto& info) { return info.param.name; });

TEST(HttpClient, RegisteredClientIsAdvancedByThePollers)
{
    LoopbackService service;
    // Passing true puts the client among the Pollers, so RunAll moves it on; the other tests pass
    // false and poll it directly.
    HttpClient client(true);
    auto op = client.Send(Req(service.Url("/echo")));
    // The frame loop polls without waiting; give a loaded machine up to 20 s of such frames.
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (!op.Done() && std::chrono::steady_clock::now() < giveUp) {
        engine::Pollers::RunAll();
        if (!op.Done())
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    EXPECT_EQ(op.Result(), HttpResult::Success);
}

namespace {

// The url is taken by value because a coroutine keeps its own copy of such parameters, while a
// reference to the caller's temporary would dangle once the routine suspends. The client and both
// pointers are borrowed and must outlive the routine.
engine::Routine Fetch(HttpClient& client, std::string url, HttpOperation* out, bool* resumed)
{
    HttpOperation op = co_await client.Send(Req(std::move(url)));
    *resumed = true;
    *out = op;
}

} // namespace

TEST(HttpClient, RoutineResumesWithTheCompletedReply)
{
    LoopbackService service;
    HttpClient client(false);
    engine::RoutineScheduler routines;
    HttpOperation reply;
    bool resumed = false;
    auto id = routines.Start(nullptr, Fetch(client, service.Url("/utf8"), &reply, &resumed));
    ASSERT_TRUE(id);
    EXPECT_FALSE(resumed);
    // Polling brings in the reply and the frame pass lets the scheduler act; in this order a reply
    // can resume the routine within the same round.
    for (int i = 0; i < 800 && !resumed; ++i) {
        client.Poll(25);
        routines.RunFramePass();
    }
    ASSERT_TRUE(resumed);
    EXPECT_EQ(reply.Result(), HttpResult::Success);
    EXPECT_EQ(reply.Text(), "Conexão ✓");
    // Fetch has nothing to wait for after its assignments, so resuming it once also finishes it.
    EXPECT_FALSE(routines.IsRunning(id));
}

TEST(HttpClient, StoppingTheRoutineAbortsTheRequest)
{
    Signal signal;
    RawServer server(Holding(signal));
    HttpClient client(false);
    engine::RoutineScheduler routines;
    HttpOperation reply;
    bool resumed = false;
    auto id = routines.Start(nullptr, Fetch(client, server.Url("/v1/x"), &reply, &resumed));
    // No frame pass has run yet, so a request at the server means Start already ran Fetch as far
    // as its co_await.
    ASSERT_TRUE(signal.WaitRequest(client));
    // A frame pass with the reply outstanding must leave the routine suspended and the transfer
    // alive.
    routines.RunFramePass();
    EXPECT_EQ(client.InFlight(), 1);
    // The only handle lives in the routine, as reply is assigned after resumption; stopping the
    // routine must let go of it and so end the transfer, as when a last handle is dropped.
    routines.Stop(id);
    EXPECT_EQ(client.InFlight(), 0);
    EXPECT_TRUE(signal.WaitClosed());
    // The abort must not wake a routine that has been stopped.
    routines.RunFramePass();
    EXPECT_FALSE(resumed);
}

TEST(HttpClient, UntrustedCertificateIsRefused)
{
    // A TLS server whose self-signed certificate no system store trusts: with
    // verification on, the exchange must fail before any reply is accepted.
    auto certificate = testing_net::TestCertificate::Make("IP:127.0.0.1");
    // A memory BIO opened this way reads the PEM text in place without copying it, so certificate
    // has to stay alive while both are parsed.
    BIO* certBio = BIO_new_mem_buf(certificate.CertificatePem.data(), int(certificate.CertificatePem.size()));
    BIO* keyBio = BIO_new_mem_buf(certificate.KeyPem.data(), int(certificate.KeyPem.size()));
    X509* cert = PEM_read_bio_X509(certBio, nullptr, nullptr, nullptr);
    EVP_PKEY* key = PEM_read_bio_PrivateKey(keyBio, nullptr, nullptr, nullptr);
    httplib::SSLServer server(cert, key);
    // The server's TLS context holds its own references to the certificate and key, so these can
    // be released now.
    X509_free(cert);
    EVP_PKEY_free(key);
    BIO_free(certBio);
    BIO_free(keyBio);
    // Checked before the thread starts, since leaving the test with a joinable thread would
    // terminate the program.
    ASSERT_TRUE(server.is_valid());
    bool answered = false;
    server.Get("/v1/x", [&](const httplib::Request&, httplib::Response& res) {
        answered = true;
        res.set_content("{}", "application/json");
    });
    int port = server.bind_to_any_port("127.0.0.1");
    std::thread thread([&] { server.listen_after_bind(); });

    HttpClient client(false);
    auto op = client.Send(Req("https://127.0.0.1:" + std::to_string(port) + "/v1/x"));
    Complete(client, op);
    // Stopping and joining before the expectations ends the server thread, so any write it made to
    // answered is visible here.
    server.stop();
    thread.join();
    EXPECT_EQ(op.Result(), HttpResult::ConnectionError) << op.Error();
    // A refused connection gives the same result value, so the message has to show that the
    // certificate was the cause.
    EXPECT_NE(op.Error().find("certificate"), std::string::npos) << op.Error();
    EXPECT_FALSE(answered);
}

class HttpWrites : public testing::TestWithParam<std::string> { };

// A keep-alive connection that dies after the server has read a write: libcurl would send the
// write again on a new connection by itself, and the service would act on it twice.
TEST_P(HttpWrites, GoOutOnceEvenWhenAKeptConnectionDiesAfterReadingThem)
{
    // Raised on the server's side and read by the test, hence atomic.
    std::atomic<int> writesSeen { 0 };
    RawServer server([&](int fd) {
        while (true) {
            std::string request = RawServer::ReadRequest(fd);
            // An empty read ends the session, so a connection that brings no further request isn't
            // counted as a write.
            if (request.empty())
                return;
            if (request.starts_with("GET ")) {
                // The length tells the client where the reply ends, so the connection can stay
                // open for the next request.
                RawServer::Write(fd, "HTTP/1.1 200 OK\r\nContent-Length: 2\r\n\r\nok");
                continue;
            }
            ++writesSeen;
            return; // read it, then drop the connection without a word
        }
    });
    HttpClient client(false);
    // Leaves behind an open connection for the write to reuse; without it the situation under test
    // wouldn't arise.
    auto warm = client.Send(Req(server.Url("/v1/warm")));
    Complete(client, warm);
    ASSERT_EQ(warm.Result(), HttpResult::Success) << warm.Error();

    auto write = client.Send(Req(server.Url("/v1/write"), GetParam(), {}, R"({"x":1})"));
    Complete(client, write);
    EXPECT_EQ(write.Result(), HttpResult::ConnectionError) << write.Error();
    // A repeat on a new connection would start another session and bring the count to 2.
    EXPECT_EQ(writesSeen.load(), 1);
}

INSTANTIATE_TEST_SUITE_P(Table, HttpWrites, testing::Values("POST", "PUT", "DELETE", "PATCH"));
