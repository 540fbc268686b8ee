#include "engine/net/HttpClient.h"

#include "engine/core/Pollers.h"
#include "engine/core/Routine.h"

#include <curl/curl.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <mutex>
#include <unordered_map>

namespace engine {

std::string_view ToString(HttpResult result)
{
    switch (result) {
    case HttpResult::Pending:
        return "pending";
    case HttpResult::Success:
        return "success";
    case HttpResult::ConnectionError:
        return "connection error";
    case HttpResult::ProtocolError:
        return "protocol error";
    case HttpResult::Aborted:
        return "aborted";
    case HttpResult::TimedOut:
        return "timed out";
    }
    return "unknown";
}

struct HttpClient::Impl {
    CURLM* multi { nullptr };
    // Non-owning: a state removes itself when its last handle goes away.
    std::unordered_map<CURL*, HttpOperation::State*> transfers;
    Clock clock;
    bool polling { false };
    bool closed { false };

    Impl();
    ~Impl();
    void Poll(int waitMilliseconds);
    std::vector<std::function<void()>> Shutdown();
    double Now() const { return clock(); }
};

struct HttpOperation::State : std::enable_shared_from_this<HttpOperation::State> {
    std::weak_ptr<HttpClient::Impl> client;
    CURL* easy { nullptr };
    curl_slist* headerList { nullptr };
    HttpRequest request; // owns the upload bytes curl reads from
    HttpResult result { HttpResult::Pending };
    long status { 0 };
    std::string text;
    std::string error;
    std::vector<std::pair<std::string, std::string>> replyHeaders;
    bool headersEnded { false }; // the final reply's blank line arrived
    double deadline { 0 }; // 0: none
    std::function<void()> onDone;
    char errorBuffer[CURL_ERROR_SIZE] {};

    ~State() { Release(); }

    // Detaches the transfer from the client and frees curl's side of it.
    void Release()
    {
        if (easy) {
            if (auto c = client.lock()) {
                curl_multi_remove_handle(c->multi, easy);
                c->transfers.erase(easy);
            }
            curl_easy_cleanup(easy);
            easy = nullptr;
        }
        if (headerList) {
            curl_slist_free_all(headerList);
            headerList = nullptr;
        }
    }

    // Moves to a final result. The callback is handed back so the caller runs
    // it once every bookkeeping step is over (it may send new requests or drop
    // this one).
    std::function<void()> Finish(HttpResult r, std::string errorText)
    {
        Release();
        result = r;
        error = std::move(errorText);
        return std::exchange(onDone, nullptr);
    }
};

namespace {

const std::string& EmptyText()
{
    static const std::string empty;
    return empty;
}

size_t WriteBody(char* data, size_t size, size_t count, void* user)
{
    auto* state = static_cast<HttpOperation::State*>(user);
    state->text.append(data, size * count);
    return size * count;
}

size_t WriteHeader(char* data, size_t size, size_t count, void* user)
{
    auto* state = static_cast<HttpOperation::State*>(user);
    std::string_view line(data, size * count);
    while (!line.empty() && (line.back() == '\n' || line.back() == '\r'))
        line.remove_suffix(1);
    if (line.starts_with("HTTP/")) {
        // A new status line: an interim reply or a redirect; keep only the final
        // headers.
        state->replyHeaders.clear();
        state->headersEnded = false;
    } else if (line.empty()) {
        state->headersEnded = true;
    } else if (auto colon = line.find(':'); colon != std::string_view::npos) {
        std::string_view value = line.substr(colon + 1);
        while (!value.empty() && (value.front() == ' ' || value.front() == '\t'))
            value.remove_prefix(1);
        state->replyHeaders.emplace_back(std::string(line.substr(0, colon)), std::string(value));
    }
    return size * count;
}

bool EqualsIgnoreCase(std::string_view a, std::string_view b)
{
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
        return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
    });
}

bool HasHeader(const HttpRequest& request, std::string_view name)
{
    return std::any_of(
        request.Headers.begin(), request.Headers.end(), [&](const auto& h) { return EqualsIgnoreCase(h.first, name); });
}

bool StartsWithIgnoreCase(std::string_view s, std::string_view prefix)
{
    return s.size() >= prefix.size() && EqualsIgnoreCase(s.substr(0, prefix.size()), prefix);
}

// RFC 9110 token characters: what a method or a header name may hold.
bool IsToken(std::string_view s)
{
    if (s.empty())
        return false;
    return std::all_of(s.begin(), s.end(), [](char c) {
        auto u = static_cast<unsigned char>(c);
        return std::isalnum(u) || std::string_view("!#$%&'*+-.^_`|~").find(c) != std::string_view::npos;
    });
}

// A value taken from a reply (a token, say) must not be able to end its line
// and smuggle in headers of its own.
bool IsHeaderValue(std::string_view s)
{
    return s.find_first_of(std::string_view("\r\n\0", 3)) == std::string_view::npos;
}

// Methods whose repetition changes nothing on the server (RFC 9110 safe methods).
bool RepeatableMethod(std::string_view method) { return method == "GET" || method == "HEAD" || method == "OPTIONS"; }

