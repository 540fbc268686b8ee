/*
 * Checks the path from text to pixels: bytes are decoded, shaped into glyphs that each name a face
 * of the font's fallback chain, and rastered into a glyph atlas. The atlas is one shared object
 * that keeps its glyphs from test to test, so its tests compare against its state just before a
 * call and not against an empty atlas. Loading a font by resource name is tested by pointing the
 * global resource roots at a scratch directory and putting them back.
 */
#include "engine/text/Font.h"
#include "engine/text/GlyphAtlas.h"
#include "engine/text/TextDecode.h"
#include "engine/text/TextLayout.h"

#include "engine/core/Log.h"
#include "engine/core/Resources.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <unistd.h>

using namespace engine;

namespace {

// Every kind of character the game's texts show: Portuguese letters with their accents, the
// punctuation and symbols of captions, and the full-width brackets that replace "<" and ">" in
// player texts.
const char* const GameTexts[] = {
    "Treino offline · sem moedas",
    "Jogue contra a máquina. Quem fizer 7 pontos primeiro vence.",
    "DIÁRIAS SEMANAIS MENSAIS REPETÍVEIS",
    "ÀÁÂÃÇÉÊÍÓÔÕÚÜ àáâãçéêíóôõúü ªº",
    "EQUIPADA  ✓",
    "←  Voltar ↑ ↓ › ‹ × … — – “ ” ‘ ’ « » • °",
    "Recuperação de acesso à conta · ＜script＞",
    "0123456789 %/:;!?()[]{}+-=*#@&$",
};

} // namespace

TEST(FontTest, BuiltinChainDrawsEveryCharacterTheGameShows)
{
    auto font = Font::Builtin();
    ASSERT_NE(font, nullptr);
    for (const char* text : GameTexts)
        EXPECT_EQ(font->MissingCharacters(text), std::u32string()) << text;
}

TEST(FontTest, FullWidthBracketsComeFromAFallbackFace)
{
    auto font = Font::Builtin();
    int ascii = font->FaceFor(U'A');
    int wide = font->FaceFor(U'\uFF1C');
    // Checked before the comparison with 0 below, which a negative index would also pass.
    ASSERT_GE(wide, 0);
    EXPECT_EQ(ascii, 0);
    EXPECT_EQ(font->FaceFor(U'\uFF1E'), wide);
    EXPECT_NE(wide, 0) << "the primary face was not expected to hold full-width forms";
}

TEST(FontTest, ShapedTextReportsNoMissingGlyphForTheBrackets)
{
    auto font = Font::Builtin();
    // Three letters and two brackets give five glyphs, although the brackets come from another
    // face than the letters.
    ShapedText shaped = ShapedText::Shape(*font, "＜olá＞", false);
    EXPECT_FALSE(shaped.HasMissing);
    ASSERT_EQ(shaped.Glyphs.size(), 5u);
    for (auto& g : shaped.Glyphs)
        EXPECT_NE(g.Glyph, 0u) << "a .notdef box would be drawn";
}

TEST(FontTest, MissingResourceGivesNull)
{
    EXPECT_EQ(Font::Load("Fonts/DoesNotExist"), nullptr);
}

TEST(FontTest, LineMetricsScaleLinearly)
{
    auto font = Font::Builtin();
    EXPECT_GT(font->Ascender(20), 0.0f);
    // The descender is negative because it is measured upward from the baseline, so a line's
    // content height is ascender minus descender.
    EXPECT_LT(font->Descender(20), 0.0f);
    EXPECT_NEAR(font->LineHeight(40), 2 * font->LineHeight(20), 1e-4f);
}

TEST(FontTest, AtlasRastersGlyphsOnceAndKeepsThem)
{
    auto font = Font::Builtin();
    GlyphAtlas& atlas = GlyphAtlas::Shared();
    ShapedText shaped = ShapedText::Shape(*font, "Ão", false);
    // Held as a copy, so the later calls to Get cannot change the values compared below.
    const AtlasGlyph first = atlas.Get(*font, shaped.Glyphs[0].Face, shaped.Glyphs[0].Glyph, 32, false);
    EXPECT_GT(first.Width, 10);
    EXPECT_GT(first.Height, 20); // the tilde sits above the capital
    // Read after the first Get, which may raster the glyph; the second, identical request must
    // leave the version and the glyph's place as they were.
    auto version = atlas.Version();
    const AtlasGlyph again = atlas.Get(*font, shaped.Glyphs[0].Face, shaped.Glyphs[0].Glyph, 32, false);
    EXPECT_EQ(atlas.Version(), version);
    EXPECT_EQ(again.X, first.X);
    EXPECT_EQ(again.Y, first.Y);
    // The pixels hold coverage where the glyph was placed.
    int inked = 0;
    // The atlas is row-major with one value per pixel: glyph pixel (x, y) is at (Y + y) * atlas
    // width + X + x. Each comparison adds 0 or 1, so the sum counts the pixels that are more than
    // half covered.
    for (int y = 0; y < first.Height; ++y)
        for (int x = 0; x < first.Width; ++x)
            inked += atlas.Pixels()[size_t(first.Y + y) * atlas.Width() + first.X + x] > 128;
    EXPECT_GT(inked, 40);
    // The same glyph and size with the bold flag set; bold may widen the glyph but must not narrow
    // it.
    const AtlasGlyph bold = atlas.Get(*font, shaped.Glyphs[0].Face, shaped.Glyphs[0].Glyph, 32, true);
    EXPECT_GE(bold.Width, first.Width);
}

