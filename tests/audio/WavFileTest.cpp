/*
 * Tests WAV encoding and decoding, partly by round trip and partly against files assembled byte by
 * byte. Build turns a Layout and raw sample bytes into a file, and its header fields can be made
 * to contradict each other on purpose. The parameterised tests pass such files to Decode, one
 * suite for encodings it must accept and one for input it must refuse with a message. Decoded
 * samples are expected as floats from -1 to 1 whatever the stored width.
 */
#include "engine/audio/WavFile.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>
#include <vector>

using engine::WavFile;

namespace {

// WAV fields are little-endian, and shifting the bytes out gives that order on any host: 0xFFFE is
// written as FE FF.
void Put16(std::vector<std::uint8_t>& out, unsigned v)
{
    out.push_back(static_cast<std::uint8_t>(v & 0xFF));
    out.push_back(static_cast<std::uint8_t>((v >> 8) & 0xFF));
}
void Put32(std::vector<std::uint8_t>& out, std::uint32_t v)
{
    for (int i = 0; i < 4; ++i)
        out.push_back(static_cast<std::uint8_t>((v >> (8 * i)) & 0xFF));
}
// Exactly four characters are read without a length check, so a shorter tag needs padding, as in
// "fmt " with its trailing space.
void Tag(std::vector<std::uint8_t>& out, const char* tag)
{
    // Byte by byte: GCC 12 misreads a four-byte range insert into a fresh vector as an overflow.
    for (int i = 0; i < 4; ++i)
        out.push_back(static_cast<std::uint8_t>(tag[i]));
}

// Describes the header that Build writes. The defaults give a valid mono 16-bit PCM file, so a
// case names only the fields it varies, and designated initialisers must follow the order of
// declaration.
struct Layout {
    // 1 is integer PCM and 3 is IEEE float.
    unsigned format { 1 };
    unsigned channels { 1 };
    std::uint32_t rate { 22050 };
    unsigned bits { 16 };
    int blockAlign { -1 }; // -1: consistent with channels and bits
    bool extensible { false };
    // Copied as it stands, so the caller supplies the chunk's tag, its size and, after an odd
    // size, the padding byte.
    std::vector<std::uint8_t> extraChunk {}; // placed between "fmt " and "data"
    int declaredDataSize { -1 }; // -1: the real size
};

// A WAV file with the given header and raw sample bytes.
std::vector<std::uint8_t> Build(const Layout& l, const std::vector<std::uint8_t>& data)
{
    std::vector<std::uint8_t> out;
    Tag(out, "RIFF");
    Put32(out, 0); // patched below
    Tag(out, "WAVE");
    Tag(out, "fmt ");
    // The plain format body takes 16 bytes; the extensible one adds a 2-byte length and 22 bytes
    // of extension.
    Put32(out, l.extensible ? 40 : 16);
    // 0xFFFE marks the extensible form, where the actual format code moves into the sub-format
    // written further down.
    Put16(out, l.extensible ? 0xFFFE : l.format);
    Put16(out, l.channels);
    Put32(out, l.rate);
    // Bytes per frame, so 16-bit stereo gives 2 * 16 / 8 = 4. The division is whole: 4-bit mono
    // would give 0, which is why the ADPCM case sets its own value.
    unsigned align = l.blockAlign >= 0 ? static_cast<unsigned>(l.blockAlign) : l.channels * l.bits / 8;
    Put32(out, l.rate * align);
    Put16(out, align);
    Put16(out, l.bits);
    if (l.extensible) {
        // The extension holds the valid bits (2 bytes), the channel mask (4) and the sub-format
        // GUID (16).
        Put16(out, 22);
        Put16(out, l.bits);
        Put32(out, 0);
        Put16(out, l.format); // sub-format GUID: the plain code, then the fixed tail
        const std::uint8_t tail[]
            = { 0x00, 0x00, 0x00, 0x00, 0x10, 0x00, 0x80, 0x00, 0x00, 0xAA, 0x00, 0x38, 0x9B, 0x71 };
        out.insert(out.end(), tail, tail + sizeof tail);
    }
    out.insert(out.end(), l.extraChunk.begin(), l.extraChunk.end());
    Tag(out, "data");
    Put32(out,
        l.declaredDataSize >= 0 ? static_cast<std::uint32_t>(l.declaredDataSize)
                                : static_cast<std::uint32_t>(data.size()));
    out.insert(out.end(), data.begin(), data.end());
    // The RIFF size leaves out its own tag and size field, 8 bytes. It can be filled in only now
    // that the total length is known, and the copy below takes the host's byte order, which has to
    // be little-endian.
    std::uint32_t riff = static_cast<std::uint32_t>(out.size() - 8);
    std::memcpy(out.data() + 4, &riff, 4);
    return out;
}

} // namespace

