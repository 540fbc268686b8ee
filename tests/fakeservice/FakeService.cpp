/*
 * Runs an HTTP and WebSocket service on one loopback port by putting two listeners in a row. A
 * front acceptor gives each connection a thread that reads the request head: a WebSocket upgrade
 * goes to the handler registered for its path, and everything else is relayed to a cpp-httplib
 * server on an inner port, which hands requests to Serve. Serve records the request, applies an
 * injected fault and calls the matching route. `mutex` guards routes, faults, captures and holds,
 * while the front has its own lock for descriptors and threads.
 */
#include "FakeService.h"

#include <boost/asio/connect.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/read.hpp>
#include <boost/asio/write.hpp>
#include <boost/beast/core/buffers_to_string.hpp>
#include <boost/beast/core/flat_buffer.hpp>
#include <boost/beast/http.hpp>
#include <boost/beast/websocket.hpp>
#include <httplib.h>
#include <sys/socket.h>

#include <set>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <stdexcept>

namespace fakeservice {

namespace beast = boost::beast;
namespace http = boost::beast::http;
namespace websocket = boost::beast::websocket;
using tcp = boost::asio::ip::tcp;

// The public listener's state. Its `mutex` covers `live` and `workers`; `stopping` is atomic
// because the accept loop reads it without the lock.
struct FakeService::Front {
    boost::asio::io_context io;
    tcp::acceptor acceptor { io };
    std::thread acceptThread;
    std::atomic<bool> stopping { false };
    std::mutex mutex;
    std::set<int> live; // descriptors to shut down when the service stops
    struct Worker {
        std::thread Thread;
        // Shared between the vector entry and the running thread, because the entry moves when the
        // vector grows while the thread still needs a fixed place to write to.
        std::shared_ptr<std::atomic<bool>> Done;
    };
    std::vector<Worker> workers;

    // Joins the connections that have ended, so a long-running service does not keep them.
    void Reap()
    {
        for (auto it = workers.begin(); it != workers.end();) {
            // The flag is set after Connection has returned, and its Leave guard has then already
            // taken and released the front's mutex. Joining here with that mutex held therefore
            // cannot deadlock.
            if (*it->Done) {
                it->Thread.join();
                it = workers.erase(it);
            } else {
                ++it;
            }
        }
    }
};

namespace {

// Cuts a path at each slash after dropping the leading one: "/v1/a" gives "v1" and "a", and "/"
// gives one empty segment. A trailing slash adds an empty segment, so "/v1/" does not match a
// route for "/v1".
std::vector<std::string> Split(std::string_view path)
{
    std::vector<std::string> segments;
    if (path.starts_with('/'))
        path.remove_prefix(1);
    size_t start = 0;
    while (true) {
        size_t slash = path.find('/', start);
        segments.emplace_back(path.substr(start, slash == std::string_view::npos ? path.npos : slash - start));
        if (slash == std::string_view::npos)
            break;
        start = slash + 1;
    }
    return segments;
}

bool EqualsIgnoringCase(std::string_view a, std::string_view b)
{
    // The sizes are compared first because this form of std::equal reads as many characters from
    // `b` as `a` has. The casts keep negative char values away from std::tolower, where they are
    // undefined.
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
        return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
    });
}

int HexValue(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

} // namespace

// Undoes percent-encoding in one segment; called after the path has been split, so "a%2Fb" becomes
// "a/b" without adding a segment. An incomplete or invalid escape such as "%2" or "%zz" is copied
// as it stands, and a plus sign stays a plus sign.
std::string DecodeSegment(std::string_view segment)
{
    std::string out;
    out.reserve(segment.size());
    for (size_t i = 0; i < segment.size(); ++i) {
        if (segment[i] == '%' && i + 2 < segment.size()) {
            int hi = HexValue(segment[i + 1]);
            int lo = HexValue(segment[i + 2]);
            if (hi >= 0 && lo >= 0) {
                out.push_back(static_cast<char>(hi * 16 + lo));
                i += 2;
                continue;
            }
        }
        out.push_back(segment[i]);
    }
    return out;
}

std::optional<std::string> Request::Header(std::string_view name) const
{
    // The first header with the name wins if it was sent more than once.
    for (const auto& [key, value] : Headers)
        if (EqualsIgnoringCase(key, name))
            return value;
    return std::nullopt;
}

