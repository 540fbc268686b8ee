/*
 * Checks how shaped text is laid out in a box: wrapping, truncation, the nine alignments, best-fit
 * sizes, carets and preferred sizes, and how colour tags are parsed. The tests shape a string once
 * with a shared font and lay it out under settings from a small helper. Expected values are mostly
 * derived from the font's own metrics or from a second measurement, so few depend on exact glyph
 * widths.
 */
#include "engine/text/Font.h"
#include "engine/text/TextDecode.h"
#include "engine/text/TextLayout.h"

#include <gtest/gtest.h>

using namespace engine;

namespace {

std::shared_ptr<Font> TestFont()
{
    // Built on the first call and held for the rest of the run, so a reference taken from a
    // temporary pointer, as in *TestFont(), stays valid.
    static auto font = Font::Builtin();
    return font;
}

// Leaves the other settings at their defaults, which the tests rely on: lines wrap at the width
// and are dropped past the height.
TextSettings Box(float w, float h, float size)
{
    TextSettings s;
    s.Width = w;
    s.Height = h;
    s.FontSize = size;
    return s;
}

float Measure(const char* text, float size)
{
    auto shaped = ShapedText::Shape(*TestFont(), text, false);
    // The box is 0 by 0, so the result must come from the text alone.
    return TextLayout::PreferredWidth(*TestFont(), shaped, Box(0, 0, size));
}

} // namespace

TEST(TextLayoutTest, WidthScalesWithSize)
{
    float w20 = Measure("SUA CONTA ORVIK", 20);
    EXPECT_GT(w20, 100.0f);
    EXPECT_NEAR(Measure("SUA CONTA ORVIK", 40), 2 * w20, 0.01f);
}

TEST(TextLayoutTest, WrapsAtBlanksAndBreaksLongWords)
{
    auto& font = *TestFont();
    auto shaped = ShapedText::Shape(font, "abcd abcd abcd", false);
    float word = Measure("abcd", 20);
    // One word and a little more fits, two words do not. The blanks at 4 and 9 start no line, so
    // the next lines begin at characters 5 and 10.
    auto result = TextLayout::Layout(font, shaped, Box(word + 1, 500, 20));
    ASSERT_EQ(result.Lines.size(), 3u);
    EXPECT_EQ(result.Lines[1].FirstCharacter, 5u);
    EXPECT_EQ(result.Lines[2].FirstCharacter, 10u);

    auto longWord = ShapedText::Shape(font, "abcdefghijklmnop", false);
    // Sixteen letters without a blank in room for about five must break inside the word, and no
    // piece may exceed the box.
    auto broken = TextLayout::Layout(font, longWord, Box(Measure("abcde", 20) + 0.5f, 500, 20));
    ASSERT_GE(broken.Lines.size(), 3u);
    for (auto& line : broken.Lines)
        EXPECT_LE(line.Width, Measure("abcde", 20) + 0.5f);
}

TEST(TextLayoutTest, OverflowKeepsOneLineAndHardBreaksStillBreak)
{
    auto& font = *TestFont();
    auto s = Box(50, 500, 20);
    s.HorizontalOverflow = HorizontalWrapMode::Overflow;
    EXPECT_EQ(TextLayout::Layout(font, ShapedText::Shape(font, "uma linha bem longa", false), s).Lines.size(), 1u);
    // The final break opens an empty third line.
    EXPECT_EQ(TextLayout::Layout(font, ShapedText::Shape(font, "a\nb\n", false), s).Lines.size(), 3u);
}

TEST(TextLayoutTest, TruncateDropsLinesThatDoNotFit)
{
    auto& font = *TestFont();
    auto shaped = ShapedText::Shape(font, "um\ndois\ntres", false);
    float line = font.LineHeight(20);
    // Room for 2.2 lines: the third would need 3, so it is dropped whole and the result is marked
    // truncated.
    auto s = Box(500, line * 2.2f, 20);
    auto cut = TextLayout::Layout(font, shaped, s);
    EXPECT_EQ(cut.Lines.size(), 2u);
    EXPECT_TRUE(cut.Truncated);
    s.VerticalOverflow = VerticalWrapMode::Overflow;
    EXPECT_EQ(TextLayout::Layout(font, shaped, s).Lines.size(), 3u);
}