TEST(WavFile, EncodeThenDecodeKeepsTheSamples)
{
    std::vector<float> samples;
    for (int i = 0; i < 500; ++i)
        samples.push_back(std::sin(i * 0.05f) * 0.8f);
    auto bytes = WavFile::Encode(samples, 22050);
    // 44 is the 12-byte RIFF header, the 24-byte format chunk and the 8-byte data header; each
    // mono sample then takes two bytes.
    ASSERT_EQ(bytes.size(), 44u + 2 * samples.size());
    EXPECT_EQ(std::string(bytes.begin(), bytes.begin() + 4), "RIFF");
    EXPECT_EQ(std::string(bytes.begin() + 8, bytes.begin() + 12), "WAVE");

    std::string error;
    auto audio = WavFile::Decode(bytes, &error);
    ASSERT_TRUE(audio) << error;
    EXPECT_EQ(audio->Frequency, 22050);
    EXPECT_EQ(audio->Channels, 1);
    ASSERT_EQ(audio->Samples.size(), samples.size());
    // Rounding to 16 bits loses at most half a step, and at an amplitude of 0.8 nothing is
    // clamped.
    for (std::size_t i = 0; i < samples.size(); ++i)
        EXPECT_NEAR(audio->Samples[i], samples[i], 0.5 / 32768) << i;
}

TEST(WavFile, EncodeClampsAndRoundsTheSameWayEveryTime)
{
    EXPECT_EQ(WavFile::ToInt16(1.5f), 32767);
    EXPECT_EQ(WavFile::ToInt16(-3.0f), -32768);
    EXPECT_EQ(WavFile::ToInt16(0.0f), 0);
    // Converting NaN to an integer is undefined in C++, so it needs a defined result of its own.
    EXPECT_EQ(WavFile::ToInt16(std::nanf("")), 0);
    // The scale is 32768, so 0.5 becomes 16384, while the top of the range stops one short at
    // 32767.
    EXPECT_EQ(WavFile::ToInt16(0.5f), 16384);
    EXPECT_EQ(WavFile::ToInt16(1.5f / 32768), 2) << "half a step rounds to even";
    std::vector<float> samples = { 0.1f, -0.2f, 0.3f };
    EXPECT_EQ(WavFile::Encode(samples, 22050), WavFile::Encode(samples, 22050));
}

// One accepted encoding: the header to build, the raw sample bytes, and the floats they must
// decode to, interleaved by channel.
struct EncodingCase {
    const char* name;
    Layout layout;
    std::vector<std::uint8_t> data;
    std::vector<float> expected;
};

void PrintTo(const EncodingCase& c, std::ostream* os) { *os << c.name; }

class WavEncodings : public ::testing::TestWithParam<EncodingCase> { };

TEST_P(WavEncodings, DecodeToFloats)
{
    const auto& c = GetParam();
    std::string error;
    auto audio = WavFile::Decode(Build(c.layout, c.data), &error);
    ASSERT_TRUE(audio) << error;
    EXPECT_EQ(audio->Channels, static_cast<int>(c.layout.channels));
    EXPECT_EQ(audio->Frequency, static_cast<int>(c.layout.rate));
    ASSERT_EQ(audio->Samples.size(), c.expected.size());
    for (std::size_t i = 0; i < c.expected.size(); ++i)
        EXPECT_NEAR(audio->Samples[i], c.expected[i], 1e-6) << i;
}

