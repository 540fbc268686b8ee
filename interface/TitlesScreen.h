#pragma once
// The titles tab: the owned titles (or every title) with their bonuses, and the button that
// equips one, takes the equipped one off, or shows a locked one as such.
#include "interface/ProgressionPanel.h"

#include <functional>

namespace engine {
class Button;
class GameObject;
} // namespace engine

class TitlesScreen {
public:
    explicit TitlesScreen(ProgressionPanel& panel);

    // Draws the titles of `player`; `redraw` draws the whole tab again after a filter change.
    void Show(const PlayerProgress& player, std::function<void()> redraw);

    bool ShowAllTitles() const { return showAllTitles; }
    engine::Button* OwnedFilter() const { return owned; }
    engine::Button* AllFilter() const { return all; }
    engine::GameObject* Content() const { return content; }

private:
    ProgressionPanel& panel;
    bool showAllTitles { false };
    engine::Button *owned {}, *all {};
    engine::GameObject* content { nullptr };
};
