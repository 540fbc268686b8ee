/*
 * Fills the account overlay's body with the chat and keeps pointers into it for whoever loads the
 * messages. Those pointers live as long as the body's content, so Show drops the old ones before
 * building and Forget must follow when the body is cleared elsewhere.
 */
#include "interface/ChatScreen.h"

#include "engine/core/GameObject.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "interface/AccountScreen.h"
#include "interface/HudCallbacks.h"
#include "interface/HudToolkit.h"

ChatScreen::ChatScreen(HudToolkit& toolkit, HudCallbacks& callbacks, AccountScreen& accountScreen)
    : ui(toolkit)
    , on(callbacks)
    , account(accountScreen)
{
}

bool ChatScreen::Open() const { return open && account.PlatformScreenOpen(); }

void ChatScreen::Forget()
{
    open = false;
    messages.Forget();
    input = nullptr;
}

void ChatScreen::Show(const std::optional<std::string>& peer)
{
    account.ClearPlatformBody(true);
    engine::GameObject* body = account.Body();
    // Without a body nothing is built and `open` is not set.
    if (!body)
        return;
    open = true;
    messages.Forget();
    using engine::TextAnchor;
    auto& title = ui.Label(*body, peer ? SocialSafeText(peer) : std::string("CHAT GLOBAL"), 70, 225, 940, 96, 54,
        HudToolkit::White, TextAnchor::MiddleLeft, false);
    title.SetSupportRichText(false);
    ui.CommandBack(
        *body,
        [this] {
            if (on.OnSocialFriends)
                on.OnSocialFriends(false);
        },
        "←  Voltar");
    ui.Label(*body, "Mensagens temporárias", 303, 331, 704, 57, 25, HudToolkit::Muted, TextAnchor::MiddleRight, false);
    // SocialList also fills in `messages.scroll`, so the list and its scroller come from the same
    // build.
    messages.items = &socialwidgets::SocialList(ui, *body, 418, 878, messages.scroll);
    input = &socialwidgets::SocialField(ui, *body, "Digite uma mensagem", 70, 1320, 693, 80, 240);
    engine::InputField* field = input;
    ui.SurfaceButton(
        *body, "ENVIAR", 778, 1320, 231, 80,
        [this, field] {
            // The text is read at press time, and input that is blank after trimming is not sent.
            const std::string text = socialwidgets::Trimmed(field->Value());
            if (!text.empty() && on.OnSocialSend)
                on.OnSocialSend(text);
        },
        25, true);
}
