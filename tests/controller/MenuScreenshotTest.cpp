// The home screen and the match preparation screen drawn for real at 1080 x 1920 (offscreen GL on
// Mesa's software renderer), checked at a few pixels and written as "artifacts/home-screen.png"
// and "artifacts/match-preparation.png"; and the road to a training match walked with the mouse,
// through SDL events, the input layer and the event system.
#include "controller/VexoGame.h"

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Preferences.h"
#include "engine/core/Screen.h"
#include "engine/core/Time.h"
#include "engine/core/Window.h"
#include "engine/render/Graphics.h"
#include "engine/render/Image.h"
#include "engine/ui/CanvasRenderer.h"
#include "engine/ui/Text.h"
#include "interface/GameHud.h"
#include "interface/MatchHud.h"
#include "interface/Openings.h"
#include "interface/TutorialCard.h"

#include "engine/ui/RectTransform.h"
#include "match/MatchSimulation.h"
#include "tests/support/Artifacts.h"
#include "tests/support/GameFixture.h"

#include "tests/support/SdlMouse.h"

#include <SDL.h>
#include <gtest/gtest.h>

namespace {

constexpr int W = 1080, H = 1920;

using vexotest::BrightPixels;
using Frame = vexotest::ScreenFrame;

void WriteArtifact(const Frame& frame, const char* name) { vexotest::WriteArtifactPng(frame.rgba, W, H, name); }

void CollectTexts(engine::GameObject* root, std::vector<engine::Text*>& out)
{
    if (!root || !root->ActiveSelf())
        return;
    if (auto* t = root->GetComponent<engine::Text>())
        out.push_back(t);
    for (auto* child : root->Children())
        CollectTexts(child, out);
}

using vexotest::FindUnder;

using vexotest::PushMouse;

class MenuScreenshotTest : public vexotest::GameFixture {
protected:
    MenuScreenshotTest()
        : GameFixture("vexo-menu-shots")
    {
    }
    void SetUp() override
    {
        GameFixture::SetUp();
        UseWindow(W, H);
        Boot();
        // The shots are of the home screen after the start-up openings.
        game->Hud()->Opening().StopStudioIntro();
        game->Hud()->Opening().FinishTrajectoryIntro();
        // The desktop start-up fits the window into the work area; the shots are of the
        // reference frame itself.
        app->Window()->SetResolution(W, H, false);
        Frames(1);
        ASSERT_EQ(engine::Screen::Width(), W);
        ASSERT_EQ(engine::Screen::Height(), H);
    }
    Frame Capture()
    {
        app->RunFrame(1.0 / 60.0); // lays the interface out for the screen shown
        return { ReadScreen(true), W, H };
    }
    // Every label shown under `screen` is drawn with real glyphs.
    void ExpectNoMissingGlyphs(engine::GameObject* screen)
    {
        std::vector<engine::Text*> texts;
        CollectTexts(screen, texts);
        EXPECT_FALSE(texts.empty());
        for (auto* t : texts)
            EXPECT_FALSE(t->HasMissingGlyphs()) << t->Value();
    }

    // Moves the mouse onto the middle of the named widget under `root` and clicks it there.
    void ClickWithMouse(engine::GameObject* root, const std::string& name)
    {
        engine::GameObject* target = FindUnder(root, name);
        ASSERT_NE(target, nullptr) << name;
        ASSERT_TRUE(target->ActiveInHierarchy()) << name;
        const glm::vec2 c = target->GetComponent<engine::RectTransform>()->CanvasBounds().Center();
        const int x = int(c.x), y = H - 1 - int(c.y); // window pixels, y downward
        SDL_Window* window = app->Window()->Native();
        PushMouse(SDL_MOUSEMOTION, window, x, y);
        app->RunFrame(1.0 / 60.0);
        PushMouse(SDL_MOUSEBUTTONDOWN, window, x, y);
        app->RunFrame(1.0 / 60.0);
        PushMouse(SDL_MOUSEBUTTONUP, window, x, y);
        app->RunFrame(1.0 / 60.0);
    }
};

// Light cyan of the primary command gradient: bright green and blue, less red.
void ExpectPrimaryCommand(glm::ivec3 p)
{
    EXPECT_GT(p.g, 170) << p.r << "," << p.g << "," << p.b;
    EXPECT_GT(p.b, 170) << p.r << "," << p.g << "," << p.b;
    EXPECT_LT(p.r, p.g) << p.r << "," << p.g << "," << p.b;
}

// A dark navy surface.
void ExpectDarkSurface(glm::ivec3 p)
{
    EXPECT_LT(p.r, 60) << p.r << "," << p.g << "," << p.b;
    EXPECT_LT(p.g, 90) << p.r << "," << p.g << "," << p.b;
    EXPECT_LE(p.r, p.b) << p.r << "," << p.g << "," << p.b;
}

} // namespace