std::string Request::Param(const std::string& name) const
{
    auto it = Params.find(name);
    return it == Params.end() ? std::string() : it->second;
}

std::optional<std::string> Request::BearerToken() const
{
    auto value = Header("Authorization");
    // The scheme must be written exactly so, with one space; those seven characters are then cut
    // off. Only the header's name ignores case.
    if (!value || !value->starts_with("Bearer "))
        return std::nullopt;
    return value->substr(7);
}

// Parses without exceptions: invalid text gives a discarded value, which the caller has to test
// with is_discarded().
nlohmann::json Request::BodyJson() const { return nlohmann::json::parse(Body, nullptr, false); }

Reply Reply::Json(int status, const nlohmann::ordered_json& body)
{
    Reply reply;
    reply.Status = status;
    // Writes compact JSON. Bytes that are not valid UTF-8 are replaced, since the default error
    // handler would throw.
    reply.Body = body.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
    return reply;
}

Reply Reply::Failure(int status, std::string_view code, std::string_view message)
{
    nlohmann::ordered_json body;
    body["error_code"] = std::string(code);
    body["message"] = std::string(message);
    return Json(status, body);
}

Fault Fault::WithStatus(int status, std::string message)
{
    Fault f;
    f.What = Kind::Status;
    f.Status = status;
    f.Message = std::move(message);
    return f;
}

Fault Fault::Html(int status)
{
    Fault f;
    f.What = Kind::HtmlPage;
    f.Status = status;
    return f;
}

// With zero or negative seconds the request waits until ReleaseHeld or shutdown. Once let go it is
// served normally.
Fault Fault::Hold(double seconds)
{
    Fault f;
    f.What = Kind::Hold;
    f.HoldSeconds = seconds;
    return f;
}

Fault Fault::Malformed()
{
    Fault f;
    f.What = Kind::MalformedJson;
    f.Status = 200;
    return f;
}

// The route's handler still runs and its changes stay; the client just sees the connection break.
// This is the case a retry with the same idempotency key has to survive.
Fault Fault::Lost()
{
    Fault f;
    f.What = Kind::LostReply;
    return f;
}

// Looks the same to the client as a lost reply, but the handler is never called, so no state
// changes.
Fault Fault::Dropped()
{
    Fault f;
    f.What = Kind::Drop;
    return f;
}

// Starts the inner server first, because the front needs its port to relay to, then opens the
// front. Port 0 lets the system pick a free one.
FakeService::FakeService(int requestedPort)
    : server(std::make_unique<httplib::Server>())
{
    auto handle = [this](const httplib::Request& in, httplib::Response& out) {
        Request request;
        request.Method = in.method;
        request.Target = in.target;
        auto question = in.target.find('?');
        // When there is no question mark, `question` is npos and substr takes the whole target.
        // The path stays percent-encoded here; only captured parameters are decoded, in Match.
        request.Path = in.target.substr(0, question);
        if (question != std::string::npos)
            request.Query = in.target.substr(question + 1);
        request.Body = in.body;
        for (const auto& [key, value] : in.headers)
            request.Headers.emplace_back(key, value);
        int status = 200;
        std::string body;
        std::string contentType;
        bool drop = false;
        Serve(request, status, body, contentType, drop);
        out.status = status;
        if (drop) {
            // Promise a body and close before sending it: the client sees the connection end
            // mid-reply.
            out.set_content_provider(64, "application/json", [](size_t, size_t, httplib::DataSink&) { return false; });
            return;
        }
        out.set_content(body, contentType.c_str());
    };
    // One catch-all handler per method leaves the route choice to Serve, so routes can be added or
    // replaced while the server is running.
    server->Get(".*", handle);
    server->Post(".*", handle);
    server->Put(".*", handle);
    server->Delete(".*", handle);
    server->Patch(".*", handle);
    server->set_keep_alive_max_count(100);

    innerPort = server->bind_to_any_port("127.0.0.1");
    if (innerPort <= 0)
        throw std::runtime_error("Fake service could not bind 127.0.0.1");
    // The socket already listens, so requests made before the thread accepts simply queue. Wait
    // for the accept loop to run all the same: a stop() that came before it would be missed.
    thread = std::thread([this] {
        server->listen_after_bind();
        // Ends the wait below if listening fails at once, when is_running() would never become
        // true.
        listenEnded = true;
    });
    while (!server->is_running() && !listenEnded)
        std::this_thread::yield();

    front = std::make_unique<Front>();
    boost::system::error_code ec;
    tcp::endpoint endpoint(boost::asio::ip::make_address("127.0.0.1"), static_cast<unsigned short>(requestedPort));
    front->acceptor.open(endpoint.protocol(), ec);
    if (!ec)
        front->acceptor.set_option(tcp::acceptor::reuse_address(true), ec);
    if (!ec)
        front->acceptor.bind(endpoint, ec);
    if (!ec)
        front->acceptor.listen(64, ec);
    if (ec) {
        // A constructor that throws gets no destructor call, and destroying a thread that is still
        // joinable ends the program, so the inner server is stopped and joined here.
        StopInner();
        throw std::runtime_error("Fake service could not bind 127.0.0.1: " + ec.message());
    }
    // Read back from the socket, because with a requested port of 0 the real number is known only
    // now.
    port = front->acceptor.local_endpoint().port();
    front->acceptThread = std::thread([this] {
        while (true) {
            tcp::socket client(front->io);
            boost::system::error_code error;
            front->acceptor.accept(client, error);
            // Tested before `error`, so the destructor's wake-up connection ends the loop whether
            // or not the accept succeeded.
            if (front->stopping)
                break;
            if (error)
                continue;
            // Takes the descriptor out of the socket object so that it can be handed to the
            // worker, which wraps it again and closes it.
            int fd = client.release(error);
            if (error)
                continue;
            std::lock_guard lock(front->mutex);
            front->Reap();
            // Entered before the thread starts, so the worker's own removal at its end cannot come
            // first and leave a stale descriptor behind.
            front->live.insert(fd);
            auto done = std::make_shared<std::atomic<bool>>(false);
            front->workers.push_back({ std::thread([this, fd, done] {
                                          Connection(fd);
                                          *done = true;
                                      }),
                done });
        }
    });
}

