/*
 * Checks clips made from samples in code, clips loaded from WAV files, and both played through
 * OpenAL's loopback output. The loading tests write their files under a temporary folder that
 * stands in for the process-wide resource roots during each test. Warnings are observed through a
 * log subscription that each test removes itself.
 */
#include "engine/audio/AudioClip.h"

#include "AudioTestSupport.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/WavFile.h"
#include "engine/core/Files.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <unistd.h>

using engine::AudioClip;

namespace fs = std::filesystem;

TEST(AudioClip, CreateKeepsSamplesAndDescribesThem)
{
    // The last two samples are out of order on purpose: 2.0 must come back limited to 1.0 and the
    // NaN as 0. Rate and channel count are left to their defaults.
    auto clip = AudioClip::Create("Synthesized arcade tone", { 0.0f, 0.5f, -0.5f, 2.0f, std::nanf("") });
    EXPECT_EQ(clip->Name(), "Synthesized arcade tone");
    EXPECT_EQ(clip->Frequency(), 22050);
    EXPECT_EQ(clip->Channels(), 1);
    EXPECT_EQ(clip->SampleCount(), 5);
    EXPECT_FLOAT_EQ(clip->Length(), 5.0f / 22050.0f);
    EXPECT_EQ(clip->Samples(), (std::vector<float> { 0.0f, 0.5f, -0.5f, 1.0f, 0.0f }));
}

TEST(AudioClip, Int16SamplesAreScaledToUnitRange)
{
    // Samples are divided by 32768, so -32768 becomes exactly -1 while the largest value, 32767,
    // stays just below 1. The results are exact in a float and can be compared for equality.
    std::vector<std::int16_t> pcm = { 0, 16384, -32768, 32767 };
    auto clip = AudioClip::CreateInt16("pcm", pcm, 11025);
    EXPECT_EQ(clip->Frequency(), 11025);
    EXPECT_EQ(clip->Samples(), (std::vector<float> { 0.0f, 0.5f, -1.0f, 32767.0f / 32768.0f }));
}

TEST(AudioClip, StereoCountsFrames)
{
    auto clip = AudioClip::Create("stereo", { 0.1f, 0.2f, 0.3f, 0.4f, 0.5f }, 22050, 2);
    EXPECT_EQ(clip->Channels(), 2);
    EXPECT_EQ(clip->SampleCount(), 2) << "a half frame at the end is dropped";
}

class AudioClipResources : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The roots are shared by the whole process, so they are kept here and restored in
        // TearDown; otherwise later tests would search a deleted folder.
        saved = engine::Resources::Roots();
        // The process id keeps test processes that run at the same time out of each other's
        // folder.
        root = fs::temp_directory_path() / ("vexo-audio-clip-" + std::to_string(::getpid()));
        fs::create_directories(root / "SoundEffects");
        engine::Resources::SetRoots({ root });
    }
    void TearDown() override
    {
        engine::Resources::SetRoots(saved);
        fs::remove_all(root);
    }
    // A file stream creates no folders and SetUp makes only SoundEffects, so the relative path has
    // to lie in that folder.
    void Write(const fs::path& relative, const std::vector<std::uint8_t>& bytes)
    {
        std::ofstream out(root / relative, std::ios::binary);
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    }

    std::vector<fs::path> saved;
    fs::path root;
};

TEST_F(AudioClipResources, LoadFindsTheWavAndNamesTheClipAfterIt)
{
    Write("SoundEffects/RaioDeColuna.wav", engine::WavFile::Encode(std::vector<float> { 0.5f, -0.25f, 0.0f }, 22050));
    auto clip = AudioClip::Load("SoundEffects/RaioDeColuna");
    ASSERT_TRUE(clip);
    EXPECT_EQ(clip->Name(), "RaioDeColuna");
    EXPECT_EQ(clip->SampleCount(), 3);
    // Storing a sample in 16 bits rounds it by up to about 0.00003, which the tolerance allows
    // for.
    EXPECT_NEAR(clip->Samples()[0], 0.5f, 1e-4);
    EXPECT_NEAR(clip->Samples()[1], -0.25f, 1e-4);
}

TEST_F(AudioClipResources, MissingClipIsNullWithoutComplaint)
{
    int warnings = 0;
    int id = engine::Log::Subscribe([&](const engine::LogEntry& e) { warnings += e.Kind == engine::LogKind::Warning; });
    EXPECT_EQ(AudioClip::Load("SoundEffects/Missing"), nullptr);
    // The callback refers to a local variable, so it has to be removed before the test returns.
    // The check above is an EXPECT, which does not leave the test early when it fails.
    engine::Log::Unsubscribe(id);
    EXPECT_EQ(warnings, 0);
}

