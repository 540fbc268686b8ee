// The progression screens' adapter on the real interface: the client's actions become the
// interface's callback fields and buttons, the nickname and profile calls reach the fields the
// composition root connects, the level chip follows the progress, and a home shortcut while
// signed out opens the gate instead of the tab.
#include "online/HudProgressionScreens.h"

#include "engine/ui/Text.h"
#include "interface/AccountScreen.h"
#include "interface/HomeScreen.h"
#include "interface/ProgressionTabs.h"
#include "tests/support/HudFixture.h"

#include <gtest/gtest.h>

namespace {

class HudProgressionScreensTest : public vexotest::HudFixture {
protected:
    void SetUp() override
    {
        HudFixture::SetUp();
        screens = std::make_unique<HudProgressionScreens>(*hud);
        ProgressionActions actions;
        actions.OnProgression = [this](const std::string& tab) { raised.push_back("tab:" + tab); };
        actions.OnChangeNickname = [this](const std::string& name) { raised.push_back("nickname:" + name); };
        actions.OnMissionClaim = [this](const std::string& id) { raised.push_back("mission:" + id); };
        actions.OnPassClaim
            = [this](const PassClaimBody& body) { raised.push_back("pass:" + body.track.value_or("")); };
        screens->Connect(std::move(actions));
    }
    std::unique_ptr<HudProgressionScreens> screens;
    std::vector<std::string> raised;
};

TEST_F(HudProgressionScreensTest, ActionsReachTheInterfaceAndCallsReachTheirScreens)
{
    hud->OnChangeNickname("Nova");
    hud->OnProgression("mail");
    hud->Progression().Buttons.OnMissionClaim("m1");
    hud->Progression().Buttons.OnPassClaim(PassClaimBody { "s", std::string("premium"), 2 });
    EXPECT_EQ(raised, (std::vector<std::string> { "nickname:Nova", "tab:mail", "mission:m1", "pass:premium" }));

    std::vector<std::string> told;
    screens->NicknameStatus
        = [&](const std::string& message, bool busy) { told.push_back(message + (busy ? ":busy" : "")); };
    screens->NicknameClosed = [&] { told.push_back("closed"); };
    screens->ProfileChanged = [&](const PlayerProgress* p) { told.push_back(p ? "profile" : "no profile"); };
    screens->SetNicknameStatus("Salvando…", true);
    screens->CloseNicknameEditor();
    PlayerProgress progress;
    progress.level = 12;
    screens->SetPlayerProfile(&progress);
    EXPECT_EQ(hud->Home().PlayerLevel()->Value(), "NÍVEL 12");
    screens->SetPlayerProfile(nullptr);
    EXPECT_EQ(hud->Home().PlayerLevel()->Value(), "NÍVEL —");
    EXPECT_EQ(told, (std::vector<std::string> { "Salvando…:busy", "closed", "profile", "no profile" }));

    screens->ShowProgression("challenge", nullptr, nullptr, false, "stage");
    EXPECT_TRUE(screens->PlatformScreenOpen());
    EXPECT_EQ(hud->Progression().ShownTab(), "challenge");
    EXPECT_TRUE(hud->Progression().Loading());
}

TEST_F(HudProgressionScreensTest, SignedOutHomeShortcutOpensTheGate)
{
    bool signedIn = false;
    screens->SignedIn = [&] { return signedIn; };
    hud->progressionFromHome = true;
    hud->OnProgression("missions");
    EXPECT_EQ(hud->Account().Drawn(), "gate");
    EXPECT_TRUE(raised.empty());
    // The pass and the weekly challenge go to the client, which gives the gate its reason.
    hud->progressionFromHome = true;
    hud->OnProgression("pass");
    signedIn = true;
    hud->progressionFromHome = true;
    hud->OnProgression("missions");
    EXPECT_EQ(raised, (std::vector<std::string> { "tab:pass", "tab:missions" }));
}

} // namespace
