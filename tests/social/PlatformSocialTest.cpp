// The social member of the online client, composed on the real session against the loopback
// service: the chat clock, the send refusals in their order, one write at a time, polls that
// cannot overwrite a write, escaped ids, replies of a signed-out account, moderation and the
// friends flows.
#include "online/PlatformSocial.h"
#include "FakeSocial.h"
#include "tests/support/PlatformClientFixture.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace {

class PlatformSocialTest : public PlatformClientFixture {
protected:
    PlatformSocialTest()
    {
        Start();
        platform->ConnectSocial(views);
        social = &platform->Social();
        token = NewAccount("ana@vexo.test", "Ana");
        SignIn(token);
        me = AccountId(token);
    }

    // The sign-in and the logout, without waiting for the chat's own requests (a test may hold
    // one): the sign-in until the account's snapshot is in, the logout as the hub's button does
    // it, at once.
    void SignIn(const std::string& handle)
    {
        VexoSessionStore::Write(service.Origin(), accounts.OpenSession(AccountId(handle)).accessToken.value());
        platform->StartAccountGate();
        ASSERT_TRUE(WithoutClock([this] { return platform->Online() && !Busy(); })) << "sign-in refresh failed";
    }
    void SignOut()
    {
        screens.actions.OnPlatformLogout();
        ASSERT_FALSE(platform->Online());
    }

    // One frame at the present time (the social clock ticks in it), then `seconds` pass: the
    // ticks of consecutive frames fall at 0, s, 2s, ...
    void Frame(double seconds = 0.1)
    {
        PlatformClientFixture::Frame(0.0);
        engine::Time::Advance(seconds);
    }
    // Runs the routines, without the social clock and without time passing, until nothing runs.
    void Settle()
    {
        ASSERT_TRUE(WithoutClock([this] { return Idle(); })) << "routines did not settle";
    }
    bool Until(const std::function<bool()>& condition) { return WithoutClock(condition); }
    // The first frame after opening a chat polls it; this lets that poll end.
    void Poll()
    {
        Frame(0.0);
        Settle();
    }
    int Polls() const { return static_cast<int>(RequestsTo("GET", "/v1/vexo/social/chat").size()); }

    // The global chat open, first poll done.
    void OpenGlobalChat()
    {
        social->OnSocialChat(std::nullopt, std::nullopt);
        Poll();
    }

    fakeservice::FakeSocial fake { service, accounts };
    RecordingSocialScreens views; // the social screens; `screens` are the account ones
    PlatformSocial* social { nullptr };
    std::string token;
    std::string me;

private:
    bool WithoutClock(const std::function<bool()>& condition)
    {
        platform->SocialClock = false;
        const bool met = PlatformClientFixture::Until(condition, 5000, 0.0);
        platform->SocialClock = true;
        return met;
    }
};

} // namespace

// --- Chat clock ---------------------------------------------------------------------------------

TEST_F(PlatformSocialTest, AnOpenChatIsPolledAtOnceAndThenEveryTwoAndAHalfSeconds)
{
    social->OnSocialChat(std::nullopt, std::nullopt);
    EXPECT_EQ(Polls(), 0);
    Frame(0.0);
    Settle();
    EXPECT_EQ(Polls(), 1) << "opening a chat polls at the next frame";
    for (int i = 0; i < 10; ++i) // ticks at 0 .. 2.25 s
        Frame(0.25);
    Settle();
    EXPECT_EQ(Polls(), 1);
    Frame(0.25); // the tick at 2.5 s
    Settle();
    EXPECT_EQ(Polls(), 2);
}

TEST_F(PlatformSocialTest, OnlyTheHomePreviewIsPolledEveryEightSeconds)
{
    social->OnSocialChat(std::string("acc-9"), std::string("Caio"));
    views.CloseOverlay();
    views.previewVisible = true;
    Poll();
    EXPECT_EQ(Polls(), 1);
    for (int i = 0; i < 32; ++i) // ticks at 0 .. 7.75 s
        Frame(0.25);
    Settle();
    EXPECT_EQ(Polls(), 1);
    Frame(0.25); // the tick at 8 s
    Settle();
    EXPECT_EQ(Polls(), 2);
    // The preview poll is always the global chat, even with a friend chat remembered.
    EXPECT_EQ(RequestsTo("GET", "/v1/vexo/social/chat").back().Query, "");
}

