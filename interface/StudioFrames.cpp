/*
 * Turns the header's lengths into frame boundaries, accepting the resource only when the frames
 * fill it exactly.
 */
#include "interface/StudioFrames.h"

#include <limits>

namespace StudioFrames {

std::optional<Offsets> Split(std::span<const std::uint8_t> b)
{
    if (b.size() <= HeaderBytes)
        return std::nullopt;
    // Offsets are kept as int, so a resource past 2 GiB is refused rather than wrapped.
    if (b.size() > std::size_t(std::numeric_limits<int>::max()))
        return std::nullopt;
    Offsets offsets {};
    std::size_t offset = HeaderBytes;
    for (int k = 0; k < Count; ++k) {
        const std::size_t at = std::size_t(k) * 4;
        const auto length = static_cast<std::int32_t>(std::uint32_t(b[at]) | (std::uint32_t(b[at + 1]) << 8)
            | (std::uint32_t(b[at + 2]) << 16) | (std::uint32_t(b[at + 3]) << 24));
        // `offset` never passes the end, so the subtraction cannot wrap. A length with its top bit
        // set reads as negative and is refused.
        if (length <= 0 || std::size_t(length) > b.size() - offset)
            return std::nullopt;
        offsets[std::size_t(k)] = int(offset);
        offset += std::size_t(length);
    }
    if (offset != b.size())
        return std::nullopt;
    // The closing boundary, which gives the last frame its end.
    offsets[Count] = int(b.size());
    return offsets;
}

} // namespace StudioFrames
