// The progression screens reached as a player reaches them, in the whole game against the
// loopback service: signed in, the home badges and level chip follow the account's progress, and
// the Missões, Correio, Passe, Rankings and Títulos shortcuts open their screens filled from the
// service, whose back button returns home; a mission claimed on its card is paid and reloaded.
// Signed out, the shortcuts lead to the account gate (with its reason for the pass).
#include "FakeAccounts.h"
#include "FakeProgression.h"
#include "FakeService.h"
#include "FakeSignIn.h"
#include "engine/core/Args.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/net/HttpClient.h"
#include "engine/platform/SessionStore.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "interface/AccountScreen.h"
#include "interface/HomeScreen.h"
#include "interface/ProgressionTabs.h"
#include "online/VexoPlatform.h"
#include "protocol/VexoSessionStore.h"
#include "tests/support/GameFixture.h"
#include "tests/support/OnlineGameFixture.h"

#include <gtest/gtest.h>

namespace {

using vexotest::FindUnder;

constexpr const char* Email = "jogadora@vexo.test";
constexpr const char* Password = "senha longa e secreta";

// The first node named `name` below `root` that is a button.
engine::GameObject* ButtonUnder(engine::GameObject* root, const std::string& name)
{
    if (!root)
        return nullptr;
    for (engine::GameObject* child : root->Children()) {
        if (child->Name() == name && child->GetComponent<engine::Button>())
            return child;
        if (auto* found = ButtonUnder(child, name))
            return found;
    }
    return nullptr;
}

bool HasText(engine::GameObject* root, const std::string& value)
{
    if (!root)
        return false;
    for (engine::GameObject* child : root->Children()) {
        if (auto* text = child->GetComponent<engine::Text>(); text && text->Value() == value)
            return true;
        if (HasText(child, value))
            return true;
    }
    return false;
}

ProgressReward Coins(int quantity)
{
    ProgressReward r;
    r.kind = "coins";
    r.quantity = quantity;
    return r;
}

class ProgressionShortcutsTest : public vexotest::OnlineGameFixture {
protected:
    ProgressionShortcutsTest()
        : OnlineGameFixture("vexo-progression-shortcuts", false)
    {
    }

    AccountScreen& Account() const { return game->Hud()->Account(); }
    HomeScreen& Home() const { return game->Hud()->Home(); }
    ProgressionTabs& Tabs() const { return game->Hud()->Progression(); }
    void Press(engine::GameObject* root, const std::string& name)
    {
        engine::GameObject* button = ButtonUnder(root, name);
        ASSERT_TRUE(button) << name;
        engine::EventSystem::SendClick(*button);
    }
    void SignIn()
    {
        NameService();
        Boot();
        ASSERT_TRUE(Settle());
        ASSERT_EQ(Account().Drawn(), "gate");
        Account().EmailField()->SetText(Email);
        Account().PasswordField()->SetText(Password);
        ASSERT_TRUE(engine::EventSystem::SendClick("Entrar"));
        ASSERT_TRUE(Settle());
        ASSERT_TRUE(Platform().Online());
    }

