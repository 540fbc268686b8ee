#pragma once
// Building blocks for the generated music and sound effects: a mix buffer that can wrap around
// (so loops join without a seam), band-limited oscillators, a state-variable filter, noise,
// envelopes, drums and synth voices, and whole-buffer effects. Everything is deterministic:
// noise comes from seeded generators and nothing reads the clock.
#include "engine/audio/Synth.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace assetgen::audio {

inline constexpr int Rate = engine::ClipFrequency;

double NoteHz(double midi);
long Samples(double seconds);

// A mono mix buffer. A looping buffer wraps whatever runs past its end (note tails, echoes) back
// onto its start, so the last sample leads into the first as if the piece kept playing.
class Buffer {
public:
    Buffer(std::size_t length, bool loop)
        : data(length, 0.0)
        , loop(loop)
    {
    }
    void Add(long index, double value);
    std::size_t Size() const { return data.size(); }
    bool Looping() const { return loop; }
    double operator[](std::size_t i) const { return data[i]; }
    double& operator[](std::size_t i) { return data[i]; }
    void Mix(const Buffer& other, double gain);

private:
    std::vector<double> data;
    bool loop;
};

class Noise {
public:
    explicit Noise(std::uint32_t seed)
        : random(seed)
    {
    }
    double Next() { return 2.0 * random.Next() - 1.0; } // [-1, 1)
    double Unit() { return random.Next(); } // [0, 1)

private:
    engine::SynthRandom random;
};

// Phase-accumulating oscillator with polyBLEP edges, so saws and pulses do not alias badly at
// the low clip rate.
class Oscillator {
public:
    explicit Oscillator(double phase = 0.0)
        : phase(phase)
    {
    }
    double Sine(double hz);
    double Saw(double hz);
    double Pulse(double hz, double width);
    double Triangle(double hz);

private:
    double Step(double hz);
    double phase;
};

// Zavalishin's state-variable filter: stable while its cutoff moves every sample.
class Filter {
public:
    struct Out {
        double Low, Band, High;
    };
    Out Process(double x, double cutoffHz, double q);
    double LowPass(double x, double cutoffHz, double q = 0.707) { return Process(x, cutoffHz, q).Low; }
    double BandPass(double x, double cutoffHz, double q) { return Process(x, cutoffHz, q).Band; }
    double HighPass(double x, double cutoffHz, double q = 0.707) { return Process(x, cutoffHz, q).High; }

private:
    double s1 { 0.0 }, s2 { 0.0 };
    // Coefficients of the last cutoff and q, reused while they stay put.
    double cutoff { -1.0 }, q { -1.0 };
    double k { 0.0 }, a1 { 0.0 }, a2 { 0.0 }, a3 { 0.0 };
};

// Linear attack, exponential-ish decay to a sustain level, linear release after `hold` seconds.
double Envelope(double t, double hold, double attack, double decay, double sustain, double release);
// 1 at t = 0 falling to 0 at t = length, with a short rise so nothing starts with a click.
double Fade(double t, double length, double rise = 0.002);

// Drums and voices, each mixed into `out` from sample `at` at `level`.
void Kick(Buffer& out, long at, double level);
void Snare(Buffer& out, long at, double level, Noise& noise);
void Clap(Buffer& out, long at, double level, Noise& noise);
void Hat(Buffer& out, long at, double level, bool open, Noise& noise);
void Tom(Buffer& out, long at, double midi, double level);
void Bass(Buffer& out, long at, double seconds, double midi, double level, double brightness);
void Pluck(Buffer& out, long at, double seconds, double midi, double level, double brightness);
void Lead(Buffer& out, long at, double seconds, double midi, double level);
void Bell(Buffer& out, long at, double seconds, double midi, double level);
void Pad(Buffer& out, long at, double seconds, const std::vector<double>& chord, double level, std::uint32_t seed);
void Stab(Buffer& out, long at, double seconds, const std::vector<double>& chord, double level);
void Riser(Buffer& out, long at, double seconds, double level, Noise& noise);

// Whole-buffer effects. On a looping buffer they run until the wrapped-around state settles.
void Echo(Buffer& buffer, double delaySeconds, double feedback, double mix);
// Pumps `buffer` down after every beat in `beats` (sample positions), as a compressor keyed by
// the kick drum would.
void Duck(Buffer& buffer, const std::vector<long>& beats, double depth, double recovery);

// Soft-clips, scales to `peak` and converts; a one-shot also gets a short fade at each end.
std::vector<float> Finish(const Buffer& buffer, double peak);

} // namespace assetgen::audio
