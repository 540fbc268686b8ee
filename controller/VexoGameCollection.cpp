// The controller's side of the collection and the loadout: the arrow keys that page the vitrine,
// the arena drawn behind the vitrine or the arena carousel, and the gear comparison offered after
// a first boss clear, whose choice becomes the equipped loadout the next stage is played with.
#include "controller/CampaignFlow.h"
#include "controller/VexoGame.h"
#include "engine/input/Input.h"
#include "engine/render/Texture.h"
#include "interface/ArenaCarousel.h"
#include "interface/GameHud.h"
#include "interface/MatchHud.h"
#include "match/MatchSimulation.h"
#include "presentation/ArenaPresentation.h"

void VexoGame::VitrineKeys(bool platformOpen)
{
    if (!hud->CollectionVitrineOpen() || platformOpen)
        return;
    if (engine::Input::GetKeyDown(engine::Key::LeftArrow))
        hud->MoveCollectionVitrine(-1);
    if (engine::Input::GetKeyDown(engine::Key::RightArrow))
        hud->MoveCollectionVitrine(1);
}

void VexoGame::DrawCourtOrPreview()
{
    // The vitrine shows its set's arena in its own render texture; the carousel shows the arena
    // it previews on the court; otherwise the court shows the arena the interface holds for it
    // (a stage's, or the equipped one). Neither preview touches what is equipped.
    const bool vitrine = hud->CollectionDetailsOpen();
    const bool carousel = !vitrine && hud->Carousel().ArenaSelectionOpen();
    if (vitrine)
        hud->SetCollectionArenaTexture(arena->SetVitrinePreview(true));
    else
        arena->SetVitrinePreview(false);
    const int shown = vitrine ? hud->CollectionVitrineArena()
        : carousel            ? hud->Carousel().ArenaPreviewIndex()
                              : hud->Match().CourtArena();
    if (shown != arena->ActiveArenaIndex())
        arena->ApplyArena(shown);
    if (vitrine || carousel)
        arena->Draw(*arenaPreviewMatch, false, settings.reduced, carousel ? hud->Carousel().ArenaPreviewOffset() : 0.0f,
            paused);
    else
        arena->Draw(*match, playing, settings.reduced, 0.0f, paused);
}

void VexoGame::OfferGearComparison(const Loadout& reward)
{
    hud->ShowGearComparison(
        CurrentLoadout(), reward, [this](const Loadout& gear) { campaign->State().EquipLoadout(gear); });
}
