/*
 * Covers the saved campaign record from loading to spending. Load reads a key from the
 * preferences, converts old stage numbers to layout 3 and fits the stock to six slots; without a
 * stored record it starts from the older unlocked count, and text it cannot read is copied to
 * another key first. RecordClear then raises the cleared stage and may add one bonus to the stock,
 * and Spend takes chosen bonuses out again. Boss encounters are kept as one bit per world. The
 * last test fixes the JSON that links saving and loading.
 */
#include "match/CampaignProgress.h"

#include "engine/core/Log.h"
#include "engine/core/Preferences.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <ostream>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

using B = PreparationBonus;

// Gives each test its own preferences file and collects logged warnings. Process id and test name
// go into the folder name so that parallel runs do not share a file.
class CampaignProgressStoreTest : public testing::Test {
protected:
    void SetUp() override
    {
        folder = std::filesystem::temp_directory_path()
            / ("vexo-progress-" + std::to_string(::getpid()) + "-" + testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(folder);
        // A parameterised test's name contains a slash, which makes this path nested;
        // create_directories also makes the parent.
        std::filesystem::create_directories(folder);
        store = std::make_unique<engine::Preferences>(folder / "prefs.json");
        engine::Log::SetStderrEnabled(false);
        // The callback captures this fixture, so it must be unsubscribed in TearDown before the
        // fixture is destroyed. Only warnings are kept; other log entries would upset the counts.
        logId = engine::Log::Subscribe([this](const engine::LogEntry& e) {
            if (e.Kind == engine::LogKind::Warning)
                warnings.push_back(e.Message);
        });
    }
    void TearDown() override
    {
        engine::Log::Unsubscribe(logId);
        engine::Log::SetStderrEnabled(true);
        // The store is released before its folder is deleted, so it never outlives its file.
        store.reset();
        std::filesystem::remove_all(folder);
    }

    std::filesystem::path folder;
    std::unique_ptr<engine::Preferences> store;
    std::vector<std::string> warnings;
    int logId { 0 };
};

} // namespace

TEST_F(CampaignProgressStoreTest, FreshInstallSeedsFromLegacyUnlockedCount)
{
    // Twelve unlocked stages mean eleven cleared in the old numbering, and old stage 11 is 21
    // today. One unlocked stage means none cleared, and a negative count is treated the same way.
    CampaignProgress p = CampaignProgress::Load("campaign.progress.offline.layout3", 12, *store);
    EXPECT_EQ(p.cleared, 21); // ToCurrentStage(11, 1)
    EXPECT_EQ(p.layoutVersion, 3);
    EXPECT_EQ(p.encounteredBosses, 0);
    EXPECT_EQ(p.stock, std::vector<std::int32_t>(6, 0));

    EXPECT_EQ(CampaignProgress::Load("k", 1, *store).cleared, 0);
    EXPECT_EQ(CampaignProgress::Load("k", -3, *store).cleared, 0);
}

// Raw stored text, with the cleared stage, stock and boss bits expected after loading.
struct LoadCase {
    const char* name;
    const char* stored;
    int cleared;
    std::vector<std::int32_t> stock;
    int encounters;
};

void PrintTo(const LoadCase& c, std::ostream* os) { *os << c.name; }

// Adds the parameter interface to the store fixture, so each record is loaded from a fresh file.
class CampaignProgressLoadTest : public CampaignProgressStoreTest, public testing::WithParamInterface<LoadCase> {};

TEST_P(CampaignProgressLoadTest, ConvertsAndFitsTheStock)
{
    const LoadCase& c = GetParam();
    store->SetString("p", c.stored);
    // The legacy count of 50 would give a cleared stage well above zero. Records expected to load
    // as 0, such as the empty object and the empty text, therefore prove that the count is ignored
    // once the key exists.
    CampaignProgress p = CampaignProgress::Load("p", 50, *store);
    EXPECT_EQ(p.cleared, c.cleared);
    EXPECT_EQ(p.layoutVersion, 3);
    EXPECT_EQ(p.stock, c.stock);
    EXPECT_EQ(p.encounteredBosses, c.encounters);
    // Converting, padding or clamping a readable record is routine and must not warn; even the
    // empty text counts as readable.
    EXPECT_TRUE(warnings.empty());
}