TEST_F(PlatformSocialTest, NothingIsPolledWithNoChatOrPreviewOnScreenOrWhenOffline)
{
    for (int i = 0; i < 100; ++i)
        Frame(0.1);
    Settle();
    EXPECT_EQ(Polls(), 0);
    views.previewVisible = true;
    views.overlay = true; // another online screen hides the preview
    for (int i = 0; i < 100; ++i)
        Frame(0.1);
    Settle();
    EXPECT_EQ(Polls(), 0);
    views.overlay = false;
    platform->Api().Session(std::nullopt); // the token is gone: offline
    for (int i = 0; i < 100; ++i)
        Frame(0.1);
    Settle();
    EXPECT_EQ(Polls(), 0);
}

TEST_F(PlatformSocialTest, OnePollAtATimeWhileAReplyIsHeld)
{
    service.Inject("GET", "/v1/vexo/social/chat", fakeservice::Fault::Hold());
    social->OnHomeChat();
    for (int i = 0; i < 100; ++i) // 10 s: four intervals, one poll in flight
        Frame(0.1);
    ASSERT_TRUE(Until([&] { return service.HeldCount() == 1; }));
    EXPECT_EQ(Polls(), 1);
    EXPECT_TRUE(social->CheckingChat());
    service.ClearFaults();
    service.ReleaseHeld();
    Settle();
    EXPECT_FALSE(social->CheckingChat());
}

TEST_F(PlatformSocialTest, AGlobalPollFillsThePreviewAndTheOpenChatAndStoresTheRules)
{
    fake.Post("p2", "Bia", "olá");
    fake.SetPolicyVersion(3);
    OpenGlobalChat();
    ASSERT_TRUE(views.homeFeed);
    ASSERT_EQ(views.homeFeed->size(), 1u);
    ASSERT_TRUE(views.shown);
    EXPECT_EQ(views.shown->at(0).message, "olá");
    EXPECT_EQ(social->ChatPolicyVersion(), 3);
    EXPECT_TRUE(social->ChatPolicyRequired());
    EXPECT_FALSE(social->ChatSuspended());
}

TEST_F(PlatformSocialTest, AFailedOpenChatPollShowsTheNoticeButThePreviewPollIsSilent)
{
    service.Inject("GET", "/v1/vexo/social/chat", fakeservice::Fault::WithStatus(500, "Chat fora do ar."));
    views.previewVisible = true;
    Poll();
    EXPECT_TRUE(views.notices.empty());
    OpenGlobalChat();
    EXPECT_EQ(views.LastNotice(), "Chat fora do ar.");
}

// --- Sending ------------------------------------------------------------------------------------

struct RefusalCase {
    const char* name;
    bool disabled; // the chat switch on screen
    bool suspended; // by the service
    bool rulesLoaded; // a poll reported the rules
    bool accepted; // the rules accepted at the service
    const char* expected; // the call the screens see
    bool posted;
};
void PrintTo(const RefusalCase& c, std::ostream* os) { *os << c.name; }

class SendRefusals : public PlatformSocialTest, public testing::WithParamInterface<RefusalCase> { };

TEST_P(SendRefusals, TheFirstRuleThatAppliesWins)
{
    const RefusalCase& c = GetParam();
    if (c.suspended)
        fake.Suspend(me, true);
    if (c.accepted)
        fake.AcceptPolicy(me);
    social->OnSocialChat(std::nullopt, std::nullopt);
    if (c.rulesLoaded)
        Poll();
    views.disabled = c.disabled;
    social->SendModeratedChat("bom jogo");
    Settle();
    EXPECT_TRUE(views.Saw(c.expected)) << c.expected;
    EXPECT_EQ(RequestsTo("POST", "/v1/vexo/social/chat").size(), c.posted ? 1u : 0u);
    EXPECT_EQ(fake.Messages().size(), c.posted ? 1u : 0u);
}

