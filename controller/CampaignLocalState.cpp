/*
 * Keeps a player's stage progress, stage rules and equipped gear in step with the preferences
 * store and tells the interface through the callback fields. The account key drives it: an
 * inventory change reloads progress when the key differs and then restores the gear, whose
 * ownership checks read the cleared stage. Cached and received rules pass through the same clamps,
 * and the highest playable stage is derived from them. A chosen item is checked, placed in the
 * loadout held in memory and then written under keys that depend on who is signed in. In self-test
 * mode progress is not written and equipping skips the ownership check.
 */
#include "controller/CampaignLocalState.h"

#include "engine/core/Log.h"
#include "engine/core/Preferences.h"
#include "match/ArenaCatalog.h"
#include "match/BallCatalog.h"
#include "match/CampaignGear.h"
#include "match/CampaignLayout.h"
#include "match/PaddleCatalog.h"
#include "protocol/VexoApi.h"

#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <stdexcept>
#include <utility>

namespace {

constexpr const char* OfflineAccount = "offline";
constexpr const char* RulesKey = "campaign.rules.layout3";
constexpr const char* OlderRulesKey = "campaign.rules";
constexpr const char* MigratedKey = "vexo.equipment.migrated";

// Copies unreadable stored text to the first free key beside `key`, so that whatever replaces
// it can never destroy what the player might still recover.
std::string KeepAside(engine::Preferences& store, const std::string& key, std::string text)
{
    // With "k.unreadable" and "k.unreadable.2" both present, the text goes to "k.unreadable.3", so
    // earlier copies are not overwritten.
    std::string aside = key + ".unreadable";
    for (int n = 2; store.HasKey(aside); ++n)
        aside = key + ".unreadable." + std::to_string(n);
    store.SetString(aside, std::move(text));
    return aside;
}

float ClampFinite(float value, float low, float high, float fallback)
{
    // The finite test has to come first, because std::clamp hands a NaN straight back. An infinite
    // value also takes the fallback, not the nearer bound.
    return std::clamp(std::isfinite(value) ? value : fallback, low, high);
}

} // namespace

CampaignRules CampaignLocalState::DefaultRules()
{
    // Only the numbering fields are set; lives, continues and obstacle timings keep the record's
    // own defaults.
    CampaignRules defaults;
    defaults.layoutVersion = CampaignLayout::Current;
    defaults.maxStages = CampaignLayout::StageCount;
    defaults.bossEvery = CampaignLayout::StagesPerCollection;
    return defaults;
}

CampaignRules CampaignLocalState::ValidRules(const std::optional<CampaignRules>& received)
{
    const CampaignRules defaults;
    CampaignRules r = received.value_or(defaults);
    // Taken from the layout, so a spacing sent by the service has no effect.
    r.bossEvery = CampaignLayout::StagesPerCollection;
    r.startingLives = std::clamp(r.startingLives, 1, 10);
    // The count is converted while layoutVersion still names the numbering it arrived in. Setting
    // the version first would make an older count pass for a current one. The limits of 20 and 200
    // apply to the converted number.
    r.maxStages = std::clamp(CampaignLayout::ToCurrentStage(r.maxStages, r.layoutVersion), 20, 200);
    r.maxContinues = std::clamp(r.maxContinues, 0, 3);
    r.layoutVersion = CampaignLayout::Current;
    r.bossHealth = std::clamp(r.bossHealth, 1, 10);
    r.continueCoinCost = std::clamp(r.continueCoinCost, 50, 100000);
    // An interval of 60 becomes 30 and one of 1 becomes 4, while a NaN becomes the record's
    // default.
    r.obstacleInterval = ClampFinite(r.obstacleInterval, 4.0f, 30.0f, defaults.obstacleInterval);
    r.obstacleWarning = ClampFinite(r.obstacleWarning, 0.6f, 3.0f, defaults.obstacleWarning);
    r.obstacleDuration = ClampFinite(r.obstacleDuration, 1.0f, 6.0f, defaults.obstacleDuration);
    return r;
}

CampaignLocalState::CampaignLocalState(engine::Preferences& store, CampaignAccount* account, bool selfTest)
    : store(store)
    , account(account)
    , selfTest(selfTest)
{
}

// --- Account ------------------------------------------------------------------------------------

bool CampaignLocalState::Online() const { return account && account->Online(); }

std::optional<std::string> CampaignLocalState::SignedInId() const
{
    if (!Online())
        return std::nullopt;
    std::string id = account->AccountId();
    // Without an id there is no account to keep anything under; act as signed out rather than
    // share one key among every such account.
    if (id.empty())
        return std::nullopt;
    return id;
}

