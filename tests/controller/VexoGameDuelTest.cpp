// The duel client inside the whole game, against the loopback service's duel socket: the weekly
// challenge from its entry action to the result card with the score and the settlement asked
// for, the failure notices on the waiting screen, the pause card while the server's match runs
// on, the waiting screen's way back, and the duel-choice screen while duels are off.
#include "FakeAccounts.h"
#include "FakeDuels.h"
#include "FakeService.h"
#include "FakeSignIn.h"
#include "controller/DuelClient.h"
#include "engine/core/Args.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/net/HttpClient.h"
#include "engine/platform/SessionStore.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Text.h"
#include "interface/AccountScreen.h"
#include "interface/DuelScreens.h"
#include "interface/MatchHud.h"
#include "interface/TutorialCard.h"
#include "online/VexoPlatform.h"
#include "protocol/VexoSessionStore.h"
#include "tests/support/GameFixture.h"
#include "tests/support/OnlineGameFixture.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

using fakeservice::FakeDuels;
using Misbehaviour = FakeDuels::Misbehaviour;

namespace {

constexpr const char* SearchingText = "PROCURANDO OPONENTE…\n\nVoltar cancela a busca.";

// Every text under `node`, depth first.
void CollectTexts(engine::GameObject& node, std::vector<std::string>& out)
{
    for (engine::GameObject* child : node.Children()) {
        if (auto* text = child->GetComponent<engine::Text>())
            out.push_back(text->Value());
        CollectTexts(*child, out);
    }
}

// Presses the back button of a drawn duel screen.
void ClickBack(engine::GameObject* screen)
{
    engine::GameObject* back = vexotest::FindUnder(screen, DuelScreens::BackCaption);
    ASSERT_NE(back, nullptr);
    engine::EventSystem::SendClick(*back);
}

class VexoGameDuelTest : public vexotest::OnlineGameFixture {
protected:
    VexoGameDuelTest()
        : OnlineGameFixture("vexo-duel")
    {
    }

    // The game started with a saved session that the service accepts.
    void BootSignedIn()
    {
        VexoSessionStore::Write(service.Origin(), accounts.SignUp("duelista@vexo.test", "segredo longo", "Duelista"));
        Boot();
        ASSERT_TRUE(Until([&] { return game->Platform()->Online() && !game->Platform()->Session().busy; }));
        game->DuelCompleted = [this](const std::string& id) { settled.push_back(id); };
    }
    // One frame of the game, after waiting a little for the loopback's replies and socket events,
    // so the game's clock never outruns the service.
    void Frame()
    {
        engine::HttpClient::Default().Poll(2);
        if (DuelClient* duel = game->Duel())
            duel->DispatchMessages(10);
        Frames(1);
    }
    template <typename Done> bool Until(Done done, int limit = 3000)
    {
        for (int i = 0; i < limit && !done(); ++i)
            Frame();
        return done();
    }
    // The weekly challenge's play button, through the lesson card shown the first time.
    void PlayWeekly(FakeDuels::Script script)
    {
        duels.SetNext(std::move(script));
        GameHud::Raise(Hud().OnWeeklyPlay);
        if (Hud().Tutorial().TutorialOpen()) {
            ASSERT_TRUE(engine::EventSystem::SendClick("Jogar   ›"));
        }
    }

    GameHud& Hud() const { return *game->Hud(); }
    MatchHud& MatchCards() const { return Hud().Match(); }
    DuelScreens& Screens() const { return Hud().Duels(); }
    DuelClient& Duel() const { return *game->Duel(); }

    FakeDuels duels { service, accounts };
    std::vector<std::string> settled;
};

} // namespace

