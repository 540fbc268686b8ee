#pragma once
// The duel's screens inside the online overlay: the waiting screen "DUELO ONLINE" that tells the
// player what the connection is doing (preparing, queued, or why it ended), and the duel-choice
// screen the modes menu's duel leads to while duels against other players are switched off. Both
// are drawn anew into the overlay's body on every call; their back buttons leave the overlay for
// the modes screen.
#include <functional>
#include <string>

namespace engine {
class GameObject;
class Text;
} // namespace engine

class AccountScreen;
class HudToolkit;
struct HudCallbacks;

class DuelScreens {
public:
    static constexpr const char* Title = "DUELO ONLINE";
    static constexpr const char* ChoicesNotice = "ARENA PVP EM DESENVOLVIMENTO";
    static constexpr const char* BackCaption = "←  Voltar";
    // Node names of the drawn screens (under the overlay's body).
    static constexpr const char* QueueNode = "Duel waiting";
    static constexpr const char* ChoicesNode = "Duel choices";

    // `showModes` and `hideModes` are GameHud.ShowModes and GameHud.HideModes.
    DuelScreens(HudToolkit& ui, HudCallbacks& on, AccountScreen& account, std::function<void()> showModes,
        std::function<void()> hideModes);

    // The waiting screen with `message`, over the modes screen.
    void QueueNotice(const std::string& message);
    // The duel-choice screen: a title, a back button and the notice that the arena is not open yet.
    void ShowDuelChoices();

    // ---- Read by tests -------------------------------------------------------------------------
    // The drawn screen's root while it is the overlay's open body, else null.
    engine::GameObject* QueueShown() const;
    engine::GameObject* ChoicesShown() const;
    // The waiting screen's message while it shows, else "".
    std::string QueueMessage() const;

private:
    engine::GameObject& Draw(const char* node);
    engine::GameObject* Drawn(const char* node) const;
    // Leaves the overlay for the modes screen. On the waiting screen this also ends the search:
    // the close action drops any pending connection before the overlay goes.
    void Back();

    HudToolkit& ui;
    HudCallbacks& on;
    AccountScreen& account;
    std::function<void()> showModes, hideModes;
};