TEST(FontTest, SpaceHasNoPixels)
{
    auto font = Font::Builtin();
    ShapedText shaped = ShapedText::Shape(*font, " ", false);
    ASSERT_EQ(shaped.Glyphs.size(), 1u);
    // A blank still gets an atlas entry, but one of zero width; the pen moves by the advance from
    // shaping, not by the glyph's width.
    const AtlasGlyph& g = GlyphAtlas::Shared().Get(*font, 0, shaped.Glyphs[0].Glyph, 24, false);
    EXPECT_EQ(g.Width, 0);
    EXPECT_GT(shaped.CharacterAdvance[0], 0.0f);
}

struct DecodeCase {
    // Built from a C string literal, so a case with a zero byte inside would end at that byte.
    std::string bytes;
    std::u32string expected;
};

class DecodeTest : public testing::TestWithParam<DecodeCase> { };

TEST_P(DecodeTest, BadSequencesBecomeReplacementCharacters)
{
    EXPECT_EQ(DecodeUtf8(GetParam().bytes), GetParam().expected);
}

// One bad sequence may cost one replacement or several: the three bytes of a surrogate give one,
// the two of an overlong form give two. A sequence cut short by a good character keeps that
// character, as the z in the last row. The literal after \xFF is split because b would otherwise
// be read as another hex digit.
INSTANTIATE_TEST_SUITE_P(Utf8, DecodeTest,
    testing::Values(DecodeCase { "olá", U"olá" },
        DecodeCase { "\xF0\x9F\x98\x80!", U"\U0001F600!" },
        DecodeCase { "a\xFF" "b", U"a\uFFFDb" },
        DecodeCase { "\xED\xA0\x80x", U"\uFFFDx" },            // an encoded lone surrogate
        DecodeCase { "\xC0\xAF", U"\uFFFD\uFFFD" },            // overlong '/'
        DecodeCase { "\xE2\x82", U"\uFFFD" },                  // cut short at the end
        DecodeCase { "\xE2\x82z", U"\uFFFDz" }));

TEST(FontTest, ResourceFontLoadsByNameAndKeepsTheFallbackChain)
{
    auto builtin = Font::Builtin();
    // Any font file under the resource name serves; copy a system face into a scratch root.
    auto root = std::filesystem::temp_directory_path() / ("vexo-font-test-" + std::to_string(::getpid()));
    std::filesystem::create_directories(root);
    ASSERT_EQ(builtin->FaceFamily(0), "DejaVu Sans");
    // A copy of the global roots, needed to restore them after the two loads.
    auto previous = Resources::Roots();
    {
        std::filesystem::path file;
        for (auto& entry : std::filesystem::recursive_directory_iterator("/usr/share/fonts"))
            if (entry.path().filename() == "DejaVuSans.ttf")
                file = entry.path();
        ASSERT_FALSE(file.empty());
        std::filesystem::copy_file(file, root / "InterfaceFont.ttf", std::filesystem::copy_options::overwrite_existing);
    }
    // The temporary stream closes at the end of this statement, so the bytes are written before
    // Load reads the file.
    std::ofstream(root / "NotAFont.ttf") << "not a font";
    Resources::SetRoots({ root });
    auto font = Font::Load("InterfaceFont");
    auto broken = Font::Load("NotAFont");
    // Restored before the assertions below: a failing ASSERT returns from the test at once and
    // would leave later tests with the scratch root.
    Resources::SetRoots(previous);
    std::filesystem::remove_all(root);
    ASSERT_NE(font, nullptr);
    EXPECT_EQ(broken, nullptr) << "an unreadable font is reported as missing, never a crash";
    // The name is the one asked for, not the family name stored in the font file.
    EXPECT_EQ(font->Name(), "InterfaceFont");
    EXPECT_EQ(font->MissingCharacters("Olá ＜＞ ✓"), std::u32string());
}

TEST(FontTest, AtlasReportsOnlyTheRowsThatChanged)
{
    auto font = Font::Builtin();
    GlyphAtlas& atlas = GlyphAtlas::Shared();
    ShapedText shaped = ShapedText::Shape(*font, "Ç", false);
    // Clears the rows that earlier tests left dirty, so the next take reports this glyph alone.
    // The size 77 is used by no other test here, which keeps the glyph from being cached already.
    atlas.TakeDirtyRows();
    const AtlasGlyph g = atlas.Get(*font, shaped.Glyphs[0].Face, shaped.Glyphs[0].Glyph, 77, false);
    // The range is half open, from first up to but not including end, so equal values below mean
    // that no row changed.
    auto [first, end] = atlas.TakeDirtyRows();
    EXPECT_LE(first, g.Y);
    EXPECT_GE(end, g.Y + g.Height);
    EXPECT_LT(end - first, atlas.Height());
    auto again = atlas.TakeDirtyRows();
    EXPECT_EQ(again.first, again.second) << "nothing new since";
    atlas.Get(*font, shaped.Glyphs[0].Face, shaped.Glyphs[0].Glyph, 77, false);
    again = atlas.TakeDirtyRows();
    EXPECT_EQ(again.first, again.second) << "a cached glyph changes no pixels";
}
