#pragma once
// The match preparation screen that comes before a training match or a duel: the mode, the
// equipment rows, the difficulty row (training only) and the start button.
#include <functional>

namespace engine {
class Button;
class GameObject;
class Text;
} // namespace engine

class EquipmentRows;
class HudToolkit;
struct HudCallbacks;

class MatchPreparationScreen {
public:
    MatchPreparationScreen(HudToolkit& ui, HudCallbacks& on, EquipmentRows& equipment);

    void Construct();
    engine::GameObject* Root() const { return matchPreparation; }
    // Told: a duel (online) or a training match, and the training difficulty 0..3.
    void SetOnline(bool online) { prepareOnline = online; }
    void SetDifficulty(int difficulty);
    // Refreshes the rows and the captions for the mode, and shows the screen.
    void Show();
    bool Online() const { return prepareOnline; }
    engine::Button* BackButton() const { return prepareBack; }

    // Raised: the back button, and a picker opened from the rows returning here.
    std::function<void()> Back;
    std::function<void()> Restore;

private:
    HudToolkit& ui;
    HudCallbacks& on;
    EquipmentRows& equipment;
    engine::GameObject* matchPreparation { nullptr };
    engine::Button* prepareBack { nullptr };
    engine::Text* prepareMode { nullptr };
    engine::GameObject* prepareDifficultyRow { nullptr };
    engine::Text* prepareDifficulty { nullptr };
    engine::Text* prepareAction { nullptr };
    bool prepareOnline { false };
};
