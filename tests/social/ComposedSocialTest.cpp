// The social member composed into the online client, on the real interface and the real account
// session, against the loopback fake service: the friends flows raised from the screens, the
// friends shortcut leading a signed-out player to the sign-in first, the chat polled by the
// client's own per-frame step on the clock, a message sent once the rules are accepted, player
// markup shown literally, and the logout clearing the chats.
#include "FakeAccounts.h"
#include "FakeService.h"
#include "FakeSignIn.h"
#include "FakeSocial.h"
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Screen.h"
#include "engine/core/Time.h"
#include "engine/net/HttpClient.h"
#include "engine/platform/SessionStore.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "interface/AccountScreen.h"
#include "interface/ChatModerationDialogs.h"
#include "interface/ChatScreen.h"
#include "interface/FriendsScreen.h"
#include "interface/GameHud.h"
#include "interface/HomeChat.h"
#include "interface/HomeScreen.h"
#include "interface/SocialHud.h"
#include "online/HudAccountScreens.h"
#include "online/HudSocialScreens.h"
#include "online/VexoPlatform.h"
#include "protocol/VexoSessionStore.h"
#include "tests/support/SceneQueries.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

using vexotest::FindUnder;

constexpr const char* ChatPath = "/v1/vexo/social/chat";

class ComposedSocialTest : public testing::Test {
protected:
    ComposedSocialTest()
    {
        engine::Time::Reset();
        engine::Log::SetStderrEnabled(false);
        std::string name = testing::UnitTest::GetInstance()->current_test_info()->name();
        folder = std::filesystem::temp_directory_path() / ("vexo-social-" + std::to_string(::getpid()) + "-" + name);
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
        ::setenv("VEXO_DATA_DIR", (folder / "data").c_str(), 1);
        store = std::make_unique<engine::SessionStore>(folder / "session-store.json");
        VexoSessionStore::UseStore(store.get());

        engine::Screen::SetHeadlessSize(1080, 1920);
        hud = &app.Scene().CreateObject("Interface").AddComponent<GameHud>();
        hud->Construct();
        accountScreens = std::make_unique<HudAccountScreens>(*hud);
        hud->Account().OpenAddress = [this](const std::string& address) { opened.push_back(address); };
        platform = &app.Scene().CreateObject("Platform").AddComponent<VexoPlatform>();
        platform->Construct(*accountScreens, service.Origin(), &client);
        socialScreens = std::make_unique<HudSocialScreens>(*hud);
        platform->ConnectSocial(*socialScreens);
        socialScreens->Connect(*platform);
    }
    ~ComposedSocialTest() override
    {
        app.Scene().Clear();
        VexoSessionStore::UseStore(nullptr);
        ::unsetenv("VEXO_DATA_DIR");
        std::filesystem::remove_all(folder);
        engine::Log::SetStderrEnabled(true);
    }

    // One frame of `seconds` on the clock; replies that have arrived are taken in first.
    void Frame(double seconds)
    {
        client.Poll(2);
        app.RunFrame(seconds);
    }
    // Frames without the clock moving until nothing is in flight (replies take wall time).
    void Settle()
    {
        for (int i = 0; i < 3000 && (client.InFlight() > 0 || platform->Session().busy); ++i)
            Frame(0.0);
        ASSERT_EQ(client.InFlight(), 0u);
    }
    bool Until(const std::function<bool()>& done)
    {
        for (int i = 0; i < 3000 && !done(); ++i)
            Frame(0.0);
        return done();
    }
    void SignIn(const std::string& email)
    {
        platform->SignIn().StartPasswordSignIn(email, Password, std::nullopt);
        ASSERT_TRUE(Until([&] { return platform->Online() && !platform->Session().busy; }));
        Settle();
        service.ClearRequests();
    }
    std::string Id(const std::string& token) const { return *accounts.ByToken(token)->Record.id; }

