/*
 * Converts between UTF-8 bytes and code points. DecodeUtf8 steps through the text with
 * DecodeUtf8At, which moves the position forward on every call, so the loop ends on malformed
 * input too; EncodeUtf8 is built on AppendUtf8 in the same way.
 */
#include "engine/text/TextDecode.h"

namespace engine {

// `pos` must be below the text size, since the lead byte is read before any length test.
char32_t DecodeUtf8At(std::string_view text, size_t& pos)
{
    auto byte = [&](size_t i) { return static_cast<unsigned char>(text[i]); };
    unsigned char lead = byte(pos);
    if (lead < 0x80) {
        ++pos;
        return lead;
    }
    int extra = 0;
    char32_t value = 0;
    char32_t minimum = 0;
    // C0 and C1 could only start overlong forms, and leads above F4 only values past 10FFFF, so
    // they fall to the last branch. C3 A9 gives 3, then 3 << 6 | 0x29 = 0xE9, "é".
    if (lead >= 0xC2 && lead <= 0xDF) {
        extra = 1;
        value = lead & 0x1F;
        minimum = 0x80;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        extra = 2;
        value = lead & 0x0F;
        minimum = 0x800;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        extra = 3;
        value = lead & 0x07;
        minimum = 0x10000;
    } else {
        ++pos;
        return ReplacementCharacter;
    }
    size_t i = pos + 1;
    for (int k = 0; k < extra; ++k, ++i) {
        if (i >= text.size() || (byte(i) & 0xC0) != 0x80) {
            // Truncated sequence: consume what was read so the next character starts cleanly.
            pos = i;
            return ReplacementCharacter;
        }
        value = (value << 6) | (byte(i) & 0x3F);
    }
    pos = i;
    // E0 80 80 decodes to 0, below the minimum 0x800, and becomes a single U+FFFD for its three
    // bytes.
    if (value < minimum || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF))
        return ReplacementCharacter;
    return value;
}

std::u32string DecodeUtf8(std::string_view text)
{
    std::u32string out;
    out.reserve(text.size());
    size_t pos = 0;
    while (pos < text.size())
        out.push_back(DecodeUtf8At(text, pos));
    return out;
}

void AppendUtf8(std::string& out, char32_t c)
{
    // Replaced before the length is chosen, so what is appended is valid UTF-8.
    if (c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF))
        c = ReplacementCharacter;
    if (c < 0x80) {
        out.push_back(static_cast<char>(c));
    } else if (c < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (c >> 6)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else if (c < 0x10000) {
        out.push_back(static_cast<char>(0xE0 | (c >> 12)));
        out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xF0 | (c >> 18)));
        out.push_back(static_cast<char>(0x80 | ((c >> 12) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    }
}

std::string EncodeUtf8(std::u32string_view codepoints)
{
    std::string out;
    out.reserve(codepoints.size());
    for (char32_t c : codepoints)
        AppendUtf8(out, c);
    return out;
}

} // namespace engine
