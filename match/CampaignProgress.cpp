/*
 * Restores a stored campaign record to the current stage numbering and keeps the rules for earning
 * and spending preparation bonuses. Load brings the fields into range, and the later methods build
 * on that: they take stage numbers of the current layout and index `stock` in the order of
 * Choices. RecordClear adds to the stock and Spend takes from it. Load writes to the store only to
 * set unreadable text aside; saving the record is left to the caller.
 */
#include "match/CampaignProgress.h"

#include "engine/core/Log.h"
#include "engine/core/Preferences.h"
#include "match/CampaignLayout.h"
#include "match/campaign/CampaignRun.h"

#include <algorithm>
#include <fmt/format.h>

namespace {

// The range test runs first, so a stage such as 0 never reaches IsBoss.
bool IsCurrentBossStage(int stage)
{
    return stage >= 1 && stage <= CampaignLayout::StageCount && CampaignLayout::IsBoss(stage, CampaignLayout::Current);
}

// The first free key beside `key` for keeping unreadable text.
std::string AsideKey(const std::string& key, const engine::Preferences& store)
{
    std::string aside = key + ".unreadable";
    // With "k.unreadable" taken this tries "k.unreadable.2", then ".3", so text kept earlier is
    // not overwritten.
    for (int n = 2; store.HasKey(aside); ++n)
        aside = key + ".unreadable." + std::to_string(n);
    return aside;
}

} // namespace

CampaignProgress CampaignProgress::Load(const std::string& key, int legacyUnlocked)
{
    return Load(key, legacyUnlocked, engine::Preferences::Default());
}

CampaignProgress CampaignProgress::Load(const std::string& key, int legacyUnlocked, engine::Preferences& store)
{
    CampaignProgress progress;
    bool present = store.HasKey(key);
    if (present) {
        std::string text = store.GetString(key);
        protocol::Json parsed = protocol::ParseJson(text);
        if (text.empty() || parsed.is_null()) {
            // Nothing there to keep; anything else unreadable may be the player's data.
        } else if (!protocol::FromJson(parsed, progress)) {
            // Back to the defaults, so no field filled before the read failed can survive.
            progress = CampaignProgress {};
            std::string aside = AsideKey(key, store);
            store.SetString(aside, text);
            engine::Log::Warning(fmt::format(
                "Stored campaign progress \"{}\" could not be read; kept as \"{}\", starting a new record.", key, aside));
        }
    }

    // An unreadable record still counts as present and starts from 0, not from the legacy count. 8
    // unlocked stages mean 7 cleared; 0 unlocked stays at 0.
    if (!present)
        progress.cleared = std::max(0, legacyUnlocked - 1);
    // Converted even when already in the current numbering, where it only clamps to the stages
    // there are: stored text may hold any number.
    progress.cleared = CampaignLayout::ToCurrentStage(progress.cleared, progress.layoutVersion);
    // Stamped after the conversion, which needs the stored version to know how `cleared` was
    // numbered.
    progress.layoutVersion = CampaignLayout::Current;
    progress.FitStock();
    // Clears never stock past the limit and spending never below zero; a stored count outside
    // that would show as a count the player cannot have.
    for (auto& count : progress.stock)
        count = std::clamp(count, 0, StockLimit);
    return progress;
}

// A short list gains zeros at its end and a long one loses its tail, so the counts that remain
// keep their index and each index of Choices is valid in `stock`.
void CampaignProgress::FitStock()
{
    if (stock.size() != Choices.size())
        stock.resize(Choices.size(), 0);
}

int CampaignProgress::IndexOf(PreparationBonus bonus)
{
    for (size_t i = 0; i < Choices.size(); ++i)
        if (Choices[i] == bonus)
            return static_cast<int>(i);
    return -1;
}

bool CampaignProgress::RecordBossEncounter(int stage)
{
    if (!IsCurrentBossStage(stage) || cleared >= stage)
        return false;
    // World index 2 gives the value 4. The boss check above keeps stages outside the layout away
    // from the shift.
    int bit = 1 << CampaignLayout::World(stage, CampaignLayout::Current);
    if (encounteredBosses & bit)
        return false;
    encounteredBosses |= bit;
    return true;
}

