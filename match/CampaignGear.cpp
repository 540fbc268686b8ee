/*
 * Works out gear bonuses, unlock requirements and player texts from a slot and a catalog row.
 * Configure fills two maps of service rules, one for balls and one for paddles, keyed by catalog
 * Id. The four bonus getters look there first and turn to the built-in numbers only when the row
 * has no rule. Attribute builds its text from those getters, so it follows the rules in force at
 * the time of the call. Unlocks run from boss to gear in RewardFor, and RequiredBoss searches that
 * mapping backwards.
 */
#include "match/CampaignGear.h"

#include "match/ArenaCatalog.h"
#include "match/BallCatalog.h"
#include "match/CampaignLayout.h"
#include "match/PaddleCatalog.h"

#include <algorithm>
#include <fmt/format.h>
#include <map>
#include <string_view>

namespace {

using Rules = std::map<std::string, GearBonus, std::less<>>;

// The map is a local static, built on first use, so it is ready even if another static initialiser
// asks for a bonus. PaddleRules works the same way.
Rules& BallRules()
{
    static Rules rules;
    return rules;
}

Rules& PaddleRules()
{
    static Rules rules;
    return rules;
}

// The transparent std::less<> comparator lets a string_view be looked up without building a
// std::string. The pointer returned is into the map and dies with the next Configure.
const GearBonus* Find(const Rules& rules, std::string_view id)
{
    auto it = rules.find(id);
    return it == rules.end() ? nullptr : &it->second;
}

// Bonuses grow with the boss that unlocks the row: stage 10 gives 2% and stage 100 gives 20%. Rows
// without a boss give 0.
int ByBoss(GearSlot slot, int index) { return CampaignGear::RequiredBoss(slot, index) / 5; }

// Built-in values, by the unclamped row index.
int FallbackCurveReduction(int index)
{
    switch (index) {
    case 10: return 10;
    case 13: return 11;
    case 14: return 8;
    case 15: return 6;
    default: return ByBoss(GearSlot::Ball, index);
    }
}

// Unlike the Burst cut, this one has no boss-based default, so balls won from bosses give 0 here
// unless a rule says otherwise.
int FallbackShieldReduction(int index)
{
    switch (index) {
    case 11: return 12;
    case 13: return 4;
    case 14: return 6;
    case 15: return 9;
    default: return 0;
    }
}

int FallbackPaddleWidth(int index)
{
    switch (index) {
    case 13: return 6;
    case 14: return 5;
    case 15: return 4;
    default: return ByBoss(GearSlot::Paddle, index);
    }
}

// Boss paddles have no built-in shield time; their built-in bonus is width alone.
int FallbackShieldDuration(int index)
{
    switch (index) {
    case 10: return 12;
    case 11: return 18;
    case 13: return 9;
    case 14: return 10;
    case 15: return 13;
    default: return 0;
    }
}

} // namespace

void CampaignGear::Configure(const std::vector<GearBonus>* rules)
{
    // Clearing comes before the null check so that signing out also drops the previous account's
    // rules.
    BallRules().clear();
    PaddleRules().clear();
    if (!rules)
        return;
    // Rules are copied into the maps, so the vector may go away after the call. Entries without an
    // id or a kind and entries of other kinds are skipped, and the last of two rules with the same
    // id and kind wins.
    for (const GearBonus& rule : *rules) {
        if (!rule.id || rule.id->empty() || !rule.kind)
            continue;
        if (*rule.kind == "ball")
            BallRules().insert_or_assign(*rule.id, rule);
        else if (*rule.kind == "paddle")
            PaddleRules().insert_or_assign(*rule.id, rule);
    }
}

// A rule replaces the built-in value outright, even when its number is 0; 75 from the service
// becomes 60.
int CampaignGear::CurveReduction(int index)
{
    if (const GearBonus* rule = Find(BallRules(), BallCatalog::Get(index).Id))
        return std::clamp(rule->curveReduction, 0, 60);
    return FallbackCurveReduction(index);
}

int CampaignGear::ShieldReduction(int index)
{
    if (const GearBonus* rule = Find(BallRules(), BallCatalog::Get(index).Id))
        return std::clamp(rule->shieldReduction, 0, 60);
    return FallbackShieldReduction(index);
}