INSTANTIATE_TEST_SUITE_P(Rules, SendRefusals,
    testing::Values(RefusalCase { "switched_off_opens_settings", true, true, true, false, "settings", false },
        RefusalCase { "suspended", false, true, true, true,
            "notice:Seu envio de mensagens está temporariamente suspenso.", false },
        RefusalCase { "suspended_before_rules", false, true, true, false,
            "notice:Seu envio de mensagens está temporariamente suspenso.", false },
        RefusalCase {
            "rules_not_loaded", false, false, false, true, "notice:Aguarde o carregamento das regras do chat.", false },
        RefusalCase { "rules_required", false, false, true, false, "rules", false },
        RefusalCase { "allowed", false, false, true, true, "clear-input", true }),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PlatformSocialTest, ADoubleTapOnSendPostsOnce)
{
    fake.AcceptPolicy(me);
    OpenGlobalChat();
    social->OnSocialSend("gg");
    social->OnSocialSend("gg");
    EXPECT_TRUE(social->SocialMutation());
    Settle();
    EXPECT_EQ(RequestsTo("POST", "/v1/vexo/social/chat").size(), 1u);
    ASSERT_EQ(fake.Messages().size(), 1u);
    EXPECT_EQ(views.Count("clear-input"), 1);
    EXPECT_FALSE(social->SocialMutation());
    EXPECT_EQ(social->NextChat(), 0.0) << "a successful send polls again at once";
    Poll();
    ASSERT_TRUE(views.shown);
    ASSERT_EQ(views.shown->size(), 1u);
    EXPECT_TRUE(views.shown->at(0).self);
}

TEST_F(PlatformSocialTest, APollArrivingDuringAWriteDoesNotOverwriteTheScreen)
{
    fake.AcceptPolicy(me);
    OpenGlobalChat();
    const int before = views.messageUpdates;
    const int feedBefore = views.feedUpdates;
    service.Inject("POST", "/v1/vexo/social/chat", fakeservice::Fault::Hold());
    social->OnSocialSend("primeira");
    for (int i = 0; i < 60; ++i) // 6 s: the clock keeps polling while the post is held
        Frame(0.1);
    ASSERT_TRUE(Until([&] { return service.HeldCount() == 1 && !social->CheckingChat(); }));
    EXPECT_TRUE(social->SocialMutation());
    EXPECT_GE(Polls(), 3);
    EXPECT_EQ(views.messageUpdates, before);
    EXPECT_EQ(views.feedUpdates, feedBefore);
    service.ClearFaults();
    service.ReleaseHeld();
    Settle();
    EXPECT_FALSE(social->SocialMutation());
    Poll();
    ASSERT_TRUE(views.shown);
    ASSERT_EQ(views.shown->size(), 1u);
    EXPECT_EQ(views.shown->at(0).message, "primeira");
}

TEST_F(PlatformSocialTest, AFailedSendShowsTheServiceTextOnTheChatAndKeepsTheInput)
{
    fake.AcceptPolicy(me);
    OpenGlobalChat();
    service.Inject("POST", "/v1/vexo/social/chat", fakeservice::Fault::WithStatus(429, "Calma, aguarde um pouco."), 1);
    social->OnSocialSend("spam");
    Settle();
    EXPECT_EQ(views.LastNotice(), "Calma, aguarde um pouco.");
    EXPECT_FALSE(views.Saw("clear-input"));
    EXPECT_FALSE(social->SocialMutation());
}

TEST_F(PlatformSocialTest, TheInputIsClearedOnlyWhileAChatIsStillOpen)
{
    fake.AcceptPolicy(me);
    OpenGlobalChat();
    service.Inject("POST", "/v1/vexo/social/chat", fakeservice::Fault::Hold());
    social->OnSocialSend("tchau");
    ASSERT_TRUE(Until([&] { return service.HeldCount() == 1; }));
    views.CloseOverlay();
    service.ClearFaults();
    service.ReleaseHeld();
    Settle();
    EXPECT_EQ(fake.Messages().size(), 1u);
    EXPECT_FALSE(views.Saw("clear-input"));
}

// --- Escaped ids ---------------------------------------------------------------------------------

TEST_F(PlatformSocialTest, AFriendIdWithReservedCharactersIsEscapedInTheQueryAndInPaths)
{
    const std::string id = "x&friendId=y";
    social->OnSocialChat(id, std::string("Ana"));
    Poll();
    auto polls = RequestsTo("GET", "/v1/vexo/social/chat");
    ASSERT_EQ(polls.size(), 1u);
    EXPECT_EQ(polls[0].Query, "friendId=x%26friendId%3Dy");

    const std::string odd = "a/../b?c#d e";
    social->OnChatBlock(odd, true);
    Settle();
    social->OnSocialRemove(odd);
    Settle();
    social->OnSocialAccept(odd);
    Settle();
    std::vector<std::string> targets;
    for (const auto& r : service.Requests())
        if (r.Method != "GET")
            targets.push_back(r.Method + " " + r.Target);
    EXPECT_EQ(targets,
        (std::vector<std::string> { "PUT /v1/vexo/social/chat/blocks/a%2F..%2Fb%3Fc%23d%20e",
            "DELETE /v1/vexo/social/friends/a%2F..%2Fb%3Fc%23d%20e",
            "POST /v1/vexo/social/friends/a%2F..%2Fb%3Fc%23d%20e/accept" }));
    // The service decoded the one segment back into the id itself.
    EXPECT_EQ(fake.Blocked(me), (std::set<std::string> { odd }));
}

