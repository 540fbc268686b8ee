#pragma once
// The settings screen: sound effects, music and motion switches, the opening replay and the
// application's version.
#include <functional>

namespace engine {
class GameObject;
class Text;
} // namespace engine

class HudToolkit;
struct HudCallbacks;

class SettingsScreen {
public:
    SettingsScreen(HudToolkit& ui, HudCallbacks& on);

    void Construct();
    engine::GameObject* Root() const { return settings; }
    void Show();
    // Told: the switches' states, shown in their captions.
    void ApplySettingsCaptions(bool sound, bool music, bool reducedMotion);

    // Raised by "REVER ABERTURA" after OnMenu.
    std::function<void()> ReplayOpening;

    static const char* ApplicationVersion();

private:
    HudToolkit& ui;
    HudCallbacks& on;
    engine::GameObject* settings { nullptr };
    engine::Text *soundText {}, *musicText {}, *effectsText {};
};