// Stops the cpp-httplib side. Held requests are woken first, because stopping waits for running
// handlers and a hold without a time limit would not end by itself.
void FakeService::StopInner()
{
    {
        std::lock_guard lock(mutex);
        stopping = true;
    }
    heldChanged.notify_all();
    server->stop();
    if (thread.joinable())
        thread.join();
}

FakeService::~FakeService()
{
    {
        std::lock_guard lock(mutex);
        stopping = true;
    }
    heldChanged.notify_all();
    if (front) {
        front->stopping = true;
        // Wake the blocking accept with a connection of our own.
        boost::system::error_code ec;
        tcp::socket wake(front->io);
        wake.connect(front->acceptor.local_endpoint(), ec);
        // Once the accept thread is joined no new worker can appear, so the list taken below is
        // complete.
        if (front->acceptThread.joinable())
            front->acceptThread.join();
        std::vector<Front::Worker> workers;
        {
            std::lock_guard lock(front->mutex);
            for (int fd : front->live)
                ::shutdown(fd, SHUT_RDWR);
            // Moved out so that the joins run without the front's mutex: each worker needs it in
            // its Leave guard before it can finish.
            workers = std::move(front->workers);
        }
        for (auto& worker : workers)
            worker.Thread.join();
    }
    StopInner();
}

std::string FakeService::Origin() const { return "http://127.0.0.1:" + std::to_string(port); }

std::string FakeService::SocketOrigin() const { return "ws://127.0.0.1:" + std::to_string(port); }

void FakeService::Socket(std::string pattern, SocketHandler handler)
{
    std::lock_guard lock(mutex);
    auto segments = Split(pattern);
    // A second handler for the same pattern replaces the first. Patterns are compared as text, so
    // "/a/:x" and "/a/:y" are separate entries and the one registered earlier is matched.
    std::erase_if(sockets, [&](const auto& entry) { return entry.first == segments; });
    sockets.emplace_back(std::move(segments), std::move(handler));
}

