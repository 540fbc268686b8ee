#pragma once
// UTF-8 decoding for shaping and editing. Text from players and the service can be malformed:
// an invalid byte sequence, an overlong form or an encoded surrogate becomes U+FFFD, one per
// bad sequence, so drawing and editing never fail on bad input.
#include <string>
#include <string_view>

namespace engine {

inline constexpr char32_t ReplacementCharacter = 0xFFFD;

// Decodes one code point at `pos` and advances it past the sequence (at least one byte).
char32_t DecodeUtf8At(std::string_view text, size_t& pos);
std::u32string DecodeUtf8(std::string_view text);
void AppendUtf8(std::string& out, char32_t codepoint);
std::string EncodeUtf8(std::u32string_view codepoints);

// UTF-16 code units a code point takes (2 above the Basic Multilingual Plane).
inline constexpr int Utf16UnitsOf(char32_t c) { return c > 0xFFFF ? 2 : 1; }

} // namespace engine
