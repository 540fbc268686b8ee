/*
 * Checks the numbers, texts and rewards attached to campaign gear rows. Bonus values come from a
 * built-in table until Configure is given a list of rules, and a null pointer brings the table
 * back. That setting is shared by the whole process, so the tests that read bonuses reset it
 * before they look. Rewards and required bosses are tied to the boss table, whose entries are also
 * checked here against their stages and arenas.
 */
#include "match/CampaignGear.h"

#include "match/ArenaCatalog.h"
#include "match/CampaignLayout.h"

#include <gtest/gtest.h>

#include <ostream>

namespace {

// Each test starts and ends with the built-in values.
class CampaignGearTest : public testing::Test {
protected:
    // Resetting on both sides keeps rules left by an earlier suite out of this test, and this
    // test's rules out of later ones, even when an assertion stops the body early.
    void SetUp() override { CampaignGear::Configure(nullptr); }
    void TearDown() override { CampaignGear::Configure(nullptr); }
};

// Fills all four numbers whatever the kind, so a test can put ball values on a paddle rule and see
// that they are ignored. It always sets an id; an entry without one has to be built by hand.
GearBonus Rule(const char* kind, const char* id, int curve, int shield, int width, int duration)
{
    GearBonus rule;
    rule.kind = kind;
    rule.id = id;
    rule.curveReduction = curve;
    rule.shieldReduction = shield;
    rule.width = width;
    rule.shieldDuration = duration;
    return rule;
}

} // namespace

// One gear row and the four values expected for it. Curve and shield reductions belong to balls,
// width and shield duration to paddles.
struct FallbackCase {
    int index;
    int curve, shield, width, duration;
};

// GoogleTest finds this overload by argument type, so it must stay in the same namespace as the
// struct; otherwise a failure would print the parameter as raw bytes.
void PrintTo(const FallbackCase& c, std::ostream* os) { *os << "row " << c.index; }

class GearFallbackTest : public testing::TestWithParam<FallbackCase> {};

TEST_P(GearFallbackTest, BuiltInValues)
{
    // This suite does not derive from CampaignGearTest, so it has to reset the shared rules
    // itself.
    CampaignGear::Configure(nullptr);
    const FallbackCase& c = GetParam();
    EXPECT_EQ(CampaignGear::CurveReduction(c.index), c.curve);
    EXPECT_EQ(CampaignGear::ShieldReduction(c.index), c.shield);
    EXPECT_EQ(CampaignGear::PaddleWidth(c.index), c.width);
    EXPECT_EQ(CampaignGear::ShieldDuration(c.index), c.duration);
}

// Rows 20 and -1 give zeros rather than the values of the nearest row: clamping 20 would give row
// 15's 6, 9, 4 and 13. The built-in lookup therefore works on the raw index.
INSTANTIATE_TEST_SUITE_P(Rows, GearFallbackTest,
    testing::Values(FallbackCase { 0, 0, 0, 0, 0 }, FallbackCase { 1, 6, 0, 4, 0 }, FallbackCase { 2, 4, 0, 6, 0 },
        FallbackCase { 3, 8, 0, 8, 0 }, FallbackCase { 9, 20, 0, 20, 0 }, FallbackCase { 10, 10, 0, 0, 12 },
        FallbackCase { 11, 0, 12, 0, 18 }, FallbackCase { 12, 2, 0, 2, 0 }, FallbackCase { 13, 11, 4, 6, 9 },
        FallbackCase { 14, 8, 6, 5, 10 }, FallbackCase { 15, 6, 9, 4, 13 }, FallbackCase { 20, 0, 0, 0, 0 },
        FallbackCase { -1, 0, 0, 0, 0 }));

struct AttributeCase {
    GearSlot slot;
    int index;
    const char* text;
};

void PrintTo(const AttributeCase& c, std::ostream* os) { *os << "slot " << int(c.slot) << " row " << c.index; }

class GearAttributeTest : public testing::TestWithParam<AttributeCase> {};

TEST_P(GearAttributeTest, Text)
{
    CampaignGear::Configure(nullptr);
    EXPECT_EQ(CampaignGear::Attribute(GetParam().slot, GetParam().index), GetParam().text);
}

