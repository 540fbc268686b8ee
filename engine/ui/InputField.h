#pragma once
// A single-line text field. Tapping it focuses it (platform text input starts); typed text,
// pasted text, Backspace/Delete, the arrows, Home and End edit it; Enter submits and ends the
// edit, as does focus moving elsewhere. The character limit counts UTF-16 code units, and a
// character that would not fit whole (a surrogate pair at the limit) is refused. E-mail content
// accepts only the characters of an address; password content shows one '*' per character.
#include "engine/core/Event.h"
#include "engine/ui/Selectable.h"

#include <glm/glm.hpp>

#include <string>
#include <string_view>

namespace engine {

class Graphic;
class Text;
class RectTransform;

class InputField : public Selectable {
public:
    enum class ContentType { Standard, EmailAddress, Password };

    InputField() = default;

    const std::string& Value() const { return text; }
    // Sets the text (cut to the limit) and raises OnValueChanged when it changed.
    void SetText(std::string value);
    void SetTextWithoutNotify(std::string value);
    // 0: no limit.
    int CharacterLimit() const { return characterLimit; }
    void SetCharacterLimit(int value);
    ContentType Content() const { return contentType; }
    void SetContentType(ContentType value);
    engine::Text* TextComponent() const { return textComponent; }
    void SetTextComponent(engine::Text* value);
    Graphic* Placeholder() const { return placeholder; }
    void SetPlaceholder(Graphic* value);
    glm::vec4 CaretColor() const { return caretColor; }
    void SetCaretColor(glm::vec4 value) { caretColor = value; }
    float CaretWidth() const { return caretWidth; }
    void SetCaretWidth(float value) { caretWidth = value; }
    float CaretBlinkRate() const { return caretBlinkRate; }
    void SetCaretBlinkRate(float value) { caretBlinkRate = value; }

    bool IsFocused() const { return focused; }
    void ActivateInputField();
    void DeactivateInputField();
    // Caret index in characters (code points), 0..length.
    int CaretPosition() const { return caret; }
    void SetCaretPosition(int value);
    // What the text component shows (masked for passwords).
    std::string DisplayText() const;
    bool CaretVisible() const;

    Event<const std::string&> OnValueChanged;
    Event<const std::string&> OnSubmit;
    Event<const std::string&> OnEndEdit;

    // Code units the text takes in UTF-16 (how limits count).
    static int Utf16Length(std::string_view utf8);

    // Inserts text at the caret as typing would (filters and the limit apply).
    void Insert(std::string_view utf8);

    bool HandlesEvent(PointerEventType type) const override;
    void OnPointerEvent(PointerEventType type, PointerEventData& data) override;

protected:
    void Update() override;
    void OnDisable() override;

private:
    void ProcessKeys();
    void Changed();
    void UpdateDisplay();
    void PlaceCaret();
    char32_t Validate(const std::u32string& current, size_t at, char32_t c) const;
    int CaretFromPoint(glm::vec2 screenPoint);

    std::string text;
    std::u32string chars; // the text decoded, kept in step with `text`
    int characterLimit { 0 };
    ContentType contentType { ContentType::Standard };
    engine::Text* textComponent { nullptr };
    Graphic* placeholder { nullptr };
    glm::vec2 textBasePosition { 0 };
    float scrollOffset { 0 };
    glm::vec4 caretColor { 0.196f, 0.196f, 0.196f, 1 };
    float caretWidth { 2 };
    float caretBlinkRate { 0.85f };
    float blinkStart { 0 };
    bool focused { false };
    int caret { 0 };
    class CaretGraphic* caretGraphic { nullptr };
};

} // namespace engine
