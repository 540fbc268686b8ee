#pragma once
// The 16 paddles, and the artwork layout of each paddle texture (where its body and its loose
// decorations lie), read from the text resource "Paddles/Layout".
#include <array>
#include <glm/vec4.hpp>
#include <string>
#include <string_view>
#include <vector>

// A rectangle in the texture coordinates the paddle visual samples: lower-left corner and size.
struct ArtworkRect {
    float x { 0.0f };
    float y { 0.0f };
    float width { 0.0f };
    float height { 0.0f };
    bool operator==(const ArtworkRect&) const = default;
};

// One artwork's layout. JSON: {"id": text, "body": rect, "full": rect, "decorations": [rect]},
// a rect being {"x", "y", "width", "height"}.
struct PaddleArtworkLayout {
    std::string id;
    ArtworkRect body; // the paddle body's area
    ArtworkRect full; // the whole paddle including decorations
    std::vector<ArtworkRect> decorations; // separate decoration pieces
};

// The content of "Paddles/Layout": {"entries": [layout, ...]}.
struct PaddleArtworkSet {
    std::vector<PaddleArtworkLayout> entries;
};

struct PaddleStyle {
    std::string_view Id;
    std::string_view Name;
    std::string_view Description;
    std::string_view ArtworkId;
    glm::vec4 Accent;

    // The texture resource of the paddle's artwork; the presentation loads and caches it.
    std::string ArtworkPath() const { return "Paddles/" + std::string(ArtworkId); }
    // The layout of this paddle's artwork (throws like PaddleCatalog::LayoutFor).
    PaddleArtworkLayout Layout() const;
};

class PaddleCatalog {
public:
    static constexpr int Count = 16;
    static constexpr std::string_view LayoutResource = "Paddles/Layout";

    static const std::array<PaddleStyle, Count>& All();
    // The row at index clamped to 0..15.
    static const PaddleStyle& Get(int index);

    // The first layout entry whose id equals `id`. Reads and keeps the layout resource on first
    // use. Throws std::logic_error "Paddle layout missing. Run Prepare prototype." when the
    // resource is missing (nothing is kept, the next call tries again) and "Paddle artwork
    // metadata missing: <id>" when no entry has the id.
    static PaddleArtworkLayout LayoutFor(std::string_view id);
    // Forgets the kept layout set; the next LayoutFor reads the resource again.
    static void ReloadArtworkMetadata();

    // Reads a layout set from its JSON text; unreadable parts are left out.
    static PaddleArtworkSet ParseArtworkSet(std::string_view text);
};