double SteadySeconds()
{
    using namespace std::chrono;
    return duration<double>(steady_clock::now().time_since_epoch()).count();
}

} // namespace

HttpClient::Impl::Impl()
    : clock(SteadySeconds)
{
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
    multi = curl_multi_init();
}

HttpClient::Impl::~Impl()
{
    Shutdown();
    curl_multi_cleanup(multi);
}

// Ends every transfer as aborted; the operations may outlive the client and
// no longer point at it. Returns their callbacks for the caller to run.
std::vector<std::function<void()>> HttpClient::Impl::Shutdown()
{
    closed = true;
    std::vector<std::function<void()>> callbacks;
    auto pending = transfers;
    for (auto& [easy, state] : pending) {
        curl_multi_remove_handle(multi, easy);
        state->client.reset();
        if (auto callback = state->Finish(HttpResult::Aborted, "the HTTP client shut down"))
            callbacks.push_back(std::move(callback));
    }
    transfers.clear();
    return callbacks;
}

void HttpClient::Impl::Poll(int waitMilliseconds)
{
    if (polling || closed)
        return; // a completion callback polling again must not re-enter curl
    polling = true;
    if (waitMilliseconds > 0 && !transfers.empty())
        curl_multi_poll(multi, nullptr, 0, waitMilliseconds, nullptr);
    int running = 0;
    curl_multi_perform(multi, &running);

    std::vector<std::pair<std::shared_ptr<HttpOperation::State>, std::function<void()>>> finished;
    int queued = 0;
    while (CURLMsg* msg = curl_multi_info_read(multi, &queued)) {
        if (msg->msg != CURLMSG_DONE)
            continue;
        auto it = transfers.find(msg->easy_handle);
        if (it == transfers.end())
            continue;
        auto state = it->second->shared_from_this();
        CURLcode code = msg->data.result;
        long status = 0;
        curl_easy_getinfo(state->easy, CURLINFO_RESPONSE_CODE, &status);
        std::function<void()> callback;
        if (code == CURLE_OK && !state->headersEnded) {
            // curl accepts a peer that hangs up in the middle of the headers; the
            // reply is cut short all the same.
            callback = state->Finish(HttpResult::ConnectionError, "the connection closed inside the reply headers");
        } else if (code == CURLE_OK) {
            state->status = status;
            if (status >= 400)
                callback = state->Finish(HttpResult::ProtocolError, "HTTP status " + std::to_string(status));
            else
                callback = state->Finish(HttpResult::Success, {});
        } else {
            std::string why
                = state->errorBuffer[0] ? std::string(state->errorBuffer) : std::string(curl_easy_strerror(code));
            HttpResult kind = code == CURLE_OPERATION_TIMEDOUT ? HttpResult::TimedOut : HttpResult::ConnectionError;
            callback = state->Finish(kind, std::move(why));
        }
        finished.emplace_back(std::move(state), std::move(callback));
    }

    double now = Now();
    std::vector<std::shared_ptr<HttpOperation::State>> late;
    for (auto& [easy, state] : transfers)
        if (state->deadline > 0 && now >= state->deadline)
            late.push_back(state->shared_from_this());
    for (auto& state : late) {
        auto callback = state->Finish(
            HttpResult::TimedOut, "no complete reply within " + std::to_string(state->request.TimeoutSeconds) + " s");
        finished.emplace_back(std::move(state), std::move(callback));
    }
    polling = false;

    for (auto& [state, callback] : finished)
        if (callback)
            callback();
}

HttpClient& HttpClient::Default()
{
    // Never destroyed: transfers still open at exit die with the process, and
    // no completion callback runs during static destruction.
    static HttpClient* client = new HttpClient(true);
    return *client;
}

HttpClient::HttpClient(bool registerPoller)
    : impl(std::make_shared<Impl>())
{
    if (registerPoller) {
        std::weak_ptr<Impl> weak = impl;
        pollerId = Pollers::Add([weak] {
            if (auto i = weak.lock())
                i->Poll(0);
        });
    }
}

HttpClient::~HttpClient()
{
    if (pollerId)
        Pollers::Remove(pollerId);
    for (auto& callback : impl->Shutdown())
        callback();
}

void HttpClient::Poll(int waitMilliseconds) { impl->Poll(waitMilliseconds); }

int HttpClient::InFlight() const { return static_cast<int>(impl->transfers.size()); }

void HttpClient::SetClock(Clock clock) { impl->clock = clock ? std::move(clock) : Clock(SteadySeconds); }

