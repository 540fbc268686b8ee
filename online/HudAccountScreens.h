#pragma once
// The account screens of the game's interface as the online client sees them: what the client
// tells goes to the interface's account screen, home screen and root, and the actions it
// connects become the interface's callback fields. The gate's form is checked here, by the
// form's own rules, before a sign-in is raised.
#include "online/AccountScreens.h"

class GameHud;

class HudAccountScreens final : public AccountScreens {
public:
    explicit HudAccountScreens(GameHud& hud);

    void Connect(AccountActions actions) override;
    void ShowAccountScreen(const PlatformBootstrap* data) override;
    void ClosePlatformScreen() override;
    void PlatformMessage(const std::optional<std::string>& text) override;
    void RequireAccount(bool value) override;
    void SetPasswordFormBusy(bool pending) override;
    void SetPlatformSummary(const PlatformBootstrap* data) override;
    void ShowMenu() override;
    void RefreshGearAttributes() override;
    void SetMissionNotification(int count) override;
    void SetMailNotification(int count) override;

    // The boost purchase has no screen yet; kept for the shop that will raise it.
    const AccountActions& Actions() const { return actions; }

private:
    GameHud& hud;
    AccountActions actions;
};
