#pragma once
// Shaping, line breaking, alignment and best fit of one label's text inside a rectangle.
// Shaping (HarfBuzz, per fallback face) depends only on the text, so a label shapes once and lays
// out again cheaply at other sizes or widths. Coordinates are in the label's units with the origin
// at the rectangle's top-left corner and y downward; a glyph's Y is its baseline.
#include <glm/vec4.hpp>

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Font;

enum class TextAnchor { UpperLeft, UpperCenter, UpperRight, MiddleLeft, MiddleCenter, MiddleRight, LowerLeft, LowerCenter, LowerRight };
enum class HorizontalWrapMode { Wrap, Overflow };
enum class VerticalWrapMode { Truncate, Overflow };
enum class FontStyle { Normal, Bold };

// The characters to draw with their colour runs. With markup on, <color=#RRGGBB>,
// <color=#RRGGBBAA> and <color=name> ... </color> (nested) set colours; anything that is not a
// well-formed colour tag stays literal text. With markup off every character is literal.
struct StyledText {
    std::u32string Characters;
    std::vector<int> ColorIndex; // per character: -1 the label's colour, else index into Colors
    std::vector<glm::vec4> Colors;

    static StyledText Parse(std::string_view utf8, bool richText);
};

struct ShapedGlyph {
    int Face { 0 };
    std::uint32_t Glyph { 0 };
    std::uint32_t Cluster { 0 }; // index of its first character
    float Advance { 0 };         // in ems
    float OffsetX { 0 }, OffsetY { 0 };
};

// The shaped form of a text: glyphs in visual order, and per character its advance in ems
// (what line breaking and carets measure).
struct ShapedText {
    StyledText Text;
    std::vector<ShapedGlyph> Glyphs;
    std::vector<float> CharacterAdvance;
    std::vector<std::uint32_t> FirstGlyph; // per character: its first glyph (or the next one)
    bool HasMissing { false };             // some character no face of the chain holds

    static ShapedText Shape(Font& font, std::string_view utf8, bool richText);
};

struct TextSettings {
    float FontSize { 14 };
    float LineSpacing { 1 };
    TextAnchor Alignment { TextAnchor::UpperLeft };
    HorizontalWrapMode HorizontalOverflow { HorizontalWrapMode::Wrap };
    VerticalWrapMode VerticalOverflow { VerticalWrapMode::Truncate };
    FontStyle Style { FontStyle::Normal };
    bool BestFit { false };
    int MinSize { 10 };
    int MaxSize { 40 };
    float Width { 0 }, Height { 0 };
};

struct LaidOutGlyph {
    int Face { 0 };
    std::uint32_t Glyph { 0 };
    float X { 0 }, Y { 0 }; // pen position on the baseline
    int ColorIndex { -1 };
};

struct LaidOutLine {
    size_t FirstCharacter { 0 }, EndCharacter { 0 }; // [first, end) characters of the line
    float X { 0 };        // left edge after alignment
    float Width { 0 };    // without trailing blanks
    float Baseline { 0 };
};

struct TextLayoutResult {
    std::vector<LaidOutGlyph> Glyphs;
    std::vector<LaidOutLine> Lines; // lines shown (after vertical truncation)
    float FontSize { 0 };           // the size used (best fit may shrink it)
    float Width { 0 };              // widest shown line
    float Height { 0 };             // height of the shown block
    bool Truncated { false };       // lines were cut at the bottom
    // Caret x per character boundary (size = characters + 1) on the line holding it.
    std::vector<float> CaretX;
    std::vector<int> CaretLine;
};

class TextLayout {
public:
    static TextLayoutResult Layout(Font& font, const ShapedText& shaped, const TextSettings& settings);
    // The largest whole size in [MinSize, MaxSize] at which the text fits the rectangle (the
    // minimum when none does).
    static int BestFitSize(Font& font, const ShapedText& shaped, const TextSettings& settings);
    // Block height at the settings' font size, wrapped at the settings' width (no best fit, no
    // truncation); and the width of the widest line without wrapping.
    static float PreferredHeight(Font& font, const ShapedText& shaped, const TextSettings& settings);
    static float PreferredWidth(Font& font, const ShapedText& shaped, const TextSettings& settings);
};

} // namespace engine