namespace {

// Gives a socket handler a blocking view of one accepted stream, which it borrows and does not
// own. `ended` turns later calls into no-ops and tells Connection whether a closing handshake is
// still due; it has no lock, so use one thread.
class BeastPeer final : public SocketPeer {
public:
    BeastPeer(websocket::stream<tcp::socket>& stream, std::string target)
        : ws(stream)
        , target(std::move(target))
    {
    }
    const std::string& Target() const override { return target; }
    std::optional<std::string> Receive() override
    {
        if (ended)
            return std::nullopt;
        beast::flat_buffer buffer;
        boost::system::error_code ec;
        ws.read(buffer, ec);
        // A close sent by the client arrives here as an error too, so the handler sees nullopt for
        // any kind of end.
        if (ec) {
            ended = true;
            return std::nullopt;
        }
        return beast::buffers_to_string(buffer.data());
    }
    bool Send(const std::string& text) override
    {
        if (ended)
            return false;
        boost::system::error_code ec;
        ws.text(true);
        ws.write(boost::asio::buffer(text), ec);
        return !ec;
    }
    void Close(int code, const std::string& reason) override
    {
        if (ended)
            return;
        // Set before the handshake, so Connection does not send a second close even if this one
        // fails.
        ended = true;
        boost::system::error_code ec;
        websocket::close_reason why(static_cast<websocket::close_code>(code));
        why.reason = reason;
        ws.close(why, ec);
    }
    // Cuts the TCP connection without a close frame, so the client sees an abnormal end instead of
    // a WebSocket close code.
    void Drop() override
    {
        ended = true;
        boost::system::error_code ec;
        ws.next_layer().shutdown(tcp::socket::shutdown_both, ec);
        ws.next_layer().close(ec);
    }
    bool Ended() const { return ended; }

private:
    websocket::stream<tcp::socket>& ws;
    std::string target;
    bool ended { false };
};

} // namespace

// Serves one client on its own thread and takes over the descriptor. The head is read first,
// because only it tells whether the connection stays here as a WebSocket or is relayed.
void FakeService::Connection(int fd)
{
    tcp::socket client(front->io);
    boost::system::error_code ec;
    client.assign(tcp::v4(), fd, ec);
    std::optional<tcp::socket> upstream;
    std::thread pump;
    // Leaves the live set before the sockets close, so a reused descriptor is never shut down.
    struct Leave {
        Front& f;
        int fd;
        // A pointer, because the upstream socket is opened after this guard is built; -1 means it
        // was never entered in the live set.
        int* upstreamFd;
        ~Leave()
        {
            std::lock_guard lock(f.mutex);
            f.live.erase(fd);
            if (*upstreamFd >= 0)
                f.live.erase(*upstreamFd);
        }
    };
    int upstreamFd = -1;
    Leave leave { *front, fd, &upstreamFd };
    // Declared last, so it is destroyed first: the pump thread uses both sockets and must have
    // ended before they go away.
    struct JoinPump {
        std::thread& t;
        ~JoinPump()
        {
            if (t.joinable())
                t.join();
        }
    } joinPump { pump };

    // Read the request head ourselves, so the bytes can go on unchanged when it is plain HTTP.
    std::string head;
    size_t end = std::string::npos;
    char chunk[16384];
    while (end == std::string::npos && head.size() < 65536) {
        size_t n = client.read_some(boost::asio::buffer(chunk), ec);
        if (ec)
            return;
        head.append(chunk, n);
        // Searches all the text so far, so a blank line split between two reads is still found. A
        // head that passes 64 KiB without one ends the connection.
        end = head.find("\r\n\r\n");
    }
    if (end == std::string::npos)
        return;

    http::request_parser<http::empty_body> parser;
    parser.eager(false);
    // Passes on just the head with its closing blank line: with `end` at 120 the parser gets 124
    // bytes. Later bytes belong to the body.
    parser.put(boost::asio::buffer(head.data(), end + 4), ec);
    // A head that cannot be parsed is not refused here but relayed, so cpp-httplib answers it.
    // Upgrades do not pass through Serve: they are neither captured nor touched by injected
    // faults.
    if (!ec && parser.is_header_done() && websocket::is_upgrade(parser.get())) {
        std::string target(parser.get().target());
        auto question = target.find('?');
        auto segments = Split(std::string_view(target).substr(0, question));
        SocketHandler handler;
        {
            std::lock_guard lock(mutex);
            for (const auto& [pattern, call] : sockets)
                if (Match(pattern, segments, nullptr)) {
                    // Copied so that it can be called without the lock; a conversation may last
                    // long, and the other routes need the mutex meanwhile.
                    handler = call;
                    break;
                }
        }
        if (!handler) {
            http::response<http::string_body> missing { http::status::not_found, 11 };
            missing.set(http::field::content_type, "application/json");
            missing.body() = R"({"error_code":"not_found","message":"Rota não encontrada."})";
            missing.prepare_payload();
            http::write(client, missing, ec);
            return;
        }
        websocket::stream<tcp::socket> ws(std::move(client));
        ws.accept(parser.get(), ec);
        if (ec)
            return;
        BeastPeer peer(ws, target);
        // The whole conversation runs inside this call. When the handler returns without having
        // closed, the connection ends with code 1000, a normal closure.
        handler(peer);
        if (!peer.Ended())
            peer.Close(1000, {});
        return;
    }

    // Plain HTTP: relay both ways to cpp-httplib until either side ends.
    upstream.emplace(front->io);
    upstream->connect(
        tcp::endpoint(boost::asio::ip::make_address("127.0.0.1"), static_cast<unsigned short>(innerPort)), ec);
    if (ec)
        return;
    {
        // The destructor sets `stopping` before it takes this lock. So either it finds the
        // descriptor in the live set and shuts it down, or this thread sees the flag and leaves.
        std::lock_guard lock(front->mutex);
        if (front->stopping)
            return;
        upstreamFd = upstream->native_handle();
        front->live.insert(upstreamFd);
    }
    // Sends everything read so far, including body bytes that came with the head, before the pump
    // starts, so the bytes keep their order.
    boost::asio::write(*upstream, boost::asio::buffer(head), ec);
    if (ec)
        return;
    // Client to service runs on a second thread because both directions block on reads. When the
    // client stops sending, only the write side is shut, so a reply still under way can come back.
    pump = std::thread([&] {
        char buffer[16384];
        boost::system::error_code error;
        while (true) {
            size_t n = client.read_some(boost::asio::buffer(buffer), error);
            if (error)
                break;
            boost::asio::write(*upstream, boost::asio::buffer(buffer, n), error);
            if (error)
                break;
        }
        ::shutdown(upstreamFd, SHUT_WR);
    });
    char buffer[16384];
    // Service to client. The shutdowns after this loop also wake the pump from its read; without
    // them the join at the end could wait for a client that keeps its connection open.
    while (true) {
        size_t n = upstream->read_some(boost::asio::buffer(buffer), ec);
        if (ec)
            break;
        boost::asio::write(client, boost::asio::buffer(buffer, n), ec);
        if (ec)
            break;
    }
    // The service side ended (a dropped reply included): end the client side the same way.
    ::shutdown(client.native_handle(), SHUT_RDWR);
    ::shutdown(upstreamFd, SHUT_RDWR);
}

