/*
 * Exercises the preferences store and the file helpers under it on real files in a temporary
 * folder. Most store tests write a file, open a Preferences on it and check both the values read
 * and whether the file was kept aside as unreadable. The helper tests cover whole reads, absent
 * files and atomic replacement.
 */
#include "engine/core/Files.h"
#include "engine/core/Log.h"
#include "engine/core/Preferences.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <optional>
#include <string>
#include <sys/stat.h>

using namespace engine;
namespace fs = std::filesystem;

namespace {

class PreferencesTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Process id and test name together give each test its own folder. It is emptied first,
        // because the test for leftover temporary files counts everything in it.
        dir = fs::temp_directory_path() / ("vexo-prefs-" + std::to_string(::getpid()) + "-"
                  + ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir);
        fs::create_directories(dir);
        file = dir / "prefs.json";
        Log::SetStderrEnabled(false);
    }
    void TearDown() override
    {
        // The switch is static and outlives the fixture, so it is turned back on for tests that
        // run later in the same process.
        Log::SetStderrEnabled(true);
        fs::remove_all(dir);
    }
    fs::path dir, file;
};

TEST_F(PreferencesTest, RoundTripsIntsAndStringsAndDeletes)
{
    {
        Preferences p(file);
        EXPECT_FALSE(p.HasKey("difficulty"));
        EXPECT_EQ(p.GetInt("difficulty", 1), 1);
        p.SetInt("difficulty", 3);
        p.SetString("name", "Jogadora ção");
        p.SetInt("gone", 5);
        p.DeleteKey("gone");
        ASSERT_TRUE(p.Save());
    }
    struct stat st {};
    ASSERT_EQ(::stat(file.c_str(), &st), 0);
    // Only the owner may read or write the saved file; the mask drops the file type bits from the
    // mode.
    EXPECT_EQ(st.st_mode & 0777, 0600u);
    Preferences q(file);
    EXPECT_EQ(q.GetInt("difficulty"), 3);
    EXPECT_EQ(q.GetString("name"), "Jogadora ção");
    EXPECT_FALSE(q.HasKey("gone"));
    // A key of the other type reads as its fallback.
    EXPECT_EQ(q.GetInt("name", -1), -1);
}

TEST_F(PreferencesTest, CorruptFileIsKeptAsideAndStoreStartsEmpty)
{
    {
        // The unnamed stream is destroyed at the end of the statement, which flushes and closes
        // the file before the store opens it.
        std::ofstream(file) << "{\"difficulty\": 2, trailing garbage";
    }
    Preferences p(file);
    ASSERT_TRUE(p.KeptAside().has_value());
    EXPECT_TRUE(fs::exists(*p.KeptAside()));
    EXPECT_EQ(Files::ReadText(*p.KeptAside()).value(), "{\"difficulty\": 2, trailing garbage");
    EXPECT_FALSE(p.HasKey("difficulty"));
    p.SetInt("difficulty", 1);
    ASSERT_TRUE(p.Save());
    // The player's old file is still there after the save.
    EXPECT_TRUE(fs::exists(*p.KeptAside()));
}

TEST_F(PreferencesTest, ReadsWholeFilesAndRefusesWhatIsNoFile)
{
    // The explicit length keeps the zero byte and the b after it; built from the literal alone,
    // the string would end after the a.
    std::string bytes("a\0b", 3);
    bytes += std::string(70000, 'z'); // past any single read's buffer
    Files::WriteAtomic(dir / "blob.bin", bytes);
    EXPECT_EQ(Files::ReadText(dir / "blob.bin").value(), bytes);
    auto raw = Files::ReadBytes(dir / "blob.bin");
    ASSERT_TRUE(raw);
    EXPECT_EQ(std::string(raw->begin(), raw->end()), bytes);
    Files::WriteAtomic(dir / "empty.txt", "");
    // An empty file is a successful read of nothing, distinct from the missing file below, which
    // yields no value.
    EXPECT_EQ(Files::ReadText(dir / "empty.txt").value(), "");
    EXPECT_FALSE(Files::ReadText(dir / "missing.txt"));
    EXPECT_FALSE(Files::ReadBytes(dir / "missing.txt"));
    EXPECT_FALSE(Files::ReadBytes(dir)) << "a folder is no file";
}

// An integer that does not fit an int used to be wrapped into some other int (4294967299 read as
// 3); the store never writes one, so the file is not the store's and is kept aside like any other
// it cannot read. The ends of the int range still read.
TEST_F(PreferencesTest, IntegersBeyondIntRangeMakeTheFileUnreadable)
{
    struct Case {
        const char* Text;
        std::optional<int> Read;
    };
    // The first is 2^32 + 3, the next two lie one step outside the int range, and the fourth is
    // the largest unsigned 64-bit number. The lowest int is written as a subtraction because
    // 2147483648 does not fit an int.
    for (Case c : std::initializer_list<Case> { { "4294967299", std::nullopt }, { "2147483648", std::nullopt },
             { "-2147483649", std::nullopt }, { "18446744073709551615", std::nullopt }, { "2147483647", 2147483647 },
             { "-2147483648", -2147483647 - 1 }, { "-0", 0 } }) {
        std::string text = std::string("{\"difficulty\": ") + c.Text + ", \"name\": \"Ana\"}";
        auto values = Preferences::Parse(text);
        EXPECT_EQ(values.has_value(), c.Read.has_value()) << c.Text;
        {
            std::ofstream(file) << text;
        }
        Preferences p(file);
        EXPECT_EQ(p.KeptAside().has_value(), !c.Read) << c.Text;
        // 99 appears in no row, so reading it proves that the key is absent rather than wrapped or
        // clamped.
        EXPECT_EQ(p.GetInt("difficulty", 99), c.Read.value_or(99)) << c.Text;
        if (p.KeptAside()) {
            EXPECT_EQ(Files::ReadText(*p.KeptAside()).value(), text) << c.Text;
        }
    }
}

TEST_F(PreferencesTest, WriteAtomicLeavesNoTempFiles)
{
    Files::WriteAtomic(dir / "a.txt", "one");
    Files::WriteAtomic(dir / "a.txt", "two");
    EXPECT_EQ(Files::ReadText(dir / "a.txt").value(), "two");
    int count = 0;
    for (auto& e : fs::directory_iterator(dir)) {
        (void)e;
        ++count;
    }
    EXPECT_EQ(count, 1);
    // a.txt is a regular file and cannot serve as a folder, so the write must fail with an
    // exception instead of returning quietly.
    EXPECT_THROW(Files::WriteAtomic(dir / "a.txt" / "b.txt", "x"), std::runtime_error);
}

} // namespace
