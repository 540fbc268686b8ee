#pragma once
// Reading and writing RIFF/WAVE files: the clips the asset generator writes and the game loads.
// Decoding accepts the common PCM layouts (8/16/24/32-bit integer, 32/64-bit float, plain or
// WAVE_FORMAT_EXTENSIBLE headers); anything else or anything malformed is refused with a reason,
// never read past its end.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace engine {

struct WavAudio {
    int Frequency { 0 };
    int Channels { 0 };
    std::vector<float> Samples; // interleaved by channel, in [-1, 1]

    int FrameCount() const { return Channels > 0 ? static_cast<int>(Samples.size()) / Channels : 0; }
};

// What a file holds, read from its headers without decoding a sample.
struct WavInfo {
    int Frequency { 0 };
    int Channels { 0 };
    std::size_t Frames { 0 };
};

class WavFile {
public:
    // The decoded audio, or nothing with the reason in `error` (when given).
    static std::optional<WavAudio> Decode(std::span<const std::uint8_t> bytes, std::string* error = nullptr);
    // The layout Decode would give, with every check Decode makes, but no sample decoded.
    static std::optional<WavInfo> ReadInfo(std::span<const std::uint8_t> bytes, std::string* error = nullptr);

    // 16-bit PCM: samples are scaled by 32768, rounded to the nearest step and clamped, so the
    // same samples always give the same bytes.
    static std::vector<std::uint8_t> Encode(std::span<const float> samples, int frequency, int channels = 1);

    static std::int16_t ToInt16(float sample);

private:
    // Decode, or with `infoOnly` only the checks and the layout.
    static std::optional<WavAudio> Read(std::span<const std::uint8_t> bytes, std::string* error, WavInfo* infoOnly);
};

} // namespace engine
