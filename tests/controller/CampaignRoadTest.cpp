// The offline campaign as a player walks it, by clicks on the real game: the home card opens the
// stage's preparation, "Iniciar fase" plays it after its lesson, a cleared stage shows the
// victory panel and "Próxima fase" moves on to the next stage's preparation; a lost stage shows
// the defeat card and its retry plays the stage again; progress and loadout survive a restart.
// In a real offscreen window the victory panel and the slide between two stages are captured.
#include "tests/controller/CampaignRoadFixture.h"
#include "tests/support/SceneQueries.h"

namespace {

using vexotest::ShowsText;

using campaignroad::CampaignRoadBase;
using vexotest::FindUnder;
using vexotest::Shown;

class CampaignRoadTest : public CampaignRoadBase {
protected:
    CampaignRoadTest()
        : CampaignRoadBase("vexo-campaign-road")
    {
    }
    void SetUp() override
    {
        GameFixture::SetUp();
        UseHeadless(1080, 1920);
    }
};

} // namespace

TEST_F(CampaignRoadTest, HomeCardPlaysAStageClearsItAndMovesOnToTheNext)
{
    Boot();
    Click(FindUnder(Screens().menu, "Campaign border"), "Jogar");
    ASSERT_TRUE(Flow().CampaignPreparationOpen());
    EXPECT_EQ(Flow().PreparedStage(), 1);
    EXPECT_TRUE(Shown(FindUnder(Screens().campaignPrepare, "←  Voltar")));
    EXPECT_FALSE(game->Playing()); // the stage is set up under the overlay, not started

    Click(Screens().campaignPrepare, "Iniciar fase   ›");
    AcceptLesson();
    ASSERT_TRUE(game->Playing());
    ASSERT_NE(game->Match()->Campaign(), nullptr);
    EXPECT_EQ(game->Match()->Campaign()->Stage(), 1);
    EXPECT_FALSE(Flow().CampaignPreparationOpen());
    // The court is the stage collection's arena.
    const CampaignRun& run = *game->Match()->Campaign();
    EXPECT_EQ(Hud().Match().CourtArena(),
        CampaignRun::CollectionForStage(1, run.Rules().bossEvery, run.Rules().layoutVersion).Arena);

    ClearStage();
    EXPECT_EQ(game->Progress().cleared, 1);
    EXPECT_EQ(game->UnlockedStage(), 2);
    ASSERT_TRUE(Flow().CampaignVictoryVisible());
    EXPECT_TRUE(Shown(FindUnder(Screens().campaignAdvance, "Próxima fase   ›")));
    EXPECT_EQ(Hud().Modes().UnlockedStage(), 2); // the menus were told

    // Next stage: without a renderer there is no slide; the next stage is set up and prepared.
    Click(Screens().campaignAdvance, "Próxima fase   ›");
    ASSERT_TRUE(FramesUntil([&] { return Flow().CampaignPreparationOpen(); }, 10));
    EXPECT_FALSE(game->Campaign().Sliding());
    EXPECT_EQ(Flow().PreparedStage(), 2);
    EXPECT_FALSE(Shown(FindUnder(Screens().campaignPrepare, "←  Voltar")));
    EXPECT_FALSE(Flow().CampaignVictoryVisible());
    Click(Screens().campaignPrepare, "Iniciar fase   ›");
    AcceptLesson();
    ASSERT_TRUE(game->Playing());
    EXPECT_EQ(game->Match()->Campaign()->Stage(), 2);

    // A loss: the defeat card, whose retry leads to the picker on the same stage and plays it.
    LoseStage();
    EXPECT_TRUE(Shown(Screens().campaignResult));
    EXPECT_FALSE(Flow().CampaignVictoryVisible());
    EXPECT_EQ(game->Progress().cleared, 1);
    Click(Screens().campaignResult, "Repetir fase   ›");
    ASSERT_TRUE(Shown(Screens().stages));
    EXPECT_EQ(Hud().Modes().SelectedStage(), 2);
    Click(Screens().stages, "Iniciar fase   ›");
    AcceptLesson();
    ASSERT_TRUE(game->Playing());
    EXPECT_EQ(game->Match()->Campaign()->Stage(), 2);
}

TEST_F(CampaignRoadTest, LaunchRefusalsStartNothing)
{
    Boot();
    CampaignLaunch& launch = game->Campaign().Launch();
    // Beyond the unlocked stage, three bonuses, and a bonus without stock.
    launch.LaunchCampaign(5, PreparationBonus::None);
    EXPECT_FALSE(game->Playing());
    launch.LaunchCampaign(
        1, PreparationBonus::ExtraLife | PreparationBonus::WidePaddle | PreparationBonus::OpeningAttack);
    EXPECT_FALSE(game->Playing());
    Click(FindUnder(Screens().menu, "Campaign border"), "Jogar");
    ASSERT_TRUE(Flow().CampaignPreparationOpen());
    launch.LaunchCampaign(1, PreparationBonus::ExtraLife);
    AcceptLesson();
    EXPECT_FALSE(game->Playing());
    EXPECT_TRUE(ShowsText(Screens().campaignPrepare, std::string(CampaignLaunch::SoldOutText)));
}

TEST_F(CampaignRoadTest, ProgressAndLoadoutSurviveARestart)
{
    Boot();
    // A first boss cleared earlier unlocks the collection's gear.
    game->Campaign().State().RecordClear(40);
    Hud().OnChooseArena(1);
    ASSERT_EQ(game->CurrentLoadout().Arena, 1);

    Restart();
    EXPECT_EQ(game->Progress().cleared, 40);
    EXPECT_EQ(game->UnlockedStage(), 41);
    EXPECT_EQ(game->CurrentLoadout().Arena, 1);
    EXPECT_EQ(Hud().Modes().UnlockedStage(), 41);

    // The home card plays the next stage on its collection's arena, whatever is equipped.
    Click(FindUnder(Screens().menu, "Campaign border"), "Jogar");
    ASSERT_TRUE(Flow().CampaignPreparationOpen());
    EXPECT_EQ(Flow().PreparedStage(), 41);
    const CampaignRun& run = *game->Match()->Campaign();
    const int collectionArena
        = CampaignRun::CollectionForStage(41, run.Rules().bossEvery, run.Rules().layoutVersion).Arena;
    EXPECT_EQ(Hud().Match().CourtArena(), collectionArena);
    // Back home shows the equipped arena again.
    Click(Screens().campaignPrepare, "←  Voltar");
    EXPECT_EQ(Hud().Match().CourtArena(), 1);
}
