/*
 * Drives AudioSource on a loopback output that moves only when a test calls Render, so positions
 * and levels can be checked without a clock. The fixture opens a fresh 22050 Hz output before each
 * test and closes it afterwards. Clips hold one constant value, which makes the peak of the mix
 * equal to that value times the gains in force. Level checks first render and throw away some
 * frames, so that gain changes have settled before Peak looks at them.
 */
#include "engine/audio/AudioSource.h"

#include "AudioTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

using engine::Audio;
using engine::AudioClip;
using engine::AudioSource;

using AudioSourcePlayback = LoopbackAudio;

TEST_F(AudioSourcePlayback, StartsStoppedWithItsSettings)
{
    AudioSource source(true, 0.35f);
    EXPECT_FALSE(source.IsPlaying());
    EXPECT_TRUE(source.Loop());
    EXPECT_FLOAT_EQ(source.Volume(), 0.35f);
    EXPECT_FLOAT_EQ(source.Pitch(), 1.0f);
    EXPECT_EQ(source.SamplePosition(), 0);
    source.Play(); // no clip: nothing to play
    EXPECT_FALSE(source.IsPlaying());
}

TEST_F(AudioSourcePlayback, PlaysToTheEndThenStops)
{
    AudioSource source;
    source.SetClip(Constant(0.5f, 2205));
    source.Play();
    EXPECT_TRUE(source.IsPlaying()) << "playing as soon as asked, before any mixing";
    Audio::Render(1000);
    EXPECT_TRUE(source.IsPlaying());
    EXPECT_EQ(source.SamplePosition(), 1000);
    EXPECT_NEAR(source.Time(), 1000 / 22050.0f, 1e-6);
    // 1000 + 1500 frames pass the clip's 2205 samples, so the source stops, and its position then
    // reads 0 rather than the clip length.
    Audio::Render(1500);
    EXPECT_FALSE(source.IsPlaying());
    EXPECT_EQ(source.SamplePosition(), 0);
}

TEST_F(AudioSourcePlayback, LoopingWrapsAroundAndKeepsPlaying)
{
    AudioSource source(true);
    source.SetClip(Constant(0.5f, 2205));
    source.Play();
    Audio::Render(3000);
    EXPECT_TRUE(source.IsPlaying());
    // 3000 frames over 2205 samples leave the source 795 samples into its second pass.
    EXPECT_EQ(source.SamplePosition(), 3000 - 2205);
    source.SetLoop(false);
    // From 795 only 1410 samples remain, so 2205 frames are enough to reach the end once looping
    // is off.
    Audio::Render(2205);
    EXPECT_FALSE(source.IsPlaying()) << "turning the loop off lets the clip run out";
}

// After rendering the given number of frames at this pitch, the source should stand at position:
// 0.94 over 1000 frames gives 940.
struct PitchCase {
    float pitch;
    int rendered;
    int position;
};
// GoogleTest finds this overload by argument-dependent lookup and uses it to describe the
// parameter in failure messages instead of dumping its bytes.
void PrintTo(const PitchCase& c, std::ostream* os) { *os << "pitch " << c.pitch; }

// WithParamInterface is added to the loopback fixture because TestWithParam would bring in a
// second ::testing::Test base.
class AudioSourcePitch : public LoopbackAudio, public ::testing::WithParamInterface<PitchCase> { };

TEST_P(AudioSourcePitch, ScalesHowFastTheClipAdvances)
{
    AudioSource source;
    // The fastest case reaches sample 2000, so a clip of 22050 cannot end and reset the position
    // to 0.
    source.SetClip(Constant(0.5f, 22050));
    source.SetPitch(GetParam().pitch);
    source.Play();
    Audio::Render(GetParam().rendered);
    // One sample of slack is allowed because pitches such as 0.94 have no exact binary value.
    EXPECT_NEAR(source.SamplePosition(), GetParam().position, 1);
}

// Test names allow only letters, digits and underscores, hence the pitch in whole hundredths. Two
// pitches that truncate to the same number would clash, since names within a suite must be unique.
INSTANTIATE_TEST_SUITE_P(Rates, AudioSourcePitch,
    ::testing::Values(PitchCase { 1.0f, 1000, 1000 }, PitchCase { 2.0f, 1000, 2000 }, PitchCase { 0.5f, 1000, 500 },
        PitchCase { 0.94f, 1000, 940 }, PitchCase { 1.05f, 1000, 1050 }),
    [](const auto& info) { return "pitch_" + std::to_string(static_cast<int>(info.param.pitch * 100)); });

