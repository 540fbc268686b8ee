// The equipped arena, paddle and ball: which rows the player may equip, the refusal notices, the
// pickers' choices and the preferences the loadout is kept under. Without a signed-in account the
// loadout lives under the bare "arena", "paddle" and "skin" keys; ownership is what the local
// campaign progress has unlocked (bought items need the online client).
#include "controller/VexoGame.h"

#include "engine/core/Preferences.h"
#include "interface/GameHud.h"
#include "match/ArenaCatalog.h"
#include "match/BallCatalog.h"
#include "match/CampaignGear.h"
#include "match/CampaignLayout.h"
#include "match/PaddleCatalog.h"
#include "presentation/ArenaPresentation.h"

#include <fmt/format.h>

#include <algorithm>

Loadout VexoGame::CurrentLoadout() const { return { settings.arenaIndex, settings.paddleIndex, settings.skin }; }

bool VexoGame::CanEquip(GearSlot slot, int index) const
{
    if (index == 0)
        return true;
    const int boss = CampaignGear::RequiredBoss(slot, index);
    if (boss <= 0)
        return false;
    return progress.cleared >= CampaignLayout::ToCurrentStage(boss, 1);
}

bool VexoGame::CheckGear(GearSlot slot, int index)
{
    if (smoke || CanEquip(slot, index))
        return true;
    if (index == 13)
        hud->ShowCosmeticNotice("Resgate este item no Passe Premium.");
    else if (slot == GearSlot::Arena && ArenaCatalog::IsStoreExclusive(index))
        // The shop belongs to the online client; until it answers, the pickers say where the
        // item is sold.
        hud->ShowCosmeticNotice("Este visual está na loja. A prévia pode ser vista na seleção.");
    else
        hud->ShowCosmeticNotice(fmt::format("Derrote o chefe da fase {0} para liberar este item.",
            CampaignLayout::ToCurrentStage(CampaignGear::RequiredBoss(slot, index), 1)));
    return false;
}

Loadout VexoGame::EligibleGear(Loadout gear) const
{
    if (!CanEquip(GearSlot::Arena, gear.Arena))
        gear.Arena = 0;
    if (!CanEquip(GearSlot::Paddle, gear.Paddle))
        gear.Paddle = 0;
    if (!CanEquip(GearSlot::Ball, gear.Ball))
        gear.Ball = 0;
    return gear;
}

void VexoGame::ShowEquippedLoadout(Loadout gear)
{
    settings.arenaIndex = std::clamp(gear.Arena, 0, ArenaCatalog::Count - 1);
    settings.paddleIndex = std::clamp(gear.Paddle, 0, PaddleCatalog::Count - 1);
    settings.skin = std::clamp(gear.Ball, 0, BallCatalog::Count - 1);
    hud->ConfigureEquippedArena(settings.arenaIndex);
    hud->ConfigurePaddle(settings.paddleIndex);
    hud->Configure(settings.difficulty, settings.skin, settings.sound, settings.reduced, settings.music);
    // A running match keeps the court it started on.
    if (smoke || hud->IsPreMatchScreen()) {
        SetCourtArena(settings.arenaIndex);
        SetEncounterEquipment(settings.skin, settings.paddleIndex);
    }
}

void VexoGame::EquipLoadout(Loadout gear)
{
    if (!smoke)
        gear = EligibleGear(gear);
    ShowEquippedLoadout(gear);
    SaveLoadout();
}

std::string VexoGame::GearKey(const std::string& slot) const { return slot; }

void VexoGame::SaveLoadout()
{
    engine::Preferences& prefs = engine::Preferences::Default();
    prefs.SetInt(GearKey("arena"), settings.arenaIndex);
    prefs.SetInt(GearKey("paddle"), settings.paddleIndex);
    prefs.SetInt(GearKey("skin"), settings.skin);
    prefs.Save();
}

void VexoGame::SelectArena(int index)
{
    if (index < 0 || index >= ArenaCatalog::Count || !CheckGear(GearSlot::Arena, index))
        return;
    Loadout gear = CurrentLoadout();
    gear.Arena = index;
    EquipLoadout(gear);
}

void VexoGame::SelectPaddle(int index)
{
    if (index < 0 || index >= PaddleCatalog::Count || !CheckGear(GearSlot::Paddle, index))
        return;
    Loadout gear = CurrentLoadout();
    gear.Paddle = index;
    EquipLoadout(gear);
}

void VexoGame::SelectBall(int index)
{
    if (index < 0 || index >= BallCatalog::Count || !CheckGear(GearSlot::Ball, index))
        return;
    Loadout gear = CurrentLoadout();
    gear.Ball = index;
    EquipLoadout(gear);
}
