/*
 * Opens font files through FreeType and HarfBuzz and grows each font's face list on demand. Load,
 * FromFile and Builtin all read a file into a Face and pass it to Make, which stores it as face 0.
 * FaceFor then walks the list for a code point and, when no face holds it, lets AddFallbackFor
 * search fontconfig and append one. Faces are appended and not removed, so an index handed out
 * stays valid while the font lives. The FreeType library and the fontconfig setup are created on
 * first use and shared by every font.
 */
#include "engine/text/Font.h"

#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/text/TextDecode.h"

#include <fontconfig/fontconfig.h>
#include <ft2build.h>
#include FT_FREETYPE_H
#include <hb-ft.h>
#include <hb.h>

#include <algorithm>
#include <optional>
#include <fstream>
#include <stdexcept>

namespace engine {

namespace {

FT_Library Library()
{
    // Built on the first call. If initialisation throws, the static stays unset and the next call
    // tries again.
    static FT_Library library = [] {
        FT_Library lib = nullptr;
        if (FT_Init_FreeType(&lib) != 0)
            throw std::runtime_error("FreeType could not be initialised");
        return lib;
    }();
    return library;
}

FcConfig* FontConfig()
{
    // A null result is remembered too, so a failed load is not retried; callers check for it.
    static FcConfig* config = FcInitLoadConfigAndFonts();
    return config;
}

std::uint32_t NextFontId()
{
    static std::uint32_t next = 1;
    return next++;
}

// The file fontconfig prefers for a pattern such as "DejaVu Sans" or "sans-serif".
std::optional<std::pair<std::string, int>> MatchFile(const char* patternText)
{
    FcConfig* config = FontConfig();
    if (!config)
        return std::nullopt;
    FcPattern* pattern = FcNameParse(reinterpret_cast<const FcChar8*>(patternText));
    if (!pattern)
        return std::nullopt;
    // Both substitutions must run before matching: they apply the configured aliases and fill in
    // the defaults that FcFontMatch compares. The match is the nearest installed font, which may
    // be of another family than the one asked for.
    FcConfigSubstitute(config, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    FcPattern* match = FcFontMatch(config, pattern, &result);
    FcPatternDestroy(pattern);
    if (!match)
        return std::nullopt;
    std::optional<std::pair<std::string, int>> found;
    FcChar8* file = nullptr;
    int index = 0;
    if (FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch) {
        FcPatternGetInteger(match, FC_INDEX, 0, &index);
        // The file string belongs to the match pattern, so it is copied before the pattern is
        // destroyed.
        found = std::make_pair(std::string(reinterpret_cast<const char*>(file)), index);
    }
    FcPatternDestroy(match);
    return found;
}

} // namespace

struct Font::Face {
    FT_Face ft { nullptr };
    hb_font_t* hb { nullptr };
    std::vector<std::uint8_t> bytes; // kept alive for faces opened from memory
    std::string file;

    ~Face()
    {
        // The HarfBuzz font goes first, as it reads through the FreeType face. Members are
        // destroyed after this body, so the bytes still exist while both libraries let go.
        if (hb)
            hb_font_destroy(hb);
        if (ft)
            FT_Done_Face(ft);
    }

    static std::unique_ptr<Face> Open(std::vector<std::uint8_t> data, std::string file, int index)
    {
        auto face = std::make_unique<Face>();
        // FreeType does not copy a memory font, so the data moves into its final place before the
        // face is opened and must not change afterwards.
        face->bytes = std::move(data);
        face->file = std::move(file);
        if (face->bytes.empty())
            return nullptr;
        if (FT_New_Memory_Face(Library(), face->bytes.data(), static_cast<FT_Long>(face->bytes.size()),
                index, &face->ft)
            != 0) {
            face->ft = nullptr;
            return nullptr;
        }
        // Bitmap-only fonts are refused, since metrics here scale linearly with size. The
        // destructor closes the face already opened.
        if (!FT_IS_SCALABLE(face->ft))
            return nullptr;
        FT_Select_Charmap(face->ft, FT_ENCODING_UNICODE);
        // HarfBuzz shapes in font units (its default scale is the em size), which keeps
        // measurement independent of the size a glyph is later rasterized at.
        hb_face_t* hbFace = hb_ft_face_create_referenced(face->ft);
        face->hb = hb_font_create(hbFace);
        // The font holds its own reference to the HarfBuzz face, so the local one is dropped.
        hb_face_destroy(hbFace);
        return face;
    }

