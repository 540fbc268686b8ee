// The campaign road in a real offscreen window (Mesa's software renderer): the victory panel of
// a cleared stage and the slide to the next stage, checked at a few pixels and kept as
// "artifacts/campaign-victory.png" and "artifacts/campaign-slide.png".
#include "tests/controller/CampaignRoadFixture.h"

using campaignroad::CampaignRoadBase;
using vexotest::FindUnder;
using vexotest::Shown;

namespace {

// Pixel positions in this file are worked out from these, so the window must have exactly this
// size.
constexpr int W = 1080, H = 1920;

class CampaignRoadShots : public CampaignRoadBase {
protected:
    CampaignRoadShots()
        : CampaignRoadBase("vexo-campaign-shots")
    {
    }
    void SetUp() override
    {
        GameFixture::SetUp();
        UseWindow(W, H);
        Boot();
        // Both intros are ended by hand, so that the first click finds the menu.
        game->Hud()->Opening().StopStudioIntro();
        game->Hud()->Opening().FinishTrajectoryIntro();
        app->Window()->SetResolution(W, H, false);
        Frames(1);
    }
    // The pixel at (x, y), y downward.
    static glm::ivec3 At(const std::vector<std::uint8_t>& rgba, int x, int y)
    {
        // Rows are stored bottom first with four bytes per pixel, so y is flipped. At(10, 10)
        // reads row 1909, byte (1909 * 1080 + 10) * 4 = 8246920. x must stay below W and y below
        // H.
        const size_t i = (size_t(H - 1 - y) * size_t(W) + size_t(x)) * 4;
        return { rgba[i], rgba[i + 1], rgba[i + 2] };
    }
    // Counts the pixels whose three channels all exceed the level, so a strong single colour does
    // not pass as bright. x1 and y1 are exclusive.
    static int Bright(const std::vector<std::uint8_t>& rgba, int x0, int y0, int x1, int y1, int level)
    {
        int n = 0;
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x) {
                const glm::ivec3 p = At(rgba, x, y);
                n += p.r > level && p.g > level && p.b > level;
            }
        return n;
    }
    // Unlike the base fixture's Click, which hands the event straight to the object, this goes
    // through the window's mouse events, so the button must really be reachable at its centre.
    void ClickWithMouse(engine::GameObject* root, const std::string& name)
    {
        engine::GameObject* target = FindUnder(root, name);
        ASSERT_NE(target, nullptr) << name;
        ASSERT_TRUE(target->ActiveInHierarchy()) << name;
        const glm::vec2 c = target->GetComponent<engine::RectTransform>()->CanvasBounds().Center();
        // The canvas has y upward and the mouse has it downward: a centre at y 300 becomes 1919 -
        // 300 = 1619.
        const int x = int(c.x), y = H - 1 - int(c.y);
        SDL_Window* window = app->Window()->Native();
        vexotest::PushMouse(SDL_MOUSEMOTION, window, x, y);
        // Each mouse event gets a frame of its own, so moving, pressing and releasing are seen one
        // after the other.
        app->RunFrame(1.0 / 60.0);
        vexotest::PushMouse(SDL_MOUSEBUTTONDOWN, window, x, y);
        app->RunFrame(1.0 / 60.0);
        vexotest::PushMouse(SDL_MOUSEBUTTONUP, window, x, y);
        app->RunFrame(1.0 / 60.0);
    }
};

} // namespace

