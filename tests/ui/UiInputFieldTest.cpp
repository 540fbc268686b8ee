/*
 * Feeds simulated text, keys, clipboard contents and mouse presses to an input field and checks
 * its value, displayed text, focus and events. The fixture builds a box holding a text node and a
 * placeholder, then subscribes recorders to the field's three events. Its helpers send one piece
 * of input per scene update. A field must have focus, by direct activation or a tap, before typed
 * input reaches it.
 */
#include "UiFixture.h"

#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"

using namespace engine;
using uitest::UiFixture;

namespace {

class FieldFixture : public UiFixture {
protected:
    void SetUp() override
    {
        // The base fixture goes first: the lines below already use its scene and canvas object.
        UiFixture::SetUp();
        events = &scene.CreateObject("Input events").AddComponent<EventSystem>();
        auto& box = ImageAt(canvasObject, "Digite uma mensagem", 70, 1320, 693, 80);
        field = &box.Object().AddComponent<InputField>();
        field->SetTargetGraphic(&box);
        auto& textNode = Node("Text", &box.Object());
        // Insets the text 20 on both sides of the 693 wide box: 693 - 2 * 20 = 653, the width that
        // the long-text test checks against.
        Position(textNode, 20, 0, 653, 80);
        text = &textNode.Object().AddComponent<Text>();
        text->SetFontSize(28);
        text->SetAlignment(TextAnchor::MiddleLeft);
        text->SetSupportRichText(false);
        auto& hintNode = Node("Placeholder", &box.Object());
        Position(hintNode, 20, 0, 653, 80);
        hint = &hintNode.Object().AddComponent<Text>();
        hint->SetText("Digite uma mensagem");
        field->SetTextComponent(text);
        field->SetPlaceholder(hint);
        // The recorders keep each reported value in order, so a test can check how often an event
        // fired as well as with what.
        field->OnValueChanged.Subscribe([this](const std::string& v) { changes.push_back(v); });
        field->OnSubmit.Subscribe([this](const std::string& v) { submitted.push_back(v); });
        field->OnEndEdit.Subscribe([this](const std::string& v) { ended.push_back(v); });
    }
    void Type(const std::string& utf8)
    {
        Input::SimulateText(utf8);
        scene.Update();
        Input::BeginFrame();
    }
    // The release comes after the update, so the key counts as held while the field handles it.
    // Modifiers are left alone: a caller holds Control around this call.
    void Key(engine::Key key)
    {
        Input::SimulateKey(key, true);
        scene.Update();
        Input::BeginFrame();
        Input::SimulateKey(key, false);
    }
    InputField* field { nullptr };
    Text* text { nullptr };
    Text* hint { nullptr };
    std::vector<std::string> changes, submitted, ended;
};

} // namespace

TEST_F(FieldFixture, LimitCountsUtf16UnitsAndKeepsSurrogatePairsWhole)
{
    field->SetCharacterLimit(5);
    field->ActivateInputField();
    Type("abcd");
    Type("😀"); // two units: 4 + 2 would pass the limit
    EXPECT_EQ(field->Value(), "abcd");
    // One UTF-16 unit though two UTF-8 bytes, so 4 + 1 just reaches the limit of 5.
    Type("é");
    EXPECT_EQ(field->Value(), "abcdé");
    EXPECT_EQ(InputField::Utf16Length(field->Value()), 5);

    field->SetCharacterLimit(3);
    // 2 + 2 units exceed 3; cutting after the third would leave half a pair, so the result stays
    // one unit short of the limit.
    field->SetText("ab😀");
    EXPECT_EQ(field->Value(), "ab") << "the pair at the boundary is dropped, not split";
    field->SetText("a😀");
    EXPECT_EQ(field->Value(), "a😀");
    EXPECT_EQ(InputField::Utf16Length("a😀"), 3);
}

TEST_F(FieldFixture, TypingEditingAndSubmitting)
{
    field->ActivateInputField();
    EXPECT_TRUE(field->IsFocused());
    Type("Olá mundo");
    EXPECT_FALSE(hint->Enabled()) << "the placeholder hides once there is text";
    // Backspace takes the final "o", then Home and Delete take the leading "O", leaving "lá mund".
    Key(Key::Backspace);
    Key(Key::Home);
    Key(Key::Delete);
    EXPECT_EQ(field->Value(), "lá mund");
    Key(Key::End);
    Type("!");
    EXPECT_EQ(field->Value(), "lá mund!");
    // Return both submits and ends the edit, so each list gets exactly one entry.
    Key(Key::Return);
    EXPECT_FALSE(field->IsFocused());
    EXPECT_EQ(submitted, (std::vector<std::string> { "lá mund!" }));
    EXPECT_EQ(ended, (std::vector<std::string> { "lá mund!" }));
    EXPECT_FALSE(changes.empty());
    Type("ignored while not focused");
    EXPECT_EQ(field->Value(), "lá mund!");
}

