// The progression screens' rules on their own: bar fills, the season's days and banner, which
// battle-pass reward may be claimed, mission order and the renewal line in Brasília time,
// pt-BR numbers, safe player names, reward texts and the equipped title's paddle bonus.
#include "interface/ProgressionRules.h"

#include <gtest/gtest.h>

#include <ostream>

namespace {

using TimePoint = ProgressionRules::TimePoint;

// Turns a literal timestamp into a UTC time point. The parse result is dereferenced without a
// check, so pass only text that Parse accepts.
TimePoint At(const char* text) { return engine::DateTimeOffset::Parse(text)->Utc(); }

// Builds a mission with just the fields that ordering, counting and the renewal line depend on.
// The target is fixed at 10 and progress keeps its default, so a test about fills has to set them
// itself.
VexoMission Mission(std::string id, std::string period, int pending, bool claimed, protocol::Text endsAt)
{
    VexoMission m;
    m.id = std::move(id);
    m.period = std::move(period);
    m.pending = pending;
    m.claimed = claimed;
    m.endsAt = std::move(endsAt);
    m.target = 10;
    return m;
}

} // namespace

// A total below 1 is replaced by 1, and the quotient is then kept within 0 to 1. So 15 of 10 is
// 1.5 cut to 1.0, -4 of 10 is raised to 0.0, and 5 of -3 becomes 5 of 1, again cut to 1.0.
TEST(ProgressionRules, FractionsDivideAsRealsAndNeverByZero)
{
    EXPECT_DOUBLE_EQ(ProgressionRules::Fraction(1, 3), 1.0 / 3.0);
    EXPECT_DOUBLE_EQ(ProgressionRules::Fraction(15, 10), 1.0); // above the target fills exactly
    EXPECT_DOUBLE_EQ(ProgressionRules::Fraction(0, 10), 0.0);
    EXPECT_DOUBLE_EQ(ProgressionRules::Fraction(-4, 10), 0.0);
    EXPECT_DOUBLE_EQ(ProgressionRules::Fraction(1, 0), 1.0); // a total of 0 or 1 divides by 1
    EXPECT_DOUBLE_EQ(ProgressionRules::Fraction(0, 0), 0.0);
    EXPECT_DOUBLE_EQ(ProgressionRules::Fraction(5, -3), 1.0);

    // A mission's bar follows the same rule: 7 of a target of 0 is taken as 7 of 1 and fills the
    // bar.
    VexoMission mission = Mission("m", "daily", 0, false, std::nullopt);
    mission.progress = 7;
    mission.target = 0;
    EXPECT_DOUBLE_EQ(ProgressionRules::MissionFraction(mission), 1.0);

    PlayerProgress progress;
    EXPECT_DOUBLE_EQ(ProgressionRules::PassFraction(progress), 0.0); // no tiers
    // The pass bar measures against the last tier's XP, so 520 of 1040 is one half. The first tier
    // keeps its default XP, which 520 already reaches, hence one reached tier while the second
    // still waits.
    progress.passXp = 520;
    progress.tiers.resize(2);
    progress.tiers[1].xp = 1040;
    EXPECT_DOUBLE_EQ(ProgressionRules::PassFraction(progress), 0.5);
    EXPECT_EQ(ProgressionRules::ReachedTiers(progress), 1);
    progress.passXp = 1040; // equal to the tier's XP reaches it
    EXPECT_EQ(ProgressionRules::ReachedTiers(progress), 2);
}

// One season end and what must come of it, judged at the fixed moment of 2026-03-10 12:00 UTC that
// the test passes in. A previewDays above 0 asks for the preview wording.
struct SeasonCase {
    const char* name;
    protocol::Text endsAt;
    int previewDays;
    bool parsed;
    bool expired;
    std::string banner;
};
// GoogleTest finds this overload by argument-dependent lookup and prints the case's name on a
// failure instead of the struct's raw bytes. It must stay in the same namespace as the struct.
void PrintTo(const SeasonCase& c, std::ostream* os) { *os << c.name; }

class SeasonBanner : public testing::TestWithParam<SeasonCase> { };

// Checks both halves of the path: the clock turns the text into the Parsed and Expired flags, and
// the banner is then worded from that result alone. A wrong banner with correct flags therefore
// points at the wording or the day count.
TEST_P(SeasonBanner, FollowsTheParsedEnd)
{
    const SeasonCase& c = GetParam();
    const auto end = ProgressionRules::SeasonClock(c.endsAt, At("2026-03-10T12:00:00Z"));
    EXPECT_EQ(end.Parsed, c.parsed);
    EXPECT_EQ(end.Expired, c.expired);
    EXPECT_EQ(ProgressionRules::SeasonBanner(end, c.previewDays), c.banner);
}