std::string CampaignLocalState::AccountKey() const { return SignedInId().value_or(OfflineAccount); }

bool CampaignLocalState::HasCampaignPass() const { return account && account->HasCampaignPass(); }

int CampaignLocalState::BonusStock(PreparationBonus bonus) const
{
    return progress.Count(bonus) + (account ? account->PurchasedBonusCount(bonus) : 0);
}

// Progress is loaded before the gear, because CanEquip compares the cleared stage with the boss
// stage. The other order would judge the new account's gear by the previous account's progress.
void CampaignLocalState::OnInventoryChanged()
{
    LoadCampaignProgress();
    RefreshCampaignCosmetics();
}

// --- Progress -----------------------------------------------------------------------------------

void CampaignLocalState::LoadCampaignProgress()
{
    const std::string base = "campaign.progress." + AccountKey();
    const std::string key = base + ".layout3";
    // The key starts empty, so the first call loads. Later calls with the same key keep the
    // progress in memory but still run the callbacks below, since bought stock or the pass may
    // have changed.
    if (key != progressKey) {
        progressKey = key;
        const int legacyUnlocked = store.GetInt("campaign.unlocked", 1);
        // The older entry is read only while the current key is absent. Saves go to progressKey,
        // so they leave the older entry as it was.
        progress = CampaignProgress::Load(store.HasKey(key) ? key : base, legacyUnlocked, store);
        // Unreadable text was kept aside in memory; write that copy out at once.
        if (!selfTest)
            store.Save();
    }
    // Stock is handed over as a function, so the receiver gets the count as it stands when it
    // asks. The function captures this object and must not outlive it.
    if (BonusesChanged)
        BonusesChanged([this](PreparationBonus bonus) { return BonusStock(bonus); }, HasCampaignPass());
    RefreshCampaignProgressHud();
}

void CampaignLocalState::SaveCampaignProgress()
{
    // An empty key means that no progress has been loaded yet, so there is no entry to write to.
    if (selfTest || progressKey.empty())
        return;
    store.SetString(progressKey, protocol::Encode(progress));
    store.Save();
}

void CampaignLocalState::RefreshCampaignProgressHud()
{
    if (ProgressChanged)
        ProgressChanged(UnlockedStage(), progress.cleared, rules, progress.encounteredBosses);
}

void CampaignLocalState::ReplaceForCheck(const CampaignProgress& value, const CampaignRules& withRules)
{
    if (!selfTest)
        throw std::logic_error("Campaign progress can only be replaced in self-test mode");
    progress = value;
    rules = withRules;
}

int CampaignLocalState::UnlockedStage() const
{
    // With 80 stages, 0 cleared gives 1, 12 gives 13 and 80 stays at 80. The inner max keeps the
    // upper bound at 1 or more, since std::clamp requires low not to exceed high.
    return std::clamp(progress.cleared + 1, 1, std::max(1, rules.maxStages));
}

void CampaignLocalState::ApplyConfirmedCampaignProgress(int stage)
{
    if (!Online() || progressKey.empty())
        return;
    stage = std::min(stage, CampaignLayout::StageCount);
    // A repeated or late confirmation stops here, so it neither lowers the cleared stage nor
    // equips gear a second time.
    if (stage <= progress.cleared)
        return;
    // Kept before the overwrite, because the reward lookup needs both the old and the new cleared
    // stage.
    const int previous = progress.cleared;
    progress.cleared = stage;
    const CampaignBoss* boss = CampaignGear::LatestReward(previous, stage, progress.layoutVersion);
    // Equipping comes after the raise: EquipLoadout checks the gear against progress.cleared and
    // would otherwise put row 0 in place of a reward not yet earned. The Online() test above
    // ensures that account is not null.
    if (boss && !account->HasOwnedGear())
        EquipLoadout(CampaignGear::RewardFor(*boss));
    SaveCampaignProgress();
    RefreshCampaignProgressHud();
    if (!MatchRunning || !MatchRunning())
        RefreshCampaignCosmetics();
}

bool CampaignLocalState::RecordBossEncounter(int stage)
{
    if (!progress.RecordBossEncounter(stage))
        return false;
    SaveCampaignProgress();
    RefreshCampaignProgressHud();
    return true;
}

bool CampaignLocalState::SpendBonuses(PreparationBonus earned)
{
    if (!progress.Spend(earned, HasCampaignPass()))
        return false;
    SaveCampaignProgress();
    RefreshCampaignProgressHud();
    return true;
}

