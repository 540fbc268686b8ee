/*
 * Links the HUD and the platform client's social member in both directions. Player actions travel
 * from the HUD's callback fields, filled in by Connect, to the social member; display requests and
 * state queries travel back through the forwarding methods to the HUD. The class holds no state
 * beyond its HUD reference, so what is open, disabled or visible is read from the HUD at each
 * call. Until Connect has run, this class has bound none of those callbacks.
 */
#include "online/HudSocialScreens.h"

#include "interface/AccountScreen.h"
#include "interface/ChatModerationDialogs.h"
#include "interface/GameHud.h"
#include "interface/SocialHud.h"
#include "online/VexoPlatform.h"

HudSocialScreens::HudSocialScreens(GameHud& interfaceHud)
    : hud(interfaceHud)
{
}

void HudSocialScreens::Connect(VexoPlatform& platform)
{
    // The callbacks keep this pointer after Connect returns, so the platform must outlive their
    // use. A second Connect replaces them all and points them at the new platform.
    VexoPlatform* p = &platform;
    // Each action finds the social member when raised: a second construction makes a new one.
    auto social = [p]() -> PlatformSocial* { return p->SocialConnected() ? &p->Social() : nullptr; };
    // Each callback copies the lookup and tests its result, so an action raised while social is
    // not connected is dropped without an error or a retry.
    hud.OnChatSettings = [social] {
        if (auto* s = social())
            s->OnChatSettings();
    };
    hud.OnChatDisabled = [social](bool disabled) {
        if (auto* s = social())
            s->OnChatDisabled(disabled);
    };
    hud.OnChatBlock = [social](const std::string& id, bool blocked) {
        if (auto* s = social())
            s->OnChatBlock(id, blocked);
    };
    hud.OnChatReport = [social](const std::string& id, const std::string& kind, const std::string& reason) {
        if (auto* s = social())
            s->OnChatReport(id, kind, reason);
    };
    hud.OnChatConsent = [social] {
        if (auto* s = social())
            s->OnChatConsent();
    };
    hud.OnSocialFriends = [social, p](bool inviting) {
        // Friends belong to an account: signed out, the shortcut leads to the sign-in first.
        if (!p->Online()) {
            // Before the client is constructed there is no session to ask, so a signed-out tap
            // then does nothing.
            if (p->Constructed())
                p->Session().OpenAccount();
            return;
        }
        // Being online does not by itself mean that the social member is connected, hence the
        // second check.
        if (auto* s = social())
            s->OnSocialFriends(inviting);
    };
    hud.OnSocialAdd = [social](const std::string& query) {
        if (auto* s = social())
            s->OnSocialAdd(query);
    };
    hud.OnSocialAccept = [social](const std::string& id) {
        if (auto* s = social())
            s->OnSocialAccept(id);
    };
    hud.OnSocialRemove = [social](const std::string& id) {
        if (auto* s = social())
            s->OnSocialRemove(id);
    };
    // An absent peer or name is passed on as it is; the choice of what to do then lies with the
    // social member.
    hud.OnSocialChat = [social](const std::optional<std::string>& peer, const std::optional<std::string>& name) {
        if (auto* s = social())
            s->OnSocialChat(peer, name);
    };
    hud.OnHomeChat = [social] {
        if (auto* s = social())
            s->OnHomeChat();
    };
    hud.OnSocialSend = [social](const std::string& message) {
        if (auto* s = social())
            s->OnSocialSend(message);
    };
}

void HudSocialScreens::ShowFriends(const std::vector<VexoFriend>* friends, bool inviting)
{
    hud.Social().ShowFriends(friends, inviting);
}
bool HudSocialScreens::SocialFriendsOpen() const { return hud.Social().SocialFriendsOpen(); }
void HudSocialScreens::ShowSocialChat(const std::optional<std::string>& name) { hud.Social().ShowSocialChat(name); }
void HudSocialScreens::ShowHomeChat() { hud.Social().ShowHomeChat(); }
void HudSocialScreens::CloseHomeChat() { hud.Social().CloseHomeChat(); }
bool HudSocialScreens::SocialChatOpen() const { return hud.Social().SocialChatOpen(); }
bool HudSocialScreens::HomeChatPreviewVisible() const { return hud.Social().HomeChatPreviewVisible(); }
bool HudSocialScreens::ChatDisabled() const { return hud.Social().ChatDisabled(); }
void HudSocialScreens::SetChatDisabled(bool disabled) { hud.Social().SetChatDisabled(disabled); }
void HudSocialScreens::SetHomeChatFeed(const std::vector<VexoChatMessage>* messages)
{
    hud.Social().SetHomeChatFeed(messages);
}
void HudSocialScreens::SetSocialMessages(const std::vector<VexoChatMessage>* messages)
{
    hud.Social().SetSocialMessages(messages);
}
void HudSocialScreens::ClearSocialChatInput() { hud.Social().ClearSocialChatInput(); }
void HudSocialScreens::ShowChatNotice(const std::string& text) { hud.Social().ShowChatNotice(text); }
void HudSocialScreens::ShowChatSettings(const std::vector<VexoFriend>* blocked)
{
    hud.Social().ShowChatSettings(blocked);
}
bool HudSocialScreens::ChatSettingsOpen() const { return hud.Social().ChatSettingsOpen(); }
void HudSocialScreens::ShowChatRules() { hud.Social().Dialogs().ShowChatRules(); }
void HudSocialScreens::RemoveChatAuthor(const std::string& id) { hud.Social().RemoveChatAuthor(id); }
void HudSocialScreens::ResetChatModeration() { hud.Social().ResetChatModeration(); }
// The one request that goes to the account screen and not to the social HUD; an empty optional is
// forwarded unchanged.
void HudSocialScreens::PlatformMessage(const std::optional<std::string>& text) { hud.Account().PlatformMessage(text); }
