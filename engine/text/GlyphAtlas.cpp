/*
 * Turns glyphs into coverage pixels on request and remembers where each one sits. Get looks the
 * key up and, on a miss, renders through FreeType, asks Place for a free spot, copies the rows and
 * widens the dirty range that TakeDirtyRows hands out. When Place finds no room, Clear empties
 * everything and the glyph is placed again, so a caller holding positions must compare Generation
 * after its calls.
 */
#include "engine/text/GlyphAtlas.h"

#include "engine/text/Font.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_SYNTHESIS_H

#include <algorithm>
#include <cstring>

namespace engine {

GlyphAtlas& GlyphAtlas::Shared()
{
    static GlyphAtlas atlas;
    return atlas;
}

void GlyphAtlas::Clear()
{
    glyphs.clear();
    std::fill(pixels.begin(), pixels.end(), 0);
    shelfX = 1;
    shelfY = 1;
    shelfHeight = 0;
    ++version;
    ++generation;
    // All rows count as changed, so the emptied pixels are uploaded as well.
    dirtyFirst = 0;
    dirtyEnd = height;
}

std::pair<int, int> GlyphAtlas::TakeDirtyRows()
{
    std::pair<int, int> rows { dirtyFirst, dirtyEnd };
    dirtyFirst = dirtyEnd = 0;
    return rows;
}

bool GlyphAtlas::Place(int w, int h, int& x, int& y)
{
    constexpr int pad = 1;
    // One free pixel is kept around each glyph so filtered sampling does not pick up a neighbour.
    // A first 10 by 12 glyph lands at (1, 1), the next on its shelf at x 12, and a new shelf would
    // start at y 14.
    if (shelfX + w + pad > width) {
        shelfY += shelfHeight + pad;
        shelfX = 1;
        shelfHeight = 0;
    }
    if (shelfY + h + pad > height || w + 2 * pad > width)
        return false;
    x = shelfX;
    y = shelfY;
    shelfX += w + pad;
    shelfHeight = std::max(shelfHeight, h);
    return true;
}

// The reference stays valid until the atlas is cleared, which a later Get can do; copy the entry
// to keep it.
const AtlasGlyph& GlyphAtlas::Get(Font& font, int face, std::uint32_t glyph, int pixelSize, bool bold)
{
    pixelSize = std::clamp(pixelSize, 1, 512);
    Key key { font.Id(), glyph, static_cast<std::uint16_t>(face), static_cast<std::uint16_t>(pixelSize), bold };
    if (auto it = glyphs.find(key); it != glyphs.end())
        return it->second;

    AtlasGlyph entry;
    FT_Face ft = font.FtFace(face);
    if (FT_Set_Pixel_Sizes(ft, 0, static_cast<FT_UInt>(pixelSize)) == 0
        && FT_Load_Glyph(ft, glyph, FT_LOAD_NO_HINTING | FT_LOAD_NO_BITMAP) == 0) {
        FT_GlyphSlot slot = ft->glyph;
        if (bold && slot->format == FT_GLYPH_FORMAT_OUTLINE)
            FT_GlyphSlot_Embolden(slot);
        if (FT_Render_Glyph(slot, FT_RENDER_MODE_NORMAL) == 0) {
            const FT_Bitmap& bitmap = slot->bitmap;
            int w = static_cast<int>(bitmap.width);
            int h = static_cast<int>(bitmap.rows);
            entry.Left = slot->bitmap_left;
            entry.Top = slot->bitmap_top;
            if (w > 0 && h > 0) {
                int x = 0, y = 0;
                if (!Place(w, h, x, y)) {
                    // Full: start over. Callers see the new generation.
                    Clear();
                    // Too big even for an empty atlas. Storing an empty entry keeps the next
                    // request from clearing everything again.
                    if (!Place(w, h, x, y))
                        return glyphs[key] = AtlasGlyph {};
                }
                for (int row = 0; row < h; ++row) {
                    const unsigned char* src = bitmap.buffer + row * bitmap.pitch;
                    std::memcpy(&pixels[size_t(y + row) * width + x], src, size_t(w));
                }
                entry.X = x;
                entry.Y = y;
                entry.Width = w;
                entry.Height = h;
                ++version;
                if (dirtyFirst == dirtyEnd) {
                    dirtyFirst = y;
                    dirtyEnd = y + h;
                } else {
                    dirtyFirst = std::min(dirtyFirst, y);
                    dirtyEnd = std::max(dirtyEnd, y + h);
                }
            }
        }
    }
    return glyphs[key] = entry;
}

} // namespace engine
