/*
 * Checks the engine's UTF-8 and UTF-16 conversions: counting code units, cutting a prefix to a
 * unit budget and converting both ways, with malformed input turned into U+FFFD.
 */
#include "engine/text/Utf16.h"

#include <gtest/gtest.h>

using namespace engine;

TEST(Utf16, LengthsCountCodeUnits)
{
    struct Case {
        std::string text;
        std::size_t units;
    };
    for (const Case& c : std::vector<Case> { { "", 0 }, { "abc", 3 }, { "ação", 4 }, { "＜＞", 2 }, { "😀", 2 },
             { "a😀b", 4 }, { "\xff", 1 }, // a stray byte: one U+FFFD
             { "\xe2\x82", 1 }, // truncated sequence
             { "\xed\xa0\x80", 1 } }) // encoded surrogate
        EXPECT_EQ(Utf16Length(c.text), c.units) << c.text;
}

TEST(Utf16, PrefixNeverSplitsASurrogatePair)
{
    struct Case {
        std::string text;
        std::size_t units;
        std::string prefix;
    };
    // The budget counts units but the result stays UTF-8. With 3 units "ab😀c" gives "ab": the
    // emoji needs units 3 and 4, so the third is left unused.
    for (const Case& c : std::vector<Case> { { "abcdef", 3, "abc" }, { "abc", 10, "abc" }, { "ab😀c", 3, "ab" },
             { "ab😀c", 4, "ab😀" }, { "çã", 1, "ç" }, { "😀", 1, "" }, { "abc", 0, "" } })
        EXPECT_EQ(Utf16Prefix(c.text, c.units), c.prefix) << c.text << " " << c.units;
}

TEST(Utf16, SixtyTwoUnitPreviewCut)
{
    // 61 letters then an emoji: the cut at 62 units would halve the pair, so
    // only 61 units are kept.
    std::string text = std::string(61, 'a') + "😀tail";
    EXPECT_EQ(Utf16Prefix(text, 62), std::string(61, 'a'));
    std::string fits = std::string(60, 'a') + "😀tail";
    EXPECT_EQ(Utf16Prefix(fits, 62), std::string(60, 'a') + "😀");
}

TEST(Utf16, RoundTripAndLoneSurrogates)
{
    std::string text = "Olá, mundo 😀 ＜b＞";
    EXPECT_EQ(FromUtf16(ToUtf16(text)), text);
    EXPECT_EQ(ToUtf16("😀"), (std::u16string { 0xD83D, 0xDE00 }));
    EXPECT_EQ(FromUtf16(std::u16string { u'a', 0xD83D }), "a\xEF\xBF\xBD");
    // An unpaired low surrogate becomes EF BF BD and its neighbour survives. The expected literal
    // is split because a hex escape swallows every hex digit after it, and b is one.
    EXPECT_EQ(FromUtf16(std::u16string { 0xDE00, u'b' }),
        "\xEF\xBF\xBD"
        "b");
}
