// The themed bosses' laughs: a "ha-ha-ha" built from a pitched source through vowel formants.
// The organic one is a deep, falling laugh that echoes; the mechanical one is a fast, stepped,
// ring-modulated and bit-crushed machine laugh.
#include "tools/assetgen/AudioAssets.h"
#include "tools/assetgen/AudioKit.h"

#include <algorithm>
#include <cmath>

namespace assetgen::audio {

namespace {

struct Syllable {
    double start; // seconds
    double length; // seconds
    double pitch; // Hz at the syllable's start
    double fall; // fraction the pitch drops by its end
};

// The vowel "a": formants at about 750, 1150 and 2600 Hz.
struct Vowel {
    Filter f1, f2, f3;
    double Shape(double x)
    {
        return f1.BandPass(x, 750.0, 6.0) + 0.6 * f2.BandPass(x, 1150.0, 8.0) + 0.25 * f3.BandPass(x, 2600.0, 10.0);
    }
};

} // namespace

std::vector<float> OrganicLaugh()
{
    const std::vector<Syllable> syllables = { { 0.00, 0.17, 150, 0.12 }, { 0.20, 0.17, 140, 0.12 },
        { 0.41, 0.18, 128, 0.14 }, { 0.63, 0.19, 117, 0.15 }, { 0.87, 0.30, 106, 0.25 } };
    Buffer out(static_cast<std::size_t>(Samples(2.8)), false);
    Noise noise(31);
    for (const auto& s : syllables) {
        Oscillator voice(0.0), sub(0.0), tremble;
        Vowel vowel;
        long from = Samples(s.start);
        for (long i = 0; i < Samples(s.length + 0.04); ++i) {
            double t = static_cast<double>(i) / Rate;
            double x = std::min(1.0, t / s.length);
            double hz = s.pitch * (1.0 - s.fall * x) * (1.0 + 0.02 * tremble.Sine(11.0));
            double breath = t < 0.035 ? noise.Next() * (1.0 - t / 0.035) * 0.8 : noise.Next() * 0.08;
            double source = voice.Saw(hz) * std::min(1.0, t / 0.03) + breath;
            double env = std::min(1.0, t / 0.015) * std::pow(1.0 - std::min(1.0, t / (s.length + 0.04)), 1.3);
            double growl = 0.35 * sub.Sine(hz * 0.5);
            out.Add(from + i, env * (vowel.Shape(source) * 1.4 + growl));
        }
    }
    Echo(out, 0.26, 0.45, 0.6);
    return Finish(out, 0.9);
}

std::vector<float> MechanicalLaugh()
{
    const double pitches[] = { 185, 185, 175, 175, 165, 155, 140 };
    Buffer out(static_cast<std::size_t>(Samples(1.9)), false);
    Noise noise(32);
    for (int k = 0; k < 7; ++k) {
        Oscillator voice, ring;
        Vowel vowel;
        double length = k == 6 ? 0.26 : 0.11;
        long from = Samples(0.15 * k);
        double held = 0.0;
        for (long i = 0; i < Samples(length); ++i) {
            double t = static_cast<double>(i) / Rate;
            double source = voice.Pulse(pitches[k], 0.35) + (t < 0.02 ? noise.Next() * 0.6 : 0.0);
            double metal = vowel.Shape(source) * 1.6 * ring.Sine(90.0);
            // Crush: hold every fourth sample and keep 5 bits, for a cheap machine voice.
            if (i % 4 == 0)
                held = std::round(std::tanh(2.0 * metal) * 16.0) / 16.0;
            double env = std::min(1.0, t / 0.006) * (t > length - 0.02 ? (length - t) / 0.02 : 1.0);
            out.Add(from + i, env * held);
        }
    }
    // A short metallic comb and a servo whine underneath.
    Echo(out, 0.006, 0.55, 0.5);
    Oscillator servo;
    Filter whine;
    for (long i = 0; i < Samples(1.35); ++i) {
        double t = static_cast<double>(i) / Rate;
        out.Add(i, 0.12 * Fade(t, 1.35, 0.05) * whine.LowPass(servo.Saw(55.0 + 20.0 * t), 400.0));
    }
    Echo(out, 0.19, 0.3, 0.35);
    // Crushed and dense, so a lower peak keeps it as loud as the organic laugh.
    return Finish(out, 0.7);
}

} // namespace assetgen::audio
