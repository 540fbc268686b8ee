#pragma once
// The rules the progression screens show by, kept apart from drawing so they can be checked on
// their own: bar fills, the season's days and banner, which battle-pass reward may be claimed,
// the missions of a period tab in their order with the renewal line (Brasília time), reward and
// ranking texts, and the active title's campaign paddle bonus. Numbers read as in Brazil
// ("1.040"); dates are shown at the fixed offset -03:00.
#include "engine/text/DateTime.h"
#include "protocol/BootstrapRecords.h"
#include "protocol/ProgressionRecords.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

struct ProgressionRules {
    using TimePoint = engine::DateTimeOffset::TimePoint;

    static constexpr int BrasiliaOffsetMinutes = -180;
    static constexpr std::string_view RenewalPattern = "dd/MM 'às' HH:mm";

    // A date-time text with an offset; none when absent or unreadable. With assumeUtc a text
    // without an offset counts as UTC.
    static std::optional<engine::DateTimeOffset> ParseDate(const protocol::Text& text, bool assumeUtc = false);

    // The filled share of a bar: value / total as reals, the total taken as at least 1, kept
    // within 0..1.
    static double Fraction(double value, double total);

    // The season's end as the pass shows it.
    struct SeasonEnd {
        bool Parsed { false };
        long long Days { 0 }; // whole days left, rounded up; only when parsed
        bool Expired { false }; // parsed and no day left
    };
    static SeasonEnd SeasonClock(const protocol::Text& seasonEndsAt, TimePoint now);
    // "PRÉVIA DE TESTE  ·  N DIAS", "TEMPORADA ENCERRADA", "TERMINA EM N DIA(S)", or empty.
    static std::string SeasonBanner(const SeasonEnd& end, int previewDays);

    // Tiers whose XP the pass has reached.
    static int ReachedTiers(const PlayerProgress& progress);
    // The pass bar's share: passXp over the last tier's XP.
    static double PassFraction(const PlayerProgress& progress);
    static std::string PassXpText(long long passXp); // "1.040 XP NO PASSE"
    static std::string TierMark(int position, long long xp); // position from 0: "01  ·  1.040 XP"

    // What one reward panel of the pass shows.
    enum class PassReward {
        Empty, // the track has no reward for this tier
        Locked, // premium reward, unclaimed, without the pass: a padlock
        Claimed,
        Expired,
        Short, // not enough pass XP
        Preview,
        Claimable, // the only state with a claim button
    };
    static PassReward PassRewardState(
        const PlayerProgress& progress, const PassTier& tier, bool paid, bool premium, bool preview, bool expired);
    // The state pill's text; empty for states without a pill.
    static std::string PassRewardPill(PassReward state);

    // The missions of a period tab (0..3: daily, weekly, monthly, repeatable): most pending
    // first, unclaimed before claimed, the board's order among equals.
    static std::vector<VexoMission> MissionsOfTab(const MissionBoard& board, int tab);
    // The sum of pending rewards of a tab's missions.
    static int TabPending(const MissionBoard& board, int tab);
    // "Renova em 05/01 às 23:00 (Brasília)" from the first mission of the tab, or the tab's
    // fallback line.
    static std::string RenewalLine(const MissionBoard& board, int tab);
    static double MissionFraction(const VexoMission& mission);

    // Unclaimed mail, the mail badge.
    static int UnclaimedMail(const PlayerProgress& progress);

    // A player's name for a label with markup off: the angle brackets become full-width ones;
    // none gives empty text.
    static std::string SocialSafeText(const protocol::Text& name);
    // "07    Nome" of a ranking or challenge row.
    static std::string RankLine(const RankEntry& entry);

    // Three product rewards of the nebular horizon set.
    static bool IsNebularSet(const std::vector<ProgressReward>& items);
    // One line for a list of rewards; products are named from `products`.
    static std::string RewardSummary(
        const std::vector<ProgressReward>& items, const std::vector<PlatformProduct>& products);

    // The campaign paddle bonus in percent of the first equipped title still active at `now`.
    static int EquippedPaddlePercent(const PlayerProgress* progress, TimePoint now);
};
