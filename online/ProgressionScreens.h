#pragma once
// What the progression member of the online client tells the screens: the missions screen, the
// progression tabs (mail, titles, redeem, weekly challenge, rankings, battle pass), the account
// gate, notices, the home badges, the level chip and profile, and the nickname editor's status
// line. The interface implements it (the account calls have the signatures of AccountScreens',
// so one screens object serves both) and raises the actions it is given through Connect. The
// client never reaches into a screen's nodes.
#include "protocol/BootstrapRecords.h"
#include "protocol/ProgressionRecords.h"

#include <functional>
#include <optional>
#include <string>

// The progression screens' buttons, bound by the client. An empty field does nothing.
struct ProgressionActions {
    // A progression tab: "missions", "pass", "mail", "titles", "redeem", "challenge", "rankings".
    std::function<void(const std::string& tab)> OnProgression;
    std::function<void(const std::string& nickname)> OnChangeNickname;
    // A ranking metric: "stage", "level", "wins", "rate".
    std::function<void(const std::string& metric)> OnRankMetric;
    std::function<void(const std::string& code)> OnRedeem; // the code as typed, trimmed
    std::function<void()> OnMissionClaimAll;
    std::function<void(const std::string& id)> OnMissionClaim;
    std::function<void()> OnMailClaimAll;
    std::function<void(const std::string& id)> OnMailClaim;
    std::function<void(const PassClaimBody& body)> OnPassClaim;
    // Equips a title; none takes the equipped one off.
    std::function<void(const std::optional<std::string>& id)> OnTitleEquip;
};

class ProgressionScreens {
public:
    virtual ~ProgressionScreens() = default;

    // Replaces the actions the progression screens raise.
    virtual void Connect(ProgressionActions actions) = 0;

    // The missions screen: no board shows the loading state, or `error` in place of the list;
    // resetTab selects the first period tab.
    virtual void ShowMissions(const MissionBoard* board, bool resetTab, const std::optional<std::string>& error) = 0;
    // A progression tab: `player` for the pass, mail and titles, `ranking` for the challenge and
    // the rankings; neither shows the loading state. `premium`: the account owns the pass.
    virtual void ShowProgression(const std::string& tab, const PlayerProgress* player, const RankTable* ranking,
        bool premium, const std::string& metric)
        = 0;

    // Null shows the account gate in sign-in mode; an account snapshot shows the account hub.
    virtual void ShowAccountScreen(const PlatformBootstrap* data) = 0;
    // A status text in the current card's notice; none clears it.
    virtual void PlatformMessage(const std::optional<std::string>& text) = 0;
    // The online overlay is open.
    virtual bool PlatformScreenOpen() const = 0;

    // Home badges; 0 hides them.
    virtual void SetMissionNotification(int pending) = 0;
    virtual void SetMailNotification(int unclaimed) = 0;
    // Home level chip and profile; null clears them.
    virtual void SetPlayerProfile(const PlayerProgress* progress) = 0;
    // The nickname editor's status line, and whether it waits for the service.
    virtual void SetNicknameStatus(const std::string& message, bool busy) = 0;
    virtual void CloseNicknameEditor() = 0;
};
