/*
 * Turns the progression records into the numbers, states and Portuguese texts that the screens
 * draw. Nothing is stored between calls, and the current time comes in as an argument, so a result
 * depends on the arguments alone. One tab filter feeds the mission list, its pending count and its
 * renewal line, which keeps the three in agreement. Dates pass through one parser that answers
 * none for bad text, and each caller picks its own fallback.
 */
#include "interface/ProgressionRules.h"

#include "engine/text/Format.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

namespace {

// The position in this array is the tab number, so reordering it moves missions between tabs and
// must be matched in RepeatableTab.
constexpr std::array<std::string_view, 4> Periods { "daily", "weekly", "monthly", "repeatable" };
constexpr int RepeatableTab = 3;

bool InTab(const VexoMission& mission, int tab)
{
    // The range test must stay ahead of the array access. A mission without a period, or with an
    // unknown one, belongs to no tab.
    return tab >= 0 && tab < static_cast<int>(Periods.size()) && mission.period && *mission.period == Periods[tab];
}

bool Is(const protocol::Text& text, std::string_view value) { return text && *text == value; }

} // namespace

std::optional<engine::DateTimeOffset> ProgressionRules::ParseDate(const protocol::Text& text, bool assumeUtc)
{
    if (!text || text->empty())
        return std::nullopt;
    // The text is tried as it stands first, so an offset written in it wins and "Z" is added only
    // after that fails.
    if (auto parsed = engine::DateTimeOffset::Parse(*text))
        return parsed;
    if (assumeUtc)
        return engine::DateTimeOffset::Parse(*text + "Z");
    return std::nullopt;
}

double ProgressionRules::Fraction(double value, double total)
{
    // A zero or negative total becomes 1 and cannot divide by zero: 30 of 120 gives 0.25, and 3 of
    // 0 gives 3, cut to 1 below.
    const double share = value / std::max(total, 1.0);
    if (!(share > 0.0)) // negative or not a number
        return 0.0;
    return std::min(share, 1.0);
}

ProgressionRules::SeasonEnd ProgressionRules::SeasonClock(const protocol::Text& seasonEndsAt, TimePoint now)
{
    SeasonEnd end;
    auto parsed = ParseDate(seasonEndsAt, true);
    // An unreadable end date leaves Expired false, so it yields no banner and does not by itself
    // close the season.
    if (!parsed)
        return end;
    const double left = std::chrono::duration<double, std::ratio<86400>>(parsed->Utc() - now).count();
    end.Parsed = true;
    // Rounding up keeps the last partial day: 0.2 days left counts as 1, while 0 or -0.5 gives 0
    // and the season is over.
    end.Days = static_cast<long long>(std::ceil(left));
    end.Expired = end.Days <= 0;
    return end;
}

std::string ProgressionRules::SeasonBanner(const SeasonEnd& end, int previewDays)
{
    // A preview length of 1 or more hides the real season state, even an ended one.
    if (previewDays >= 1)
        return "PRÉVIA DE TESTE  ·  " + std::to_string(previewDays) + " DIAS";
    if (end.Expired)
        return "TEMPORADA ENCERRADA";
    if (end.Parsed)
        return "TERMINA EM " + std::to_string(end.Days) + (end.Days == 1 ? " DIA" : " DIAS");
    return {};
}

int ProgressionRules::ReachedTiers(const PlayerProgress& progress)
{
    return static_cast<int>(std::count_if(progress.tiers.begin(), progress.tiers.end(),
        [&](const PassTier& tier) { return progress.passXp >= tier.xp; }));
}

double ProgressionRules::PassFraction(const PlayerProgress& progress)
{
    if (progress.tiers.empty())
        return 0.0;
    // The last tier in the list stands for the full bar, so the tiers must come in rising XP
    // order.
    return Fraction(progress.passXp, progress.tiers.back().xp);
}

std::string ProgressionRules::PassXpText(long long passXp) { return engine::PtBr::Integer(passXp) + " XP NO PASSE"; }

std::string ProgressionRules::TierMark(int position, long long xp)
{
    return engine::PtBr::Padded(position + 1LL, 2) + "  ·  " + engine::PtBr::Integer(xp) + " XP";
}

ProgressionRules::PassReward ProgressionRules::PassRewardState(
    const PlayerProgress& progress, const PassTier& tier, bool paid, bool premium, bool preview, bool expired)
{
    const auto& rewards = paid ? tier.premium : tier.free;
    if (rewards.empty())
        return PassReward::Empty;
    const bool claimed = paid ? tier.premiumClaimed : tier.freeClaimed;
    // The order of these checks decides the state. An unclaimed premium reward without the pass
    // stays locked even after the season ends, and a claimed one reads as claimed whether or not
    // the pass is held or the season is over.
    if (paid && !claimed && !premium)
        return PassReward::Locked;
    if (claimed)
        return PassReward::Claimed;
    if (expired)
        return PassReward::Expired;
    if (progress.passXp < tier.xp)
        return PassReward::Short;
    if (preview)
        return PassReward::Preview;
    return PassReward::Claimable;
}

std::string ProgressionRules::PassRewardPill(PassReward state)
{
    switch (state) {
    case PassReward::Claimed:
        return "✓  RESGATADO";
    case PassReward::Expired:
        return "ENCERRADO";
    case PassReward::Short:
        return "FALTA XP";
    case PassReward::Preview:
        return "DISPONÍVEL";
    default:
        return {};
    }
}

