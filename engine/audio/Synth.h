#pragma once
// Short sounds synthesized in code at the clip rate: the arcade tones of ball contacts and a
// falling tone with a burst of noise for heavy impacts. Both return mono samples ready for
// AudioClip::Create.
#include <cstdint>
#include <random>
#include <vector>

namespace engine {

// The rate of every clip the game makes in code.
inline constexpr int ClipFrequency = 22050;

// Uniform values in [0, 1) from a seed; std::mt19937 is specified bit for bit, so a seed gives
// the same sequence on every platform and library.
class SynthRandom {
public:
    explicit SynthRandom(std::uint32_t seed)
        : engine(seed)
    {
    }
    float Next() { return static_cast<float>(engine() >> 8) * (1.0f / 16777216.0f); }

private:
    std::mt19937 engine;
};

class Synth {
public:
    // ceil(duration x rate) samples; sample i at t = i / rate is
    //   min(1, t / 0.004) x (1 - t / duration)^2 x sin(2 pi (frequency t + sweep t^2 / 2)) x 0.45:
    // a 4 ms attack, a quadratic fade to silence and a linear frequency sweep (Hz per second).
    static std::vector<float> Tone(float frequency, float duration, float sweep, int rate = ClipFrequency);

    // A low tone that falls in pitch under a short burst of noise, for a shield-like hit.
    struct ImpactShape {
        float Duration { 0.24f };
        float Attack { 0.003f };
        float Frequency { 125.0f }; // at t = 0
        float Fall { 160.0f }; // the phase is 2 pi (Frequency t - Fall t^2)
        float ToneLevel { 0.55f };
        float NoiseLevel { 0.23f };
        float NoiseDecay { 45.0f }; // per second
        std::uint32_t Seed { 34 };
    };
    // round(duration x rate) samples; sample i at t = i / rate is
    //   min(1, t / attack) x (1 - t / duration)^3 x
    //   (toneLevel sin(2 pi (frequency t - fall t^2)) + noiseLevel e^(-noiseDecay t) (2u - 1))
    // with u the i-th value of SynthRandom(seed).
    static std::vector<float> Impact(const ImpactShape& shape, int rate = ClipFrequency);
    static std::vector<float> Impact() { return Impact(ImpactShape {}); }
};

} // namespace engine