TEST_F(MenuScreenshotTest, HomeScreen)
{
    GameHud& hud = *game->Hud();
    ASSERT_TRUE(hud.AllScreens().menu->ActiveInHierarchy());
    const Frame frame = Capture();
    WriteArtifact(frame, "home-screen.png");

    // The campaign card's play button, left of its centred caption.
    ExpectPrimaryCommand(frame.At(125, 790));
    // The card's dark surface between the progress line and the play button.
    ExpectDarkSurface(frame.At(80, 770));
    // The bottom bar: the selected tab is lit, the next one shows the bar's dark background.
    const glm::ivec3 selected = frame.At(52, 1838);
    const glm::ivec3 unselected = frame.At(252, 1838);
    ExpectDarkSurface(unselected);
    EXPECT_GT(selected.g, unselected.g + 20);
    EXPECT_GT(selected.b, unselected.b + 20);
    // The tab icons come from the navigation atlas: the home icon is drawn in white.
    EXPECT_GT(BrightPixels(frame, 101, 1795, 179, 1873, 180), 200);
    ExpectNoMissingGlyphs(hud.AllScreens().menu);
}

TEST_F(MenuScreenshotTest, MatchPreparation)
{
    GameHud& hud = *game->Hud();
    hud.ShowMatchPreparation(false);
    const Frame frame = Capture();
    WriteArtifact(frame, "match-preparation.png");

    // "JOGAR" at the bottom, left of its caption.
    ExpectPrimaryCommand(frame.At(90, 1700));
    // The first equipment row's surface, left of its preview backdrop.
    ExpectDarkSurface(frame.At(75, 574));
    // Between the rows the screen's own backdrop, darker than the rows.
    const glm::ivec3 gap = frame.At(75, 640);
    const glm::ivec3 row = frame.At(75, 574);
    EXPECT_LE(gap.g + gap.b, row.g + row.b);
    ExpectNoMissingGlyphs(hud.AllScreens().matchPreparation);
}

TEST_F(MenuScreenshotTest, MouseWalksToATrainingMatch)
{
    GameHud& hud = *game->Hud();
    const GameHud::Screens s = hud.AllScreens();
    ClickWithMouse(FindUnder(s.menu, "Main navigation"), "MODOS");
    EXPECT_TRUE(s.modes->ActiveInHierarchy());
    ClickWithMouse(s.modes, "Treino");
    EXPECT_TRUE(s.matchPreparation->ActiveInHierarchy());
    ClickWithMouse(s.matchPreparation, "DIFICULDADE");
    EXPECT_EQ(game->Settings().difficulty, 2);
    ClickWithMouse(s.matchPreparation, "JOGAR");
    ASSERT_TRUE(hud.Tutorial().TutorialOpen());
    ClickWithMouse(s.tutorialPanel, "Jogar   ›");
    EXPECT_FALSE(hud.Tutorial().TutorialOpen());
    EXPECT_TRUE(game->Playing());
    EXPECT_FLOAT_EQ(game->Match()->Difficulty(), VexoGame::Tiers[2]);
    EXPECT_TRUE(hud.Match().Root()->ActiveInHierarchy());
    EXPECT_FALSE(s.menu->ActiveInHierarchy());
}
