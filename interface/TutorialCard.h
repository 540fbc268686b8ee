#pragma once
// The "COMO JOGAR" card of the lessons: the lesson's title and objective, the controls for touch
// or keyboard and mouse, and the accept and cancel actions it is shown with.
#include <functional>
#include <string>

namespace engine {
class Button;
class GameObject;
class Text;
} // namespace engine

class HudToolkit;

class TutorialCard {
public:
    explicit TutorialCard(HudToolkit& ui);

    void Construct();
    engine::GameObject* Root() const { return tutorialPanel; }
    void ShowTutorial(const std::string& title, const std::string& objective, bool touch, bool beforePlay,
        std::function<void()> accept, std::function<void()> cancel, bool abilitiesEnabled, bool explosiveBall);
    // Hides the card and forgets its actions.
    void HideTutorial();
    bool TutorialOpen() const;

private:
    HudToolkit& ui;
    engine::GameObject* tutorialPanel { nullptr };
    engine::Text *tutorialTitle {}, *tutorialObjective {}, *tutorialControls {}, *tutorialAction {};
    engine::Button* tutorialBack { nullptr };
    std::function<void()> tutorialAccept, tutorialCancel;
};
