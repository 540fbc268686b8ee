#pragma once
// The player's campaign progress on this device: the highest cleared stage, the bosses met, and
// the stock of preparation bonuses with the rules to spend and earn them. Stored as JSON in the
// preferences store (keys = field names).
#include "match/PreparationBonus.h"
#include "protocol/RecordJson.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace engine {
class Preferences;
}
struct CampaignRules;

struct CampaignProgress {
    static constexpr int StockLimit = 9;
    // The bonuses that can be stocked, in stock order.
    static constexpr std::array<PreparationBonus, 6> Choices { PreparationBonus::ExtraLife, PreparationBonus::WidePaddle,
        PreparationBonus::OpeningAttack, PreparationBonus::EnergyReserve, PreparationBonus::ShieldReserve,
        PreparationBonus::QuickCooldown };

    std::int32_t cleared { 0 }; // highest cleared stage, numbered by layoutVersion
    std::int32_t layoutVersion { 0 }; // 0 in a new record, read as the legacy numbering
    std::int32_t encounteredBosses { 0 }; // bit w: the boss of world w has been met
    std::vector<std::int32_t> stock = std::vector<std::int32_t>(Choices.size(), 0); // one count per choice

    // The progress stored under `key`, converted to the current numbering. When the key is
    // absent, the legacy unlocked stage count seeds `cleared`. Stored text that cannot be read
    // is copied to a key of its own (and a warning logged) before a new record is returned, so
    // the next save cannot destroy it.
    static CampaignProgress Load(const std::string& key, int legacyUnlocked, engine::Preferences& store);
    static CampaignProgress Load(const std::string& key, int legacyUnlocked);

    // Marks the boss of `stage` as met; true only the first time, and only before it is cleared.
    bool RecordBossEncounter(int stage);
    static bool HasFacedBoss(int stage, int cleared, int encounters);

    int Count(PreparationBonus bonus) const;
    // Bonuses usable only with the campaign pass.
    static bool PassRequired(PreparationBonus bonus);
    // What a stage keeps of the selected bonuses: boss stages keep all, others only the life,
    // the wide paddle and (unless it would fill energy instead) the opening attack.
    static PreparationBonus FilterStageBonuses(PreparationBonus selected, bool boss, bool openingUsesEnergy);
    // The same filter for a stage of the given rules: a boss stage of their layout keeps all; the
    // reactor-escape and pixel-circuit stages turn the opening attack into energy, so drop it.
    static PreparationBonus FilterStageBonuses(PreparationBonus selected, int stage, const CampaignRules& rules);
    static int SelectedCount(PreparationBonus selected);
    // Takes one of each selected bonus; false (and nothing taken) for more than 2, one out of
    // stock, or a pass bonus without the pass.
    bool Spend(PreparationBonus selected, bool pass);
    // Records a clear of `stage` and returns the bonus it grants, or None.
    PreparationBonus RecordClear(int stage, bool pass);

private:
    static int IndexOf(PreparationBonus bonus);
    void FitStock();
};
VEXO_RECORD(CampaignProgress, cleared, layoutVersion, encounteredBosses, stock)
