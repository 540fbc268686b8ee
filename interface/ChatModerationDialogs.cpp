/*
 * Builds the dialogs as fresh node trees over the chat, with `overlay` as the one record of what
 * is showing. The four Show methods start with ChatDialog, which closes the previous dialog and
 * returns an empty card for them to fill. The options dialog leads on to the report reasons and
 * the block confirmation, so moving between them replaces the card instead of stacking another.
 * Decisions leave through the HudCallbacks members or the two public hooks; no moderation state is
 * changed here.
 */
#include "interface/ChatModerationDialogs.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/ui/Text.h"
#include "interface/HudCallbacks.h"
#include "interface/HudToolkit.h"
#include "interface/SocialText.h"

#include <cctype>

namespace {

using engine::TextAnchor;

// The blank line inside the text separates the prohibited conduct from the explanation of the
// per-message menu; the label shows both as one block.
constexpr const char* RulesText
    = "Respeite os outros jogadores. São proibidos assédio, ameaças, discriminação, conteúdo sexual, divulgação de "
      "dados pessoais, spam e golpes.\n\nUse o menu de cada mensagem para denunciar, ocultar ou bloquear. A moderação "
      "pode remover mensagens e suspender o acesso ao chat.";

} // namespace

ChatModerationDialogs::ChatModerationDialogs(HudToolkit& toolkit, HudCallbacks& callbacks)
    : ui(toolkit)
    , on(callbacks)
{
}

// For example "assédio" becomes "ASSÉDIO": é is the pair C3 A9, and A9 minus 20 gives 89, the
// second byte of É.
std::string ChatModerationDialogs::Caption(const std::string& reason)
{
    // The reasons are Portuguese: the lower-case Latin-1 letters (U+00E0..U+00FE, two bytes
    // C3 A0..C3 BE) map to their capitals 0x20 lower.
    std::string out;
    for (size_t i = 0; i < reason.size(); ++i) {
        const unsigned char c = static_cast<unsigned char>(reason[i]);
        // The lead byte is handled together with its follower, hence the extra ++i. A C3 at the
        // very end of the string has no follower and takes the plain branch.
        if (c == 0xC3 && i + 1 < reason.size()) {
            unsigned char next = static_cast<unsigned char>(reason[i + 1]);
            // B7 is the division sign, which lies inside the range of small letters but has no
            // capital 0x20 below it.
            if (next >= 0xA0 && next <= 0xBE && next != 0xB7)
                next = static_cast<unsigned char>(next - 0x20);
            out += char(c);
            out += char(next);
            ++i;
        } else
            out += char(std::toupper(c));
    }
    return out;
}

void ChatModerationDialogs::Close()
{
    // Makes a repeated Close harmless, and lets ChatDialog call it before the first dialog exists.
    if (!overlay)
        return;
    overlay->SetActive(false);
    overlay->SetParent(nullptr, false);
    overlay->Scene().Destroy(overlay);
    overlay = nullptr;
}

// The shared frame: a card 970 by 880 whose VOLTAR button fills y 755 to 835, so callers have to
// keep their own content above 755.
engine::GameObject& ChatModerationDialogs::ChatDialog(const std::string& title)
{
    Close();
    overlay = &ui.Overlay(title, 0.77f);
    HudToolkit::BringToTop(overlay);
    engine::GameObject& card = ui.ResultSurface(*overlay, title, 55, 405, 970, 880);
    ui.Label(card, title, 45, 28, 880, 90, 48, HudToolkit::White, TextAnchor::MiddleCenter, false);
    ui.SurfaceButton(
        card, "VOLTAR", 50, 755, 870, 80, [this] { Close(); }, 28, false);
    return card;
}

