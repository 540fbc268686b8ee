// The nickname editor card: its layout, the local check of a new nickname and the price line.
#include "interface/NicknameEditor.h"

#include "engine/core/GameObject.h"
#include "engine/render/Texture.h"
#include "engine/text/Format.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Layout.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "interface/HudCallbacks.h"
#include "interface/HudToolkit.h"
#include "presentation/ArenaPresentation.h"

#include <fmt/format.h>

namespace {

using engine::TextAnchor;

// White space as the trim of typed text understands it: ASCII and the Unicode space characters
// a phone keyboard or a paste can bring along.
bool IsSpace(char32_t c)
{
    // U+200B and other zero-width characters are not in this list, so they stay in the text after
    // trimming and the character check refuses them.
    return c == U' ' || (c >= U'\t' && c <= U'\r') || c == 0x85 || c == 0xA0 || c == 0x1680
        || (c >= 0x2000 && c <= 0x200A) || c == 0x2028 || c == 0x2029 || c == 0x202F || c == 0x205F || c == 0x3000;
}

// The code point starting at `at` and its length in bytes; malformed bytes read as one
// non-space unit, which the character check refuses afterwards.
char32_t DecodeAt(std::string_view s, size_t at, size_t& length)
{
    const auto b = static_cast<unsigned char>(s[at]);
    // The top bits of the first byte give the length: 0xC3 >> 5 is 0x6, so two bytes follow as one
    // character. A stray continuation byte matches no pattern and gets 0, which the next test
    // treats as malformed, as it does a sequence cut off by the end of the text.
    size_t n = b < 0x80 ? 1 : (b >> 5) == 0x6 ? 2 : (b >> 4) == 0xE ? 3 : (b >> 3) == 0x1E ? 4 : 0;
    if (n == 0 || at + n > s.size()) {
        length = 1;
        return 0xFFFD;
    }
    char32_t c = n == 1 ? b : n == 2 ? (b & 0x1F) : n == 3 ? (b & 0x0F) : (b & 0x07);
    for (size_t k = 1; k < n; ++k) {
        const auto next = static_cast<unsigned char>(s[at + k]);
        if ((next >> 6) != 0x2) {
            length = 1;
            return 0xFFFD;
        }
        // Each continuation byte adds its low six bits. The no-break space C2 A0 starts as 0x02,
        // shifts to 0x80 and takes 0x20 from the second byte, which gives 0xA0.
        c = (c << 6) | (next & 0x3F);
    }
    length = n;
    return c;
}

// Where the code point that ends just before `end` starts.
size_t PreviousStart(std::string_view s, size_t end)
{
    // Needs `end` above 0, which the loop in Trim ensures. It steps back over at most three
    // continuation bytes, since a UTF-8 character has no more than four bytes.
    size_t at = end - 1;
    while (at > 0 && end - at < 4 && (static_cast<unsigned char>(s[at]) >> 6) == 0x2)
        --at;
    return at;
}

// The result is a view into the argument's storage, so it must not outlive the text it was given.
std::string_view Trim(std::string_view s)
{
    size_t begin = 0, end = s.size();
    while (begin < end) {
        size_t n = 0;
        if (!IsSpace(DecodeAt(s, begin, n)))
            break;
        begin += n;
    }
    while (end > begin) {
        const size_t start = PreviousStart(s, end);
        size_t n = 0;
        const char32_t c = DecodeAt(s, start, n);
        // The character must end exactly at `end`. With E3 80 80 80 at the tail, the step back
        // lands on E3, which decodes as a three-byte space and leaves one byte over, so trimming
        // stops there instead of cutting a malformed tail.
        if (start + n != end || !IsSpace(c))
            break;
        end = start;
    }
    return s.substr(begin, end - begin);
}

// Explicit ASCII ranges keep the answer independent of the locale. Bytes of multi-byte characters
// fall outside all of them, whether `char` is signed or not.
bool NicknameCharacter(char c)
{
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_' || c == '-';
}

} // namespace