// A short stock is padded with zeros and a long one cut to six. Each slot is held to 0 to 9, so 10
// and the largest 32-bit value both become 9. The case names contain spaces, which GoogleTest does
// not accept in test names, so the generator numbers them instead.
INSTANTIATE_TEST_SUITE_P(Records, CampaignProgressLoadTest,
    testing::Values(
        LoadCase { "current", R"({"cleared":37,"layoutVersion":3,"encounteredBosses":3,"stock":[1,2,3,4,5,6]})", 37,
            { 1, 2, 3, 4, 5, 6 }, 3 },
        LoadCase { "legacy numbering", R"({"cleared":19,"layoutVersion":1,"stock":[0,0,0,0,0,0]})", 33,
            { 0, 0, 0, 0, 0, 0 }, 0 },
        LoadCase { "expanded numbering", R"({"cleared":12,"layoutVersion":2})", 22, { 0, 0, 0, 0, 0, 0 }, 0 },
        LoadCase { "no layout reads as legacy", R"({"cleared":20})", 40, { 0, 0, 0, 0, 0, 0 }, 0 },
        LoadCase { "short stock", R"({"cleared":5,"layoutVersion":3,"stock":[4,1]})", 5, { 4, 1, 0, 0, 0, 0 }, 0 },
        LoadCase { "long stock", R"({"cleared":5,"layoutVersion":3,"stock":[1,1,1,1,1,1,7,8]})", 5,
            { 1, 1, 1, 1, 1, 1 }, 0 },
        LoadCase { "empty object", "{}", 0, { 0, 0, 0, 0, 0, 0 }, 0 },
        // Stored numbers the rules cannot reach used to be kept as they were (280 cleared stages
        // of 200, a stock of -5): they are held to the stages there are and the stock's limits.
        LoadCase {
            "cleared past the last stage", R"({"cleared":280,"layoutVersion":3})", 200, { 0, 0, 0, 0, 0, 0 }, 0 },
        LoadCase { "cleared below zero", R"({"cleared":-5,"layoutVersion":3})", 0, { 0, 0, 0, 0, 0, 0 }, 0 },
        LoadCase { "stock outside its limits",
            R"({"cleared":5,"layoutVersion":3,"stock":[-5,9,10,2147483647,-2147483648,0]})", 5, { 0, 9, 9, 9, 0, 0 },
            0 },
        LoadCase { "empty text", "", 0, { 0, 0, 0, 0, 0, 0 }, 0 }),
    [](const auto& info) { return "case" + std::to_string(info.index); });

class CampaignProgressUnreadableTest : public CampaignProgressStoreTest, public testing::WithParamInterface<const char*> {};

TEST_P(CampaignProgressUnreadableTest, IsKeptAsideBeforeANewRecordIsSaved)
{
    const std::string stored = GetParam();
    store->SetString("campaign.progress.7.layout3", stored);
    ASSERT_TRUE(store->Save());

    CampaignProgress p = CampaignProgress::Load("campaign.progress.7.layout3", 40, *store);
    EXPECT_EQ(p.cleared, 0); // a new record: the key was present, so the legacy count is not used
    EXPECT_EQ(p.layoutVersion, 3);
    // Exactly one warning is expected, and it has to name the key that holds the copy, since that
    // is the only pointer to the old text.
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_NE(warnings[0].find("campaign.progress.7.layout3.unreadable"), std::string::npos);

    // The controller saves the new record over the key; the unreadable text survives the save.
    store->SetString("campaign.progress.7.layout3", protocol::Encode(p));
    ASSERT_TRUE(store->Save());
    // A second store opened on the same file reads what reached the disk, not what the first one
    // holds in memory.
    engine::Preferences reread(store->File());
    EXPECT_EQ(reread.GetString("campaign.progress.7.layout3.unreadable"), stored);

    // A second bad load never overwrites the first copy kept aside.
    store->SetString("campaign.progress.7.layout3", "also broken");
    // The first copy's key is taken, so this text goes to the same name with ".2" added. The
    // returned record is not needed here.
    CampaignProgress::Load("campaign.progress.7.layout3", 40, *store);
    EXPECT_EQ(store->GetString("campaign.progress.7.layout3.unreadable"), stored);
    EXPECT_EQ(store->GetString("campaign.progress.7.layout3.unreadable.2"), "also broken");
}

// Cut-off JSON, plain text, a root that is not an object, and wrong types in a field or in the
// stock. One bad stock element rejects the whole record: its cleared 45 is not salvaged.
INSTANTIATE_TEST_SUITE_P(Texts, CampaignProgressUnreadableTest,
    testing::Values("{\"cleared\":45,\"layoutVer", "not json", "[1,2,3]", "{\"cleared\":\"forty\"}",
        "{\"cleared\":45,\"stock\":[1,\"x\"]}"),
    [](const auto& info) { return "case" + std::to_string(info.index); });

