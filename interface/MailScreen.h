#pragma once
// The mail tab: every mail in the service's order with its rewards and claim button, and a
// claim-all button while some mail is unclaimed.
#include "interface/ProgressionPanel.h"

namespace engine {
class Button;
class GameObject;
} // namespace engine

class MailScreen {
public:
    explicit MailScreen(ProgressionPanel& panel);

    // Draws the mailbox of `player` (the tab's loading state is the caller's).
    void Show(const PlayerProgress& player);

    engine::Button* ClaimAll() const { return claimAll; }
    engine::GameObject* Content() const { return content; }

private:
    ProgressionPanel& panel;
    engine::Button* claimAll { nullptr };
    engine::GameObject* content { nullptr };
};