// Days left are rounded up: 20 hours give 1, and 48 hours and one second give 3. An offset is
// honoured, so 10:00-03:00 is 13:00 UTC and still an hour away, while 11:00 without an offset is
// an hour past. An end equal to now counts as expired. Text that is missing or cannot be parsed is
// neither parsed nor expired, and a preview's wording wins even over an ended season.
INSTANTIATE_TEST_SUITE_P(ProgressionRules, SeasonBanner,
    testing::Values(SeasonCase { "TwentyHours", "2026-03-11T08:00:00Z", 0, true, false, "TERMINA EM 1 DIA" },
        SeasonCase { "ThreeDaysRoundedUp", "2026-03-12T12:00:01-00:00", 0, true, false, "TERMINA EM 3 DIAS" },
        SeasonCase { "OffsetCounts", "2026-03-10T10:00:00-03:00", 0, true, false, "TERMINA EM 1 DIA" },
        SeasonCase { "NoOffsetIsUtc", "2026-03-10T11:00:00", 0, true, true, "TEMPORADA ENCERRADA" },
        SeasonCase { "EndsNow", "2026-03-10T12:00:00Z", 0, true, true, "TEMPORADA ENCERRADA" },
        SeasonCase { "Ended", "2026-02-01T00:00:00Z", 0, true, true, "TEMPORADA ENCERRADA" },
        SeasonCase { "Unparsable", "amanhã", 0, false, false, "" },
        SeasonCase { "Absent", std::nullopt, 0, false, false, "" },
        SeasonCase { "Preview", "2026-02-01T00:00:00Z", 14, true, true, "PRÉVIA DE TESTE  ·  14 DIAS" }));

// One reward's situation and the state expected for it. `paid` picks the premium track of the
// tier, while `premium` says whether the player has the pass; the two are independent, which the
// Locked rows rely on.
struct ClaimCase {
    const char* name;
    int passXp;
    bool paid;
    bool premium;
    bool preview;
    bool expired;
    bool claimed;
    bool empty;
    ProgressionRules::PassReward state;
};
void PrintTo(const ClaimCase& c, std::ostream* os) { *os << c.name; }

class PassClaimability : public testing::TestWithParam<ClaimCase> { };

// The tier costs 300 XP in every case, so 300 reaches it and 299 does not. The claimed flag is set
// only on the track under test.
TEST_P(PassClaimability, OnlyAReachedOpenRewardHasAButton)
{
    const ClaimCase& c = GetParam();
    PlayerProgress progress;
    progress.passXp = c.passXp;
    PassTier tier;
    tier.xp = 300;
    // An empty case leaves both tracks without rewards, and that must show as Empty even with the
    // pass and enough XP.
    if (!c.empty) {
        tier.free = { ProgressReward { "coins", "coins", 50 } };
        tier.premium = { ProgressReward { "diamonds", "diamonds", 5 } };
    }
    (c.paid ? tier.premiumClaimed : tier.freeClaimed) = c.claimed;
    const auto state = ProgressionRules::PassRewardState(progress, tier, c.paid, c.premium, c.preview, c.expired);
    EXPECT_EQ(state, c.state);
}

using R = ProgressionRules::PassReward;
// The rows fix the order of the rules. Claimed wins over expiry and over a missing pass; a missing
// pass wins over expiry on the premium track; expiry wins over missing XP. Reordering the checks
// in PassRewardState changes at least one of these rows.
INSTANTIATE_TEST_SUITE_P(ProgressionRules, PassClaimability,
    testing::Values(ClaimCase { "FreeReached", 300, false, false, false, false, false, false, R::Claimable },
        ClaimCase { "FreeShort", 299, false, false, false, false, false, false, R::Short },
        ClaimCase { "FreeClaimed", 900, false, false, false, false, true, false, R::Claimed },
        ClaimCase { "FreeExpired", 900, false, false, false, true, false, false, R::Expired },
        ClaimCase { "FreePreview", 900, false, false, true, false, false, false, R::Preview },
        ClaimCase { "ClaimedBeatsExpired", 900, false, false, false, true, true, false, R::Claimed },
        ClaimCase { "ExpiredBeatsShort", 0, false, false, false, true, false, false, R::Expired },
        ClaimCase { "PremiumWithoutPass", 900, true, false, false, false, false, false, R::Locked },
        ClaimCase { "PremiumWithoutPassExpired", 900, true, false, false, true, false, false, R::Locked },
        ClaimCase { "PremiumClaimedWithoutPass", 900, true, false, false, false, true, false, R::Claimed },
        ClaimCase { "PremiumWithPass", 900, true, true, false, false, false, false, R::Claimable },
        ClaimCase { "PremiumShort", 10, true, true, false, false, false, false, R::Short },
        ClaimCase { "NoReward", 900, true, true, false, false, false, true, R::Empty }));