TEST_F(VexoGameDuelTest, TheWeeklyChallengePlaysFromItsEntryActionToTheResultCardWithItsScore)
{
    BootSignedIn();
    FakeDuels::Script script;
    script.States = 8;
    script.HitEvery = 2;
    script.InputsBeforeEnd = 3;
    script.ChallengeScore = 4200;
    PlayWeekly(script);
    ASSERT_NE(Screens().QueueShown(), nullptr);
    EXPECT_EQ(Screens().QueueMessage(), "Preparando o desafio da semana…");

    std::vector<std::string> waiting { Screens().QueueMessage() };
    bool sawChallengeHeader = false, sawMatchHud = false;
    ASSERT_TRUE(Until([&] {
        const std::string message = Screens().QueueMessage();
        if (!message.empty() && message != waiting.back())
            waiting.push_back(message);
        if (game->Playing()) {
            sawMatchHud = sawMatchHud || vexotest::Shown(MatchCards().Root());
            sawChallengeHeader = sawChallengeHeader || MatchCards().HeaderLabel()->Value() == "DESAFIO SEMANAL";
        }
        return vexotest::Shown(MatchCards().ResultScreen());
    }));
    EXPECT_EQ(waiting, (std::vector<std::string> { "Preparando o desafio da semana…", SearchingText }));
    EXPECT_TRUE(sawMatchHud);
    EXPECT_TRUE(sawChallengeHeader);

    ASSERT_EQ(duels.TicketRequests().size(), 1u);
    EXPECT_TRUE(duels.TicketRequests()[0].challenge);
    EXPECT_GE(duels.Inputs().size(), 3u);
    EXPECT_FALSE(game->Playing());
    EXPECT_FALSE(Duel().Duel());
    EXPECT_FALSE(game->Match()->MatchAbilitiesEnabled());
    EXPECT_EQ(MatchCards().ResultTitle()->Value(), "TEMPO ESGOTADO");
    EXPECT_EQ(MatchCards().ResultBody()->Value(), "4200 PONTOS\nPlacar confirmado no desafio da semana.");
    EXPECT_EQ(settled, (std::vector<std::string> { "duel-match-1" }));
    // The server's hits sounded as paddle returns (none of them launched a curve).
    EXPECT_EQ(game->Audio().LastEffect(), game->Audio().Clips().paddleClip);

    // The service's normal close after the end leaves the result card alone.
    ASSERT_TRUE(Until([&] { return !Duel().HasSocket(); }));
    EXPECT_TRUE(vexotest::Shown(MatchCards().ResultScreen()));
    EXPECT_EQ(Screens().QueueShown(), nullptr);
}

struct FailureCase {
    const char* Name;
    Misbehaviour Fault;
    std::string Notice;
};

void PrintTo(const FailureCase& c, std::ostream* os) { *os << c.Name; }

class VexoGameDuelFailureTest : public VexoGameDuelTest, public testing::WithParamInterface<FailureCase> { };

TEST_P(VexoGameDuelFailureTest, StopsPlayAndShowsItsNoticeOnTheWaitingScreen)
{
    BootSignedIn();
    FakeDuels::Script script;
    script.States = 6;
    script.InputsBeforeEnd = 1000;
    script.Fault = GetParam().Fault;
    script.FaultAfterStates = 2;
    PlayWeekly(script);
    ASSERT_TRUE(Until([&] { return Screens().QueueMessage() == GetParam().Notice; }));
    EXPECT_FALSE(game->Playing());
    EXPECT_FALSE(Duel().Duel());
    EXPECT_FALSE(MatchCards().PauseOpen());
    EXPECT_FALSE(vexotest::Shown(MatchCards().ResultScreen()));
    EXPECT_TRUE(settled.empty());
    // The notice stays: nothing that follows from the same connection replaces it.
    for (int i = 0; i < 30; ++i)
        Frame();
    EXPECT_EQ(Screens().QueueMessage(), GetParam().Notice);

    // Its back button leaves for the modes screen.
    ClickBack(Screens().QueueShown());
    EXPECT_FALSE(Hud().Account().PlatformScreenOpen());
    EXPECT_TRUE(vexotest::Shown(Hud().AllScreens().modes));
}

INSTANTIATE_TEST_SUITE_P(Faults, VexoGameDuelFailureTest,
    testing::Values(
        FailureCase { "Close", Misbehaviour::Close, "Conexão encerrada. Durante um duelo, sair conta como abandono." },
        FailureCase { "Refuse", Misbehaviour::Refuse, "Desafio indisponível no momento." }),
    [](const testing::TestParamInfo<FailureCase>& info) { return std::string(info.param.Name); });