// Parts that are zero are left out and the rest are joined by a dot. Ball row 15 has curve 6 and
// shield 9, so both appear after "Burst"; row 11 has no curve, so only the shield part does. A
// paddle with neither value reads "Largura padrão", and the arena text holds no numbers. The minus
// is the typographic sign, not a hyphen, so comparisons must use the same character.
INSTANTIATE_TEST_SUITE_P(Rows, GearAttributeTest,
    testing::Values(AttributeCase { GearSlot::Ball, 10, "Burst · −10% recarga do Burst" },
        AttributeCase { GearSlot::Ball, 15, "Burst · −6% recarga do Burst · −9% recarga do escudo" },
        AttributeCase { GearSlot::Ball, 11, "Burst · −12% recarga do escudo" },
        AttributeCase { GearSlot::Ball, 0, "Burst" },
        AttributeCase { GearSlot::Paddle, 0, "Largura padrão" },
        AttributeCase { GearSlot::Paddle, 13, "+6% largura · +9% duração do escudo" },
        AttributeCase { GearSlot::Paddle, 12, "+2% largura" },
        AttributeCase { GearSlot::Paddle, 11, "+18% duração do escudo" },
        AttributeCase { GearSlot::Arena, 5, "Visual da mesa" }));

TEST_F(CampaignGearTest, ServerRulesAreClampedAndReplaceBuiltInValues)
{
    // Values are held to limits: Fire's curve 90 becomes 60 and its shield -5 becomes 0, while
    // Forge's width 55 becomes 40 and its duration 70 becomes 60. Plasma appears twice for the
    // same kind to check which entry wins.
    std::vector<GearBonus> rules { Rule("ball", "Fire", 90, -5, 0, 0), Rule("paddle", "Forge", 0, 0, 55, 70),
        Rule("ball", "", 30, 30, 0, 0), Rule("paddle", "Plasma", 0, 0, 3, 1), Rule("paddle", "Plasma", 0, 0, 7, 2),
        Rule("hat", "Toxic", 40, 40, 0, 0), Rule("paddle", "Toxic", 1, 1, 1, 1) };
    // An entry with no id at all names no row; it must be passed over without disturbing its
    // neighbours.
    GearBonus noId;
    noId.kind = "ball";
    rules.push_back(noId);
    CampaignGear::Configure(&rules);

    EXPECT_EQ(CampaignGear::CurveReduction(1), 60);
    EXPECT_EQ(CampaignGear::ShieldReduction(1), 0);
    EXPECT_EQ(CampaignGear::PaddleWidth(2), 40);
    EXPECT_EQ(CampaignGear::ShieldDuration(2), 60);
    EXPECT_EQ(CampaignGear::PaddleWidth(0), 7); // a later entry replaces an earlier one
    EXPECT_EQ(CampaignGear::ShieldDuration(0), 2);
    EXPECT_EQ(CampaignGear::PaddleWidth(12), 2); // rules go by row id: row 12 is "NexusPrime", whatever its artwork
    EXPECT_EQ(CampaignGear::CurveReduction(2), 4); // a paddle rule or an unknown kind never touches balls
    rules.push_back(Rule("ball", "PrismaBoreal", 25, 0, 0, 0));
    // Configure runs again after the vector has grown, so the added rule is taken in. Index 99
    // clamps to the last row, PrismaBoreal, and finds its 25.
    CampaignGear::Configure(&rules);
    EXPECT_EQ(CampaignGear::CurveReduction(99), 25); // rules look up the clamped row's id
    CampaignGear::Configure(nullptr);
    EXPECT_EQ(CampaignGear::CurveReduction(99), 0); // the built-in values go by the raw index
    CampaignGear::Configure(&rules);
    // The text is built from the clamped values: 60 rather than 90, and no shield part because -5
    // was raised to 0.
    EXPECT_EQ(CampaignGear::Attribute(GearSlot::Ball, 1), "Burst · −60% recarga do Burst");

    CampaignGear::Configure(nullptr);
    EXPECT_EQ(CampaignGear::CurveReduction(1), 6);
    EXPECT_EQ(CampaignGear::PaddleWidth(0), 0);
}

TEST_F(CampaignGearTest, BossRewardsAndRequirements)
{
    // A Loadout lists arena, paddle, ball. CosmicVortex gives ball 2 with arena 1 and ReactorTitan
    // gives ball 1 with arena 2, so the ball rows are crossed over against the other two slots.
    EXPECT_EQ(CampaignGear::RewardFor(CampaignBoss::NexusSentinel), (Loadout { 12, 12, 12 }));
    EXPECT_EQ(CampaignGear::RewardFor(CampaignBoss::CosmicVortex), (Loadout { 1, 1, 2 }));
    EXPECT_EQ(CampaignGear::RewardFor(CampaignBoss::ReactorTitan), (Loadout { 2, 2, 1 }));
    EXPECT_EQ(CampaignGear::RewardFor(CampaignBoss::Undefeated), (Loadout { 9, 9, 9 }));

    // The required stage follows that crossing: ball 1 comes from the boss at 30, but arena 1 from
    // the boss at 20. Zero means that no boss is needed, as for row 0 and for rows 10 and 13,
    // which are not boss rewards.
    EXPECT_EQ(CampaignGear::RequiredBoss(GearSlot::Ball, 1), 30);
    EXPECT_EQ(CampaignGear::RequiredBoss(GearSlot::Arena, 1), 20);
    EXPECT_EQ(CampaignGear::RequiredBoss(GearSlot::Arena, 12), 10);
    EXPECT_EQ(CampaignGear::RequiredBoss(GearSlot::Paddle, 13), 0);
    EXPECT_EQ(CampaignGear::RequiredBoss(GearSlot::Arena, 0), 0);
    EXPECT_EQ(CampaignGear::RequiredBoss(GearSlot::Paddle, 10), 0);
    EXPECT_EQ(CampaignGear::RequiredBoss(GearSlot::Ball, 7), 80);
}

