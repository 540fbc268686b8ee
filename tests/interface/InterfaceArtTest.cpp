/*
 * Checks the interface art drawn in code, from plain distances up to finished RGBA pixels and
 * named textures. A distance is negative inside a shape and positive outside, Edge turns it into
 * coverage between 0 and 1, and ColorByte turns such a value into a byte. Pixel buffers are read
 * bottom row first, four bytes to a pixel, with expected values worked out at pixel centres. The
 * tests share no state, so their order does not matter.
 */
#include "interface/InterfaceArt.h"

#include "engine/render/Texture.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

// Reads the fourth byte of a pixel. Width must be the image's own row length, because a wrong one
// can still land inside the buffer, on another pixel. Nothing here checks the range.
int Alpha(const InterfaceArt::Pixels& pixels, int width, int column, int row)
{
    return pixels[(static_cast<size_t>(row) * width + column) * 4 + 3];
}

} // namespace

TEST(InterfaceArt, ColorBytesRoundHalvesToEven)
{
    EXPECT_EQ(InterfaceArt::ColorByte(0.5f), 128); // 127.5
    EXPECT_EQ(InterfaceArt::ColorByte(-1.0f), 0);
    EXPECT_EQ(InterfaceArt::ColorByte(2.0f), 255);
    // This relies on float arithmetic: 0.9f is slightly below 0.9, but its float product with 255
    // rounds to exactly 229.5. In double it would stay just under and give 229.
    EXPECT_EQ(InterfaceArt::ColorByte(0.9f), 230); // 229.5
}

TEST(InterfaceArt, ZeroLineHasHalfCoverage)
{
    EXPECT_FLOAT_EQ(InterfaceArt::Edge(0.0f), 0.5f);
    EXPECT_EQ(InterfaceArt::ColorByte(InterfaceArt::Edge(0.0f)), 128);
    // The soft edge is 0.03 wide and centred on the outline: full coverage at 0.015 inside, none
    // at 0.015 outside.
    EXPECT_FLOAT_EQ(InterfaceArt::Edge(-0.015f), 1.0f);
    EXPECT_FLOAT_EQ(InterfaceArt::Edge(0.015f), 0.0f);
}

TEST(InterfaceArt, DistancePrimitives)
{
    // The point is 5 from the centre, less the radius 1. The stroke below likewise takes its half
    // width off: 1 - 0.25 = 0.75.
    EXPECT_FLOAT_EQ(InterfaceArt::Dot({ 3, 4 }, 0, 0, 1), 4.0f);
    EXPECT_FLOAT_EQ(InterfaceArt::Stroke({ 0, 1 }, -1, 0, 1, 0, 0.25f), 0.75f);
    EXPECT_FLOAT_EQ(InterfaceArt::Stroke({ 3, 0 }, -1, 0, 1, 0, 0.0f), 2.0f); // past the end
    EXPECT_FLOAT_EQ(InterfaceArt::Box({ 0.5f, 0.2f }, 0.4f, 0.4f), 0.1f);
    EXPECT_FLOAT_EQ(InterfaceArt::ChevronDistance({ 0, 0 }, { 0, 0 }, { 0, 0 }), 0.0f);
}

TEST(InterfaceArt, GlyphShapesCoverTheirCentresAndCorners)
{
    struct Case {
        StoreGlyph glyph;
        glm::vec2 inside;
        glm::vec2 outside;
    };
    // Ball and Item are hollow, so their centre is the outside point and the inside point lies on
    // the drawn part.
    const Case cases[] = {
        { StoreGlyph::Health, { 0, 0 }, { 0.5f, 0.5f } },
        { StoreGlyph::Paddle, { 0.5f, 0 }, { 0, 0.5f } },
        { StoreGlyph::Ball, { 0.52f, 0 }, { 0, 0 } },
        { StoreGlyph::Item, { 0.65f, 0 }, { 0, 0 } },
        { StoreGlyph::Podium, { 0, 0.5f }, { 0.46f, 0.4f } },
        { StoreGlyph::Play, { 0, 0 }, { 0.6f, 0.5f } },
        { StoreGlyph::Burst, { 0.4f, 0.37f }, { 0.6f, -0.6f } },
        { StoreGlyph::Friends, { -0.31f, 0.26f }, { 0, 0.26f } },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(StoreGlyphName(c.glyph)));
        EXPECT_LT(InterfaceArt::StoreGlyphDistance(c.inside, c.glyph), 0.0f);
        EXPECT_GT(InterfaceArt::StoreGlyphDistance(c.outside, c.glyph), 0.0f);
        // Beyond 0.015 Edge gives zero coverage, so this corner must stay fully clear for the
        // glyphs listed.
        EXPECT_GT(InterfaceArt::StoreGlyphDistance({ -0.98f, 0.98f }, c.glyph), 0.015f);
    }
}

TEST(InterfaceArt, MirroredPartsAreSymmetric)
{
    for (StoreGlyph g :
        { StoreGlyph::Width, StoreGlyph::Shield, StoreGlyph::Envelope, StoreGlyph::Medal, StoreGlyph::Friends })
        for (float x : { 0.1f, 0.33f, 0.6f })
            for (float y : { -0.5f, 0.0f, 0.4f })
                EXPECT_FLOAT_EQ(
                    InterfaceArt::StoreGlyphDistance({ x, y }, g), InterfaceArt::StoreGlyphDistance({ -x, y }, g));
}

