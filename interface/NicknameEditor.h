#pragma once
// The nickname editor: a modal card over the loadout screen with the price of the change, one
// text field and the save and back buttons. It checks the new nickname here, before anything is
// sent; a nickname it accepts leaves the interface through `OnChangeNickname`, and whoever sends
// it reports back with SetNicknameStatus and, once it is changed, CloseNicknameEditor.
#include <optional>
#include <string>
#include <string_view>

namespace engine {
class Button;
class GameObject;
class InputField;
class RawImage;
class Text;
} // namespace engine

class HudToolkit;
struct HudCallbacks;

class NicknameEditor {
public:
    static constexpr int MinLength = 3;
    static constexpr int MaxLength = 20;
    static constexpr const char* RefusedMessage = "Confira os caracteres e o tamanho do apelido.";

    NicknameEditor(HudToolkit& ui, HudCallbacks& on);

    // Builds the card, hidden.
    void Construct();
    engine::GameObject* Root() const { return editor; }

    // The nickname to send: the typed text without surrounding white space, when what remains is
    // 3 to 20 ASCII letters, digits, hyphens or underscores; none otherwise.
    static std::optional<std::string> ValidNickname(std::string_view typed);

    // Opens on `current` with the status cleared and the controls available.
    void OpenNicknameEditor(const std::string& current);
    void CloseNicknameEditor();
    bool NicknameEditorOpen() const;
    // The status line; while busy the field and the save button take no input.
    void SetNicknameStatus(const std::string& message, bool busy);
    // The price of the next change in diamonds (0: the first change is free).
    void SetPrice(int price);
    // The save button: checks the field and raises the change, or says why it cannot.
    void Submit();

    // Read by tests.
    engine::InputField* Input() const { return input; }
    engine::Text* Status() const { return status; }
    engine::Button* SubmitButton() const { return submit; }
    engine::Text* PriceLabel() const { return priceLabel; }
    engine::RawImage* PriceIcon() const { return priceIcon; }
    engine::Text* SubmitLabel() const { return submitLabel; }
    engine::RawImage* SubmitIcon() const { return submitIcon; }
    engine::Text* SubmitAmount() const { return submitAmount; }

private:
    HudToolkit& ui;
    HudCallbacks& on;
    engine::GameObject* editor { nullptr };
    engine::InputField* input { nullptr };
    engine::Text* status { nullptr };
    engine::Text* priceLabel { nullptr };
    engine::RawImage* priceIcon { nullptr };
    engine::Button* submit { nullptr };
    engine::Text* submitLabel { nullptr };
    engine::RawImage* submitIcon { nullptr };
    engine::Text* submitAmount { nullptr };
};