// --- Signed out ----------------------------------------------------------------------------------

TEST_F(PlatformSocialTest, RepliesOfASignedOutAccountChangeNothing)
{
    fake.Post("p2", "Bia", "olá");
    fake.SetPolicyVersion(4);
    service.Inject("GET", "/v1/vexo/social/chat", fakeservice::Fault::Hold());
    social->OnSocialChat(std::nullopt, std::nullopt);
    Frame(0.0);
    ASSERT_TRUE(Until([&] { return service.HeldCount() == 1; }));
    SignOut();
    EXPECT_FALSE(social->CheckingChat());
    const int feed = views.feedUpdates;
    const int shown = views.messageUpdates;
    // A new account signs in and its own poll starts before the old reply lands.
    std::string other = NewAccount("bia@vexo.test", "Bia");
    SignIn(other);
    service.ClearFaults();
    service.Inject("GET", "/v1/vexo/social/chat", fakeservice::Fault::Hold());
    social->OnHomeChat();
    Frame(0.0);
    ASSERT_TRUE(Until([&] { return service.HeldCount() == 2; }));
    service.ClearFaults();
    service.ReleaseHeld();
    Settle();
    // Only the new account's poll was shown; the old one changed nothing.
    EXPECT_EQ(views.feedUpdates, feed + 1);
    EXPECT_EQ(views.messageUpdates, shown + 1);
    EXPECT_FALSE(social->CheckingChat());
}

TEST_F(PlatformSocialTest, AWriteOfASignedOutAccountLeavesTheNewFlagsAlone)
{
    fake.AcceptPolicy(me);
    OpenGlobalChat();
    // The post waits at the service, and the logout does not reach it: the old session's write
    // is still out, with a token the service still takes, after the next sign-in.
    service.Inject("POST", "/v1/vexo/social/chat", fakeservice::Fault::Hold(), 1);
    service.Inject("POST", "/v1/auth/logout", fakeservice::Fault::WithStatus(503, "Instável."), 1);
    social->OnSocialSend("até"); // out, its reply not yet read
    ASSERT_TRUE(Until([&] { return service.HeldCount() == 1; }));
    SignOut();
    EXPECT_FALSE(social->SocialMutation());
    EXPECT_EQ(social->ChatPolicyVersion(), 0);
    EXPECT_TRUE(social->ChatPolicyRequired());
    EXPECT_TRUE(views.Saw("reset"));
    SignIn(token);
    service.ReleaseHeld(); // the old post is carried out; its reply is read in the frames below
    service.Inject("POST", "/v1/vexo/social/chat/reports", fakeservice::Fault::Hold(), 1);
    social->OnChatReport("m1", "message", "spam");
    // The old write ends while the new one is held: it clears nothing of the new one's and
    // shows nothing.
    ASSERT_TRUE(Until([&] { return service.HeldCount() == 1 && app.Scene().Routines().Count() == 1; }));
    EXPECT_EQ(fake.Messages().size(), 1u);
    EXPECT_TRUE(social->SocialMutation());
    EXPECT_FALSE(views.Saw("clear-input"));
    service.ReleaseHeld();
    Settle();
    EXPECT_FALSE(social->SocialMutation());
    EXPECT_EQ(views.LastNotice(), "Denúncia enviada para análise.");
}

// --- Moderation ----------------------------------------------------------------------------------

