/*
 * Runs a single-line text field: focus, typing, editing keys, scrolling and the caret. The content
 * is held twice, as code points in chars for editing and as UTF-8 in text for callers, and the
 * caret is an index into chars. Typed and pasted input goes through Insert and Validate, then
 * Changed refreshes text, redraws through UpdateDisplay and notifies listeners. UpdateDisplay
 * hands the text component only the stretch that fits, so PlaceCaret and CaretFromPoint convert
 * between field and visible positions with scrollOffset. Focus is kept in step with the event
 * system's selected object.
 */
#include "engine/ui/InputField.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/text/Font.h"
#include "engine/text/TextDecode.h"
#include "engine/text/Utf16.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Text.h"

#include <algorithm>
#include <cmath>

namespace engine {

// The caret bar: a plain quad drawn over the text.
class CaretGraphic : public Graphic {
public:
    // Graphic's constructor is protected, so the caret needs this concrete type to be created as a
    // component.
    CaretGraphic() = default;
};

namespace {

constexpr std::u32string_view EmailSpecials = U"!#$%&'*+-/=?^_`{|}~";

int Units(std::u32string_view chars)
{
    // Limits are counted in UTF-16 units, so a character above U+FFFF counts as 2 although it is
    // one entry in chars.
    int n = 0;
    for (char32_t c : chars)
        n += Utf16UnitsOf(c);
    return n;
}

// The longest prefix of `chars` within `limit` UTF-16 units; a pair that would straddle the
// limit is left out whole.
std::u32string CutToLimit(std::u32string chars, int limit)
{
    // Zero means no limit.
    if (limit <= 0)
        return chars;
    int units = 0;
    size_t keep = 0;
    for (; keep < chars.size(); ++keep) {
        int u = Utf16UnitsOf(chars[keep]);
        // With a limit of 3, "ab" followed by a two-unit character keeps just "ab", since 2 + 2 is
        // over the limit.
        if (units + u > limit)
            break;
        units += u;
    }
    chars.resize(keep);
    return chars;
}

} // namespace

// The engine:: qualifier selects the free function; without it the method would call itself.
int InputField::Utf16Length(std::string_view utf8) { return static_cast<int>(engine::Utf16Length(utf8)); }

void InputField::SetTextWithoutNotify(std::string value)
{
    // Text is encoded again from the cut characters so that the two forms agree. Only the length
    // limit applies here; Validate belongs to Insert.
    chars = CutToLimit(DecodeUtf8(value), characterLimit);
    text = EncodeUtf8(chars);
    // The new text may be shorter, and a caret beyond its end would make later inserts and erases
    // go out of range.
    caret = std::clamp(caret, 0, static_cast<int>(chars.size()));
    UpdateDisplay();
}

void InputField::SetText(std::string value)
{
    std::string before = text;
    SetTextWithoutNotify(std::move(value));
    // Compares the result and not the argument: with a limit of 3, setting "abcd" over "abc" is
    // cut back to "abc" and raises nothing.
    if (text != before)
        OnValueChanged.Raise(text);
}

void InputField::SetCharacterLimit(int value)
{
    characterLimit = std::max(0, value);
    // Setting the current text again applies the new limit, and listeners hear of it only if
    // something was cut off.
    SetText(text);
}

void InputField::SetContentType(ContentType value)
{
    contentType = value;
    UpdateDisplay();
}

void InputField::SetTextComponent(engine::Text* value)
{
    textComponent = value;
    if (value)
        // The field scrolls its text by showing the part around the caret, on one line.
        value->SetHorizontalOverflow(HorizontalWrapMode::Overflow);
    UpdateDisplay();
}

void InputField::SetPlaceholder(Graphic* value)
{
    placeholder = value;
    UpdateDisplay();
}

void InputField::SetCaretPosition(int value)
{
    caret = std::clamp(value, 0, static_cast<int>(chars.size()));
    // Restarting the blink makes the caret visible at once after a move.
    blinkStart = static_cast<float>(Time::RealtimeSinceStartup());
    UpdateDisplay();
}

std::string InputField::DisplayText() const
{
    // One asterisk per code point, not per UTF-8 byte, so caret positions fit the masked text as
    // well.
    if (contentType == ContentType::Password)
        return std::string(chars.size(), '*');
    return text;
}

bool InputField::CaretVisible() const
{
    if (!focused)
        return false;
    if (caretBlinkRate <= 0)
        return true;
    // At a rate of 2 the period is 0.5 seconds and the caret shows for the first 0.25 of it.
    float period = 1.0f / caretBlinkRate;
    float t = static_cast<float>(Time::RealtimeSinceStartup()) - blinkStart;
    return std::fmod(std::max(t, 0.0f), period) < period * 0.5f;
}

void InputField::ActivateInputField()
{
    if (focused || !IsActiveAndEnabled() || !IsInteractable())
        return;
    // Set before the object is selected, because a Select event calls this method again and the
    // focused test has to stop it there.
    focused = true;
    caret = static_cast<int>(chars.size());
    blinkStart = static_cast<float>(Time::RealtimeSinceStartup());
    Input::StartTextInput();
    if (EventSystem* system = EventSystem::Current(); system && system->CurrentSelectedGameObject() != &Object())
        system->SetSelectedGameObject(&Object());
    UpdateDisplay();
}

void InputField::DeactivateInputField()
{
    if (!focused)
        return;
    // Cleared before the selection is dropped, so a Deselect event that leads back here returns
    // early and OnEndEdit is raised once.
    focused = false;
    Input::StopTextInput();
    if (EventSystem* system = EventSystem::Current(); system && system->CurrentSelectedGameObject() == &Object())
        system->SetSelectedGameObject(nullptr);
    UpdateDisplay();
    OnEndEdit.Raise(text);
}

void InputField::OnDisable()
{
    // Ends a running edit first, so text input is stopped and OnEndEdit is raised for a field
    // disabled while focused.
    DeactivateInputField();
    Selectable::OnDisable();
}

// Returns the character to insert, or 0 to refuse it. The position matters for e-mail addresses,
// where the neighbours of a dot are checked.
char32_t InputField::Validate(const std::u32string& current, size_t at, char32_t c) const
{
    if (c < 0x20 || c == 0x7F || c == 0x2028 || c == 0x2029)
        return 0; // control characters and line breaks never enter a single-line field
    if (contentType != ContentType::EmailAddress)
        return c;
    if ((c >= U'A' && c <= U'Z') || (c >= U'a' && c <= U'z') || (c >= U'0' && c <= U'9'))
        return c;
    if (c == U'@')
        return current.find(U'@') == std::u32string::npos ? c : 0;
    if (EmailSpecials.find(c) != std::u32string_view::npos)
        return c;
    if (c == U'.') {
        // Two dots may not become adjacent: in "a.b" a dot is refused at position 1, before the
        // existing one, and at position 2, after it.
        bool before = at > 0 && current[at - 1] == U'.';
        bool after = at < current.size() && current[at] == U'.';
        return before || after ? 0 : c;
    }
    return 0;
}

void InputField::Insert(std::string_view utf8)
{
    bool changed = false;
    int units = Units(chars);
    for (char32_t c : DecodeUtf8(utf8)) {
        size_t at = static_cast<size_t>(caret);
        // Checked against the text as it grows, so pasting "@@" into an empty e-mail field keeps
        // one of them.
        char32_t accepted = Validate(chars, at, c);
        if (!accepted)
            continue;
        int u = Utf16UnitsOf(accepted);
        // Later characters are still tried: with a limit of 3 and "ab" present, a two-unit
        // character is skipped and a following "c" still goes in.
        if (characterLimit > 0 && units + u > characterLimit)
            continue; // a character that does not fit whole is refused
        chars.insert(at, 1, accepted);
        units += u;
        ++caret;
        changed = true;
    }
    // One notification covers the whole insertion, however many characters it added.
    if (changed)
        Changed();
}

void InputField::Changed()
{
    // Must come first: UpdateDisplay reads text through DisplayText, and listeners are handed the
    // new value.
    text = EncodeUtf8(chars);
    blinkStart = static_cast<float>(Time::RealtimeSinceStartup());
    UpdateDisplay();
    OnValueChanged.Raise(text);
}

void InputField::ProcessKeys()
{
    for (const KeyPress& press : Input::KeyPresses()) {
        // Tested for each key, since a listener called for an earlier one may have ended the edit.
        if (!focused)
            return;
        switch (press.Key) {
        case Key::Backspace:
            if (caret > 0) {
                chars.erase(static_cast<size_t>(caret - 1), 1);
                // Moved before Changed, which lays out the visible part around the caret.
                --caret;
                Changed();
            }
            break;
        case Key::Delete:
            if (caret < static_cast<int>(chars.size())) {
                chars.erase(static_cast<size_t>(caret), 1);
                Changed();
            }
            break;
        case Key::LeftArrow:
            // SetCaretPosition clamps, so an arrow key at either end leaves the caret where it is.
            SetCaretPosition(caret - 1);
            break;
        case Key::RightArrow:
            SetCaretPosition(caret + 1);
            break;
        case Key::Home:
            SetCaretPosition(0);
            break;
        case Key::End:
            SetCaretPosition(static_cast<int>(chars.size()));
            break;
        case Key::V:
            if (press.Control) {
                std::string pasted = Input::Clipboard();
                // A single line: pasted line breaks become nothing, not a submit.
                std::erase_if(pasted, [](char ch) { return ch == '\n' || ch == '\r'; });
                Insert(pasted);
            }
            break;
        case Key::C:
            // There is no selection, so the whole text is copied; a password stays out of the
            // clipboard.
            if (press.Control && contentType != ContentType::Password)
                Input::SetClipboard(text);
            break;
        case Key::Return:
        case Key::KeypadEnter:
            // Submit listeners run while the field is still focused; OnEndEdit follows from the
            // deactivation.
            OnSubmit.Raise(text);
            DeactivateInputField();
            return;
        case Key::Escape:
            DeactivateInputField();
            return;
        default:
            break;
        }
    }
}

void InputField::Update()
{
    Selectable::Update();
    // A field that stops being interactable in the middle of an edit gives up focus here.
    if (focused && !IsInteractable()) {
        DeactivateInputField();
        return;
    }
    if (!focused) {
        // The caret is hidden through its alpha and its object kept for the next focus.
        if (caretGraphic && caretGraphic->Color().a != 0)
            caretGraphic->SetColor(glm::vec4(glm::vec3(caretColor), 0));
        return;
    }
    const std::string& typed = Input::InputString();
    // Typed text goes in before the keys are handled, so characters that arrive in the same frame
    // as Return are part of what is submitted.
    if (!typed.empty())
        Insert(typed);
    ProcessKeys();
    // Repeated each focused frame because the blink changes the caret's alpha even when nothing is
    // edited.
    PlaceCaret();
}

void InputField::UpdateDisplay()
{
    if (placeholder)
        placeholder->SetEnabled(chars.empty());
    if (!textComponent)
        return;
    std::string display = DisplayText();
    std::u32string shown = DecodeUtf8(display);
    UiRect rect = textComponent->Rect().Rect();
    engine::Font* font = textComponent->Font().get();
    if (!font) {
        textComponent->SetFont(Font::Builtin());
        font = textComponent->Font().get();
    }
    // Shapes the displayed string, so a password is measured by its asterisks.
    ShapedText shaped = ShapedText::Shape(*font, display, false);
    float size = static_cast<float>(textComponent->FontSize());
    // Bold adds size / 24 to each character that advances, for example 2 at size 48.
    float extra = textComponent->FontStyle() == FontStyle::Bold ? size / 24.0f : 0.0f;
    auto width = [&](size_t from, size_t to) {
        float w = 0;
        for (size_t i = from; i < to; ++i)
            w += shaped.CharacterAdvance[i] * size + (shaped.CharacterAdvance[i] > 0 ? extra : 0.0f);
        return w;
    };
    // Show the stretch of text around the caret that fits the text's rectangle.
    size_t n = shown.size();
    size_t c = static_cast<size_t>(std::clamp(caret, 0, static_cast<int>(n)));
    size_t start = std::min(static_cast<size_t>(std::max(0.0f, scrollOffset)), n);
    // The window starts from the previous scroll position and moves only as far as the caret
    // requires. With characters 10 wide and a width of 50, a caret at 8 of 8 pushes start from 0
    // to 3 and shows 3 to 8.
    if (c < start)
        start = c;
    while (start < c && width(start, c) > rect.Width)
        ++start;
    size_t end = start;
    while (end < n && width(start, end + 1) <= rect.Width)
        ++end;
    // Takes up room freed by deletions: with 6 characters left and start at 3, start goes back to
    // 1 so that the 50 are filled again.
    while (start > 0 && width(start - 1, end) <= rect.Width)
        --start;
    // Counts hidden characters on the left, not pixels.
    scrollOffset = static_cast<float>(start);
    textComponent->SetText(EncodeUtf8(std::u32string_view(shown).substr(start, end - start)));
    PlaceCaret();
}

void InputField::PlaceCaret()
{
    if (!textComponent)
        return;
    if (!caretGraphic) {
        // Created on first use under the text's object and anchored to its lower left corner, so
        // positions below are measured from there.
        auto& node = Object().Scene().CreateObject("Caret", &textComponent->Object());
        auto& rect = node.AddComponent<RectTransform>();
        rect.SetAnchors({ 0, 0 }, { 0, 0 });
        rect.SetPivot({ 0.5f, 0 });
        caretGraphic = &node.AddComponent<CaretGraphic>();
        caretGraphic->SetRaycastTarget(false);
    }
    const TextLayoutResult& layout = textComponent->Layout();
    size_t start = static_cast<size_t>(scrollOffset);
    // The layout knows only the visible stretch: caret 7 with 3 characters hidden is entry 4.
    size_t index = static_cast<size_t>(std::max(0, caret - static_cast<int>(start)));
    float x = 0, baseline = 0;
    if (!layout.CaretX.empty()) {
        index = std::min(index, layout.CaretX.size() - 1);
        x = layout.CaretX[index];
        int line = layout.CaretLine[index];
        if (line >= 0 && line < static_cast<int>(layout.Lines.size()))
            baseline = layout.Lines[static_cast<size_t>(line)].Baseline;
    }
    engine::Font& font = *textComponent->Font();
    float size = layout.FontSize > 0 ? layout.FontSize : static_cast<float>(textComponent->FontSize());
    if (layout.Lines.empty()) {
        // Nothing laid out yet (an empty field): sit where the first line would.
        UiRect rect = textComponent->Rect().Rect();
        // Alignment values come in rows of three: row 0 sits at the top, row 1 in the middle and
        // the rest at the bottom.
        int row = static_cast<int>(textComponent->Alignment()) / 3;
        float block = font.LineHeight(size);
        float top = row == 0 ? 0.0f : row == 1 ? (rect.Height - block) * 0.5f : rect.Height - block;
        baseline = top + (block - (font.Ascender(size) - font.Descender(size))) * 0.5f + font.Ascender(size);
    }
    UiRect rect = textComponent->Rect().Rect();
    // Baselines are measured down from the top and the caret up from the bottom. With a height of
    // 30, a baseline of 20 and a descender of -4, the caret starts at 30 - 24 = 6.
    float bottom = rect.Height - (baseline - font.Descender(size));
    float height = font.Ascender(size) - font.Descender(size);
    auto& caretRect = caretGraphic->Rect();
    caretRect.SetSizeDelta({ caretWidth, height });
    caretRect.SetAnchoredPosition({ x, bottom });
    glm::vec4 color = caretColor;
    color.a = CaretVisible() ? caretColor.a : 0.0f;
    caretGraphic->SetColor(color);
}

int InputField::CaretFromPoint(glm::vec2 screenPoint)
{
    if (!textComponent)
        return static_cast<int>(chars.size());
    const TextLayoutResult& layout = textComponent->Layout();
    UiRect rect = textComponent->Rect().Rect();
    // Made relative to the left edge of the rectangle, which is where CaretX is measured from.
    float x = textComponent->Rect().CanvasToLocalPoint(screenPoint).x - rect.X;
    size_t best = 0;
    float bestDistance = 1e30f;
    for (size_t i = 0; i < layout.CaretX.size(); ++i) {
        float d = std::abs(layout.CaretX[i] - x);
        // The nearest caret stop wins, and a tie keeps the earlier one. For stops 0, 10 and 20, x
        // = 14 gives entry 1, and 3 hidden characters make it position 4.
        if (d < bestDistance) {
            bestDistance = d;
            best = i;
        }
    }
    return static_cast<int>(best) + static_cast<int>(scrollOffset);
}

bool InputField::HandlesEvent(PointerEventType type) const
{
    // Click is claimed here and then swallowed in OnPointerEvent, because the press has already
    // done the work.
    return type == PointerEventType::Click || Selectable::HandlesEvent(type);
}

void InputField::OnPointerEvent(PointerEventType type, PointerEventData& data)
{
    switch (type) {
    case PointerEventType::Down:
        Selectable::OnPointerEvent(type, data);
        if (data.Button != 0 || !IsInteractable())
            return;
        if (EventSystem* system = EventSystem::Current())
            system->SetSelectedGameObject(&Object());
        // A field not yet focused is activated with its caret at the end; a focused one moves the
        // caret to the pressed point.
        if (!focused)
            ActivateInputField();
        else
            SetCaretPosition(CaretFromPoint(data.Position));
        return;
    case PointerEventType::Select:
        Selectable::OnPointerEvent(type, data);
        ActivateInputField();
        return;
    case PointerEventType::Deselect:
        Selectable::OnPointerEvent(type, data);
        DeactivateInputField();
        return;
    case PointerEventType::Click:
        return;
    default:
        Selectable::OnPointerEvent(type, data);
    }
}

} // namespace engine
