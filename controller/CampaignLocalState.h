#pragma once
// The player's campaign state on this device, per account: the campaign progress (cleared
// stage, bosses met, bonus stock), the campaign rules received from the service with their
// local cache and clamps, and the equipped loadout with the ownership rules that decide what
// may be worn. Everything lives in the preferences store:
//
//   "campaign.progress.<account>.layout3"  progress JSON ("offline" signed out); the older
//                                          "campaign.progress.<account>" is read when absent,
//                                          seeded from "campaign.unlocked" when both are
//   "campaign.rules.layout3"               last valid rules JSON ("campaign.rules" older)
//   "vexo.equipment.<account>.<slot>"      loadout while signed in (slot arena, paddle, skin)
//   "arena", "paddle", "skin"              loadout while signed out
//   "vexo.equipment.migrated"              1 once the signed-out loadout went to an account
//
// Stored text that cannot be read (progress or rules) is copied to "<key>.unreadable" (a
// numbered key when taken) before defaults are used, so a later save never destroys it. The
// cleared stage only ever rises. What the interface must show goes out through the callback
// fields; an empty field does nothing.
#include "controller/CampaignAccount.h"
#include "engine/core/Routine.h"
#include "match/CampaignProgress.h"
#include "match/GearSlot.h"
#include "match/Loadout.h"
#include "match/PreparationBonus.h"
#include "protocol/CampaignRecords.h"

#include <functional>
#include <optional>
#include <string>

namespace engine {
class Preferences;
}
class VexoApi;

class CampaignLocalState {
public:
    // The controller's rules before any are cached or received: the current numbering.
    static CampaignRules DefaultRules();
    // A received or cached copy made safe to play (every field clamped, the stage count
    // converted to the current numbering); none gives the record's defaults, validated.
    static CampaignRules ValidRules(const std::optional<CampaignRules>& rules);

    // `account` may be null (no online client): always signed out. `selfTest` (a capture run)
    // never writes progress and equips without ownership checks.
    CampaignLocalState(engine::Preferences& store, CampaignAccount* account, bool selfTest);

    // --- Callbacks to the interface and the court ---------------------------------------------
    // GameHud.SetCampaignProgress(unlocked, cleared, rules, encounters).
    std::function<void(int unlocked, int cleared, const CampaignRules& rules, int encounters)> ProgressChanged;
    // GameHud.ConfigureCampaignBonuses(stock, pass): local plus bought stock per bonus.
    std::function<void(std::function<int(PreparationBonus)> stock, bool pass)> BonusesChanged;
    // The loadout now equipped: GameHud.ConfigureEquippedArena/ConfigurePaddle/Configure, and
    // the court too in self-test mode or on a menu screen.
    std::function<void(const Loadout& gear)> LoadoutShown;
    // A refused equip attempt's reason, for the pickers' notice line.
    std::function<void(const std::string& text)> CosmeticNotice;
    // A refused row no boss rewards (only the shop sells it): VexoPlatform.Locked() (opens the
    // shop with its notice).
    std::function<void()> StoreExclusive;
    // A match or stage is on the court (the controller's `playing`): the loadout is then not
    // restored behind it.
    std::function<bool()> MatchRunning;

    // --- Account -------------------------------------------------------------------------------
    bool Online() const;
    // The account the state is kept for: the signed-in id, or "offline".
    std::string AccountKey() const;
    bool HasCampaignPass() const;
    int BonusStock(PreparationBonus bonus) const; // local plus bought
    // The platform reported a changed inventory (sign-in, refresh, logout): the progress of the
    // account now signed in (reloaded only when its key changed) and its loadout.
    void OnInventoryChanged();

    // --- Progress ------------------------------------------------------------------------------
    // (Re)loads the progress when the account's key changed, then pushes bonuses and progress.
    void LoadCampaignProgress();
    void SaveCampaignProgress();
    void RefreshCampaignProgressHud();
    // A capture's fixture: progress and rules held in memory for one check, in self-test mode only
    // (where progress is never written), so the player's saved progress is never touched. Pushes
    // nothing; the check puts the pair it saved back the same way. Throws outside self-test.
    void ReplaceForCheck(const CampaignProgress& value, const CampaignRules& withRules);
    const CampaignProgress& Progress() const { return progress; }
    const std::string& ProgressKey() const { return progressKey; }
    // Highest playable stage: cleared + 1, within [1, rules' maxStages].
    int UnlockedStage() const;
    // The service confirmed `stage` as cleared: adopted only online and when it is higher than
    // the local value; newly earned boss gear is equipped for accounts without bought gear.
    void ApplyConfirmedCampaignProgress(int stage);
    // Progress changes of a stage, each saved and shown.
    bool RecordBossEncounter(int stage);
    bool SpendBonuses(PreparationBonus earned);
    PreparationBonus RecordClear(int stage);

    // --- Rules ---------------------------------------------------------------------------------
    const CampaignRules& Rules() const { return rules; }
    // The cached rules (validated) or the defaults; pushes the progress.
    void LoadCachedRules();
    // Adopts a reply of the rules route: validated, cached, shown, and the loadout restored
    // when no match is on (outside self-test mode). A reply without rules changes nothing.
    void AdoptRules(const CampaignConfiguration& reply);
    // The start-up routine: the cache, then the service's rules (current numbering first, then
    // the client's own version when the reply is of another layout). `api` null: the cache only.
    engine::Routine LoadCampaignRules(VexoApi* api);

    // --- Loadout -------------------------------------------------------------------------------
    Loadout CurrentLoadout() const { return loadout; }
    bool CanEquip(GearSlot slot, int index) const;
    // CanEquip, or (refused) the reason told through CosmeticNotice / StoreExclusive.
    bool CheckGear(GearSlot slot, int index);
    Loadout EligibleGear(Loadout gear) const;
    void ShowEquippedLoadout(Loadout gear);
    void EquipLoadout(Loadout gear);
    void SaveLoadout();
    std::string GearKey(const std::string& slot) const;
    // Restores the account's saved loadout, checked against ownership (start-up and every
    // inventory change); migrates the signed-out loadout to the first new account.
    void RefreshCampaignCosmetics();
    void SelectArena(int index);
    void SelectPaddle(int index);
    void SelectBall(int index);

private:
    bool Select(GearSlot slot, int index, int count);
    std::optional<std::string> SignedInId() const;

    engine::Preferences& store;
    CampaignAccount* account;
    bool selfTest;
    CampaignProgress progress;
    std::string progressKey;
    CampaignRules rules { DefaultRules() };
    Loadout loadout;
};
