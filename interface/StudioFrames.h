#pragma once
// The packed studio-opening resource: a header of one little-endian 32-bit length per frame,
// then the frames' encoded images back to back, nothing after the last. Reading it only splits
// the bytes; the frames are decoded as images while the opening plays, a few ahead of the one shown.
#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>

namespace StudioFrames {

inline constexpr int Count = 181;
inline constexpr std::size_t HeaderBytes = 4 * Count; // 724

// Frame k spans [offsets[k], offsets[k + 1]) of the resource.
using Offsets = std::array<int, Count + 1>;

// The frame boundaries, or nothing when a length is zero, negative or runs past the end, when
// bytes are left over after the last frame, or when the resource is too large for int offsets.
std::optional<Offsets> Split(std::span<const std::uint8_t> bytes);

} // namespace StudioFrames