// Copies the floats as they lie in memory, which matches the file's byte order on a little-endian
// host.
std::vector<std::uint8_t> FloatBytes(std::vector<float> values)
{
    std::vector<std::uint8_t> out(values.size() * 4);
    std::memcpy(out.data(), values.data(), out.size());
    return out;
}
std::vector<std::uint8_t> DoubleBytes(std::vector<double> values)
{
    std::vector<std::uint8_t> out(values.size() * 8);
    std::memcpy(out.data(), values.data(), out.size());
    return out;
}

// GCC 12 reports the vector members that designated initializers leave to their defaults as
// uninitialised (a false positive of its optimiser); the cases are correct as written.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
#pragma GCC diagnostic ignored "-Wstringop-overflow"
#endif
std::vector<EncodingCase> EncodingCases()
{
    // Integer samples are divided by half their range. In u8 silence is 128, so 192 gives 64 / 128
    // = 0.5; in s16 the bytes 00 40 are 16384, and 16384 / 32768 = 0.5. Float samples beyond full
    // scale are clamped, so 3.0 becomes 1.0. In the oversized case five bytes make two 16-bit
    // frames and the odd last byte is dropped.
    return { EncodingCase { "u8", { .bits = 8 }, { 0, 128, 192 }, { -1.0f, 0.0f, 0.5f } },
        EncodingCase { "s16", { .bits = 16 }, { 0x00, 0x40, 0x00, 0x80, 0xFF, 0xFF }, { 0.5f, -1.0f, -1.0f / 32768 } },
        EncodingCase { "s24", { .bits = 24 }, { 0x00, 0x00, 0x40, 0x00, 0x00, 0xC0 }, { 0.5f, -0.5f } },
        EncodingCase { "s32", { .bits = 32 }, { 0x00, 0x00, 0x00, 0x40, 0x00, 0x00, 0x00, 0x80 }, { 0.5f, -1.0f } },
        EncodingCase {
            "f32", { .format = 3, .bits = 32 }, FloatBytes({ 0.25f, -0.75f, 3.0f }), { 0.25f, -0.75f, 1.0f } },
        EncodingCase { "f64", { .format = 3, .bits = 64 }, DoubleBytes({ 0.125, -2.0 }), { 0.125f, -1.0f } },
        EncodingCase { "stereo", { .channels = 2, .rate = 44100 }, { 0x00, 0x40, 0x00, 0xC0 }, { 0.5f, -0.5f } },
        EncodingCase { "extensible", { .bits = 16, .extensible = true }, { 0x00, 0x20 }, { 0.25f } },
        // An odd-sized chunk before the data is padded to an even length.
        EncodingCase { "padded chunk", { .extraChunk = { 'L', 'I', 'S', 'T', 3, 0, 0, 0, 'a', 'b', 'c', 0 } },
            { 0x00, 0x40 }, { 0.5f } },
        // Streaming writers leave the data size too large: what is there is read, whole frames only.
        EncodingCase {
            "oversized data", { .declaredDataSize = 1000 }, { 0x00, 0x40, 0x00, 0x20, 0x11 }, { 0.5f, 0.25f } } };
}

#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic pop
#endif

INSTANTIATE_TEST_SUITE_P(Formats, WavEncodings, ::testing::ValuesIn(EncodingCases()), [](const auto& info) {
    // GoogleTest accepts only letters, digits and underscores in names, so "padded chunk" becomes
    // "padded_chunk". The cast matters because isalnum is undefined for negative char values.
    std::string name = info.param.name;
    for (char& ch : name)
        if (!std::isalnum(static_cast<unsigned char>(ch)))
            ch = '_';
    return name;
});

struct BadCase {
    const char* name;
    std::vector<std::uint8_t> bytes;
};

void PrintTo(const BadCase& c, std::ostream* os) { *os << c.name; }

class WavMalformed : public ::testing::TestWithParam<BadCase> { };

TEST_P(WavMalformed, IsRefusedWithAReason)
{
    // Starts out empty, so any text found afterwards was put there by Decode.
    std::string error;
    EXPECT_FALSE(WavFile::Decode(GetParam().bytes, &error));
    EXPECT_FALSE(error.empty());
}