    static std::unique_ptr<Face> OpenFile(const std::filesystem::path& path, int index)
    {
        std::ifstream in(path, std::ios::binary);
        if (!in)
            return nullptr;
        std::vector<std::uint8_t> data((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        return Open(std::move(data), path.string(), index);
    }
};

std::shared_ptr<Font> Font::Make(std::unique_ptr<Face> primary, std::string name)
{
    std::shared_ptr<Font> font(new Font());
    font->name = std::move(name);
    font->id = NextFontId();
    font->triedFiles.push_back(primary->file);
    font->faces.push_back(std::move(primary));
    return font;
}

std::shared_ptr<Font> Font::Load(std::string_view resourcePath)
{
    auto path = Resources::Find(resourcePath);
    if (!path)
        return nullptr;
    auto face = Face::OpenFile(*path, 0);
    if (!face) {
        Log::Warning("Font resource is not a readable font: " + std::string(resourcePath));
        return nullptr;
    }
    return Make(std::move(face), std::string(resourcePath));
}

std::shared_ptr<Font> Font::FromFile(const std::filesystem::path& file, int faceIndex)
{
    auto face = Face::OpenFile(file, faceIndex);
    if (!face)
        return nullptr;
    return Make(std::move(face), file.filename().string());
}

std::shared_ptr<Font> Font::Builtin(std::string_view name)
{
    // One shared instance: every caller draws from the same glyph cache.
    static std::weak_ptr<Font> cached;
    if (auto existing = cached.lock())
        return existing;
    for (const char* pattern : { "DejaVu Sans", "sans-serif" }) {
        auto match = MatchFile(pattern);
        if (!match)
            continue;
        if (auto face = Face::OpenFile(match->first, match->second)) {
            auto font = Make(std::move(face), std::string(name));
            cached = font;
            return font;
        }
    }
    throw std::logic_error("Built-in font missing");
}

// Defined here because destroying the faces needs the full Face type, which the header only
// declares.
Font::~Font() = default;

float Font::UnitsPerEm(int face) const
{
    return static_cast<float>(faces[static_cast<size_t>(face)]->ft->units_per_EM);
}

float Font::Ascender(float size) const
{
    return static_cast<float>(faces[0]->ft->ascender) * size / UnitsPerEm(0);
}

float Font::Descender(float size) const
{
    return static_cast<float>(faces[0]->ft->descender) * size / UnitsPerEm(0);
}

float Font::LineHeight(float size) const
{
    return static_cast<float>(faces[0]->ft->height) * size / UnitsPerEm(0);
}

FT_FaceRec_* Font::FtFace(int face) const { return faces[static_cast<size_t>(face)]->ft; }

hb_font_t* Font::HbFont(int face) const { return faces[static_cast<size_t>(face)]->hb; }

std::string Font::FaceFamily(int face) const
{
    const char* family = faces[static_cast<size_t>(face)]->ft->family_name;
    return family ? family : "";
}

int Font::FaceFor(char32_t codepoint)
{
    // Primary face first, then fallbacks in the order they were added. Glyph index 0 means the
    // face has no glyph for the code point.
    for (size_t i = 0; i < faces.size(); ++i)
        if (FT_Get_Char_Index(faces[i]->ft, codepoint) != 0)
            return static_cast<int>(i);
    if (std::find(unavailable.begin(), unavailable.end(), codepoint) != unavailable.end())
        return -1;
    if (AddFallbackFor(codepoint))
        return static_cast<int>(faces.size()) - 1;
    // Remembering the failure spares a full fontconfig sort when the same character is asked for
    // again.
    unavailable.push_back(codepoint);
    return -1;
}

bool Font::AddFallbackFor(char32_t codepoint)
{
    FcConfig* config = FontConfig();
    if (!config)
        return false;
    FcPattern* pattern = FcNameParse(reinterpret_cast<const FcChar8*>("sans-serif"));
    FcCharSet* wanted = FcCharSetCreate();
    FcCharSetAddChar(wanted, codepoint);
    // The character set only steers the sort and does not filter it, so each candidate is still
    // checked below.
    FcPatternAddCharSet(pattern, FC_CHARSET, wanted);
    FcPatternAddBool(pattern, FC_SCALABLE, FcTrue);
    FcConfigSubstitute(config, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    FcFontSet* sorted = FcFontSort(config, pattern, FcFalse, nullptr, &result);
    FcPatternDestroy(pattern);
    FcCharSetDestroy(wanted);
    bool added = false;
    if (sorted) {
        for (int i = 0; i < sorted->nfont && !added; ++i) {
            FcPattern* candidate = sorted->fonts[i];
            FcCharSet* charset = nullptr;
            if (FcPatternGetCharSet(candidate, FC_CHARSET, 0, &charset) != FcResultMatch
                || !FcCharSetHasChar(charset, codepoint))
                continue;
            FcChar8* file = nullptr;
            int index = 0;
            if (FcPatternGetString(candidate, FC_FILE, 0, &file) != FcResultMatch)
                continue;
            FcPatternGetInteger(candidate, FC_INDEX, 0, &index);
            // The index is part of the key because one collection file can hold several faces:
            // index 0 and index 2 of the same file give keys ending in "#0" and "#2".
            std::string key = std::string(reinterpret_cast<const char*>(file)) + "#" + std::to_string(index);
            if (std::find(triedFiles.begin(), triedFiles.end(), key) != triedFiles.end())
                continue;
            triedFiles.push_back(key);
            auto face = Face::OpenFile(reinterpret_cast<const char*>(file), index);
            // The opened face must map the code point itself; otherwise it is dropped and the loop
            // moves on to the next candidate.
            if (face && FT_Get_Char_Index(face->ft, codepoint) != 0) {
                faces.push_back(std::move(face));
                added = true;
            }
        }
        FcFontSetDestroy(sorted);
    }
    return added;
}

// Lists each missing character once, in order of first appearance. Asking HasGlyph may add
// fallback faces to the font along the way.
std::u32string Font::MissingCharacters(std::string_view utf8Text)
{
    std::u32string missing;
    for (char32_t c : DecodeUtf8(utf8Text)) {
        if (c == U'\n' || c == U'\r' || c == U'\t')
            continue;
        if (!HasGlyph(c) && missing.find(c) == std::u32string::npos)
            missing.push_back(c);
    }
    return missing;
}

} // namespace engine