NicknameEditor::NicknameEditor(HudToolkit& toolkit, HudCallbacks& callbacks)
    : ui(toolkit)
    , on(callbacks)
{
}

// Only the ends are trimmed, so a space inside the name is refused. " Ana_1 " gives "Ana_1", while
// "ação" passes the length test with its six bytes and then fails on the first byte of "ç".
std::optional<std::string> NicknameEditor::ValidNickname(std::string_view typed)
{
    const std::string_view nickname = Trim(typed);
    // Every accepted character is one ASCII byte, so bytes count characters here.
    if (nickname.size() < size_t(MinLength) || nickname.size() > size_t(MaxLength))
        return std::nullopt;
    for (char c : nickname)
        if (!NicknameCharacter(c))
            return std::nullopt;
    return std::string(nickname);
}

// Must run before the other methods have anything to act on; until then their null checks turn
// them into no-ops.
void NicknameEditor::Construct()
{
    editor = &ui.Overlay("Editar apelido", 0.83f);
    engine::GameObject& card
        = ui.RoundedSurface(*editor, "Apelido", 58, 558, 964, 664, HudToolkit::SurfaceDark).Object();
    ui.Label(card, "EDITAR APELIDO", 44, 28, 876, 68, 47, HudToolkit::White, TextAnchor::MiddleCenter, false);
    auto diamond = HudToolkit::PowerMedallion("Diamond");
    priceIcon = &ui.EquipmentArt(card, diamond, "Diamante do custo da troca", 44, 103, 49, 49);
    priceLabel = &ui.Label(card, "", 44, 102, 876, 52, 30, ArenaPresentation::Cyan, TextAnchor::MiddleLeft, false);
    ui.Label(card, "Use de 3 a 20 letras, números, hífens ou sublinhados.", 44, 161, 876, 75, 27, HudToolkit::Muted,
        TextAnchor::MiddleCenter, false);

    auto& box = ui.ImageAt(card, "Campo do apelido", 44, 245, 876, 103, HudToolkit::SurfaceSecondary);
    box.SetRaycastTarget(true);
    input = &box.Object().AddComponent<engine::InputField>();
    input->SetTargetGraphic(&box);
    input->SetCharacterLimit(MaxLength);
    auto& text = ui.Label(box.Object(), "", 25, 0, 826, 103, 36, HudToolkit::White, TextAnchor::MiddleLeft, false);
    text.SetHorizontalOverflow(engine::HorizontalWrapMode::Overflow);
    // Typed markup such as <b> has to appear as the characters entered, not as formatting.
    text.SetSupportRichText(false);
    auto& placeholder = ui.Label(
        box.Object(), "Seu novo apelido", 25, 0, 826, 103, 31, HudToolkit::Muted, TextAnchor::MiddleLeft, false);
    input->SetTextComponent(&text);
    input->SetPlaceholder(&placeholder);
    input->SetCaretColor(HudToolkit::White);
    // The keyboard's submit takes the same path as the save button, so both get the same busy test
    // and the same check.
    input->OnSubmit.Subscribe([this](const std::string&) { Submit(); });

    status = &ui.Label(card, "", 44, 360, 876, 72, 28, HudToolkit::White, TextAnchor::MiddleCenter, false);

    submit = &ui.SurfaceButton(
        card, "", 44, 447, 876, 85, [this] { Submit(); }, 31, true);
    submit->Object().SetName("Salvar apelido");
    engine::GameObject& row = HudToolkit::Node("Texto e custo", submit->Object());
    HudToolkit::Stretch(row);
    auto& layout = row.AddComponent<engine::HorizontalLayoutGroup>();
    layout.SetChildAlignment(TextAnchor::MiddleCenter);
    layout.SetSpacing(13);
    layout.SetChildControlWidth(true);
    layout.SetChildControlHeight(true);
    // Without forced expansion, label, icon and amount keep their own widths and sit together in
    // the middle of the button.
    layout.SetChildForceExpandWidth(false);
    layout.SetChildForceExpandHeight(false);
    auto sizedLabel = [&](const std::string& value) -> engine::Text& {
        auto& label = ui.Label(row, value, 0, 0, 10, 85, 31, HudToolkit::White, TextAnchor::MiddleCenter, false);
        label.SetHorizontalOverflow(engine::HorizontalWrapMode::Overflow);
        return label;
    };
    submitLabel = &sizedLabel("Salvar apelido");
    submitIcon = &ui.EquipmentArt(row, diamond, "Diamante do botão Salvar", 0, 0, 46, 46);
    // The row's layout controls the size of its children, so the icon states its 46 by 46 here to
    // keep it.
    auto& iconSize = submitIcon->Object().AddComponent<engine::LayoutElement>();
    iconSize.SetPreferredWidth(46);
    iconSize.SetPreferredHeight(46);
    submitAmount = &sizedLabel("");

    ui.SurfaceButton(
        card, "VOLTAR", 44, 545, 876, 76, [this] { CloseNicknameEditor(); }, 29, false);
    // Puts the card in its free-change state. It comes after all the labels and icons exist,
    // because SetPrice skips those that are still null.
    SetPrice(0);
    editor->SetActive(false);
}

