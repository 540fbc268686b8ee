/*
 * Turns marked-up UTF-8 into placed glyphs in two stages. Shape parses the color tags, picks a
 * face for each character and shapes runs with HarfBuzz, leaving advances in em units that hold at
 * any size. Layout then chooses a size, breaks lines from those advances, aligns them and places
 * glyphs and carets, so one ShapedText can be laid out again for another box without new shaping.
 * Characters, color indexes, advances and glyph clusters share one index, the position in
 * StyledText::Characters after tags are removed. The preferred-size methods are ordinary layouts
 * with limits lifted.
 */
#include "engine/text/TextLayout.h"

#include "engine/text/Font.h"
#include "engine/text/TextDecode.h"

#include <hb.h>

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

// A newline is not blank here; BreakLines handles it apart. The no-break space is left out too, so
// wrapping does not count it as a break point.
bool IsBlank(char32_t c) { return c == U' ' || c == U'\t' || c == 0x3000; }

int HexDigit(char32_t c)
{
    if (c >= U'0' && c <= U'9')
        return static_cast<int>(c - U'0');
    if (c >= U'a' && c <= U'f')
        return static_cast<int>(c - U'a') + 10;
    if (c >= U'A' && c <= U'F')
        return static_cast<int>(c - U'A') + 10;
    return -1;
}

// Takes "#RRGGBB", "#RRGGBBAA" or an exact lower-case name, and writes `out` only on success.
// "#FF8000" gives 1, 128 / 255 = 0.502 and 0, with alpha left at 1.
bool ParseColor(std::u32string_view value, glm::vec4& out)
{
    if (!value.empty() && value.front() == U'#') {
        value.remove_prefix(1);
        if (value.size() != 6 && value.size() != 8)
            return false;
        float channels[4] = { 0, 0, 0, 1 };
        for (size_t i = 0; i < value.size(); i += 2) {
            int hi = HexDigit(value[i]), lo = HexDigit(value[i + 1]);
            if (hi < 0 || lo < 0)
                return false;
            channels[i / 2] = static_cast<float>(hi * 16 + lo) / 255.0f;
        }
        out = { channels[0], channels[1], channels[2], channels[3] };
        return true;
    }
    struct Named {
        std::u32string_view name;
        glm::vec4 color;
    };
    static const Named names[] = {
        { U"black", { 0, 0, 0, 1 } },
        { U"blue", { 0, 0, 1, 1 } },
        { U"cyan", { 0, 1, 1, 1 } },
        { U"green", { 0, 0.5f, 0, 1 } },
        { U"grey", { 0.5f, 0.5f, 0.5f, 1 } },
        { U"lime", { 0, 1, 0, 1 } },
        { U"magenta", { 1, 0, 1, 1 } },
        { U"orange", { 1, 0.647f, 0, 1 } },
        { U"red", { 1, 0, 0, 1 } },
        { U"white", { 1, 1, 1, 1 } },
        { U"yellow", { 1, 1, 0, 1 } },
    };
    for (auto& n : names)
        if (n.name == value) {
            out = n.color;
            return true;
        }
    return false;
}

struct Vertical {
    float lineHeight;   // the font's own line height at the size
    float lineAdvance;  // with line spacing
    float firstBaseline;
};

// Descender is negative, so asc - desc is the full glyph height. With ascender 16, descender -4
// and height 24 the gap is 4; half of it goes above, and the first baseline lies at 18. Line
// spacing does not move that first line.
Vertical VerticalMetrics(Font& font, float size, float lineSpacing)
{
    float asc = font.Ascender(size);
    float desc = font.Descender(size);
    float height = font.LineHeight(size);
    float gap = std::max(0.0f, height - (asc - desc));
    return { height, height * lineSpacing, gap * 0.5f + asc };
}

float BlockHeight(const Vertical& v, size_t lines)
{
    return lines == 0 ? 0.0f : v.lineHeight + static_cast<float>(lines - 1) * v.lineAdvance;
}

