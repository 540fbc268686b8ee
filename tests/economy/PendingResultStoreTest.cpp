// The pending-result files: their format, the file-name-safe account names, another account's
// result kept beside the new one, unreadable files left alone, and writes that a SIGKILL at any
// moment leaves whole.
#include "online/PendingResultStore.h"
#include "engine/core/Files.h"
#include "engine/core/Log.h"

#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace fs = std::filesystem;

namespace {

PendingSettlement Result(std::string account, std::string match, std::string key, int player = 7)
{
    return PendingSettlement { std::move(account), std::move(match), std::move(key), MatchFinishBody { player, 3 } };
}

class PendingResultStoreTest : public testing::Test {
protected:
    // The store member is initialized before this body runs, so it is opened on a folder that may
    // not exist yet. Anything left by a run with the same process id is then cleared.
    PendingResultStoreTest()
    {
        engine::Log::SetStderrEnabled(false);
        fs::remove_all(folder);
        fs::create_directories(folder);
    }
    ~PendingResultStoreTest() override
    {
        fs::remove_all(folder);
        engine::Log::SetStderrEnabled(true);
    }
    std::string Text(const fs::path& file) const { return engine::Files::ReadText(file).value_or("<missing>"); }

    // The process id and the test name keep test processes running side by side out of each
    // other's files. Declared before store, which is built from it.
    fs::path folder = fs::temp_directory_path()
        / ("vexo-pending-" + std::to_string(::getpid()) + "-"
            + testing::UnitTest::GetInstance()->current_test_info()->name());
    PendingResultStore store { folder };
};

} // namespace

TEST_F(PendingResultStoreTest, KeepsTheRecordFormatInTheMainFile)
{
    ASSERT_TRUE(store.Write(Result("acc-1", "match-9", "key-1")));
    EXPECT_EQ(Text(folder / "pending-result.json"),
        R"({"accountId":"acc-1","matchId":"match-9","key":"key-1","result":{"playerScore":7,"opponentScore":3}})");
    // The mask covers all permission bits, so the mode must be exactly 0600; read access for the
    // group or others fails the test.
    EXPECT_EQ(fs::status(folder / "pending-result.json").permissions() & fs::perms::all,
        fs::perms::owner_read | fs::perms::owner_write);
    auto read = store.Read("acc-1");
    ASSERT_TRUE(read);
    EXPECT_EQ(read->key, "key-1");
    EXPECT_FALSE(store.Read("acc-2"));
}

TEST_F(PendingResultStoreTest, AccountNamesAreFileNameSafe)
{
    EXPECT_EQ(PendingResultStore::AccountFileName("acc-1_A"), "pending-result-acc-1_A.json");
    // Dots are escaped as well as slashes, so an id cannot name a parent folder.
    EXPECT_EQ(PendingResultStore::AccountFileName("../x"), "pending-result-%2E%2E%2Fx.json");
    // The percent sign is escaped too; otherwise the ids "a b" and "a%20b" would get the same file
    // name.
    EXPECT_EQ(PendingResultStore::AccountFileName("a b%"), "pending-result-a%20b%25.json");
    // Escaping goes byte by byte: ç is C3 A7 in UTF-8 and becomes two escapes.
    EXPECT_EQ(PendingResultStore::AccountFileName("ção"), "pending-result-%C3%A7%C3%A3o.json");
    EXPECT_EQ(store.AccountFile("a/b").parent_path(), folder);
}

// A long id made a name the file system refuses (for the file or for the atomic write's temp
// file), so the new result could not be written while that account's result sat in the main
// file. The second id is the one the fuzzer found: 80 bytes whose escaped name fitted 255 bytes
// only without the temp suffix.
TEST_F(PendingResultStoreTest, ALongAccountIdStillKeepsItsResultBesideTheNewOne)
{
    for (const std::string& longId :
        { std::string(300, '/'), "..;/..,," + std::string(56, '.') + std::string(13, ',') + "/x" }) {
        SCOPED_TRACE(longId);
        EXPECT_LE(PendingResultStore::AccountFileName(longId).size(), PendingResultStore::MaxNameBytes);
        // Merely cutting a long id short would give both ids one name, and one account's result
        // could then replace the other's.
        EXPECT_NE(PendingResultStore::AccountFileName(longId), PendingResultStore::AccountFileName(longId + "/"));
        ASSERT_TRUE(store.Write(Result(longId, "match-1", "key-a")));
        ASSERT_TRUE(store.Write(Result("acc-2", "match-2", "key-b")));
        EXPECT_EQ(store.Read("acc-2")->matchId, "match-2");
        ASSERT_TRUE(store.Read(longId));
        EXPECT_EQ(store.Read(longId)->key, "key-a");
        ASSERT_TRUE(store.Remove("acc-2", "match-2"));
        ASSERT_TRUE(store.Remove(longId, "match-1"));
    }
}