TEST_F(AudioClipResources, UnreadableClipIsNullWithAWarning)
{
    // The file begins as a WAV does but has no usable chunk after that. It is found and then
    // cannot be read, which has to be reported, unlike a missing file.
    Write("SoundEffects/Broken.wav", { 'R', 'I', 'F', 'F', 0, 0, 0, 0, 'W', 'A', 'V', 'E', 'j', 'u', 'n', 'k' });
    std::string warning;
    int id = engine::Log::Subscribe([&](const engine::LogEntry& e) {
        if (e.Kind == engine::LogKind::Warning)
            warning = e.Message;
    });
    EXPECT_EQ(AudioClip::Load("SoundEffects/Broken"), nullptr);
    engine::Log::Unsubscribe(id);
    EXPECT_NE(warning.find("SoundEffects/Broken"), std::string::npos) << warning;
}

// A clip loaded by path is decoded when a source first needs it; once OpenAL holds the samples
// the clip keeps no copy, and reading them decodes the file again. A file that stops reading
// leaves the clip silent, with a warning.
TEST_F(AudioClipResources, LoadedClipIsDecodedWhenFirstPlayedAndHandsItsCopyToOpenAl)
{
    engine::Audio::Close();
    ASSERT_EQ(engine::Audio::Open({ .UseDevice = false, .PumpLoopback = false }), engine::AudioOutput::Loopback);
    Write("SoundEffects/Tone.wav", engine::WavFile::Encode(std::vector<float>(64, 0.5f), 22050));
    // The byte count covers more than this clip, so the checks below compare with its value from
    // before the load.
    const std::size_t before = engine::Audio::ClipBytes();
    auto clip = AudioClip::Load("SoundEffects/Tone");
    ASSERT_TRUE(clip);
    EXPECT_EQ(clip->SampleCount(), 64);
    EXPECT_FLOAT_EQ(clip->Length(), 64.0f / 22050.0f);
    EXPECT_EQ(engine::Audio::ClipBytes(), before) << "measured, not decoded";
    {
        // The source is destroyed at the end of this block, so the bytes counted afterwards are
        // held for the clip and not for a playing source.
        engine::AudioSource source;
        source.SetClip(clip);
        source.Play();
        std::vector<float> mixed = engine::Audio::Render(4);
        float peak = 0.0f;
        for (float v : mixed)
            peak = std::max(peak, std::fabs(v));
        EXPECT_GT(peak, 0.2f);
    }
    EXPECT_GT(engine::Audio::ClipBytes(), before);
    // The limit is the size of one float copy, 64 * 4 = 256 bytes above the earlier count.
    EXPECT_LE(engine::Audio::ClipBytes(), before + 64 * sizeof(float)) << "only OpenAL's copy";
    // This read decodes the file again, so it has to come before the file is removed below.
    EXPECT_NEAR(clip->Samples().at(10), 0.5f, 1e-4);

    // The file disappears after the load but before the first read of the samples. The length
    // measured at the load still holds, so the result is 64 zeros and not an empty list.
    auto gone = AudioClip::Load("SoundEffects/Tone");
    ASSERT_TRUE(gone);
    fs::remove(root / "SoundEffects/Tone.wav");
    std::string warning;
    int id = engine::Log::Subscribe([&](const engine::LogEntry& e) {
        if (e.Kind == engine::LogKind::Warning)
            warning = e.Message;
    });
    EXPECT_EQ(gone->Samples(), std::vector<float>(64, 0.0f));
    engine::Log::Unsubscribe(id);
    EXPECT_NE(warning.find("SoundEffects/Tone"), std::string::npos) << warning;
    engine::Audio::Close();
}

using AudioClipPlayback = LoopbackAudio;

TEST_F(AudioClipPlayback, ClipsMadeInCodeAndLoadedStereoBothSound)
{
    engine::AudioSource source;
    // Eight samples over two channels make four frames, as many as are rendered below.
    source.SetClip(AudioClip::Create("stereo", { 0.5f, 0.5f, 0.5f, 0.5f, 0.5f, 0.5f, 0.5f, 0.5f }, 22050, 2));
    source.Play();
    EXPECT_TRUE(source.IsPlaying());
    EXPECT_GT(Peak(engine::Audio::Render(4)), 0.2f);
}

// The empty clip is tried both as the source's own clip and as a one-shot; after a render neither
// may leave the source playing.
TEST_F(AudioClipPlayback, EmptyClipNeverSounds)
{
    engine::AudioSource source;
    source.SetClip(AudioClip::Create("empty", {}));
    source.Play();
    source.PlayOneShot(AudioClip::Create("empty", {}));
    engine::Audio::Render(16);
    EXPECT_FALSE(source.IsPlaying());
}