struct Breaks {
    std::vector<LaidOutLine> lines;
    std::vector<float> caretX; // relative to the line's left edge
    std::vector<int> caretLine;
};

// Greedy word wrap: lines break after blanks; a word longer than the line breaks between
// characters. Hard line breaks always break.
Breaks BreakLines(const ShapedText& shaped, float size, float width, bool wrap)
{
    const auto& chars = shaped.Text.Characters;
    const size_t n = chars.size();
    Breaks out;
    out.caretX.assign(n + 1, 0.0f);
    out.caretLine.assign(n + 1, 0);
    auto advance = [&](size_t i) { return shaped.CharacterAdvance[i] * size; };
    // Records characters [first, end) as a line. The entry at `end` is overwritten when the next
    // line starts there, so a caret at a soft break sits at the start of the lower line.
    auto emit = [&](size_t first, size_t end) {
        LaidOutLine line;
        line.FirstCharacter = first;
        line.EndCharacter = end;
        float x = 0, visible = 0;
        int index = static_cast<int>(out.lines.size());
        for (size_t i = first; i < end; ++i) {
            out.caretX[i] = x;
            out.caretLine[i] = index;
            x += advance(i);
            // Trailing blanks move the caret but not the line width, so they neither push centred
            // text aside nor make a line count as too wide.
            if (!IsBlank(chars[i]) && chars[i] != U'\n')
                visible = x;
        }
        out.caretX[end] = x;
        out.caretLine[end] = index;
        line.Width = visible;
        out.lines.push_back(line);
    };
    // A little slack, so text in a box of exactly its measured width does not wrap through
    // rounding.
    const float limit = width + 0.01f;
    size_t paragraph = 0;
    // `<=` gives an empty text, or one that ends in a newline, a last empty line for the caret.
    while (paragraph <= n) {
        size_t end = paragraph;
        while (end < n && chars[end] != U'\n')
            ++end;
        size_t lineStart = paragraph;
        // Advances of 10 and a width of 45 turn "aa bb cc" into three lines: the second "b" would
        // reach 50, so the line ends after the blank at index 2, and "bb" starts the next with x
        // counted again from its first letter.
        if (wrap && width > 0) {
            float x = 0;
            std::ptrdiff_t lastBlank = -1;
            for (size_t i = paragraph; i < end; ++i) {
                float a = advance(i);
                if (!IsBlank(chars[i])) {
                    if (x + a > limit && i > lineStart && lastBlank >= static_cast<std::ptrdiff_t>(lineStart)) {
                        emit(lineStart, static_cast<size_t>(lastBlank) + 1);
                        lineStart = static_cast<size_t>(lastBlank) + 1;
                        x = 0;
                        for (size_t k = lineStart; k < i; ++k)
                            x += advance(k);
                        lastBlank = -1;
                    }
                    // The word alone is still too wide, so it is cut before this character. `i >
                    // lineStart` leaves at least one character on the line, which keeps the loop
                    // from emitting empty ones.
                    if (x + a > limit && i > lineStart) {
                        emit(lineStart, i);
                        lineStart = i;
                        x = 0;
                        lastBlank = -1;
                    }
                } else {
                    lastBlank = static_cast<std::ptrdiff_t>(i);
                }
                x += a;
            }
        }
        // The line keeps its newline character, so a caret after it lands on the next line.
        emit(lineStart, end < n ? end + 1 : end);
        if (end < n) {
            out.caretX[end + 1] = 0;
            out.caretLine[end + 1] = static_cast<int>(out.lines.size());
        }
        paragraph = end + 1;
    }
    return out;
}

