#pragma once
// A font as the interface uses it: a primary face plus a fallback chain found through
// fontconfig, so every character the game shows has a face that holds it. Metrics are linear
// (unhinted): measuring at size 40 and drawing at 20 screen pixels give the same layout, scaled.
//
// Faces are shaped with HarfBuzz and rasterized with FreeType into a GlyphAtlas. All calls are
// made on the main thread.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

struct FT_FaceRec_;
struct hb_font_t;

namespace engine {

class Font {
public:
    // The font resource at `resourcePath` (for example "InterfaceFont"), or null when missing or
    // unreadable. The fallback chain is attached either way.
    static std::shared_ptr<Font> Load(std::string_view resourcePath);
    // The engine's built-in font (a system sans-serif face found through fontconfig); the name is
    // kept for callers that ask for it by file name ("LegacyRuntime.ttf"). Never null: throws
    // std::logic_error("Built-in font missing") only when the system has no usable face at all.
    static std::shared_ptr<Font> Builtin(std::string_view name = "LegacyRuntime.ttf");
    // A font from a file on disk, or null.
    static std::shared_ptr<Font> FromFile(const std::filesystem::path& file, int faceIndex = 0);

    ~Font();
    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;

    const std::string& Name() const { return name; }
    // Unique per Font for the life of the program (atlas keys).
    std::uint32_t Id() const { return id; }

    // Line metrics at `size` pixels per em, from the primary face. Ascender is positive up,
    // descender negative.
    float Ascender(float size) const;
    float Descender(float size) const;
    float LineHeight(float size) const;

    // The index in the chain of the first face holding `codepoint`; fallback faces are looked up
    // through fontconfig on first need and kept. -1 when no installed face has it.
    int FaceFor(char32_t codepoint);
    bool HasGlyph(char32_t codepoint) { return FaceFor(codepoint) >= 0; }
    // The characters of `utf8Text` that no face of the chain can draw (for checks and logs).
    std::u32string MissingCharacters(std::string_view utf8Text);

    size_t FaceCount() const { return faces.size(); }
    std::string FaceFamily(int face) const;
    FT_FaceRec_* FtFace(int face) const;
    hb_font_t* HbFont(int face) const;
    // Font units per em of a face (HarfBuzz advances are in these units).
    float UnitsPerEm(int face) const;

private:
    struct Face;
    Font() = default;
    static std::shared_ptr<Font> Make(std::unique_ptr<Face> primary, std::string name);
    bool AddFallbackFor(char32_t codepoint);

    std::string name;
    std::uint32_t id { 0 };
    std::vector<std::unique_ptr<Face>> faces;
    std::vector<std::string> triedFiles; // fallback files already opened (or refused)
    std::vector<char32_t> unavailable;   // codepoints no installed face covers
};

} // namespace engine
