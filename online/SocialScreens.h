#pragma once
// What the social client tells the chat and friends screens and asks them: the friends list,
// the chat screen, the floating home chat and its preview, the chat settings and rules, notices,
// and the local moderation state the screens keep (the chat switch, hidden messages). The
// interface implements it; PlatformMessage has EconomyScreens' signature, so one screens object
// serves both. The client never reaches into a screen's nodes.
#include "protocol/SocialRecords.h"

#include <optional>
#include <string>
#include <vector>

class SocialScreens {
public:
    virtual ~SocialScreens() = default;

    // The friends screen; null friends = its loading state.
    virtual void ShowFriends(const std::vector<VexoFriend>* friends, bool inviting) = 0;
    // The friends screen is the current online screen.
    virtual bool SocialFriendsOpen() const = 0;

    // The chat screen inside the online overlay: a friend's name, none for the global chat.
    virtual void ShowSocialChat(const std::optional<std::string>& name) = 0;
    virtual void ShowHomeChat() = 0;
    virtual void CloseHomeChat() = 0;
    // The floating home chat, or the chat screen inside the online overlay, is on screen.
    virtual bool SocialChatOpen() const = 0;
    // The home screen shows its chat preview (no overlay, no account required).
    virtual bool HomeChatPreviewVisible() const = 0;

    // The chat switch as last reported by the service.
    virtual bool ChatDisabled() const = 0;
    virtual void SetChatDisabled(bool disabled) = 0;
    // The global chat's latest messages for the home preview; null empties it.
    virtual void SetHomeChatFeed(const std::vector<VexoChatMessage>* messages) = 0;
    // The messages of the open chat; null = loading.
    virtual void SetSocialMessages(const std::vector<VexoChatMessage>* messages) = 0;
    virtual void ClearSocialChatInput() = 0;
    // The chat's notice line (the overlay notice when no floating chat is open).
    virtual void ShowChatNotice(const std::string& text) = 0;

    // The chat settings screen; null blocked = its loading state.
    virtual void ShowChatSettings(const std::vector<VexoFriend>* blocked) = 0;
    virtual bool ChatSettingsOpen() const = 0;
    virtual void ShowChatRules() = 0;
    // Hides a blocked author's messages from the preview and the open chat.
    virtual void RemoveChatAuthor(const std::string& id) = 0;
    // Hidden messages forgotten, dialogs closed, the chat switched back on (logout).
    virtual void ResetChatModeration() = 0;

    // A status text in the current online card's notice; none clears it.
    virtual void PlatformMessage(const std::optional<std::string>& text) = 0;
};
