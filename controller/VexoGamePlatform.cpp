// The online client at start-up: the service origin from the command line, the client added
// beside the controller and connected to the account screens, and its callbacks.
#include "controller/VexoGame.h"

#include "controller/CampaignFlow.h"

#include "engine/core/Args.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "online/HudAccountScreens.h"
#include "online/PlatformArguments.h"
#include "online/VexoPlatform.h"

#include <stdexcept>

void VexoGame::ConstructPlatform()
{
    const std::vector<std::string>& args = engine::Args::All();
    PlatformOriginChoice choice = PlatformArguments::Origin(args);
    bool named = choice.Named;
    if (!choice.Error.empty()) {
        engine::Log::Error(choice.Error);
        named = false;
    }

    accountScreens = std::make_unique<HudAccountScreens>(*hud);
    platform = &Object().AddComponent<VexoPlatform>();
    try {
        platform->Construct(*accountScreens, choice.Origin);
    } catch (const std::invalid_argument& e) {
        // A malformed origin on the command line: say so and play offline against the built-in
        // service address, with no gate at start-up.
        engine::Log::Error("The service origin \"" + choice.Origin + "\" given with "
            + std::string(PlatformArguments::Flag) + " is not a valid origin (" + e.what() + "); playing offline");
        named = false;
        platform->Construct(*accountScreens, PlatformArguments::DefaultOrigin);
    }
    // Only a service named on the command line is asked for an account at start-up; without one
    // the game plays offline and the account tab opens the gate on request.
    platformGate = named;
    ConnectProgression();
    platform->InventoryChanged = [this] {
        if (campaign)
            campaign->State().OnInventoryChanged();
    };
}
