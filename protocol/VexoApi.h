#pragma once
// The only path from the game to the online service. One instance, created by the platform
// session with the service origin and kept for the life of the program. Every request goes
// through Send, which fixes the URL, the headers in their order, the JSON body, the time-out,
// the decoding of the reply into one record or one Portuguese text, and the end of the session
// when the service answers 401 to a signed-in request.
//
//     routines.Start(owner, api.Send<PlatformBootstrap>("GET", "/v1/vexo/bootstrap", NoBody {},
//         [](PlatformBootstrap data) { ... }, [](std::string text) { ... }));
//
// Send returns a routine: nothing goes out until it is first advanced, exactly one handler is
// called once the exchange completes, and stopping the routine before then aborts the request.
// Service failures never throw; only a malformed origin (constructor) or path (first advance)
// raise std::invalid_argument.
#include "engine/core/Event.h"
#include "engine/core/Routine.h"
#include "engine/net/HttpClient.h"
#include "protocol/AccountRecords.h"
#include "protocol/RecordJson.h"

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>

// Stands for "no body record" in Send: no upload and no content type.
struct NoBody { };

class VexoApi {
public:
    static constexpr std::string_view InvalidReplyText = "Resposta inválida do serviço.";
    static constexpr std::string_view UnavailableText = "Serviço indisponível. Tente novamente mais tarde.";

    // Validates the origin (https, or http on a loopback host unless running on a phone; no path
    // but "/"; no user information, query or fragment) and keeps it without trailing slashes.
    // Throws std::invalid_argument("Origem de API inválida") otherwise. `client` defaults to
    // the process-wide HTTP client.
    explicit VexoApi(std::string_view origin, engine::HttpClient* client = nullptr, bool onPhone = false);

    const std::string& Origin() const { return origin; }

    // Sets the bearer token; absent or empty signs out.
    void Session(std::optional<std::string> value);
    bool Authenticated() const { return !token.empty(); }
    // Whether this very token is the one held (a sign-in letting go of its own token must not
    // sign out a newer one).
    bool Holds(std::string_view value) const { return !token.empty() && token == value; }

    // Raised by Send after a 401 that ended the session.
    engine::Event<> SessionExpired;

    // The campaign-layout version sent with every request that does not give its own.
    int CampaignVersion { 2 };

    // The time-out of each request, in seconds.
    double RequestTimeout { 20.0 };

    template <typename T, typename Body = NoBody>
    engine::Routine Send(std::string method, std::string path, const Body& body, std::function<void(T)> success,
        std::function<void(std::string)> failure, std::optional<std::string> key = std::nullopt,
        std::optional<int> campaignVersion = std::nullopt)
    {
        std::optional<std::string> bodyText;
        if constexpr (!std::is_same_v<Body, NoBody>)
            bodyText = protocol::Encode(body);
        auto deliver = [success = std::move(success), failure](const std::string& text) {
            auto record = protocol::Decode<T>(text);
            if (!record) {
                if (failure)
                    failure(std::string(InvalidReplyText));
                return;
            }
            if (success)
                success(std::move(*record));
        };
        return Exchange(std::move(method), std::move(path), std::move(bodyText), std::move(deliver), std::move(failure),
            std::move(key), campaignVersion);
    }

    // The request Send would make, headers in their order: "X-orvik-Campaign", "Content-Type"
    // (with a body), "Authorization" (signed in), "X-orvik-AdMob", "Idempotency-Key" (with a key).
    engine::HttpRequest Prepare(const std::string& method, const std::string& path,
        const std::optional<std::string>& bodyText, const std::optional<std::string>& key,
        std::optional<int> campaignVersion) const;

    // The player-facing text of a failed exchange: the service's "message" when its JSON body
    // has one (even empty), else the fixed unavailable text.
    static std::string FailureText(std::string_view replyText);

private:
    engine::Routine Exchange(std::string method, std::string path, std::optional<std::string> bodyText,
        std::function<void(const std::string&)> deliver, std::function<void(std::string)> failure,
        std::optional<std::string> key, std::optional<int> campaignVersion);

    std::string origin;
    std::string token;
    engine::HttpClient* client;
};
