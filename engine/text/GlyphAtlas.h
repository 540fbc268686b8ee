#pragma once
// One coverage atlas (8-bit alpha, CPU pixels) shared by every font, so all interface text can be
// drawn from a single texture. Glyphs are rasterized on first use at an integer pixel size and
// packed on shelves. The size is fixed, so texture coordinates stay valid while it fills; when it
// is full it is emptied and its Generation moves on, which tells every user to lay its text out
// again.
#include <cstddef>
#include <cstdint>
#include <unordered_map>
#include <utility>
#include <vector>

namespace engine {

class Font;

struct AtlasGlyph {
    int X { 0 }, Y { 0 }, Width { 0 }, Height { 0 }; // pixels in the atlas, row 0 at the top
    int Left { 0 }, Top { 0 };                         // bitmap offset from the pen, y up
};

class GlyphAtlas {
public:
    static constexpr int Size = 2048;

    static GlyphAtlas& Shared();

    // The glyph of face `face` of `font` at `pixelSize` (clamped to 1..512); an empty entry for
    // glyphs with no pixels (spaces).
    const AtlasGlyph& Get(Font& font, int face, std::uint32_t glyph, int pixelSize, bool bold);

    int Width() const { return width; }
    int Height() const { return height; }
    const std::vector<std::uint8_t>& Pixels() const { return pixels; }
    // Moves on every change of the pixels (upload when it differs from the uploaded one).
    std::uint64_t Version() const { return version; }
    // Moves when the atlas was emptied: every cached glyph position is stale.
    std::uint64_t Generation() const { return generation; }
    size_t GlyphCount() const { return glyphs.size(); }
    // Rows [first, end) whose pixels changed since the last call (first == end: none), for
    // uploading only what changed.
    std::pair<int, int> TakeDirtyRows();
    void Clear();

private:
    struct Key {
        std::uint32_t font;
        std::uint32_t glyph;
        std::uint16_t face;
        std::uint16_t size;
        bool bold;
        bool operator==(const Key&) const = default;
    };
    struct KeyHash {
        size_t operator()(const Key& k) const
        {
            std::uint64_t h = (std::uint64_t(k.font) << 40) ^ (std::uint64_t(k.glyph) << 12) ^ (std::uint64_t(k.face) << 52)
                ^ (std::uint64_t(k.size) << 1) ^ std::uint64_t(k.bold);
            return std::hash<std::uint64_t>()(h * 0x9E3779B97F4A7C15ull);
        }
    };
    bool Place(int w, int h, int& x, int& y);

    int width { Size }, height { Size };
    std::vector<std::uint8_t> pixels = std::vector<std::uint8_t>(size_t(Size) * Size, 0);
    std::unordered_map<Key, AtlasGlyph, KeyHash> glyphs;
    int shelfX { 1 }, shelfY { 1 }, shelfHeight { 0 };
    std::uint64_t version { 1 };
    std::uint64_t generation { 1 };
    int dirtyFirst { 0 }, dirtyEnd { Size };
};

} // namespace engine
