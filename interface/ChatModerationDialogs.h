#pragma once
// The moderation dialogs over the chats: the chat rules with their acceptance, the options of a
// message (report it or its author, hide it, block the author), the block confirmation and the
// report reasons. One dialog at a time, on top of everything; each is rebuilt when it opens.
#include "protocol/SocialRecords.h"

#include <array>
#include <functional>
#include <string>

namespace engine {
class GameObject;
}

class HudToolkit;
struct HudCallbacks;

class ChatModerationDialogs {
public:
    static constexpr std::array<const char*, 5> ReportReasons { "assédio", "discriminação", "conteúdo impróprio",
        "spam", "outro" };
    static constexpr const char* PrivacyPath = "/orvik-account/privacy";

    ChatModerationDialogs(HudToolkit& ui, HudCallbacks& on);

    void ShowChatRules();
    void ShowChatActions(const VexoChatMessage& entry);
    void ShowBlockConfirmation(const VexoChatMessage& entry);
    // Kind "message" or "player".
    void ShowReportReasons(const VexoChatMessage& entry, const std::string& kind);
    void Close();
    engine::GameObject* Root() const { return overlay; }

    // Raised: "OCULTAR MENSAGEM"; "POLÍTICA DE PRIVACIDADE" with the page's path.
    std::function<void(const VexoChatMessage&)> HideMessage;
    std::function<void(const std::string& path)> OpenPrivacy;

    // The report reason's caption: upper-cased, accented letters included.
    static std::string Caption(const std::string& reason);

private:
    engine::GameObject& ChatDialog(const std::string& title);

    HudToolkit& ui;
    HudCallbacks& on;
    engine::GameObject* overlay { nullptr };
};
