#pragma once
// Lengths and cuts of UTF-8 text counted in UTF-16 code units, the unit the
// game's limits and previews are measured in. A code point above U+FFFF is
// two units (a surrogate pair) and is never split; a malformed byte sequence
// counts as one unit, as the U+FFFD it decodes to.
#include <cstddef>
#include <string>
#include <string_view>

namespace engine {

std::size_t Utf16Length(std::string_view utf8);

// The longest leading part of the text that takes at most `units` UTF-16
// units without splitting a code point, as the original bytes.
std::string_view Utf16Prefix(std::string_view utf8, std::size_t units);

std::u16string ToUtf16(std::string_view utf8);
// Unpaired surrogates become U+FFFD.
std::string FromUtf16(std::u16string_view utf16);

} // namespace engine
