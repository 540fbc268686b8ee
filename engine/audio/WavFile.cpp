/*
 * Turns RIFF/WAVE bytes held in memory into interleaved float samples, and such samples back into
 * 16-bit PCM bytes. Decode and ReadInfo both go through Read, which walks the chunks, checks the
 * format fields and only then looks at sample data, so the two accept and refuse the same input.
 * Encode writes a 44-byte header and passes each sample through ToInt16. No state is kept between
 * calls, and malformed input comes back as an empty optional with a reason.
 */
#include "engine/audio/WavFile.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>

namespace engine {

namespace {

constexpr std::uint16_t FormatPcm = 1;
constexpr std::uint16_t FormatFloat = 3;
constexpr std::uint16_t FormatExtensible = 0xFFFE;
constexpr int MaxChannels = 8;
// The cap also keeps the later conversion of the rate to int in range.
constexpr std::uint32_t MaxFrequency = 768000;

// Bytes are combined by hand, so the result depends on neither the host's byte order nor the
// pointer's alignment: 44 AC gives 0xAC44, or 44100. The caller must know that two bytes are
// readable.
std::uint16_t U16(const std::uint8_t* p) { return static_cast<std::uint16_t>(p[0] | (p[1] << 8)); }
std::uint32_t U32(const std::uint8_t* p)
{
    // Each byte is widened to unsigned before its shift; as an int, a top byte of 0x80 or more
    // would be shifted into the sign bit.
    return static_cast<std::uint32_t>(p[0]) | (static_cast<std::uint32_t>(p[1]) << 8)
        | (static_cast<std::uint32_t>(p[2]) << 16) | (static_cast<std::uint32_t>(p[3]) << 24);
}

std::optional<WavAudio> Fail(std::string* error, const char* reason)
{
    if (error)
        *error = reason;
    return std::nullopt;
}

void Put16(std::vector<std::uint8_t>& out, std::uint16_t v)
{
    out.push_back(static_cast<std::uint8_t>(v & 0xFF));
    out.push_back(static_cast<std::uint8_t>(v >> 8));
}
void Put32(std::vector<std::uint8_t>& out, std::uint32_t v)
{
    for (int i = 0; i < 4; ++i)
        out.push_back(static_cast<std::uint8_t>((v >> (8 * i)) & 0xFF));
}
void PutTag(std::vector<std::uint8_t>& out, const char* tag)
{
    // Byte by byte: GCC 12 misreads a four-byte range insert into a fresh vector as an overflow.
    for (int i = 0; i < 4; ++i)
        out.push_back(static_cast<std::uint8_t>(tag[i]));
}

// Relies on Read having let through only supported pairs of format and size: a float that is not
// 32 bits is read as 64, and a PCM size without its own case as 32.
float DecodeSample(const std::uint8_t* p, std::uint16_t format, int bits)
{
    if (format == FormatFloat) {
        if (bits == 32) {
            std::uint32_t raw = U32(p);
            float v;
            std::memcpy(&v, &raw, sizeof v);
            // NaN and infinity become silence; the clamp alone would let NaN through.
            return std::isfinite(v) ? std::clamp(v, -1.0f, 1.0f) : 0.0f;
        }
        std::uint64_t raw = static_cast<std::uint64_t>(U32(p)) | (static_cast<std::uint64_t>(U32(p + 4)) << 32);
        double v;
        std::memcpy(&v, &raw, sizeof v);
        return std::isfinite(v) ? static_cast<float>(std::clamp(v, -1.0, 1.0)) : 0.0f;
    }
    switch (bits) {
    case 8: // unsigned, centred on 128
        // Byte 0 gives -1, 128 gives 0 and 255 gives 127/128, just under 1.
        return (static_cast<int>(p[0]) - 128) / 128.0f;
    case 16:
        return static_cast<std::int16_t>(U16(p)) / 32768.0f;
    case 24: {
        std::int32_t v = static_cast<std::int32_t>(p[0] | (p[1] << 8) | (p[2] << 16));
        // Extends the sign from bit 23: bytes FF FF FF read as 16777215, and subtracting 16777216
        // leaves -1.
        if (v & 0x800000)
            v -= 0x1000000;
        return static_cast<float>(v / 8388608.0);
    }
    default:
        return static_cast<float>(static_cast<std::int32_t>(U32(p)) / 2147483648.0);
    }
}

} // namespace

std::optional<WavAudio> WavFile::Decode(std::span<const std::uint8_t> bytes, std::string* error)
{
    return Read(bytes, error, nullptr);
}

std::optional<WavInfo> WavFile::ReadInfo(std::span<const std::uint8_t> bytes, std::string* error)
{
    WavInfo info;
    // With `info` passed, the returned audio carries no samples; here only its presence matters.
    auto audio = Read(bytes, error, &info);
    if (!audio)
        return std::nullopt;
    return info;
}

std::optional<WavAudio> WavFile::Read(std::span<const std::uint8_t> bytes, std::string* error, WavInfo* infoOnly)
{
    // The length stored at offset 4 is not consulted, so every bound below comes from the size of
    // the span.
    if (bytes.size() < 12 || std::memcmp(bytes.data(), "RIFF", 4) != 0 || std::memcmp(bytes.data() + 8, "WAVE", 4) != 0)
        return Fail(error, "not a RIFF/WAVE file");

    bool haveFormat = false;
    std::uint16_t format = 0;
    int channels = 0;
    std::uint32_t frequency = 0;
    int blockAlign = 0;
    int bits = 0;
    const std::uint8_t* data = nullptr;
    std::size_t dataSize = 0;

    std::size_t pos = 12;
    // A whole 8-byte chunk header must remain, which also means `available` cannot wrap below
    // zero.
    while (pos + 8 <= bytes.size()) {
        const std::uint8_t* chunk = bytes.data() + pos;
        std::size_t size = U32(chunk + 4);
        std::size_t body = pos + 8;
        std::size_t available = bytes.size() - body;
        if (std::memcmp(chunk, "fmt ", 4) == 0) {
            if (size < 16 || size > available)
                return Fail(error, "truncated format chunk");
            const std::uint8_t* f = bytes.data() + body;
            format = U16(f);
            channels = U16(f + 2);
            frequency = U32(f + 4);
            blockAlign = U16(f + 12);
            bits = U16(f + 14);
            if (format == FormatExtensible) {
                if (size < 40)
                    return Fail(error, "truncated extensible format chunk");
                format = U16(f + 24); // the sub-format GUID starts with the plain format code
            }
            haveFormat = true;
        } else if (std::memcmp(chunk, "data", 4) == 0) {
            // Writers that stream often leave the size unset or too large: read what is there.
            data = bytes.data() + body;
            dataSize = std::min(size, available);
            // The walk ends at the first data chunk, so a format chunk placed after it counts as
            // missing.
            break;
        }
        if (size > available)
            break;
        // A 5-byte body starting at 20 is followed by one pad byte, so the next chunk starts at
        // 26.
        pos = body + size + (size & 1); // chunks are padded to an even length
    }

    if (!haveFormat)
        return Fail(error, "missing format chunk");
    // Tests the pointer and not the size: an empty data chunk is accepted and gives zero frames.
    if (!data)
        return Fail(error, "missing data chunk");
    if (format != FormatPcm && format != FormatFloat)
        return Fail(error, "unsupported sample encoding (only PCM and float)");
    bool bitsOk
        = format == FormatPcm ? (bits == 8 || bits == 16 || bits == 24 || bits == 32) : (bits == 32 || bits == 64);
    if (!bitsOk)
        return Fail(error, "unsupported sample size");
    if (channels < 1 || channels > MaxChannels)
        return Fail(error, "unsupported channel count");
    if (frequency < 1 || frequency > MaxFrequency)
        return Fail(error, "unsupported sample rate");
    // With channels and bits already checked, equality also proves blockAlign is not zero before
    // it is used as a divisor. Stereo 16-bit must have 2 * 2 = 4.
    if (blockAlign != channels * (bits / 8))
        return Fail(error, "inconsistent block alignment");

    WavAudio audio;
    audio.Frequency = static_cast<int>(frequency);
    audio.Channels = channels;
    // An incomplete last frame is dropped: 10 bytes at 4 bytes per frame give 2 frames.
    std::size_t frames = dataSize / static_cast<std::size_t>(blockAlign);
    std::size_t bytesPerSample = static_cast<std::size_t>(bits / 8);
    if (infoOnly) {
        *infoOnly = { audio.Frequency, channels, frames };
        return audio;
    }
    audio.Samples.resize(frames * static_cast<std::size_t>(channels));
    for (std::size_t i = 0; i < audio.Samples.size(); ++i)
        audio.Samples[i] = DecodeSample(data + i * bytesPerSample, format, bits);
    return audio;
}

std::int16_t WavFile::ToInt16(float sample)
{
    // Rounding NaN or infinity to an integer has no defined value, so both become silence first.
    if (!std::isfinite(sample))
        return 0;
    // The same scale as decoding (x 32768), so a round trip moves a sample by at most half a step.
    long v = std::lrint(static_cast<double>(sample) * 32768.0);
    // 1.0 scales to 32768, one more than the type holds, and is clamped to 32767; -1.0 fits
    // exactly.
    return static_cast<std::int16_t>(std::clamp(v, -32768L, 32767L));
}

std::vector<std::uint8_t> WavFile::Encode(std::span<const float> samples, int frequency, int channels)
{
    // At least one channel, so the division below cannot be by zero.
    channels = std::clamp(channels, 1, MaxChannels);
    // Samples that do not fill a frame are left out: 5 samples in stereo give 2 frames, or 8 bytes
    // of data.
    std::size_t frames = samples.size() / static_cast<std::size_t>(channels);
    std::size_t dataSize = frames * static_cast<std::size_t>(channels) * 2;
    std::vector<std::uint8_t> out;
    out.reserve(44 + dataSize);
    PutTag(out, "RIFF");
    // The RIFF size leaves out its own tag and length field, hence 44 - 8 = 36 plus the data.
    Put32(out, static_cast<std::uint32_t>(36 + dataSize));
    PutTag(out, "WAVE");
    PutTag(out, "fmt ");
    Put32(out, 16);
    Put16(out, FormatPcm);
    Put16(out, static_cast<std::uint16_t>(channels));
    Put32(out, static_cast<std::uint32_t>(frequency));
    // Bytes per second: 44100 Hz in stereo gives 44100 * 2 * 2 = 176400.
    Put32(out, static_cast<std::uint32_t>(frequency * channels * 2));
    Put16(out, static_cast<std::uint16_t>(channels * 2));
    Put16(out, 16);
    PutTag(out, "data");
    Put32(out, static_cast<std::uint32_t>(dataSize));
    for (std::size_t i = 0; i < frames * static_cast<std::size_t>(channels); ++i)
        Put16(out, static_cast<std::uint16_t>(ToInt16(samples[i])));
    return out;
}

} // namespace engine
