#pragma once
// The level badge opens the player's loadout; the first defeat of a boss offers its set, the
// confirmed set carries into the next stage with its attributes, and a chosen mix of current and
// new gear is what the court then shows. The equipped loadout and the campaign progress are put
// back on every way out; the progress it installs is a fixture held in memory only.
#include "engine/core/Routine.h"

#include <string>

class VexoGame;
namespace CaptureSteps {
class Script;
}

namespace CampaignLoadoutCheck {

engine::Routine VerifyCampaignLoadout(const CaptureSteps::Script& script);

} // namespace CampaignLoadoutCheck
