#pragma once
// The redeem tab: a code field and the button that sends the trimmed code, refusing a code
// shorter than five characters on the spot.
#include "interface/ProgressionPanel.h"

#include <string>

namespace engine {
class Button;
class InputField;
} // namespace engine

class RedeemScreen {
public:
    static constexpr int MinimumLength = 5;
    static constexpr int MaximumLength = 48;

    explicit RedeemScreen(ProgressionPanel& panel);

    void Show();
    // The button's action: trims the typed code and raises it, or says to check it.
    void Submit();

    engine::InputField* Field() const { return field; }
    engine::Button* Send() const { return send; }

private:
    ProgressionPanel& panel;
    engine::InputField* field { nullptr };
    engine::Button* send { nullptr };
};
