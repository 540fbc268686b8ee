/*
 * Exercises the lifetime of the one global audio output: opening it on a device, as a pumped or
 * hand-rendered loopback, or as nothing, then closing and reopening it under sources and clips
 * that already exist. Each test calls Close first, because Open keeps an output that is already
 * open and a leftover one would decide the result. Hand-rendered output allows exact sample
 * positions, while outputs that mix on their own can only be polled.
 */
#include "engine/audio/Audio.h"

#include "AudioTestSupport.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

using engine::Audio;
using engine::AudioClip;
using engine::AudioOutput;
using engine::AudioSource;

namespace {
// 22050 samples are one second at the clip rate. The tests using it loop it, so a slow poll does
// not run off its end.
std::shared_ptr<AudioClip> Second() { return AudioClip::Create("second", std::vector<float>(22050, 0.3f)); }
} // namespace

TEST(AudioOutput, DefaultOutputRunsItsClock)
{
    Audio::Close();
    // Under CTest ALSOFT_DRIVERS=null selects OpenAL Soft's null backend; elsewhere this is the
    // machine's device, or the pumped silent output when it has none. All of them mix in real time.
    ASSERT_NE(Audio::Open(), AudioOutput::None);
    AudioSource source(true);
    source.SetClip(Second());
    source.Play();
    EXPECT_TRUE(source.IsPlaying());
    // The only wall-clock wait in the audio suites: these outputs mix on their own thread in
    // periods of a few milliseconds, so the position must move within a short bounded poll. The
    // deterministic checks of positions run on the test-driven loopback output instead.
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(2);
    // The loop leaves as soon as the position moves, so the full two seconds are spent only when
    // the test is about to fail.
    while (source.SamplePosition() == 0 && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    EXPECT_GT(source.SamplePosition(), 0);
    EXPECT_TRUE(source.IsPlaying());
    Audio::Close();
}

TEST(AudioOutput, PumpedLoopbackAdvancesWithoutADevice)
{
    Audio::Close();
    // PumpLoopback keeps its default here. Nothing before the poll calls Render, so only the pump
    // can move the position.
    ASSERT_EQ(Audio::Open({ .UseDevice = false }), AudioOutput::Loopback);
    AudioSource source(true);
    source.SetClip(Second());
    source.Play();
    // Same bounded poll as above: the pump renders every 10 ms.
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(2);
    while (source.SamplePosition() == 0 && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    EXPECT_GT(source.SamplePosition(), 0);
    EXPECT_TRUE(Audio::Render(10).empty()) << "a pumped output is not rendered by hand";
    Audio::Close();
}

TEST(AudioOutput, WithNoOutputEverythingIsASilentNoOp)
{
    Audio::Close();
    // With both the device and the loopback ruled out, Open has nothing left to choose and reports
    // None.
    ASSERT_EQ(Audio::Open({ .UseDevice = false, .UseLoopback = false }), AudioOutput::None);
    EXPECT_FALSE(Audio::IsOpen());
    auto clip = AudioClip::Create("tone", { 0.1f, 0.2f });
    EXPECT_EQ(clip->BufferName(), 0u);
    EXPECT_EQ(clip->SampleCount(), 2) << "clips still hold their samples";
    AudioSource source(true, 0.5f);
    source.SetClip(clip);
    source.SetPitch(1.2f);
    source.Play();
    source.PlayOneShot(clip);
    source.SetSamplePosition(1);
    source.Pause();
    source.UnPause();
    EXPECT_FALSE(source.IsPlaying());
    // The seek to 1 leaves no trace without an output, whereas settings such as pitch and listener
    // volume are kept.
    EXPECT_EQ(source.SamplePosition(), 0);
    EXPECT_EQ(source.PlayingOneShots(), 0);
    EXPECT_FLOAT_EQ(source.Pitch(), 1.2f);
    source.Stop();
    Audio::SetListenerVolume(0.4f);
    EXPECT_FLOAT_EQ(Audio::ListenerVolume(), 0.4f);
    Audio::SetListenerVolume(1.0f);
    EXPECT_TRUE(Audio::Render(16).empty());
    Audio::Close();
}

TEST(AudioOutput, SourcesAndClipsMadeBeforeOpeningWorkAfterIt)
{
    Audio::Close();
    Audio::Open({ .UseDevice = false, .UseLoopback = false });
    AudioSource source;
    source.SetClip(AudioClip::Create("early", std::vector<float>(1000, 0.5f)));
    source.Play();
    EXPECT_FALSE(source.IsPlaying());

    // No Close is needed in between: the earlier Open ended in None, so there is no output for
    // this call to keep.
    ASSERT_EQ(Audio::Open({ .UseDevice = false, .PumpLoopback = false }), AudioOutput::Loopback);
    source.Play();
    EXPECT_TRUE(source.IsPlaying());
    Audio::Render(100);
    EXPECT_EQ(source.SamplePosition(), 100);
    Audio::Close();
}

TEST(AudioOutput, ClosingSilencesLiveSourcesAndReopeningRecovers)
{
    Audio::Close();
    ASSERT_EQ(Audio::Open({ .UseDevice = false, .PumpLoopback = false }), AudioOutput::Loopback);
    auto clip = AudioClip::Create("kept", std::vector<float>(1000, 0.5f));
    AudioSource source(true);
    source.SetClip(clip);
    source.Play();
    source.PlayOneShot(clip);
    unsigned before = clip->BufferName();
    EXPECT_NE(before, 0u);

    Audio::Close();
    EXPECT_FALSE(source.IsPlaying());
    // Closing takes the buffer name back to 0, so a name read earlier must not be used past this
    // point.
    EXPECT_EQ(clip->BufferName(), 0u);

    ASSERT_EQ(Audio::Open({ .UseDevice = false, .PumpLoopback = false }), AudioOutput::Loopback);
    EXPECT_FALSE(source.IsPlaying()) << "reopening does not restart anything by itself";
    source.Play();
    EXPECT_TRUE(source.IsPlaying());
    // The new name is not compared with the old one, since OpenAL may hand out the same number
    // again.
    EXPECT_NE(clip->BufferName(), 0u);
    Audio::Render(50);
    // The clip stayed attached through the close, and 50 frames giving position 50 shows that Play
    // began at sample 0.
    EXPECT_EQ(source.SamplePosition(), 50);
    Audio::Close();
}

TEST(AudioOutput, OpeningTwiceKeepsTheFirstOutput)
{
    Audio::Close();
    ASSERT_EQ(Audio::Open({ .UseDevice = false, .PumpLoopback = false }), AudioOutput::Loopback);
    // An unchanged generation shows that the second Open, though it asks for different options,
    // did not rebuild the output.
    auto generation = Audio::Generation();
    EXPECT_EQ(Audio::Open(), AudioOutput::Loopback);
    EXPECT_EQ(Audio::Generation(), generation);
    Audio::Close();
    EXPECT_EQ(Audio::Output(), AudioOutput::None);
    Audio::Close(); // closing again is harmless
}