struct AlignCase {
    TextAnchor anchor;
    int column; // 0 left, 1 centre, 2 right
    // 0 top, 1 middle, 2 bottom
    int row;
};

class AlignmentTest : public testing::TestWithParam<AlignCase> { };

TEST_P(AlignmentTest, PlacesTheBlockInTheRectangle)
{
    auto& font = *TestFont();
    auto shaped = ShapedText::Shape(font, "Olá", false);
    auto s = Box(300, 200, 30);
    s.Alignment = GetParam().anchor;
    auto r = TextLayout::Layout(font, shaped, s);
    ASSERT_EQ(r.Lines.size(), 1u);
    // The space left beside the line; column 0, 1 or 2 puts none, half or all of it to the left of
    // the text.
    float free = 300 - r.Lines[0].Width;
    EXPECT_NEAR(r.Lines[0].X, free * 0.5f * GetParam().column, 0.01f);
    // Works back from the baseline to the top of the block. The line height beyond ascender minus
    // descender is split evenly above and below: with a line height of 36, an ascender of 28 and a
    // descender of -7, the gap is 1 and the baseline lies 28.5 below the top.
    float blockTop = r.Lines[0].Baseline - (font.LineHeight(30) - (font.Ascender(30) - font.Descender(30))) * 0.5f - font.Ascender(30);
    EXPECT_NEAR(blockTop, (200 - r.Height) * 0.5f * GetParam().row, 0.01f);
}

INSTANTIATE_TEST_SUITE_P(NineAnchors, AlignmentTest,
    testing::Values(AlignCase { TextAnchor::UpperLeft, 0, 0 }, AlignCase { TextAnchor::UpperCenter, 1, 0 },
        AlignCase { TextAnchor::UpperRight, 2, 0 }, AlignCase { TextAnchor::MiddleLeft, 0, 1 },
        AlignCase { TextAnchor::MiddleCenter, 1, 1 }, AlignCase { TextAnchor::MiddleRight, 2, 1 },
        AlignCase { TextAnchor::LowerLeft, 0, 2 }, AlignCase { TextAnchor::LowerCenter, 1, 2 },
        AlignCase { TextAnchor::LowerRight, 2, 2 }));

TEST(TextLayoutTest, BestFitPicksTheLargestSizeThatFits)
{
    auto& font = *TestFont();
    auto shaped = ShapedText::Shape(font, "CONFIGURAÇÕES DO CHAT", false);
    auto s = Box(400, 100, 20);
    s.BestFit = true;
    s.MinSize = 10;
    s.MaxSize = 80;
    int best = TextLayout::BestFitSize(font, shaped, s);
    // Strictly between the bounds, so best + 1 is still an allowed size and its failure to fit
    // proves that best is the largest.
    ASSERT_GT(best, 10);
    ASSERT_LT(best, 80);
    // Repeats the layout at one fixed size. Vertical overflow is needed because truncation would
    // drop the lines that do not fit, and the height would then seem to fit.
    auto fits = [&](int size) {
        auto t = s;
        t.BestFit = false;
        t.FontSize = static_cast<float>(size);
        t.VerticalOverflow = VerticalWrapMode::Overflow;
        auto r = TextLayout::Layout(font, shaped, t);
        bool wide = false;
        for (auto& l : r.Lines)
            wide |= l.Width > 400.01f;
        return r.Height <= 100.01f && !wide;
    };
    EXPECT_TRUE(fits(best));
    EXPECT_FALSE(fits(best + 1));
    EXPECT_EQ(TextLayout::Layout(font, shaped, s).FontSize, best);
}

