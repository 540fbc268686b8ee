#pragma once
// The chat screen inside the online overlay: the global chat or the chat with one friend, its
// message list and its input row. Rebuilt each time it opens.
#include "interface/SocialWidgets.h"

#include <optional>
#include <string>

namespace engine {
class InputField;
}

class AccountScreen;
class HudToolkit;
struct HudCallbacks;

class ChatScreen {
public:
    ChatScreen(HudToolkit& ui, HudCallbacks& on, AccountScreen& account);

    // Peer = the friend's name, none for the global chat; the list starts loading.
    void Show(const std::optional<std::string>& peer);
    // The chat screen is the current online screen and the overlay is open.
    bool Open() const;
    // The overlay's body was cleared: the screen's nodes are gone.
    void Forget();

    SocialMessageList& Messages() { return messages; }
    engine::InputField* Input() const { return input; }

private:
    HudToolkit& ui;
    HudCallbacks& on;
    AccountScreen& account;
    SocialMessageList messages;
    engine::InputField* input { nullptr };
    bool open { false };
};
