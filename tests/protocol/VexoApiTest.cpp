// VexoApi against the loopback fake service, through the real HTTP client: origin rules,
// headers, bodies, reply and failure decoding, session expiry, the time-out and abandoned
// requests.
#include "protocol/VexoApi.h"

#include "FakeAccounts.h"
#include "FakeService.h"
#include "engine/core/Log.h"
#include "engine/core/RoutineScheduler.h"
#include "protocol/BootstrapRecords.h"
#include "protocol/MatchRecords.h"
#include "protocol/ProgressionRecords.h"
#include "protocol/VexoRoutes.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using fakeservice::FakeService;
using fakeservice::Fault;
using fakeservice::Reply;

namespace {

// What one Send produced: the handlers' calls in order.
struct Outcome {
    std::vector<std::string> calls; // "success" or "failure:<text>"
    std::optional<PlatformOk> ok;
    std::string Failure() const
    {
        return calls.size() == 1 && calls[0].starts_with("failure:") ? calls[0].substr(8) : "(no single failure)";
    }
};

class VexoApiTest : public testing::Test {
protected:
    VexoApiTest()
    {
        client.SetClock([this] { return now; });
        engine::Log::SetStderrEnabled(false);
    }
    ~VexoApiTest() override { engine::Log::SetStderrEnabled(true); }

    template <typename T = PlatformOk, typename Body = NoBody>
    std::shared_ptr<Outcome> Start(VexoApi& api, std::string method, std::string path, const Body& body = {},
        std::optional<std::string> key = std::nullopt, std::optional<int> version = std::nullopt)
    {
        auto outcome = std::make_shared<Outcome>();
        routine = routines.Start(nullptr,
            api.template Send<T>(
                std::move(method), std::move(path), body,
                [outcome](T reply) {
                    outcome->calls.push_back("success");
                    if constexpr (std::is_same_v<T, PlatformOk>)
                        outcome->ok = reply;
                },
                [outcome](std::string text) { outcome->calls.push_back("failure:" + text); }, std::move(key), version));
        return outcome;
    }

    // Drives the frame loop by hand until the routine ends.
    void Finish()
    {
        for (int i = 0; i < 2000 && routines.IsRunning(routine); ++i) {
            client.Poll(5);
            routines.RunFramePass();
        }
        ASSERT_FALSE(routines.IsRunning(routine)) << "request did not complete";
    }

    template <typename T = PlatformOk, typename Body = NoBody>
    std::shared_ptr<Outcome> Run(VexoApi& api, std::string method, std::string path, const Body& body = {},
        std::optional<std::string> key = std::nullopt, std::optional<int> version = std::nullopt)
    {
        auto outcome = Start<T>(api, std::move(method), std::move(path), body, std::move(key), version);
        Finish();
        return outcome;
    }

    void PumpUntilHeld(int count = 1)
    {
        for (int i = 0; i < 2000 && service.HeldCount() < count; ++i) {
            client.Poll(5);
            routines.RunFramePass();
        }
        ASSERT_EQ(service.HeldCount(), count);
    }

    FakeService service;
    engine::HttpClient client { false };
    engine::RoutineScheduler routines;
    engine::RoutineId routine;
    double now { 0.0 };
};

} // namespace

struct OriginCase {
    const char* text;
    bool onPhone;
    const char* origin; // nullptr: refused
};

class VexoApiOrigin : public testing::TestWithParam<OriginCase> { };