void FakeService::Route(std::string method, std::string pattern, Handler handler)
{
    std::lock_guard lock(mutex);
    auto segments = Split(pattern);
    // Registering the same method and pattern again replaces the route and moves it to the end.
    // Serve takes the first match, so where a fixed path and a ":name" pattern overlap, order
    // decides.
    std::erase_if(routes, [&](const RouteEntry& r) { return r.Method == method && r.Segments == segments; });
    routes.push_back({ std::move(method), std::move(segments), std::move(handler) });
}

void FakeService::Canned(std::string method, std::string pattern, Reply reply)
{
    Route(std::move(method), std::move(pattern), [reply](const Request&) { return reply; });
}

// Queues a fault for matching requests; a request takes at most one, the earliest queued. A
// positive `times` is the number of uses, while zero or less keeps the fault until ClearFaults.
void FakeService::Inject(std::string method, std::string pattern, Fault fault, int times)
{
    std::lock_guard lock(mutex);
    faults.push_back({ std::move(method), Split(pattern), std::move(fault), times });
}

void FakeService::ClearFaults()
{
    std::lock_guard lock(mutex);
    faults.clear();
}

void FakeService::ReleaseHeld()
{
    {
        std::lock_guard lock(mutex);
        // A counter rather than a flag: requests waiting now see it change and go on, while one
        // held later notes the new number and waits again.
        ++releaseGeneration;
    }
    heldChanged.notify_all();
}

int FakeService::HeldCount() const
{
    std::lock_guard lock(mutex);
    return held;
}

std::vector<Request> FakeService::Requests() const
{
    std::lock_guard lock(mutex);
    return captured;
}

std::optional<Request> FakeService::LastRequest() const
{
    std::lock_guard lock(mutex);
    if (captured.empty())
        return std::nullopt;
    return captured.back();
}

