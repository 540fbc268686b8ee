/*
 * Checks that adding the listener component opens the global output with the options it was given,
 * that its volume reads and writes the global listener gain, and that clearing the scene leaves
 * the output open.
 */
#include "engine/audio/AudioListener.h"

#include "engine/core/Scene.h"

#include <gtest/gtest.h>

using engine::Audio;
using engine::AudioListener;

TEST(AudioListener, AddingItOpensTheOutputAndItsVolumeIsTheListenerGain)
{
    Audio::Close();
    engine::Scene scene;
    auto& listener
        = scene.CreateObject("Audio listener")
              .AddComponent<AudioListener>(engine::AudioOptions { .UseDevice = false, .PumpLoopback = false });
    EXPECT_EQ(Audio::Output(), engine::AudioOutput::Loopback);
    listener.SetVolume(0.25f);
    EXPECT_FLOAT_EQ(listener.Volume(), 0.25f);
    EXPECT_FLOAT_EQ(Audio::ListenerVolume(), 0.25f);
    // The gain belongs to Audio, so it is put back to full here.
    listener.SetVolume(1.0f);
    scene.Clear();
    EXPECT_TRUE(Audio::IsOpen()) << "the output outlives the listener object";
    Audio::Close();
}
