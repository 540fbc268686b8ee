#pragma once
// The seam between the online client and the screens that show the account: what the client
// tells them (which account screen to show, status texts and the wallet pills, the calls of
// PlatformNotices; the busy form, the menu, the badges) and
// the actions they raise back (AccountActions). The interface implements AccountScreens; the
// online client never reaches into a screen's nodes, and the screens never call the client but
// through the actions it connected.
#include "online/PlatformNotices.h"
#include "protocol/BootstrapRecords.h"
#include "protocol/EconomyRecords.h"

#include <functional>
#include <optional>
#include <string>

// The user actions of the account screens, set by the online client. An empty field makes its
// control do nothing.
struct AccountActions {
    std::function<void()> OnAccount; // the profile tab or the account button: hub when online, else gate
    std::function<void()> OnShop;
    std::function<void()> OnPlatformClose; // back / close of an online screen
    std::function<void()> OnPlatformLogout;
    std::function<void()> OnPlatformPrivacy;
    std::function<void()> OnRewardDouble;
    std::function<void()> OnRewardRetry; // the result card's "try to confirm again"
    // A provider id: "google" (account picker), "google-browser", "orvik-browser".
    std::function<void(const std::string& provider)> OnPlatformLogin;
    std::function<void(const std::string& productId)> OnPlatformBuy;
    std::function<void(const BoostOffer& offer)> OnPlatformBuyBoost;
    // The gate's submit, fields already checked (AccountForm): name is none for a sign-in and
    // the display name for a registration.
    std::function<void(const std::string& email, const std::string& password, const std::optional<std::string>& name)>
        OnPasswordSignIn;
};

class AccountScreens : public virtual PlatformNotices {
public:
    virtual ~AccountScreens() = default;

    // Takes the actions the screens raise from now on (replacing earlier ones).
    virtual void Connect(AccountActions actions) = 0;

    // While true the gate has no way back and the home navigation stays hidden.
    virtual void RequireAccount(bool value) = 0;
    // Disables (pending) or enables the gate's buttons and fields; pending also shows
    // "Conectando à orvik…".
    virtual void SetPasswordFormBusy(bool pending) = 0;
    // The home screen.
    virtual void ShowMenu() = 0;
    // The gear attribute texts, after the service's gear rules changed.
    virtual void RefreshGearAttributes() = 0;
    // Home badges of unclaimed missions and mail.
    virtual void SetMissionNotification(int count) = 0;
    virtual void SetMailNotification(int count) = 0;
};