// State before a clear, the cleared stage with or without the pass, and the single bonus and
// cleared count expected afterwards.
struct ClearCase {
    const char* name;
    int cleared;
    std::vector<std::int32_t> stock;
    int stage;
    bool pass;
    PreparationBonus granted;
    int clearedAfter;
};

void PrintTo(const ClearCase& c, std::ostream* os) { *os << c.name; }

class RecordClearTest : public testing::TestWithParam<ClearCase> {};

TEST_P(RecordClearTest, GrantsInCycle)
{
    const ClearCase& c = GetParam();
    CampaignProgress p;
    p.layoutVersion = 3;
    p.cleared = c.cleared;
    p.stock = c.stock;
    // RecordClear changes the stock in place, so the old counts are copied first.
    std::vector<std::int32_t> before = p.stock;
    EXPECT_EQ(p.RecordClear(c.stage, c.pass), c.granted) << c.name;
    EXPECT_EQ(p.cleared, c.clearedAfter);
    // Walks the slots in Choices order, which is also the stock order, so the granted bonus must
    // land in its own slot and nowhere else. None matches no choice, so then all six must stay as
    // they were.
    for (size_t i = 0; i < 6; ++i) {
        bool granted = CampaignProgress::Choices[i] == c.granted;
        EXPECT_EQ(p.stock[i], before[i] + (granted ? 1 : 0)) << c.name << " index " << i;
    }
}

// Boss 80 is the fourth boss, so its starting index is 4. Without the pass only four bonuses take
// part and it wraps to 0; with the pass there are six and index 4 is ShieldReserve. A slot at 9 is
// skipped for the next one, and if all the allowed slots are full nothing is granted, even though
// the two pass slots are empty. A replay neither grants nor lowers the cleared stage.
INSTANTIATE_TEST_SUITE_P(Clears, RecordClearTest,
    testing::Values(ClearCase { "stage 5 grants a life", 0, { 0, 0, 0, 0, 0, 0 }, 5, false, B::ExtraLife, 5 },
        ClearCase { "boss 80 without pass wraps to index 0", 79, { 0, 0, 0, 0, 0, 0 }, 80, false, B::ExtraLife, 80 },
        ClearCase { "boss 80 with pass starts at index 4", 79, { 0, 0, 0, 0, 0, 0 }, 80, true, B::ShieldReserve, 80 },
        ClearCase { "boss 20 starts at index 1", 19, { 0, 0, 0, 0, 0, 0 }, 20, false, B::WidePaddle, 20 },
        ClearCase { "full stock is skipped", 19, { 0, 9, 0, 0, 0, 0 }, 20, false, B::OpeningAttack, 20 },
        ClearCase { "all full", 19, { 9, 9, 9, 9, 0, 0 }, 20, false, B::None, 20 },
        ClearCase { "ordinary stage grants nothing", 6, { 0, 0, 0, 0, 0, 0 }, 7, true, B::None, 7 },
        ClearCase { "replay grants nothing", 40, { 0, 0, 0, 0, 0, 0 }, 20, true, B::None, 40 },
        ClearCase { "replay of stage 5", 5, { 0, 0, 0, 0, 0, 0 }, 5, false, B::None, 5 }),
    [](const auto& info) { return "case" + std::to_string(info.index); });

// Stock before, the selected bonuses as combined flags, and the stock expected whether or not the
// purchase goes through.
struct SpendCase {
    const char* name;
    std::vector<std::int32_t> stock;
    PreparationBonus selected;
    bool pass;
    bool spent;
    std::vector<std::int32_t> after;
};

void PrintTo(const SpendCase& c, std::ostream* os) { *os << c.name; }

class SpendTest : public testing::TestWithParam<SpendCase> {};

TEST_P(SpendTest, TakesOneOfEachOrNothing)
{
    CampaignProgress p;
    p.stock = GetParam().stock;
    EXPECT_EQ(p.Spend(GetParam().selected, GetParam().pass), GetParam().spent) << GetParam().name;
    // The whole stock is compared on failure too, so a refusal after a partial deduction would
    // show up here.
    EXPECT_EQ(p.stock, GetParam().after);
}

