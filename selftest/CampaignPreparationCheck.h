#pragma once
// The home play button opens the preparation of stage 101 without serving; leaving it starts
// nothing, confirming it starts the stage with at most two chosen bonuses, and starting without
// a choice drops the previous one. The campaign progress and rules it installs are a fixture
// held in memory only; the controller's own are put back and the account's progress reloaded
// on every way out, and the main menu shown.
#include "engine/core/Routine.h"

namespace CaptureSteps {
class Script;
}

namespace CampaignPreparationCheck {

engine::Routine VerifyHomeCampaignPreparation(const CaptureSteps::Script& script);

} // namespace CampaignPreparationCheck
