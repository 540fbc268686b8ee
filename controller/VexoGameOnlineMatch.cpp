// The match against the machine as the online client sees it: a training match is started
// through the client's offline branch (which also abandons a sign-in in progress), an online
// match is opened on the service before play, and when either ends the result card shows what
// the settlement says ("Treino offline · sem moedas" for one played without the service).
#include "controller/VexoGame.h"

#include "match/MatchSimulation.h"
#include "online/VexoPlatform.h"

void VexoGame::StartTrainingMatch()
{
    if (!platform || !platform->Constructed()) {
        StartMatch();
        return;
    }
    platform->Settlement().Offline([this] { StartMatch(); });
}

void VexoGame::StartOnlineMatch()
{
    if (!platform || !platform->Constructed())
        return;
    platform->Settlement().Begin(settings.difficulty, CurrentLoadout().Ball, [this] { StartMatch(); });
}

void VexoGame::MatchAgainstMachineEnded()
{
    if (platform && platform->Constructed() && match)
        platform->Settlement().Complete(*match);
}

void VexoGame::LeaveOnlineMatch()
{
    if (platform && platform->Constructed())
        platform->Settlement().Abandon();
}