bool CampaignProgress::HasFacedBoss(int stage, int cleared, int encounters)
{
    if (!IsCurrentBossStage(stage))
        return false;
    int bit = 1 << CampaignLayout::World(stage, CampaignLayout::Current);
    // A cleared boss counts as met even without its bit, because RecordBossEncounter sets none
    // once the stage is cleared.
    return cleared >= stage || (encounters & bit) != 0;
}

int CampaignProgress::Count(PreparationBonus bonus) const
{
    int index = IndexOf(bonus);
    // Being const, this cannot call FitStock, so a list that is too short reads as 0 here.
    return index >= 0 && index < static_cast<int>(stock.size()) ? stock[index] : 0;
}

bool CampaignProgress::PassRequired(PreparationBonus bonus)
{
    return bonus == PreparationBonus::ShieldReserve || bonus == PreparationBonus::QuickCooldown;
}

PreparationBonus CampaignProgress::FilterStageBonuses(PreparationBonus selected, bool boss, bool openingUsesEnergy)
{
    if (boss)
        return selected;
    PreparationBonus kept = PreparationBonus::ExtraLife | PreparationBonus::WidePaddle;
    if (!openingUsesEnergy)
        kept |= PreparationBonus::OpeningAttack;
    return selected & kept;
}

PreparationBonus CampaignProgress::FilterStageBonuses(PreparationBonus selected, int stage, const CampaignRules& rules)
{
    // Uses the layout of the given rules, not the current one, so the stage number is read in its
    // own numbering.
    bool boss = CampaignLayout::IsBoss(stage, rules.layoutVersion);
    bool openingUsesEnergy = CampaignRun::UsesReactorEscape(stage, rules.bossEvery, rules.layoutVersion)
        || CampaignRun::UsesPixelCircuit(stage, rules.bossEvery, rules.layoutVersion);
    return FilterStageBonuses(selected, boss, openingUsesEnergy);
}

int CampaignProgress::SelectedCount(PreparationBonus selected)
{
    int n = 0;
    for (PreparationBonus choice : Choices)
        n += HasBonus(selected, choice);
    return n;
}

bool CampaignProgress::Spend(PreparationBonus selected, bool pass)
{
    FitStock();
    if (SelectedCount(selected) > 2)
        return false;
    // The whole selection is checked before anything is taken; taking in this loop could lose the
    // first bonus when the second fails. An empty selection passes and returns true.
    for (size_t i = 0; i < Choices.size(); ++i) {
        if (!HasBonus(selected, Choices[i]))
            continue;
        if (stock[i] <= 0 || (PassRequired(Choices[i]) && !pass))
            return false;
    }
    for (size_t i = 0; i < Choices.size(); ++i)
        if (HasBonus(selected, Choices[i]))
            --stock[i];
    return true;
}

PreparationBonus CampaignProgress::RecordClear(int stage, bool pass)
{
    // Replaying a cleared stage earns nothing.
    if (cleared >= stage)
        return PreparationBonus::None;
    cleared = stage;
    if (stage != 5 && !IsCurrentBossStage(stage))
        return PreparationBonus::None;

    FitStock();
    // Without the pass only the first four choices are granted (the pass bonuses are last).
    int n = pass ? 6 : 4;
    // Stage 5 starts at choice 0 and the boss of world index 0 at choice 1. World index 3 gives 4,
    // which wraps to choice 0 without the pass and stays choice 4 with it.
    int start = stage == 5 ? 0 : CampaignLayout::World(stage, CampaignLayout::Current) + 1;
    for (int i = 0; i < n; ++i) {
        int index = (start + i) % n;
        // A full choice passes the grant on to the next. When all n are full the clear still
        // stands, but None is returned.
        if (stock[index] < StockLimit) {
            ++stock[index];
            return Choices[index];
        }
    }
    return PreparationBonus::None;
}
