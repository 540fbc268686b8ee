#pragma once
// The social screens of the game's interface as the online client sees them: what the social
// member tells goes to the interface's chats, dialogs and friends screen, and Connect binds the
// interface's social callback fields to the member of the given client.
#include "online/SocialScreens.h"

class GameHud;
class VexoPlatform;

class HudSocialScreens final : public SocialScreens {
public:
    explicit HudSocialScreens(GameHud& hud);

    // Binds the social callbacks; each call reaches the client's social member as it is then.
    // Signed out, the friends shortcut opens the account gate instead.
    void Connect(VexoPlatform& platform);

    void ShowFriends(const std::vector<VexoFriend>* friends, bool inviting) override;
    bool SocialFriendsOpen() const override;
    void ShowSocialChat(const std::optional<std::string>& name) override;
    void ShowHomeChat() override;
    void CloseHomeChat() override;
    bool SocialChatOpen() const override;
    bool HomeChatPreviewVisible() const override;
    bool ChatDisabled() const override;
    void SetChatDisabled(bool disabled) override;
    void SetHomeChatFeed(const std::vector<VexoChatMessage>* messages) override;
    void SetSocialMessages(const std::vector<VexoChatMessage>* messages) override;
    void ClearSocialChatInput() override;
    void ShowChatNotice(const std::string& text) override;
    void ShowChatSettings(const std::vector<VexoFriend>* blocked) override;
    bool ChatSettingsOpen() const override;
    void ShowChatRules() override;
    void RemoveChatAuthor(const std::string& id) override;
    void ResetChatModeration() override;
    void PlatformMessage(const std::optional<std::string>& text) override;

private:
    GameHud& hud;
};
