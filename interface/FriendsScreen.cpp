/*
 * Draws the friends list into the account screen's shared body and turns presses into social
 * callbacks. Show clears that body, rebuilds the search field, buttons and cards from the list it
 * is given, and keeps only the search field's pointer and an open flag. Add later reads that field
 * and either reports a short query or passes the text on. No friend data is stored here, so a
 * change appears only when Show is called again.
 */
#include "interface/FriendsScreen.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "interface/AccountScreen.h"
#include "interface/HudCallbacks.h"
#include "interface/HudToolkit.h"
#include "interface/SocialWidgets.h"

#include <algorithm>

FriendsScreen::FriendsScreen(HudToolkit& toolkit, HudCallbacks& callbacks, AccountScreen& accountScreen)
    : ui(toolkit)
    , on(callbacks)
    , account(accountScreen)
{
}

// The flag alone is not enough: it stays set until Forget, even if the surrounding overlay has
// been closed.
bool FriendsScreen::Open() const { return open && account.PlatformScreenOpen(); }

void FriendsScreen::Add()
{
    if (!search)
        return;
    // Trimming comes before the length check, so " a " counts as one unit and is refused, as is a
    // query of blanks.
    const std::string query = socialwidgets::Trimmed(search->Value());
    // Counted in UTF-16 units, as the field's limit is.
    if (engine::InputField::Utf16Length(query) < 2) {
        account.PlatformMessage(std::string(ShortQueryText));
        return;
    }
    if (on.OnSocialAdd)
        on.OnSocialAdd(query);
}

void FriendsScreen::Show(const std::vector<VexoFriend>* friends, bool)
{
    using engine::TextAnchor;
    // The old body is cleared before Body is asked for, and the flag is set only once there is a
    // body to draw in.
    account.ClearPlatformBody(true);
    engine::GameObject* body = account.Body();
    if (!body)
        return;
    open = true;
    ui.Label(*body, "AMIGOS", 70, 225, 940, 100, 54, HudToolkit::White, TextAnchor::UpperLeft, false);
    // The destination is chosen when the button is pressed, not when it is built, so it follows
    // the current socialFromHome.
    ui.CommandBack(
        *body, [this] { HudToolkit::Raise(on.socialFromHome ? on.OnPlatformClose : on.OnAccount); }, "←  Voltar");

    search = &socialwidgets::SocialField(ui, *body, "Nickname ou e-mail exato", 70, 415, 655, 80, QueryLimit);
    ui.SurfaceButton(
        *body, "ADICIONAR", 744, 415, 265, 80, [this] { Add(); }, 24, true);
    ui.SurfaceButton(
        *body, "CHAT GLOBAL", 70, 517, 940, 68,
        [this] {
            if (on.OnSocialChat)
                on.OnSocialChat(std::nullopt, std::nullopt);
        },
        25, false);

    engine::ScrollRect* scroll = nullptr;
    engine::GameObject& items = socialwidgets::SocialList(ui, *body, 610, 855, scroll);
    float y = 10;
    if (friends)
        for (const VexoFriend& entry : *friends) {
            engine::GameObject& card
                = ui.RoundedSurface(items, "Amigo", 10, y, 920, 140, HudToolkit::SurfaceSecondary).Object();
            auto& name = ui.Label(
                card, SocialSafeText(entry.name), 21, 13, 882, 58, 29, HudToolkit::White, TextAnchor::UpperLeft, false);
            // Names come from other players; with rich text off, any tags in them show as plain
            // characters.
            name.SetSupportRichText(false);
            // The buttons outlive this call and the caller's list, so their actions capture copies
            // and never the entry itself.
            const std::string id = entry.id.value_or("");
            auto remove = [this, id] {
                if (on.OnSocialRemove)
                    on.OnSocialRemove(id);
            };
            // Acceptance is tested first, so outgoing only matters for a pending request; what
            // remains is a received one. Removing, cancelling and declining all share the same
            // remove action.
            if (entry.accepted) {
                const std::optional<std::string> peer = entry.id, shownName = entry.name;
                ui.SurfaceButton(
                    card, "MENSAGEM", 20, 72, 269, 54,
                    [this, peer, shownName] {
                        if (on.OnSocialChat)
                            on.OnSocialChat(peer, shownName);
                    },
                    22, false);
                ui.SurfaceButton(card, "REMOVER", 596, 72, 301, 54, remove, 21, false);
            } else if (entry.outgoing) {
                ui.Label(
                    card, "SOLICITAÇÃO ENVIADA", 20, 74, 492, 52, 25, HudToolkit::Muted, TextAnchor::MiddleLeft, false);
                ui.SurfaceButton(card, "CANCELAR", 583, 72, 314, 54, remove, 22, false);
            } else {
                ui.SurfaceButton(
                    card, "ACEITAR", 20, 72, 350, 54,
                    [this, id] {
                        if (on.OnSocialAccept)
                            on.OnSocialAccept(id);
                    },
                    23, true);
                ui.SurfaceButton(card, "RECUSAR", 583, 72, 314, 54, remove, 22, false);
            }
            y += 154;
        }
    if (!friends || friends->empty())
        ui.Label(items, friends ? EmptyText : socialwidgets::LoadingText, 20, 12, 890, 80, 29, HudToolkit::Muted,
            TextAnchor::UpperLeft, false);
    // Cards step by 154, so five end at 780 and the content stays at the 855 minimum, the list's
    // own height; six end at 934 and give 944, which scrolls.
    socialwidgets::SetContentHeight(*scroll, items, std::max(855.0f, y + 10), false);
}
