#pragma once
// A label: text in a font at a size and colour, aligned to one of nine anchors in its
// rectangle, wrapped or not, cut at the bottom or not, optionally shrunk to fit (best fit
// between a minimum and maximum size), with colour tags when markup is on. Glyphs are
// rasterized at the size they take on screen, so scaled labels stay sharp.
#include "engine/text/TextLayout.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Layout.h"

#include <memory>
#include <string>

namespace engine {

class Font;

class Text : public Graphic, public LayoutSource {
public:
    const std::string& Value() const { return text; }
    void SetText(std::string value);
    const std::shared_ptr<engine::Font>& Font() const { return font; }
    void SetFont(std::shared_ptr<engine::Font> value);
    int FontSize() const { return fontSize; }
    void SetFontSize(int value) { Set(fontSize, value); }
    engine::FontStyle FontStyle() const { return style; }
    void SetFontStyle(engine::FontStyle value) { Set(style, value); }
    TextAnchor Alignment() const { return alignment; }
    void SetAlignment(TextAnchor value) { Set(alignment, value); }
    HorizontalWrapMode HorizontalOverflow() const { return horizontal; }
    void SetHorizontalOverflow(HorizontalWrapMode value) { Set(horizontal, value); }
    VerticalWrapMode VerticalOverflow() const { return verticalMode; }
    void SetVerticalOverflow(VerticalWrapMode value) { Set(verticalMode, value); }
    bool ResizeTextForBestFit() const { return bestFit; }
    void SetResizeTextForBestFit(bool value) { Set(bestFit, value); }
    int ResizeTextMinSize() const { return minSize; }
    void SetResizeTextMinSize(int value) { Set(minSize, value); }
    int ResizeTextMaxSize() const { return maxSize; }
    void SetResizeTextMaxSize(int value) { Set(maxSize, value); }
    float LineSpacing() const { return lineSpacing; }
    void SetLineSpacing(float value) { Set(lineSpacing, value); }
    bool SupportRichText() const { return richText; }
    void SetSupportRichText(bool value);

    // Width of the widest line unwrapped, and the height wrapped at the current width, at the
    // set font size (best fit ignored).
    float PreferredWidth();
    float PreferredHeight();
    // The layout as last drawn (carets, lines, the size best fit chose).
    const TextLayoutResult& Layout();
    // Characters no face of the font chain holds (drawn as missing-glyph boxes).
    bool HasMissingGlyphs();

    bool UsesGlyphAtlas() const override { return true; }
    float MinSize(int) override { return 0; }
    float PreferredSize(int axis) override { return axis == 0 ? PreferredWidth() : PreferredHeight(); }
    float FlexibleSize(int) override { return -1; }

protected:
    void PopulateMesh(UiMesh& mesh, const UiRect& rect) override;
    bool MeshStale() const override;

private:
    engine::Font& UsedFont();
    const ShapedText& Shaped();
    TextSettings Settings(const UiRect& rect) const;
    int PixelSize(float size) const;

    std::string text;
    std::shared_ptr<engine::Font> font;
    int fontSize { 14 };
    engine::FontStyle style { engine::FontStyle::Normal };
    TextAnchor alignment { TextAnchor::UpperLeft };
    HorizontalWrapMode horizontal { HorizontalWrapMode::Wrap };
    VerticalWrapMode verticalMode { VerticalWrapMode::Truncate };
    bool bestFit { false };
    int minSize { 10 };
    int maxSize { 40 };
    float lineSpacing { 1 };
    bool richText { true };

    ShapedText shaped;
    bool shapedValid { false };
    TextLayoutResult layout;
    std::uint64_t builtGeneration { 0 };
    float builtScale { 0 };
};

} // namespace engine
