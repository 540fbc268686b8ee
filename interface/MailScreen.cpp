// The mail tab.
#include "interface/MailScreen.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "interface/HudToolkit.h"
#include "interface/ProgressionRules.h"
#include "presentation/ArenaPresentation.h"

namespace {
using engine::TextAnchor;
// A row's lowest element, the reward text, ends 236 below its top, so this leaves a gap of 15
// before the next mail.
constexpr float RowPitch = 251.0f;
} // namespace

MailScreen::MailScreen(ProgressionPanel& progressionPanel)
    : panel(progressionPanel)
{
}

// The claim-all button sits on the panel body, while the mails go into the scrolling list's
// content. The click handlers hold a reference to the panel's buttons and read the callbacks at
// the click, so the panel must outlive these widgets.
void MailScreen::Show(const PlayerProgress& player)
{
    HudToolkit& ui = panel.ui;
    ProgressionButtons& buttons = panel.buttons;
    engine::GameObject& body = panel.Body();
    const int unclaimed = ProgressionRules::UnclaimedMail(player);
    // Cleared first so that ClaimAll() returns null, not the button of an earlier drawing, when
    // nothing is left to claim.
    claimAll = nullptr;
    if (unclaimed > 0)
        claimAll = &ui.SurfaceButton(
            body, "COLETAR TUDO  ·  " + std::to_string(unclaimed), 550, 374, 462, 70,
            [&buttons] { HudToolkit::Raise(buttons.OnMailClaimAll); }, 27, true);

    const ProgressionPanel::List list = panel.RowList();
    content = list.Content;
    float y = 12.0f;
    for (const ProgressMail& mail : player.mail) {
        // Subjects and bodies come from the service: shown as typed, never as markup.
        ui.Label(
              *content, mail.subject.value_or(""), 18, y, 904, 55, 30, HudToolkit::White, TextAnchor::UpperLeft, true)
            .SetSupportRichText(false);
        ui.Label(*content, mail.body.value_or(""), 18, y + 58, 904, 105, 23, HudToolkit::Muted, TextAnchor::UpperLeft,
              true)
            .SetSupportRichText(false);
        ui.Label(*content, panel.RewardSummary(mail.rewards), 18, y + 168, 579, 68, 24, ArenaPresentation::Cyan,
              TextAnchor::UpperLeft, true)
            .SetSupportRichText(false);
        // Copied for the click handler, which runs after the loop's reference to the mail has
        // ended. A missing or empty id makes the click do nothing.
        const protocol::Text id = mail.id;
        auto& claim = ui.CommandButton(
            *content, mail.claimed ? "RESGATADO" : "RESGATAR", 640, y + 158, 275, 67,
            [&buttons, id] {
                if (buttons.OnMailClaim && id && !id->empty())
                    buttons.OnMailClaim(*id);
            },
            22);
        // A claimed mail keeps its button as a status label but can't be pressed again.
        HudToolkit::SetAvailable(claim, !mail.claimed);
        y += RowPitch;
    }
    if (player.mail.empty())
        ui.Label(
            *content, "Seu correio está vazio.", 22, 26, 885, 56, 27, HudToolkit::Muted, TextAnchor::UpperLeft, true);
    ProgressionPanel::SetContentHeight(list, y + 15.0f);
}
