#pragma once
// The account screens of the game's interface as the online client sees them: what the client
// tells goes to the interface's account screen, home screen and root, and the actions it
// connects become the interface's callback fields; the calls it shares with the economy
// screens are HudPlatformNotices'. The gate's form is checked here, by the form's own rules,
// before a sign-in is raised.
#include "online/AccountScreens.h"
#include "online/HudPlatformNotices.h"

class GameHud;

class HudAccountScreens final : public AccountScreens, public HudPlatformNotices {
public:
    explicit HudAccountScreens(GameHud& hud);

    void Connect(AccountActions actions) override;
    void RequireAccount(bool value) override;
    void SetPasswordFormBusy(bool pending) override;
    void ShowMenu() override;
    void RefreshGearAttributes() override;
    void SetMissionNotification(int count) override;
    void SetMailNotification(int count) override;

    // The boost purchase has no screen yet; kept for the shop that will raise it.
    const AccountActions& Actions() const { return actions; }

private:
    AccountActions actions;
};
