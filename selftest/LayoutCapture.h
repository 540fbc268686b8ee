#pragma once
// The layout capture: the window goes through seven sizes from a small phone in portrait to a
// landscape desktop; in each, with a training match running, the arena frame must fit the play
// area, every visible button the safe area, the paddle lane and the ability buttons must keep their
// touch rules, and pause, continue and exit must work through real taps; the match and the menus
// are photographed. Then the campaign reward panel, the home screen with rewards and its floating
// chat, the collection and the command screens are photographed, the shield controls are checked in
// every arena, and the match HUD of the weekly challenge and of a duel is driven through the duel
// client's message handler. The start-up window must fit the desktop's work area.
// "layout-report.json" is written only at the end of a passing run.
#include "engine/core/Routine.h"
#include "engine/core/Window.h"

#include <array>
#include <string>
#include <string_view>
#include <vector>

class GameHud;
class VexoGame;

namespace LayoutCapture {

inline constexpr std::string_view Switch = "-layoutCapture";
inline constexpr std::string_view ReportFile = "layout-report.json";

struct WindowSize {
    int Width { 0 };
    int Height { 0 };
};
// In the order the capture visits them.
inline constexpr std::array<WindowSize, 7> WindowSizes { { { 360, 640 }, { 348, 754 }, { 384, 832 }, { 693, 987 },
    { 960, 640 }, { 1280, 720 }, { 540, 960 } } };

// Whether a start-up window of width x height leaves the margins a desktop needs inside the work
// area: 32 pixels across and 48 down (title bar and borders).
bool FitsWorkArea(int width, int height, engine::RectInt workArea);

// The screenshots a passing run writes, in the order it writes them.
std::vector<std::string> Screenshots();

engine::Routine Start(VexoGame& game);

// The match HUD's touch rules: the paddle lane takes drags anywhere on it, clear of the court
// and of the ability buttons; each ability button has an enlarged target that an incidental
// movement does not cancel and a real drag does. Throws the rule's English text.
void ValidateAbilityTouch(const GameHud& hud);

// The campaign victory panel: its parts stacked without overlap inside the panel, a home button
// large enough to press, and reward tiles that rise once from below to rest. Throws the rule's
// English text as an invalid-operation error.
void VerifyCampaignRewardLayout(GameHud& hud);

// The floating home chat opened and set to `expanded` by a tap on its own button: its message
// list must then be tall enough for the state. Throws an invalid-operation error.
void VerifyHomeChatLayout(GameHud& hud, bool expanded);

} // namespace LayoutCapture