std::vector<std::uint8_t> WithoutData()
{
    auto bytes = Build({}, { 0, 0 });
    // The built file has 46 bytes, 44 of header and one 16-bit sample. The 36 that remain are the
    // RIFF header and the whole format chunk.
    bytes.resize(bytes.size() - 10); // cut inside the data chunk's header
    return bytes;
}

std::vector<std::uint8_t> WithFormatSize(std::uint32_t size)
{
    auto bytes = Build({}, { 0, 0 });
    // Offset 16 is the format chunk's size field, after the 12-byte RIFF header and the chunk's
    // tag. Only the declared size changes. 12 is too small for the 16 bytes of fields, and
    // 0xFFFFFFF0 added to the body's offset of 20 would wrap to 4 in 32 bits.
    std::memcpy(bytes.data() + 16, &size, 4);
    return bytes;
}

std::vector<std::uint8_t> WithoutFormat()
{
    std::vector<std::uint8_t> out;
    Tag(out, "RIFF");
    // 14 counts "WAVE" (4), the data header (8) and one sample (2), so the size is right and the
    // absent format chunk is the only reason to refuse the file.
    Put32(out, 14);
    Tag(out, "WAVE");
    Tag(out, "data");
    Put32(out, 2);
    Put16(out, 0);
    return out;
}

// Each case breaks one thing in a file that is otherwise plausible. The block align case, for
// example, supplies three data bytes to fill one frame of its declared size 3, leaving only the
// mismatch with 16-bit mono, which needs 2.
INSTANTIATE_TEST_SUITE_P(Files, WavMalformed,
    ::testing::Values(BadCase { "empty", {} },
        BadCase { "not riff", { 'R', 'I', 'F', 'X', 0, 0, 0, 0, 'W', 'A', 'V', 'E' } },
        BadCase { "not wave", { 'R', 'I', 'F', 'F', 0, 0, 0, 0, 'A', 'V', 'I', ' ' } },
        BadCase { "header only", { 'R', 'I', 'F', 'F', 4, 0, 0, 0, 'W', 'A', 'V', 'E' } },
        BadCase { "no format", WithoutFormat() }, BadCase { "no data", WithoutData() },
        BadCase { "short format", WithFormatSize(12) }, BadCase { "format past end", WithFormatSize(0xFFFFFFF0u) },
        BadCase { "no channels", Build({ .channels = 0 }, { 0, 0 }) },
        BadCase { "too many channels", Build({ .channels = 9 }, { 0, 0 }) },
        BadCase { "no rate", Build({ .rate = 0 }, { 0, 0 }) }, BadCase { "12-bit", Build({ .bits = 12 }, { 0, 0 }) },
        BadCase { "float 16-bit", Build({ .format = 3, .bits = 16 }, { 0, 0 }) },
        BadCase { "adpcm", Build({ .format = 2, .bits = 4, .blockAlign = 1 }, { 0, 0 }) },
        BadCase { "block align", Build({ .blockAlign = 3 }, { 0, 0, 0 }) }),
    [](const auto& info) {
        std::string name = info.param.name;
        for (char& ch : name)
            if (!std::isalnum(static_cast<unsigned char>(ch)))
                ch = '_';
        return name;
    });

TEST(WavFile, EveryTruncationDecodesOrFailsCleanly)
{
    std::vector<float> samples(64, 0.25f);
    auto whole = WavFile::Encode(samples, 22050);
    // The upper bound is included so that the uncut file is tried as well.
    for (std::size_t size = 0; size <= whole.size(); ++size) {
        // The span borrows the bytes of whole without copying them, and ends exactly at the cut.
        std::span<const std::uint8_t> prefix(whole.data(), size);
        auto audio = WavFile::Decode(prefix);
        if (audio) {
            EXPECT_LE(audio->Samples.size(), samples.size());
            // An odd byte at the end is dropped: a cut at 47 leaves (47 - 44) / 2 = 1 sample. A
            // cut at 44 must still decode, to no samples at all, since failure is accepted only
            // below that size.
            EXPECT_EQ(audio->Samples.size(), (size - 44) / 2) << size;
        } else {
            EXPECT_LT(size, 44u) << "only a file cut inside its header may fail";
        }
    }
}