TEST(InterfaceArt, PadlockAndUnlockedDifferOnlyInTheShackle)
{
    auto locked = InterfaceArt::GlyphPixels(StoreGlyph::Padlock);
    auto open = InterfaceArt::GlyphPixels(StoreGlyph::Unlocked);
    // Without this, two identical images would pass the row comparison below. Its last row, 39,
    // has its centre at y = 39.5 / 48 - 1 = -0.18.
    ASSERT_NE(locked, open);
    // The body (below the shackle's clip line y = 0.09, well under its ring) is identical.
    for (int row = 0; row < 40; ++row)
        for (int column = 0; column < 96; ++column)
            ASSERT_EQ(Alpha(locked, 96, column, row), Alpha(open, 96, column, row)) << column << "," << row;
    // The key hole is cut out of the body.
    EXPECT_GT(InterfaceArt::StoreGlyphDistance({ 0, -0.22f }, StoreGlyph::Padlock), 0.0f);
    EXPECT_LT(InterfaceArt::StoreGlyphDistance({ 0.3f, -0.4f }, StoreGlyph::Padlock), 0.0f);
}

TEST(InterfaceArt, GlyphTexturesAreWhiteAndNamed)
{
    auto texture = InterfaceArt::GlyphTexture(StoreGlyph::Shield);
    EXPECT_EQ(texture->Name(), "Shop Shield");
    EXPECT_EQ(texture->Width(), 96);
    EXPECT_EQ(texture->Height(), 96);
    EXPECT_EQ(texture->Wrap(), engine::WrapMode::Clamp);
    auto pixels = InterfaceArt::GlyphPixels(StoreGlyph::Shield);
    // The step of four visits the red byte of every pixel, transparent ones included.
    for (size_t i = 0; i < pixels.size(); i += 4)
        ASSERT_EQ(pixels[i], 255);
}

TEST(InterfaceArt, AbilityRingIsABandAndGlowFadesOut)
{
    auto ring = InterfaceArt::AbilityLightPixels(false);
    auto glow = InterfaceArt::AbilityLightPixels(true);
    EXPECT_EQ(Alpha(ring, 96, 48, 48), 0); // centre
    EXPECT_EQ(Alpha(ring, 96, 48 + 42, 48), 255); // r = 0.885
    EXPECT_EQ(Alpha(glow, 96, 48, 48), 199); // 0.78 at the centre: 198.9
    EXPECT_EQ(Alpha(glow, 96, 95, 48), 0); // r > 0.98
    EXPECT_EQ(InterfaceArt::AbilityLight(false)->Name(), "Anel de recarga");
    EXPECT_EQ(InterfaceArt::AbilityLight(true)->Name(), "Halo da habilidade");
}

TEST(InterfaceArt, ChevronPointsRight)
{
    auto stroke = InterfaceArt::ChevronPixels(false);
    EXPECT_EQ(Alpha(stroke, 64, 43, 31), 255); // at the tip (44, 32)
    EXPECT_EQ(Alpha(stroke, 64, 10, 31), 0); // left of the opening
    auto halo = InterfaceArt::ChevronPixels(true);
    EXPECT_EQ(Alpha(halo, 64, 43, 31), 122); // on the stroke: 0.48 x 255 = 122.4
    EXPECT_EQ(InterfaceArt::Chevron(true)->Name(), "Chevron halo");
}

TEST(InterfaceArt, RoundedSurfaceHasAFlatCoreAndSoftCorners)
{
    auto pixels = InterfaceArt::RoundedSurfacePixels();
    EXPECT_EQ(Alpha(pixels, 64, 32, 32), 255);
    EXPECT_EQ(Alpha(pixels, 64, 0, 32), InterfaceArt::ColorByte(0.95f)); // edge middle: 18.45 - 17.5
    EXPECT_EQ(Alpha(pixels, 64, 0, 0), 0); // corner
}

TEST(InterfaceArt, CommandGradientRunsFromCyanToLimeInsideAParallelogram)
{
    auto pixels = InterfaceArt::CommandPrimaryPixels();
    auto at = [&](int column, int row, int k) { return pixels[(static_cast<size_t>(row) * 256 + column) * 4 + k]; };
    // One-pixel soft sides: 256 x (u - 0.027 v) = 0.39 at the bottom-left pixel.
    EXPECT_NEAR(at(0, 0, 3), 100, 1);
    EXPECT_EQ(at(128, 16, 3), 255);
    EXPECT_NEAR(at(255, 31, 3), 100, 1); // the right side leans right toward the top
    EXPECT_EQ(at(255, 0, 3), 0);
    // At the top row the left side has moved 256 x 0.027 x 0.984 = 6.8 pixels to the right, so
    // column 0 lies outside it.
    EXPECT_EQ(at(0, 31, 3), 0);
    EXPECT_EQ(at(153, 16, 1), InterfaceArt::ColorByte(0.94f + 0.06f * ((153.5f / 256 - 0.6f) / 0.4f)));
}

TEST(InterfaceArt, ShadesFadeAsDescribed)
{
    auto fade = InterfaceArt::CampaignFadePixels();
    EXPECT_EQ(fade[3], 255); // bottom row opaque
    // The image is two pixels wide, so 79 x 2 is the first pixel of row 79.
    EXPECT_EQ(fade[(79 * 2) * 4 + 3], 0); // top row clear
    EXPECT_EQ(fade[0], InterfaceArt::ColorByte(0.043f));
    auto shade = InterfaceArt::HomeCampaignShadePixels();
    EXPECT_EQ(Alpha(shade, 64, 63, 0), 255);
    EXPECT_EQ(Alpha(shade, 64, 0, 63), InterfaceArt::ColorByte(0.96f));
    EXPECT_EQ(Alpha(shade, 64, 63, 63), InterfaceArt::ColorByte(0.08f));
}