// Breaks the text at this size and checks the block against the box. The width test matters when
// wrapping is off or a single character is wider than the box.
bool Fits(Font& font, const ShapedText& shaped, const TextSettings& s, float size)
{
    bool wrap = s.HorizontalOverflow == HorizontalWrapMode::Wrap;
    Breaks b = BreakLines(shaped, size, s.Width, wrap);
    Vertical v = VerticalMetrics(font, size, s.LineSpacing);
    if (BlockHeight(v, b.lines.size()) > s.Height + 0.01f)
        return false;
    for (auto& line : b.lines)
        if (line.Width > s.Width + 0.01f)
            return false;
    return true;
}

} // namespace

StyledText StyledText::Parse(std::string_view utf8, bool richText)
{
    StyledText out;
    std::u32string chars = DecodeUtf8(utf8);
    if (!richText) {
        out.Characters = std::move(chars);
        out.ColorIndex.assign(out.Characters.size(), -1);
        return out;
    }
    std::vector<int> stack;
    size_t i = 0;
    while (i < chars.size()) {
        if (chars[i] == U'<') {
            // A tag that is not understood, such as one with an unknown name or color, falls
            // through and its characters are kept as text.
            size_t close = chars.find(U'>', i + 1);
            if (close != std::u32string::npos) {
                std::u32string_view tag(chars.data() + i + 1, close - i - 1);
                constexpr std::u32string_view open = U"color=";
                if (tag.substr(0, open.size()) == open) {
                    std::u32string_view value = tag.substr(open.size());
                    if (value.size() >= 2 && (value.front() == U'"' || value.front() == U'\'') && value.back() == value.front())
                        value = value.substr(1, value.size() - 2);
                    glm::vec4 color;
                    if (ParseColor(value, color)) {
                        // Each opening tag adds its own color and the stack holds its index, so
                        // closing an inner tag returns to the outer color. A red-tagged "A"
                        // followed by a plain "B" gives indexes 0 and -1.
                        out.Colors.push_back(color);
                        stack.push_back(static_cast<int>(out.Colors.size()) - 1);
                        i = close + 1;
                        continue;
                    }
                } else if (tag == U"/color" && !stack.empty()) {
                    stack.pop_back();
                    i = close + 1;
                    continue;
                }
            }
        }
        out.Characters.push_back(chars[i]);
        out.ColorIndex.push_back(stack.empty() ? -1 : stack.back());
        ++i;
    }
    return out;
}

