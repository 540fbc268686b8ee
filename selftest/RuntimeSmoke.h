#pragma once
// The runtime smoke capture: every arena, with the paddle and the ball of the same index, is
// equipped through the interface's own callbacks and photographed in its pickers and previews,
// then a real training match on it is driven through its scripted moments (border at rest and in
// motion, a bounce off each side wall, a goal, a Burst prepared and launched, a shield block)
// with the presentation's feedback checked after each. Reduced effects, pool reuse and the
// ability feedback counters close the run, which writes "runtime-report.json" last.
#include "engine/core/Routine.h"

#include <string_view>

class VexoGame;

namespace RuntimeSmoke {

inline constexpr std::string_view Switch = "-smokeCapture";
inline constexpr std::string_view ReportFile = "runtime-report.json";

// The routine of the switch: sweeps the first `arenas` arenas of the catalog (all of them
// unless told otherwise). A sweep of fewer than the catalog's arenas can never pass: its last
// check requires every arena.
engine::Routine Run(VexoGame& game, int arenas);
engine::Routine Start(VexoGame& game);

// Starts a training match in which the player's paddle has just returned a ball and raised a
// real shield, with a ball on its way back; fails when the shield did not cost its normal price.
void SetupShieldFeedbackTest(VexoGame& game);

} // namespace RuntimeSmoke
