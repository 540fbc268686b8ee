/*
 * Turns a string into textured quads in three stages: shaping, layout in the node's rectangle, and
 * glyph lookup in the shared atlas. Shaping is cached until the text, font or rich text flag
 * changes, while layout is redone with each mesh build. The mesh also depends on the canvas scale
 * and the atlas generation, both recorded during the build so that MeshStale can detect a change.
 */
#include "engine/ui/Text.h"

#include "engine/text/Font.h"
#include "engine/text/GlyphAtlas.h"

#include <algorithm>
#include <cmath>

namespace engine {

void Text::SetText(std::string value)
{
    if (value == text)
        return;
    text = std::move(value);
    shapedValid = false;
    SetVerticesDirty();
}

void Text::SetFont(std::shared_ptr<engine::Font> value)
{
    if (value == font)
        return;
    font = std::move(value);
    shapedValid = false;
    SetVerticesDirty();
}

void Text::SetSupportRichText(bool value)
{
    if (value == richText)
        return;
    richText = value;
    shapedValid = false;
    SetVerticesDirty();
}

engine::Font& Text::UsedFont()
{
    // The fallback is stored in the field, so later calls reuse it.
    if (!font)
        font = Font::Builtin();
    return *font;
}

// Font size, alignment and the like are not inputs to shaping, so changing them keeps this cache.
const ShapedText& Text::Shaped()
{
    if (!shapedValid) {
        shaped = ShapedText::Shape(UsedFont(), text, richText);
        shapedValid = true;
    }
    return shaped;
}

TextSettings Text::Settings(const UiRect& rect) const
{
    TextSettings s;
    s.FontSize = static_cast<float>(fontSize);
    s.LineSpacing = lineSpacing;
    s.Alignment = alignment;
    s.HorizontalOverflow = horizontal;
    s.VerticalOverflow = verticalMode;
    s.Style = style;
    s.BestFit = bestFit;
    s.MinSize = minSize;
    s.MaxSize = maxSize;
    s.Width = rect.Width;
    s.Height = rect.Height;
    return s;
}

float Text::PreferredWidth()
{
    auto s = Settings(Rect().Rect());
    return TextLayout::PreferredWidth(UsedFont(), Shaped(), s);
}

float Text::PreferredHeight()
{
    auto s = Settings(Rect().Rect());
    return TextLayout::PreferredHeight(UsedFont(), Shaped(), s);
}

const TextLayoutResult& Text::Layout()
{
    // Called for its side effect: the layout is filled in by PopulateMesh, as part of building the
    // mesh.
    LocalMesh();
    return layout;
}

bool Text::HasMissingGlyphs() { return Shaped().HasMissing; }

// Font size 14 at scale 1.5 is rasterized at 21 pixels. It reads builtScale, which PopulateMesh
// must therefore set first.
int Text::PixelSize(float size) const
{
    return std::clamp(static_cast<int>(std::lround(size * builtScale)), 1, 512);
}

bool Text::MeshStale() const
{
    return builtGeneration != GlyphAtlas::Shared().Generation() || builtScale != Rect().CanvasScale();
}

void Text::PopulateMesh(UiMesh& mesh, const UiRect& rect)
{
    engine::Font& f = UsedFont();
    // Stored before the early return below, so the layout is current even when nothing can be
    // drawn.
    layout = TextLayout::Layout(f, Shaped(), Settings(rect));
    GlyphAtlas& atlas = GlyphAtlas::Shared();
    builtScale = Rect().CanvasScale();
    // Recorded before any glyph is fetched; the check after the loop relies on this to notice an
    // atlas reset midway.
    builtGeneration = atlas.Generation();
    if (builtScale <= 0.0f || layout.Glyphs.empty())
        return;
    int pixels = PixelSize(layout.FontSize);
    // Glyphs are rasterized at canvas resolution but placed in node units: 14 / 21 makes each
    // atlas pixel two thirds of a unit.
    float k = layout.FontSize / static_cast<float>(pixels); // node units per atlas pixel
    bool bold = style == engine::FontStyle::Bold;
    const float inverseW = 1.0f / static_cast<float>(atlas.Width());
    const float inverseH = 1.0f / static_cast<float>(atlas.Height());
    const float top = rect.Y + rect.Height;
    const glm::vec4 base = Color();
    for (const LaidOutGlyph& g : layout.Glyphs) {
        const AtlasGlyph& entry = atlas.Get(f, g.Face, g.Glyph, pixels, bold);
        // Glyphs without a bitmap, such as spaces, need no quad.
        if (entry.Width == 0 || entry.Height == 0)
            continue;
        float x0 = rect.X + g.X + static_cast<float>(entry.Left) * k;
        // Layout measures y downwards from the top of the rectangle, while node space points up.
        // With top 50, g.Y 12, entry.Top 15 and k 2/3, the upper edge is 50 - 12 + 10 = 48.
        float y1 = top - g.Y + static_cast<float>(entry.Top) * k;
        float x1 = x0 + static_cast<float>(entry.Width) * k;
        float y0 = y1 - static_cast<float>(entry.Height) * k;
        // Atlas row 0 is uploaded as texture row 0 (v = 0), so a glyph's top edge has the
        // smaller v.
        glm::vec2 uv0 { static_cast<float>(entry.X) * inverseW, static_cast<float>(entry.Y + entry.Height) * inverseH };
        glm::vec2 uv1 { static_cast<float>(entry.X + entry.Width) * inverseW, static_cast<float>(entry.Y) * inverseH };
        // A colour from the markup replaces the component's colour entirely, alpha included; a
        // negative index means none was given.
        glm::vec4 c = g.ColorIndex >= 0 ? Shaped().Text.Colors[static_cast<size_t>(g.ColorIndex)] : base;
        mesh.AddQuad({ x0, y0 }, { x1, y1 }, uv0, uv1, c);
    }
    // Rasterizing may have emptied a full atlas: then this mesh points at stale places and is
    // built again next frame.
    if (atlas.Generation() != builtGeneration)
        builtGeneration = 0;
}

} // namespace engine