PreparationBonus CampaignLocalState::RecordClear(int stage)
{
    PreparationBonus reward = progress.RecordClear(stage, HasCampaignPass());
    SaveCampaignProgress();
    RefreshCampaignProgressHud();
    return reward;
}

// --- Rules --------------------------------------------------------------------------------------

void CampaignLocalState::LoadCachedRules()
{
    // The older key is only a fallback; ValidRules converts the stage count it holds. Empty text
    // counts as no cache.
    const char* key = store.HasKey(RulesKey) ? RulesKey : store.HasKey(OlderRulesKey) ? OlderRulesKey : nullptr;
    std::string text = key ? store.GetString(key) : std::string();
    if (!text.empty()) {
        CampaignRules cached;
        protocol::Json parsed = protocol::ParseJson(text);
        if (parsed.is_object() && protocol::FromJson(parsed, cached)) {
            rules = ValidRules(cached);
        } else {
            // A key was found if this point is reached, as text is empty without one. The rules in
            // memory keep the value they had.
            std::string aside = KeepAside(store, key, std::move(text));
            engine::Log::Warning(
                fmt::format("Cached campaign rules \"{}\" could not be read; kept as \"{}\", using the built-in rules.",
                    key, aside));
            store.Save();
        }
    }
    RefreshCampaignProgressHud();
}

void CampaignLocalState::AdoptRules(const CampaignConfiguration& reply)
{
    if (!reply.campaign)
        return;
    rules = ValidRules(reply.campaign);
    // The validated rules are cached rather than the raw reply, so the stored stage count and
    // layout version agree.
    store.SetString(RulesKey, protocol::Encode(rules));
    store.Save();
    RefreshCampaignProgressHud();
    if (!selfTest && (!MatchRunning || !MatchRunning()))
        RefreshCampaignCosmetics();
}

engine::Routine CampaignLocalState::LoadCampaignRules(VexoApi* api)
{
    // Loading the cache before the first request gives the game rules to use while it waits, and
    // they stay in force if no reply comes.
    LoadCachedRules();
    if (!api)
        co_return;
    std::optional<CampaignConfiguration> first;
    co_await api->Send<CampaignConfiguration>(
        "GET", "/v1/vexo/rules", NoBody {}, [&](CampaignConfiguration reply) { first = std::move(reply); }, nullptr,
        std::nullopt, CampaignLayout::Current);
    if (!first)
        co_return;
    if (first->campaign && first->campaign->layoutVersion == CampaignLayout::Current) {
        // Set only once the service has answered in the current layout. ServerSupportsStage reads
        // it to decide whether stages above 8 can be registered.
        api->CampaignVersion = CampaignLayout::Current;
        AdoptRules(*first);
        co_return;
    }
    // A service of an older numbering: ask again in the client's own version and convert.
    std::optional<CampaignConfiguration> second;
    co_await api->Send<CampaignConfiguration>(
        "GET", "/v1/vexo/rules", NoBody {}, [&](CampaignConfiguration reply) { second = std::move(reply); }, nullptr);
    // If the second request fails, the first reply still serves, because ValidRules converts it by
    // its own layout version.
    AdoptRules(second ? *second : *first);
}

// --- Loadout ------------------------------------------------------------------------------------

bool CampaignLocalState::CanEquip(GearSlot slot, int index) const
{
    const int count = slot == GearSlot::Arena ? ArenaCatalog::Count
        : slot == GearSlot::Paddle            ? PaddleCatalog::Count
                                              : BallCatalog::Count;
    if (index < 0 || index >= count)
        return false;
    // Row 0 needs no ownership in any slot, which is what lets EligibleGear fall back to it.
    if (index == 0)
        return true;
    if (account && account->OwnsCosmetic(CampaignGear::Asset(slot, index)))
        return true;
    const int boss = CampaignGear::RequiredBoss(slot, index);
    if (boss <= 0)
        return false;
    // The boss stage is given in the legacy numbering and must be converted before it is compared
    // with the cleared stage.
    return progress.cleared >= CampaignLayout::ToCurrentStage(boss, CampaignLayout::Legacy);
}

bool CampaignLocalState::CheckGear(GearSlot slot, int index)
{
    if (selfTest || CanEquip(slot, index))
        return true;
    // Tested before the boss lookup, so a refused row 13 gives the pass notice in every slot,
    // whatever boss is tied to it.
    if (index == 13) {
        if (CosmeticNotice)
            CosmeticNotice("Resgate este item no Passe Premium.");
    } else if (CampaignGear::RequiredBoss(slot, index) <= 0) {
        // No boss rewards it: the row is only sold (the shop's arenas, and the paddles and balls
        // of the same rows), so the shop is where it can be had, never "stage 0".
        if (StoreExclusive)
            StoreExclusive();
    } else if (CosmeticNotice) {
        CosmeticNotice(fmt::format("Derrote o chefe da fase {0} para liberar este item.",
            CampaignLayout::ToCurrentStage(CampaignGear::RequiredBoss(slot, index), CampaignLayout::Legacy)));
    }
    return false;
}

