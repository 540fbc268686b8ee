/*
 * Walks UTF-8 text one code point at a time through DecodeUtf8At, whose position argument moves
 * past the bytes it read, to count, cut or convert it in UTF-16 units. The reverse direction joins
 * surrogate pairs before appending UTF-8. Empty input gives a zero or empty result.
 */
#include "engine/text/Utf16.h"

#include "engine/text/TextDecode.h"

namespace engine {

std::size_t Utf16Length(std::string_view utf8)
{
    std::size_t units = 0;
    std::size_t pos = 0;
    while (pos < utf8.size())
        units += static_cast<std::size_t>(Utf16UnitsOf(DecodeUtf8At(utf8, pos)));
    return units;
}

std::string_view Utf16Prefix(std::string_view utf8, std::size_t units)
{
    std::size_t used = 0;
    std::size_t pos = 0;
    while (pos < utf8.size()) {
        // Decoding advances next, not pos, so a code point that would pass the limit stays out
        // whole: with one unit left, a two-unit character ends the prefix before it.
        std::size_t next = pos;
        auto size = static_cast<std::size_t>(Utf16UnitsOf(DecodeUtf8At(utf8, next)));
        if (used + size > units)
            break;
        used += size;
        pos = next;
    }
    return utf8.substr(0, pos);
}

std::u16string ToUtf16(std::string_view utf8)
{
    std::u16string out;
    out.reserve(utf8.size());
    std::size_t pos = 0;
    while (pos < utf8.size()) {
        char32_t c = DecodeUtf8At(utf8, pos);
        if (c > 0xFFFF) {
            // U+1F600 leaves 0xF600 here, which gives 0xD83D and 0xDE00.
            c -= 0x10000;
            out.push_back(static_cast<char16_t>(0xD800 + (c >> 10)));
            out.push_back(static_cast<char16_t>(0xDC00 + (c & 0x3FF)));
        } else {
            out.push_back(static_cast<char16_t>(c));
        }
    }
    return out;
}

std::string FromUtf16(std::u16string_view utf16)
{
    std::string out;
    out.reserve(utf16.size());
    for (std::size_t i = 0; i < utf16.size(); ++i) {
        char32_t c = utf16[i];
        if (c >= 0xD800 && c <= 0xDBFF && i + 1 < utf16.size() && utf16[i + 1] >= 0xDC00 && utf16[i + 1] <= 0xDFFF) {
            c = 0x10000 + ((c - 0xD800) << 10) + (utf16[i + 1] - 0xDC00);
            ++i;
        } else if (c >= 0xD800 && c <= 0xDFFF) {
            c = ReplacementCharacter;
        }
        AppendUtf8(out, c);
    }
    return out;
}

} // namespace engine
