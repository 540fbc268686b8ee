// The duel's screens on the interface object: made on first use, once the online overlay they
// draw into exists.
#include "interface/DuelScreens.h"
#include "interface/GameHud.h"

DuelScreens& GameHud::Duels()
{
    if (!duelScreens)
        duelScreens = std::make_unique<DuelScreens>(
            toolkit, *this, *account, [this] { ShowModes(); }, [this] { HideModes(); });
    return *duelScreens;
}

void GameHud::QueueNotice(const std::string& message) { Duels().QueueNotice(message); }

void GameHud::ShowDuelChoices() { Duels().ShowDuelChoices(); }
