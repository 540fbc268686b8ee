/*
 * Exercises a store that keeps one token per key in a JSON file, covering persistence, file
 * permissions, damaged content and what reaches the log. Each test gets its own empty folder, and
 * the fixture collects every log message meanwhile, so a test can search the text for a token.
 * Several tests write the file by hand first, then check that Get finds no token in bad content
 * and that Save leaves a usable file behind.
 */
#include "engine/platform/SessionStore.h"

#include "engine/core/Files.h"
#include "engine/core/Log.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <fstream>
#include <string>

namespace fs = std::filesystem;
using engine::SessionStore;

namespace {

class SessionStoreTest : public testing::Test {
protected:
    void SetUp() override
    {
        // Process id plus test name gives each test its own folder, even when tests run in
        // parallel. Clearing it first removes leftovers from an earlier run that had the same id.
        folder = fs::temp_directory_path()
            / ("vexo-session-" + std::to_string(::getpid()) + "-"
                + testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(folder);
        fs::create_directories(folder);
        // The subscriber captures the fixture, so TearDown has to unsubscribe before the fixture
        // is destroyed.
        logId = engine::Log::Subscribe([this](const engine::LogEntry& e) { logged += e.Message + "\n"; });
        engine::Log::SetStderrEnabled(false);
    }
    void TearDown() override
    {
        engine::Log::Unsubscribe(logId);
        engine::Log::SetStderrEnabled(true);
        fs::remove_all(folder);
    }
    fs::path File() const { return folder / "session-store.json"; }
    unsigned Mode() const
    {
        // Zero-initialised, so a missing file reads as mode 0 and fails the comparison with 0600.
        // The mask keeps just the permission bits.
        struct stat st { };
        ::stat(File().c_str(), &st);
        return st.st_mode & 0777;
    }

    fs::path folder;
    std::string logged;
    int logId { 0 };
};

const std::string KeyA = "Orvik.VexoSkarn:https://api.example.test";
const std::string KeyB = "Orvik.VexoSkarn:http://127.0.0.1:8787";

} // namespace

TEST_F(SessionStoreTest, NeverWrittenKeyHasNoToken)
{
    SessionStore store(File());
    EXPECT_EQ(store.Get(KeyA), std::nullopt);
    EXPECT_FALSE(fs::exists(File()));
}

TEST_F(SessionStoreTest, FileIsReadableByTheUserOnly)
{
    SessionStore store(File());
    ASSERT_TRUE(store.Save(KeyA, "secret-a"));
    EXPECT_EQ(Mode(), 0600u);
    // A second save writes the file again, and the restricted mode has to survive that.
    ASSERT_TRUE(store.Save(KeyB, "secret-b"));
    EXPECT_EQ(Mode(), 0600u);
}

TEST_F(SessionStoreTest, KeysKeepSeparateTokensAcrossInstances)
{
    {
        // This store is gone before the next one opens, so the tokens can only come from the file.
        // KeyA is saved twice, and the later token must win without disturbing KeyB.
        SessionStore store(File());
        ASSERT_TRUE(store.Save(KeyA, "token-a"));
        ASSERT_TRUE(store.Save(KeyB, "token-b"));
        ASSERT_TRUE(store.Save(KeyA, "token-a2"));
    }
    SessionStore reopened(File());
    EXPECT_EQ(reopened.Get(KeyA), "token-a2");
    EXPECT_EQ(reopened.Get(KeyB), "token-b");
}

TEST_F(SessionStoreTest, ClearAndEmptySaveRemoveOnlyThatKey)
{
    SessionStore store(File());
    store.Save(KeyA, "token-a");
    store.Save(KeyB, "token-b");
    EXPECT_TRUE(store.Clear(KeyA));
    EXPECT_EQ(store.Get(KeyA), std::nullopt);
    EXPECT_EQ(store.Get(KeyB), "token-b");
    // Saving an empty token counts as removing the key, and clearing a key that was never stored
    // still succeeds.
    EXPECT_TRUE(store.Save(KeyB, ""));
    EXPECT_EQ(store.Get(KeyB), std::nullopt);
    EXPECT_TRUE(store.Clear("never saved"));
}

TEST_F(SessionStoreTest, CorruptFileReadsAsEmptyAndIsReplacedOnSave)
{
    {
        std::ofstream out(File());
        // Cut off in the middle of a string, like an interrupted write. The stream closes at the
        // end of the block, so the text is on disk before the store reads it.
        out << "{\"" << KeyA << "\": \"tok";
    }
    SessionStore store(File());
    EXPECT_EQ(store.Get(KeyA), std::nullopt);
    ASSERT_TRUE(store.Save(KeyB, "fresh-token"));
    EXPECT_EQ(store.Get(KeyB), "fresh-token");
    // The damaged file was created by a plain stream with default permissions, so this shows that
    // Save sets the mode itself and does not inherit it.
    EXPECT_EQ(Mode(), 0600u);
}

TEST_F(SessionStoreTest, WrongShapesAreNoToken)
{
    // The first two are valid JSON but no object; the others are objects whose value for the key
    // is a number, null or an empty string.
    for (const char* text : { "[]", "42", R"({"k": 7})", R"({"k": null})", R"({"k": ""})" }) {
        {
            std::ofstream out(File());
            out << text;
        }
        EXPECT_EQ(SessionStore(File()).Get("k"), std::nullopt) << text;
    }
}

// A value that is no token used to be kept and written out again on every save; nested deep
// enough, writing it overflowed the stack. Such entries are dropped, the tokens beside them kept.
TEST_F(SessionStoreTest, EntriesThatAreNoTokensAreDroppedOnSave)
{
    const int depth = 200000;
    struct Case {
        const char* Name;
        std::string Value;
    };
    for (const Case& c : { Case { "nested deeply", std::string(depth, '[') + std::string(depth, ']') },
             Case { "object", R"({"a": {"b": [1, 2]}})" }, Case { "number", "7" }, Case { "null", "null" } }) {
        {
            std::ofstream out(File(), std::ios::trunc);
            // The odd entry sits beside a good token, so the test tells dropping one entry apart
            // from discarding the whole file.
            out << "{\"" << KeyA << "\": \"tok-a\", \"other\": " << c.Value << "}";
        }
        SessionStore store(File());
        EXPECT_EQ(store.Get("other"), std::nullopt) << c.Name;
        ASSERT_TRUE(store.Save(KeyB, "tok-b")) << c.Name;
        EXPECT_EQ(store.Get(KeyA), "tok-a") << c.Name;
        EXPECT_EQ(store.Get(KeyB), "tok-b") << c.Name;
        // Searches the raw file, because Get would return nothing even if the entry were still
        // stored there.
        EXPECT_EQ(engine::Files::ReadText(File()).value().find("other"), std::string::npos) << c.Name;
    }
}

TEST_F(SessionStoreTest, UnwritableFolderReportsFailureWithoutTheToken)
{
    // A regular file stands where the parent folder should be, so nothing can be created below it,
    // whatever rights the test user has.
    fs::path blocked = folder / "blocked";
    {
        std::ofstream(blocked) << "a file where a folder should be";
    }
    SessionStore store(blocked / "session-store.json");
    EXPECT_FALSE(store.Save(KeyA, "very-secret-token"));
    EXPECT_EQ(store.Get(KeyA), std::nullopt);
    // The failure has to be logged; without this, the search for the token below would also pass
    // on an empty log.
    EXPECT_NE(logged, "");
    EXPECT_EQ(logged.find("very-secret-token"), std::string::npos);
}

TEST_F(SessionStoreTest, TokensNeverReachTheLog)
{
    SessionStore store(File());
    store.Save(KeyA, "very-secret-token");
    store.Get(KeyA);
    store.Clear(KeyA);
    {
        std::ofstream out(File());
        // Malformed text that contains the token: a parse error quoting its input would carry the
        // token into the log.
        out << "{ very-secret-token";
    }
    store.Get(KeyA);
    EXPECT_EQ(logged.find("very-secret-token"), std::string::npos) << logged;
}

TEST(SessionStoreDefault, LivesInTheDataFolder)
{
    fs::path data = fs::temp_directory_path() / ("vexo-session-data-" + std::to_string(::getpid()));
    ::setenv("VEXO_DATA_DIR", data.c_str(), 1);
    EXPECT_EQ(SessionStore::Default().File(), data / "session-store.json");
    fs::remove_all(data);
}