    SocialHud& Social() { return hud->Social(); }
    engine::GameObject* Body() { return hud->Account().Body(); }
    std::vector<std::string> Texts(engine::GameObject* root)
    {
        std::vector<engine::Text*> all;
        vexotest::CollectShownTexts(root, all);
        std::vector<std::string> values;
        for (auto* t : all)
            values.push_back(t->Value());
        return values;
    }
    bool Says(engine::GameObject* root, const std::string& value)
    {
        const auto all = Texts(root);
        return std::find(all.begin(), all.end(), value) != all.end();
    }
    void Click(engine::GameObject* root, const std::string& name)
    {
        engine::GameObject* target = FindUnder(root, name);
        ASSERT_NE(target, nullptr) << name;
        ASSERT_TRUE(target->ActiveInHierarchy()) << name;
        engine::EventSystem::SendClick(*target);
    }
    // The friend card holding `name`, or null.
    engine::GameObject* Card(const std::string& name)
    {
        if (auto* items = FindUnder(Body(), "Itens"))
            for (auto* c : items->Children())
                if (c->Name() == "Amigo" && c->ActiveInHierarchy() && Says(c, name))
                    return c;
        return nullptr;
    }
    std::string Notice() { return hud->Account().OverlayNotice()->Value(); }
    int Polls() const
    {
        int n = 0;
        for (const auto& r : service.Requests())
            n += r.Method == "GET" && r.Path == ChatPath;
        return n;
    }
    // Runs `seconds` of frames of `step` each, every reply taken in before the clock moves on;
    // returns the clock times at which chat polls went out.
    std::vector<double> PollTimes(double seconds, double step = 0.25)
    {
        std::vector<double> times;
        const double end = engine::Time::RealtimeSinceStartup() + seconds;
        while (engine::Time::RealtimeSinceStartup() < end - 1e-9) {
            const int before = Polls();
            Frame(step);
            Settle();
            for (int i = before; i < Polls(); ++i)
                times.push_back(engine::Time::RealtimeSinceStartup());
        }
        return times;
    }

    static constexpr const char* Password = "senha longa e secreta";

    fakeservice::FakeService service;
    fakeservice::FakeAccounts accounts { service };
    fakeservice::FakeSignIn signIn { service, accounts };
    fakeservice::FakeSocial social { service, accounts };
    engine::HttpClient client { false };
    engine::Application app { engine::HeadlessOptions() };
    std::filesystem::path folder;
    std::unique_ptr<engine::SessionStore> store;
    GameHud* hud { nullptr };
    std::unique_ptr<HudAccountScreens> accountScreens;
    std::unique_ptr<HudSocialScreens> socialScreens;
    VexoPlatform* platform { nullptr };
    std::vector<std::string> opened;
};

TEST_F(ComposedSocialTest, SignedOutTheFriendsShortcutOpensTheSignInFirst)
{
    hud->ShowMenu();
    Click(hud->Home().Root(), "Amigos");
    Frame(0.0);
    EXPECT_EQ(hud->Account().Drawn(), "gate");
    EXPECT_FALSE(Social().SocialFriendsOpen());
    for (const auto& r : service.Requests())
        EXPECT_NE(r.Path.rfind("/v1/vexo/social", 0), 0u) << r.Path;
}

TEST_F(ComposedSocialTest, FriendsAreAddedAcceptedMessagedAndRemovedFromTheScreens)
{
    accounts.SignUp("ana@vexo.test", Password, "Ana");
    const std::string bia = accounts.SignUp("bia@vexo.test", Password, "Bia");
    const std::string caio = accounts.SignUp("caio@vexo.test", Password, "Caio");
    SignIn("ana@vexo.test");
    const std::string ana = *platform->Data()->account->id;

    // Caio asks Ana through the service, as his own client would.
    VexoApi caioApi(service.Origin(), &client);
    caioApi.Session(caio);
    bool asked = false;
    platform->Link().Start(caioApi.Send<PlatformOk>("POST", "/v1/vexo/social/friends", FriendSearch { "ana@vexo.test" },
        [&](PlatformOk ok) { asked = ok.ok; }, {}));
    ASSERT_TRUE(Until([&] { return asked; }));

    hud->ShowMenu();
    Click(hud->Home().Root(), "Amigos");
    EXPECT_TRUE(hud->socialFromHome);
    EXPECT_TRUE(Says(Body(), "Carregando…"));
    ASSERT_TRUE(Until([&] { return Card("Caio") != nullptr; }));

    // A request by e-mail, trimmed.
    Social().Friends().Search()->SetText("  bia@vexo.test ");
    Click(Body(), "ADICIONAR");
    ASSERT_TRUE(Until([&] { return Notice() == "Solicitação enviada."; }));
    ASSERT_NE(Card("Bia"), nullptr);
    EXPECT_TRUE(Says(Card("Bia"), "SOLICITAÇÃO ENVIADA"));
    EXPECT_EQ(social.Friendship(ana, Id(bia)), std::optional<bool>(false));

    Click(Card("Caio"), "ACEITAR");
    ASSERT_TRUE(Until([&] { return Notice() == "Amizade confirmada."; }));
    EXPECT_EQ(social.Friendship(ana, Id(caio)), std::optional<bool>(true));
    ASSERT_NE(FindUnder(Card("Caio"), "MENSAGEM"), nullptr);

    // The friend's chat polls at the next frame with the friend's id; its back button returns.
    social.Post(Id(caio), "Caio", "e aí?", ana);
    service.ClearRequests();
    Click(Card("Caio"), "MENSAGEM");
    EXPECT_TRUE(Says(Body(), "Caio"));
    Frame(0.25);
    Settle();
    ASSERT_EQ(Polls(), 1);
    EXPECT_EQ(service.Requests().back().Query, "friendId=" + Id(caio));
    EXPECT_TRUE(Says(FindUnder(Body(), "Itens"), "e aí?"));
    Click(Body(), "←  Voltar");
    ASSERT_TRUE(Until([&] { return Card("Caio") != nullptr; }));

    Click(Card("Bia"), "CANCELAR");
    ASSERT_TRUE(Until([&] { return Notice() == "Lista atualizada." && !Card("Bia"); }));
    Click(Card("Caio"), "REMOVER");
    ASSERT_TRUE(Until([&] { return Notice() == "Lista atualizada." && !Card("Caio"); }));
    EXPECT_FALSE(social.Friendship(ana, Id(caio)).has_value());
    EXPECT_FALSE(social.Friendship(ana, Id(bia)).has_value());
    EXPECT_TRUE(Says(Body(), FriendsScreen::EmptyText));
    // Back to where it was opened from: the home screen.
    Click(Body(), "←  Voltar");
    EXPECT_FALSE(hud->Account().PlatformScreenOpen());
}