TEST_F(PlatformSocialTest, BlockingFromTheChatHidesTheAuthorAndUnblockingFromSettingsReloads)
{
    fake.Post("p2", "Bia", "spam");
    OpenGlobalChat();
    social->OnChatBlock("p2", true);
    Settle();
    EXPECT_TRUE(views.Saw("remove-author:p2"));
    EXPECT_EQ(views.LastNotice(), "Jogador bloqueado.");
    EXPECT_EQ(social->NextChat(), 0.0);
    Poll();
    EXPECT_TRUE(views.shown && views.shown->empty());

    social->OnChatSettings();
    Settle();
    ASSERT_TRUE(views.blocked);
    ASSERT_EQ(views.blocked->size(), 1u);
    EXPECT_EQ(views.blocked->at(0).id, "p2");
    social->OnChatBlock("p2", false);
    Settle();
    EXPECT_EQ(views.Count("settings"), 2) << "unblocking from the settings reloads them";
    EXPECT_TRUE(views.blocked && views.blocked->empty());
    EXPECT_NE(views.LastNotice(), "Jogador desbloqueado.");
}

TEST_F(PlatformSocialTest, SwitchingTheChatOffReloadsTheSettings)
{
    social->OnChatSettings();
    Settle();
    social->OnChatDisabled(true);
    Settle();
    EXPECT_TRUE(fake.Disabled(me));
    EXPECT_TRUE(views.disabled);
    EXPECT_EQ(views.Count("settings"), 2);
    // With the chat off a chat cannot be opened: the settings come instead.
    social->OnSocialChat(std::nullopt, std::nullopt);
    Settle();
    EXPECT_FALSE(views.Saw("chat"));
    EXPECT_EQ(views.Count("settings"), 3);
}

TEST_F(PlatformSocialTest, AReportReachesTheServiceAndTheNoticeSaysSo)
{
    OpenGlobalChat();
    social->OnChatReport("m9", "player", "spam");
    Settle();
    auto reports = fake.Reports();
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_EQ(reports[0].ReporterId, me);
    EXPECT_EQ(reports[0].Body.messageId, "m9");
    EXPECT_EQ(reports[0].Body.kind, "player");
    EXPECT_EQ(reports[0].Body.reason, "spam");
    EXPECT_EQ(views.LastNotice(), "Denúncia enviada para análise.");
}

TEST_F(PlatformSocialTest, AcceptingTheRulesLetsTheMessageGoOut)
{
    fake.SetPolicyVersion(2);
    // Before the rules are known nothing is consented to.
    social->OnChatConsent();
    Settle();
    EXPECT_EQ(views.LastNotice(), "Aguarde o carregamento das regras do chat.");
    EXPECT_TRUE(RequestsTo("POST", "/v1/vexo/social/chat/policy").empty());

    OpenGlobalChat();
    social->OnSocialSend("oi");
    EXPECT_TRUE(views.Saw("rules"));
    social->OnChatConsent();
    Settle();
    EXPECT_EQ(RequestsTo("POST", "/v1/vexo/social/chat/policy").at(0).BodyJson()["version"], 2);
    EXPECT_FALSE(social->ChatPolicyRequired());
    EXPECT_EQ(views.LastNotice(), "Regras aceitas. Agora você pode enviar a mensagem.");
    social->OnSocialSend("oi");
    Settle();
    EXPECT_EQ(fake.Messages().size(), 1u);
}

TEST_F(PlatformSocialTest, AConsentReplyForALeftViewWaitsForTheNextPoll)
{
    OpenGlobalChat();
    service.Inject("POST", "/v1/vexo/social/chat/policy", fakeservice::Fault::Hold(), 1);
    social->OnChatConsent();
    ASSERT_TRUE(Until([&] { return service.HeldCount() == 1; }));
    social->OnSocialFriends(false); // the player left the chat meanwhile
    service.ReleaseHeld();
    Settle();
    EXPECT_TRUE(social->ChatPolicyRequired());
    EXPECT_FALSE(views.Saw("notice:Regras aceitas. Agora você pode enviar a mensagem."));
    social->OnSocialChat(std::nullopt, std::nullopt);
    Poll();
    EXPECT_FALSE(social->ChatPolicyRequired()) << "the service's value arrives with the poll";
}

TEST_F(PlatformSocialTest, AFailedSettingsLoadShowsTheServiceTextOnTheOverlay)
{
    service.Inject("GET", "/v1/vexo/social/chat/settings", fakeservice::Fault::WithStatus(503, "Tente mais tarde."), 1);
    social->OnChatSettings();
    Settle();
    EXPECT_TRUE(views.Saw("settings-loading"));
    EXPECT_EQ(views.LastMessage(), "Tente mais tarde.");
    EXPECT_FALSE(views.blocked);
}

