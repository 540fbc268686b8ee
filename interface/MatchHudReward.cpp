// The match result card's reward line and its two buttons (doubling the reward by a video,
// retrying the confirmation), shown by SetMatchReward.
#include "engine/core/GameObject.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "interface/HudCallbacks.h"
#include "interface/HudToolkit.h"
#include "interface/MatchHud.h"
#include "presentation/ArenaPresentation.h"

// Adds the reward area to the match result card once, looking the card up as the parent of the
// result body. The text line stays visible, while the two buttons share one rectangle and start
// hidden.
engine::GameObject* MatchHud::ResultCard() const { return resultBody ? resultBody->Object().Parent() : nullptr; }

void MatchHud::ConstructRewardLine()
{
    engine::GameObject* card = ResultCard();
    // Without a result body there is no card to build on, and a second call stops here, so the
    // card never gets a duplicate line or buttons.
    if (!card || matchReward)
        return;
    matchReward = &ui.Label(*card, "Treino offline · sem moedas", 40, 549, 880, 69, 26, ArenaPresentation::Cyan,
        engine::TextAnchor::MiddleCenter, true);
    auto& doubleReward = ui.SurfaceButton(
        *card, "VER VÍDEO  /  x2 RECOMPENSA", 40, 646, 880, 80, [this] { HudToolkit::Raise(on.OnRewardDouble); }, 28,
        false);
    doubleButton = &doubleReward.Object();
    doubleLabel = doubleButton->GetComponentInChildren<engine::Text>();
    auto& retry = ui.SurfaceButton(
        *card, "TENTAR CONFIRMAR NOVAMENTE", 40, 646, 880, 80, [this] { HudToolkit::Raise(on.OnRewardRetry); }, 26,
        false);
    retryButton = &retry.Object();
    // Both buttons sit at 40, 646 with size 880 by 80, so showing them together would stack them.
    HudToolkit::SetShown(doubleButton, false);
    HudToolkit::SetShown(retryButton, false);
}
