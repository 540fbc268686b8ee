#pragma once
// The progression screens of the online overlay, built once and drawn anew on every call: the
// missions screen, the tabs mail, titles, redeem, weekly challenge and rankings, and the battle
// pass (its "pass" tab). Which tab shows is the caller's choice; a tab given neither progress
// nor a table shows its loading state.
#include "interface/BattlePassScreen.h"
#include "interface/MailScreen.h"
#include "interface/MissionsScreen.h"
#include "interface/ProgressionPanel.h"
#include "interface/RankingsScreen.h"
#include "interface/RedeemScreen.h"
#include "interface/TitlesScreen.h"
#include "interface/WeeklyChallengeScreen.h"

#include <optional>
#include <string>

class HomeScreen;

class ProgressionTabs {
public:
    ProgressionTabs(HudToolkit& ui, HudCallbacks& on, AccountScreen& account, HomeScreen& home);

    // The buttons' actions, bound by the online client.
    ProgressionButtons Buttons;

    void ShowMissions(const MissionBoard* board, bool resetTab, const std::optional<std::string>& error);
    // `tab`: "pass", "mail", "titles", "redeem", "challenge" or "rankings" (any other tab shows
    // the rankings).
    void ShowProgression(const std::string& tab, const PlayerProgress* player, const RankTable* ranking, bool premium,
        const std::string& metric);
    void ShowBattlePass(const PlayerProgress* player, bool premium, int previewDays)
    {
        pass.ShowBattlePass(player, premium, previewDays);
    }
    void ShowBattlePassPreview() { pass.ShowBattlePassPreview(); }

    // The tab drawn last ("missions" for the missions screen), the loading text if it shows one.
    const std::string& ShownTab() const { return shownTab; }
    engine::Text* Loading() const { return loading; }

    MissionsScreen& Missions() { return missions; }
    MailScreen& Mail() { return mail; }
    TitlesScreen& Titles() { return titles; }
    RedeemScreen& Redeem() { return redeem; }
    WeeklyChallengeScreen& Weekly() { return weekly; }
    RankingsScreen& Rankings() { return rankings; }
    BattlePassScreen& Pass() { return pass; }

private:
    ProgressionPanel panel;
    MissionsScreen missions;
    MailScreen mail;
    TitlesScreen titles;
    RedeemScreen redeem;
    WeeklyChallengeScreen weekly;
    RankingsScreen rankings;
    BattlePassScreen pass;
    std::string shownTab;
    engine::Text* loading { nullptr };
};