void ChatModerationDialogs::ShowChatRules()
{
    engine::GameObject& card = ChatDialog("REGRAS DO CHAT");
    ui.Label(card, RulesText, 55, 125, 860, 370, 31, HudToolkit::White, TextAnchor::UpperLeft, false);
    ui.SurfaceButton(
        card, "POLÍTICA DE PRIVACIDADE", 50, 525, 870, 76,
        [this] {
            if (OpenPrivacy)
                OpenPrivacy(PrivacyPath);
        },
        27, false);
    ui.SurfaceButton(
        card, "ACEITAR REGRAS", 50, 635, 870, 92,
        [this] {
            // Closing comes first so that a dialog opened by the consent callback stays up; in the
            // reverse order Close would remove that new dialog.
            Close();
            HudToolkit::Raise(on.OnChatConsent);
        },
        33, true);
}

void ChatModerationDialogs::ShowChatActions(const VexoChatMessage& entry)
{
    engine::GameObject& card = ChatDialog("OPÇÕES DA MENSAGEM");
    auto& name = ui.Label(
        card, SocialSafeText(entry.fromName), 45, 124, 880, 60, 33, HudToolkit::White, TextAnchor::MiddleCenter, false);
    // The name is text chosen by a player, so markup in it has to appear as plain characters.
    name.SetSupportRichText(false);
    // The handlers capture a copy of the entry, because the reference ends with this call while
    // the press comes later.
    ui.SurfaceButton(
        card, "DENUNCIAR MENSAGEM", 50, 213, 870, 90, [this, entry] { ShowReportReasons(entry, "message"); }, 32, true);
    ui.SurfaceButton(
        card, "DENUNCIAR JOGADOR", 50, 332, 870, 90, [this, entry] { ShowReportReasons(entry, "player"); }, 32, false);
    ui.SurfaceButton(
        card, "OCULTAR MENSAGEM", 50, 451, 870, 90,
        [this, entry] {
            Close();
            if (HideMessage)
                HideMessage(entry);
        },
        32, false);
    ui.SurfaceButton(
        card, "BLOQUEAR JOGADOR", 50, 570, 870, 90, [this, entry] { ShowBlockConfirmation(entry); }, 32, false);
}

void ChatModerationDialogs::ShowBlockConfirmation(const VexoChatMessage& entry)
{
    engine::GameObject& card = ChatDialog("BLOQUEAR JOGADOR");
    auto& text = ui.Label(card,
        "Ocultar as mensagens de " + SocialSafeText(entry.fromName)
            + " e impedir conversas diretas? Você pode desbloquear em Configurações do chat.",
        55, 172, 860, 240, 32, HudToolkit::White, TextAnchor::UpperLeft, false);
    text.SetSupportRichText(false);
    const std::string id = entry.fromId.value_or("");
    ui.SurfaceButton(
        card, "CONFIRMAR BLOQUEIO", 50, 625, 870, 100,
        [this, id] {
            Close();
            if (on.OnChatBlock)
                on.OnChatBlock(id, true);
        },
        31, true);
}

// `kind` picks the title, where anything but "player" counts as a message, and is passed on
// unchanged. In both cases the id reported is the message's, not the author's.
void ChatModerationDialogs::ShowReportReasons(const VexoChatMessage& entry, const std::string& kind)
{
    engine::GameObject& card = ChatDialog(kind == "player" ? "DENUNCIAR JOGADOR" : "DENUNCIAR MENSAGEM");
    ui.Label(card, "Selecione o motivo para enviar a mensagem à moderação.", 55, 135, 860, 72, 29, HudToolkit::White,
        TextAnchor::UpperLeft, false);
    const std::string id = entry.id.value_or("");
    // Five rows at a step of 100 end at 225 + 400 + 78 = 703. A sixth would reach 803 and run into
    // VOLTAR at 755.
    for (size_t i = 0; i < ReportReasons.size(); ++i) {
        // The list's own lower-case wording is what gets reported; Caption changes just the
        // button's text.
        const std::string reason = ReportReasons[i];
        ui.SurfaceButton(
            card, Caption(reason), 50, 225.0f + 100.0f * float(i), 870, 78,
            [this, id, kind, reason] {
                Close();
                if (on.OnChatReport)
                    on.OnChatReport(id, kind, reason);
            },
            29, false);
    }
}
