/*
 * Passes the client's calls on to the hud's screens and, in Connect, copies the client's actions
 * into the hud's callback fields. The gate form takes a longer path: its values go through
 * AccountForm::Check, then either a notice returns to the screen or the sign-in action runs. Until
 * Connect is called, the stored actions are empty.
 */
#include "online/HudAccountScreens.h"

#include "engine/platform/BrowserOpener.h"
#include "interface/AccountScreen.h"
#include "interface/GameHud.h"
#include "interface/HomeScreen.h"
#include "online/AccountForm.h"

HudAccountScreens::HudAccountScreens(GameHud& interfaceHud)
    : HudPlatformNotices(interfaceHud)
{
    hud.Account().OpenAddress = [](const std::string& address) { engine::BrowserOpener::Default().Open(address); };
}

void HudAccountScreens::Connect(AccountActions connected)
{
    // Kept whole as well as copied out below, because Actions() hands out this copy. Read the
    // member from here on, since the parameter has been moved from.
    actions = std::move(connected);
    hud.OnAccount = actions.OnAccount;
    hud.OnShop = actions.OnShop;
    hud.OnPlatformClose = actions.OnPlatformClose;
    hud.OnPlatformLogout = actions.OnPlatformLogout;
    hud.OnPlatformPrivacy = actions.OnPlatformPrivacy;
    hud.OnRewardDouble = actions.OnRewardDouble;
    hud.OnRewardRetry = actions.OnRewardRetry;
    hud.OnPlatformLogin = actions.OnPlatformLogin;
    hud.OnPlatformBuy = actions.OnPlatformBuy;
    hud.OnPlatformBuyBoost = actions.OnPlatformBuyBoost;
    // The form callback owns a copy of this action, so a new sign-in action takes effect only when
    // Connect replaces the callback.
    auto signIn = actions.OnPasswordSignIn;
    AccountScreen& screen = hud.Account();
    screen.SubmitForm = [signIn, &screen](const AccountScreen::GateForm& form) {
        AccountFormInput input;
        input.Registration = form.Registration;
        input.Email = form.Email;
        input.Password = form.Password;
        input.Name = form.Name;
        input.Confirm = form.Confirm;
        const AccountForm::Result result = AccountForm::Check(input);
        if (!result.Submission) {
            screen.ShowFormNotice(result.Notice);
            return;
        }
        // With no action connected, a valid form ends here without a notice.
        if (signIn)
            signIn(result.Submission->Email, result.Submission->Password, result.Submission->Name);
    };
}

void HudAccountScreens::RequireAccount(bool value) { hud.Account().RequireAccount(value); }
void HudAccountScreens::SetPasswordFormBusy(bool pending) { hud.Account().SetPasswordFormBusy(pending); }
void HudAccountScreens::ShowMenu() { hud.ShowMenu(); }
// The gear attribute texts are drawn from the local gear rules; nothing shows the service's yet.
void HudAccountScreens::RefreshGearAttributes() { }
void HudAccountScreens::SetMissionNotification(int count) { hud.Home().SetMissionNotification(count); }
void HudAccountScreens::SetMailNotification(int count) { hud.Home().SetMailNotification(count); }
