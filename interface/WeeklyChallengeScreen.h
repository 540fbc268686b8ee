#pragma once
// The weekly challenge tab: the play button with the challenge's length, the scoring rule and
// this week's board.
#include "interface/ProgressionPanel.h"

namespace engine {
class Button;
class GameObject;
} // namespace engine

class WeeklyChallengeScreen {
public:
    explicit WeeklyChallengeScreen(ProgressionPanel& panel);

    void Show(const RankTable& table);

    engine::Button* Play() const { return play; }
    engine::GameObject* Content() const { return content; }

private:
    ProgressionPanel& panel;
    engine::Button* play { nullptr };
    engine::GameObject* content { nullptr };
};