// Claimable has no pill text, because the screen puts a claim button in that place.
TEST(ProgressionRules, PillTexts)
{
    EXPECT_EQ(ProgressionRules::PassRewardPill(R::Claimed), "✓  RESGATADO");
    EXPECT_EQ(ProgressionRules::PassRewardPill(R::Expired), "ENCERRADO");
    EXPECT_EQ(ProgressionRules::PassRewardPill(R::Short), "FALTA XP");
    EXPECT_EQ(ProgressionRules::PassRewardPill(R::Preview), "DISPONÍVEL");
    EXPECT_EQ(ProgressionRules::PassRewardPill(R::Claimable), "");
}

// Thousands are grouped with dots, several times if needed. Tier marks count from one and are
// padded to two digits, so index 0 reads 01 and index 29 reads 30.
TEST(ProgressionRules, NumbersReadAsInBrazil)
{
    EXPECT_EQ(ProgressionRules::PassXpText(1040), "1.040 XP NO PASSE");
    EXPECT_EQ(ProgressionRules::PassXpText(0), "0 XP NO PASSE");
    EXPECT_EQ(ProgressionRules::TierMark(0, 1040), "01  ·  1.040 XP");
    EXPECT_EQ(ProgressionRules::TierMark(29, 1250000), "30  ·  1.250.000 XP");
}

// Missions with pending rewards come first, then unclaimed ones, then claimed ones. Equal missions
// keep their board order, which is why b stays ahead of e.
TEST(ProgressionRules, MissionsOfATabInClaimOrder)
{
    MissionBoard board;
    // Mission f has the most pending rewards, but its period is spelt "Daily". Periods are
    // compared with case, so it appears neither in the tab's list nor in its count, which stays at
    // 2.
    board.items = { Mission("a", "daily", 0, true, std::nullopt), Mission("b", "daily", 0, false, std::nullopt),
        Mission("c", "weekly", 4, false, std::nullopt), Mission("d", "daily", 2, false, "2026-01-05T02:00:00Z"),
        Mission("e", "daily", 0, false, std::nullopt), Mission("f", "Daily", 9, false, std::nullopt) };
    std::vector<std::string> ids;
    for (const auto& m : ProgressionRules::MissionsOfTab(board, 0))
        ids.push_back(*m.id);
    EXPECT_EQ(ids, (std::vector<std::string> { "d", "b", "e", "a" }));
    EXPECT_EQ(ProgressionRules::TabPending(board, 0), 2);
    EXPECT_EQ(ProgressionRules::TabPending(board, 1), 4);
    // A tab number that stands for no period gives an empty list rather than an error.
    EXPECT_TRUE(ProgressionRules::MissionsOfTab(board, 7).empty());
}

TEST(ProgressionRules, RenewalLineIsInBrasiliaTime)
{
    MissionBoard board;
    // The mission with the most pending rewards names the time: 02:00 UTC is 23:00 the day before.
    board.items = { Mission("late", "daily", 0, false, "2026-01-09T12:00:00Z"),
        Mission("first", "daily", 3, false, "2026-01-05T02:00:00Z") };
    EXPECT_EQ(ProgressionRules::RenewalLine(board, 0), "Renova em 04/01 às 23:00 (Brasília)");
    // 02:00 at +02:00 is midnight UTC, and three hours less is 21:00 on the day before.
    board.items[1].endsAt = "2026-01-05T02:00:00+02:00";
    EXPECT_EQ(ProgressionRules::RenewalLine(board, 0), "Renova em 04/01 às 21:00 (Brasília)");

    // With no readable end, the daily and weekly tabs fall back to a general line, also when the
    // tab has no missions. Tab 3, the repeatable one, has its own fallback, yet shows a date once
    // a mission of it has one.
    board.items = { Mission("x", "daily", 1, false, "quando der") };
    EXPECT_EQ(ProgressionRules::RenewalLine(board, 0), "Horário de Brasília");
    EXPECT_EQ(ProgressionRules::RenewalLine(board, 1), "Horário de Brasília");
    EXPECT_EQ(ProgressionRules::RenewalLine(board, 3), "Complete a meta para liberar uma nova recompensa.");
    board.items = { Mission("r", "repeatable", 1, false, "2026-12-31T23:59:00-03:00") };
    EXPECT_EQ(ProgressionRules::RenewalLine(board, 3), "Renova em 31/12 às 23:59 (Brasília)");
}