ShapedText ShapedText::Shape(Font& font, std::string_view utf8, bool richText)
{
    ShapedText out;
    out.Text = StyledText::Parse(utf8, richText);
    const auto& chars = out.Text.Characters;
    const size_t n = chars.size();
    out.CharacterAdvance.assign(n, 0.0f);
    out.FirstGlyph.assign(n + 1, 0);

    std::vector<int> faceOf(n, 0);
    for (size_t i = 0; i < n; ++i) {
        if (chars[i] == U'\n')
            continue;
        int face = font.FaceFor(chars[i]);
        if (face < 0) {
            out.HasMissing = true;
            face = 0;
        }
        faceOf[i] = face;
    }

    hb_buffer_t* buffer = hb_buffer_create();
    std::vector<std::uint32_t> units(chars.begin(), chars.end());
    size_t paragraph = 0;
    while (paragraph < n) {
        size_t end = paragraph;
        while (end < n && chars[end] != U'\n')
            ++end;
        size_t run = paragraph;
        while (run < end) {
            size_t runEnd = run + 1;
            while (runEnd < end && faceOf[runEnd] == faceOf[run])
                ++runEnd;
            int face = faceOf[run];
            hb_buffer_clear_contents(buffer);
            // The whole paragraph is passed with the run marked inside it, so shaping sees the
            // neighbouring characters. Clusters therefore count from the paragraph start, which is
            // added back below.
            hb_buffer_add_utf32(buffer, units.data() + paragraph, static_cast<int>(end - paragraph),
                static_cast<unsigned>(run - paragraph), static_cast<int>(runEnd - run));
            // Clearing the buffer also drops its direction and script, so they are set for each
            // run; guessing fills only what is still unset.
            hb_buffer_set_direction(buffer, HB_DIRECTION_LTR);
            hb_buffer_guess_segment_properties(buffer);
            hb_shape(font.HbFont(face), buffer, nullptr, 0);
            unsigned count = 0;
            hb_glyph_info_t* info = hb_buffer_get_glyph_infos(buffer, &count);
            hb_glyph_position_t* pos = hb_buffer_get_glyph_positions(buffer, &count);
            float em = font.UnitsPerEm(face);
            for (unsigned g = 0; g < count; ++g) {
                ShapedGlyph glyph;
                glyph.Face = face;
                glyph.Glyph = info[g].codepoint;
                glyph.Cluster = static_cast<std::uint32_t>(paragraph + info[g].cluster);
                // Font units become em units: 1024 of 2048 is 0.5, or 10 pixels at size 20.
                glyph.Advance = static_cast<float>(pos[g].x_advance) / em;
                glyph.OffsetX = static_cast<float>(pos[g].x_offset) / em;
                glyph.OffsetY = static_cast<float>(pos[g].y_offset) / em;
                out.Glyphs.push_back(glyph);
            }
            run = runEnd;
        }
        paragraph = end + 1;
    }
    hb_buffer_destroy(buffer);

    // A ligature puts its whole advance on the first character of its cluster; the others get 0.
    for (auto& g : out.Glyphs)
        if (g.Cluster < n)
            out.CharacterAdvance[g.Cluster] += g.Advance;
    // Glyphs come in logical order for the left-to-right text we show; map characters to them.
    size_t g = 0;
    for (size_t i = 0; i <= n; ++i) {
        // Each entry is the first glyph whose cluster is not before the character. Clusters 0 and
        // 2 over three characters give 0, 1, 1, 2, and the extra last entry closes the final line.
        while (g < out.Glyphs.size() && out.Glyphs[g].Cluster < i)
            ++g;
        out.FirstGlyph[i] = static_cast<std::uint32_t>(g);
    }
    return out;
}

int TextLayout::BestFitSize(Font& font, const ShapedText& shaped, const TextSettings& settings)
{
    int lo = std::max(1, settings.MinSize);
    int hi = std::max(lo, settings.MaxSize);
    while (lo < hi) {
        // Rounding up makes `lo = mid` always progress; with 17 and 18 left, mid is 18. The
        // smallest size is returned even when it does not fit.
        int mid = (lo + hi + 1) / 2;
        if (Fits(font, shaped, settings, static_cast<float>(mid)))
            lo = mid;
        else
            hi = mid - 1;
    }
    return lo;
}

