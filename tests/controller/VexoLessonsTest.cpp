/*
 * Drives the lesson cards without an interface: the fixture replaces the Show and Hide callbacks
 * with counters and backs the store with a temporary preferences file. A request through
 * PlayWithLesson either runs its action at once or holds it behind a card until Accept or Close,
 * and the counters and stored keys tell which happened. The tests without the fixture check the
 * static lookups for keys, texts and campaign stages.
 */
#include "controller/VexoLessons.h"

#include "engine/core/Preferences.h"
#include "match/campaign/CampaignRun.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

class VexoLessonsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        fs::remove(file);
        lessons.Show = [this](const VexoLessons::Card& card) {
            ++shown;
            lastTitle = std::string(card.Title);
            lastBeforePlay = card.BeforePlay;
        };
        lessons.Hide = [this] { ++hidden; };
    }
    void TearDown() override { fs::remove(file); }

    // The order of these three members matters: the store is built from the path and the lessons
    // from the store, and members are initialised in the order they are declared. The process id
    // keeps test processes running at the same time off each other's file.
    fs::path file = fs::temp_directory_path() / ("vexo-lessons-" + std::to_string(::getpid()) + ".json");
    engine::Preferences store { file };
    VexoLessons lessons { store };
    int shown { 0 }, hidden { 0 }, played { 0 };
    std::string lastTitle;
    bool lastBeforePlay { false };
};

} // namespace

TEST_F(VexoLessonsTest, AcceptMarksTheLessonForThatAccountOnly)
{
    lessons.PlayWithLesson(
        "acc-1", VexoLesson::Training, [this] { ++played; }, true, false, false);
    EXPECT_EQ(shown, 1);
    EXPECT_EQ(lastTitle, "Treino");
    EXPECT_TRUE(lastBeforePlay);
    EXPECT_EQ(played, 0);
    lessons.Accept();
    EXPECT_EQ(played, 1);
    EXPECT_EQ(hidden, 1);
    EXPECT_EQ(store.GetInt("vexo.tutorial.acc-1.Training"), 1);
    // Saved to disk, not only in memory.
    engine::Preferences reread(file);
    EXPECT_EQ(reread.GetInt("vexo.tutorial.acc-1.Training"), 1);

    lessons.PlayWithLesson(
        "acc-1", VexoLesson::Training, [this] { ++played; }, true, false, false);
    EXPECT_EQ(shown, 1);
    EXPECT_EQ(played, 2);

    // An empty account counts as an account of its own, filed under "local". Closing the card
    // after each request leaves played at 2 and writes no key.
    for (const char* other : { "acc-2", "" }) {
        lessons.PlayWithLesson(
            other, VexoLesson::Training, [this] { ++played; }, true, false, false);
        EXPECT_EQ(played, 2) << other;
        lessons.Close();
    }
    // One card for acc-1's first request, none for its second, and one each for the other two
    // accounts: 1 + 0 + 1 + 1 = 3.
    EXPECT_EQ(shown, 3);
    EXPECT_FALSE(store.HasKey("vexo.tutorial.local.Training"));
}

TEST_F(VexoLessonsTest, CancelNeitherMarksNorPlays)
{
    lessons.PlayWithLesson(
        "", VexoLesson::Campaign, [this] { ++played; }, false, false, false);
    EXPECT_EQ(lastTitle, "Campanha");
    EXPECT_EQ(lessons.PendingKey().value_or(""), "vexo.tutorial.local.Campaign");
    lessons.Close();
    EXPECT_FALSE(lessons.Pending());
    lessons.Accept(); // a stale accept after the close plays nothing
    EXPECT_EQ(played, 0);
    EXPECT_FALSE(store.HasKey("vexo.tutorial.local.Campaign"));
}

TEST_F(VexoLessonsTest, SelfTestSkipsTheCardAndReplayPlaysNothing)
{
    // The last argument bypasses the card, so the action runs at once although no key marks the
    // lesson as seen.
    lessons.PlayWithLesson(
        "x", VexoLesson::Nexus, [this] { ++played; }, false, false, true);
    EXPECT_EQ(played, 1);
    EXPECT_EQ(shown, 0);
    // A replayed card has no action behind it: accepting it leaves played at the 1 from the call
    // above and marks nothing.
    lessons.Replay(VexoLesson::Reactor, true, false);
    EXPECT_EQ(lastTitle, "Fuga do Reator");
    EXPECT_FALSE(lastBeforePlay);
    lessons.Accept();
    EXPECT_EQ(played, 1);
    EXPECT_FALSE(store.HasKey("vexo.tutorial.x.Reactor"));
}

TEST(VexoLessonTexts, TitlesKeysAndFallback)
{
    EXPECT_EQ(VexoLessons::Key("local", VexoLesson::Pixel), "vexo.tutorial.local.Pixel");
    EXPECT_EQ(VexoLessons::TextOf(VexoLesson::Pixel).Title, "Resgate de Dados");
    EXPECT_EQ(VexoLessons::TextOf(VexoLesson::Weekly).Body,
        "Marque pontos antes de o tempo acabar. Cada rebatida vale 1 ponto e cada ponto contra a máquina vale 5.");
    EXPECT_EQ(VexoLessons::TextOf(static_cast<VexoLesson>(42)).Title, "Treino");
}

TEST(VexoLessonTexts, CampaignStagesPickTheirSpecialLesson)
{
    // Under the current layout (a boss every 20): the stage kinds in the order they are tested.
    int found = 0;
    for (int stage = 1; stage <= 200; ++stage) {
        VexoLesson lesson = VexoLessons::ForCampaignStage(stage, 3, 20);
        // The branches follow the order of precedence, so a stage that fits several kinds is
        // expected to get the lesson of the first. The two layout numbers are passed as 3, 20 to
        // ForCampaignStage but as 20, 3 to the last three predicates.
        if (CampaignRun::UsesNexusSystem(stage, 3)) {
            EXPECT_EQ(lesson, VexoLesson::Nexus) << stage;
            ++found;
        } else if (CampaignRun::UsesPlanets(stage, 20, 3))
            EXPECT_EQ(lesson, VexoLesson::Cosmos) << stage;
        else if (CampaignRun::UsesReactorEscape(stage, 20, 3))
            EXPECT_EQ(lesson, VexoLesson::Reactor) << stage;
        else if (CampaignRun::UsesPixelCircuit(stage, 20, 3))
            EXPECT_EQ(lesson, VexoLesson::Pixel) << stage;
        else
            EXPECT_EQ(lesson, VexoLesson::Campaign) << stage;
    }
    // Without this the loop could pass with the Nexus branch never taken.
    EXPECT_GT(found, 0);
    EXPECT_EQ(VexoLessons::ForCampaignStage(1, 3, 20), VexoLesson::Campaign);
}
