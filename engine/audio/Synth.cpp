/*
 * Computes each sample directly from its time, so no state carries between calls; only the noise
 * in Impact depends on order, through its seeded generator.
 */
#include "engine/audio/Synth.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace engine {

std::vector<float> Synth::Tone(float frequency, float duration, float sweep, int rate)
{
    // Written as a negated test so that a NaN duration is refused too.
    if (!(duration > 0.0f) || rate <= 0)
        return {};
    // The length is worked out in single precision, as the sound's length is defined.
    auto count = static_cast<std::size_t>(std::ceil(duration * static_cast<float>(rate)));
    // For 0.1 s at 22050 the float product rounds to 2205; in double it would land just above and
    // ceil to 2206.
    std::vector<float> samples(count);
    const double twoPi = 2.0 * std::numbers::pi;
    for (std::size_t i = 0; i < count; ++i) {
        double t = static_cast<double>(i) / rate;
        double attack = std::min(1.0, t / 0.004);
        double fade = 1.0 - t / duration;
        // Phase in cycles; its slope is frequency + sweep t, hence the half.
        double phase = frequency * t + sweep * t * t * 0.5;
        samples[i] = static_cast<float>(attack * fade * fade * std::sin(twoPi * phase) * 0.45);
    }
    return samples;
}

std::vector<float> Synth::Impact(const ImpactShape& shape, int rate)
{
    if (!(shape.Duration > 0.0f) || rate <= 0)
        return {};
    // Rounding matters: 0.24f is slightly under 0.24, so truncating would give 5291 samples, not
    // 5292.
    auto count = static_cast<std::size_t>(std::lround(shape.Duration * static_cast<double>(rate)));
    std::vector<float> samples(count);
    SynthRandom random(shape.Seed);
    const double twoPi = 2.0 * std::numbers::pi;
    for (std::size_t i = 0; i < count; ++i) {
        double t = static_cast<double>(i) / rate;
        // Drawn for every sample, even at zero noise level, so value i belongs to sample i.
        double u = random.Next();
        // A zero attack skips the ramp, which would otherwise be 0 / 0 at the first sample.
        double attack = shape.Attack > 0.0f ? std::min(1.0, t / shape.Attack) : 1.0;
        double fade = 1.0 - t / shape.Duration;
        // The pitch drops by twice Fall per second: by default from 125 Hz to about 48 Hz at 0.24
        // s.
        double tone = shape.ToneLevel * std::sin(twoPi * (shape.Frequency * t - shape.Fall * t * t));
        double noise = shape.NoiseLevel * std::exp(-shape.NoiseDecay * t) * (2.0 * u - 1.0);
        samples[i] = static_cast<float>(attack * fade * fade * fade * (tone + noise));
    }
    return samples;
}

} // namespace engine