TEST_F(CampaignGearTest, LatestReward)
{
    // Takes the cleared stage before and after, then the layout. Going from 19 to 40 in layout 3
    // passes the bosses at 20 and 40, and the later one is returned. The start is exclusive, so 40
    // to 40 gives null; the end is inclusive, so 9 to 10 in layout 1 counts the boss at 10.
    // Results point into the static boss table, hence the address comparisons.
    EXPECT_EQ(CampaignGear::LatestReward(19, 40, 3), &CampaignBoss::CosmicVortex);
    EXPECT_EQ(CampaignGear::LatestReward(40, 40, 3), nullptr);
    EXPECT_EQ(CampaignGear::LatestReward(0, 200, 3), &CampaignBoss::Undefeated);
    EXPECT_EQ(CampaignGear::LatestReward(0, 19, 3), nullptr);
    EXPECT_EQ(CampaignGear::LatestReward(9, 10, 1), &CampaignBoss::NexusSentinel);
}

TEST_F(CampaignGearTest, NamesAndAssets)
{
    EXPECT_EQ(CampaignGear::Name(GearSlot::Paddle, 0), "LÂMINA DE PLASMA");
    EXPECT_EQ(CampaignGear::Name(GearSlot::Ball, 2), "CÓSMICA");
    // Names clamp the index to the last row, unlike the built-in bonus values.
    EXPECT_EQ(CampaignGear::Name(GearSlot::Arena, 99), "PRISMA BOREAL");
    // Paddle and arena assets carry a prefix, while ball assets are the bare id. Row 12 uses its
    // own id here, not the id of the artwork it borrows.
    EXPECT_EQ(CampaignGear::Asset(GearSlot::Paddle, 5), "paddle:AreiasDeRa");
    EXPECT_EQ(CampaignGear::Asset(GearSlot::Ball, 1), "Fire");
    EXPECT_EQ(CampaignGear::Asset(GearSlot::Arena, 12), "arena:NexusPrime");
}

TEST(CampaignBossTest, Table)
{
    const auto& all = CampaignBoss::All();
    // Table position, arena and stage are locked together: entry 0 is stage 10 and entry 9 is
    // stage 100. ForStage must return the very same entry, and null for a stage between bosses.
    for (size_t world = 0; world < all.size(); ++world) {
        EXPECT_EQ(all[world]->Stage, 10 * static_cast<int>(world) + 10);
        EXPECT_EQ(all[world]->Arena, static_cast<int>(world));
        EXPECT_EQ(CampaignBoss::ForStage(all[world]->Stage), all[world]);
    }
    EXPECT_EQ(CampaignBoss::ForStage(15), nullptr);
    EXPECT_EQ(CampaignBoss::CosmicVortex.Ball, 2);
    EXPECT_EQ(CampaignBoss::ReactorTitan.Ball, 1);
    EXPECT_EQ(CampaignBoss::SolarSphinx.Obstacle.r, 1.3f);
    EXPECT_EQ(CampaignBoss::RuinColossus.Warning, glm::vec4(1.0f, 0.28f, 0.22f, 1.0f));
    EXPECT_EQ(CampaignBoss::AbyssalKraken.Warning, ArenaCatalog::TideAccent);
    EXPECT_EQ(CampaignBoss::NexusSentinel.Laugh, BossLaugh::Mechanical);
    EXPECT_EQ(CampaignBoss::Undefeated.Hazard, CampaignHazard::Siege);
    EXPECT_EQ(CampaignBoss::PixelPrime.ArtworkPath(), "Bosses/PixelPrime");
}

TEST(LoadoutTest, GetBySlot)
{
    Loadout gear { 3, 4, 5 };
    EXPECT_EQ(gear.Get(GearSlot::Arena), 3);
    EXPECT_EQ(gear.Get(GearSlot::Paddle), 4);
    EXPECT_EQ(gear.Get(GearSlot::Ball), 5);
    // A value outside the three slots falls through to the ball row instead of failing.
    EXPECT_EQ(gear.Get(static_cast<GearSlot>(9)), 5);
}
