#pragma once
// The interface's social side: the home chat preview and the floating home chat, the chat
// screen, the chat settings screen, the moderation dialogs and the friends screen, and the local
// moderation state they share: the chat switch as last reported by the service, the messages
// the player hid, the messages of the open chat and the global feed of the home preview. The
// screens send nothing: their buttons raise the social callbacks, and the online client feeds
// them through the operations below.
#include "interface/SocialText.h"
#include "presentation/ResponsiveLayout.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

class AccountScreen;
class ChatModerationDialogs;
class ChatScreen;
class ChatSettingsScreen;
class FriendsScreen;
class HomeChat;
class HomeScreen;
class HudToolkit;
struct HudCallbacks;

class SocialHud {
public:
    SocialHud(HudToolkit& ui, HudCallbacks& on, AccountScreen& account, HomeScreen& home);
    ~SocialHud();

    // The home preview and the floating chat, once the home screen's actions exist.
    void ConstructHomeChat();

    HomeChat& Home() const { return *homeChat; }
    ChatScreen& Chat() const { return *chat; }
    ChatSettingsScreen& Settings() const { return *settings; }
    ChatModerationDialogs& Dialogs() const { return *dialogs; }
    FriendsScreen& Friends() const { return *friends; }

    // ---- Queries -------------------------------------------------------------------------------
    bool ChatDisabled() const { return chatDisabled; }
    bool HomeChatOpen() const;
    // The floating home chat, or the chat screen inside the open online overlay.
    bool SocialChatOpen() const;
    bool ChatSettingsOpen() const;
    bool SocialFriendsOpen() const;
    // The home screen shows, the online overlay is closed and no account is required.
    bool HomeChatPreviewVisible() const;

    // ---- Told ----------------------------------------------------------------------------------
    void ShowHomeChat();
    void CloseHomeChat();
    void LayoutHomeChat(const ResponsiveLayout::Fit& fit);
    void ShowSocialChat(const std::optional<std::string>& peer);
    void SetSocialMessages(const std::vector<VexoChatMessage>* messages);
    void ClearSocialChatInput();
    void ShowChatNotice(const std::string& message);
    void SetHomeChatFeed(const std::vector<VexoChatMessage>* messages);
    void SetChatDisabled(bool disabled);
    void RemoveChatAuthor(const std::string& id);
    void HideChatMessage(const VexoChatMessage& entry);
    void ResetChatModeration();
    void ShowChatSettings(const std::vector<VexoFriend>* blocked);
    void ShowFriends(const std::vector<VexoFriend>* list, bool inviting);
    // Another online screen replaced whatever the overlay's body held.
    void PlatformBodyCleared();

    // ---- Read by tests -------------------------------------------------------------------------
    const HiddenChatMessages& Hidden() const { return hidden; }
    const std::optional<std::vector<VexoChatMessage>>& HomeFeed() const { return homeChatFeed; }
    const std::optional<std::vector<VexoChatMessage>>& VisibleMessages() const { return visibleChatMessages; }

    static constexpr const char* HiddenNotice = "Mensagem ocultada para você.";

private:
    void RedrawOpenChat();

    HudToolkit& ui;
    HudCallbacks& on;
    AccountScreen& account;
    HomeScreen& home;
    std::unique_ptr<HomeChat> homeChat;
    std::unique_ptr<ChatScreen> chat;
    std::unique_ptr<ChatSettingsScreen> settings;
    std::unique_ptr<ChatModerationDialogs> dialogs;
    std::unique_ptr<FriendsScreen> friends;

    bool chatDisabled { false };
    HiddenChatMessages hidden;
    std::optional<std::vector<VexoChatMessage>> visibleChatMessages;
    std::optional<std::vector<VexoChatMessage>> homeChatFeed;
};