TEST_F(ComposedSocialTest, TheClientsOwnStepPollsThePreviewEveryEightSecondsAndAnOpenChatEveryTwoAndAHalf)
{
    accounts.SignUp("ana@vexo.test", Password, "Ana");
    SignIn("ana@vexo.test");
    hud->ShowMenu();
    ASSERT_TRUE(Social().HomeChatPreviewVisible());

    // Only the preview: every 8 s.
    const auto preview = PollTimes(20.0);
    ASSERT_GE(preview.size(), 2u);
    for (size_t i = 1; i < preview.size(); ++i)
        EXPECT_DOUBLE_EQ(preview[i] - preview[i - 1], 8.0);

    // Opening the floating chat polls at the next frame, then every 2.5 s.
    Click(hud->Home().Root(), "Prévia do chat global");
    ASSERT_TRUE(Social().HomeChatOpen());
    const double opened = engine::Time::RealtimeSinceStartup();
    const auto open = PollTimes(10.0);
    ASSERT_EQ(open.size(), 4u);
    EXPECT_DOUBLE_EQ(open[0], opened + 0.25);
    for (size_t i = 1; i < open.size(); ++i)
        EXPECT_DOUBLE_EQ(open[i] - open[i - 1], 2.5);

    // Neither on screen (a match): no polls at all.
    hud->ShowGame();
    Social().CloseHomeChat();
    EXPECT_TRUE(PollTimes(20.0).empty());
    // The smoke self-test turns the clock off.
    hud->ShowMenu();
    platform->SocialClock = false;
    EXPECT_TRUE(PollTimes(20.0).empty());
}

TEST_F(ComposedSocialTest, AMessageGoesOutOnceTheRulesAreAcceptedAndMarkupIsShownLiterally)
{
    accounts.SignUp("ana@vexo.test", Password, "Ana");
    const std::string bia = accounts.SignUp("bia@vexo.test", Password, "Bia");
    social.Post(Id(bia), "<b>Bia</b>", "<color=red>oi</color>");
    SignIn("ana@vexo.test");

    hud->OnSocialFriends(false);
    Settle();
    Click(Body(), "CHAT GLOBAL");
    ASSERT_TRUE(Social().SocialChatOpen());
    Frame(0.25);
    Settle();
    engine::GameObject* items = FindUnder(Body(), "Itens");
    EXPECT_TRUE(Says(items, "＜b＞Bia＜/b＞"));
    EXPECT_TRUE(Says(items, "＜color=red＞oi＜/color＞"));
    // The preview got the global feed too, as literally.
    EXPECT_EQ(Social().Home().PreviewLines()[0]->Value(), "＜b＞Bia＜/b＞: ＜color=red＞oi＜/color＞");

    // The rules are not accepted yet: the dialog opens instead of sending.
    Social().Chat().Input()->SetText("  <i>olá</i> ");
    Click(Body(), "ENVIAR");
    ASSERT_NE(Social().Dialogs().Root(), nullptr);
    Click(Social().Dialogs().Root(), "ACEITAR REGRAS");
    ASSERT_TRUE(Until([&] { return Notice() == "Regras aceitas. Agora você pode enviar a mensagem."; }));
    Click(Body(), "ENVIAR");
    ASSERT_TRUE(Until([&] { return Social().Chat().Input()->Value().empty(); }));
    ASSERT_EQ(social.Messages().size(), 2u);
    EXPECT_EQ(social.Messages().back().Text, "<i>olá</i>");
    // A poll that was in flight across the write is dropped; the next one, at the latest one
    // interval later, shows the own message literally.
    bool shown = false;
    for (int i = 0; i < 12 && !shown; ++i) {
        Frame(0.25);
        Settle();
        shown = Says(FindUnder(Body(), "Itens"), "＜i＞olá＜/i＞");
    }
    EXPECT_TRUE(shown);
    EXPECT_TRUE(Says(FindUnder(Body(), "Itens"), "Você"));
}

