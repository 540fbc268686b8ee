#pragma once
// The friends screen inside the online overlay: the search row that sends a friend request by
// nickname or e-mail, the way into the global chat, and one card per friend or request with the
// buttons its state allows (message or remove a friend; cancel a sent request; accept or decline
// a received one). Rebuilt on every call; the social client redraws it after each change.
#include "protocol/SocialRecords.h"

#include <vector>

namespace engine {
class InputField;
}

class AccountScreen;
class HudToolkit;
struct HudCallbacks;

class FriendsScreen {
public:
    static constexpr const char* ShortQueryText = "Digite o nickname ou o e-mail do jogador.";
    static constexpr const char* EmptyText = "Adicione alguém pelo nickname ou e-mail.";
    static constexpr int QueryLimit = 254;

    FriendsScreen(HudToolkit& ui, HudCallbacks& on, AccountScreen& account);

    // Null friends = loading.
    void Show(const std::vector<VexoFriend>* friends, bool inviting);
    bool Open() const;
    void Forget()
    {
        open = false;
        search = nullptr;
    }

    engine::InputField* Search() const { return search; }

private:
    void Add();

    HudToolkit& ui;
    HudCallbacks& on;
    AccountScreen& account;
    engine::InputField* search { nullptr };
    bool open { false };
};
