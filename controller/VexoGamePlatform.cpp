// The online client at start-up: the service origin from the command line, the client added
// beside the controller and connected to the account screens, and its callbacks.
#include "controller/VexoGame.h"

#include "controller/CampaignFlow.h"
#include "controller/DuelClient.h"

#include "engine/core/Args.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "online/HudAccountScreens.h"
#include "online/HudSocialScreens.h"
#include "online/HudEconomyScreens.h"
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
    economyScreens = std::make_unique<HudEconomyScreens>(*hud);
    economyScreens->Snapshot = [this]() -> const PlatformBootstrap* {
        const auto& data = platform->Data();
        return data ? &*data : nullptr;
    };
    platform->UseEconomyScreens(*economyScreens);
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
    // The chats and friends on their screens; the friends shortcut and the chat buttons reach
    // the client's social member.
    socialScreens = std::make_unique<HudSocialScreens>(*hud);
    platform->ConnectSocial(*socialScreens);
    socialScreens->Connect(*platform);
    ConnectProgression();
    platform->InventoryChanged = [this] {
        if (campaign)
            campaign->State().OnInventoryChanged();
    };
    // A duel's end settles its reward through the match settlement, on the online client's
    // object so that the settlement outlives the duel that asked for it.
    DuelCompleted = [this](const std::string& matchId) {
        platform->Link().Start(platform->Settlement().DuelCompleted(matchId));
    };
    // The chat's duel availability: busy while a duel is being joined or played.
    platform->AvailableForDuel = [this] { return !duelClient || (!duelClient->Starting() && !duelClient->HasSocket()); };
}
