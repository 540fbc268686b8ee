// The redeem tab.
#include "interface/RedeemScreen.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "interface/AccountScreen.h"
#include "interface/HudToolkit.h"

namespace {

using engine::TextAnchor;

// Strips blanks at both ends only; blanks inside the code stay.
std::string Trim(const std::string& text)
{
    const char* blanks = " \t\r\n\v\f";
    const size_t first = text.find_first_not_of(blanks);
    if (first == std::string::npos)
        return {};
    // A non-blank character exists here, so the second search cannot fail. For "  AB12C " first is
    // 2 and the last non-blank is 6, giving a length of 5.
    return text.substr(first, text.find_last_not_of(blanks) - first + 1);
}

// Characters, not bytes: an accented letter is one.
size_t Characters(const std::string& text)
{
    size_t n = 0;
    // In UTF-8 every byte after a character's first has the form 10xxxxxx, so only the other bytes
    // count: "ação" is six bytes and four characters.
    for (unsigned char c : text)
        n += (c & 0xC0) != 0x80;
    return n;
}

} // namespace

RedeemScreen::RedeemScreen(ProgressionPanel& progressionPanel)
    : panel(progressionPanel)
{
}

void RedeemScreen::Show()
{
    HudToolkit& ui = panel.ui;
    engine::GameObject& body = panel.Body();
    ui.Label(body, "Digite um código da orvik.", 70, 425, 920, 75, 32, HudToolkit::Muted, TextAnchor::UpperLeft, true);
    auto& box = ui.ImageAt(body, "Código", 70, 550, 938, 112, { 0.065f, 0.12f, 0.2f, 1.0f });
    box.SetRaycastTarget(true);
    field = &box.Object().AddComponent<engine::InputField>();
    field->SetTargetGraphic(&box);
    // This limit is set on the field's raw text, blanks included, while Submit measures the
    // minimum after trimming.
    field->SetCharacterLimit(MaximumLength);
    auto& text = ui.Label(box.Object(), "", 25, 0, 888, 112, 42, HudToolkit::White, TextAnchor::MiddleLeft, false);
    text.SetHorizontalOverflow(engine::HorizontalWrapMode::Overflow);
    text.SetSupportRichText(false);
    auto& placeholder
        = ui.Label(box.Object(), "Digite aqui", 25, 0, 888, 112, 32, HudToolkit::Muted, TextAnchor::MiddleLeft, false);
    field->SetTextComponent(&text);
    field->SetPlaceholder(&placeholder);
    send = &ui.CommandPrimaryButton(
        body, "RESGATAR", 70, 720, 938, 104, [this] { Submit(); }, 32);
}

void RedeemScreen::Submit()
{
    // Before the first Show there is no field; the code is then empty and ends in the message
    // below.
    const std::string code = Trim(field ? field->Value() : std::string());
    if (Characters(code) < MinimumLength) {
        panel.account.PlatformMessage(std::string("Confira o código."));
        return;
    }
    // With no handler bound, a valid code is dropped silently.
    if (panel.buttons.OnRedeem)
        panel.buttons.OnRedeem(code);
}
