/*
 * Checks that the preferred window size keeps a 9:16 portrait shape within the work area, from a
 * table of areas and expected sizes.
 */
#include "controller/DesktopWindowSizing.h"

#include <gtest/gtest.h>

TEST(DesktopWindowSizingTest, PreferredSizeFitsTheWorkArea)
{
    struct Case {
        engine::RectInt area;
        DesktopWindowSizing::Size expected;
    };
    // A height of 700 less 80 gives 620, and 620 * 9 / 16 = 348.75 rounds to 349.
    const Case cases[] = {
        { { 0, 0, 1920, 1080 }, { 540, 960 } },
        { { 0, 0, 1000, 700 }, { 349, 620 } },
        { { 0, 0, 2560, 1400 }, { 540, 960 } },  // never above 960 high
        { { 0, 0, 400, 1000 }, { 320, 569 } },    // narrow: the width bounds it
        { { 0, 0, 0, 0 }, { 1, 1 } },             // degenerate: at least one pixel
        { { 0, 0, 1024, 768 }, { 387, 688 } },
    };
    for (const auto& c : cases) {
        EXPECT_EQ(DesktopWindowSizing::PreferredSize(c.area), c.expected)
            << c.area.Width << "x" << c.area.Height;
    }
}
