#include "protocol/VexoApi.h"

#include "engine/net/Uri.h"

#include <stdexcept>

namespace {
constexpr const char* InvalidOrigin = "Origem de API inválida";
}

VexoApi::VexoApi(std::string_view originText, engine::HttpClient* httpClient, bool onPhone)
    : client(httpClient ? httpClient : &engine::HttpClient::Default())
{
    // Not an absolute URI at all: the parser refuses it before any of the checks below.
    auto uri = engine::Uri::Parse(originText);
    if (!uri)
        throw std::invalid_argument(InvalidOrigin);
    bool schemeOk = uri->Scheme == "https" || (uri->Scheme == "http" && !onPhone && uri->IsLoopback());
    // The parser reads "https://host/./" as "/"; the text itself must hold nothing after the
    // authority but slashes, and no user information (not even an empty one before "@").
    std::string text(originText);
    auto authorityStart = text.find("//");
    authorityStart = authorityStart == std::string::npos ? 0 : authorityStart + 2;
    auto authorityEnd = text.find_first_of("/?#", authorityStart);
    bool textBare = text.substr(authorityStart, authorityEnd - authorityStart).find('@') == std::string::npos
        && (authorityEnd == std::string::npos || text.find_first_not_of('/', authorityEnd) == std::string::npos);
    bool bare = uri->Path == "/" && uri->User.empty() && uri->Query.empty() && uri->Fragment.empty() && textBare;
    if (!schemeOk || !bare)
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
    engine::HttpOperation operation = co_await client->Send(Prepare(method, path, bodyText, key, campaignVersion));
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
