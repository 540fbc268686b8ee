// The command-screen checks on the real game in an offscreen window: the equipment pickers'
// navigation, the paddle picker's pages, and the battle-pass check handing the claim and shop
// routes back to the platform however it ends.
#include "selftest/CommandScreensCapture.h"

#include "tests/support/GameFixture.h"

#include "controller/VexoGame.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "interface/EquipmentPickers.h"
#include "interface/GameHud.h"
#include "interface/ProgressionTabs.h"
#include "match/PaddleCatalog.h"
#include "protocol/ProgressionRecords.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Boots the game for each test, ends its intros and opens the main menu, so the checks start from
// a settled screen. A log subscriber then sorts what is logged: errors and exceptions go to
// `failures`, lines that begin with VEXO_ to `passed`. The picker test calls its checks directly,
// while the battle-pass check runs as a routine over several frames and is judged by those two
// lists. The subscription holds a pointer to the fixture, so it must end before the fixture does.
class CommandScreensTest : public vexotest::GameFixture {
protected:
    CommandScreensTest()
        : GameFixture("vexo-command-screens")
    {
    }
    void SetUp() override
    {
        GameFixture::SetUp();
        UseWindow(540, 960);
        Boot();
        Hud().Opening().StopStudioIntro();
        Hud().Opening().FinishTrajectoryIntro();
        game->MainMenu();
        Frames(1);
        // Subscribed after the boot and its first frame, so start-up messages do not count for or
        // against a check.
        logged = engine::Log::Subscribe([this](const engine::LogEntry& e) {
            if (e.Kind == engine::LogKind::Exception || e.Kind == engine::LogKind::Error)
                failures.push_back(e.Message);
            else if (e.Message.rfind("VEXO_", 0) == 0)
                passed.push_back(e.Message);
        });
    }
    void TearDown() override
    {
        // Goes before the base teardown, so messages logged while the game shuts down no longer
        // reach the lists.
        engine::Log::Unsubscribe(logged);
        GameFixture::TearDown();
    }
    GameHud& Hud() { return *game->Hud(); }

    int logged { -1 };
    std::vector<std::string> failures, passed;
};

} // namespace

TEST_F(CommandScreensTest, PickersOpenShowTheirLastCardAndReturnWhereTheyCameFrom)
{
    // The check reports trouble by throwing, and it leaves the screen its last picker returned to,
    // which the next line reads.
    EXPECT_NO_THROW(CommandScreensCapture::ValidateEquipmentNavigation(Hud()));
    EXPECT_TRUE(Hud().AllScreens().collection->ActiveInHierarchy()) << "the last picker came from the collection";

    // Sixteen paddles: four pages, the last holding only the sixteenth card.
    ASSERT_EQ(PaddleCatalog::Count, 16);
    EXPECT_EQ(CommandScreensCapture::PaddlePreviewPageCount(Hud()), 4);
    CommandScreensCapture::ShowPaddlePreviewPage(Hud(), 3);
    const auto* page = Hud().Pickers().PageOf(Hud().Pickers().PaddleRoot());
    ASSERT_NE(page, nullptr);
    EXPECT_TRUE(Hud().Pickers().PaddleRoot()->ActiveInHierarchy());
    EXPECT_EQ(page->Index, 3);
    // Cards are indexed from zero across the pages, not within one: 15 is the sixteenth paddle, 14
    // the last card of an earlier page.
    EXPECT_TRUE(page->Cards[15]->ActiveInHierarchy());
    EXPECT_FALSE(page->Cards[14]->ActiveInHierarchy());
}

TEST_F(CommandScreensTest, BattlePassCheckPutsThePlatformRoutesBackHoweverItEnds)
{
    enum class Ending { Passes, Fails, Abandoned };
    for (Ending ending : { Ending::Passes, Ending::Fails, Ending::Abandoned }) {
        SCOPED_TRACE(int(ending));
        failures.clear();
        passed.clear();
        int claims = 0, shops = 0;
        // The counters stand in for the platform's routes and must be set before the check starts,
        // since these are what it has to put back.
        Hud().Progression().Buttons.OnPassClaim = [&claims](const PassClaimBody&) { ++claims; };
        Hud().OnShop = [&shops] { ++shops; };
        // One frame in, the check has put its recorders in place and shows its sample season.
        const auto id = game->StartRoutine(CommandScreensCapture::CheckBattlePass(Hud()));
        Frames(1);
        engine::GameObject* blocker = nullptr;
        if (ending == Ending::Fails) {
            // A pane over the shown pass: the check's first real tap cannot reach its button.
            auto& pane
                = Hud().Toolkit().ImageAt(*Hud().Safe(), "Painel na frente", 0, 0, 1080, 1920, { 0, 0, 0, 0.01f });
            // Almost transparent, the pane still takes the tap because it is a raycast target.
            pane.SetRaycastTarget(true);
            blocker = &pane.Object();
        }
        if (ending == Ending::Abandoned)
            game->StopRoutine(id);
        // Long enough for the check to finish: the passing case expects its success line right
        // after these frames.
        Frames(5);

        if (ending == Ending::Passes) {
            // front() is evaluated only if the expectation fails, so an empty list is never read.
            EXPECT_TRUE(failures.empty()) << failures.front();
            EXPECT_EQ(passed,
                (std::vector<std::string> {
                    "VEXO_BATTLE_PASS_OK tiers=30 freeAndPremium=true claims=true shop=true scroll=true" }));
        } else if (ending == Ending::Fails) {
            ASSERT_FALSE(failures.empty());
            // rfind at position 0 compares the beginning only, leaving out whatever the message
            // adds after the pane's name.
            EXPECT_EQ(failures.front().rfind("Match control Ver passe Premium was blocked by Painel na frente", 0), 0u)
                << failures.front();
            EXPECT_TRUE(passed.empty());
        }
        EXPECT_EQ(claims + shops, 0) << "the check's own taps went to its recorders";
        // Called by hand: a recorder left in place would take the call and the counter would stay
        // at 0.
        Hud().Progression().Buttons.OnPassClaim(PassClaimBody {});
        Hud().OnShop();
        EXPECT_EQ(claims, 1) << "the platform's claim route is back";
        EXPECT_EQ(shops, 1) << "the platform's shop route is back";
        // The three endings share one game, so a pane left behind would also cover the pass in the
        // next round.
        if (blocker)
            app->Scene().Destroy(blocker);
        Frames(1);
    }
}
