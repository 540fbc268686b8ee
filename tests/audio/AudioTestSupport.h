#pragma once
// Shared by the audio suites: a silent output whose clock the test advances itself.
#include "engine/audio/Audio.h"
#include "engine/audio/AudioClip.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

// OpenAL Soft's loopback device at the clip rate: rendering N frames moves a pitch-1 source by
// exactly N samples, with no wall clock involved.
class LoopbackAudio : public ::testing::Test {
protected:
    void SetUp() override
    {
        engine::Audio::Close();
        engine::Audio::SetListenerVolume(1.0f);
        ASSERT_EQ(engine::Audio::Open({ .UseDevice = false, .PumpLoopback = false }), engine::AudioOutput::Loopback);
        ASSERT_EQ(engine::Audio::OutputFrequency(), 22050);
    }
    void TearDown() override { engine::Audio::Close(); }

    static std::shared_ptr<engine::AudioClip> Constant(float value, int samples, const char* name = "Constant")
    {
        return engine::AudioClip::Create(name, std::vector<float>(static_cast<std::size_t>(samples), value));
    }

    static float Peak(const std::vector<float>& samples)
    {
        float peak = 0.0f;
        for (float s : samples)
            peak = std::max(peak, std::fabs(s));
        return peak;
    }
};
