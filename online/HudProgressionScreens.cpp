/*
 * Connects the client's progression actions to the hud's callbacks and buttons, and sends the
 * client's results back to the progression, account and home screens. Opening a tab is the one
 * action with a decision in it: a signed-out player coming from the home screen may be sent to the
 * gate instead. Profile and nickname news goes to optional callbacks and is dropped while they are
 * unset.
 */
#include "online/HudProgressionScreens.h"

#include "interface/AccountScreen.h"
#include "interface/GameHud.h"
#include "interface/HomeScreen.h"
#include "interface/ProgressionTabs.h"

HudProgressionScreens::HudProgressionScreens(GameHud& interfaceHud)
    : hud(interfaceHud)
{
}

void HudProgressionScreens::Connect(ProgressionActions actions)
{
    auto open = std::move(actions.OnProgression);
    // SignedIn is read through this object at each press, so it may be set after Connect. The hud
    // must not raise this callback once this object is gone.
    hud.OnProgression = [this, open](const std::string& tab) {
        // Signed out, a home shortcut leads to the gate; the client itself opens it (with its
        // reason) for the pass and the weekly challenge, and the gate is where every other tab
        // starts too.
        const bool signedIn = !SignedIn || SignedIn();
        // Signed out, a home press on any tab but these two shows the gate and never reaches the
        // client's action; "pass" goes through to it. A press from elsewhere also goes through.
        if (!signedIn && hud.progressionFromHome && tab != "pass" && tab != "challenge") {
            hud.Account().ShowAccountScreen(nullptr);
            return;
        }
        if (open)
            open(tab);
    };
    hud.OnChangeNickname = std::move(actions.OnChangeNickname);
    // Each action is moved into its button, so a second Connect replaces every one of them, and an
    // action left empty clears its button's earlier one.
    ProgressionButtons& buttons = hud.Progression().Buttons;
    buttons.OnRankMetric = std::move(actions.OnRankMetric);
    buttons.OnRedeem = std::move(actions.OnRedeem);
    buttons.OnMissionClaimAll = std::move(actions.OnMissionClaimAll);
    buttons.OnMissionClaim = std::move(actions.OnMissionClaim);
    buttons.OnMailClaimAll = std::move(actions.OnMailClaimAll);
    buttons.OnMailClaim = std::move(actions.OnMailClaim);
    buttons.OnPassClaim = std::move(actions.OnPassClaim);
    buttons.OnTitleEquip = std::move(actions.OnTitleEquip);
}

void HudProgressionScreens::ShowMissions(
    const MissionBoard* board, bool resetTab, const std::optional<std::string>& error)
{
    hud.Progression().ShowMissions(board, resetTab, error);
}

void HudProgressionScreens::ShowProgression(const std::string& tab, const PlayerProgress* player,
    const RankTable* ranking, bool premium, const std::string& metric)
{
    hud.Progression().ShowProgression(tab, player, ranking, premium, metric);
}

void HudProgressionScreens::ShowAccountScreen(const PlatformBootstrap* data) { hud.Account().ShowAccountScreen(data); }
void HudProgressionScreens::PlatformMessage(const std::optional<std::string>& text)
{
    hud.Account().PlatformMessage(text);
}
bool HudProgressionScreens::PlatformScreenOpen() const { return hud.Account().PlatformScreenOpen(); }
void HudProgressionScreens::SetMissionNotification(int pending) { hud.Home().SetMissionNotification(pending); }
void HudProgressionScreens::SetMailNotification(int unclaimed) { hud.Home().SetMailNotification(unclaimed); }

void HudProgressionScreens::SetPlayerProfile(const PlayerProgress* progress)
{
    // Without progress the level is set to 0, and the listener is still called with null so that
    // it learns the profile is gone.
    hud.Home().SetPlayerLevel(progress ? progress->level : 0);
    if (ProfileChanged)
        ProfileChanged(progress);
}

void HudProgressionScreens::SetNicknameStatus(const std::string& message, bool busy)
{
    if (NicknameStatus)
        NicknameStatus(message, busy);
}

void HudProgressionScreens::CloseNicknameEditor()
{
    if (NicknameClosed)
        NicknameClosed();
}
