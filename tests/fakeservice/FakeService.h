#pragma once
// A loopback stand-in for the online service, for tests and for running the game against
// something local. One origin on 127.0.0.1 (an ephemeral port by default) serves both HTTP
// (cpp-httplib, behind a small front that hands WebSocket upgrades to Boost.Beast) and
// WebSocket routes such as the duel socket;
// tests register the routes they need (or install a ready-made set with its in-memory state,
// see FakeAccounts.h), every request is captured in arrival order, and any route can be told to
// misbehave the ways a real service does: a failure status with a JSON message, an HTML error
// page, a reply held past the client's time-out, malformed JSON, or a dropped connection.
//
//     fakeservice::FakeService service;
//     service.Route("GET", "/v1/vexo/matches/:id/reward", [](const fakeservice::Request& r) {
//         return fakeservice::Reply::Json(200, { { "matchId", r.Param("id") } });
//     });
//     VexoApi api(service.Origin());
//
// Handlers run on the server's worker threads; state they share needs its own lock.
#include <nlohmann/json.hpp>

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <utility>
#include <vector>

namespace httplib {
class Server;
}

namespace fakeservice {

struct Request {
    std::string Method;
    std::string Target; // exactly as sent: path and query, still percent-encoded
    std::string Path; // the path part of Target, still percent-encoded
    std::string Query; // after "?", without it; empty when none
    std::string Body;
    std::vector<std::pair<std::string, std::string>> Headers; // grouped by name (case-insensitive)
    std::map<std::string, std::string> Params; // ":name" segments of the matched route, decoded

    std::optional<std::string> Header(std::string_view name) const; // case-insensitive
    std::string Param(const std::string& name) const;
    std::optional<std::string> BearerToken() const; // from "Authorization: Bearer ..."
    nlohmann::json BodyJson() const; // discarded when the body is not JSON
};

struct Reply {
    int Status { 200 };
    std::string Body;
    std::string ContentType { "application/json" };

    static Reply Json(int status, const nlohmann::ordered_json& body);
    // The service's failure body: {"error_code": code, "message": message}.
    static Reply Failure(int status, std::string_view code, std::string_view message);
};

using Handler = std::function<Reply(const Request&)>;

// One accepted WebSocket connection, used from the thread that runs its handler.
class SocketPeer {
public:
    virtual ~SocketPeer() = default;
    virtual const std::string& Target() const = 0; // the upgrade request's path and query
    // The next text frame; none once the peer closed, the connection dropped or the service stops.
    virtual std::optional<std::string> Receive() = 0;
    virtual bool Send(const std::string& text) = 0;
    virtual void Close(int code = 1000, const std::string& reason = {}) = 0;
    virtual void Drop() = 0; // ends the connection without a close frame
};

using SocketHandler = std::function<void(SocketPeer&)>;

struct Fault {
    enum class Kind { Status, HtmlPage, Hold, MalformedJson, Drop, LostReply };
    Kind What { Kind::Status };
    int Status { 500 };
    std::string Message; // for Status; empty message still sent as ""
    double HoldSeconds { 0.0 }; // for Hold: at most this long (0: until released or stopped)

    static Fault WithStatus(int status, std::string message);
    static Fault Html(int status = 502);
    // Holds the reply back until ReleaseHeld(), the service stops, or the given real time
    // passes; then answers the route normally. Tests use it without a limit and drive the
    // client's clock past its time-out.
    static Fault Hold(double seconds = 0.0);
    static Fault Malformed(); // status 200 with a body that is not JSON
    static Fault Dropped(); // headers promise a body, then the connection closes
    // The request is carried out by its route, then the connection closes before the reply:
    // the service changed its state but the client never learns how.
    static Fault Lost();
};

class FakeService {
public:
    // Binds 127.0.0.1 on `port` (0: an ephemeral one) and starts serving at once.
    explicit FakeService(int port = 0);
    ~FakeService(); // releases held replies, stops, joins
    FakeService(const FakeService&) = delete;
    FakeService& operator=(const FakeService&) = delete;

    int Port() const { return port; }
    std::string Origin() const; // "http://127.0.0.1:<port>"

    // Routes match the method exactly and the path segment by segment; a ":name" segment takes
    // any one segment, decoded into Params. A later route for the same method and pattern
    // replaces the earlier one. Unmatched requests get 404 with a JSON message.
    void Route(std::string method, std::string pattern, Handler handler);
    // A fixed reply.
    void Canned(std::string method, std::string pattern, Reply reply);
    // A WebSocket route on the same origin ("ws://" + host): the handler runs on its own thread
    // for each accepted connection and the connection ends when it returns. An upgrade to any
    // other path is answered 404.
    void Socket(std::string pattern, SocketHandler handler);
    std::string SocketOrigin() const; // "ws://127.0.0.1:<port>"

    // Makes matching requests misbehave, the next `times` of them (-1: until cleared). Faults
    // are checked before routes; the request is captured either way.
    void Inject(std::string method, std::string pattern, Fault fault, int times = -1);
    void ClearFaults();
    void ReleaseHeld();
    int HeldCount() const; // requests currently held back

    std::vector<Request> Requests() const;
    std::optional<Request> LastRequest() const;
    void ClearRequests();

private:
    struct RouteEntry {
        std::string Method;
        std::vector<std::string> Segments;
        Handler Call;
    };
    struct FaultEntry {
        std::string Method;
        std::vector<std::string> Segments;
        Fault What;
        int Remaining;
    };
    void Serve(Request& request, int& status, std::string& body, std::string& contentType, bool& drop);
    static bool Match(const std::vector<std::string>& pattern, const std::vector<std::string>& path,
        std::map<std::string, std::string>* params);

    struct Front;
    void Connection(int socket);
    void StopInner();

    std::unique_ptr<httplib::Server> server;
    std::thread thread;
    std::atomic<bool> listenEnded { false };
    int innerPort { 0 }; // where cpp-httplib listens; only the front talks to it
    int port { 0 };
    std::unique_ptr<Front> front;
    std::vector<std::pair<std::vector<std::string>, SocketHandler>> sockets;

    mutable std::mutex mutex;
    std::vector<RouteEntry> routes;
    std::vector<FaultEntry> faults;
    std::vector<Request> captured;
    std::condition_variable heldChanged;
    int held { 0 };
    std::uint64_t releaseGeneration { 0 };
    bool stopping { false };
};

// Percent-decodes one path segment ("%2F" -> "/"); malformed escapes stay as they are.
std::string DecodeSegment(std::string_view segment);

} // namespace fakeservice
