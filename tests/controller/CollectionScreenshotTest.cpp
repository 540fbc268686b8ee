// The collection gallery, the vitrine with its arena drawn live into its render texture, and the
// player profile, drawn for real at 1080 x 1920 (offscreen GL on Mesa's software renderer),
// checked at a few pixels and kept as "artifacts/collection-gallery.png",
// "artifacts/collection-vitrine.png" and "artifacts/player-profile.png".
#include "controller/VexoGame.h"
#include "engine/core/Screen.h"
#include "engine/core/Window.h"
#include "engine/ui/Text.h"
#include "interface/CollectionScreen.h"
#include "interface/GameHud.h"
#include "interface/LoadoutScreen.h"
#include "interface/Openings.h"
#include "presentation/ArenaPresentation.h"
#include "protocol/ProgressionRecords.h"
#include "tests/support/Artifacts.h"
#include "tests/support/GameFixture.h"

#include <gtest/gtest.h>

namespace {

constexpr int W = 1080, H = 1920;

using vexotest::BrightPixels;
using Frame = vexotest::ScreenFrame;

// Distinct colours in the rectangle, coarsely binned: a live render is not one flat fill.
int Colours(const Frame& frame, int x0, int y0, int x1, int y1)
{
    std::vector<bool> seen(4096, false);
    int n = 0;
    for (int y = y0; y < y1; y += 3)
        for (int x = x0; x < x1; x += 3) {
            const glm::ivec3 p = frame.At(x, y) / 16;
            const size_t bin = size_t(p.r * 256 + p.g * 16 + p.b);
            if (!seen[bin]) {
                seen[bin] = true;
                ++n;
            }
        }
    return n;
}

// The teal of a selected surface (SurfaceAction) under the screen's shades.
void ExpectActionSurface(glm::ivec3 p)
{
    EXPECT_GT(p.g, p.r + 25) << p.r << "," << p.g << "," << p.b;
    EXPECT_GT(p.b, p.r + 25) << p.r << "," << p.g << "," << p.b;
    EXPECT_LT(p.r, 70) << p.r << "," << p.g << "," << p.b;
}

class CollectionScreenshotTest : public vexotest::GameFixture {
protected:
    CollectionScreenshotTest()
        : GameFixture("vexo-collection-shots")
    {
    }
    void SetUp() override
    {
        GameFixture::SetUp();
        UseWindow(W, H);
        Boot();
        game->Hud()->Opening().StopStudioIntro();
        game->Hud()->Opening().FinishTrajectoryIntro();
        app->Window()->SetResolution(W, H, false);
        Frames(1);
        ASSERT_EQ(engine::Screen::Width(), W);
        ASSERT_EQ(engine::Screen::Height(), H);
    }
    Frame Capture()
    {
        Frames(2); // lays the interface out and lets the vitrine camera draw its arena
        return { ReadScreen(true), W, H };
    }
};

} // namespace

TEST_F(CollectionScreenshotTest, Gallery)
{
    GameHud& hud = *game->Hud();
    hud.ShowCollection();
    hud.Collection().SetFilter(false, CollectionScreen::Category::Sets);
    const Frame frame = Capture();
    vexotest::WriteArtifactPng(frame.rgba, W, H, "collection-gallery.png");

    // "VER TODOS" is the selected tab, "OBTIDAS" not: the selected one is the brighter teal.
    ExpectActionSurface(frame.At(1000, 360));
    EXPECT_GT(frame.At(1000, 360).g, frame.At(80, 360).g + 15);
    // The title and the first tile's name are drawn in white.
    EXPECT_GT(BrightPixels(frame, 54, 220, 400, 320, 200), 300);
    EXPECT_GT(BrightPixels(frame, 78, 722, 500, 790, 200), 100);
    // The first tile's thumbnail shows its arena's artwork, not a flat fill.
    EXPECT_GT(Colours(frame, 80, 600, 500, 700), 12);
}

TEST_F(CollectionScreenshotTest, Vitrine)
{
    GameHud& hud = *game->Hud();
    hud.ShowCollection();
    hud.ShowCollectionDetailForCheck(1);
    const Frame frame = Capture();
    vexotest::WriteArtifactPng(frame.rgba, W, H, "collection-vitrine.png");

    ASSERT_TRUE(hud.CollectionDetailsOpen());
    EXPECT_EQ(game->Arena()->ActiveArenaIndex(), hud.CollectionVitrineArena());
    // The live arena fills the arena panel's picture with many colours.
    EXPECT_GT(Colours(frame, 200, 500, 880, 1180), 20);
    // The arena's name in the title shade and the page line at the bottom.
    EXPECT_GT(BrightPixels(frame, 71, 301, 680, 378, 200), 200);
    EXPECT_GT(BrightPixels(frame, 292, 1700, 788, 1767, 200), 100);
}

TEST_F(CollectionScreenshotTest, Profile)
{
    GameHud& hud = *game->Hud();
    PlayerProgress profile;
    profile.level = 7;
    profile.xp = 2100;
    profile.nextLevelXp = 2450;
    profile.nickname = "Piloto_7";
    hud.SetPlayerProfile(&profile);
    hud.ShowLoadout();
    const Frame frame = Capture();
    vexotest::WriteArtifactPng(frame.rgba, W, H, "player-profile.png");

    // The level badge in the selected-surface teal with its number in white.
    ExpectActionSurface(frame.At(95, 350));
    EXPECT_GT(BrightPixels(frame, 81, 395, 262, 466, 200), 200);
    // The XP bar: base 1800, so 300 of 650 is filled in cyan, the rest is the track.
    const int y = 309 + 262 + 7;
    const glm::ivec3 filled = frame.At(59 + 26 + 100, y), empty = frame.At(59 + 26 + 800, y);
    EXPECT_GT(filled.g, 180);
    EXPECT_GT(filled.b, 180);
    EXPECT_LT(filled.r, 100);
    EXPECT_LT(empty.g, filled.g - 60);
    // The equipment rows show their previews.
    EXPECT_GT(Colours(frame, 73, 727, 1007, 892), 12);
}