// Slots are judged one by one: a refused paddle becomes 0 while the arena and ball stay.
Loadout CampaignLocalState::EligibleGear(Loadout gear) const
{
    if (!CanEquip(GearSlot::Arena, gear.Arena))
        gear.Arena = 0;
    if (!CanEquip(GearSlot::Paddle, gear.Paddle))
        gear.Paddle = 0;
    if (!CanEquip(GearSlot::Ball, gear.Ball))
        gear.Ball = 0;
    return gear;
}

void CampaignLocalState::ShowEquippedLoadout(Loadout gear)
{
    // The clamps matter most in self-test mode, where EquipLoadout passes gear on without
    // EligibleGear's range check.
    loadout.Arena = std::clamp(gear.Arena, 0, ArenaCatalog::Count - 1);
    loadout.Paddle = std::clamp(gear.Paddle, 0, PaddleCatalog::Count - 1);
    loadout.Ball = std::clamp(gear.Ball, 0, BallCatalog::Count - 1);
    if (LoadoutShown)
        LoadoutShown(loadout);
}

void CampaignLocalState::EquipLoadout(Loadout gear)
{
    if (!selfTest)
        gear = EligibleGear(gear);
    ShowEquippedLoadout(gear);
    SaveLoadout();
}

std::string CampaignLocalState::GearKey(const std::string& slot) const
{
    std::optional<std::string> id = SignedInId();
    // For id "a1" the slot "skin" gives "vexo.equipment.a1.skin"; signed out it is plain "skin".
    return id ? "vexo.equipment." + *id + "." + slot : slot;
}

void CampaignLocalState::SaveLoadout()
{
    store.SetInt(GearKey("arena"), loadout.Arena);
    store.SetInt(GearKey("paddle"), loadout.Paddle);
    store.SetInt(GearKey("skin"), loadout.Ball);
    store.Save();
}

void CampaignLocalState::RefreshCampaignCosmetics()
{
    // The arena key stands for the whole loadout, because SaveLoadout writes all three slots
    // together.
    const bool first = SignedInId().has_value() && !store.HasKey(GearKey("arena"));
    // MigratedKey is shared by all accounts in the store, so only the first new account inherits
    // the signed-out gear. Later ones start from 0.
    const bool migrate = first && !store.HasKey(MigratedKey);
    auto read = [&](const char* slot, int count) {
        const int fallback = migrate ? store.GetInt(slot, 0) : 0;
        return std::clamp(store.GetInt(GearKey(slot), fallback), 0, count - 1);
    };
    Loadout gear { read("arena", ArenaCatalog::Count), read("paddle", PaddleCatalog::Count),
        read("skin", BallCatalog::Count) };
    if (first && gear == Loadout {} && !(account && account->HasOwnedGear())) {
        // A new account starts in the newest set it already earned.
        if (const CampaignBoss* boss = CampaignGear::LatestReward(0, progress.cleared, progress.layoutVersion))
            gear = CampaignGear::RewardFor(*boss);
    }
    // Saved gear is checked again because ownership may have changed. Outside a first sign-in the
    // reduced loadout is shown but not written, so the saved choice survives until something is
    // next equipped.
    ShowEquippedLoadout(EligibleGear(gear));
    if (first) {
        store.SetInt(MigratedKey, 1);
        SaveLoadout();
    }
}

bool CampaignLocalState::Select(GearSlot slot, int index, int count)
{
    // An index out of range is refused without a notice; only CheckGear explains a refusal.
    if (index < 0 || index >= count || !CheckGear(slot, index))
        return false;
    // The whole loadout goes through EquipLoadout, so the other two slots are checked again as
    // well.
    Loadout gear = loadout;
    gear.Set(slot, index);
    EquipLoadout(gear);
    return true;
}

void CampaignLocalState::SelectArena(int index) { Select(GearSlot::Arena, index, ArenaCatalog::Count); }
void CampaignLocalState::SelectPaddle(int index) { Select(GearSlot::Paddle, index, PaddleCatalog::Count); }
void CampaignLocalState::SelectBall(int index) { Select(GearSlot::Ball, index, BallCatalog::Count); }