HttpOperation HttpClient::Send(HttpRequest request)
{
    auto state = std::make_shared<HttpOperation::State>();
    state->request = std::move(request);
    const HttpRequest& r = state->request;

    const bool https = StartsWithIgnoreCase(r.Url, "https://");
    if (!https && !StartsWithIgnoreCase(r.Url, "http://")) {
        state->Finish(HttpResult::ConnectionError, "not an http or https URL");
        return HttpOperation(state);
    }
    if (!IsToken(r.Method)) {
        state->Finish(HttpResult::ConnectionError, "the request method is not a valid HTTP method");
        return HttpOperation(state);
    }
    for (const auto& [name, value] : r.Headers)
        if (!IsToken(name) || !IsHeaderValue(value)) {
            state->Finish(HttpResult::ConnectionError, "a request header holds characters HTTP does not allow");
            return HttpOperation(state);
        }
    if (impl->closed) {
        state->Finish(HttpResult::Aborted, "the HTTP client shut down");
        return HttpOperation(state);
    }
    CURL* easy = curl_easy_init();
    if (!easy) {
        state->Finish(HttpResult::ConnectionError, "could not create a transfer");
        return HttpOperation(state);
    }
    state->easy = easy;

    curl_easy_setopt(easy, CURLOPT_URL, r.Url.c_str());
    curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, state->errorBuffer);
    curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
    // A redirect may never take a secure request onto plain http.
    curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, https ? "https" : "http,https");
    curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(easy, CURLOPT_MAXREDIRS, 8L);
    curl_easy_setopt(easy, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(easy, CURLOPT_SSL_VERIFYHOST, 2L);
    curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, WriteBody);
    curl_easy_setopt(easy, CURLOPT_WRITEDATA, state.get());
    curl_easy_setopt(easy, CURLOPT_HEADERFUNCTION, WriteHeader);
    curl_easy_setopt(easy, CURLOPT_HEADERDATA, state.get());

    // Methods with an upload (or an empty one, for POST and PUT) go through the
    // POST machinery with the method name replaced; curl then sends an exact
    // Content-Length.
    const bool upload = !r.Body.empty() || r.Method == "POST" || r.Method == "PUT";
    if (r.Method == "HEAD") {
        curl_easy_setopt(easy, CURLOPT_NOBODY, 1L);
    } else if (upload) {
        curl_easy_setopt(easy, CURLOPT_POSTFIELDS, r.Body.data());
        curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(r.Body.size()));
        if (r.Method != "POST")
            curl_easy_setopt(easy, CURLOPT_CUSTOMREQUEST, r.Method.c_str());
    } else if (r.Method != "GET") {
        curl_easy_setopt(easy, CURLOPT_CUSTOMREQUEST, r.Method.c_str());
    }

    // libcurl sends a request again by itself when a reused keep-alive connection turns out
    // dead before any reply byte, which cannot tell "never arrived" from "read, then the
    // connection died". Only a method that is safe to repeat may take that risk: every other one
    // goes out on a connection of its own, so one Send is at most one request on the wire.
    if (!RepeatableMethod(r.Method))
        curl_easy_setopt(easy, CURLOPT_FRESH_CONNECT, 1L);

    for (const auto& [name, value] : r.Headers) {
        // "Name;" is curl's way of sending a header with an empty value.
        std::string line = value.empty() ? name + ";" : name + ": " + value;
        state->headerList = curl_slist_append(state->headerList, line.c_str());
    }
    if (upload && !HasHeader(r, "Content-Type")) // no implied form type
        state->headerList = curl_slist_append(state->headerList, "Content-Type:");
    if (!HasHeader(r, "Expect")) // no 100-continue stall before the upload
        state->headerList = curl_slist_append(state->headerList, "Expect:");
    curl_easy_setopt(easy, CURLOPT_HTTPHEADER, state->headerList);

    if (r.TimeoutSeconds > 0)
        state->deadline = impl->Now() + r.TimeoutSeconds;

    if (CURLMcode rc = curl_multi_add_handle(impl->multi, easy); rc != CURLM_OK) {
        state->Finish(HttpResult::ConnectionError, curl_multi_strerror(rc));
        return HttpOperation(state);
    }
    state->client = impl;
    impl->transfers.emplace(easy, state.get());
    return HttpOperation(state);
}

bool HttpOperation::Done() const { return state && state->result != HttpResult::Pending; }

HttpResult HttpOperation::Result() const { return state ? state->result : HttpResult::Pending; }

long HttpOperation::Status() const { return state ? state->status : 0; }

const std::string& HttpOperation::Text() const { return state ? state->text : EmptyText(); }

const std::string& HttpOperation::Error() const { return state ? state->error : EmptyText(); }

const std::vector<std::pair<std::string, std::string>>& HttpOperation::ReplyHeaders() const
{
    static const std::vector<std::pair<std::string, std::string>> none;
    return state ? state->replyHeaders : none;
}

void HttpOperation::Abort()
{
    if (!state || state->result != HttpResult::Pending)
        return;
    auto keep = state; // the callback may drop the last other handle
    if (auto callback = keep->Finish(HttpResult::Aborted, "aborted"))
        callback();
}

void HttpOperation::OnDone(std::function<void()> callback)
{
    if (!state)
        return;
    if (state->result != HttpResult::Pending) {
        if (callback)
            callback();
        return;
    }
    state->onDone = std::move(callback);
}

void HttpAwaiter::await_suspend(std::coroutine_handle<> routine)
{
    // The predicate only runs while this frame is suspended here, so pointing at
    // the awaiter inside it is safe; a stopped routine never evaluates it again.
    detail::WaitPredicate(detail::CurrentRoutine(), routine, [this] { return Operation.Done(); });
}

} // namespace engine
