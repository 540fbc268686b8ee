/*
 * Exercises CampaignRun from the outside: each test builds a run from a stage, rules, preparation
 * bonuses and usually a fixed run id, then drives it by ticks, ball steps or boss hits and reads
 * its state back. Larger rule sets are tables, where a case struct holds one row, a parameterized
 * fixture carries it, and one test body checks it. The run id decides the random board, so fixed
 * ids make a result repeatable. Time moves only when a test ticks the run, which lets the wave and
 * shield tests stop one frame before or after a change.
 */
#include "CampaignTestSupport.h"

#include "match/CampaignLayout.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <ostream>
#include <set>

using namespace campaigntest;

namespace {

// Which stages use which board --------------------------------------------------------------

struct KindCase {
    // The flags from boss to themed exclude one another: a row sets at most one, and the legacy
    // stage 49 row sets none, meaning a plain brick board without themed blocks.
    int stage;
    int layout;
    bool boss;
    bool nexus;
    bool orbit;
    bool reactor;
    bool pixel;
    bool themed;
    friend std::ostream& operator<<(std::ostream& os, const KindCase& c)
    {
        return os << "stage " << c.stage << " layout " << c.layout;
    }
};

class StageKinds : public testing::TestWithParam<KindCase> { };

TEST_P(StageKinds, DecideTheBoardAndTheBlocks)
{
    const KindCase& c = GetParam();
    // Layout 3 needs the current rules because they also put a boss on every 20th stage; layouts 1
    // and 2 keep the default boss spacing and change just the version number.
    CampaignRules rules = c.layout == 3 ? CurrentRules() : LegacyRules();
    rules.layoutVersion = c.layout;
    // Stages above the limit are clamped, and the default limit is 100, so the limit is raised
    // beyond the highest stage listed, 200, to test each row at its own stage.
    rules.maxStages = 280;
    CampaignRun run(c.stage, rules, PreparationBonus::None, "kinds");
    EXPECT_EQ(run.IsBoss(), c.boss);
    EXPECT_EQ(run.IsNexusStage(), c.nexus);
    EXPECT_EQ(run.IsOrbitStage(), c.orbit);
    EXPECT_EQ(run.IsReactorEscape(), c.reactor);
    EXPECT_EQ(run.IsPixelCircuit(), c.pixel);
    EXPECT_EQ(run.UsesThemedBlocks(), c.themed);
    // The static query must agree with the built run, since it answers from stage and rules alone.
    EXPECT_EQ(CampaignRun::UsesThemedBlocksAt(c.stage, rules), c.themed);
    EXPECT_EQ(run.OpeningAttackUsesEnergy(), c.boss || c.reactor || c.pixel);
    EXPECT_EQ(run.ThemedBoss() != nullptr, c.boss);
    // These three kinds are played without bricks, so an empty brick list must not be read as a
    // cleared board here.
    if (c.reactor || c.boss || c.pixel) {
        EXPECT_TRUE(run.Bricks().empty());
    }
    if (c.nexus) {
        EXPECT_EQ(run.Bricks().size(), 3u);
    }
    if (c.orbit) {
        EXPECT_EQ(run.Bricks().size(), 6u);
    }
}

// The same stage number can mean different boards by layout: stage 19 is a nexus in layout 3 but
// an orbit stage in layout 1, and stage 39 is an orbit stage in layout 3 but a pixel stage in
// layout 1. Rows sit at the edges of each range, such as 32 and 33, so a shifted boundary shows
// up.
INSTANTIATE_TEST_SUITE_P(Table, StageKinds,
    testing::Values(
        // stage layout boss nexus orbit reactor pixel themed
        KindCase { 1, 3, false, false, false, false, false, true }, //
        KindCase { 18, 3, false, false, false, false, false, true }, //
        KindCase { 19, 3, false, true, false, false, false, false }, // the stage before the first boss
        KindCase { 20, 3, true, false, false, false, false, false }, //
        KindCase { 32, 3, false, false, false, false, false, true }, //
        KindCase { 33, 3, false, false, true, false, false, false }, // Cosmos preludes 33-39
        KindCase { 39, 3, false, false, true, false, false, false }, //
        KindCase { 40, 3, true, false, false, false, false, false }, //
        KindCase { 53, 3, false, false, false, true, false, false }, // reactor preludes 53-59
        KindCase { 59, 3, false, false, false, true, false, false }, //
        KindCase { 73, 3, false, false, false, false, true, false }, // pixel preludes 73-79
        KindCase { 79, 3, false, false, false, false, true, false }, //
        KindCase { 93, 3, false, false, false, false, false, true }, // a prelude with boss hazards
        KindCase { 200, 3, true, false, false, false, false, false }, //
        KindCase { 5, 1, false, false, false, false, false, true }, //
        KindCase { 9, 1, false, true, false, false, false, false }, //
        KindCase { 10, 1, true, false, false, false, false, false }, //
        KindCase { 19, 1, false, false, true, false, false, false }, //
        KindCase { 29, 1, false, false, false, true, false, false }, //
        KindCase { 39, 1, false, false, false, false, true, false }, //
        KindCase { 49, 1, false, false, false, false, false, false }, // a legacy stage ending in 9
        KindCase { 9, 2, false, true, false, false, false, false }, //
        KindCase { 33, 2, false, false, true, false, false, false }));

// The random brick board --------------------------------------------------------------------

struct BoardCase {
    int stage;
    int layout;
    int bricks;
    // Upper limit on the rows used. With six columns, stage 1 has 3 x 6 = 18 cells for 12 bricks,
    // and stage 199 has 42 cells for 36.
    int rows;
    int tiers; // tiers in use
};

class BrickBoards : public testing::TestWithParam<BoardCase> { };

TEST_P(BrickBoards, FillDistinctCellsWithEveryTierInUse)
{
    const BoardCase& c = GetParam();
    CampaignRules rules = c.layout == 3 ? CurrentRules() : LegacyRules();
    CampaignRun run(c.stage, rules, PreparationBonus::None, "board-" + std::to_string(c.stage));
    ASSERT_EQ(static_cast<int>(run.Bricks().size()), c.bricks);
    std::set<std::pair<int, int>> cells;
    // Ids equal the position in the list, and bricks start at full health.
    for (size_t i = 0; i < run.Bricks().size(); ++i) {
        const CampaignBrick& b = run.Bricks()[i];
        EXPECT_EQ(b.id, static_cast<int>(i));
        EXPECT_EQ(b.health, b.maxHealth);
        EXPECT_FLOAT_EQ(b.bounds.width, 1.17f);
        EXPECT_FLOAT_EQ(b.bounds.height, 0.5f);
        // Recovers the grid cell from the brick's corner. Columns are 1.3 apart from x = -3.85 and
        // rows go down by 0.67 from y = 5.25, so a brick at (-1.25, 4.58) is in column 2, row 1.
        // Rounding absorbs float error, where truncation could land one cell too low.
        int column = static_cast<int>(std::lround((b.bounds.x + 3.85f) / 1.3f));
        int row = static_cast<int>(std::lround((5.25f - b.bounds.y) / 0.67f));
        EXPECT_GE(column, 0);
        EXPECT_LT(column, 6);
        EXPECT_GE(row, 0);
        EXPECT_LT(row, c.rows);
        // The set refuses a repeated pair, so a false second value means that two bricks share a
        // cell.
        EXPECT_TRUE(cells.insert({ column, row }).second) << "two bricks in one cell";
        // The first bricks carry one of each tier in order, which guarantees that every tier in
        // use appears. With 4 tiers, bricks 0 to 3 have health 2, 3, 4 and 5, and the later ones
        // may have any value in that range.
        if (static_cast<int>(i) < c.tiers) {
            EXPECT_EQ(b.health, static_cast<int>(i) + 2);
        }
        EXPECT_GE(b.health, 2);
        EXPECT_LE(b.health, c.tiers + 1);
    }
}

INSTANTIATE_TEST_SUITE_P(Table, BrickBoards,
    testing::Values(BoardCase { 1, 3, 12, 3, 2 }, BoardCase { 3, 3, 12, 3, 2 }, BoardCase { 4, 3, 12, 3, 3 },
        BoardCase { 7, 3, 13, 3, 4 }, BoardCase { 15, 3, 15, 3, 4 }, BoardCase { 16, 3, 20, 4, 4 },
        BoardCase { 61, 3, 32, 7, 4 }, BoardCase { 199, 3, 36, 7, 4 }, BoardCase { 8, 1, 15, 3, 4 },
        BoardCase { 99, 1, 36, 7, 4 }));

TEST(BrickBoards, SameRunIdGivesTheSameBoardAndAnotherIdAnotherBoard)
{
    // Reduces a board to position and health in list order. Exact float comparison is fine because
    // equal ids repeat the same arithmetic.
    auto layoutOf = [](const CampaignRun& run) {
        std::vector<std::tuple<float, float, int>> out;
        for (auto& b : run.Bricks())
            out.emplace_back(b.bounds.x, b.bounds.y, b.health);
        return out;
    };
    CampaignRun a(118, CurrentRules(), PreparationBonus::None, "0b6f3c9e-1d2a-4e7f-9a10-112233445566");
    CampaignRun b(118, CurrentRules(), PreparationBonus::None, "0b6f3c9e-1d2a-4e7f-9a10-112233445566");
    CampaignRun c(118, CurrentRules(), PreparationBonus::None, "7a1c0d4e-9f2b-4c3d-8e5f-665544332211");
    // Two empty boards would compare equal and prove nothing, so the board must have bricks first.
    ASSERT_FALSE(layoutOf(a).empty());
    EXPECT_EQ(layoutOf(a), layoutOf(b));
    EXPECT_NE(layoutOf(a), layoutOf(c));
}

TEST(BrickBoards, FreshRunsHaveFreshGuids)
{
    // Without a run id argument the run creates its own, so two otherwise equal runs must differ.
    CampaignRun a(1, CurrentRules(), PreparationBonus::None);
    CampaignRun b(1, CurrentRules(), PreparationBonus::None);
    EXPECT_NE(a.RunId(), b.RunId());
    ASSERT_EQ(a.RunId().size(), 36u);
    // Checks the textual UUID form: 36 characters, hyphens at 8, 13, 18 and 23, and the version
    // digit 4 at index 14.
    for (size_t i : { 8u, 13u, 18u, 23u })
        EXPECT_EQ(a.RunId()[i], '-');
    EXPECT_EQ(a.RunId()[14], '4');
}

TEST(BrickBoards, TitanioAppearsAboutFifteenPercentOfTheTimeAtTheLastStage)
{
    int titanio = 0;
    int rolled = 0;
    for (int r = 0; r < 300; ++r) {
        CampaignRun run(199, CurrentRules(), PreparationBonus::None, "odds-" + std::to_string(r));
        // Skips the first four bricks, which are fixed at one per tier and would distort the
        // share. The 36-brick board leaves 32 rolled bricks, so 300 runs give 9600 samples. As the
        // ids are fixed, the measured share is the same on each execution.
        for (size_t i = 4; i < run.Bricks().size(); ++i) {
            ++rolled;
            titanio += run.Bricks()[i].Tier() == BrickTier::Titanio;
        }
    }
    float share = static_cast<float>(titanio) / static_cast<float>(rolled);
    EXPECT_GT(share, 0.12f);
    EXPECT_LT(share, 0.18f);
}

TEST(CampaignRunRules, BadRulesStillGiveAPlayableRun)
{
    // Out-of-range rules are clamped instead of refused: a limit of 0 stages still leaves stage 1,
    // negative lives become 0, and boss health never starts below 1.
    CampaignRules rules = CurrentRules();
    rules.maxStages = 0;
    rules.startingLives = -4;
    rules.bossHealth = -10;
    CampaignRun run(50, rules, PreparationBonus::None, "bad");
    EXPECT_EQ(run.Stage(), 1);
    EXPECT_EQ(run.Lives(), 0);
    EXPECT_EQ(run.BossMaxHealth(), 1);

    // Missing rules fall back to the defaults, and the requested stage 500 is then clamped like
    // any other.
    CampaignRun absent(500, std::nullopt, PreparationBonus::None, "absent");
    EXPECT_EQ(absent.Stage(), 100); // the default record's 100 stages
    EXPECT_EQ(absent.Lives(), 3);
}

// Lives, continues, boss -------------------------------------------------------------------

TEST(CampaignRunLives, LosingLivesStopsAtZero)
{
    // The bonus adds one to the 3 starting lives. LoseLife returns true once no life is left, so
    // the first three calls return false, the fourth true, and a fifth stays true without going
    // below zero.
    CampaignRun run(1, CurrentRules(), PreparationBonus::ExtraLife, "lives");
    EXPECT_EQ(run.Lives(), 4);
    EXPECT_FALSE(run.LoseLife());
    EXPECT_FALSE(run.LoseLife());
    EXPECT_FALSE(run.LoseLife());
    EXPECT_TRUE(run.LoseLife());
    EXPECT_TRUE(run.LoseLife());
    EXPECT_EQ(run.Lives(), 0);
}

struct ContinueCase {
    const char* name;
    int livesLost;
    int maxContinues;
    bool completed;
    // Grants are offered in this order, and accepted holds the expected answer at the same index,
    // so both lists need equal length.
    std::vector<std::string> grants;
    std::vector<bool> accepted;
};

class Continues : public testing::TestWithParam<ContinueCase> { };

TEST_P(Continues, NeedAFreshGrantANoLivesAndRoom)
{
    const ContinueCase& c = GetParam();
    CampaignRules rules = CurrentRules();
    rules.maxContinues = c.maxContinues;
    // A boss stage lets the completed case finish the run with boss hits alone, with no bricks to
    // clear.
    CampaignRun run(20, rules, PreparationBonus::None, "continue");
    // HitBoss returns true once the boss is beaten, so the empty body just repeats the hit until
    // the stage is complete.
    if (c.completed)
        while (!run.HitBoss()) { }
    // The run starts with 3 lives, so 3 losses reach zero, while 2 leave one life and a continue
    // must be refused.
    for (int i = 0; i < c.livesLost; ++i)
        run.LoseLife();
    for (size_t i = 0; i < c.grants.size(); ++i) {
        int before = run.Continues();
        bool ok = run.Continue(c.grants[i]);
        EXPECT_EQ(ok, c.accepted[i]) << c.name << " grant " << i;
        EXPECT_EQ(run.Continues(), before + (ok ? 1 : 0));
        // An accepted continue gives back exactly one life. It is spent at once so that the next
        // grant is judged with no lives left and can fail only for its own reason. In the repeated
        // grant row, g1 is accepted, refused the second time although one continue remains, and g2
        // is then accepted.
        if (ok) {
            EXPECT_EQ(run.Lives(), 1);
            run.LoseLife();
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Table, Continues,
    testing::Values(ContinueCase { "fresh grant", 3, 1, false, { "g1" }, { true } },
        ContinueCase { "lives left", 2, 1, false, { "g1" }, { false } },
        ContinueCase { "empty grant", 3, 1, false, { "" }, { false } },
        ContinueCase { "same grant twice", 3, 2, false, { "g1", "g1", "g2" }, { true, false, true } },
        ContinueCase { "out of continues", 3, 1, false, { "g1", "g2" }, { true, false } },
        ContinueCase { "completed run", 3, 1, true, { "g1" }, { false } }),
    [](const auto& info) {
        // Test names may hold only letters, digits and underscores, so the spaces of the readable
        // case names are replaced.
        std::string n = info.param.name;
        std::replace(n.begin(), n.end(), ' ', '_');
        return n;
    });

struct BossCase {
    int stage;
    int health;
    // Number of opponent returns needed to raise the shield once.
    int every;
    float shield;
    float difficulty;
};

class BossStages : public testing::TestWithParam<BossCase> { };

TEST_P(BossStages, HealthShieldLineAndDifficultyGrowWithTheWorld)
{
    const BossCase& c = GetParam();
    CampaignRun run(c.stage, CurrentRules(), PreparationBonus::None, "boss");
    ASSERT_TRUE(run.IsBoss());
    EXPECT_EQ(run.BossMaxHealth(), c.health);
    EXPECT_EQ(run.BossHealth(), c.health);
    EXPECT_NEAR(run.BossDifficulty(), c.difficulty, 1e-5f);
    // Two rounds show that the count starts again after each shield. With a value of 4, three
    // returns answer false and the fourth raises the shield; the second round must need four more.
    for (int round = 0; round < 2; ++round) {
        for (int i = 1; i < c.every; ++i)
            EXPECT_FALSE(run.OpponentReturned());
        EXPECT_TRUE(run.OpponentReturned());
        EXPECT_NEAR(run.BossShield(), c.shield, 1e-5f);
        EXPECT_FLOAT_EQ(run.BossPower(), 1.5f);
        run.ConsumeBossShield();
        EXPECT_EQ(run.BossShield(), 0.0f);
    }
    // One hit fewer than the full health must leave the run open. The last hit completes it, and a
    // further hit still answers true without taking health below zero.
    for (int i = 1; i < c.health; ++i)
        EXPECT_FALSE(run.HitBoss());
    EXPECT_FALSE(run.Completed());
    EXPECT_TRUE(run.HitBoss());
    EXPECT_TRUE(run.Completed());
    EXPECT_TRUE(run.HitBoss());
    EXPECT_EQ(run.BossHealth(), 0);
}

// Shield and difficulty rise linearly over ten bosses, with rank = stage / 20 - 1. Stage 80 has
// rank 3, so its shield is 1.6 + 1.6 x 3/9, about 2.13, and its difficulty 0.1 + 0.74 x 3/9, about
// 0.35. Stage 200 has rank 9 and reaches the full 3.2 and 0.84.
INSTANTIATE_TEST_SUITE_P(Table, BossStages,
    testing::Values(BossCase { 20, 3, 4, 1.6f, 0.1f },
        BossCase { 60, 3, 4, 1.6f + 1.6f * 2.0f / 9.0f, 0.1f + 0.74f * 2.0f / 9.0f },
        BossCase { 80, 4, 3, 1.6f + 1.6f * 3.0f / 9.0f, 0.1f + 0.74f * 3.0f / 9.0f },
        BossCase { 140, 5, 2, 1.6f + 1.6f * 6.0f / 9.0f, 0.1f + 0.74f * 6.0f / 9.0f },
        BossCase { 200, 6, 2, 3.2f, 0.84f }));

TEST(BossStages, NoShieldOutsideBossStagesAndTheShieldFades)
{
    CampaignRun plain(7, CurrentRules(), PreparationBonus::None, "plain");
    for (int i = 0; i < 8; ++i)
        EXPECT_FALSE(plain.OpponentReturned());
    CampaignRun boss(200, CurrentRules(), PreparationBonus::None, "boss");
    // At this stage two returns raise the shield to 3.2 and the power to 1.5. Both drain by 1 per
    // second, leaving 2.2 and 0.5 after one second.
    boss.OpponentReturned();
    boss.OpponentReturned();
    TickFor(boss, 1.0f);
    EXPECT_NEAR(boss.BossShield(), 2.2f, 1e-4f);
    EXPECT_NEAR(boss.BossPower(), 0.5f, 1e-4f);
    // Three more seconds outlast both remainders, so exact zeros show that the drain stops there
    // instead of going negative.
    TickFor(boss, 3.0f);
    EXPECT_EQ(boss.BossShield(), 0.0f);
    EXPECT_EQ(boss.BossPower(), 0.0f);
}

TEST(BossStages, ThemedBossIsTheWorldsBoss)
{
    CampaignRun sphinx(120, CurrentRules(), PreparationBonus::None, "sphinx");
    ASSERT_NE(sphinx.ThemedBoss(), nullptr);
    // Compares addresses, not contents: the run must hand out the shared static boss record
    // itself.
    EXPECT_EQ(sphinx.ThemedBoss(), &CampaignBoss::SolarSphinx);
    EXPECT_TRUE(sphinx.IsSolarSphinx());
    CampaignRun kraken(160, CurrentRules(), PreparationBonus::None, "kraken");
    EXPECT_EQ(kraken.ThemedBoss(), &CampaignBoss::AbyssalKraken);
    EXPECT_FALSE(kraken.IsSolarSphinx());
}

TEST(Bonuses, OnlyTheLifeWidthAndOpeningReachPlainStages)
{
    // All bonuses are passed each time, so what HasBonus reports is what the stage lets through,
    // not what was bought. The plain stage drops the energy reserve and starts with the opening
    // attack armed as a power, the pixel stage drops the opening attack, and the boss stage keeps
    // the shield reserve.
    PreparationBonus all = PreparationBonus::ExtraLife | PreparationBonus::WidePaddle | PreparationBonus::OpeningAttack
        | PreparationBonus::EnergyReserve | PreparationBonus::ShieldReserve;
    CampaignRun plain(7, CurrentRules(), all, "b");
    EXPECT_TRUE(plain.HasBonus(PreparationBonus::ExtraLife));
    EXPECT_TRUE(plain.HasBonus(PreparationBonus::OpeningAttack));
    EXPECT_FALSE(plain.HasBonus(PreparationBonus::EnergyReserve));
    EXPECT_EQ(plain.ArmedPower(), PhasePower::ImpactoRubro);
    CampaignRun pixel(73, CurrentRules(), all, "b");
    EXPECT_FALSE(pixel.HasBonus(PreparationBonus::OpeningAttack));
    EXPECT_EQ(pixel.ArmedPower(), PhasePower::None);
    CampaignRun boss(20, CurrentRules(), all, "b");
    EXPECT_TRUE(boss.HasBonus(PreparationBonus::ShieldReserve));
    EXPECT_EQ(boss.ArmedPower(), PhasePower::None); // the opening attack fills energy there
}

// Obstacle waves ----------------------------------------------------------------------------

TEST(Waves, NoneBeforeStageSix)
{
    CampaignRun run(5, CurrentRules(), PreparationBonus::None, "w");
    // 40 seconds is far beyond the longest first interval in the table below, 9 seconds, so an
    // empty court means no waves at all rather than a late one.
    TickFor(run, 40.0f);
    EXPECT_TRUE(run.Obstacles().empty());
}

struct WaveCase {
    int stage;
    float firstAt;
    int count;
};

class Waves : public testing::TestWithParam<WaveCase> { };

TEST_P(Waves, FirstBarriersComeAfterTheIntervalAndLeaveAfterTheirDuration)
{
    const WaveCase& c = GetParam();
    CampaignRun run(c.stage, CurrentRules(), PreparationBonus::None, "w");
    // Stops one frame short of the interval, so the single tick that follows must be the one that
    // brings the wave.
    TickFor(run, c.firstAt - 0.1f);
    EXPECT_TRUE(run.Obstacles().empty());
    run.Tick(0.1f);
    ASSERT_EQ(static_cast<int>(run.Obstacles().size()), c.count);
    for (auto& o : run.Obstacles()) {
        EXPECT_EQ(o.hazard, CampaignHazard::Barrier);
        EXPECT_FLOAT_EQ(o.bounds.width, 1.5f);
        EXPECT_FLOAT_EQ(o.bounds.height, 0.26f);
        EXPECT_FALSE(o.Active(run.Rules())); // a warning first
    }
    // The warning is over by 0.9 s, and from then on the barrier can block. The waits below add up
    // to 3.9 s, still under the shortest interval of 5 s, so no second wave can refill the court
    // before the final check.
    TickFor(run, 0.9f);
    EXPECT_TRUE(run.Obstacles()[0].Active(run.Rules()));
    TickFor(run, 2.9f); // 3.8 s old
    EXPECT_EQ(static_cast<int>(run.Obstacles().size()), c.count);
    TickFor(run, 0.1f); // 3.85 s: warning + duration
    EXPECT_TRUE(run.Obstacles().empty());
}

// In the first three rows the interval shrinks by 0.9 s per 20 stages. Stage 112 stands at 5.0,
// above what that slope would give. The count reaches two barriers by stage 46.
INSTANTIATE_TEST_SUITE_P(Table, Waves,
    testing::Values(
        WaveCase { 6, 9.0f, 1 }, WaveCase { 26, 8.1f, 1 }, WaveCase { 46, 7.2f, 2 }, WaveCase { 112, 5.0f, 2 }));

TEST(Waves, FirstBarrierPlacement)
{
    CampaignRun run(46, CurrentRules(), PreparationBonus::None, "w");
    TickFor(run, 7.2f);
    ASSERT_EQ(run.Obstacles().size(), 2u);
    // The centre follows a sine of the wave's phase, and 0.75, half the barrier width, turns it
    // into the left edge: 2.3 x sin(2.1) is about 1.99, so the edge is near 1.24. The second
    // barrier adds 2.6 to the phase, which puts it near the far left, and sits 1.05 higher.
    EXPECT_NEAR(run.Obstacles()[0].bounds.x, 2.3f * std::sin(2.1f) - 0.75f, 1e-5f);
    EXPECT_NEAR(run.Obstacles()[0].bounds.y, -1.6f, 1e-5f);
    EXPECT_NEAR(run.Obstacles()[1].bounds.x, 2.3f * std::sin(2.6f + 2.1f) - 0.75f, 1e-5f);
    EXPECT_NEAR(run.Obstacles()[1].bounds.y, 1.05f - 1.6f, 1e-5f);
}

TEST(Waves, BossHazardsStartOnTheLeftSide)
{
    CampaignRun run(20, CurrentRules(), PreparationBonus::None, "w"); // interval 7 at rank 0
    TickFor(run, 7.0f);
    ASSERT_EQ(run.Obstacles().size(), 1u);
    EXPECT_EQ(run.Obstacles()[0].hazard, CampaignHazard::Containment);
    EXPECT_NEAR(run.Obstacles()[0].bounds.Center().x, -2.1f, 1e-5f); // odd wave: side -1
}

TEST(Waves, BossWavesWaitForTheCourtToClear)
{
    CampaignRun run(200, CurrentRules(), PreparationBonus::None, "w"); // interval 3.58 at rank 9
    // The wave falls due at 3.58 s, so it arrives on the frame that reaches 3.6 s.
    TickFor(run, 3.6f);
    ASSERT_EQ(run.Obstacles().size(), 2u);
    EXPECT_EQ(run.Obstacles()[0].hazard, CampaignHazard::Siege);
    EXPECT_EQ(run.Obstacles()[0].motion, -1.0f);
    TickFor(run, 3.8f); // the interval passes while the siege stands: no second wave
    EXPECT_EQ(run.Obstacles().size(), 2u);
    EXPECT_EQ(run.Obstacles()[0].motion, -1.0f);
    // Expired obstacles must be removed before the spawn check within one tick, otherwise the
    // overdue wave would come a frame later. The flipped motion and an age of zero prove that
    // these are new obstacles, since the count of two is unchanged.
    TickFor(run, 0.1f); // gone, and the overdue wave comes at once from the other side
    ASSERT_EQ(run.Obstacles().size(), 2u);
    EXPECT_EQ(run.Obstacles()[0].motion, 1.0f);
    EXPECT_EQ(run.Obstacles()[0].age, 0.0f);
}

TEST(Waves, PreludeStagesRaiseTheirWorldsBossHazard)
{
    CampaignRun run(115, CurrentRules(), PreparationBonus::None, "w"); // world 5 prelude: portals
    // The hazard comes without the boss itself, so it cannot be looked up through ThemedBoss on
    // such a stage.
    ASSERT_EQ(run.ThemedBoss(), nullptr);
    TickFor(run, 5.0f);
    ASSERT_EQ(run.Obstacles().size(), 2u);
    EXPECT_EQ(run.Obstacles()[0].hazard, CampaignHazard::Portal);
}

TEST(Waves, LostLifeClearsTheCourt)
{
    CampaignRun run(46, CurrentRules(), PreparationBonus::None, "w");
    // The wave comes at 7.2 s and would stand until about 11 s, so only the lost life can explain
    // an empty court here.
    TickFor(run, 8.0f);
    ASSERT_FALSE(run.Obstacles().empty());
    run.LoseLife();
    EXPECT_TRUE(run.Obstacles().empty());
}

// Swept contacts ----------------------------------------------------------------------------

struct SweepCase {
    const char* name;
    glm::vec2 a;
    glm::vec2 b;
    // The two values after this flag are compared only for hits; rows that miss carry zeros as
    // fillers.
    bool hit;
    float t;
    glm::vec2 normal;
};

class Sweeps : public testing::TestWithParam<SweepCase> { };

TEST_P(Sweeps, AgainstTheGrownRectangle)
{
    const SweepCase& c = GetParam();
    // Growing the rectangle by the ball's radius lets the ball be treated as a point moving along
    // a line.
    CampaignRect rect { 0.0f, 0.0f, 2.0f, 1.0f }; // grown by 0.5: x -0.5..2.5, y -0.5..1.5
    // The outputs start with values no hit can produce, so a sweep that reports a hit without
    // filling them fails.
    float t = -1.0f;
    glm::vec2 n { 9.0f, 9.0f };
    EXPECT_EQ(CampaignRun::Sweep(c.a, c.b, rect, 0.5f, t, n), c.hit) << c.name;
    if (c.hit) {
        EXPECT_NEAR(t, c.t, 1e-5f) << c.name;
        EXPECT_EQ(n, c.normal) << c.name;
    }
}

// The expected number is the fraction of the step at first contact: from y = -1.5 to 0.5 the grown
// face at -0.5 is met after 1 of 2 units, so 0.5. The normal points back toward where the ball
// came from. A start inside, or on a face while moving out, must not count, or a ball that has
// just bounced would be caught again.
INSTANTIATE_TEST_SUITE_P(Table, Sweeps,
    testing::Values(SweepCase { "from below", { 1, -1.5f }, { 1, 0.5f }, true, 0.5f, { 0, -1 } },
        SweepCase { "from above", { 1, 2.5f }, { 1, 0.5f }, true, 0.5f, { 0, 1 } },
        SweepCase { "from the left", { -1.5f, 0.5f }, { 0.5f, 0.5f }, true, 0.5f, { -1, 0 } },
        SweepCase { "from the right", { 4.5f, 0.5f }, { 0.5f, 0.5f }, true, 0.5f, { 1, 0 } },
        SweepCase { "corner tie goes to y", { -1.5f, -1.5f }, { 0.5f, 0.5f }, true, 0.5f, { 0, -1 } },
        SweepCase { "falls short", { 1, -2.5f }, { 1, -1.0f }, false, 0, {} },
        SweepCase { "passes beside", { 3.0f, -2.0f }, { 3.0f, 2.0f }, false, 0, {} },
        SweepCase { "parallel outside", { -1.0f, -1.0f }, { 3.0f, -1.0f }, false, 0, {} },
        SweepCase { "starts inside", { 1.0f, 0.5f }, { 1.0f, 3.0f }, false, 0, {} },
        SweepCase { "starts on the face moving out", { 1.0f, -0.5f }, { 1.0f, -1.5f }, false, 0, {} },
        SweepCase { "standing still", { 1.0f, -1.0f }, { 1.0f, -1.0f }, false, 0, {} }),
    [](const auto& info) {
        std::string n = info.param.name;
        std::replace(n.begin(), n.end(), ' ', '_');
        return n;
    });

TEST(Sweeps, CircleHitsFromOutsideOnly)
{
    float t = 0.0f;
    glm::vec2 n {};
    // The path is 4 long and meets the circle's lower edge at y = -1 after 2, hence 0.5. The last
    // case passes at x = 2, a full unit clear of the radius.
    ASSERT_TRUE(CampaignRun::SweepCircle({ 0, -3 }, { 0, 1 }, { 0, 0 }, 1.0f, t, n));
    EXPECT_NEAR(t, 0.5f, 1e-5f);
    EXPECT_NEAR(n.y, -1.0f, 1e-5f);
    EXPECT_FALSE(CampaignRun::SweepCircle({ 0, 0.5f }, { 0, 3 }, { 0, 0 }, 1.0f, t, n)); // inside
    EXPECT_FALSE(CampaignRun::SweepCircle({ 0, -3 }, { 0, -5 }, { 0, 0 }, 1.0f, t, n)); // away
    EXPECT_FALSE(CampaignRun::SweepCircle({ 2, -3 }, { 2, 3 }, { 0, 0 }, 1.0f, t, n)); // beside
}

// Contacts with the board -------------------------------------------------------------------

TEST(BoardContacts, ABrickHitFromBelowLosesOneAndFlashes)
{
    CampaignRun run(1, CurrentRules(), PreparationBonus::None, "contact");
    int target = LowestBrick(run);
    // Stays a reference into the run, so the health and flash read below are the values after the
    // hit.
    const CampaignBrick& brick = run.Bricks()[static_cast<size_t>(target)];
    int before = brick.health;
    StepResult r = HitFromBelow(run, brick);
    ASSERT_TRUE(r.hit);
    EXPECT_EQ(r.kind, HitKind::Brick);
    EXPECT_EQ(r.normal, glm::vec2(0.0f, -1.0f));
    // The step runs from 0.3 to 0.1 below the brick, and the ball touches when its centre is one
    // radius, 0.17, below. The corrected position adds a 0.002 gap so that the next step does not
    // begin in contact.
    EXPECT_NEAR(r.corrected.y, brick.bounds.Bottom() - 0.17f - 0.002f, 1e-5f);
    EXPECT_EQ(brick.health, before - 1);
    EXPECT_FLOAT_EQ(brick.flash, 1.0f);
    // The flash fades by 4 per second, so a tenth of a second takes 0.4 from it.
    TickFor(run, 0.1f);
    EXPECT_NEAR(brick.flash, 0.6f, 1e-5f);
}

TEST(BoardContacts, ToxicBallsHitTwiceOnlyWithoutThemedBlocks)
{
    CampaignRun themed(1, CurrentRules(), PreparationBonus::None, "toxic");
    const CampaignBrick& a = themed.Bricks()[static_cast<size_t>(LowestBrick(themed))];
    int before = a.health;
    HitFromBelow(themed, a, true, true);
    EXPECT_EQ(a.health, before - 1);

    // Stage 49 under the legacy rules is an ordinary brick board without themed blocks, the case
    // where a toxic ball takes two. The expected value is floored at zero because a brick may have
    // less health than the damage.
    CampaignRun plain(49, LegacyRules(), PreparationBonus::None, "toxic");
    ASSERT_FALSE(plain.UsesThemedBlocks());
    const CampaignBrick& b = plain.Bricks()[static_cast<size_t>(LowestBrick(plain))];
    before = b.health;
    HitFromBelow(plain, b, true, true);
    EXPECT_EQ(b.health, std::max(0, before - 2));
}

TEST(BoardContacts, ABallStartingInsideABrickLeavesWithoutContact)
{
    CampaignRun run(1, CurrentRules(), PreparationBonus::None, "inside");
    const CampaignBrick& brick = run.Bricks()[static_cast<size_t>(LowestBrick(run))];
    glm::vec2 c = brick.bounds.Center();
    // The step begins at the centre and moves 0.05, so it stays inside the whole time. Neither a
    // contact nor damage may result, which lets an overlapping ball get out.
    EXPECT_FALSE(Step(run, c, c + glm::vec2 { 0.0f, -0.05f }).hit);
    EXPECT_EQ(brick.health, brick.maxHealth);
}

TEST(BoardContacts, SolidObstaclesBlockOnlyOnceActive)
{
    CampaignRun run(6, CurrentRules(), PreparationBonus::None, "barrier");
    TickFor(run, 9.0f);
    ASSERT_EQ(run.Obstacles().size(), 1u);
    glm::vec2 c = run.Obstacles()[0].bounds.Center();
    // Contact happens 0.13 + 0.17 = 0.30 below the barrier's centre, half its height plus the
    // radius. The step from 0.5 to 0.2 crosses that, so the first miss is due to the warning and
    // not to the path.
    glm::vec2 from { c.x, c.y - 0.5f };
    glm::vec2 to { c.x, c.y - 0.2f };
    EXPECT_FALSE(Step(run, from, to).hit); // still a warning
    TickFor(run, 0.9f);
    StepResult r = Step(run, from, to);
    ASSERT_TRUE(r.hit);
    EXPECT_EQ(r.kind, HitKind::Obstacle);
    EXPECT_EQ(r.normal, glm::vec2(0.0f, -1.0f));
}

TEST(BoardContacts, TheLastBrickClearsTheStage)
{
    CampaignRun run(1, CurrentRules(), PreparationBonus::None, "clear");
    int hits = 0;
    // Stage 1 has 12 bricks of health 2 or 3, at most 36 in total, so the cap of 200 only prevents
    // an endless loop.
    while (!run.Completed() && hits < 200) {
        int target = LowestBrick(run);
        // LowestBrick gives -1 when no brick is alive; stopping here keeps that from becoming a
        // huge index.
        ASSERT_GE(target, 0);
        HitFromBelow(run, run.Bricks()[static_cast<size_t>(target)]);
        ++hits;
    }
    EXPECT_TRUE(run.Completed());
    EXPECT_EQ(run.Remaining(), 0);
    EXPECT_FALSE(run.Continue("late")); // a cleared run refuses continues
}

} // namespace

namespace {

TEST(CampaignRunRules, GarbageFrameTimesAdvanceNothing)
{
    CampaignRun run(46, CurrentRules(), PreparationBonus::None, "garbage");
    // Leaves the pickup clock 0.1 s short. If a bad frame counted, the negative one would push the
    // pickup back, infinity would bring it early and NaN would spoil the sum, so the last 0.1 s
    // tick would no longer be the one that produces it.
    TickFor(run, 3.9f);
    run.Tick(std::numeric_limits<float>::quiet_NaN());
    run.Tick(-5.0f);
    run.Tick(std::numeric_limits<float>::infinity());
    EXPECT_EQ(run.Pickup(), PhasePower::None); // the 4 s pickup clock has not run out
    run.Tick(0.1f);
    EXPECT_EQ(run.Pickup(), PhasePower::TrincaVexo);
    EXPECT_TRUE(std::isfinite(run.PickupPosition().y));
}

} // namespace