std::vector<VexoMission> ProgressionRules::MissionsOfTab(const MissionBoard& board, int tab)
{
    std::vector<VexoMission> missions;
    for (const auto& mission : board.items)
        if (InTab(mission, tab))
            missions.push_back(mission);
    // Pending 0 claimed, pending 1, pending 0 unclaimed come out as second, third, first. The sort
    // has to be stable for equal missions to keep the board's order.
    std::stable_sort(missions.begin(), missions.end(), [](const VexoMission& a, const VexoMission& b) {
        if (a.pending != b.pending)
            return a.pending > b.pending;
        return !a.claimed && b.claimed;
    });
    return missions;
}

int ProgressionRules::TabPending(const MissionBoard& board, int tab)
{
    // Summed in 64 bits and clamped before narrowing, so a huge total stops at the int maximum and
    // a negative one shows as 0.
    long long sum = 0;
    for (const auto& mission : board.items)
        if (InTab(mission, tab))
            sum += mission.pending;
    return static_cast<int>(std::clamp<long long>(sum, 0, std::numeric_limits<int>::max()));
}

std::string ProgressionRules::RenewalLine(const MissionBoard& board, int tab)
{
    auto missions = MissionsOfTab(board, tab);
    // The date comes from the first mission after sorting, not the first on the board. An end of
    // 02:00 UTC on 6 January reads "05/01 às 23:00"; a date without an offset is not assumed UTC
    // here and falls through to the tab's fixed line.
    if (!missions.empty())
        if (auto ends = ParseDate(missions.front().endsAt))
            return "Renova em " + ends->ToOffset(BrasiliaOffsetMinutes).Format(RenewalPattern) + " (Brasília)";
    return tab == RepeatableTab ? "Complete a meta para liberar uma nova recompensa." : "Horário de Brasília";
}

double ProgressionRules::MissionFraction(const VexoMission& mission)
{
    return Fraction(mission.progress, mission.target);
}

int ProgressionRules::UnclaimedMail(const PlayerProgress& progress)
{
    return static_cast<int>(std::count_if(
        progress.mail.begin(), progress.mail.end(), [](const ProgressMail& mail) { return !mail.claimed; }));
}

std::string ProgressionRules::SocialSafeText(const protocol::Text& name)
{
    std::string safe;
    if (!name)
        return safe;
    safe.reserve(name->size());
    // Going byte by byte is sound in UTF-8, since the bytes of a multi-byte character never equal
    // an ASCII bracket.
    for (char c : *name) {
        if (c == '<')
            safe += "＜";
        else if (c == '>')
            safe += "＞";
        else
            safe += c;
    }
    return safe;
}

std::string ProgressionRules::RankLine(const RankEntry& entry)
{
    return engine::PtBr::Padded(entry.rank, 2) + "    " + SocialSafeText(entry.name);
}

bool ProgressionRules::IsNebularSet(const std::vector<ProgressReward>& items)
{
    // The count check also rules out an empty list, for which all_of would answer true.
    if (items.size() != 3)
        return false;
    return std::all_of(items.begin(), items.end(), [](const ProgressReward& reward) {
        return Is(reward.kind, "product") && reward.id && reward.id->starts_with("horizonte-nebular-");
    });
}

std::string ProgressionRules::RewardSummary(
    const std::vector<ProgressReward>& items, const std::vector<PlatformProduct>& products)
{
    if (IsNebularSet(items))
        return "HORIZONTE NEBULAR\nBola, raquete e arena";
    std::string text;
    for (const auto& reward : items) {
        std::string part;
        if (Is(reward.kind, "coins"))
            part = std::to_string(reward.quantity) + " moedas";
        else if (Is(reward.kind, "diamonds"))
            part = std::to_string(reward.quantity) + " diamantes";
        else if (Is(reward.kind, "boost"))
            part = std::to_string(reward.quantity) + " bônus";
        else if (Is(reward.kind, "product")) {
            // The id is the fallback text, kept when the product is not in the list or has no
            // name. The first product with a matching id ends the search.
            part = reward.id.value_or("");
            for (const auto& product : products)
                if (product.id && reward.id && *product.id == *reward.id) {
                    if (product.name)
                        part = *product.name;
                    break;
                }
        } else
            part = reward.id.value_or("");
        // The separator goes in only once there is text before it, as in "100 moedas  +  2 bônus".
        if (!text.empty())
            text += "  +  ";
        text += part;
    }
    return text;
}

int ProgressionRules::EquippedPaddlePercent(const PlayerProgress* progress, TimePoint now)
{
    if (!progress)
        return 0;
    for (const auto& title : progress->titles) {
        if (!title.equipped)
            continue;
        // A title without an expiry text does not run out.
        if (title.expiresAt && !title.expiresAt->empty()) {
            auto expires = ParseDate(title.expiresAt);
            // A title expiring exactly at `now` is already inactive, and the search moves on to
            // the next equipped one.
            if (!expires || expires->Utc() <= now)
                continue; // unreadable or past: not active
        }
        // Bonuses are not added up: the first active equipped title decides, even when its bonus
        // is 0.
        return title.activePaddle;
    }
    return 0;
}