TEST_F(PlatformSocialTest, AWriteWhileAnotherIsInFlightIsDroppedSilently)
{
    const std::size_t before = service.Requests().size();
    service.Inject("POST", "/v1/vexo/social/chat/reports", fakeservice::Fault::Hold(), 1);
    social->OnChatReport("m1", "message", "spam");
    social->OnChatBlock("p2", true);
    social->OnSocialAdd("bia@vexo.test");
    ASSERT_TRUE(Until([&] { return service.HeldCount() == 1; }));
    service.ReleaseHeld();
    Settle();
    EXPECT_EQ(service.Requests().size(), before + 1);
    EXPECT_TRUE(fake.Blocked(me).empty());
    EXPECT_EQ(views.notices, (std::vector<std::string> { "Denúncia enviada para análise." }));
    EXPECT_TRUE(views.messages.empty());
}

TEST_F(PlatformSocialTest, NoDuelInvitationIsEverOfferedWhileDuelsAreOff)
{
    social->TickSocial(true);
    EXPECT_FALSE(social->CanReceiveSocialInvite());
    social->PvpEnabled = true;
    social->TickSocial(true);
    EXPECT_TRUE(social->CanReceiveSocialInvite());
    social->TickSocial(false);
    EXPECT_FALSE(social->CanReceiveSocialInvite());
}

// --- Friends ------------------------------------------------------------------------------------

TEST_F(PlatformSocialTest, FriendsAreAddedAcceptedMessagedAndRemoved)
{
    const std::string bia = NewAccount("bia@vexo.test", "Bia");
    const std::string biaId = AccountId(bia);

    social->OnSocialFriends(false);
    EXPECT_TRUE(views.Saw("friends-loading"));
    Settle();
    ASSERT_TRUE(views.friends);
    EXPECT_TRUE(views.friends->empty());

    social->OnSocialAdd("bia@vexo.test");
    Settle();
    EXPECT_EQ(views.LastMessage(), "Solicitação enviada.");
    ASSERT_TRUE(views.friends);
    ASSERT_EQ(views.friends->size(), 1u);
    EXPECT_EQ(views.friends->at(0).id, biaId);
    EXPECT_TRUE(views.friends->at(0).outgoing);
    EXPECT_FALSE(views.friends->at(0).accepted);

    // Bia, on her own device, sees the request and accepts it.
    SignOut();
    SignIn(bia);
    social->OnSocialFriends(false);
    Settle();
    ASSERT_EQ(views.friends->size(), 1u);
    EXPECT_FALSE(views.friends->at(0).outgoing);
    social->OnSocialAccept(me);
    Settle();
    EXPECT_EQ(views.LastMessage(), "Amizade confirmada.");
    EXPECT_TRUE(views.friends->at(0).accepted);
    EXPECT_EQ(fake.Friendship(me, biaId), true);

    // A friend chat posts with the friend's id.
    fake.AcceptPolicy(biaId);
    social->OnSocialChat(me, std::string("Ana"));
    Poll();
    social->OnSocialSend("oi Ana");
    Settle();
    auto messages = fake.Messages();
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].ToId, me);
    EXPECT_EQ(RequestsTo("GET", "/v1/vexo/social/chat").at(0).Query, "friendId=" + me);

    social->OnSocialFriends(false);
    Settle();
    social->OnSocialRemove(me);
    Settle();
    EXPECT_EQ(views.LastMessage(), "Lista atualizada.");
    EXPECT_TRUE(views.friends && views.friends->empty());
    EXPECT_EQ(fake.Friendship(me, biaId), std::nullopt);
}

TEST_F(PlatformSocialTest, AFriendsFailureShowsTheServiceTextAndAStaleListIsNotShown)
{
    social->OnSocialFriends(false);
    Settle();
    social->OnSocialAdd("ninguem@vexo.test");
    Settle();
    EXPECT_EQ(views.LastMessage(), "Jogador não encontrado.");

    service.Inject("GET", "/v1/vexo/social/friends", fakeservice::Fault::Hold(), 1);
    social->OnSocialFriends(true);
    Frame(0.0);
    ASSERT_TRUE(Until([&] { return service.HeldCount() == 1; }));
    social->OnSocialChat(std::nullopt, std::nullopt); // the player moved on before the list came
    service.ReleaseHeld();
    Settle();
    EXPECT_EQ(views.Count("friends"), 1);
    EXPECT_TRUE(social->InvitingFromList());
}