TextLayoutResult TextLayout::Layout(Font& font, const ShapedText& shaped, const TextSettings& settings)
{
    TextLayoutResult result;
    float size = settings.BestFit ? static_cast<float>(BestFitSize(font, shaped, settings)) : settings.FontSize;
    result.FontSize = size;
    bool bold = settings.Style == FontStyle::Bold;
    // Bold widens each advancing glyph by 1/24 em, 2 pixels at size 48. The same amount goes into
    // the copied advances for line breaking and onto the pen below; the two must agree or glyphs
    // and carets drift apart.
    float boldExtra = bold ? size / 24.0f : 0.0f;

    ShapedText const* source = &shaped;
    ShapedText emboldened;
    if (bold) {
        emboldened = shaped;
        for (size_t i = 0; i < emboldened.CharacterAdvance.size(); ++i)
            if (emboldened.CharacterAdvance[i] > 0)
                emboldened.CharacterAdvance[i] += 1.0f / 24.0f;
        source = &emboldened;
    }

    Breaks breaks = BreakLines(*source, size, settings.Width, settings.HorizontalOverflow == HorizontalWrapMode::Wrap);
    Vertical v = VerticalMetrics(font, size, settings.LineSpacing);

    size_t shown = breaks.lines.size();
    if (settings.VerticalOverflow == VerticalWrapMode::Truncate) {
        while (shown > 0 && BlockHeight(v, shown) > settings.Height + 0.01f)
            --shown;
        result.Truncated = shown < breaks.lines.size();
    }
    float blockHeight = BlockHeight(v, shown);
    // The alignment value counts row by row, three to a row: 4 is column 1 and row 1, the middle
    // of the box.
    int column = static_cast<int>(settings.Alignment) % 3;
    int row = static_cast<int>(settings.Alignment) / 3;
    float top = row == 0 ? 0.0f : row == 1 ? (settings.Height - blockHeight) * 0.5f : settings.Height - blockHeight;

    const auto& chars = shaped.Text.Characters;
    // Hidden lines are placed as well, because caret entries refer to them.
    for (size_t k = 0; k < breaks.lines.size(); ++k) {
        LaidOutLine& line = breaks.lines[k];
        line.X = column == 0 ? 0.0f : column == 1 ? (settings.Width - line.Width) * 0.5f : settings.Width - line.Width;
        line.Baseline = top + v.firstBaseline + static_cast<float>(k) * v.lineAdvance;
    }
    result.CaretX.resize(breaks.caretX.size());
    result.CaretLine = breaks.caretLine;
    for (size_t i = 0; i < breaks.caretX.size(); ++i) {
        const auto& line = breaks.lines[static_cast<size_t>(std::min<int>(breaks.caretLine[i], static_cast<int>(breaks.lines.size()) - 1))];
        result.CaretX[i] = line.X + breaks.caretX[i];
    }

    for (size_t k = 0; k < shown; ++k) {
        const LaidOutLine& line = breaks.lines[k];
        result.Width = std::max(result.Width, line.Width);
        float pen = line.X;
        size_t endGlyph = shaped.FirstGlyph[line.EndCharacter];
        for (size_t g = shaped.FirstGlyph[line.FirstCharacter]; g < endGlyph; ++g) {
            const ShapedGlyph& sg = shaped.Glyphs[g];
            char32_t c = sg.Cluster < chars.size() ? chars[sg.Cluster] : U' ';
            if (!IsBlank(c)) {
                LaidOutGlyph out;
                out.Face = sg.Face;
                out.Glyph = sg.Glyph;
                out.X = pen + sg.OffsetX * size;
                // HarfBuzz offsets point up while Y grows downwards here, hence the minus.
                out.Y = line.Baseline - sg.OffsetY * size;
                out.ColorIndex = sg.Cluster < shaped.Text.ColorIndex.size() ? shaped.Text.ColorIndex[sg.Cluster] : -1;
                result.Glyphs.push_back(out);
            }
            pen += sg.Advance * size + (sg.Advance > 0 ? boldExtra : 0.0f);
        }
    }
    result.Lines.assign(breaks.lines.begin(), breaks.lines.begin() + static_cast<std::ptrdiff_t>(shown));
    result.Height = blockHeight;
    return result;
}

// Width and wrap mode stay as given, so the height is that of the text wrapped to this width at
// FontSize.
float TextLayout::PreferredHeight(Font& font, const ShapedText& shaped, const TextSettings& settings)
{
    TextSettings s = settings;
    s.BestFit = false;
    s.VerticalOverflow = VerticalWrapMode::Overflow;
    return Layout(font, shaped, s).Height;
}

// Without wrapping only newlines end a line, so the result is the widest paragraph, without its
// trailing blanks.
float TextLayout::PreferredWidth(Font& font, const ShapedText& shaped, const TextSettings& settings)
{
    TextSettings s = settings;
    s.BestFit = false;
    s.HorizontalOverflow = HorizontalWrapMode::Overflow;
    s.VerticalOverflow = VerticalWrapMode::Overflow;
    return Layout(font, shaped, s).Width;
}

} // namespace engine