TEST_F(AudioSourcePlayback, PauseHoldsThePositionAndUnPauseContinues)
{
    AudioSource source(true);
    source.SetClip(Constant(0.5f, 22050));
    source.Play();
    Audio::Render(700);
    source.Pause();
    EXPECT_FALSE(source.IsPlaying());
    EXPECT_TRUE(source.IsPaused());
    // Without the pause these frames would have carried the source on to 1700.
    Audio::Render(1000);
    EXPECT_EQ(source.SamplePosition(), 700);
    source.UnPause();
    EXPECT_TRUE(source.IsPlaying());
    Audio::Render(100);
    EXPECT_EQ(source.SamplePosition(), 800);
}

TEST_F(AudioSourcePlayback, PlayStartsOverEvenWhenPaused)
{
    AudioSource source;
    source.SetClip(Constant(0.5f, 22050));
    source.Play();
    Audio::Render(700);
    // Play on a source that is already playing rewinds at once, before any frame is rendered.
    source.Play();
    EXPECT_EQ(source.SamplePosition(), 0);
    Audio::Render(300);
    source.Pause();
    source.Play();
    EXPECT_FALSE(source.IsPaused());
    EXPECT_EQ(source.SamplePosition(), 0);
}

TEST_F(AudioSourcePlayback, SamplePositionCanBeSetAndIsClamped)
{
    AudioSource source;
    source.SetClip(Constant(0.5f, 1000));
    source.Play();
    source.SetSamplePosition(600);
    EXPECT_EQ(source.SamplePosition(), 600);
    Audio::Render(100);
    EXPECT_EQ(source.SamplePosition(), 700);
    source.SetSamplePosition(-5);
    EXPECT_EQ(source.SamplePosition(), 0);
    // Positions run from 0 to the sample count minus one, so 5000 in a clip of 1000 becomes 999.
    source.SetSamplePosition(5000);
    EXPECT_EQ(source.SamplePosition(), 999);
}

TEST_F(AudioSourcePlayback, ChangingTheClipStopsTheSource)
{
    AudioSource source(true);
    auto first = Constant(0.5f, 1000, "first");
    source.SetClip(first);
    source.Play();
    source.SetClip(first);
    EXPECT_TRUE(source.IsPlaying()) << "the same clip again changes nothing";
    // Another clip ends playback without starting the new one, so a caller has to Play again to
    // hear it.
    source.SetClip(Constant(0.5f, 1000, "second"));
    EXPECT_FALSE(source.IsPlaying());
    EXPECT_EQ(source.Clip()->Name(), "second");
    source.Play();
    EXPECT_TRUE(source.IsPlaying());
}

// What is passed to SetVolume, and what Volume must return afterwards: values are held to 0 to 1,
// and NaN counts as 0.
struct VolumeCase {
    float set;
    float kept;
};
void PrintTo(const VolumeCase& c, std::ostream* os) { *os << "volume " << c.set; }

class AudioSourceVolume : public LoopbackAudio, public ::testing::WithParamInterface<VolumeCase> { };

TEST_P(AudioSourceVolume, IsClampedAndScalesTheOutput)
{
    AudioSource source;
    source.SetVolume(GetParam().set);
    EXPECT_FLOAT_EQ(source.Volume(), GetParam().kept);
    source.SetClip(Constant(0.5f, 4000));
    source.Play();
    Audio::Render(512); // past OpenAL's short gain ramp at the start
    // A kept volume of 0.35 gives a peak of 0.5 * 0.35 = 0.175. The 2.0 case must peak at 0.5, not
    // 1.0, which shows that the clamped value is the one that reaches the mix.
    EXPECT_NEAR(Peak(Audio::Render(256)), 0.5f * GetParam().kept, 0.01f);
}

const char* const VolumeNames[] = { "full", "effects_level", "silent", "negative", "too_loud", "not_a_number" };

INSTANTIATE_TEST_SUITE_P(Levels, AudioSourceVolume,
    ::testing::Values(VolumeCase { 1.0f, 1.0f }, VolumeCase { 0.35f, 0.35f }, VolumeCase { 0.0f, 0.0f },
        VolumeCase { -1.0f, 0.0f }, VolumeCase { 2.0f, 1.0f }, VolumeCase { std::nanf(""), 0.0f }),
    [](const auto& info) { return std::string(VolumeNames[info.index]); });

TEST_F(AudioSourcePlayback, ListenerVolumeScalesEverySource)
{
    AudioSource source;
    // 8000 samples outlast the 2304 frames rendered below, so the last check cannot fail merely
    // because the clip ran out.
    source.SetClip(Constant(0.5f, 8000));
    source.Play();
    Audio::Render(512);
    EXPECT_NEAR(Peak(Audio::Render(256)), 0.5f, 0.01f);
    Audio::SetListenerVolume(0.5f);
    // The new gain is approached over a short ramp, so these frames are discarded before
    // measuring.
    Audio::Render(512);
    EXPECT_NEAR(Peak(Audio::Render(256)), 0.25f, 0.01f);
    Audio::SetListenerVolume(0.0f);
    Audio::Render(512);
    EXPECT_NEAR(Peak(Audio::Render(256)), 0.0f, 1e-4f);
    EXPECT_TRUE(source.IsPlaying()) << "a muted listener does not stop sources";
}

