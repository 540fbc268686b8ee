// Session tokens per service origin, on the desktop session store.
#include "protocol/VexoSessionStore.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <unistd.h>

namespace {

// Runs VexoSessionStore against a real store file in a temporary folder, so tokens are written,
// read back and cleared without touching a user's own sessions. The fixture hands its store to
// VexoSessionStore through a static call before each test and takes it back afterwards. The tests
// then go through the static Read and Write, and look into the store directly where the stored key
// matters.
class VexoSessionStoreTest : public testing::Test {
protected:
    // The process id in the folder name keeps test processes running at the same time apart. Tests
    // within one process share the name and rely on the destructor to remove the folder.
    VexoSessionStoreTest()
        : folder(std::filesystem::temp_directory_path() / ("vexo-session-" + std::to_string(::getpid())))
        , store(folder / "session-store.json")
    {
        std::filesystem::create_directories(folder);
        VexoSessionStore::UseStore(&store);
    }
    ~VexoSessionStoreTest() override
    {
        // Must come before the members are destroyed, as UseStore was given a pointer to one of
        // them.
        VexoSessionStore::UseStore(nullptr);
        std::filesystem::remove_all(folder);
    }
    // Declared before the store because the store's path is built from it, and members are
    // initialised in declaration order.
    std::filesystem::path folder;
    engine::SessionStore store;
};

} // namespace

TEST_F(VexoSessionStoreTest, KeyIsThePrefixAndTheOriginExactly)
{
    EXPECT_EQ(VexoSessionStore::Key("https://api.example.com"), "Orvik.VexoSkarn:https://api.example.com");
    EXPECT_EQ(VexoSessionStore::Key("http://127.0.0.1:8080"), "Orvik.VexoSkarn:http://127.0.0.1:8080");
}

TEST_F(VexoSessionStoreTest, TwoOriginsKeepTwoTokens)
{
    VexoSessionStore::Write("https://a.example.com", "tok-a");
    VexoSessionStore::Write("https://b.example.com", "tok-b");
    EXPECT_EQ(VexoSessionStore::Read("https://a.example.com"), "tok-a");
    EXPECT_EQ(VexoSessionStore::Read("https://b.example.com"), "tok-b");
    // Reading the store by its full key shows where the token lies, which a matching Write and
    // Read alone would not.
    EXPECT_EQ(store.Get("Orvik.VexoSkarn:https://a.example.com"), "tok-a");
    EXPECT_EQ(store.Get("Orvik.VexoSkarn:https://b.example.com"), "tok-b");
}

TEST_F(VexoSessionStoreTest, NeverWrittenIsAbsent)
{
    EXPECT_FALSE(VexoSessionStore::Read("https://never.example.com"));
}

TEST_F(VexoSessionStoreTest, EmptyOrAbsentTokenClearsOnlyThatOrigin)
{
    VexoSessionStore::Write("https://a.example.com", "tok-a");
    VexoSessionStore::Write("https://b.example.com", "tok-b");
    // An empty string and nullopt both clear. Origin b is checked between the two writes to show
    // that clearing a leaves it alone.
    VexoSessionStore::Write("https://a.example.com", "");
    EXPECT_FALSE(VexoSessionStore::Read("https://a.example.com"));
    EXPECT_EQ(VexoSessionStore::Read("https://b.example.com"), "tok-b");
    VexoSessionStore::Write("https://b.example.com", std::nullopt);
    EXPECT_FALSE(VexoSessionStore::Read("https://b.example.com"));
}

TEST_F(VexoSessionStoreTest, LatestWriteWins)
{
    VexoSessionStore::Write("https://a.example.com", "tok-1");
    VexoSessionStore::Write("https://a.example.com", "tok-2");
    EXPECT_EQ(VexoSessionStore::Read("https://a.example.com"), "tok-2");
}
