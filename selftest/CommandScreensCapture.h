#pragma once
// The command screens, photographed with fixed sample data so their layout can be reviewed
// without an account: first the equipment pickers' way in and out, then thirty menu and online
// screens opened one by one from the main menu (each with its buttons checked against the safe
// area), the battle pass with its claim and shop routes, and every page of the paddle picker.
// The layout and mode captures run it as one of their steps; it leaves the main menu showing,
// the player profile cleared and the paddle picker on its first page, also when it fails.
#include "engine/core/Routine.h"

#include <string>
#include <vector>

class GameHud;
namespace CaptureSteps {
class Script;
}

namespace CommandScreensCapture {

// The pictures a passing run writes, in the order it writes them: the thirty screens, then one
// per paddle picker page ("raquetes-pagina-1.png" ...).
std::vector<std::string> Screenshots();
// How many screens the table opens.
int ScreenCount();

engine::Routine CaptureCommandScreens(const CaptureSteps::Script& script);

// The paddle picker's pages: five cards a page.
int PaddlePreviewPageCount(const GameHud& hud);
// Opens the paddle picker on page `index`.
void ShowPaddlePreviewPage(GameHud& hud, int index);

// Every paddle preview at the shared card size; the arena, paddle and ball pickers open from the
// training preparation, show their last card and return to it; a picker opened from the
// collection returns to the collection. Throws an invalid-operation error.
void ValidateEquipmentNavigation(GameHud& hud);

// The battle pass: the preview season's art and thirty tiers scrolled to the last, then a sample
// season whose shop button and free claim route while the pass is not owned and whose premium
// claim works once it is. The claim and shop callbacks are replaced by recorders for the check
// and put back however it ends.
engine::Routine CheckBattlePass(GameHud& hud);

} // namespace CommandScreensCapture
