#pragma once
// The chat settings screen inside the online overlay: the chat switch and the blocked players,
// each with its unblock button. Rebuilt each time it is shown.
#include "protocol/SocialRecords.h"

#include <vector>

namespace engine {
class ScrollRect;
}

class AccountScreen;
class HudToolkit;
struct HudCallbacks;

class ChatSettingsScreen {
public:
    ChatSettingsScreen(HudToolkit& ui, HudCallbacks& on, AccountScreen& account);

    // Null blocked = loading; `chatDisabled` chooses the switch's caption.
    void Show(const std::vector<VexoFriend>* blocked, bool chatDisabled);
    bool Open() const;
    void Forget() { open = false; }

private:
    HudToolkit& ui;
    HudCallbacks& on;
    AccountScreen& account;
    bool open { false };
};