int CampaignGear::PaddleWidth(int index)
{
    if (const GearBonus* rule = Find(PaddleRules(), PaddleCatalog::Get(index).Id))
        return std::clamp(rule->width, 0, 40);
    return FallbackPaddleWidth(index);
}

int CampaignGear::ShieldDuration(int index)
{
    if (const GearBonus* rule = Find(PaddleRules(), PaddleCatalog::Get(index).Id))
        return std::clamp(rule->shieldDuration, 0, 60);
    return FallbackShieldDuration(index);
}

// Without the special case the first boss would grant row 0, which RequiredBoss reports as needing
// no boss. CosmicVortex shows why the last value is taken from Ball: it grants row 1 twice and
// ball 2.
Loadout CampaignGear::RewardFor(const CampaignBoss& boss)
{
    if (boss == CampaignBoss::NexusSentinel)
        return { ArenaCatalog::NexusPrimeIndex, ArenaCatalog::NexusPrimeIndex, ArenaCatalog::NexusPrimeIndex };
    return { boss.Arena, boss.Arena, boss.Ball };
}

// The answer depends on the slot: row 2 needs stage 20 as a ball but stage 30 as an arena. Row 12
// passes the early return and is found through the first boss's reward.
int CampaignGear::RequiredBoss(GearSlot slot, int index)
{
    if (index == 0 || index == ArenaCatalog::NebularIndex || ArenaCatalog::IsStoreExclusive(index))
        return 0;
    for (const CampaignBoss* boss : CampaignBoss::All())
        if (RewardFor(*boss).Get(slot) == index)
            return boss->Stage;
    return 0;
}

// Walks from the last world down, so the first hit is the highest boss passed. In the current
// layout, going from 15 to 45 passes 20 and 40 and returns only the boss of 40. Stages come from
// BossStage because a boss's own Stage is tied to the 10-per-world numbering.
const CampaignBoss* CampaignGear::LatestReward(int previous, int cleared, int layout)
{
    const auto& all = CampaignBoss::All();
    for (int world = static_cast<int>(all.size()) - 1; world >= 0; --world) {
        int stage = CampaignLayout::BossStage(world, layout);
        if (stage > previous && stage <= cleared)
            return all[world];
    }
    return nullptr;
}

std::string CampaignGear::Name(GearSlot slot, int index)
{
    switch (slot) {
    case GearSlot::Paddle:
        return std::string(PaddleCatalog::Get(index).Name);
    case GearSlot::Ball:
        return std::string(BallCatalog::Get(index).Name);
    default:
        return std::string(ArenaCatalog::Get(index).Name);
    }
}

// Zero bonuses are left out of the text. With built-in values paddle 14 reads "+5% largura · +10%
// duração do escudo", and paddle 11, with no extra width, starts directly with its shield time.
std::string CampaignGear::Attribute(GearSlot slot, int index)
{
    switch (slot) {
    case GearSlot::Paddle: {
        int width = PaddleWidth(index);
        int duration = ShieldDuration(index);
        std::string text;
        if (width > 0)
            text = fmt::format("+{}% largura", width);
        if (duration > 0)
            text += fmt::format("{}+{}% duração do escudo", text.empty() ? "" : " · ", duration);
        return text.empty() ? "Largura padrão" : text;
    }
    case GearSlot::Arena:
        return "Visual da mesa";
    default: {
        std::string text = "Burst";
        if (int cut = CurveReduction(index); cut > 0)
            text += fmt::format(" · −{}% recarga do Burst", cut);
        if (int cut = ShieldReduction(index); cut > 0)
            text += fmt::format(" · −{}% recarga do escudo", cut);
        return text;
    }
    }
}

// Arenas and balls share ids, so the prefix keeps them apart: row 10 is "arena:AuroraIon" as an
// arena and plain "AuroraIon" as a ball.
std::string CampaignGear::Asset(GearSlot slot, int index)
{
    switch (slot) {
    case GearSlot::Paddle:
        return "paddle:" + std::string(PaddleCatalog::Get(index).Id);
    case GearSlot::Ball:
        return std::string(BallCatalog::Get(index).Id);
    default:
        return "arena:" + std::string(ArenaCatalog::Get(index).Id);
    }
}