// Three bonuses are refused without the pass although each has one in stock, while two go through.
// ShieldReserve with three in stock is still refused without the pass. Selecting nothing succeeds
// and takes nothing, so callers need no special case for it.
INSTANTIATE_TEST_SUITE_P(Spends, SpendTest,
    testing::Values(SpendCase { "two in stock", { 1, 2, 0, 0, 0, 0 }, B::ExtraLife | B::WidePaddle, false, true, { 0, 1, 0, 0, 0, 0 } },
        SpendCase { "three fail", { 1, 1, 1, 0, 0, 0 }, B::ExtraLife | B::WidePaddle | B::OpeningAttack, false, false, { 1, 1, 1, 0, 0, 0 } },
        SpendCase { "one out of stock", { 1, 0, 0, 0, 0, 0 }, B::ExtraLife | B::WidePaddle, false, false, { 1, 0, 0, 0, 0, 0 } },
        SpendCase { "pass bonus without pass", { 0, 0, 0, 0, 3, 0 }, B::ShieldReserve, false, false, { 0, 0, 0, 0, 3, 0 } },
        SpendCase { "pass bonus with pass", { 0, 0, 0, 0, 3, 1 }, B::ShieldReserve | B::QuickCooldown, true, true, { 0, 0, 0, 0, 2, 0 } },
        SpendCase { "nothing selected", { 1, 0, 0, 0, 0, 0 }, B::None, false, true, { 1, 0, 0, 0, 0, 0 } }),
    [](const auto& info) { return "case" + std::to_string(info.index); });

TEST(CampaignProgressTest, BossEncounters)
{
    CampaignProgress p;
    p.layoutVersion = 3;
    p.cleared = 30;
    EXPECT_TRUE(p.RecordBossEncounter(40));
    // Stage 40 is the boss of world 1, so bit 1 is set.
    EXPECT_EQ(p.encounteredBosses, 0b10);
    EXPECT_FALSE(p.RecordBossEncounter(40)); // only once
    EXPECT_FALSE(p.RecordBossEncounter(39)); // not a boss stage
    EXPECT_FALSE(p.RecordBossEncounter(220)); // beyond the campaign
    p.cleared = 60;
    EXPECT_FALSE(p.RecordBossEncounter(60)); // already cleared
    EXPECT_EQ(p.encounteredBosses, 0b10);

    EXPECT_TRUE(CampaignProgress::HasFacedBoss(40, 0, 0b10));
    // A boss counts as faced if its stage has been cleared, even with no bit set. Otherwise its
    // own bit decides: 60 needs bit 2, so 0b10 does not help.
    EXPECT_TRUE(CampaignProgress::HasFacedBoss(60, 60, 0));
    EXPECT_FALSE(CampaignProgress::HasFacedBoss(60, 59, 0b10));
    // Every bit is set here, yet stage 41 is no boss stage and the answer stays false.
    EXPECT_FALSE(CampaignProgress::HasFacedBoss(41, 200, -1));
    EXPECT_FALSE(CampaignProgress::HasFacedBoss(0, 200, -1));
}

TEST(CampaignProgressTest, BonusRules)
{
    EXPECT_TRUE(CampaignProgress::PassRequired(B::ShieldReserve));
    EXPECT_TRUE(CampaignProgress::PassRequired(B::QuickCooldown));
    EXPECT_FALSE(CampaignProgress::PassRequired(B::ExtraLife));

    B all = B::ExtraLife | B::WidePaddle | B::OpeningAttack | B::EnergyReserve | B::ShieldReserve | B::QuickCooldown;
    EXPECT_EQ(CampaignProgress::FilterStageBonuses(all, true, true), all);
    // A false first argument removes EnergyReserve, ShieldReserve and QuickCooldown. In that case
    // a true second argument also removes OpeningAttack, whereas with both true nothing is
    // removed.
    EXPECT_EQ(CampaignProgress::FilterStageBonuses(all, false, false), B::ExtraLife | B::WidePaddle | B::OpeningAttack);
    EXPECT_EQ(CampaignProgress::FilterStageBonuses(all, false, true), B::ExtraLife | B::WidePaddle);
    EXPECT_EQ(CampaignProgress::SelectedCount(all), 6);
    EXPECT_EQ(CampaignProgress::SelectedCount(B::None), 0);

    CampaignProgress p;
    // EnergyReserve is the fourth choice, so its count sits at index 3. None has no slot and reads
    // as zero.
    p.stock = { 0, 0, 0, 7, 0, 0 };
    EXPECT_EQ(p.Count(B::EnergyReserve), 7);
    EXPECT_EQ(p.Count(B::None), 0);
}

TEST(CampaignProgressTest, JsonKeysAreTheFieldNames)
{
    CampaignProgress p;
    p.cleared = 21;
    p.layoutVersion = 3;
    p.encounteredBosses = 5;
    p.stock = { 1, 0, 2, 0, 0, 9 };
    // The comparison is exact, including field order and the lack of spaces. Stored records are
    // read back by these same names, so renaming a field would lose its value in existing saves.
    EXPECT_EQ(protocol::Encode(p), R"({"cleared":21,"layoutVersion":3,"encounteredBosses":5,"stock":[1,0,2,0,0,9]})");
}
