/*
 * Draws the settings into the account overlay's body from the data handed to Show, keeping none of
 * it. A caller shows the loading form first and calls Show again once the list is there; presses
 * go out through HudCallbacks, and the screen does not redraw itself after them.
 */
#include "interface/ChatSettingsScreen.h"

#include "engine/core/GameObject.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "interface/AccountScreen.h"
#include "interface/HudCallbacks.h"
#include "interface/HudToolkit.h"
#include "interface/SocialWidgets.h"

#include <algorithm>

ChatSettingsScreen::ChatSettingsScreen(HudToolkit& toolkit, HudCallbacks& callbacks, AccountScreen& accountScreen)
    : ui(toolkit)
    , on(callbacks)
    , account(accountScreen)
{
}

// The own flag alone is not enough, since it stays set when the overlay closes without a Forget.
bool ChatSettingsScreen::Open() const { return open && account.PlatformScreenOpen(); }

void ChatSettingsScreen::Show(const std::vector<VexoFriend>* blocked, bool chatDisabled)
{
    using engine::TextAnchor;
    account.ClearPlatformBody(true);
    engine::GameObject* body = account.Body();
    if (!body)
        return;
    ui.CommandBack(
        *body, [this] { HudToolkit::Raise(on.OnPlatformClose); }, "←  Voltar");
    open = true;
    ui.Label(*body, "CONFIGURAÇÕES DO CHAT", 70, 230, 940, 100, 48, HudToolkit::White, TextAnchor::MiddleLeft, false);
    // Null means not loaded yet and stops here, without the switch; an empty list is a real answer
    // and gets its own text below.
    if (!blocked) {
        ui.Label(
            *body, socialwidgets::LoadingText, 70, 380, 900, 70, 28, HudToolkit::Muted, TextAnchor::MiddleLeft, false);
        return;
    }
    ui.SurfaceButton(
        *body, chatDisabled ? "ATIVAR CHAT" : "BLOQUEAR CHAT", 70, 362, 940, 98,
        [this, chatDisabled] {
            // Sends the state wanted, the opposite of the one the screen was drawn with.
            if (on.OnChatDisabled)
                on.OnChatDisabled(!chatDisabled);
        },
        32, true);
    ui.Label(*body, "O bloqueio desativa as mensagens globais e diretas para sua conta.", 70, 471, 940, 88, 26,
        HudToolkit::Muted, TextAnchor::UpperLeft, false);
    ui.Label(*body, "JOGADORES BLOQUEADOS", 70, 580, 940, 72, 33, HudToolkit::White, TextAnchor::MiddleLeft, false);
    engine::ScrollRect* scroll = nullptr;
    engine::GameObject& items = socialwidgets::SocialList(ui, *body, 665, 670, scroll);
    float y = 12;
    for (const VexoFriend& player : *blocked) {
        auto& name = ui.Label(
            items, SocialSafeText(player.name), 20, y, 585, 78, 29, HudToolkit::White, TextAnchor::MiddleLeft, false);
        name.SetSupportRichText(false);
        // The id is copied for the handler, because the caller's list may be gone when the button
        // is pressed.
        const std::string id = player.id.value_or("");
        ui.SurfaceButton(
            items, "DESBLOQUEAR", 610, y, 305, 74,
            [this, id] {
                if (on.OnChatBlock)
                    on.OnChatBlock(id, false);
            },
            23, false);
        y += 90;
    }
    if (blocked->empty())
        ui.Label(
            items, "Nenhum jogador bloqueado.", 20, 18, 885, 60, 28, HudToolkit::Muted, TextAnchor::MiddleLeft, false);
    // Rows advance by 90 from 12. Seven players give 642 + 12 = 654, raised to the view's 670;
    // eight give 732 + 12 = 744, and the list scrolls.
    socialwidgets::SetContentHeight(*scroll, items, std::max(y + 12, 670.0f), false);
}
