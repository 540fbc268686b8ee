// WAV files. A decode that succeeds gives a supported layout and samples in [-1, 1], no more of
// them than the data holds; encoding them as 16-bit PCM and decoding again keeps the layout and
// moves no sample by more than one step; and that 16-bit file is its own fixed point.
#include "engine/audio/WavFile.h"
#include "fuzz/FuzzCheck.h"

#include <cmath>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    std::string error;
    auto audio = engine::WavFile::Decode(std::span<const std::uint8_t>(data, size), &error);
    if (!audio) {
        FUZZ_REQUIRE(!error.empty(), "a refused file gave no reason");
        return 0;
    }
    FUZZ_REQUIRE(audio->Channels >= 1 && audio->Channels <= 8, "unsupported channel count accepted");
    FUZZ_REQUIRE(audio->Frequency >= 1 && audio->Frequency <= 768000, "unsupported sample rate accepted");
    FUZZ_REQUIRE(audio->Samples.size() % std::size_t(audio->Channels) == 0, "a partial frame was decoded");
    FUZZ_REQUIRE(audio->Samples.size() <= size, "more samples than bytes");
    for (float s : audio->Samples)
        FUZZ_REQUIRE(std::isfinite(s) && s >= -1.0f && s <= 1.0f, "a sample outside [-1, 1]");

    auto encoded = engine::WavFile::Encode(audio->Samples, audio->Frequency, audio->Channels);
    auto again = engine::WavFile::Decode(encoded);
    FUZZ_REQUIRE(again.has_value(), "an encoded file does not decode");
    FUZZ_REQUIRE(again->Channels == audio->Channels && again->Frequency == audio->Frequency
            && again->Samples.size() == audio->Samples.size(),
        "an encoded file decodes to another layout");
    for (std::size_t i = 0; i < audio->Samples.size(); ++i)
        FUZZ_REQUIRE(std::fabs(again->Samples[i] - audio->Samples[i]) <= 1.0f / 32768.0f, "a sample moved by a step");
    FUZZ_REQUIRE(engine::WavFile::Encode(again->Samples, again->Frequency, again->Channels) == encoded,
        "a 16-bit file does not encode to itself");
    return 0;
}
