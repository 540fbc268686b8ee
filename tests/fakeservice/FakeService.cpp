#include "FakeService.h"

#include <httplib.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <stdexcept>

namespace fakeservice {

namespace {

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
    if (!value || !value->starts_with("Bearer "))
        return std::nullopt;
    return value->substr(7);
}

nlohmann::json Request::BodyJson() const { return nlohmann::json::parse(Body, nullptr, false); }

Reply Reply::Json(int status, const nlohmann::ordered_json& body)
{
    Reply reply;
    reply.Status = status;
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

Fault Fault::Dropped()
{
    Fault f;
    f.What = Kind::Drop;
    return f;
}

FakeService::FakeService(int requestedPort)
    : server(std::make_unique<httplib::Server>())
{
    auto handle = [this](const httplib::Request& in, httplib::Response& out) {
        Request request;
        request.Method = in.method;
        request.Target = in.target;
        auto question = in.target.find('?');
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
            out.set_content_provider(
                64, "application/json", [](size_t, size_t, httplib::DataSink&) { return false; });
            return;
        }
        out.set_content(body, contentType.c_str());
    };
    server->Get(".*", handle);
    server->Post(".*", handle);
    server->Put(".*", handle);
    server->Delete(".*", handle);
    server->Patch(".*", handle);
    server->set_keep_alive_max_count(100);

    if (requestedPort == 0)
        port = server->bind_to_any_port("127.0.0.1");
    else if (server->bind_to_port("127.0.0.1", requestedPort))
        port = requestedPort;
    else
        port = -1;
    if (port <= 0)
        throw std::runtime_error("Fake service could not bind 127.0.0.1");
    // The socket already listens, so requests made before the thread accepts simply queue. Wait
    // for the accept loop to run all the same: a stop() that came before it would be missed.
    thread = std::thread([this] {
        server->listen_after_bind();
        listenEnded = true;
    });
    while (!server->is_running() && !listenEnded)
        std::this_thread::yield();
}

FakeService::~FakeService()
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

std::string FakeService::Origin() const { return "http://127.0.0.1:" + std::to_string(port); }

void FakeService::Route(std::string method, std::string pattern, Handler handler)
{
    std::lock_guard lock(mutex);
    auto segments = Split(pattern);
    std::erase_if(routes, [&](const RouteEntry& r) { return r.Method == method && r.Segments == segments; });
    routes.push_back({ std::move(method), std::move(segments), std::move(handler) });
}

void FakeService::Canned(std::string method, std::string pattern, Reply reply)
{
    Route(std::move(method), std::move(pattern), [reply](const Request&) { return reply; });
}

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

void FakeService::Serve(Request& request, int& status, std::string& body, std::string& contentType, bool& drop)
{
    auto segments = Split(request.Path);
    std::optional<Fault> fault;
    Handler handler;
    {
        std::unique_lock lock(mutex);
        captured.push_back(request);
        for (auto it = faults.begin(); it != faults.end(); ++it) {
            if (it->Method != request.Method || !Match(it->Segments, segments, nullptr))
                continue;
            fault = it->What;
            if (it->Remaining > 0 && --it->Remaining == 0)
                faults.erase(it);
            break;
        }
        if (fault && fault->What == Fault::Kind::Hold) {
            ++held;
            auto generation = releaseGeneration;
            auto released = [&] { return stopping || releaseGeneration != generation; };
            if (fault->HoldSeconds > 0)
                heldChanged.wait_for(lock, std::chrono::duration<double>(fault->HoldSeconds), released);
            else
                heldChanged.wait(lock, released);
            --held;
            fault.reset();
        }
        for (const auto& route : routes) {
            std::map<std::string, std::string> params;
            if (route.Method == request.Method && Match(route.Segments, segments, &params)) {
                request.Params = std::move(params);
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
            body = R"({"ok":tru)";
            contentType = "application/json";
            return;
        case Fault::Kind::Drop:
            drop = true;
            status = 200;
            return;
        case Fault::Kind::Hold:
            break;
        }
    }

    Reply reply = handler ? handler(request) : Reply::Failure(404, "not_found", "Rota não encontrada.");
    status = reply.Status;
    body = std::move(reply.Body);
    contentType = std::move(reply.ContentType);
}

} // namespace fakeservice