// Angle brackets become their full-width lookalikes, so a name cannot form a rich-text tag but
// still reads as typed. Accented letters pass through unchanged.
TEST(ProgressionRules, PlayerNamesLoseTheirMarkup)
{
    EXPECT_EQ(ProgressionRules::SocialSafeText(std::string("<color=red>Ana</color>")), "＜color=red＞Ana＜/color＞");
    EXPECT_EQ(ProgressionRules::SocialSafeText(std::nullopt), "");
    EXPECT_EQ(ProgressionRules::SocialSafeText(std::string("Zé")), "Zé");
    // The ranking line puts the name through the same replacement. Ranks are padded to two digits,
    // and a player without a name still gets the rank and the gap after it.
    RankEntry entry;
    entry.rank = 7;
    entry.name = "<b>Rei</b>";
    EXPECT_EQ(ProgressionRules::RankLine(entry), "07    ＜b＞Rei＜/b＞");
    entry.name.reset();
    EXPECT_EQ(ProgressionRules::RankLine(entry), "07    ");
}

// Coins, diamonds and boosts are written with their quantity, and the parts are joined by a plus
// sign.
TEST(ProgressionRules, RewardSummaries)
{
    PlatformProduct neon;
    neon.id = "ball-neon";
    neon.name = "Bola Neon";
    PlatformProduct nameless;
    nameless.id = "mystery";
    const std::vector<PlatformProduct> products { neon, nameless };
    EXPECT_EQ(ProgressionRules::RewardSummary(
                  { { "coins", "c", 50 }, { "diamonds", "d", 3 }, { "boost", "b", 1 } }, products),
        "50 moedas  +  3 diamantes  +  1 bônus");
    // A product is looked up by id. Its name is used when it has one; a product without a name and
    // an id absent from the list both show the id itself.
    EXPECT_EQ(ProgressionRules::RewardSummary(
                  { { "product", "ball-neon", 1 }, { "product", "mystery", 1 }, { "product", "gone", 1 } }, products),
        "Bola Neon  +  mystery  +  gone");
    EXPECT_EQ(ProgressionRules::RewardSummary({ { "title", "lenda", 1 } }, products), "lenda");
    EXPECT_EQ(ProgressionRules::RewardSummary({}, products), "");
    // The three ids together are replaced by one set title and a line naming its pieces. Two of
    // the three are not a set.
    const std::vector<ProgressReward> nebular { { "product", "horizonte-nebular-bola", 1 },
        { "product", "horizonte-nebular-raquete", 1 }, { "product", "horizonte-nebular-arena", 1 } };
    EXPECT_TRUE(ProgressionRules::IsNebularSet(nebular));
    EXPECT_EQ(ProgressionRules::RewardSummary(nebular, products), "HORIZONTE NEBULAR\nBola, raquete e arena");
    EXPECT_FALSE(ProgressionRules::IsNebularSet({ nebular[0], nebular[1] }));
}

TEST(ProgressionRules, EquippedPaddleBonusOfTheFirstActiveTitle)
{
    const TimePoint now = At("2026-03-10T12:00:00Z");
    auto title = [](int paddle, bool equipped, protocol::Text expires) {
        ProgressTitle t;
        t.activePaddle = paddle;
        t.equipped = equipped;
        t.owned = true;
        t.expiresAt = std::move(expires);
        return t;
    };
    EXPECT_EQ(ProgressionRules::EquippedPaddlePercent(nullptr, now), 0);
    PlayerProgress progress;
    EXPECT_EQ(ProgressionRules::EquippedPaddlePercent(&progress, now), 0);
    // The titles are tried in order: 5 is not equipped, 8 ended a second ago, and 9 has an end
    // that cannot be read. 12 ends at 12:30 UTC, half an hour ahead, so it is the first active
    // one. Bonuses are not added together: 15 is active too but does not count yet.
    progress.titles = { title(5, false, std::nullopt), title(8, true, "2026-03-10T11:59:59Z"),
        title(9, true, "não é data"), title(12, true, "2026-03-10T09:30:00-03:00"), title(15, true, "") };
    EXPECT_EQ(ProgressionRules::EquippedPaddlePercent(&progress, now), 12);
    progress.titles[3].expiresAt = "2026-03-10T09:00:00-03:00"; // exactly now: no longer active
    EXPECT_EQ(ProgressionRules::EquippedPaddlePercent(&progress, now), 15);
    // Without the last active title nothing qualifies, and the bonus drops to 0 although equipped
    // titles remain.
    progress.titles.pop_back();
    EXPECT_EQ(ProgressionRules::EquippedPaddlePercent(&progress, now), 0);
}
