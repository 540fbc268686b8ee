#pragma once
// The social member of the online client: the chat (global or with one friend) polled while a
// chat or the home preview is on screen, messages sent through the moderation rules, the chat
// settings, blocks, reports and the acceptance of the chat rules, and the friends list. It owns
// no screen: SocialScreens shows its results and the interface's callbacks call its On...
// members. All work runs on the main thread as routines started through the link.
//
// One social write (a post or a moderation change) runs at a time; a write refused because
// another is in flight, or because the client is offline, does nothing and shows nothing. One
// chat poll runs at a time, and a poll reply that arrives while a write is in flight, or that
// started before a write, is dropped so it cannot overwrite the screen with older state.
// ClearSocial (logout) advances the social generation: replies of the signed-out account change
// nothing and their end leaves the flags of newer requests alone. The view counter, shared with
// the progression screens, drops replies for screens that were left.
//
//     PlatformSocial social(link, progressionView, screens);
//     actions.OnSocialSend = [&](const std::string& text) { social.OnSocialSend(text); };
//     // every frame:
//     social.TickSocial(available);
#include "online/PlatformLink.h"
#include "online/SocialScreens.h"
#include "protocol/SocialRecords.h"

#include <optional>
#include <string>
#include <string_view>

class PlatformSocial {
public:
    static constexpr std::string_view SocialApi = "/v1/vexo/social";
    static constexpr double OpenChatInterval = 2.5; // seconds between polls while a chat is open
    static constexpr double PreviewInterval = 8.0; // while only the home preview shows

    static constexpr std::string_view SuspendedText = "Seu envio de mensagens está temporariamente suspenso.";
    static constexpr std::string_view RulesLoadingText = "Aguarde o carregamento das regras do chat.";
    static constexpr std::string_view RequestSentText = "Solicitação enviada.";
    static constexpr std::string_view FriendshipText = "Amizade confirmada.";
    static constexpr std::string_view ListUpdatedText = "Lista atualizada.";
    static constexpr std::string_view BlockedText = "Jogador bloqueado.";
    static constexpr std::string_view UnblockedText = "Jogador desbloqueado.";
    static constexpr std::string_view ReportedText = "Denúncia enviada para análise.";
    static constexpr std::string_view RulesAcceptedText = "Regras aceitas. Agora você pode enviar a mensagem.";

    // `progressionView` is the view counter shared with the progression screens; it, `screens`
    // and what `link` refers to must outlive this object and its routines.
    PlatformSocial(PlatformLink link, int& progressionView, SocialScreens& screens);

    // Online duels are offered (the controller's switch; off, so invitations are neither sent
    // nor received).
    bool PvpEnabled { false };

    // The per-frame clock: polls an open chat every 2.5 s and the home preview every 8 s.
    void TickSocial(bool availableForDuel);
    // Logout: flags cleared, generation advanced, rules unknown again, screens reset.
    void ClearSocial();

    // The interface's callbacks.
    void OnChatSettings();
    void OnChatDisabled(bool disabled);
    void OnChatBlock(const std::string& id, bool blocked);
    void OnChatReport(const std::string& id, const std::string& kind, const std::string& reason);
    void OnChatConsent();
    void OnSocialFriends(bool inviting);
    void OnSocialAdd(const std::string& query);
    void OnSocialAccept(const std::string& id);
    void OnSocialRemove(const std::string& id);
    // Peer and name none: the global chat.
    void OnSocialChat(const std::optional<std::string>& peer, const std::optional<std::string>& name);
    void OnHomeChat();
    void OnSocialSend(const std::string& message) { SendModeratedChat(message); }

    // Sends a message the screen has trimmed, unless the first refusal that applies stops it:
    // chat switched off (the settings open), sending suspended, rules not yet loaded, rules not
    // yet accepted (the rules dialog opens).
    void SendModeratedChat(const std::string& message);

    int ChatPolicyVersion() const { return chatPolicyVersion; }
    bool ChatPolicyRequired() const { return chatPolicyRequired; }
    bool ChatSuspended() const { return chatSuspended; }
    const std::optional<std::string>& ChatFriend() const { return chatFriend; }
    bool CheckingChat() const { return checkingChat; }
    double NextChat() const { return nextChat; }
    bool SocialMutation() const { return socialMutation; }
    int SocialGeneration() const { return socialGeneration; }
    bool InvitingFromList() const { return invitingFromList; }
    bool CanReceiveSocialInvite() const { return canReceiveSocialInvite; }

    // The request paths, ids escaped: the chat poll's friend id as query data, every other id
    // as one path segment.
    static std::string ChatPath(const std::optional<std::string>& friendId);
    static std::string FriendPath(const std::string& id);
    static std::string BlockPath(const std::string& id);

private:
    struct Stamp {
        int social { 0 };
        int login { 0 };
    };
    class FlagHold;

    engine::Routine LoadFriends(int view);
    engine::Routine LoadChat(int view, std::optional<std::string> friendId, bool open);
    engine::Routine LoadChatSettings();
    template <typename Body>
    engine::Routine ModerateChat(std::string method, std::string path, Body data, std::function<void()> onSuccess);
    template <typename Body>
    engine::Routine SocialPost(
        std::string method, std::string path, Body body, bool refreshFriends, std::optional<std::string> feedback);
    template <typename Body>
    void StartModeration(std::string method, std::string path, Body data, std::function<void()> onSuccess);
    template <typename Body>
    void StartPost(
        std::string method, std::string path, Body body, bool refreshFriends, std::optional<std::string> feedback);

    bool Online() const { return link.Online && link.Online(); }
    Stamp Now() const;
    // The stamp's account is still signed in and no logout cleared the social state since.
    bool Current(const Stamp& stamp) const;
    void StoreRules(bool policyRequired, bool suspended, int version);

    PlatformLink link;
    int& progressionView;
    SocialScreens& screens;

    int chatPolicyVersion { 0 };
    bool chatPolicyRequired { true };
    bool chatSuspended { false };
    std::optional<std::string> chatFriend;
    bool checkingChat { false };
    double nextChat { 0.0 };
    bool socialMutation { false };
    int socialGeneration { 0 };
    int writesStarted { 0 }; // polls that started before a write ended drop their reply
    bool invitingFromList { false };
    bool canReceiveSocialInvite { false };
};