TEST_F(PendingResultStoreTest, AnotherAccountsResultIsKeptBesideTheNewOne)
{
    ASSERT_TRUE(store.Write(Result("acc/1", "match-1", "key-a")));
    ASSERT_TRUE(store.Write(Result("acc-2", "match-2", "key-b")));
    EXPECT_EQ(store.Read("acc-2")->matchId, "match-2");
    EXPECT_EQ(store.Read("acc/1")->key, "key-a");
    EXPECT_TRUE(fs::exists(folder / "pending-result-acc%2F1.json"));

    ASSERT_TRUE(store.Remove("acc-2", "match-2"));
    EXPECT_FALSE(fs::exists(store.MainFile()));
    EXPECT_EQ(store.Read("acc/1")->key, "key-a");
    // True does not mean that a file was deleted. The match id has to agree as well as the
    // account, so removing one match cannot discard the result of another.
    EXPECT_TRUE(store.Remove("acc/1", "other-match")); // not that match: kept
    EXPECT_TRUE(store.Read("acc/1"));
    ASSERT_TRUE(store.Remove("acc/1", "match-1"));
    EXPECT_FALSE(store.Read("acc/1"));
    EXPECT_TRUE(fs::is_empty(folder));
}

TEST_F(PendingResultStoreTest, UnreadableFilesAreNeitherTakenNorDestroyed)
{
    // In order: cut off mid-object, not an object, a match id of the wrong type, and a record
    // without key and result.
    for (const char* text : { "{\"accountId\":\"acc-1\",", "[]", R"({"accountId":"acc-1","matchId":7})",
             R"({"accountId":"acc-1","matchId":"m"})" }) {
        engine::Files::WriteAtomic(store.MainFile(), text);
        EXPECT_FALSE(store.Read("acc-1")) << text;
        EXPECT_EQ(Text(store.MainFile()), text);
    }
    // The last text of the loop is still in the main file. Writing sets it aside under a new name
    // instead of overwriting it, and the suffix 1 shows that the reads before had set nothing
    // aside.
    ASSERT_TRUE(store.Write(Result("acc-1", "m", "k")));
    EXPECT_TRUE(store.Read("acc-1"));
    EXPECT_EQ(Text(folder / "pending-result.json.corrupt-1"), R"({"accountId":"acc-1","matchId":"m"})");
}

TEST_F(PendingResultStoreTest, KilledWriterLeavesTheOldOrTheNewResultWhole)
{
    // Both records encode to the same length, so a mix of the two could not be told by its size;
    // the test compares whole texts.
    const PendingSettlement old = Result("acc-1", "match-1", "old-key", 7);
    const PendingSettlement fresh = Result("acc-1", "match-1", "new-key", 6);
    ASSERT_TRUE(store.Write(old));
    const std::string texts[] = { PendingResultStore::Encode(old), PendingResultStore::Encode(fresh) };
    for (int round = 0; round < 12; ++round) {
        int pipeEnds[2];
        ASSERT_EQ(::pipe(pipeEnds), 0);
        pid_t child = ::fork();
        ASSERT_GE(child, 0);
        // The child must not return into GoogleTest. It writes until it is killed, and _exit skips
        // destructors, so the child's copy of the fixture cannot delete the folder the parent
        // still uses.
        if (child == 0) {
            ::close(pipeEnds[0]);
            PendingResultStore writer(folder);
            for (int n = 0;; ++n) {
                writer.Write(n % 2 ? old : fresh);
                char done = 'w';
                if (::write(pipeEnds[1], &done, 1) != 1)
                    ::_exit(0);
            }
        }
        ::close(pipeEnds[1]);
        // Let it complete a different number of writes each round, then kill it mid-stream.
        for (int seen = 0; seen < 1 + round % 5;) {
            char c;
            // The parent has closed its own write end, so a child that died early gives 0 here
            // instead of blocking the test.
            const auto got = ::read(pipeEnds[0], &c, 1);
            ASSERT_GE(got, 1) << "the writer stopped on its own";
            ++seen;
        }
        ::kill(child, SIGKILL);
        int status = 0;
        ::waitpid(child, &status, 0);
        ::close(pipeEnds[0]);
        // Confirms that a signal ended the writer and that it did not leave through its own _exit.
        ASSERT_TRUE(WIFSIGNALED(status));
        // The old result was written before the first round, so a missing file counts as a failure
        // too.
        const std::string text = Text(store.MainFile());
        EXPECT_TRUE(text == texts[0] || text == texts[1]) << "round " << round << ": " << text;
        ASSERT_TRUE(store.Read("acc-1"));
    }
    // The temp files the killed writers left are cleared when the store is next opened.
    PendingResultStore reopened(folder);
    std::vector<std::string> left;
    for (const auto& entry : fs::directory_iterator(folder))
        left.push_back(entry.path().filename().string());
    EXPECT_EQ(left, std::vector<std::string> { "pending-result.json" });
}