TEST_F(AudioSourcePlayback, OneShotsSoundTogetherEachToItsEnd)
{
    AudioSource source(false, 1.0f);
    source.PlayOneShot(Constant(0.1f, 500));
    source.PlayOneShot(Constant(0.1f, 1000));
    source.PlayOneShot(Constant(0.1f, 1500));
    EXPECT_TRUE(source.IsPlaying()) << "one-shots count as the source playing";
    EXPECT_EQ(source.PlayingOneShots(), 3);
    Audio::Render(256);
    EXPECT_NEAR(Peak(Audio::Render(64)), 0.3f, 0.01f) << "all three are mixed at once";
    // This makes 820 frames in total: the 500-sample shot is over and the other two still sound.
    // The next 1000 frames reach 1820, past the longest at 1500.
    Audio::Render(500);
    EXPECT_EQ(source.PlayingOneShots(), 2);
    Audio::Render(1000);
    EXPECT_EQ(source.PlayingOneShots(), 0);
    EXPECT_FALSE(source.IsPlaying());
}

TEST_F(AudioSourcePlayback, OneShotsFollowTheSourceVolumeAndTheirOwnScale)
{
    AudioSource source(false, 0.5f);
    source.PlayOneShot(Constant(0.8f, 4000), 0.5f);
    Audio::Render(512);
    // Clip 0.8 times source volume 0.5 times the shot's own scale 0.5 gives 0.2.
    EXPECT_NEAR(Peak(Audio::Render(64)), 0.2f, 0.01f);
    // The change must reach a shot that is already sounding while its own scale stays in force:
    // 0.8 * 1.0 * 0.5 = 0.4.
    source.SetVolume(1.0f);
    Audio::Render(512);
    EXPECT_NEAR(Peak(Audio::Render(64)), 0.4f, 0.01f);
}

TEST_F(AudioSourcePlayback, TooManyOneShotsReplaceTheOldest)
{
    AudioSource source;
    for (int i = 0; i < AudioSource::OneShotVoices + 3; ++i) {
        // Each clip is 100 samples longer than the one before and starts 10 frames later, so the
        // oldest shot is also the one with the least left to play.
        source.PlayOneShot(Constant(0.05f, 1000 + 100 * i));
        Audio::Render(10);
    }
    EXPECT_EQ(source.PlayingOneShots(), AudioSource::OneShotVoices);
    // The three shortest (first) were cut, so after the longest of the rest ends nothing is left.
    Audio::Render(1000 + 100 * (AudioSource::OneShotVoices + 2));
    EXPECT_EQ(source.PlayingOneShots(), 0);
}

TEST_F(AudioSourcePlayback, OneShotLeavesTheClipAlone)
{
    AudioSource source(true);
    source.SetClip(Constant(0.2f, 22050));
    source.Play();
    Audio::Render(500);
    source.PlayOneShot(Constant(0.2f, 100));
    EXPECT_EQ(source.SamplePosition(), 500);
    // 200 frames outlast the 100-sample shot, which ends by itself while the clip goes on from 500
    // to 700.
    Audio::Render(200);
    EXPECT_TRUE(source.IsPlaying());
    EXPECT_EQ(source.SamplePosition(), 700);
    EXPECT_EQ(source.PlayingOneShots(), 0);
    // A null clip is ignored and takes up no voice.
    source.PlayOneShot(nullptr);
    EXPECT_EQ(source.PlayingOneShots(), 0);
}

TEST_F(AudioSourcePlayback, StopSilencesTheClipAndEveryOneShot)
{
    AudioSource source(true);
    source.SetClip(Constant(0.2f, 22050));
    source.Play();
    source.PlayOneShot(Constant(0.2f, 22050));
    source.PlayOneShot(Constant(0.2f, 22050));
    source.Stop();
    EXPECT_FALSE(source.IsPlaying());
    EXPECT_EQ(source.PlayingOneShots(), 0);
    // Gives any fade after the stop time to die away before silence is measured.
    Audio::Render(256);
    EXPECT_NEAR(Peak(Audio::Render(64)), 0.0f, 1e-4f);
}

TEST_F(AudioSourcePlayback, PitchAppliesToOneShots)
{
    AudioSource source;
    source.SetPitch(2.0f);
    source.PlayOneShot(Constant(0.2f, 1000));
    // At pitch 2 the 1000 samples last 500 frames, so the shot still sounds at 490 and is over at
    // 510.
    Audio::Render(490);
    EXPECT_EQ(source.PlayingOneShots(), 1);
    Audio::Render(20);
    EXPECT_EQ(source.PlayingOneShots(), 0);
}