    fakeservice::FakeProgression progression { service, accounts };
};

TEST_F(ProgressionShortcutsTest, ShortcutsOpenTheirScreensFilledFromTheService)
{
    const std::string token = accounts.SignUp(Email, Password, "Jogadora");
    const std::string id = accounts.ByToken(token)->Record.id.value_or("");
    PlayerProgress progress = progression.Progress(id);
    progress.level = 7;
    progress.passXp = 150;
    progress.season = "verao";
    progress.seasonEndsAt = "2099-01-01T00:00:00Z";
    PassTier tier;
    tier.xp = 100;
    tier.free = { Coins(50) };
    progress.tiers = { tier };
    ProgressMail mail;
    mail.id = "m1";
    mail.subject = "Bem-vinda";
    mail.rewards = { Coins(10) };
    progress.mail = { mail };
    ProgressTitle title;
    title.id = "t1";
    title.name = "Pioneira";
    title.owned = true;
    progress.titles = { title };
    progression.SetProgress(id, progress);
    MissionBoard board;
    VexoMission mission;
    mission.id = "daily-1";
    mission.name = "Rebata 10 vezes";
    mission.period = "daily";
    mission.target = 10;
    mission.progress = 10;
    mission.pending = 1;
    mission.rewards = { Coins(25) };
    board.items = { mission };
    progression.SetMissions(id, board);
    RankTable ranking;
    RankEntry entry;
    entry.rank = 1;
    entry.stage = 12;
    entry.name = "Ana";
    ranking.entries = { entry };
    progression.SetRanking("stage", ranking);

    SignIn();
    // The refresh after the sign-in fills the badges and the level chip.
    ASSERT_TRUE(Until([&] { return Home().PlayerLevel()->Value() == "NÍVEL 07"; }));
    EXPECT_TRUE(HasText(Home().Root(), "1+")) << "one unclaimed mail";

    struct Case {
        const char* shortcut;
        const char* tab;
        std::function<bool()> filled;
    };
    const Case cases[] = {
        { "Missões", "missions", [&] { return Tabs().Missions().Content() != nullptr; } },
        { "Correio", "mail", [&] { return HasText(Account().Body(), "Bem-vinda"); } },
        { "Passe", "pass", [&] { return Tabs().Pass().Content() != nullptr; } },
        { "Rankings", "rankings", [&] { return HasText(Account().Body(), "01    Ana"); } },
        { "Títulos", "titles", [&] { return HasText(Account().Body(), "Pioneira"); } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.shortcut);
        ASSERT_TRUE(Home().Root()->ActiveInHierarchy());
        Press(Home().Root(), c.shortcut);
        EXPECT_TRUE(Account().PlatformScreenOpen());
        EXPECT_EQ(Tabs().ShownTab(), c.tab);
        ASSERT_TRUE(Until(c.filled));
        ASSERT_TRUE(Settle());
        // Opened from home, the back button closes the overlay.
        Press(Account().Body(), "←  Voltar");
        EXPECT_FALSE(Account().PlatformScreenOpen());
    }

    // A mission claimed on its card is paid once, the board reloaded and the delivery said.
    Press(Home().Root(), "Missões");
    ASSERT_TRUE(Until([&] { return Tabs().Missions().Content() != nullptr; }));
    Press(Tabs().Missions().Content(), "COLETAR");
    ASSERT_TRUE(Until([&] { return Account().OverlayNotice()->Value() == "Recompensa entregue."; }));
    EXPECT_EQ(progression.Applied("missions/claim"), 1);
    ASSERT_TRUE(Settle());
}

TEST_F(ProgressionShortcutsTest, AccountScreenDropsTheTabItLeftAndLogoutForgetsTheProgress)
{
    const std::string token = accounts.SignUp(Email, Password, "Jogadora");
    const std::string id = accounts.ByToken(token)->Record.id.value_or("");
    PlayerProgress progress = progression.Progress(id);
    progress.level = 3;
    ProgressMail mail;
    mail.id = "m1";
    mail.subject = "Bem-vinda";
    progress.mail = { mail };
    progression.SetProgress(id, progress);
    SignIn();
    ASSERT_TRUE(Until([&] { return Home().PlayerLevel()->Value() == "NÍVEL 03"; }));
    ASSERT_TRUE(Settle());

    // The mail is asked for, then the account hub is opened before it arrives: the hub stays.
    Press(Home().Root(), "Correio");
    const int view = Platform().Progression().ProgressionView();
    ASSERT_TRUE(engine::EventSystem::SendClick("CONTA"));
    EXPECT_GT(Platform().Progression().ProgressionView(), view);
    ASSERT_TRUE(Settle());
    EXPECT_EQ(Account().Drawn(), "hub");
    EXPECT_FALSE(HasText(Account().Body(), "Bem-vinda"));

    Press(Account().Body(), "SAIR DA CONTA");
    EXPECT_FALSE(Platform().Progression().Progression());
    EXPECT_EQ(Home().PlayerLevel()->Value(), "NÍVEL —");
    EXPECT_FALSE(HasText(Home().Root(), "1+")) << "the mail badge is hidden";
    ASSERT_TRUE(Settle());
}

TEST_F(ProgressionShortcutsTest, SignedOutShortcutsLeadToTheGate)
{
    Boot(); // no service named: offline, no gate at start-up
    ASSERT_FALSE(Platform().Online());
    for (const char* shortcut : { "Missões", "Correio", "Rankings", "Títulos", "Passe" }) {
        SCOPED_TRACE(shortcut);
        Account().ClosePlatformScreen();
        Press(Home().Root(), shortcut);
        EXPECT_TRUE(Account().PlatformScreenOpen());
        EXPECT_EQ(Account().Drawn(), "gate");
    }
    EXPECT_EQ(Account().Notice()->Value(), "Entre na Conta Orvik para abrir o Passe de Batalha.");
    EXPECT_TRUE(service.Requests().empty());
}

} // namespace
