#pragma once
// Scripted checks of the home screen and the modes menu that press their real buttons with
// synthetic taps and check where each press leads. Each routine puts back every callback and
// every piece of interface state it replaced, also when it fails midway, logs its success line
// and returns to its caller. Failures are invalid-operation errors with an English message.
#include "engine/core/Routine.h"

class GameHud;

namespace NavigationChecks {

// The level badge and the offline and online profile, the nickname editor's paid and free
// prices, the mission, mail and friends shortcuts and the mission badge, the five navigation
// tabs (running VerifyModesRoutes on the Modes tab), the campaign map and the home play button.
// Leaves the home screen showing.
engine::Routine VerifyHomeRoutes(GameHud& hud, bool pvpEnabled);

// The modes menu's training, campaign and weekly-challenge cards and their way back, the PvP
// card taking presses exactly when `pvpEnabled`, and the large back button to the home screen.
engine::Routine VerifyModesRoutes(GameHud& hud, bool pvpEnabled);

} // namespace NavigationChecks
