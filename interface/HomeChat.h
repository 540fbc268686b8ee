#pragma once
// The global chat on the home screen: the two-line preview under the shortcuts, which opens the
// floating chat, and the floating chat itself, a panel on the bottom of the safe area that can
// be expanded to nearly its whole height. Both are built once with the home screen and only
// shown, hidden and laid out afterwards.
#include "interface/SocialWidgets.h"
#include "presentation/ResponsiveLayout.h"

#include <array>
#include <functional>
#include <string>

namespace engine {
class Button;
class GameObject;
class InputField;
class Text;
} // namespace engine

class HomeScreen;
class HudToolkit;
struct HudCallbacks;

class HomeChat {
public:
    static constexpr float CollapsedLimit = 795.0f;
    static constexpr float ExpandedMargin = 36.0f;

    HomeChat(HudToolkit& ui, HudCallbacks& on, HomeScreen& home);

    void Construct();
    engine::GameObject* Overlay() const { return overlay; }
    engine::GameObject* Panel() const { return panel; }
    engine::Button* Preview() const { return preview; }
    engine::Button* ExpandButton() const { return expand; }
    bool Open() const;
    bool Expanded() const { return expanded; }

    // Collapsed, notice and input emptied, on top of everything, laid out for the current fit.
    void Show();
    void Close();
    void Layout(const ResponsiveLayout::Fit& fit);
    void ToggleExpanded();
    void SetPreviewLines(const std::array<std::string, 2>& lines);

    SocialMessageList& Messages() { return messages; }
    engine::InputField* Input() const { return input; }
    engine::Text* Notice() const { return notice; }
    const std::array<engine::Text*, 2>& PreviewLines() const { return previewLines; }

    // Redraws the floating list from scratch (what the home chat shows).
    std::function<void()> Redraw;
    // Closes any moderation dialog over the chat.
    std::function<void()> CloseDialogs;

private:
    void Send();

    HudToolkit& ui;
    HudCallbacks& on;
    HomeScreen& home;

    engine::Button* preview { nullptr };
    std::array<engine::Text*, 2> previewLines {};
    engine::GameObject* overlay { nullptr };
    engine::GameObject* panel { nullptr };
    engine::GameObject* list { nullptr };
    engine::Button *expand {}, *close {}, *send {};
    engine::Text* expandLabel { nullptr };
    engine::InputField* input { nullptr };
    engine::Text* notice { nullptr };
    SocialMessageList messages;
    bool expanded { false };
};