TEST_P(VexoApiOrigin, AcceptsOnlyBareHttpsOrLoopbackHttpOffPhone)
{
    const auto& c = GetParam();
    engine::HttpClient client(false);
    if (c.origin) {
        VexoApi api(c.text, &client, c.onPhone);
        EXPECT_EQ(api.Origin(), c.origin);
        EXPECT_EQ(api.CampaignVersion, 2);
        EXPECT_FALSE(api.Authenticated());
    } else {
        try {
            VexoApi api(c.text, &client, c.onPhone);
            ADD_FAILURE() << "accepted " << c.text;
        } catch (const std::invalid_argument& error) {
            EXPECT_STREQ(error.what(), "Origem de API inválida");
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, VexoApiOrigin,
    testing::Values(OriginCase { "https://api.example.com", false, "https://api.example.com" },
        OriginCase { "https://api.example.com/", false, "https://api.example.com" },
        OriginCase { "https://api.example.com:8443/", true, "https://api.example.com:8443" },
        OriginCase { "http://127.0.0.1:8080", false, "http://127.0.0.1:8080" },
        OriginCase { "http://localhost:8080/", false, "http://localhost:8080" },
        OriginCase { "http://[::1]:9000", false, "http://[::1]:9000" },
        OriginCase { "http://127.0.0.1:8080", true, nullptr }, OriginCase { "http://api.example.com", false, nullptr },
        OriginCase { "http://127.0.0.1.example.com", false, nullptr },
        OriginCase { "http://127.0.0.1.evil.example", false, nullptr },
        OriginCase { "http://localhost.evil.example:8080", false, nullptr },
        OriginCase { "http://127.0.0.1@evil.example", false, nullptr },
        OriginCase { "HTTPS://api.example.com", false, "HTTPS://api.example.com" },
        OriginCase { "HTTP://127.0.0.1:8080", false, "HTTP://127.0.0.1:8080" },
        OriginCase { "https://api.example.com/v1", false, nullptr },
        OriginCase { "https://api.example.com/./", false, nullptr },
        OriginCase { "https://user:secret@api.example.com", false, nullptr },
        OriginCase { "https://user@api.example.com/", false, nullptr },
        OriginCase { "https://@api.example.com", false, nullptr },
        OriginCase { "https://LOCALHOST", false, "https://LOCALHOST" },
        OriginCase { "http://LocalHost:9", false, "http://LocalHost:9" },
        OriginCase { "https://api.example.com//", false, nullptr },
        OriginCase { "https://api.example.com /", false, nullptr },
        OriginCase { "https://api.example.com/?x=1", false, nullptr },
        OriginCase { "https://api.example.com#top", false, nullptr },
        OriginCase { "ftp://api.example.com", false, nullptr }, OriginCase { "api.example.com", false, nullptr },
        OriginCase { "", false, nullptr }));

TEST_F(VexoApiTest, PathOutsideV1RaisesOnFirstAdvanceAndSendsNothing)
{
    VexoApi api(service.Origin(), &client);
    std::vector<engine::LogEntry> log;
    int id = engine::Log::Subscribe([&](const engine::LogEntry& e) { log.push_back(e); });
    auto created = api.Send<PlatformOk>("GET", "/v2/vexo/bootstrap", NoBody {}, nullptr, nullptr);
    EXPECT_TRUE(log.empty()); // nothing happens until the routine runs
    auto outcome = Run(api, "GET", "/V1/vexo/bootstrap");
    engine::Log::Unsubscribe(id);
    EXPECT_TRUE(outcome->calls.empty());
    EXPECT_TRUE(service.Requests().empty());
    ASSERT_EQ(log.size(), 1u);
    EXPECT_EQ(log[0].Kind, engine::LogKind::Exception);
    EXPECT_NE(log[0].Message.find("Rota de API inválida"), std::string::npos) << log[0].Message;
}

TEST_F(VexoApiTest, HeadersFollowTheirOrderAndPresenceRules)
{
    VexoApi api("https://api.example.com", &client);
    api.Session("tok-1");
    auto request = api.Prepare("POST", "/v1/vexo/shop/buy", std::string("{}"), std::string("key-1"), 3);
    using Headers = std::vector<std::pair<std::string, std::string>>;
    EXPECT_EQ(request.Url, "https://api.example.com/v1/vexo/shop/buy");
    EXPECT_EQ(request.TimeoutSeconds, 20.0);
    EXPECT_EQ(request.Headers,
        (Headers { { "X-orvik-Campaign", "3" }, { "Content-Type", "application/json" },
            { "Authorization", "Bearer tok-1" }, { "X-orvik-AdMob", "android-v2" }, { "Idempotency-Key", "key-1" } }));
    api.Session(std::nullopt);
    EXPECT_EQ(api.Prepare("GET", "/v1/vexo/progress", std::nullopt, std::nullopt, std::nullopt).Headers,
        (Headers { { "X-orvik-Campaign", "2" }, { "X-orvik-AdMob", "android-v2" } }));
}

struct HeaderCase {
    const char* name;
    const char* method;
    bool signedIn;
    bool body;
    bool key;
    std::optional<int> version;
};

class VexoApiHeaders : public VexoApiTest, public testing::WithParamInterface<HeaderCase> { };

TEST_P(VexoApiHeaders, ReachTheServiceAsSent)
{
    const auto& c = GetParam();
    service.Canned(c.method, "/v1/vexo/echo", Reply::Json(200, { { "ok", true } }));
    VexoApi api(service.Origin(), &client);
    api.CampaignVersion = 2;
    if (c.signedIn)
        api.Session("tok-abc");
    ShopBuyBody body;
    body.productId = "ball-neon";
    body.expectedCurrency = "coins";
    body.expectedPrice = 300;
    std::optional<std::string> key
        = c.key ? std::optional<std::string>("5f0c3c8e-1111-4222-8333-944445555666") : std::nullopt;
    auto outcome = c.body ? Run(api, c.method, "/v1/vexo/echo", body, key, c.version)
                          : Run(api, c.method, "/v1/vexo/echo", NoBody {}, key, c.version);
    ASSERT_EQ(outcome->calls, std::vector<std::string> { "success" });
    auto seen = service.LastRequest();
    ASSERT_TRUE(seen);
    EXPECT_EQ(seen->Method, c.method);
    EXPECT_EQ(seen->Header("X-orvik-Campaign"), std::to_string(c.version.value_or(2)));
    EXPECT_EQ(seen->Header("X-orvik-AdMob"), "android-v2");
    EXPECT_EQ(seen->Header("Authorization"), c.signedIn ? std::optional<std::string>("Bearer tok-abc") : std::nullopt);
    EXPECT_EQ(seen->Header("Idempotency-Key"), key);
    if (c.body) {
        EXPECT_EQ(seen->Header("Content-Type"), "application/json");
        EXPECT_EQ(seen->Body, R"({"productId":"ball-neon","expectedCurrency":"coins","expectedPrice":300})");
    } else {
        EXPECT_FALSE(seen->Header("Content-Type"));
        EXPECT_EQ(seen->Body, "");
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, VexoApiHeaders,
    testing::Values(HeaderCase { "GetSignedOut", "GET", false, false, false, std::nullopt },
        HeaderCase { "GetSignedInVersion3", "GET", true, false, false, 3 },
        HeaderCase { "PostWithBodyAndKey", "POST", true, true, true, std::nullopt },
        HeaderCase { "PostWithoutBody", "POST", true, false, true, std::nullopt },
        HeaderCase { "PutWithBody", "PUT", false, true, false, 3 },
        HeaderCase { "Delete", "DELETE", true, false, false, std::nullopt }),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(VexoApiTest, CampaignVersionIsReadWhenTheRoutineFirstRuns)
{
    service.Canned("GET", "/v1/vexo/rules", Reply::Json(200, nlohmann::ordered_json::object()));
    VexoApi api(service.Origin(), &client);
    api.CampaignVersion = 3;
    Run<CampaignConfiguration>(api, "GET", "/v1/vexo/rules");
    EXPECT_EQ(service.LastRequest()->Header("X-orvik-Campaign"), "3");
}

struct ReplyCase {
    const char* name;
    int status;
    const char* body;
    const char* contentType;
    const char* outcome; // "success" or the failure text
};

class VexoApiReplies : public VexoApiTest, public testing::WithParamInterface<ReplyCase> { };

TEST_P(VexoApiReplies, DecodeIntoOneRecordOrOneText)
{
    const auto& c = GetParam();
    Reply reply;
    reply.Status = c.status;
    reply.Body = c.body;
    reply.ContentType = c.contentType;
    service.Canned("POST", "/v1/vexo/matches", reply);
    VexoApi api(service.Origin(), &client);
    auto outcome = Run<PlatformMatch>(api, "POST", "/v1/vexo/matches", MatchStartBody { 2, "neon" });
    ASSERT_EQ(outcome->calls.size(), 1u);
    if (std::string(c.outcome) == "success")
        EXPECT_EQ(outcome->calls[0], "success");
    else
        EXPECT_EQ(outcome->Failure(), c.outcome);
}

INSTANTIATE_TEST_SUITE_P(Cases, VexoApiReplies,
    testing::Values(ReplyCase { "Ok", 200, R"({"id":"m1","winCoins":30,"extra":[1]})", "application/json", "success" },
        ReplyCase { "Created", 201, R"({"id":"m1"})", "application/json", "success" },
        ReplyCase { "OkNotJson", 200, "tudo certo", "text/plain", "Resposta inválida do serviço." },
        ReplyCase { "OkEmpty", 200, "", "application/json", "Resposta inválida do serviço." },
        ReplyCase { "OkWrongType", 200, R"({"id":"m1","winCoins":"trinta"})", "application/json",
            "Resposta inválida do serviço." },
        ReplyCase { "OkArray", 200, R"([{"id":"m1"}])", "application/json", "Resposta inválida do serviço." },
        ReplyCase { "BadRequestMessage", 400, R"({"error_code":"price","message":"O preço mudou."})",
            "application/json", "O preço mudou." },
        ReplyCase { "ConflictEmptyMessage", 409, R"({"message":""})", "application/json", "" },
        ReplyCase { "ServerErrorNoMessage", 500, R"({"error_code":"boom"})", "application/json",
            "Serviço indisponível. Tente novamente mais tarde." },
        ReplyCase { "NullMessage", 500, R"({"message":null})", "application/json",
            "Serviço indisponível. Tente novamente mais tarde." },
        ReplyCase { "BadGatewayHtml", 502, "<html><body>502 Bad Gateway</body></html>", "text/html",
            "Serviço indisponível. Tente novamente mais tarde." },
        ReplyCase { "NotFoundEmpty", 404, "", "text/plain", "Serviço indisponível. Tente novamente mais tarde." },
        ReplyCase { "MessageWithOddCode", 422, R"({"error_code":7,"message":"Código inválido."})", "application/json",
            "Código inválido." }),
    [](const auto& info) { return std::string(info.param.name); });

struct FaultCase {
    const char* name;
    Fault fault;
    const char* failure;
};

class VexoApiFaults : public VexoApiTest, public testing::WithParamInterface<FaultCase> { };

TEST_P(VexoApiFaults, ReachTheFailureHandler)
{
    service.Canned("GET", "/v1/vexo/progress", Reply::Json(200, { { "xp", 10 } }));
    service.Inject("GET", "/v1/vexo/progress", GetParam().fault, 1);
    VexoApi api(service.Origin(), &client);
    auto outcome = Run(api, "GET", "/v1/vexo/progress");
    EXPECT_EQ(outcome->Failure(), GetParam().failure);
}

INSTANTIATE_TEST_SUITE_P(Cases, VexoApiFaults,
    testing::Values(
        FaultCase { "StatusWithMessage", Fault::WithStatus(503, "Manutenção programada."), "Manutenção programada." },
        FaultCase { "HtmlPage", Fault::Html(502), "Serviço indisponível. Tente novamente mais tarde." },
        FaultCase { "Malformed", Fault::Malformed(), "Resposta inválida do serviço." },
        FaultCase { "Dropped", Fault::Dropped(), "Serviço indisponível. Tente novamente mais tarde." }),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(VexoApiTest, NoConnectionGivesTheUnavailableText)
{
    int closedPort;
    {
        FakeService gone;
        closedPort = gone.Port();
    }
    VexoApi api("http://127.0.0.1:" + std::to_string(closedPort), &client);
    auto outcome = Run(api, "GET", "/v1/vexo/bootstrap");
    EXPECT_EQ(outcome->Failure(), "Serviço indisponível. Tente novamente mais tarde.");
}

TEST_F(VexoApiTest, UnauthorizedWhileSignedInEndsTheSessionOnce)
{
    service.Canned("GET", "/v1/vexo/bootstrap", Reply::Failure(401, "unauthorized", "Sessão expirada."));
    VexoApi api(service.Origin(), &client);
    api.Session("tok-old");
    int expired = 0;
    bool signedInWhenRaised = true;
    api.SessionExpired += [&] {
        ++expired;
        signedInWhenRaised = api.Authenticated();
    };
    auto outcome = Run<PlatformBootstrap>(api, "GET", "/v1/vexo/bootstrap");
    EXPECT_EQ(expired, 1);
    EXPECT_FALSE(signedInWhenRaised);
    EXPECT_FALSE(api.Authenticated());
    EXPECT_EQ(outcome->Failure(), "Sessão expirada.");
    // Signed out now: another 401 only fails.
    outcome = Run<PlatformBootstrap>(api, "GET", "/v1/vexo/bootstrap");
    EXPECT_EQ(expired, 1);
    EXPECT_EQ(outcome->Failure(), "Sessão expirada.");
    EXPECT_FALSE(service.LastRequest()->Header("Authorization"));
}

TEST_F(VexoApiTest, UnauthorizedWhileSignedOutRaisesNothing)
{
    service.Canned("POST", "/v1/auth/login", Reply::Failure(401, "invalid", "E-mail ou senha incorretos."));
    VexoApi api(service.Origin(), &client);
    int expired = 0;
    api.SessionExpired += [&] { ++expired; };
    auto outcome = Run<PlatformAuth>(api, "POST", "/v1/auth/login", PasswordLogin { "a@b.c", "errada" });
    EXPECT_EQ(expired, 0);
    EXPECT_EQ(outcome->Failure(), "E-mail ou senha incorretos.");
}

TEST_F(VexoApiTest, LateUnauthorizedForAnOlderSessionKeepsTheNewOne)
{
    service.Canned("GET", "/v1/vexo/bootstrap", Reply::Failure(401, "unauthorized", "Sessão expirada."));
    service.Inject("GET", "/v1/vexo/bootstrap", Fault::Hold(), 1);
    VexoApi api(service.Origin(), &client);
    api.Session("tok-old");
    int expired = 0;
    api.SessionExpired += [&] { ++expired; };
    auto outcome = Start<PlatformBootstrap>(api, "GET", "/v1/vexo/bootstrap");
    PumpUntilHeld();
    api.Session("tok-new"); // the player signed in again meanwhile
    service.ReleaseHeld();
    Finish();
    EXPECT_EQ(outcome->Failure(), "Sessão expirada.");
    EXPECT_EQ(expired, 0);
    EXPECT_TRUE(api.Authenticated());
}

TEST_F(VexoApiTest, TimeOutAfterTwentySecondsOfTheClientClock)
{
    service.Canned("GET", "/v1/vexo/missions", Reply::Json(200, { { "items", nlohmann::ordered_json::array() } }));
    service.Inject("GET", "/v1/vexo/missions", Fault::Hold(), 1);
    VexoApi api(service.Origin(), &client);
    auto outcome = Start<MissionBoard>(api, "GET", "/v1/vexo/missions");
    PumpUntilHeld();
    now = 19.5;
    client.Poll();
    routines.RunFramePass();
    EXPECT_TRUE(outcome->calls.empty());
    now = 20.5;
    Finish();
    EXPECT_EQ(outcome->Failure(), "Serviço indisponível. Tente novamente mais tarde.");
    service.ReleaseHeld();
}

TEST_F(VexoApiTest, ConfiguredTimeOutIsHonoured)
{
    service.Inject("GET", "/v1/vexo/progress", Fault::Hold(), 1);
    VexoApi api(service.Origin(), &client);
    api.RequestTimeout = 0.5;
    auto outcome = Start<PlayerProgress>(api, "GET", "/v1/vexo/progress");
    PumpUntilHeld();
    now = 0.6;
    Finish();
    EXPECT_EQ(outcome->Failure(), "Serviço indisponível. Tente novamente mais tarde.");
    service.ReleaseHeld();
}

TEST_F(VexoApiTest, StoppingTheRoutineAbortsTheRequestAndCallsNoHandler)
{
    service.Inject("POST", "/v1/vexo/redeem", Fault::Hold(), 1);
    VexoApi api(service.Origin(), &client);
    auto outcome = Start(api, "POST", "/v1/vexo/redeem", RedeemBody { "VEXO-2026" }, std::string("k"));
    PumpUntilHeld();
    EXPECT_EQ(client.InFlight(), 1);
    routines.Stop(routine);
    EXPECT_EQ(client.InFlight(), 0);
    service.ReleaseHeld();
    for (int i = 0; i < 20; ++i) {
        client.Poll(1);
        routines.RunFramePass();
    }
    EXPECT_TRUE(outcome->calls.empty());
}

TEST_F(VexoApiTest, AbsentHandlersAreAllowed)
{
    service.Canned("GET", "/v1/vexo/ok", Reply::Json(200, { { "ok", true } }));
    service.Canned("GET", "/v1/vexo/bad", Reply::Failure(500, "x", "falhou"));
    VexoApi api(service.Origin(), &client);
    for (const char* path : { "/v1/vexo/ok", "/v1/vexo/bad" }) {
        routine = routines.Start(nullptr, api.Send<PlatformOk>("GET", path, NoBody {}, nullptr, nullptr));
        Finish();
    }
    EXPECT_EQ(service.Requests().size(), 2u);
}

TEST_F(VexoApiTest, EscapedIdsAddressOneResource)
{
    service.Route("POST", "/v1/vexo/matches/:id/finish", [](const fakeservice::Request& r) {
        return Reply::Json(200, { { "matchId", r.Param("id") }, { "coins", 12 } });
    });
    VexoApi api(service.Origin(), &client);
    std::optional<PlatformSettlement> settled;
    routine = routines.Start(nullptr,
        api.Send<PlatformSettlement>(
            "POST", VexoRoutes::MatchFinish("../a/b?c#d"), MatchFinishBody { 7, 5 },
            [&](PlatformSettlement s) { settled = s; }, nullptr, std::string("pending-key")));
    Finish();
    ASSERT_TRUE(settled);
    EXPECT_EQ(settled->matchId, "../a/b?c#d");
    EXPECT_EQ(service.LastRequest()->Path, "/v1/vexo/matches/..%2Fa%2Fb%3Fc%23d/finish");
}

TEST_F(VexoApiTest, SignsUpReadsTheBootstrapAndExpiresAfterLogout)
{
    fakeservice::FakeAccounts accounts(service);
    VexoApi api(service.Origin(), &client);
    std::optional<PlatformAuth> auth;
    routine = routines.Start(nullptr,
        api.Send<PlatformAuth>(
            "POST", "/v1/auth/register", PasswordRegistration { "ana@vexo.test", "segredo1", "Ana" },
            [&](PlatformAuth a) { auth = a; }, nullptr));
    Finish();
    ASSERT_TRUE(auth && auth->accessToken && auth->account);
    EXPECT_EQ(auth->status, "authorized");
    api.Session(auth->accessToken);

    std::optional<PlatformBootstrap> data;
    routine = routines.Start(nullptr,
        api.Send<PlatformBootstrap>(
            "GET", "/v1/vexo/bootstrap", NoBody {}, [&](PlatformBootstrap b) { data = b; }, nullptr));
    Finish();
    ASSERT_TRUE(data && data->account && data->wallet && data->config && data->config->campaign);
    EXPECT_EQ(data->account->email, "ana@vexo.test");
    EXPECT_EQ(data->config->campaign->layoutVersion, 3);
    EXPECT_FALSE(data->products.empty());

    // The service revokes the token on logout; the next signed-in request ends the session.
    accounts.Revoke(*auth->accessToken);
    int expired = 0;
    api.SessionExpired += [&] { ++expired; };
    auto outcome = Run<PlatformBootstrap>(api, "GET", "/v1/vexo/bootstrap");
    EXPECT_EQ(expired, 1);
    EXPECT_EQ(outcome->Failure(), "Sessão expirada. Entre novamente.");
}

TEST_F(VexoApiTest, FakeServiceAnswersUnknownRoutesAndRecordsRouteParams)
{
    service.Canned(
        "GET", "/v1/vexo/rankings/:metric", Reply::Json(200, { { "entries", nlohmann::ordered_json::array() } }));
    VexoApi api(service.Origin(), &client);
    auto outcome = Run<RankTable>(api, "GET", VexoRoutes::Ranking("rate"));
    EXPECT_EQ(outcome->calls, std::vector<std::string> { "success" });
    EXPECT_EQ(service.LastRequest()->Params.at("metric"), "rate");
    outcome = Run(api, "GET", "/v1/vexo/nowhere");
    EXPECT_EQ(outcome->Failure(), "Rota não encontrada.");
    EXPECT_EQ(service.Requests().size(), 2u);
}