TEST(TextLayoutTest, BestFitStopsAtTheBoundsWhenTheTextIsSmallOrHuge)
{
    auto& font = *TestFont();
    auto s = Box(1000, 1000, 20);
    s.BestFit = true;
    s.MinSize = 20;
    s.MaxSize = 25;
    EXPECT_EQ(TextLayout::BestFitSize(font, ShapedText::Shape(font, "ok", false), s), 25);
    // Nothing fits in 5 by 5, yet the answer is the minimum size, so a best-fit result does not
    // promise that the text fits.
    s.Width = s.Height = 5;
    EXPECT_EQ(TextLayout::BestFitSize(font, ShapedText::Shape(font, "texto demais", false), s), 20);
}

TEST(TextLayoutTest, RichTextColoursWithMarkupOnAndLiteralWithMarkupOff)
{
    const char* score = "<color=#36EFFF>07</color>   <color=#61778B>:</color>   <color=#FF7838>03</color>";
    auto on = StyledText::Parse(score, true);
    // Tags are removed, and ColorIndex has an entry for each remaining character: 0 and 1 are the
    // first number, 5 the colon, 9 and 10 the last number. Blanks between tags hold -1, for no
    // colour of their own.
    EXPECT_EQ(on.Characters, U"07   :   03");
    ASSERT_EQ(on.Colors.size(), 3u);
    EXPECT_NEAR(on.Colors[0].g, 0xEF / 255.0f, 1e-6f);
    EXPECT_EQ(on.ColorIndex[0], 0);
    EXPECT_EQ(on.ColorIndex[2], -1);
    EXPECT_EQ(on.ColorIndex[5], 1);
    EXPECT_EQ(on.ColorIndex[10], 2);

    auto off = StyledText::Parse(score, false);
    EXPECT_EQ(off.Characters, engine::DecodeUtf8(score));
    EXPECT_TRUE(off.Colors.empty());
}

TEST(TextLayoutTest, MalformedTagsStayLiteral)
{
    // Text that does not form a colour tag is kept character for character: another tag, a
    // two-digit colour, a lone bracket, a closing tag with no opening one.
    EXPECT_EQ(StyledText::Parse("<b>x</b>", true).Characters, U"<b>x</b>");
    EXPECT_EQ(StyledText::Parse("<color=#12>x", true).Characters, U"<color=#12>x");
    EXPECT_EQ(StyledText::Parse("a < b", true).Characters, U"a < b");
    EXPECT_EQ(StyledText::Parse("x</color>", true).Characters, U"x</color>");
    auto named = StyledText::Parse("<color=red>r</color>", true);
    EXPECT_EQ(named.Characters, U"r");
    EXPECT_EQ(named.Colors.at(0), glm::vec4(1, 0, 0, 1));
}

TEST(TextLayoutTest, CaretsFollowTheCharacters)
{
    auto& font = *TestFont();
    auto shaped = ShapedText::Shape(font, "ab\ncd", false);
    auto r = TextLayout::Layout(font, shaped, Box(500, 500, 20));
    ASSERT_EQ(r.CaretX.size(), 6u);
    EXPECT_EQ(r.CaretX[0], 0.0f);
    EXPECT_GT(r.CaretX[1], 0.0f);
    EXPECT_EQ(r.CaretLine[2], 0);
    EXPECT_EQ(r.CaretLine[3], 1);
    EXPECT_EQ(r.CaretX[3], 0.0f);
}

TEST(TextLayoutTest, PreferredHeightGrowsWithWrappedLines)
{
    auto& font = *TestFont();
    auto shaped = ShapedText::Shape(font, "uma mensagem de chat comprida que precisa de várias linhas", false);
    // The height of 10 must not limit the result: if it did, both heights would be equal and the
    // comparison would fail.
    auto s = Box(889, 10, 26);
    float oneLine = TextLayout::PreferredHeight(font, shaped, s);
    s.Width = 200;
    EXPECT_GT(TextLayout::PreferredHeight(font, shaped, s), 2.5f * oneLine);
}