TEST_F(CampaignRoadShots, VictoryPanelAndTheSlideToTheNextStage)
{
    ClickWithMouse(FindUnder(Screens().menu, "Campaign border"), "Jogar");
    ASSERT_TRUE(Flow().CampaignPreparationOpen());
    ClickWithMouse(Screens().campaignPrepare, "Iniciar fase   ›");
    // The lesson card may or may not be shown, and while it is open the stage has not started.
    if (Hud().Tutorial().TutorialOpen())
        ClickWithMouse(Screens().tutorialPanel, "Jogar   ›");
    ASSERT_TRUE(game->Playing());
    ClearStage();
    ASSERT_TRUE(Flow().CampaignVictoryVisible());

    Frames(40); // the reward strip and panel settle
    const std::vector<std::uint8_t> victory = ReadScreen(true);
    vexotest::WriteArtifactPng(victory, W, H, "campaign-victory.png");
    // The primary "Próxima fase" button is bright across the middle of the card, the shaded
    // backdrop around the card is dark.
    engine::GameObject* next = FindUnder(Screens().campaignAdvance, "Próxima fase   ›");
    ASSERT_NE(next, nullptr);
    const glm::vec2 c = next->GetComponent<engine::RectTransform>()->CanvasBounds().Center();
    const int nx = int(c.x), ny = H - 1 - int(c.y);
    // The area is 600 by 60, or 36000 pixels, of which more than 500 must be bright. The low share
    // leaves room for the button's own colours.
    EXPECT_GT(Bright(victory, nx - 300, ny - 30, nx + 300, ny + 30, 120), 500);
    const glm::ivec3 corner = At(victory, 10, 10);
    // The three channels together stay below 330, an average under 110.
    EXPECT_LT(corner.r + corner.g + corner.b, 3 * 110);

    ClickWithMouse(Screens().campaignAdvance, "Próxima fase   ›");
    ASSERT_TRUE(FramesUntil([&] { return Flow().CampaignSlideOpen(); }, 10));
    ASSERT_TRUE(game->Campaign().Sliding());
    const auto& previous = game->Campaign().PreviousPhase();
    const auto& upcoming = game->Campaign().NextPhase();
    ASSERT_TRUE(previous && upcoming);
    // A 1080 x 1920 window is drawn at half size.
    EXPECT_EQ(previous->Width(), 540);
    EXPECT_EQ(previous->Height(), 960);
    Frames(20); // about halfway
    const std::vector<std::uint8_t> slide = ReadScreen(true);
    vexotest::WriteArtifactPng(slide, W, H, "campaign-slide.png");
    // The court's boards fill the play area: it is not the blank overlay colour.
    int lit = 0;
    // 18 rows by 17 columns give 306 samples, of which more than 20 must be brighter than near
    // black.
    for (int y = 500; y < 1400; y += 50)
        for (int x = 200; x < 880; x += 40) {
            const glm::ivec3 p = At(slide, x, y);
            lit += p.r + p.g + p.b > 60;
        }
    EXPECT_GT(lit, 20);

    // The slide ends by itself and opens the preparation. Both frames must be gone by then, since
    // they are needed only while sliding.
    ASSERT_TRUE(FramesUntil([&] { return Flow().CampaignPreparationOpen(); }, 120));
    EXPECT_FALSE(Flow().CampaignSlideOpen());
    EXPECT_FALSE(game->Campaign().PreviousPhase());
    EXPECT_FALSE(game->Campaign().NextPhase());
    EXPECT_EQ(Flow().PreparedStage(), 2);
}

TEST_F(CampaignRoadShots, GoingHomeDuringTheSlideReleasesBothFrames)
{
    ClickWithMouse(FindUnder(Screens().menu, "Campaign border"), "Jogar");
    ClickWithMouse(Screens().campaignPrepare, "Iniciar fase   ›");
    if (Hud().Tutorial().TutorialOpen())
        ClickWithMouse(Screens().tutorialPanel, "Jogar   ›");
    ASSERT_TRUE(game->Playing());
    ClearStage();
    ClickWithMouse(Screens().campaignAdvance, "Próxima fase   ›");
    ASSERT_TRUE(FramesUntil([&] { return Flow().CampaignSlideOpen(); }, 10));
    // A weak pointer does not keep the frame alive, so expired() tells whether the game has let go
    // of it.
    std::weak_ptr<engine::RenderTexture> frame = game->Campaign().PreviousPhase();
    ASSERT_FALSE(frame.expired());

    GameHud::Raise(Hud().OnMenu);
    // No frame is run since the menu was raised, so cancelling and releasing must happen within
    // that call.
    EXPECT_FALSE(game->Campaign().Sliding());
    EXPECT_FALSE(Flow().CampaignSlideOpen());
    EXPECT_TRUE(frame.expired()); // nobody holds the frame any more
    // The slide is about halfway after 20 frames, so 60 take it past the point where it would have
    // opened the preparation.
    Frames(60);
    EXPECT_FALSE(Flow().CampaignPreparationOpen()); // the cancelled slide never finishes
}

TEST_F(CampaignRoadShots, WithReducedMotionTheNextStageIsPreparedWithoutASlide)
{
    // Raises the effects toggle directly; the next line makes sure that it ended up on reduced
    // motion.
    GameHud::Raise(Hud().OnEffects);
    ASSERT_TRUE(game->Settings().reduced);
    ClickWithMouse(FindUnder(Screens().menu, "Campaign border"), "Jogar");
    ClickWithMouse(Screens().campaignPrepare, "Iniciar fase   ›");
    if (Hud().Tutorial().TutorialOpen())
        ClickWithMouse(Screens().tutorialPanel, "Jogar   ›");
    ASSERT_TRUE(game->Playing());
    ClearStage();
    ClickWithMouse(Screens().campaignAdvance, "Próxima fase   ›");
    bool slid = false;
    ASSERT_TRUE(FramesUntil(
        [&] {
            // Looked at on every frame, the last one included, as a slide that opened and closed
            // in between would be missed by a single check afterwards.
            slid = slid || Flow().CampaignSlideOpen();
            return Flow().CampaignPreparationOpen();
        },
        10));
    EXPECT_FALSE(slid);
    EXPECT_EQ(Flow().PreparedStage(), 2);
}