void FakeService::ClearRequests()
{
    std::lock_guard lock(mutex);
    captured.clear();
}

// Compares segment by segment; ":name" accepts any one segment and stores it decoded, so ":id"
// against "a%20b" gives "a b". Fixed segments are compared undecoded. `params` may be partly
// filled when the result is false, so callers must ignore it then.
bool FakeService::Match(const std::vector<std::string>& pattern, const std::vector<std::string>& path,
    std::map<std::string, std::string>* params)
{
    if (pattern.size() != path.size())
        return false;
    for (size_t i = 0; i < pattern.size(); ++i) {
        if (pattern[i].size() > 1 && pattern[i][0] == ':') {
            if (params)
                (*params)[pattern[i].substr(1)] = DecodeSegment(path[i]);
        } else if (pattern[i] != path[i]) {
            return false;
        }
    }
    return true;
}

// Carries out one request, from capture to the values the HTTP side sends. `drop` tells the caller
// to break the connection instead of replying.
void FakeService::Serve(Request& request, int& status, std::string& body, std::string& contentType, bool& drop)
{
    auto segments = Split(request.Path);
    std::optional<Fault> fault;
    Handler handler;
    {
        std::unique_lock lock(mutex);
        size_t index = captured.size();
        // Captured before any fault or wait, so a test can see a request while it is still held.
        captured.push_back(request);
        for (auto it = faults.begin(); it != faults.end(); ++it) {
            if (it->Method != request.Method || !Match(it->Segments, segments, nullptr))
                continue;
            fault = it->What;
            // With two uses the first match leaves one and the second removes the entry. The loop
            // is left right after, because erasing makes the iterator invalid.
            if (it->Remaining > 0 && --it->Remaining == 0)
                faults.erase(it);
            break;
        }
        if (fault && fault->What == Fault::Kind::Hold) {
            ++held;
            auto generation = releaseGeneration;
            // Waiting gives up the lock, so other requests and ReleaseHeld can go on. Shutdown
            // counts as a release as well.
            auto released = [&] { return stopping || releaseGeneration != generation; };
            if (fault->HoldSeconds > 0)
                heldChanged.wait_for(lock, std::chrono::duration<double>(fault->HoldSeconds), released);
            else
                heldChanged.wait(lock, released);
            --held;
            fault.reset();
        }
        // Looked up after the hold, so a route replaced while the request was waiting is the one
        // that answers.
        for (const auto& route : routes) {
            // A new map for each route keeps values from a failed partial match out of the
            // request.
            std::map<std::string, std::string> params;
            if (route.Method == request.Method && Match(route.Segments, segments, &params)) {
                request.Params = std::move(params);
                // ClearRequests may have emptied the list during a hold, so the index can lie past
                // its end.
                if (index < captured.size())
                    captured[index].Params = request.Params;
                // Copied and called once the lock is released, so a handler may itself use this
                // service, for example to add a route.
                handler = route.Call;
                break;
            }
        }
    }

    if (fault) {
        switch (fault->What) {
        case Fault::Kind::Status: {
            auto reply = Reply::Failure(fault->Status, "fault", fault->Message);
            status = reply.Status;
            body = reply.Body;
            contentType = reply.ContentType;
            return;
        }
        case Fault::Kind::HtmlPage:
            status = fault->Status;
            body = "<html><head><title>Bad Gateway</title></head><body><h1>502 Bad Gateway</h1></body></html>";
            contentType = "text/html";
            return;
        case Fault::Kind::MalformedJson:
            status = 200;
            // Cut off in the middle of `true` but labelled as JSON, so the client fails in its
            // parser and not on the status.
            body = R"({"ok":tru)";
            contentType = "application/json";
            return;
        case Fault::Kind::Drop:
            drop = true;
            status = 200;
            return;
        case Fault::Kind::Hold:
        // Leaves the switch so the handler below runs; its reply is thrown away afterwards.
        case Fault::Kind::LostReply:
            break;
        }
    }

    Reply reply = handler ? handler(request) : Reply::Failure(404, "not_found", "Rota não encontrada.");
    if (fault && fault->What == Fault::Kind::LostReply) {
        drop = true;
        status = 200;
        return;
    }
    status = reply.Status;
    body = std::move(reply.Body);
    contentType = std::move(reply.ContentType);
}

} // namespace fakeservice
