/*
 * Checks the arithmetic that turns a screen size, safe area, arena index and mobile flag into
 * pixel rectangles, world units per pixel and a camera centre. Most tests pass these inputs
 * straight to Calculate and compare the result with numbers worked out by hand from a 1080 x 1920
 * design frame, with y counted from the bottom. One test reads the global headless screen instead
 * and has to put its size back. The border's half sizes tie the file together, because the fit
 * must leave room for the frame they describe.
 */
#include "presentation/ResponsiveLayout.h"

#include "presentation/ArenaBorderVisual.h"

#include <cmath>
#include <gtest/gtest.h>

namespace {

using Fit = ResponsiveLayout::Fit;

// The tolerance is absolute and in pixels. Callers loosen it where the expected value itself comes
// from a float division.
void ExpectRect(const engine::RectFloat& r, float x, float y, float w, float h, float tolerance = 0.01f)
{
    EXPECT_NEAR(r.X, x, tolerance);
    EXPECT_NEAR(r.Y, y, tolerance);
    EXPECT_NEAR(r.Width, w, tolerance);
    EXPECT_NEAR(r.Height, h, tolerance);
}

engine::RectFloat Full(int w, int h) { return { 0.0f, 0.0f, float(w), float(h) }; }

TEST(ResponsiveLayoutTest, ReferencePhoneFitsTheStandardCourtExactly)
{
    Fit fit = ResponsiveLayout::Calculate(1080, 1920, Full(1080, 1920), 5, true);
    EXPECT_FLOAT_EQ(fit.Scale, 1.0f);
    ExpectRect(fit.SafeArea, 0, 0, 1080, 1920);
    ExpectRect(fit.Content, 0, 0, 1080, 1920);
    ExpectRect(fit.PlayArea, 22, 286, 1036, 1374);
    ExpectRect(fit.Backdrop, 0, 0, 1080, 1920);
    EXPECT_FLOAT_EQ(fit.ExtraHeight, 0.0f);
    // The tighter axis sets the scale. The standard frame needs 11.5 x 15.7 units, its full size
    // plus 0.1 on each side. Width asks for 11.5 / 1036 = 0.01110 units per pixel and height for
    // 15.7 / 1374 = 0.01143, so height wins.
    EXPECT_NEAR(fit.WorldUnitsPerPixel.x, 15.7f / 1374.0f, 1e-7f);
    EXPECT_FLOAT_EQ(fit.WorldUnitsPerPixel.x, fit.WorldUnitsPerPixel.y);
    EXPECT_FLOAT_EQ(fit.UnitsPerPixel(), fit.WorldUnitsPerPixel.x);
    EXPECT_NEAR(fit.CameraCenter.x, 0.0f, 1e-5f);
    // The camera is shifted so that world zero lands in the middle of the play area. That middle
    // is at 286 + 687 = 973, 13 px above the screen's centre, and -13 * 0.01143 = -0.1485.
    EXPECT_NEAR(fit.CameraCenter.y, -0.1485f, 1e-4f);
    // A 2:3 backdrop as high as the content is 1280 x 1920 px, wider than the screen, so no gap
    // shows at the sides.
    EXPECT_NEAR(fit.BackgroundSize.x, 14.626f, 1e-3f);
    EXPECT_NEAR(fit.BackgroundSize.y, 21.939f, 1e-3f);
    // A full-screen backdrop centred on the screen sits where the camera looks.
    EXPECT_NEAR(fit.BackgroundCenter.x, fit.CameraCenter.x, 1e-5f);
    EXPECT_NEAR(fit.BackgroundCenter.y, fit.CameraCenter.y, 1e-5f);
}

TEST(ResponsiveLayoutTest, TallPhoneStretchesTheCourtIntoSpareHeight)
{
    Fit fit = ResponsiveLayout::Calculate(1080, 2400, Full(1080, 2400), 5, true);
    ExpectRect(fit.Content, 0, 240, 1080, 1920);
    EXPECT_FLOAT_EQ(fit.ExtraHeight, 480.0f);
    // With 480 px more height the width becomes the tighter axis and sets the horizontal scale.
    const float u = 11.5f / 1036.0f;
    EXPECT_NEAR(fit.WorldUnitsPerPixel.x, u, 1e-7f);
    const float court = 15.7f / u;
    EXPECT_NEAR(court, 1414.37f, 0.01f);
    // The spare height would allow a stretch of (1374 + 480) / 1414.37 = 1.31, but it stops at
    // 1.2. The vertical scale is divided by the same 1.2, so the two axes differ here and code
    // that maps pixels to world must treat them separately.
    ExpectRect(fit.PlayArea, 22, 286, 1036, court * 1.2f, 0.02f);
    EXPECT_NEAR(fit.PlayArea.Height, 1697.24f, 0.02f);
    EXPECT_NEAR(fit.WorldUnitsPerPixel.y, u / 1.2f, 1e-7f);
    EXPECT_NEAR(fit.CameraCenter.x, 0.0f, 1e-5f);
    EXPECT_NEAR(fit.CameraCenter.y, 0.605f, 1e-3f);
    ExpectRect(fit.Backdrop, 0, 0, 1080, 2400);
}

TEST(ResponsiveLayoutTest, DesktopWindowKeepsTheBackdropInsideTheDesignFrame)
{
    Fit fit = ResponsiveLayout::Calculate(1280, 720, Full(1280, 720), 5, false);
    // Height limits the frame: 720 / 1920 = 0.375, which leaves a strip 405 px wide, centred at
    // (1280 - 405) / 2 = 437.5.
    EXPECT_FLOAT_EQ(fit.Scale, 0.375f);
    ExpectRect(fit.Content, 437.5f, 0, 405, 720);
    // In design pixels this is 50, 355, 980 x 1165, so a non-mobile layout uses wider margins than
    // the 22, 286, 1036 x 1374 of a phone.
    ExpectRect(fit.PlayArea, 456.25f, 133.125f, 367.5f, 436.875f);
    ExpectRect(fit.Backdrop, 437.5f, 0, 405, 720);
    EXPECT_NEAR(fit.CameraCenter.x, 0.0f, 1e-4f);
    EXPECT_NEAR(fit.CameraCenter.y, 0.303f, 1e-3f);
    // Backdrop extent: min(content height, 1.5 content width) = 607.5 px, a 2:3 rectangle.
    const float u = fit.WorldUnitsPerPixel.x;
    EXPECT_NEAR(fit.BackgroundSize.x, u * 405.0f, 1e-4f);
    EXPECT_NEAR(fit.BackgroundSize.y, u * 607.5f, 1e-4f);
    EXPECT_NEAR(fit.BackgroundCenter.y, fit.CameraCenter.y, 1e-5f);
}

TEST(ResponsiveLayoutTest, DegenerateSafeAreasFallBackToTheWholeScreen)
{
    // The same screen with a full safe area is the yardstick; each bad rectangle has to give the
    // same layout.
    Fit whole = ResponsiveLayout::Calculate(1080, 1920, Full(1080, 1920), 5, true);
    const engine::RectFloat cases[] = {
        { 0, 0, 0, 0 },
        { 500, 900, 0.5f, 300 },
        { 2000, 3000, 100, 100 }, // entirely off screen: clamps to a zero-wide strip
        { -50, -50, 10, 10 },
    };
    for (const auto& safe : cases) {
        Fit fit = ResponsiveLayout::Calculate(1080, 1920, safe, 5, true);
        ExpectRect(fit.SafeArea, 0, 0, 1080, 1920);
        ExpectRect(fit.PlayArea, whole.PlayArea.X, whole.PlayArea.Y, whole.PlayArea.Width, whole.PlayArea.Height);
        EXPECT_FLOAT_EQ(fit.WorldUnitsPerPixel.x, whole.WorldUnitsPerPixel.x);
    }
}

TEST(ResponsiveLayoutTest, ZeroOrNegativeScreenSizeCountsAsOnePixel)
{
    // Counting the size as at least one pixel keeps the divisions away from zero. The finite
    // checks would catch infinity as well as NaN.
    Fit fit = ResponsiveLayout::Calculate(0, -5, { 0, 0, 0, 0 }, 5, false);
    ExpectRect(fit.SafeArea, 0, 0, 1, 1);
    EXPECT_GT(fit.Scale, 0.0f);
    EXPECT_TRUE(std::isfinite(fit.WorldUnitsPerPixel.x));
    EXPECT_TRUE(std::isfinite(fit.CameraCenter.y));
}

TEST(ResponsiveLayoutTest, NotchedSafeAreaCentresTheFrameInWhatRemains)
{
    // A 1080 x 2340 phone with a 90 px notch at the top and a 60 px gesture bar at the bottom.
    Fit fit = ResponsiveLayout::Calculate(1080, 2340, { 0, 60, 1080, 2190 }, 5, true);
    ExpectRect(fit.SafeArea, 0, 60, 1080, 2190);
    EXPECT_FLOAT_EQ(fit.Scale, 1.0f);
    ExpectRect(fit.Content, 0, 60 + 135, 1080, 1920);
    EXPECT_FLOAT_EQ(fit.ExtraHeight, 270.0f);
    // The play area starts at the content's control margin minus half the extra height.
    EXPECT_NEAR(fit.PlayArea.Y, 195.0f + 286.0f - 135.0f, 0.01f);
    // Every point of the frame lies inside the play area.
    const glm::vec2 half = ArenaBorderVisual::HalfSize(5);
    // Maps the frame's top edge to the screen; 1170 is half of the 2340 px height. Half a pixel of
    // slack absorbs rounding.
    const float topScreen = (half.y - fit.CameraCenter.y) / fit.WorldUnitsPerPixel.y + 1170.0f;
    EXPECT_LE(topScreen, fit.PlayArea.Y + fit.PlayArea.Height + 0.5f);
}

TEST(ResponsiveLayoutTest, ExtendedFramesNeedMoreWorldUnitsPerPixel)
{
    Fit standard = ResponsiveLayout::Calculate(1080, 1920, Full(1080, 1920), 5, true);
    Fit extended = ResponsiveLayout::Calculate(1080, 1920, Full(1080, 1920), 12, true);
    // The larger border is 19 units high, 19.2 with its margin, and height still sets the scale:
    // its width asks for just 13.2 / 1036 = 0.01274, against 0.01397.
    EXPECT_NEAR(extended.WorldUnitsPerPixel.x, 19.2f / 1374.0f, 1e-7f);
    EXPECT_GT(extended.WorldUnitsPerPixel.x, standard.WorldUnitsPerPixel.x);
}

TEST(ResponsiveLayoutTest, TheCourtFrameAlwaysFitsThePlayArea)
{
    struct Screen {
        int w, h;
        bool mobile;
    };
    // The list mixes the design ratio, taller phones, wide desktop windows, a squarer tablet shape
    // and a very narrow window, so both the width-bound and the height-bound branches are reached.
    const Screen screens[] = { { 1080, 1920, true }, { 1080, 2400, true }, { 1280, 720, false }, { 540, 960, false },
        { 720, 1280, true }, { 2560, 1440, false }, { 1170, 2532, true }, { 1536, 2048, true }, { 333, 1999, false } };
    for (const auto& s : screens)
        for (int arena : { 0, 5, 12 }) {
            Fit fit = ResponsiveLayout::Calculate(s.w, s.h, Full(s.w, s.h), arena, s.mobile);
            const glm::vec2 half = ArenaBorderVisual::HalfSize(arena);
            // Two opposite corners are enough for all four edges, since x and y are mapped
            // independently.
            for (float sign : { -1.0f, 1.0f }) {
                // World to screen through a camera centred at CameraCenter.
                float x = (sign * half.x - fit.CameraCenter.x) / fit.WorldUnitsPerPixel.x + s.w * 0.5f;
                float y = (sign * half.y - fit.CameraCenter.y) / fit.WorldUnitsPerPixel.y + s.h * 0.5f;
                EXPECT_GE(x, fit.PlayArea.X - 0.5f) << s.w << "x" << s.h << " arena " << arena;
                EXPECT_LE(x, fit.PlayArea.X + fit.PlayArea.Width + 0.5f) << s.w << "x" << s.h;
                EXPECT_GE(y, fit.PlayArea.Y - 0.5f) << s.w << "x" << s.h;
                EXPECT_LE(y, fit.PlayArea.Y + fit.PlayArea.Height + 0.5f) << s.w << "x" << s.h;
            }
        }
}

TEST(ResponsiveLayoutTest, PaddleInputZoneIsTheLowerHalfOfTheFrame)
{
    Fit fit = ResponsiveLayout::Calculate(1080, 1920, Full(1080, 1920), 5, true);
    struct Case {
        glm::vec2 point;
        bool allowed;
    };
    // The zone reaches 0.52 of the content height, slightly over half: 1920 * 0.52 = 998.4. That
    // upper limit still belongs to the zone, as the bottom edge does, while the right edge is
    // excluded.
    const Case cases[] = {
        { { 0.0f, 10.0f }, true }, // the left edge belongs to the zone
        { { 1080.0f, 10.0f }, false }, // the right edge does not
        { { 1079.9f, 10.0f }, true },
        { { 540.0f, 0.0f }, true },
        { { 540.0f, 998.4f }, true },
        { { 540.0f, 998.5f }, false },
        { { 540.0f, -1.0f }, false },
        { { -0.1f, 500.0f }, false },
    };
    for (const auto& c : cases)
        EXPECT_EQ(ResponsiveLayout::AllowsPaddleInput(fit, c.point), c.allowed) << c.point.x << ", " << c.point.y;
}

TEST(ResponsiveLayoutTest, CurrentFollowsTheScreen)
{
    engine::Screen::SetHeadlessSize(1080, 1920);
    Fit fit = ResponsiveLayout::Current();
    // The mobile flag is asked of the platform, because the margins depend on it and the test must
    // agree on whatever it runs on.
    Fit expected = ResponsiveLayout::Calculate(1080, 1920, Full(1080, 1920), 5, engine::Screen::IsMobile());
    ExpectRect(
        fit.PlayArea, expected.PlayArea.X, expected.PlayArea.Y, expected.PlayArea.Width, expected.PlayArea.Height);
    EXPECT_TRUE(ResponsiveLayout::AllowsPaddleInput({ 540.0f, 100.0f }));
    EXPECT_FALSE(ResponsiveLayout::AllowsPaddleInput({ 540.0f, 1500.0f }));
    // The headless size is global, so it is set back for the tests that follow. The checks above
    // are EXPECTs, which do not return early and skip this line.
    engine::Screen::SetHeadlessSize(540, 960);
}

TEST(ArenaBorderVisualTest, ExtendedSilhouettes)
{
    for (int i = 0; i < 16; ++i) {
        // Arenas 0 to 4 and 12 have the larger border. The tests above rely on this when they use
        // 5 as a standard arena and 12 as an extended one.
        bool extended = i < 5 || i == 12;
        EXPECT_EQ(ArenaBorderVisual::HasExtendedSilhouette(i), extended) << i;
        glm::vec2 half = ArenaBorderVisual::HalfSize(i);
        // Exact comparison works because the sizes are plain constants with no arithmetic behind
        // them.
        EXPECT_EQ(half, extended ? glm::vec2(6.5f, 9.5f) : glm::vec2(5.65f, 7.75f)) << i;
    }
}

} // namespace