void NicknameEditor::OpenNicknameEditor(const std::string& current)
{
    if (!editor)
        return;
    if (input)
        input->SetTextWithoutNotify(current);
    // Clearing the status with busy false also re-enables the field and the button, should an
    // earlier request have left them disabled.
    SetNicknameStatus("", false);
    editor->SetActive(true);
    HudToolkit::BringToTop(editor);
}

void NicknameEditor::CloseNicknameEditor()
{
    if (input)
        input->DeactivateInputField();
    HudToolkit::SetShown(editor, false);
}

bool NicknameEditor::NicknameEditorOpen() const { return editor && editor->ActiveSelf(); }

void NicknameEditor::SetNicknameStatus(const std::string& message, bool busy)
{
    if (status)
        status->SetText(message);
    if (submit)
        submit->SetInteractable(!busy);
    if (input)
        input->SetInteractable(!busy);
}

// One amount drives both the price line and the save button, so the two cannot show different
// prices.
void NicknameEditor::SetPrice(int price)
{
    const bool paid = price > 0;
    if (priceIcon)
        priceIcon->Object().SetActive(paid);
    if (priceLabel) {
        // The paid text starts at 105 to clear the icon, which covers 44 to 93. Both layouts end
        // at 920 (105 + 815 and 44 + 876).
        if (paid)
            HudToolkit::Position(priceLabel->Object(), 105, 102, 815, 52);
        else
            HudToolkit::Position(priceLabel->Object(), 44, 102, 876, 52);
        priceLabel->SetText(price != 0 ? fmt::format("Custo da troca: {0} diamantes", engine::PtBr::Integer(price))
                                       : std::string("Primeira troca grátis"));
    }
    if (submitLabel)
        submitLabel->SetText(paid ? "Salvar" : "Salvar apelido");
    if (submitIcon)
        submitIcon->Object().SetActive(paid);
    if (submitAmount) {
        submitAmount->SetText(paid ? engine::PtBr::Integer(price) : std::string());
        submitAmount->Object().SetActive(paid);
    }
}

void NicknameEditor::Submit()
{
    // The button's state doubles as the busy flag. A submit from the field does not pass through
    // the button, so without this test it could raise a second change while one is pending.
    if (submit && !submit->Interactable())
        return;
    const std::optional<std::string> nickname = ValidNickname(input ? input->Value() : std::string());
    if (!nickname) {
        SetNicknameStatus(RefusedMessage, false);
        return;
    }
    // The card stays open and enabled here; busy state, messages and closing are left to whoever
    // handles the callback.
    if (on.OnChangeNickname)
        on.OnChangeNickname(*nickname);
}