TEST_F(ComposedSocialTest, LogoutClosesTheChatAndForgetsItsState)
{
    accounts.SignUp("ana@vexo.test", Password, "Ana");
    const std::string bia = accounts.SignUp("bia@vexo.test", Password, "Bia");
    social.Post(Id(bia), "Bia", "oi");
    SignIn("ana@vexo.test");
    hud->ShowMenu();
    Click(hud->Home().Root(), "Prévia do chat global");
    Frame(0.25);
    Settle();
    ASSERT_EQ(Social().Home().PreviewLines()[0]->Value(), "Bia: oi");
    ASSERT_GT(platform->Social().ChatPolicyVersion(), 0);

    hud->OnPlatformLogout();
    Settle();
    EXPECT_FALSE(Social().HomeChatOpen());
    EXPECT_EQ(Social().Home().PreviewLines()[0]->Value(), "Nenhuma mensagem recente.");
    EXPECT_EQ(platform->Social().ChatPolicyVersion(), 0);
    EXPECT_EQ(platform->Social().SocialGeneration(), 1);
    // Signed out, nothing polls.
    service.ClearRequests();
    hud->ShowMenu();
    EXPECT_TRUE(PollTimes(10.0).empty());
}

TEST_F(ComposedSocialTest, BlockingFromTheChatAndSwitchingTheChatOffGoThroughTheSettingsScreen)
{
    accounts.SignUp("ana@vexo.test", Password, "Ana");
    const std::string bia = accounts.SignUp("bia@vexo.test", Password, "Bia");
    social.Post(Id(bia), "Bia", "compre moedas aqui");
    SignIn("ana@vexo.test");
    const std::string ana = *platform->Data()->account->id;
    hud->ShowMenu();
    Click(hud->Home().Root(), "Prévia do chat global");
    Frame(0.25);
    Settle();
    engine::GameObject* panel = Social().Home().Panel();
    ASSERT_TRUE(Says(panel, "compre moedas aqui"));

    // Options of Bia's message, then the block confirmation.
    Click(panel, "OPÇÕES");
    Click(Social().Dialogs().Root(), "BLOQUEAR JOGADOR");
    Click(Social().Dialogs().Root(), "CONFIRMAR BLOQUEIO");
    ASSERT_TRUE(Until([&] { return Social().Home().Notice()->Value() == "Jogador bloqueado."; }));
    EXPECT_EQ(social.Blocked(ana), std::set<std::string> { Id(bia) });
    EXPECT_FALSE(Says(panel, "compre moedas aqui"));

    // The settings list the blocked player; unblocking reloads the list.
    hud->OnChatSettings();
    ASSERT_TRUE(Until([&] { return FindUnder(Body(), "DESBLOQUEAR") != nullptr; }));
    EXPECT_FALSE(Social().HomeChatOpen());
    Click(Body(), "DESBLOQUEAR");
    ASSERT_TRUE(Until([&] { return Says(Body(), "Nenhum jogador bloqueado."); }));
    EXPECT_TRUE(social.Blocked(ana).empty());

    // Switching the chat off: the service records it, the preview says so and taps open the
    // settings instead of the chat.
    Click(Body(), "BLOQUEAR CHAT");
    ASSERT_TRUE(Until([&] { return FindUnder(Body(), "ATIVAR CHAT") != nullptr; }));
    EXPECT_TRUE(social.Disabled(ana));
    EXPECT_EQ(Social().Home().PreviewLines()[0]->Value(), "Chat bloqueado. Toque para configurar.");
    hud->ClosePlatformScreen();
    Click(hud->Home().Root(), "Prévia do chat global");
    EXPECT_FALSE(Social().HomeChatOpen());
    ASSERT_TRUE(Until([&] { return Social().ChatSettingsOpen() && FindUnder(Body(), "ATIVAR CHAT"); }));
}

} // namespace
