#include "protocol/VexoApi.h"

#include <curl/curl.h>

#include <algorithm>
#include <cctype>
#include <memory>
#include <stdexcept>

namespace {

constexpr const char* InvalidOrigin = "Origem de API inválida";

struct UrlDeleter {
    void operator()(CURLU* url) const { curl_url_cleanup(url); }
};

std::optional<std::string> Part(CURLU* url, CURLUPart part)
{
    char* value = nullptr;
    if (curl_url_get(url, part, &value, 0) != CURLUE_OK || !value)
        return std::nullopt;
    std::string text(value);
    curl_free(value);
    return text;
}

std::string Lower(std::string text)
{
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
    return text;
}

bool IsLoopbackHost(std::string host)
{
    host = Lower(std::move(host));
    if (host == "localhost" || host == "[::1]")
        return true;
    // 127.0.0.0/8 written as a dotted quad.
    if (!host.starts_with("127."))
        return false;
    int dots = 0;
    for (char c : host) {
        if (c == '.')
            ++dots;
        else if (!std::isdigit(static_cast<unsigned char>(c)))
            return false;
    }
    return dots == 3;
}

} // namespace

VexoApi::VexoApi(std::string_view originText, engine::HttpClient* httpClient, bool onPhone)
    : client(httpClient ? httpClient : &engine::HttpClient::Default())
{
    std::unique_ptr<CURLU, UrlDeleter> url(curl_url());
    if (!url)
        throw std::runtime_error("Out of memory parsing the service origin");
    std::string text(originText);
    // Not an absolute URI at all: the parser refuses it before any of the checks below.
    if (curl_url_set(url.get(), CURLUPART_URL, text.c_str(), CURLU_NON_SUPPORT_SCHEME) != CURLUE_OK)
        throw std::invalid_argument(InvalidOrigin);
    auto scheme = Lower(Part(url.get(), CURLUPART_SCHEME).value_or(""));
    auto host = Part(url.get(), CURLUPART_HOST).value_or("");
    bool schemeOk = scheme == "https" || (scheme == "http" && !onPhone && IsLoopbackHost(host));
    bool pathOk = Part(url.get(), CURLUPART_PATH).value_or("/") == "/";
    bool bare = !Part(url.get(), CURLUPART_USER) && !Part(url.get(), CURLUPART_PASSWORD)
        && !Part(url.get(), CURLUPART_OPTIONS) && !Part(url.get(), CURLUPART_QUERY)
        && !Part(url.get(), CURLUPART_FRAGMENT);
    // curl reads "https://host/" and "https://host" alike; the text itself must agree that the
    // path is empty or "/", so "https://host/%2F" style tricks are refused too.
    auto afterAuthority = text.find('/', text.find("//") + 2);
    bool textPathOk = afterAuthority == std::string::npos || text.find_first_not_of('/', afterAuthority) == std::string::npos;
    if (!schemeOk || !pathOk || !bare || !textPathOk || host.empty())
        throw std::invalid_argument(InvalidOrigin);
    while (!text.empty() && text.back() == '/')
        text.pop_back();
    origin = std::move(text);
}

void VexoApi::Session(std::optional<std::string> value) { token = value.value_or(std::string()); }

engine::HttpRequest VexoApi::Prepare(const std::string& method, const std::string& path,
    const std::optional<std::string>& bodyText, const std::optional<std::string>& key,
    std::optional<int> campaignVersion) const
{
    engine::HttpRequest request;
    request.Method = method;
    request.Url = origin + path;
    request.TimeoutSeconds = RequestTimeout;
    request.Headers.emplace_back("X-orvik-Campaign", std::to_string(campaignVersion.value_or(CampaignVersion)));
    if (bodyText) {
        request.Body = *bodyText;
        request.Headers.emplace_back("Content-Type", "application/json");
    }
    if (!token.empty())
        request.Headers.emplace_back("Authorization", "Bearer " + token);
    request.Headers.emplace_back("X-orvik-AdMob", "android-v2");
    if (key)
        request.Headers.emplace_back("Idempotency-Key", *key);
    return request;
}

std::string VexoApi::FailureText(std::string_view replyText)
{
    auto parsed = protocol::ParseJson(replyText);
    if (parsed.is_object()) {
        auto message = parsed.find("message");
        if (message != parsed.end() && message->is_string())
            return message->get<std::string>();
    }
    return std::string(UnavailableText);
}

engine::Routine VexoApi::Exchange(std::string method, std::string path, std::optional<std::string> bodyText,
    std::function<void(const std::string&)> deliver, std::function<void(std::string)> failure,
    std::optional<std::string> key, std::optional<int> campaignVersion)
{
    if (!path.starts_with("/v1/"))
        throw std::invalid_argument("Rota de API inválida");
    std::string sentToken = token;
    // The operation lives in this frame: stopping the routine drops it, which aborts the transfer.
    engine::HttpOperation operation
        = co_await client->Send(Prepare(method, path, bodyText, key, campaignVersion));
    if (operation.Result() == engine::HttpResult::Success) {
        deliver(operation.Text());
        co_return;
    }
    // Only the session this request spoke for can end by its answer: a late 401 to a request
    // sent before a new sign-in must not sign the new session out.
    if (operation.Status() == 401 && Authenticated() && token == sentToken) {
        Session(std::nullopt);
        SessionExpired.Raise();
    }
    if (failure)
        failure(FailureText(operation.Text()));
}