TEST_F(VexoGameDuelTest, ThePauseCardShowsWhileTheServersMatchRunsOn)
{
    BootSignedIn();
    FakeDuels::Script script;
    script.States = 12;
    script.InputsBetweenStates = 2;
    script.InputsBeforeEnd = 2;
    PlayWeekly(script);
    ASSERT_TRUE(Until([&] { return game->Playing() && Duel().Duel(); }));

    // Losing the window's focus, which pauses any other match, leaves a duel alone.
    SDL_Event focus {};
    focus.type = SDL_WINDOWEVENT;
    focus.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
    app->SdlEvent.Raise(focus);
    Frame();
    EXPECT_FALSE(MatchCards().PauseOpen());
    EXPECT_FALSE(game->Paused());

    GameHud::Raise(Hud().OnPause);
    EXPECT_TRUE(MatchCards().PauseOpen());
    EXPECT_EQ(MatchCards().PauseTitle()->Value(), "DUELO ONLINE");
    EXPECT_FALSE(game->Paused());
    const size_t inputsAtPause = duels.Inputs().size();
    const glm::vec2 ballAtPause = game->Match()->Ball();

    // The match goes on to its end behind the card: the inputs still go out, so the service
    // keeps sending the snapshots it holds back for them, and the ball moves.
    // The court follows the service's snapshots alone: the machine's paddle stays where they put
    // it, and the local rules never move it.
    bool ballMoved = false, opponentOnSnapshots = true;
    ASSERT_TRUE(Until([&] {
        ballMoved = ballMoved || game->Match()->Ball() != ballAtPause;
        opponentOnSnapshots = opponentOnSnapshots && game->Match()->OpponentX() == 0.0f;
        return vexotest::Shown(MatchCards().ResultScreen());
    }));
    EXPECT_TRUE(ballMoved);
    EXPECT_TRUE(opponentOnSnapshots);
    EXPECT_GT(duels.Inputs().size(), inputsAtPause);
    EXPECT_FALSE(MatchCards().PauseOpen()) << "the result card replaces the pause card";
    EXPECT_FALSE(game->Paused());
}

TEST_F(VexoGameDuelTest, TheWaitingScreensBackButtonCancelsThePendingChallenge)
{
    BootSignedIn();
    PlayWeekly({});
    ASSERT_TRUE(Duel().Starting());
    ClickBack(Screens().QueueShown());
    EXPECT_FALSE(Duel().Starting());
    EXPECT_FALSE(Hud().Account().PlatformScreenOpen());
    EXPECT_TRUE(vexotest::Shown(Hud().AllScreens().modes));

    // The late ticket opens no socket and starts nothing.
    ASSERT_TRUE(Until([&] { return engine::HttpClient::Default().InFlight() == 0; }));
    for (int i = 0; i < 30; ++i)
        Frame();
    EXPECT_FALSE(Duel().HasSocket());
    EXPECT_FALSE(game->Playing());
    EXPECT_TRUE(duels.Hellos().empty());
}

TEST_F(VexoGameDuelTest, TheWeeklyChallengeSignedOutOpensTheSignInGateWithItsReason)
{
    Boot();
    GameHud::Raise(Hud().OnWeeklyPlay);
    EXPECT_EQ(Hud().Account().Drawn(), "gate");
    ASSERT_NE(Hud().Account().Notice(), nullptr);
    EXPECT_EQ(Hud().Account().Notice()->Value(), DuelClient::SignInText);
    EXPECT_TRUE(service.Requests().empty());
}

class VexoGameDuelChoicesTest : public VexoGameDuelTest, public testing::WithParamInterface<bool> { };

TEST_P(VexoGameDuelChoicesTest, TheDuelActionOnlyShowsTheDuelChoicesWhileDuelsAreOff)
{
    if (GetParam())
        BootSignedIn();
    else
        Boot();
    Hud().ShowMatchPreparation(true);
    engine::GameObject* preparation = Hud().AllScreens().matchPreparation;
    engine::GameObject* play = vexotest::FindUnder(preparation, "JOGAR");
    ASSERT_NE(play, nullptr);
    engine::EventSystem::SendClick(*play);

    engine::GameObject* choices = Screens().ChoicesShown();
    ASSERT_NE(choices, nullptr);
    std::vector<std::string> texts;
    CollectTexts(*choices, texts);
    EXPECT_EQ(
        texts, (std::vector<std::string> { DuelScreens::Title, DuelScreens::BackCaption, DuelScreens::ChoicesNotice }))
        << "a title, the way back and the notice; nothing that starts a match";
    for (int i = 0; i < 20; ++i)
        Frame();
    EXPECT_FALSE(Duel().Starting());
    EXPECT_TRUE(duels.TicketRequests().empty());
    EXPECT_FALSE(game->Playing());

    ClickBack(choices);
    EXPECT_FALSE(Hud().Account().PlatformScreenOpen());
    EXPECT_TRUE(vexotest::Shown(Hud().AllScreens().modes));
}

INSTANTIATE_TEST_SUITE_P(Account, VexoGameDuelChoicesTest, testing::Bool(),
    [](const testing::TestParamInfo<bool>& info) { return std::string(info.param ? "SignedIn" : "SignedOut"); });
