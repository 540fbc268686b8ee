#include "engine/audio/AudioClip.h"

#include "AudioTestSupport.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/WavFile.h"
#include "engine/core/Files.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <unistd.h>

using engine::AudioClip;

namespace fs = std::filesystem;

TEST(AudioClip, CreateKeepsSamplesAndDescribesThem)
{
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
        saved = engine::Resources::Roots();
        root = fs::temp_directory_path() / ("vexo-audio-clip-" + std::to_string(::getpid()));
        fs::create_directories(root / "SoundEffects");
        engine::Resources::SetRoots({ root });
    }
    void TearDown() override
    {
        engine::Resources::SetRoots(saved);
        fs::remove_all(root);
    }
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
    EXPECT_NEAR(clip->Samples()[0], 0.5f, 1e-4);
    EXPECT_NEAR(clip->Samples()[1], -0.25f, 1e-4);
}

TEST_F(AudioClipResources, MissingClipIsNullWithoutComplaint)
{
    int warnings = 0;
    int id = engine::Log::Subscribe([&](const engine::LogEntry& e) { warnings += e.Kind == engine::LogKind::Warning; });
    EXPECT_EQ(AudioClip::Load("SoundEffects/Missing"), nullptr);
    engine::Log::Unsubscribe(id);
    EXPECT_EQ(warnings, 0);
}

TEST_F(AudioClipResources, UnreadableClipIsNullWithAWarning)
{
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

using AudioClipPlayback = LoopbackAudio;

TEST_F(AudioClipPlayback, ClipsMadeInCodeAndLoadedStereoBothSound)
{
    engine::AudioSource source;
    source.SetClip(AudioClip::Create("stereo", { 0.5f, 0.5f, 0.5f, 0.5f, 0.5f, 0.5f, 0.5f, 0.5f }, 22050, 2));
    source.Play();
    EXPECT_TRUE(source.IsPlaying());
    EXPECT_GT(Peak(engine::Audio::Render(4)), 0.2f);
}

TEST_F(AudioClipPlayback, EmptyClipNeverSounds)
{
    engine::AudioSource source;
    source.SetClip(AudioClip::Create("empty", {}));
    source.Play();
    source.PlayOneShot(AudioClip::Create("empty", {}));
    engine::Audio::Render(16);
    EXPECT_FALSE(source.IsPlaying());
}