TEST_F(FieldFixture, BackspaceRemovesAWholeEmoji)
{
    field->ActivateInputField();
    Type("a😀");
    Key(Key::Backspace);
    EXPECT_EQ(field->Value(), "a");
}

TEST_F(FieldFixture, PasteDropsLineBreaksAndRespectsTheLimit)
{
    field->SetCharacterLimit(8);
    field->ActivateInputField();
    // Without its breaks the text is "linhaumdois", 11 characters, of which the limit keeps the
    // first 8.
    Input::SetClipboard("linha\num\r\ndois");
    Input::SimulateKey(Key::LeftControl, true);
    Key(Key::V);
    Input::SimulateKey(Key::LeftControl, false);
    EXPECT_EQ(field->Value(), "linhaumd");
    EXPECT_TRUE(submitted.empty()) << "a pasted line break is not Enter";
}

TEST_F(FieldFixture, EmailContentAcceptsOnlyAddressCharacters)
{
    field->SetContentType(InputField::ContentType::EmailAddress);
    field->ActivateInputField();
    // Dropped are the space, the "ã", the second "@" and the second of two consecutive dots.
    Type("jo ão@x@y..com");
    EXPECT_EQ(field->Value(), "joo@xy.com");
}

TEST_F(FieldFixture, PasswordShowsStarsAndCanBeRevealed)
{
    field->SetContentType(InputField::ContentType::Password);
    field->ActivateInputField();
    Type("senha 123");
    EXPECT_EQ(field->Value(), "senha 123");
    EXPECT_EQ(text->Value(), "*********");
    // The shown text must change at once: no scene update runs before the next check.
    field->SetContentType(InputField::ContentType::Standard);
    EXPECT_EQ(text->Value(), "senha 123");
}

TEST_F(FieldFixture, TappingFocusesAndTappingElsewhereEndsTheEdit)
{
    ImageAt(canvasObject, "Elsewhere", 0, 0, 200, 200);
    // Pointer y runs upward while the box was placed from the top: its middle is 1320 + 40 = 1360
    // down.
    Input::SimulateMouseMove({ 200, 1920 - 1360 });
    Input::SimulateMouseButton(0, true);
    Frame();
    Input::SimulateMouseButton(0, false);
    Frame();
    EXPECT_TRUE(field->IsFocused());
    EXPECT_TRUE(Input::TextInputActive());
    Input::SimulateMouseMove({ 100, 1920 - 100 });
    Input::SimulateMouseButton(0, true);
    // The press alone ends the edit; no release is sent.
    Frame();
    EXPECT_FALSE(field->IsFocused());
    EXPECT_FALSE(Input::TextInputActive());
    EXPECT_EQ(ended.size(), 1u);
}

TEST_F(FieldFixture, LongTextShowsThePartAroundTheCaret)
{
    field->ActivateInputField();
    std::string longText;
    for (int i = 0; i < 80; ++i)
        longText += static_cast<char>('a' + i % 26);
    Type(longText);
    EXPECT_LT(text->Value().size(), longText.size());
    // Compares with the tail of equal length, since how many letters fit depends on the font.
    EXPECT_EQ(longText.substr(longText.size() - text->Value().size()), text->Value()) << "the end, where the caret is";
    EXPECT_LE(text->PreferredWidth(), 653.0f);
    Key(Key::Home);
    EXPECT_EQ(longText.substr(0, text->Value().size()), text->Value());
}

TEST_F(FieldFixture, CaretBlinksOnRealTime)
{
    field->ActivateInputField();
    EXPECT_TRUE(field->CaretVisible());
    // The period is 1 / 0.85 = 1.18 s, so the caret hides after 0.59 s. The next step reaches 1.3
    // s, which is 0.12 s into the second period, and it shows again.
    Time::Advance(0.7); // past half of the 0.85 Hz period
    EXPECT_FALSE(field->CaretVisible());
    Time::Advance(0.6);
    EXPECT_TRUE(field->CaretVisible());
}
